// Makes the game's pictures, sounds and printable rules:
//   brinemark-assets OUTPUT_FOLDER TRANSLATIONS_FOLDER RULES_SOURCE...
// writes OUTPUT_FOLDER/Images/*.jpg, OUTPUT_FOLDER/wav/*.wav and a document for each source:
// "OUTPUT_FOLDER/Brinemark Rules.doc" from rules.txt, "Brinemark Rules.de.doc" from rules.de.txt.
// For each language the pictures that show words are drawn again with the words of
// TRANSLATIONS_FOLDER/brinemark_de.ts ("Images/start.de.jpg").

#include "picture_palette.h"
#include "pictures.h"
#include "rules_document.h"
#include "sounds.h"
#include "wording.h"

#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "brinemark-assets: %s\n", qPrintable(message));
    return 1;
}

// "rules.de.txt" is in "de", "rules.txt" in English (empty).
QString languageOf(const QString& source)
{
    const QString base = QFileInfo(source).completeBaseName();
    const qsizetype dot = base.indexOf('.');
    return dot < 0 ? QString() : base.mid(dot + 1);
}

// "rules.de.txt" gives "Brinemark Rules.de.doc".
QString documentName(const QString& language)
{
    return "Brinemark Rules" + (language.isEmpty() ? QString() : '.' + language) + ".doc";
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 4)
        return fail("usage: brinemark-assets OUTPUT_FOLDER TRANSLATIONS_FOLDER RULES_SOURCE...");

    // Without the font every label would silently fall back to another face.
    const QFontInfo font{QFont(brinemark::assets::kBoardFontFamily)};
    if (font.family() != brinemark::assets::kBoardFontFamily)
        return fail(QString("font \"%1\" not found (got \"%2\"): install fonts-liberation2")
                        .arg(brinemark::assets::kBoardFontFamily, font.family()));

    const QDir output(arguments[1]);
    if (!output.mkpath("Images") || !output.mkpath("wav"))
        return fail("cannot make folders in " + output.path());

    const QDir pictures(output.filePath("Images"));
    const QDir translations(arguments[2]);
    QString error;
    if (!brinemark::assets::writePictures(pictures, brinemark::assets::Wording(), error) ||
        !brinemark::assets::writeSounds(QDir(output.filePath("wav")), error))
        return fail(error);

    for (const QString& sourceName : arguments.mid(3)) {
        const QString language = languageOf(sourceName);
        if (!language.isEmpty()) {
            brinemark::assets::Wording words;
            if (!words.read(translations.filePath("brinemark_" + language + ".ts"), language, error) ||
                !brinemark::assets::writePictures(pictures, words, error))
                return fail(error);
        }
        QFile source(sourceName);
        if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
            return fail("cannot read " + source.fileName());
        QByteArray rtf;
        if (!brinemark::assets::rulesToRtf(QString::fromUtf8(source.readAll()), pictures, language, rtf, error))
            return fail(error);
        QSaveFile document(output.filePath(documentName(language)));
        if (!document.open(QIODevice::WriteOnly) || document.write(rtf) != rtf.size() || !document.commit())
            return fail("cannot write " + document.fileName());
    }
    return 0;
}
