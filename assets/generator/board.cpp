#include "board.h"

#include "palette.h"
#include "symbols.h"

#include <QFont>
#include <QPainter>

namespace brinemark::assets {

namespace {

constexpr QRectF kLogo(120, 120, 915, 1260);
constexpr QRectF kTurnBanner(4440, 120, 7455, 1095);
constexpr QRectF kRoundBanner(4440, 1320, 7455, 735);
constexpr QRectF kThrowBanner(6480, 2520, 3375, 735);
constexpr QRectF kThrowButton(5280, 3480, 5805, 615);
constexpr QRectF kSymbolPanel(2520, 1200, 1455, 6255);
constexpr qreal kDieSize = 975;
constexpr qreal kRowPitch = 1200;
constexpr qreal kThinLine = 15;  // one logical pixel

QRectF diceRowPlace(int index)
{
    return {5280 + kRowPitch * index, 4320, kDieSize, kDieSize};
}

QRectF symbolPlace(int index)
{
    return {2760, 1440 + kRowPitch * index, kDieSize, kDieSize};
}

QRectF symbolNamePlace(int index)
{
    return {120, 1680 + kRowPitch * index, 2175, 735};
}

QRectF acceptedValuePlace(int index)
{
    return {4200, 1680 + kRowPitch * index, 495, 735};
}

QRectF scoreBoxPlace(int seat)
{
    return {5160 + 1660.0 * seat, 6840, 1335, 675};  // four seats in play
}

const char* const kSymbolNames[] = {"SHIP", "CAPTAIN", "MATE", "CREW", "CARGO"};
const char* const kAcceptedValues[] = {"6", "5", "4"};
const QColor kSeatColours[] = {kOrange, kMagenta, kYellow, kGreen};

void drawFramedText(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                    const QColor& ink, const QColor& fill)
{
    painter.setPen(QPen(Qt::black, kThinLine));
    painter.setBrush(fill);
    painter.drawRect(rect.adjusted(kThinLine / 2, kThinLine / 2, -kThinLine / 2, -kThinLine / 2));
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(rect, Qt::AlignCenter, text);
}

}  // namespace

QFont boardFont(qreal points, bool bold)
{
    QFont font(kBoardFontFamily);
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
    painter.fillRect(QRectF(0, 0, kBoardWidthTwips, kBoardHeightTwips), kBoardNavy);
    drawLogo(painter, kLogo);

    painter.setPen(kOrange);
    painter.setFont(boardFont(36));
    painter.drawText(kTurnBanner, Qt::AlignCenter, position.turnBanner);
    painter.setFont(boardFont(24));
    painter.drawText(kRoundBanner, Qt::AlignCenter, position.roundBanner);
    painter.setFont(boardFont(30, true));
    painter.drawText(kThrowBanner, Qt::AlignCenter, position.throwBanner);

    drawFramedText(painter, kThrowButton, "Throw Dice", boardFont(24, true), kOrange, Qt::black);

    // The panel: red with a brown frame, a lighter bevel along its top and left.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPanelBrown);
    painter.drawRect(kSymbolPanel);
    painter.setBrush(kPanelRed);
    painter.drawRect(kSymbolPanel.adjusted(90, 90, -90, -90));
    painter.setPen(QPen(kPanelBrown.lighter(150), kThinLine * 2));
    painter.drawLine(kSymbolPanel.topLeft() + QPointF(15, 15), kSymbolPanel.topRight() + QPointF(-15, 15));
    painter.drawLine(kSymbolPanel.topLeft() + QPointF(15, 15), kSymbolPanel.bottomLeft() + QPointF(15, -15));

    for (int index = 0; index < 5; ++index) {
        if (const auto& die = position.diceOnSymbols[index])
            drawDie(painter, symbolPlace(index), *die, kOrange);
        else
            drawSymbolTile(painter, symbolPlace(index), kSymbolsTopToBottom[index]);
        painter.setPen(Qt::white);
        painter.setFont(boardFont(24));
        painter.drawText(symbolNamePlace(index), Qt::AlignRight | Qt::AlignTop, kSymbolNames[index]);
    }
    painter.setPen(Qt::white);
    painter.setFont(boardFont(24));
    for (int index = 0; index < 3; ++index)
        painter.drawText(acceptedValuePlace(index), Qt::AlignHCenter | Qt::AlignTop, kAcceptedValues[index]);

    for (int index = 0; index < 5; ++index)
        if (const auto& die = position.diceRow[index])
            drawDie(painter, diceRowPlace(index), *die, kOrange);

    for (int seat = 0; seat < 4; ++seat)
        drawFramedText(painter, scoreBoxPlace(seat), QString::number(position.scores[seat]), boardFont(27.75),
                       Qt::black, kSeatColours[seat]);
}

}  // namespace brinemark::assets
