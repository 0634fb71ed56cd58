// The toolkit's own options on the command line are left to Qt.

#include <gtest/gtest.h>

#include "command_line.h"

namespace brinemark {
namespace {

// Runs a table of command lines through withoutToolkitOptions and givesWindowSize: the first must
// drop Qt's options together with the values they take, the second must tell whether a window size
// was asked for.
TEST(CommandLine, TheToolkitsOptionsAndTheirValuesAreNotTheProgramsOwn)
{
    const struct {
        QStringList arguments;
        // The program name stays in front, and the last row keeps it although it reads like an
        // option.
        QStringList ours;
        // In the -title row, -geometry is the title's value and not an option, so this is false
        // there.
        bool windowSize;
    } cases[] = {
        {{"brinemark", "-reverse"}, {"brinemark"}, false},
        {{"brinemark", "-sync", "--lang", "de"}, {"brinemark", "--lang", "de"}, false},
        {{"brinemark", "-visual", "TrueColor", "--version"}, {"brinemark", "--version"}, false},
        {{"brinemark", "-stylesheet", "a.qss", "-platformtheme", "gtk3", "-platformpluginpath", "/p"},
         {"brinemark"},
         false},
        {{"brinemark", "--style=Fusion", "-style", "Windows", "-session", "s1"}, {"brinemark"}, false},
        {{"brinemark", "-platform", "xcb", "-display", ":1", "-name", "n", "-title", "t"}, {"brinemark"}, false},
        {{"brinemark", "-geometry", "10x10", "--lang=fr"}, {"brinemark", "--lang=fr"}, true},
        {{"brinemark", "--qwindowgeometry", "800x600+0+0"}, {"brinemark"}, true},
        {{"brinemark", "-title", "-geometry"}, {"brinemark"}, false},
        {{"brinemark", "--help", "-x", "file"}, {"brinemark", "--help", "-x", "file"}, false},
        {{"-reverse"}, {"-reverse"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_EQ(withoutToolkitOptions(c.arguments), c.ours);
        EXPECT_EQ(givesWindowSize(c.arguments), c.windowSize);
    }
}

}  // namespace
}  // namespace brinemark
