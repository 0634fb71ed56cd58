#include "test_platform.h"

#include "all_screens.h"

namespace brinemark::testing {

TestPlatform::TestPlatform(PictureLoader* pictureSource)
    : platform{clock,   screens,          sound, pictureSource ? *pictureSource : pictures, random, display,
               desktop, directory.path(), translator}
{
    screens.setListener(&windows);
    defineScreens(platform, state);
}

}  // namespace brinemark::testing
