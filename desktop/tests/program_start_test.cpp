// How the program picks its window system and reads its command line, before any window exists.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program_start.h"

namespace brinemark {
namespace {

struct PlatformCase {
    const char* situation;
    SessionEnvironment environment;
    std::optional<std::string> expected;
};

TEST(ProgramStart, AWaylandSessionRunsThroughXWaylandUnlessThePlayerChoseAPlatform)
{
    const std::vector<PlatformCase> cases{
        {"Wayland with XWayland", {"", "wayland-0", "wayland", ":0"}, "xcb"},
        {"Wayland display alone tells", {"", "wayland-0", "", ":1"}, "xcb"},
        {"session type alone tells", {"", "", "wayland", ":0"}, "xcb"},
        {"the player's own choice stands", {"wayland", "wayland-0", "wayland", ":0"}, std::nullopt},
        {"an X choice stands too", {"offscreen", "wayland-0", "wayland", ":0"}, std::nullopt},
        {"no XWayland: Qt chooses", {"", "wayland-0", "wayland", ""}, std::nullopt},
        {"an X session: Qt chooses", {"", "", "x11", ":0"}, std::nullopt},
        {"no session at all", {"", "", "", ""}, std::nullopt},
    };
    for (const PlatformCase& c : cases)
        EXPECT_EQ(chosenPlatform(c.environment), c.expected) << c.situation;
}

TEST(ProgramStart, HelpNamesTheCommandAPlayerTypes)
{
    const QString help = "Usage: /usr/libexec/brinemark/brinemark [options]\nA dice game\n";
    EXPECT_EQ(helpNamingCommand(help, "/usr/libexec/brinemark/brinemark"), "Usage: brinemark [options]\nA dice game\n");
    EXPECT_EQ(helpNamingCommand(help, "./brinemark"), help) << "a help text about another path is left alone";
}

TEST(ProgramStart, AnUnknownLanguageIsNamedAndTheDesktopsIsPlayed)
{
    struct LanguageCase {
        QString requested, chosen;
        bool warned;
    };
    const std::vector<LanguageCase> cases{
        {"", "", false}, {"de", "de", false}, {"en", "en", false}, {"fr_CA", "fr_CA", false}, {"es-MX", "es-MX", false},
        {"xx", "", true}, {"it", "", true},   {"C", "", true},     {"12", "", true},
    };
    for (const LanguageCase& c : cases) {
        QString warning;
        EXPECT_EQ(knownLanguage(c.requested, warning), c.chosen) << c.requested.toStdString();
        EXPECT_EQ(!warning.isEmpty(), c.warned) << c.requested.toStdString() << ": " << warning.toStdString();
        if (c.warned) {
            EXPECT_FALSE(warning.contains('\n'));
            EXPECT_TRUE(warning.contains("\"" + c.requested + "\"") && warning.contains("de, en, es, fr"))
                << warning.toStdString();
        }
    }
}

}  // namespace
}  // namespace brinemark
