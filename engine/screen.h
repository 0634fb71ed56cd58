#pragma once

#include <memory>
#include <string>

#include "form.h"
#include "global_state.h"
#include "layout.h"
#include "platform.h"
#include "screen_registry.h"

namespace brinemark {

namespace screen {
// The screen the program starts on and every visit returns to.
inline constexpr const char* Title = "Titlefrm";
}  // namespace screen

// A screen of the game: a form with the machine's services and the shared state.
class Screen : public Form {
public:
    Screen(Platform& platform, GlobalState& state) : Form(platform.clock), platform(platform), state(state) {}

    // Centred on the new display at the size it has, as when it loaded.
    void displayChanged() override;
    // The same list on every screen: a player looks for the board's keys on the title too.
    KeyList keyList() const override;

protected:
    // The sound rule: a sound is requested only while soundOn equals 1.
    void sound(const std::string& name);
    Control& addPlaced(ControlKind kind, std::string name, float left, float top, float width, float height);
    Control& addLabel(std::string name, float left, float top, float width, float height);
    Control& addButton(std::string name, std::string caption, float left, float top, float width, float height,
                       Font font, Rgb foreColor);
    Control& addImage(std::string name, float left, float top, float width, float height);
    Control& addPlaced(ControlKind kind, std::string name, const layout::Box& box)
    {
        return addPlaced(kind, std::move(name), box.left, box.top, box.width, box.height);
    }
    Control& addLabel(std::string name, const layout::Box& box)
    {
        return addLabel(std::move(name), box.left, box.top, box.width, box.height);
    }
    Control& addImage(std::string name, const layout::Box& box)
    {
        return addImage(std::move(name), box.left, box.top, box.width, box.height);
    }
    Control& addButton(std::string name, std::string caption, const layout::Box& box, Font font, Rgb foreColor)
    {
        return addButton(std::move(name), std::move(caption), box.left, box.top, box.width, box.height,
                         std::move(font), foreColor);
    }
    // Loads a picture into an Image control; false, with the control left empty, when it cannot.
    bool loadPicture(Control& image, const std::string& name);
    // A text in the player's language, looked up under the screen's context.
    std::string translate(const char* context, const char* english) const
    {
        return platform.translator.translate(context, english);
    }

    Platform& platform;
    GlobalState& state;
};

// "Label4(2)": the name of a member of a control array.
inline std::string indexedName(const char* array, int index)
{
    return std::string(array) + "(" + std::to_string(index) + ")";
}

// A factory that builds the screen and runs its load, as showing a screen that is not loaded does.
template <typename ScreenType>
ScreenRegistry::Factory loadingScreen(Platform& platform, GlobalState& state)
{
    return [&platform, &state] {
        auto screen = std::make_unique<ScreenType>(platform, state);
        screen->load();
        return screen;
    };
}

}  // namespace brinemark
