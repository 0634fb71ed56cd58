#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

#include <string>

#include "translation.h"

namespace brinemark {

// The game's texts in the player's language, from the translations built into the program, and
// Qt's own (its dialogs', the command line's) from the system's Qt.
// Needs a QCoreApplication.
class QtTranslator final : public Translator {
public:
    // Languages ("de", "fr-CA") in the player's order of preference: the first the game speaks
    // wins, and English before it, or none, leaves the texts as written.
    explicit QtTranslator(const QStringList& preferred);
    ~QtTranslator() override;
    QtTranslator(const QtTranslator&) = delete;
    QtTranslator& operator=(const QtTranslator&) = delete;

    std::string translate(const char* context, const char* english) const override;
    std::string language() const override { return language_; }

    // The desktop's languages, from LANGUAGE, LC_ALL, LC_MESSAGES and LANG, as Qt reads them.
    static QStringList desktopLanguages();

private:
    // Qt's own texts in the same language, from the system's Qt, when it has them.
    void installQtTexts(const QString& code);

    QTranslator translations_;
    bool installed_ = false;
    std::string language_;
    std::string qtTextsFile_;  // the translator reads it where it lies
    QTranslator qtTexts_;
    bool qtTextsInstalled_ = false;
};

}  // namespace brinemark
