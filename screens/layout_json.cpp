// Writes the screens' layout as JSON, for the scripts that drive the real program.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "layout.h"
#include "options_layout.h"
#include "platform.h"
#include "presentation.h"
#include "title_layout.h"

namespace {

using namespace brinemark;

// Stream formatting drops trailing zeros, so 5445 is written as "5445", where std::to_string would
// give "5445.000000".
std::string number(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// The order is left, top, width, height: the first player button becomes "[360, 4680, 855, 735]".
// Scripts reading the file depend on it.
std::string box(const layout::Box& b)
{
    return "[" + number(b.left) + ", " + number(b.top) + ", " + number(b.width) + ", " + number(b.height) + "]";
}

template <typename Boxes>
std::string boxes(const Boxes& list)
{
    std::string text = "[";
    // A length of 1 means that only the opening bracket is there, so the first box gets no comma
    // before it. An empty list gives "[]".
    for (const layout::Box& b : list)
        text += (text.size() > 1 ? ", " : "") + box(b);
    return text + "]";
}

std::string board(const layout::BoardLayout& b)
{
    std::array<layout::Box, 5> symbols{}, homes{};
    // A board works out these boxes by index, so they are gathered into arrays that boxes() can
    // walk.
    for (int k = 0; k < 5; ++k) {
        symbols[k] = b.symbol(k);
        homes[k] = b.home(k);
    }
    return "{\"size\": [" + number(StandardScreenWidth) + ", " + number(StandardScreenHeight) + "], " +
           "\"turnBanner\": " + box(b.turnBanner) + ", \"throwBanner\": " + box(b.throwBanner) +
           ", \"throwButton\": " + box(b.throwButton) + ", \"newGameButton\": " + box(b.newGameButton) +
           ", \"exitButton\": " + box(b.exitButton) + ", \"symbols\": " + boxes(symbols) +
           ", \"homes\": " + boxes(homes) + "}";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.json\n", argv[0]);
        return 2;
    }
    const layout::TitleLayout& t = layout::Title;
    const layout::OptionsLayout& o = layout::Options;
    std::ofstream out(argv[1]);
    // The boxes are written unconverted, so a reader needs this ratio to turn them into pixels.
    out << "{\n  \"twipsPerPixel\": " << number(TwipsPerPixel) << ",\n"
        << "  \"title\": {\"size\": [" << number(t.width) << ", " << number(t.height) << "], \"okButton\": "
        << box(t.okButton) << ", \"restartButton\": " << box(t.restartButton) << ", \"exitButton\": "
        << box(t.exitButton) << "},\n"
        << "  \"options\": {\"playerButtons\": " << boxes(o.playerButtons) << "},\n"
        << "  \"humanBoard\": " << board(layout::HumanBoard) << ",\n"
        << "  \"computerBoard\": " << board(layout::ComputerBoard) << "\n}\n";
    // A file that could not be opened leaves the stream failed through all the writes, which ends
    // in exit code 1.
    return out ? 0 : 1;
}
