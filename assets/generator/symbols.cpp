/*
 * Paints the game's vector artwork with QPainter: five symbol tiles and a badge. Both entry points
 * first open a GridScope, which maps a fixed design grid onto the caller's rectangle, so the
 * coordinates below are grid units and line widths scale with the picture. A tile gets its
 * parchment first, then a smaller inner transform, then the one drawing its symbol selects. Shapes
 * are layered back to front, so the order of the draw calls decides what hides what. The helpers
 * leave their pen and brush set; GridScope's destructor restores the caller's.
 */
#include "symbols.h"

#include "picture_palette.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace brinemark::assets {

namespace {

// Symbols are designed on a 100 x 100 grid and scaled to their tile.
constexpr qreal kGrid = 100.0;

// Holds the grid transform for as long as it lives, then puts back the painter's transform, clip,
// pen, brush and font. A save() made inside the scope needs its own restore() before the scope
// ends, or the destructor pops the wrong state.
class GridScope {
public:
    GridScope(QPainter& painter, const QRectF& rect, qreal gridWidth = kGrid, qreal gridHeight = kGrid)
        : painter_(painter)
    {
        painter_.save();
        // Translating before scaling keeps the offset in the caller's units: for a 50 x 50 tile at
        // (200, 0), grid point (100, 100) lands on (250, 50). A rect of other proportions
        // stretches the drawing.
        painter_.translate(rect.topLeft());
        painter_.scale(rect.width() / gridWidth, rect.height() / gridHeight);
    }
    ~GridScope() { painter_.restore(); }
    GridScope(const GridScope&) = delete;
    GridScope& operator=(const GridScope&) = delete;

private:
    QPainter& painter_;
};

// Angles run anticlockwise from three o'clock, as in QPainterPath::arcTo; the sine is negated
// because y grows downwards. So polar((50, 50), 10, 90) is (50, 40), straight up.
QPointF polar(QPointF centre, qreal radius, qreal degrees)
{
    const qreal radians = qDegreesToRadians(degrees);
    return centre + QPointF(radius * qCos(radians), -radius * qSin(radians));
}

// The two points are in the painter's coordinates at the time of drawing, so under a rotation the
// shading turns with the shape.
QBrush woodBrush(QPointF from, QPointF to)
{
    QLinearGradient gradient(from, to);
    gradient.setColorAt(0.0, QColor(196, 124, 58));
    gradient.setColorAt(0.5, QColor(150, 86, 34));
    gradient.setColorAt(1.0, QColor(104, 56, 20));
    return gradient;
}

QBrush brassBrush(QPointF from, QPointF to)
{
    QLinearGradient gradient(from, to);
    gradient.setColorAt(0.0, QColor(250, 220, 130));
    gradient.setColorAt(0.45, QColor(214, 168, 66));
    gradient.setColorAt(1.0, QColor(140, 96, 26));
    return gradient;
}

const QColor kWoodOutline(58, 28, 8);
const QColor kBrassOutline(86, 58, 12);
const QColor kIron(34, 46, 72);

void drawShipsWheel(QPainter& painter)
{
    const QPointF centre(50, 50);
    painter.setPen(QPen(kWoodOutline, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    for (int spoke = 0; spoke < 8; ++spoke) {
        const qreal angle = 90 + spoke * 45.0;
        painter.save();
        painter.translate(centre);
        // QPainter::rotate turns clockwise for positive angles, hence the minus sign. The x axis
        // now points outwards along the spoke: x = 8 starts under the hub of radius 10, and x = 49
        // ends beyond the rim of radius 33.
        painter.rotate(-angle);
        // A turned handle: a neck, a bulb and a knob beyond the rim.
        QPainterPath handle;
        handle.moveTo(8, -2.6);
        handle.lineTo(34, -2.6);
        handle.cubicTo(37, -2.6, 37, -4.4, 40, -4.4);
        handle.cubicTo(43, -4.4, 44, -2.2, 44, -1.8);
        handle.cubicTo(46, -3.8, 49, -3.8, 49, 0);
        handle.cubicTo(49, 3.8, 46, 3.8, 44, 1.8);
        handle.cubicTo(44, 2.2, 43, 4.4, 40, 4.4);
        handle.cubicTo(37, 4.4, 37, 2.6, 34, 2.6);
        handle.lineTo(8, 2.6);
        handle.closeSubpath();
        painter.setBrush(woodBrush(QPointF(0, -4), QPointF(0, 4)));
        painter.drawPath(handle);
        painter.restore();
    }

    // Two circles in one path leave a ring between radius 25 and 33, because QPainterPath fills
    // odd-even by default.
    QPainterPath rim;
    rim.addEllipse(centre, 33, 33);
    rim.addEllipse(centre, 25, 25);
    painter.setBrush(woodBrush(QPointF(20, 20), QPointF(80, 80)));
    painter.drawPath(rim);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(230, 170, 100, 150), 1.0));
    painter.drawEllipse(centre, 29, 29);

    // Brass bands on the rim where the spokes pass through.
    painter.setPen(QPen(kBrassOutline, 0.8));
    painter.setBrush(brassBrush(QPointF(0, 0), QPointF(100, 100)));
    for (int spoke = 0; spoke < 8; ++spoke) {
        const qreal angle = 90 + spoke * 45.0;
        painter.save();
        painter.translate(centre);
        painter.rotate(-angle);
        painter.drawRoundedRect(QRectF(27.5, -3.4, 3.0, 6.8), 0.8, 0.8);
        painter.restore();
    }

    painter.setPen(QPen(kWoodOutline, 1.4));
    painter.setBrush(woodBrush(QPointF(40, 40), QPointF(60, 60)));
    painter.drawEllipse(centre, 10, 10);
    painter.setPen(QPen(kBrassOutline, 1.0));
    painter.setBrush(brassBrush(QPointF(44, 44), QPointF(56, 56)));
    painter.drawEllipse(centre, 5.5, 5.5);
}

void drawSextant(QPainter& painter)
{
    const QPointF pivot(50, 12);
    const qreal radius = 74;
    // Straight down from the pivot is 270 degrees, so 240 to 300 makes the frame symmetrical about
    // x = 50. Its outer arc, at radius + 3, reaches down to y = 89.
    const qreal leftAngle = 240, rightAngle = 300;
    const QPen outline(kBrassOutline, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    // The frame: a sixth of a circle, its two radii and a cross brace.
    QPainterPath frame;
    frame.moveTo(polar(pivot, 6, leftAngle - 90));
    frame.lineTo(polar(pivot, radius, leftAngle) + QPointF(-3, 0));
    frame.arcTo(QRectF(pivot.x() - radius - 3, pivot.y() - radius - 3, 2 * radius + 6, 2 * radius + 6),
                leftAngle, rightAngle - leftAngle);
    frame.lineTo(polar(pivot, 6, rightAngle + 90));
    frame.closeSubpath();
    // The opening is inset by 9 degrees near the pivot and 6 at the arc, where a degree covers
    // more distance. It leaves a limb from radius 62 to 77.
    QPainterPath window;
    window.moveTo(polar(pivot, 18, leftAngle + 9));
    window.lineTo(polar(pivot, radius - 12, leftAngle + 6));
    window.arcTo(QRectF(pivot.x() - radius + 12, pivot.y() - radius + 12, 2 * radius - 24, 2 * radius - 24),
                 leftAngle + 6, rightAngle - leftAngle - 12);
    window.lineTo(polar(pivot, 18, rightAngle - 9));
    window.closeSubpath();
    QPainterPath brace;
    brace.addRect(QRectF(20, 45, 60, 7));
    brace.addRect(QRectF(46.5, 14, 7, 50));
    painter.setPen(outline);
    painter.setBrush(brassBrush(QPointF(20, 10), QPointF(80, 90)));
    // Intersecting trims the crossbar's ends, which stick out past the frame's sides. Uniting the
    // parts gives one path, so no outline runs across the joints between brace and frame.
    painter.drawPath(frame.subtracted(window).united(brace.intersected(frame)));

    // The graduated arc.
    painter.setPen(QPen(QColor(60, 40, 10), 0.7));
    for (int tick = 0; tick <= 24; ++tick) {
        // The 25 ticks run from 243 to 297 degrees, 2.25 apart, which keeps 3 degrees clear at
        // both ends. Every fourth one is longer, 7 units instead of 4.
        const qreal angle = leftAngle + 3 + tick * (rightAngle - leftAngle - 6) / 24.0;
        const qreal inner = tick % 4 == 0 ? radius - 7 : radius - 4;
        painter.drawLine(polar(pivot, inner, angle), polar(pivot, radius, angle));
    }

    // The telescope across the frame.
    painter.setPen(outline);
    QLinearGradient tube(QPointF(0, 30), QPointF(0, 38));
    tube.setColorAt(0, QColor(90, 90, 100));
    tube.setColorAt(0.4, QColor(200, 200, 210));
    tube.setColorAt(1, QColor(50, 50, 60));
    painter.setBrush(tube);
    painter.drawRoundedRect(QRectF(22, 30, 50, 8), 2, 2);
    painter.drawRoundedRect(QRectF(16, 29, 8, 10), 1.5, 1.5);

    // The index arm swinging from the pivot to the arc.
    painter.save();
    painter.translate(pivot);
    // The arm is drawn hanging straight down, at 270 degrees, so turning it by the difference
    // points it at 276, to the right of centre. Its length of 76 stays inside the frame's outer
    // radius of 77.
    painter.rotate(-(276 - 270));
    painter.setBrush(brassBrush(QPointF(-3, 0), QPointF(3, 0)));
    painter.drawRoundedRect(QRectF(-2.8, 0, 5.6, radius + 2), 2, 2);
    painter.setBrush(QColor(150, 200, 230));
    painter.drawRect(QRectF(-5, -2, 10, 7));
    painter.restore();

    // The wooden grip behind the frame.
    painter.setPen(QPen(kWoodOutline, 1.3));
    painter.setBrush(woodBrush(QPointF(74, 0), QPointF(86, 0)));
    painter.drawRoundedRect(QRectF(76, 44, 9, 26), 4, 4);

    painter.setPen(outline);
    painter.setBrush(brassBrush(QPointF(45, 7), QPointF(55, 17)));
    painter.drawEllipse(pivot, 5, 5);
}

void drawCompass(QPainter& painter)
{
    const QPointF centre(50, 50);
    painter.setPen(QPen(kBrassOutline, 1.4));
    painter.setBrush(brassBrush(QPointF(10, 10), QPointF(90, 90)));
    painter.drawEllipse(centre, 46, 46);
    QRadialGradient card(centre, 40, QPointF(42, 40));
    card.setColorAt(0, QColor(255, 252, 238));
    card.setColorAt(1, QColor(226, 214, 184));
    painter.setBrush(card);
    painter.drawEllipse(centre, 38, 38);

    painter.setPen(QPen(QColor(40, 40, 60), 0.7));
    for (int tick = 0; tick < 32; ++tick) {
        const qreal inner = tick % 4 == 0 ? 31 : 34;
        painter.drawLine(polar(centre, inner, tick * 11.25), polar(centre, 37, tick * 11.25));
    }

    // The rose: long cardinal points over short intercardinal ones, each half light and half dark.
    auto drawPoint = [&](qreal angle, qreal length, qreal halfWidth, const QColor& light, const QColor& dark) {
        const QPointF tip = polar(centre, length, angle);
        QPolygonF lightHalf{centre, tip, polar(centre, halfWidth, angle + 45)};
        QPolygonF darkHalf{centre, tip, polar(centre, halfWidth, angle - 45)};
        painter.setPen(QPen(QColor(20, 20, 40), 0.6));
        painter.setBrush(light);
        painter.drawPolygon(lightHalf);
        painter.setBrush(dark);
        painter.drawPolygon(darkHalf);
    };
    const QColor navyLight(90, 110, 180), navyDark(kBoardBlue.darker(150));
    for (int point = 0; point < 4; ++point)
        drawPoint(45 + point * 90, 22, 6, navyLight, navyDark);
    // The long points go over the bases of the short ones. They start at three o'clock and go
    // anticlockwise, so point 1 is at 90 degrees, the top, and gets the red.
    for (int point = 0; point < 4; ++point) {
        const bool north = point == 1;
        drawPoint(point * 90, 30, 8, north ? QColor(240, 80, 60) : navyLight,
                  north ? QColor(170, 20, 20) : navyDark);
    }
    painter.setPen(QPen(kBrassOutline, 1.0));
    painter.setBrush(brassBrush(QPointF(46, 46), QPointF(54, 54)));
    painter.drawEllipse(centre, 3.2, 3.2);

    // A glint on the glass.
    QPainterPath glint;
    glint.moveTo(polar(centre, 34, 150));
    glint.arcTo(QRectF(centre.x() - 34, centre.y() - 34, 68, 68), 150, -50);
    glint.arcTo(QRectF(centre.x() - 26, centre.y() - 30, 52, 60), 100, 50);
    glint.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 110));
    painter.drawPath(glint);
}

void drawAnchor(QPainter& painter)
{
    QPainterPath anchor;
    // Ring.
    QPainterPath ring;
    ring.addEllipse(QPointF(50, 13), 8, 8);
    ring.addEllipse(QPointF(50, 13), 4.2, 4.2);
    ring.setFillRule(Qt::OddEvenFill);
    // Shank.
    QPainterPath shank;
    // The top at y = 19 lies between the ring's inner edge at 17.2 and its outer edge at 21, and
    // the foot at 85 ends inside the arms, which span 83 to 92 there. Moving either end can open a
    // gap or block the ring.
    shank.addRoundedRect(QRectF(46, 19, 8, 66), 2, 2);
    // Stock, with a ball at each end.
    QPainterPath stock;
    stock.addRoundedRect(QRectF(24, 27, 52, 7), 3, 3);
    stock.addEllipse(QPointF(24, 30.5), 5, 5);
    stock.addEllipse(QPointF(76, 30.5), 5, 5);
    // Arms: a crescent from fluke to fluke through the crown.
    QPainterPath arms;
    arms.moveTo(14, 58);
    arms.cubicTo(16, 80, 34, 92, 50, 92);
    arms.cubicTo(66, 92, 84, 80, 86, 58);
    arms.lineTo(79, 61);
    arms.cubicTo(76, 75, 64, 83, 50, 83);
    arms.cubicTo(36, 83, 24, 75, 21, 61);
    arms.closeSubpath();
    // Flukes: arrowheads on the arms' tips.
    QPainterPath flukes;
    // The triangles mirror each other about x = 50 and are large enough to enclose the blunt ends
    // of the arms.
    flukes.addPolygon(QPolygonF{QPointF(8, 64), QPointF(16, 48), QPointF(27, 62)});
    flukes.closeSubpath();
    flukes.addPolygon(QPolygonF{QPointF(92, 64), QPointF(84, 48), QPointF(73, 62)});
    flukes.closeSubpath();

    // Drawn separately, each part would show its own outline over the others; the united path is
    // stroked only around the silhouette.
    anchor = shank.united(stock).united(arms).united(flukes).united(ring);
    QLinearGradient iron(QPointF(30, 0), QPointF(70, 100));
    iron.setColorAt(0, QColor(92, 110, 150));
    iron.setColorAt(0.5, kIron);
    iron.setColorAt(1, QColor(14, 20, 36));
    painter.setPen(QPen(QColor(8, 12, 24), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(iron);
    painter.drawPath(anchor);

    // A highlight down the shank.
    painter.setPen(QPen(QColor(170, 190, 230, 160), 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(48.5, 37), QPointF(48.5, 80));
}

// Draws around the painter's own origin and reaches x = 70, so the caller must move and turn the
// painter first.
void drawBanana(QPainter& painter)
{
    // One banana from its stalk at the origin, curving right and down.
    QPainterPath banana;
    banana.moveTo(0, -3);
    banana.cubicTo(8, 30, 42, 40, 66, 14);
    banana.cubicTo(68, 12, 70, 10, 70, 8);
    banana.cubicTo(46, 22, 16, 16, 5, -5);
    banana.closeSubpath();
    QLinearGradient skin(QPointF(30, 8), QPointF(30, 30));
    skin.setColorAt(0, QColor(255, 238, 110));
    skin.setColorAt(0.6, QColor(246, 202, 30));
    skin.setColorAt(1, QColor(196, 146, 10));
    painter.setPen(QPen(QColor(110, 74, 10), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(skin);
    painter.drawPath(banana);
    // A ridge along its length, and a dark tip.
    painter.setPen(QPen(QColor(170, 120, 10, 170), 1.0, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    QPainterPath ridge;
    ridge.moveTo(4, 1);
    ridge.cubicTo(14, 24, 44, 28, 66, 12);
    painter.drawPath(ridge);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(70, 45, 15));
    painter.drawEllipse(QPointF(68.5, 10), 2.2, 2.2);
}

void drawBananas(QPainter& painter)
{
    const QPointF stalk(24, 32);
    // With the 20 added below, the turns are -6, 38 and 16 degrees, clockwise when positive. The
    // middle banana comes last, so it lies over both neighbours.
    for (qreal angle : {-26.0, 18.0, -4.0}) {
        painter.save();
        painter.translate(stalk);
        painter.rotate(angle + 20);
        painter.translate(2, 4);
        drawBanana(painter);
        painter.restore();
    }
    painter.setPen(QPen(QColor(50, 36, 10), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(120, 110, 40));
    QPainterPath stem;
    stem.moveTo(stalk + QPointF(-3, 5));
    stem.cubicTo(stalk + QPointF(-6, -4), stalk + QPointF(-10, -10), stalk + QPointF(-12, -14));
    stem.lineTo(stalk + QPointF(-6, -16));
    stem.cubicTo(stalk + QPointF(-3, -10), stalk + QPointF(2, -4), stalk + QPointF(5, 4));
    stem.closeSubpath();
    painter.drawPath(stem);
}

void drawParchment(QPainter& painter)
{
    QRadialGradient parchment(QPointF(42, 38), 80);
    parchment.setColorAt(0, QColor(252, 244, 222));
    parchment.setColorAt(1, QColor(222, 200, 156));
    painter.fillRect(QRectF(0, 0, kGrid, kGrid), parchment);
    painter.setPen(QPen(kDarkGold, 3.0));
    painter.setBrush(Qt::NoBrush);
    // A stroke straddles its path, so an inset of half the pen width keeps this line on the tile,
    // covering 0 to 3. The inner line covers 4 to 5.
    painter.drawRect(QRectF(1.5, 1.5, kGrid - 3, kGrid - 3));
    painter.setPen(QPen(kGold, 1.0));
    painter.drawRect(QRectF(4.5, 4.5, kGrid - 9, kGrid - 9));
}

}  // namespace

void drawSymbolTile(QPainter& painter, const QRectF& rect, Symbol symbol)
{
    GridScope grid(painter, rect);
    drawParchment(painter);
    // Leave the tile's border clear.
    painter.translate(8, 8);
    // The 100-unit drawing shrinks to 84 and sits between 8 and 92. The parchment has to be
    // painted before this, or it would shrink too.
    painter.scale(0.84, 0.84);
    switch (symbol) {
    case Symbol::Ship:
        drawShipsWheel(painter);
        break;
    case Symbol::Captain:
        drawSextant(painter);
        break;
    case Symbol::Mate:
        drawCompass(painter);
        break;
    case Symbol::Crew:
        drawAnchor(painter);
        break;
    case Symbol::Cargo:
        drawBananas(painter);
        break;
    }
}

void drawLogo(QPainter& painter, const QRectF& rect)
{
    // The badge is laid out on a 100 x 139 grid, the options screen's proportions.
    GridScope grid(painter, rect, 100, 139);
    painter.fillRect(QRectF(0, 0, 100, 139), kBoardBlue);

    const QPointF centre(50, 47);
    const qreal radius = 42;
    QPainterPath medallion;
    medallion.addEllipse(centre, radius, radius);

    painter.save();
    // The clip cuts the rectangular sky and sea to a circle. The restore() after the waves removes
    // it; otherwise the ring would lose its outer half.
    painter.setClipPath(medallion);
    QLinearGradient sky(QPointF(0, centre.y() - radius), QPointF(0, 58));
    sky.setColorAt(0, QColor(18, 30, 92));
    sky.setColorAt(0.6, QColor(70, 90, 170));
    sky.setColorAt(1, QColor(250, 170, 90));
    painter.fillRect(QRectF(0, 0, 100, 58), sky);
    QRadialGradient sun(QPointF(64, 58), 14);
    sun.setColorAt(0, QColor(255, 236, 170));
    sun.setColorAt(0.5, QColor(255, 190, 90, 200));
    sun.setColorAt(1, QColor(255, 160, 60, 0));
    // The rectangle stops at the horizon, y = 58, which is also the sun's centre, so just the
    // upper half shows.
    painter.fillRect(QRectF(40, 40, 50, 18), sun);
    QLinearGradient sea(QPointF(0, 58), QPointF(0, 92));
    sea.setColorAt(0, QColor(40, 66, 140));
    sea.setColorAt(1, QColor(10, 22, 64));
    painter.fillRect(QRectF(0, 58, 100, 40), sea);
    painter.setPen(QPen(QColor(255, 190, 110, 170), 1.0, Qt::SolidLine, Qt::RoundCap));
    for (int streak = 0; streak < 5; ++streak) {
        // The reflection sits under the sun at x = 64 and narrows downwards: half runs 9, 7.6,
        // 6.2, 4.8, 3.4.
        const qreal y = 61 + streak * 3.2, half = 9 - streak * 1.4;
        painter.drawLine(QPointF(64 - half, y), QPointF(64 + half, y));
    }

    // A three-masted ship under sail.
    painter.setPen(QPen(QColor(14, 14, 30), 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(236, 228, 206));
    // Here x is the middle of the sail. Both side edges bow to the right by the same amount, as if
    // filled by wind from the left.
    auto sail = [&](qreal x, qreal top, qreal width, qreal height) {
        QPainterPath path;
        path.moveTo(x - width / 2, top);
        path.quadTo(x, top + 2, x + width / 2, top);
        path.quadTo(x + width / 2 + 2.5, top + height / 2, x + width / 2, top + height);
        path.lineTo(x - width / 2, top + height);
        path.quadTo(x - width / 2 + 2.5, top + height / 2, x - width / 2, top);
        painter.drawPath(path);
    };
    // Sails go over the masts, and the hull, starting at y = 53, goes over the masts' feet at 58.
    painter.drawLine(QPointF(36, 58), QPointF(36, 26));
    painter.drawLine(QPointF(50, 58), QPointF(50, 18));
    painter.drawLine(QPointF(64, 58), QPointF(64, 28));
    sail(36, 29, 13, 10);
    sail(36, 40, 15, 12);
    sail(50, 21, 14, 11);
    sail(50, 33, 17, 13);
    sail(64, 31, 12, 9);
    sail(64, 41, 14, 11);
    painter.setBrush(QColor(96, 52, 22));
    QPainterPath hull;
    hull.moveTo(24, 53);
    hull.lineTo(78, 53);
    hull.lineTo(72, 62);
    hull.lineTo(30, 62);
    hull.closeSubpath();
    painter.drawPath(hull);
    painter.setPen(QPen(QColor(240, 200, 110), 0.8));
    painter.drawLine(QPointF(27, 56), QPointF(75, 56));
    painter.setPen(QPen(QColor(190, 215, 255, 160), 1.0, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Six crests start from x = 12 to 82, each with a lower one 6 to the right and 8 down; the
    // clip trims those that run past the medallion.
    for (qreal x = 12; x < 90; x += 14) {
        QPainterPath wave;
        wave.moveTo(x, 72);
        wave.quadTo(x + 3.5, 69, x + 7, 72);
        painter.drawPath(wave);
        QPainterPath lower;
        lower.moveTo(x + 6, 80);
        lower.quadTo(x + 9.5, 77, x + 13, 80);
        painter.drawPath(lower);
    }
    painter.restore();

    // A rope ring: a gold band with twisted strands.
    painter.setPen(QPen(kDarkGold, 5.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(kGold, 3.4));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(kDarkGold, 0.9, Qt::SolidLine, Qt::RoundCap));
    for (int strand = 0; strand < 48; ++strand) {
        // 48 strands at 7.5 degrees close the circle. Each crosses the width of the gold band and
        // leans 5 degrees, which gives the twist.
        const qreal angle = strand * 7.5;
        painter.drawLine(polar(centre, radius - 1.7, angle), polar(centre, radius + 1.7, angle + 5));
    }

    QFont font(kBoardFontFamily);
    font.setBold(true);
    // A pixel size counts in the painter's scaled units, so 21 means grid units and the name grows
    // with the badge. A point size would also depend on the device's resolution.
    font.setPixelSize(21);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    painter.setFont(font);
    for (const auto& [word, top] : {std::pair{"BRINE", 94.0}, std::pair{"MARK", 115.0}}) {
        // The lines start at 94 and 115, below the ring's lower edge at 91.5, and the second ends
        // at 137 of 139. The dark copy must come before the gold one to read as its shadow.
        const QRectF line(0, top, 100, 22);
        painter.setPen(QColor(12, 20, 50));
        painter.drawText(line.translated(1.2, 1.2), Qt::AlignCenter, word);
        painter.setPen(kGold);
        painter.drawText(line, Qt::AlignCenter, word);
    }
}

}  // namespace brinemark::assets
