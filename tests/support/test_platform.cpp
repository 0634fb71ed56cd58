/*
 * Wires the test services into one Platform, with the caller's picture source or desktop handler
 * replacing the fake when given, and defines the screens on it.
 */
#include "test_platform.h"

#include "all_screens.h"

namespace brinemark::testing {

// The path is read from directory here, so directory must stay declared before platform in the
// struct.
TestPlatform::TestPlatform(PictureLoader* pictureSource, DesktopHandler* desktopHandler)
    : platform{clock,
               screens,
               sound,
               pictureSource ? *pictureSource : pictures,
               random,
               display,
               desktopHandler ? *desktopHandler : desktop,
               files,
               directory.path(),
               translator}
{
    screens.setListener(&windows);
    defineScreens(platform, state);
}

}  // namespace brinemark::testing
