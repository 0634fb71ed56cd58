/*
 * Paints the icon from vector shapes into a transparent square image. drawIcon() scales the
 * painter once, so the drawing functions all work in the same 512-unit coordinates. They run from
 * back to front, background, sea, ship and die, and each covers part of what came before.
 */
#include "program_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace brinemark {

namespace {

// The shapes are drawn on a 512-unit square.
constexpr qreal Units = 512;

const QColor Navy(0, 0, 128);
const QColor DeepNavy(10, 18, 72);
const QColor SeaBlue(41, 65, 137);
const QColor Sail(246, 236, 212);
const QColor SailShade(214, 198, 164);
const QColor Hull(70, 40, 22);
const QColor Orange(255, 128, 0);
const QColor Gold(232, 184, 72);

void drawBackground(QPainter& painter)
{
    const QRectF tile(16, 16, 480, 480);
    QLinearGradient sky(tile.topLeft(), tile.bottomLeft());
    sky.setColorAt(0, Navy);
    sky.setColorAt(1, DeepNavy);
    painter.setPen(QPen(Gold, 12));
    painter.setBrush(sky);
    // Moved in by 6, half the pen's width, so that the border's outer edge falls on the tile's own
    // edge at 16.
    painter.drawRoundedRect(tile.adjusted(6, 6, -6, -6), 84, 84);
}

void drawSea(QPainter& painter)
{
    QPainterPath clip;
    // The border's stroke runs from 16 to 28, so clipping from 28 keeps the water off the gold.
    clip.addRoundedRect(QRectF(28, 28, 456, 456), 76, 76);
    painter.save();
    painter.setClipPath(clip);
    painter.fillRect(QRectF(0, 330, Units, Units - 330), SeaBlue);
    painter.setPen(QPen(QColor(150, 180, 230), 8, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    for (int row = 0; row < 2; ++row) {
        const qreal y = 372 + 48 * row;
        // Waves stand 96 units apart, and the second row starts 36 further right. Qt counts arc
        // angles in sixteenths of a degree, so each arc runs from 20 to 160 degrees, the crest of
        // its ellipse.
        for (qreal x = 40 + 36 * row; x < Units; x += 96)
            painter.drawArc(QRectF(x, y, 56, 28), 20 * 16, 140 * 16);
    }
    painter.restore();
}

void drawShip(QPainter& painter)
{
    painter.setPen(Qt::NoPen);
    QPainterPath hull;
    hull.moveTo(96, 300);
    hull.lineTo(416, 300);
    hull.lineTo(372, 350);
    hull.lineTo(136, 350);
    hull.closeSubpath();
    painter.setBrush(Hull);
    painter.drawPath(hull);
    painter.fillRect(QRectF(96, 300, 320, 10), Gold);

    painter.fillRect(QRectF(250, 96, 10, 206), Hull);
    painter.fillRect(QRectF(170, 140, 8, 162), Hull);
    painter.fillRect(QRectF(334, 140, 8, 162), Hull);

    // Square sails bellying forward, two on each mast, the main mast the tallest.
    struct SailRect {
        qreal centre, top, width, height;
    };
    for (const SailRect& sail : {SailRect{255, 104, 120, 76}, SailRect{255, 192, 140, 92}, SailRect{174, 150, 92, 62},
                                 SailRect{174, 222, 104, 64}, SailRect{338, 150, 92, 62}, SailRect{338, 222, 104, 64}}) {
        // Sails are centred on their masts: the main mast covers 250 to 260, so its upper sail,
        // 120 wide around 255, runs from 195 to 315.
        const QRectF box(sail.centre - sail.width / 2, sail.top, sail.width, sail.height);
        QPainterPath cloth;
        cloth.moveTo(box.topLeft());
        cloth.lineTo(box.topRight());
        // A quadratic curve goes half way to its control point, so the edge bulges by 5 units, not
        // 10.
        cloth.quadTo(box.right() + 10, box.center().y(), box.right(), box.bottom());
        cloth.lineTo(box.left(), box.bottom());
        cloth.quadTo(box.left() - 10, box.center().y(), box.left(), box.top());
        QLinearGradient light(box.topLeft(), box.topRight());
        light.setColorAt(0, Sail);
        light.setColorAt(1, SailShade);
        painter.setBrush(light);
        painter.drawPath(cloth);
    }
}

void drawDie(QPainter& painter)
{
    painter.save();
    // With the origin at the die's centre, the face and pips are laid out around 0 and the tilt
    // turns them together.
    painter.translate(372, 384);
    painter.rotate(-12);
    const QRectF face(-82, -82, 164, 164);
    painter.setPen(QPen(Qt::black, 8));
    painter.setBrush(Orange);
    painter.drawRoundedRect(face, 26, 26);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (QPointF pip : {QPointF(-42, -42), QPointF(42, -42), QPointF(0, 0), QPointF(-42, 42), QPointF(42, 42)})
        painter.drawEllipse(pip, 17, 17);
    painter.restore();
}

}  // namespace

QImage drawIcon(int size)
{
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the corners outside the tile are never painted.
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    // Units is a qreal, so the division keeps its fraction: size 48 gives a scale of 0.09375.
    painter.scale(size / Units, size / Units);
    drawBackground(painter);
    drawSea(painter);
    drawShip(painter);
    drawDie(painter);
    return icon;
}

}  // namespace brinemark
