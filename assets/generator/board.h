#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include <array>
#include <optional>

class QPainter;

namespace brinemark::assets {

// The board is laid out in twips (15 to a logical pixel) on a 12000 x 9000 field.
inline constexpr qreal kBoardWidthTwips = 12000;
inline constexpr qreal kBoardHeightTwips = 9000;

struct BoardPosition {
    // The words the board shows in every position, in the picture's language.
    std::array<QString, 5> symbolNames{"SHIP", "CAPTAIN", "MATE", "CREW", "CARGO"};
    QString throwButton = "Throw Dice";
    QString turnBanner;
    QString roundBanner;
    QString throwBanner;
    // The dice still to throw, left to right; an empty entry leaves the place empty.
    std::array<std::optional<int>, 5> diceRow;
    // The dice set aside, one for each symbol from SHIP down to CARGO.
    std::array<std::optional<int>, 5> diceOnSymbols;
    std::array<int, 4> scores{};
};

// Paints the whole board; the painter maps twips to its device.
void drawBoard(QPainter& painter, const BoardPosition& position);

// A die as the board shows it: a value on the seat colour, in a thin black frame.
void drawDie(QPainter& painter, const QRectF& rect, int value, const QColor& face);

// A font sized as a board point size, for a painter working in twips.
QFont boardFont(qreal points, bool bold = false);

}  // namespace brinemark::assets
