#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace brinemark {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr Rgb rgb(int r, int g, int b)
{
    return Rgb{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}

inline constexpr Rgb Black = rgb(0, 0, 0);
inline constexpr Rgb White = rgb(255, 255, 255);

struct Font {
    std::string family = "Arial";
    float points = 12.0f;
    bool bold = false;
    friend bool operator==(const Font&, const Font&) = default;
};

enum class Align { Left, Center, Right };
enum class ControlKind { Label, Image, CheckBox, Shape };

// Mouse buttons as a bit set, as events report them.
inline constexpr int LeftButton = 1;
inline constexpr int RightButton = 2;
inline constexpr int MiddleButton = 4;

// Keys as screens receive them: letters as upper-case ASCII, digits as ASCII, and these.
inline constexpr int KeyEnter = 13;
inline constexpr int KeyEscape = 27;
inline constexpr int KeySpace = 32;
inline constexpr int KeyLeft = 0x1001;
inline constexpr int KeyRight = 0x1002;
// Added to a letter pressed with Ctrl: Ctrl+N is KeyWithCtrl | 'N'.
inline constexpr int KeyWithCtrl = 0x10000;

// A picture that was found and can be shown: the file and its size at one logical pixel per 15 twips.
struct Picture {
    std::string file;
    float widthTwips = 0;
    float heightTwips = 0;
    friend bool operator==(const Picture&, const Picture&) = default;
};

// What a control shows, as plain data in twips: compared whole, it tells whether anything shown
// has changed.
struct ControlLook {
    float Left = 0, Top = 0, Width = 0, Height = 0;
    bool Visible = true;
    bool Enabled = true;

    std::string Caption;
    Font font;
    Rgb ForeColor = Black;
    Rgb BackColor = White;
    bool Opaque = false;  // draws its background; a transparent control draws only its text
    bool Border = false;  // thin single-line border
    Align Alignment = Align::Left;
    bool WordWrap = false;

    Picture picture;       // Image: empty file when there is no picture
    bool Stretch = false;  // Image: stretch the picture to the box instead of showing it at its own size

    bool Checked = false;  // CheckBox

    Rgb BorderColor = Black;  // Shape

    // An accessible description for screen readers; the caption is used when it is empty.
    std::string Description;
    // Its name changes faster than anyone can listen (a rolling die): assistive tools are told the
    // name once it is still again, though they may read it at any time.
    bool Changing = false;
    bool Highlighted = false;  // picked with the keyboard: drawn with a focus frame

    // Whether the keyboard's Tab stops on it when it can be pressed: a heading or a notice that
    // answers a click but is not a button a player looks for takes no stop, and is text to an
    // assistive tool.
    bool TabStop = true;

    friend bool operator==(const ControlLook&, const ControlLook&) = default;
};

// One control of a screen. The desktop layer mirrors it with a real widget.
struct Control : ControlLook {
    ControlKind kind = ControlKind::Label;
    std::string name;  // "Label4(2)": identifies the control to tests, accessibility and debugging

    std::function<void()> onClick;
    std::function<void(int button, float x, float y)> onMouseDown;
    std::function<void(int buttons, float x, float y)> onMouseMove;
    std::function<void(int button, float x, float y)> onMouseUp;
};

}  // namespace brinemark
