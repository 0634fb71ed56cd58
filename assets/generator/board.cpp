/*
 * Paints a board position in twips, so the painter must already be scaled from twips to its
 * device. drawBoard works from back to front: blue ground and logo, then banners, throw button and
 * symbol panel, then tiles, dice and scores. Places come from the shared layout, and the dice, the
 * button and the score boxes all go through drawFramedText. Pen, brush and font are changed along
 * the way and not restored, so a step sets those it depends on.
 */
#include "board.h"

#include "layout.h"
#include "picture_palette.h"
#include "symbols.h"

#include <QFont>
#include <QPainter>

namespace brinemark::assets {

namespace {

constexpr const layout::BoardLayout& kLayout = layout::HumanBoard;
constexpr qreal kThinLine = 15;  // one logical pixel

QRectF rect(const layout::Box& box) { return {box.left, box.top, box.width, box.height}; }

// Four seats in play.
QRectF scoreBoxPlace(int seat)
{
    const layout::ScoreBoxRow row = layout::scoreBoxRow(4);
    return {row.spacing * seat + row.firstLeft, kLayout.scoreBox(seat).top, kLayout.scoreBox(seat).width,
            kLayout.scoreBox(seat).height};
}

const char* const kAcceptedValues[] = {"6", "5", "4"};
const QColor kSeatColours[] = {kOrange, kMagenta, kYellow, kGreen};

void drawFramedText(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                    const QColor& ink, const QColor& fill)
{
    painter.setPen(QPen(Qt::black, kThinLine));
    painter.setBrush(fill);
    // A pen is centred on the outline, so pulling each side in by half its width, 7.5 twips, keeps
    // the whole frame inside rect.
    painter.drawRect(rect.adjusted(kThinLine / 2, kThinLine / 2, -kThinLine / 2, -kThinLine / 2));
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(rect, Qt::AlignCenter, text);
}

}  // namespace

QFont boardFont(qreal points, bool bold)
{
    QFont font(kBoardFontFamily);
    // A point is 20 twips, so 24 points become 480 units. Setting the pixel size ties the font to
    // the painter's units; a point size would also depend on the device's resolution. Pixel sizes
    // are whole numbers, hence the rounding: 39.75 gives 795.
    font.setPixelSize(qRound(points * 20));
    font.setBold(bold);
    return font;
}

void drawDie(QPainter& painter, const QRectF& rect, int value, const QColor& face)
{
    drawFramedText(painter, rect, QString::number(value), boardFont(39.75), Qt::black, face);
}

void drawBoard(QPainter& painter, const BoardPosition& position)
{
    painter.fillRect(QRectF(0, 0, kBoardWidthTwips, kBoardHeightTwips), kBoardBlue);
    drawLogo(painter, rect(kLayout.logo));

    painter.setPen(kOrange);
    painter.setFont(boardFont(36));
    painter.drawText(rect(kLayout.turnBanner), Qt::AlignCenter, position.turnBanner);
    painter.setFont(boardFont(24));
    painter.drawText(rect(kLayout.roundBanner), Qt::AlignCenter, position.roundBanner);
    painter.setFont(boardFont(30, true));
    painter.drawText(rect(kLayout.throwBanner), Qt::AlignCenter, position.throwBanner);

    drawFramedText(painter, rect(kLayout.throwButton), position.throwButton, boardFont(24, true), kOrange, Qt::black);

    // The panel: red with a brown frame, a lighter bevel along its top and left.
    const QRectF panel = rect(kLayout.symbolPanel);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPanelBrown);
    painter.drawRect(panel);
    painter.setBrush(kPanelRed);
    painter.drawRect(panel.adjusted(90, 90, -90, -90));
    // The bevel pen is 30 twips wide and runs 15 twips inside the edge, so it covers the outermost
    // 30 of the frame's 90 twips.
    painter.setPen(QPen(kPanelBrown.lighter(150), kThinLine * 2));
    painter.drawLine(panel.topLeft() + QPointF(15, 15), panel.topRight() + QPointF(-15, 15));
    painter.drawLine(panel.topLeft() + QPointF(15, 15), panel.bottomLeft() + QPointF(15, -15));

    for (int index = 0; index < 5; ++index) {
        // The test is whether the entry holds a die, not what the die shows; a die set aside takes
        // the place of its symbol's tile.
        if (const auto& die = position.diceOnSymbols[index])
            drawDie(painter, rect(kLayout.symbol(index)), *die, kOrange);
        else
            drawSymbolTile(painter, rect(kLayout.symbol(index)), kSymbolsTopToBottom[index]);
        // drawDie leaves its own pen and font on the painter, so both are set again for each name.
        painter.setPen(Qt::white);
        painter.setFont(boardFont(24));
        painter.drawText(rect(kLayout.symbolName(index)), Qt::AlignRight | Qt::AlignTop,
                         position.symbolNames[index]);
    }
    painter.setPen(Qt::white);
    painter.setFont(boardFont(24));
    for (int index = 0; index < 3; ++index)
        painter.drawText(rect(kLayout.officerFace(index)), Qt::AlignHCenter | Qt::AlignTop, kAcceptedValues[index]);

    for (int index = 0; index < 5; ++index)
        if (const auto& die = position.diceRow[index])
            drawDie(painter, rect(kLayout.home(index)), *die, kOrange);

    for (int seat = 0; seat < 4; ++seat)
        drawFramedText(painter, scoreBoxPlace(seat), QString::number(position.scores[seat]), boardFont(27.75),
                       Qt::black, kSeatColours[seat]);
}

}  // namespace brinemark::assets
