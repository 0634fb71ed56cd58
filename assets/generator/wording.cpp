/*
 * Loads translations from a Qt .ts file and looks them up by context and English text, returning
 * the English when there is no entry.
 */
#include "wording.h"

#include <QFile>
#include <QXmlStreamReader>

namespace brinemark::assets {

namespace {

// The separator keeps the same English in two contexts apart.
QString key(const QString& context, const QString& english) { return context + QChar(4) + english; }

}  // namespace

bool Wording::read(const QString& tsFile, const QString& language, QString& error)
{
    QFile file(tsFile);
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot read " + tsFile;
        return false;
    }
    QXmlStreamReader xml(&file);
    QString context, source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The last context and source read stay in force, so both must precede their translation.
        if (xml.name() == u"name")
            context = xml.readElementText();
        else if (xml.name() == u"source")
            source = xml.readElementText();
        else if (xml.name() == u"translation")
            translations_.insert(key(context, source), xml.readElementText());
    }
    // Entries inserted before a parse error stay, but language_ is unchanged.
    if (xml.hasError()) {
        error = tsFile + ": " + xml.errorString();
        return false;
    }
    language_ = language;
    return true;
}

QString Wording::text(const char* context, const char* english) const
{
    return translations_.value(key(QString::fromUtf8(context), QString::fromUtf8(english)), QString::fromUtf8(english));
}

}  // namespace brinemark::assets
