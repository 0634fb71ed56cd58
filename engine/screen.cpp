/*
 * Builds the controls of the game's screens and connects them to the platform's sounds, pictures
 * and display. The control helpers, with the header's overloads for a layout box, all end in
 * addPlaced, which registers the control with Form and then sets its box in twips.
 */
#include "screen.h"

#include <utility>

#include "presentation.h"

namespace brinemark {

void Screen::displayChanged()
{
    centreOnDisplay(*this, platform.display);
}

void Screen::sound(const std::string& name)
{
    if (state.soundOn == 1)
        playSound(platform, name);
}

Control& Screen::addPlaced(ControlKind kind, std::string name, float left, float top, float width, float height)
{
    Control& control = addControl(kind, std::move(name));
    control.Left = left;
    control.Top = top;
    control.Width = width;
    control.Height = height;
    return control;
}

Control& Screen::addLabel(std::string name, float left, float top, float width, float height)
{
    return addPlaced(ControlKind::Label, std::move(name), left, top, width, height);
}

Control& Screen::addButton(std::string name, std::string caption, float left, float top, float width, float height,
                           Font font, Rgb foreColor)
{
    // A button is a Label control dressed up. Opaque has to be set with BackColor, since a
    // transparent control draws only its text.
    Control& button = addLabel(std::move(name), left, top, width, height);
    button.Caption = std::move(caption);
    button.font = std::move(font);
    button.ForeColor = foreColor;
    button.BackColor = Black;
    button.Opaque = true;
    button.Border = true;
    button.Alignment = Align::Center;
    return button;
}

Control& Screen::addImage(std::string name, float left, float top, float width, float height)
{
    return addPlaced(ControlKind::Image, std::move(name), left, top, width, height);
}

bool Screen::loadPicture(Control& image, const std::string& name)
{
    auto picture = platform.pictures.load(name);
    // A failed load overwrites the old picture with an empty one, so the image never goes on
    // showing an earlier file.
    image.picture = picture.value_or(Picture{});
    return picture.has_value();
}

}  // namespace brinemark
