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
    // The cases fill this by position: the player's own platform choice, the Wayland display, the
    // session type and the X display, each empty where there is none.
    SessionEnvironment environment;
    // No value means the function makes no choice of its own, which is a different answer from an
    // empty string.
    std::optional<std::string> expected;
};

TEST(ProgramStart, AWaylandSessionRunsNativelyWithXAsTheFallbackUnlessThePlayerChoseAPlatform)
{
    const std::vector<PlatformCase> cases{
        {"Wayland with XWayland", {"", "wayland-0", "wayland", ":0"}, "wayland;xcb"},
        {"Wayland display alone tells", {"", "wayland-0", "", ":1"}, "wayland;xcb"},
        {"session type alone tells", {"", "", "wayland", ":0"}, "wayland;xcb"},
        {"no XWayland", {"", "wayland-0", "wayland", ""}, "wayland;xcb"},
        {"the player's own choice stands", {"xcb", "wayland-0", "wayland", ":0"}, std::nullopt},
        {"an offscreen choice stands too", {"offscreen", "wayland-0", "wayland", ":0"}, std::nullopt},
        {"an X session: Qt chooses", {"", "", "x11", ":0"}, std::nullopt},
        {"no session at all", {"", "", "", ""}, std::nullopt},
    };
    for (const PlatformCase& c : cases)
        EXPECT_EQ(chosenPlatform(c.environment), c.expected) << c.situation;
}

}  // namespace
}  // namespace brinemark
