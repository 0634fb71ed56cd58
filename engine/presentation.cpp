/*
 * Plays sounds through the platform, and sizes and centres screens in twips.
 */
#include "presentation.h"

namespace brinemark {

bool playSound(Platform& platform, const std::string& name)
{
    return platform.sound.play(name);
}

void centreOnDisplay(Form& form, const Display& display)
{
    form.Top = display.heightTwips() / 2.0f - form.Height / 2.0f;
    form.Left = display.widthTwips() / 2.0f - form.Width / 2.0f;
}

void fitScreen(Form& form, Platform& platform)
{
    // The size must be set before centring, which halves the form's current Width and Height.
    form.Width = StandardScreenWidth;
    form.Height = StandardScreenHeight;
    platform.display.setBusy(true);
    centreOnDisplay(form, platform.display);
    platform.display.setBusy(false);
}

}  // namespace brinemark
