#pragma once

#include <QHash>
#include <QString>

namespace brinemark::assets {

// The game's texts in one language, as its Qt Linguist source translates them; English, the
// texts as the game writes them, when none has been read.
class Wording {
public:
    // The language's code ("de"), empty for English.
    const QString& language() const { return language_; }
    // Reads the translations of tsFile for language; false with error set when it cannot.
    bool read(const QString& tsFile, const QString& language, QString& error);
    QString text(const char* context, const char* english) const;

private:
    QString language_;
    QHash<QString, QString> translations_;  // by context and English text
};

}  // namespace brinemark::assets
