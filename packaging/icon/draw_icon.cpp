// Draws the program's icon for the desktop's menus and the program's windows:
//   brinemark-icon OUTPUT_FOLDER SIZE...
// writes OUTPUT_FOLDER/SIZExSIZE/apps/org.example.Brinemark.png for every size, in the layout of
// the hicolor icon theme.

#include <QDir>
#include <QGuiApplication>
#include <QImage>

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

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: brinemark-icon OUTPUT_FOLDER SIZE...\n");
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
