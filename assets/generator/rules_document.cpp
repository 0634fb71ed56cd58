/*
 * Turns the rules' plain text into a single RTF document, one line at a time. Marked lines become
 * paragraphs of their own at once, while plain lines are gathered until something ends the
 * paragraph. Text passes through escaped, and pictures are embedded as hex by pictureRtf, so they
 * must have been written to the folder beforehand.
 */
#include "rules_document.h"

#include "pictures.h"

#include <QFile>
#include <QImageReader>
#include <QSize>
#include <QStringList>

namespace brinemark::assets {

namespace {

constexpr int kTwipsPerLogicalPixel = 15;
constexpr int kHexLineLength = 128;

QByteArray escaped(const QString& text)
{
    QByteArray out;
    for (QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == '\\' || unit == '{' || unit == '}') {
            out += '\\';
            out += static_cast<char>(unit);
        } else if (unit < 0x80) {
            out += static_cast<char>(unit);
        } else {
            // RTF wants a signed 16-bit code, then a fallback character for old readers.
            out += "\\u" + QByteArray::number(static_cast<qint16>(unit)) + '?';
        }
    }
    return out;
}

bool pictureRtf(const QDir& folder, const QString& name, QByteArray& out, QString& error)
{
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot read picture " + file.fileName();
        return false;
    }
    // The file's own bytes are embedded unchanged; decoding it below serves only to check it and
    // to learn its size and density.
    const QByteArray jpeg = file.readAll();
    QImageReader reader(file.fileName());
    const QImage image = reader.read();
    if (image.isNull()) {
        error = "cannot decode picture " + file.fileName();
        return false;
    }
    // Printed at the size the rules pages show it.
    const double scale = image.dotsPerMeterX() / (96 / 0.0254);
    // A 440 by 380 image at 7559 dots per metre has a scale of 2, so it prints as 220 by 190
    // logical pixels, or 3300 by 2850 twips.
    const QSize logical(qRound(image.width() / scale), qRound(image.height() / scale));
    out += "{\\pard\\qc\\sb120\\sa240{\\pict\\jpegblip";
    out += "\\picw" + QByteArray::number(image.width()) + "\\pich" + QByteArray::number(image.height());
    out += "\\picwgoal" + QByteArray::number(logical.width() * kTwipsPerLogicalPixel);
    out += "\\pichgoal" + QByteArray::number(logical.height() * kTwipsPerLogicalPixel) + "\n";
    const QByteArray hex = jpeg.toHex();
    for (qsizetype at = 0; at < hex.size(); at += kHexLineLength)
        out += hex.mid(at, kHexLineLength) + "\n";
    out += "}\\par}\n";
    return true;
}

// The Windows language identifier a word processor checks the text's spelling in.
QByteArray languageId(const QString& language)
{
    if (language == "de")
        return "1031";
    if (language == "fr")
        return "1036";
    if (language == "es")
        return "3082";
    return "2057";  // British English
}

}  // namespace

bool rulesToRtf(const QString& source, const QDir& pictureFolder, const QString& language, QByteArray& rtf,
                QString& error)
{
    const QByteArray id = languageId(language);
    rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang" + id + "\\uc1\n"
          "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n"
          "{\\colortbl;\\red41\\green65\\blue137;\\red191\\green96\\blue0;}\n"
          "{\\info{\\title Brinemark Rules}}\n"
          "\\paperw11906\\paperh16838\\margl1418\\margr1418\\margt1134\\margb1134\n"
          "\\f0\\fs24\\lang" + id + "\n";

    QStringList paragraph;
    auto endParagraph = [&] {
        // Repeated blank lines, or a heading after one, therefore add no empty paragraphs.
        if (paragraph.isEmpty())
            return;
        rtf += "{\\pard\\sa160\\sl300\\slmult1 " + escaped(paragraph.join(' ')) + "\\par}\n";
        paragraph.clear();
    };

    for (const QString& rawLine : source.split('\n')) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty()) {
            endParagraph();
        } else if (line.startsWith("## ")) {
            endParagraph();
            rtf += "{\\pard\\keepn\\sb280\\sa120\\b\\fs32\\cf1 " + escaped(line.mid(3)) + "\\par}\n";
        } else if (line.startsWith("# ")) {
            endParagraph();
            rtf += "{\\pard\\qc\\sa80\\b\\fs48\\cf1 " + escaped(line.mid(2)) + "\\par}\n";
        } else if (line.startsWith("% ")) {
            endParagraph();
            rtf += "{\\pard\\qc\\sa360\\i\\fs28\\cf2 " + escaped(line.mid(2)) + "\\par}\n";
        } else if (line.startsWith("* ")) {
            endParagraph();
            // The first line starts 284 twips left of the 567 indent; the tab then brings the text
            // level with the lines that follow.
            rtf += "{\\pard\\fi-284\\li567\\tx567\\sa80 \\bullet\\tab " + escaped(line.mid(2)) + "\\par}\n";
        } else if (line.startsWith("[picture ") && line.endsWith(']')) {
            endParagraph();
            // Drops the 9 characters of "[picture " and the closing bracket, 10 in all.
            const QString name = line.mid(9, line.size() - 10).trimmed();
            const QString inLanguage = pictureName(name, language);
            // Falls back to the plain name, since pictures without words have no version for the
            // language.
            if (!pictureRtf(pictureFolder, pictureFolder.exists(inLanguage) ? inLanguage : name, rtf, error))
                return false;
        } else {
            paragraph << line;
        }
    }
    // The source may end without a blank line, so the last paragraph is written here.
    endParagraph();
    rtf += "}\n";
    return true;
}

}  // namespace brinemark::assets
