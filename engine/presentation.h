#pragma once

#include <string>

#include "form.h"
#include "platform.h"

namespace brinemark {

// The standard size of the large screens.
inline constexpr float StandardScreenWidth = 12000.0f;
inline constexpr float StandardScreenHeight = 9000.0f;

// Plays a sound in the background, cutting off the one playing. Callers follow the sound rule:
// they ask only while soundOn equals 1.
bool playSound(Platform& platform, const std::string& name);

// Gives a screen the standard size and centres it on the display, without clamping.
void fitScreen(Form& form, Platform& platform);

// Centres a screen at its own size.
void centreOnDisplay(Form& form, const Display& display);

}  // namespace brinemark
