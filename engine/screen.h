#pragma once

#include <string>

#include "form.h"
#include "global_state.h"
#include "platform.h"

namespace brinemark {

// A screen of the game: a form with the machine's services and the shared state.
class Screen : public Form {
public:
    Screen(Platform& platform, GlobalState& state) : Form(platform.clock), platform(platform), state(state) {}

protected:
    // The sound rule: a sound is requested only while SoundOn equals 1.
    void sound(const std::string& name);
    Control& addLabel(std::string name, float left, float top, float width, float height);
    Control& addButton(std::string name, std::string caption, float left, float top, float width, float height,
                       Font font, Rgb foreColor);
    Control& addImage(std::string name, float left, float top, float width, float height);
    // Loads a picture into an Image control; false, with the control left empty, when it cannot.
    bool loadPicture(Control& image, const std::string& name);

    Platform& platform;
    GlobalState& state;
};

}  // namespace brinemark
