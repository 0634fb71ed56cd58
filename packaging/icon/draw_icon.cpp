// Draws the program's icon for the desktop's menus:
//   brinemark-icon OUTPUT_FOLDER SIZE...
// writes OUTPUT_FOLDER/SIZExSIZE/apps/org.example.Brinemark.png for every size, in the layout of
// the hicolor icon theme; and for the program's windows:
//   brinemark-icon --window-pixels OUTPUT_FILE SIZE...
// writes the pixels of every size as C++ arrays, for the program to build its window icon from.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdint>
#include <cstdio>

#include "program_icon.h"

using brinemark::drawIcon;

namespace {

constexpr const char* IconName = "org.example.Brinemark";

bool validSize(const QString& argument, int& size)
{
    bool number = false;
    size = argument.toInt(&number);
    if (number && size >= 16 && size <= 1024)
        return true;
    std::fprintf(stderr, "brinemark-icon: not an icon size: %s\n", qPrintable(argument));
    return false;
}

int writeWindowPixels(const QString& path, const QStringList& sizes)
{
    QByteArray text = "// Drawn by brinemark-icon --window-pixels.\n";
    QByteArray table = "constexpr DrawnIcon drawnIcons[] = {\n";
    for (const QString& argument : sizes) {
        int size = 0;
        if (!validSize(argument, size))
            return 2;
        const QImage icon = drawIcon(size).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QByteArray name = "icon" + QByteArray::number(size);
        text += "constexpr std::uint32_t " + name + "[] = {\n";
        for (int y = 0; y < icon.height(); ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(icon.constScanLine(y));
            for (int x = 0; x < icon.width(); ++x)
                text += "0x" + QByteArray::number(row[x], 16).rightJustified(8, '0') + "u,";
            text += "\n";
        }
        text += "};\n";
        table += "    {" + QByteArray::number(size) + ", " + name + "},\n";
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text + table + "};\n") < 0 || !file.flush()) {
        std::fprintf(stderr, "brinemark-icon: cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() > 3 && arguments[1] == "--window-pixels")
        return writeWindowPixels(arguments[2], arguments.mid(3));
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: brinemark-icon OUTPUT_FOLDER SIZE... | --window-pixels OUTPUT_FILE SIZE...\n");
        return 2;
    }
    const QDir output(arguments[1]);
    for (const QString& argument : arguments.mid(2)) {
        int size = 0;
        if (!validSize(argument, size))
            return 2;
        const QString folder = QString("%1x%1/apps").arg(size);
        const QString file = output.filePath(folder + "/" + IconName + ".png");
        if (!output.mkpath(folder) || !drawIcon(size).save(file, "PNG")) {
            std::fprintf(stderr, "brinemark-icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
