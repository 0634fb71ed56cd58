// Makes the game's pictures, sounds and printable rules:
//   brinemark-assets OUTPUT_FOLDER RULES_SOURCE
// writes OUTPUT_FOLDER/Images/*.jpg, OUTPUT_FOLDER/wav/*.wav and "OUTPUT_FOLDER/Brinemark Rules.doc".

#include "picture_palette.h"
#include "pictures.h"
#include "rules_document.h"
#include "sounds.h"

#include <QFile>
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

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3)
        return fail("usage: brinemark-assets OUTPUT_FOLDER RULES_SOURCE");

    // Without the font every label would silently fall back to another face.
    const QFontInfo font{QFont(brinemark::assets::kBoardFontFamily)};
    if (font.family() != brinemark::assets::kBoardFontFamily)
        return fail(QString("font \"%1\" not found (got \"%2\"): install fonts-liberation2")
                        .arg(brinemark::assets::kBoardFontFamily, font.family()));

    const QDir output(arguments[1]);
    if (!output.mkpath("Images") || !output.mkpath("wav"))
        return fail("cannot make folders in " + output.path());

    QString error;
    if (!brinemark::assets::writePictures(QDir(output.filePath("Images")), error) ||
        !brinemark::assets::writeSounds(QDir(output.filePath("wav")), error))
        return fail(error);

    QFile source(arguments[2]);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail("cannot read " + source.fileName());
    QByteArray rtf;
    if (!brinemark::assets::rulesToRtf(QString::fromUtf8(source.readAll()), QDir(output.filePath("Images")), rtf,
                                       error))
        return fail(error);
    QSaveFile document(output.filePath("Brinemark Rules.doc"));
    if (!document.open(QIODevice::WriteOnly) || document.write(rtf) != rtf.size() || !document.commit())
        return fail("cannot write " + document.fileName());
    return 0;
}
