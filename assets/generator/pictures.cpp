/*
 * Paints the game's still pictures in code and saves them as JPEG files. writePictures takes the
 * list from allPictures, passes over the entries that don't apply to the language, and has render
 * draw each remaining one before saving it. render gives the drawing functions a painter scaled to
 * logical pixels; the two board views add a second mapping on top, so that they can work in twips.
 * Texts are looked up while a picture is being drawn, so the wording must outlive the list of
 * pictures.
 */
#include "pictures.h"

#include "board.h"
#include "picture_palette.h"
#include "symbols.h"
#include "wording.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <functional>

namespace brinemark::assets {

namespace {

using Draw = std::function<void(QPainter&, const QSizeF&)>;

// One entry of the picture list. draw receives a painter whose unit is one logical pixel and the
// logical size as its drawing area; it never sees the doubled pixel count of the file.
struct Picture {
    const char* name;
    QSize logicalSize;
    Draw draw;
    bool hasWords = false;  // drawn again in each language, beside the English one
};

// The board's fixed words in the picture's language.
BoardPosition boardWith(const Wording& words)
{
    BoardPosition position;
    // The default English names double as lookup keys: each is read as the key and then
    // overwritten by its translation. Changing a default in BoardPosition therefore changes the
    // key looked up here.
    for (QString& name : position.symbolNames)
        name = words.text("Board", name.toUtf8().constData());
    position.throwButton = words.text("Board", "Throw Dice");
    return position;
}

QImage render(const Picture& picture)
{
    // A 320 x 208 picture becomes 640 x 416 real pixels. A new QImage holds undefined pixels, so
    // the fill below is needed wherever a drawing leaves its background bare.
    QImage image(picture.logicalSize * kPictureScale, QImage::Format_RGB32);
    image.fill(kBoardBlue);
    // 192 dots per inch / 0.0254 m gives 7559 dots per metre. A reader that honours the density
    // shows 640 pixels as 3.33 inches, the same as 320 pixels at 96 per inch.
    const int dotsPerMeter = qRound(kPictureDotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(kPictureScale, kPictureScale);
    picture.draw(painter, QSizeF(picture.logicalSize));
    return image;
}

// Shows the part crop (in twips) of a board filling the picture.
void drawBoardView(QPainter& painter, const QSizeF& size, const QRectF& crop, const BoardPosition& position,
                   const std::function<void(QPainter&)>& extra = {})
{
    painter.save();
    // The painter applies the transform added last first: a twip point is moved so that the crop's
    // corner is at the origin, then scaled to logical pixels, then by render's factor of 2.
    // Swapping scale and translate would move the board by twips taken as pixels.
    painter.scale(size.width() / crop.width(), size.height() / crop.height());
    painter.translate(-crop.topLeft());
    drawBoard(painter, position);
    // extra runs before the restore, so it also draws in twips and lies over the finished board.
    if (extra)
        extra(painter);
    painter.restore();
}

// Keeps the crop's proportions equal to the picture's, widening from its left edge.
QRectF cropOfWidth(const QSizeF& size, qreal left, qreal top, qreal widthTwips)
{
    // For the 260 x 168 board picture and a width of 12000 the height is 12000 * 168 / 260, about
    // 7754 twips, so the lowest 1246 of the 9000 stay out of view. Equal proportions keep the two
    // scale factors in drawBoardView the same.
    return {left, top, widthTwips, widthTwips * size.height() / size.width()};
}

void drawSymbolPicture(QPainter& painter, const QSizeF& size, Symbol symbol)
{
    drawSymbolTile(painter, QRectF(QPointF(0, 0), size), symbol);
}

// A die lying on the deck, seen a little from above: face, near edge and shadow.
void drawDeckDie(QPainter& painter, QPointF centre, qreal size, qreal angle, int value)
{
    painter.save();
    painter.translate(centre);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 10, 0, 110));
    // The shadow is drawn before the rotation, so it stays level on the deck whatever the die's
    // angle.
    painter.drawEllipse(QPointF(size * 0.12, size * 0.5), size * 0.66, size * 0.2);
    painter.rotate(angle);
    const QRectF face(-size / 2, -size / 2, size, size);
    const qreal corner = size * 0.16;
    painter.setBrush(QColor(168, 74, 0));
    // The near edge is the face's own shape moved down by 0.16 of the size; the face painted over
    // it leaves just a strip showing.
    painter.drawRoundedRect(face.translated(0, size * 0.16), corner, corner);
    QLinearGradient shine(face.topLeft(), face.bottomRight());
    shine.setColorAt(0, QColor(255, 178, 84));
    shine.setColorAt(0.55, kOrange);
    shine.setColorAt(1, QColor(226, 104, 0));
    painter.setBrush(shine);
    painter.setPen(QPen(QColor(60, 26, 0), 0.8));
    painter.drawRoundedRect(face, corner, corner);
    QFont font(kBoardFontFamily);
    font.setPixelSize(qRound(size * 0.72));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(face, Qt::AlignCenter, QString::number(value));
    painter.restore();
}

// Works from back to front: sky, sun, sea, ship, deck, rope and dice, each covering what lies
// behind it. Many positions are fixed for the 320 x 208 entry in allPictures, so another size
// needs them adjusted too.
void drawOpening(QPainter& painter, const QSizeF& size)
{
    const qreal width = size.width(), height = size.height();
    const qreal horizon = 104;
    const QPointF sunCentre(232, horizon);

    QLinearGradient sky(QPointF(0, 0), QPointF(0, horizon));
    sky.setColorAt(0, QColor(8, 14, 70));
    sky.setColorAt(0.45, QColor(44, 58, 140));
    sky.setColorAt(0.8, QColor(196, 110, 120));
    sky.setColorAt(1, QColor(255, 176, 86));
    painter.fillRect(QRectF(0, 0, width, horizon), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 240, 200));
    for (QPointF star : {QPointF(24, 14), QPointF(70, 30), QPointF(118, 10), QPointF(162, 24), QPointF(204, 8),
                         QPointF(290, 18), QPointF(44, 44), QPointF(260, 36)})
        painter.drawEllipse(star, 0.7, 0.7);
    QRadialGradient glow(sunCentre, 70);
    glow.setColorAt(0, QColor(255, 230, 150, 230));
    glow.setColorAt(0.25, QColor(255, 180, 90, 150));
    glow.setColorAt(1, QColor(255, 140, 60, 0));
    painter.fillRect(QRectF(sunCentre.x() - 70, horizon - 70, 140, 70), glow);
    painter.setBrush(QColor(255, 222, 140));
    // drawPie counts in sixteenths of a degree, anticlockwise from the right: 0 to 180 * 16 is the
    // upper half, a sun half sunk in the sea.
    painter.drawPie(QRectF(sunCentre.x() - 15, horizon - 15, 30, 30), 0, 180 * 16);

    QLinearGradient sea(QPointF(0, horizon), QPointF(0, height));
    sea.setColorAt(0, QColor(56, 76, 150));
    sea.setColorAt(0.4, kBoardBlue);
    sea.setColorAt(1, QColor(10, 20, 62));
    painter.fillRect(QRectF(0, horizon, width, height - horizon), sea);
    painter.setPen(QPen(QColor(255, 196, 110, 200), 1.0, Qt::SolidLine, Qt::RoundCap));
    for (int streak = 0; streak < 9; ++streak) {
        // Streaks shrink towards the viewer, with odd ones 3 longer for a ragged edge: half is 16,
        // 17.7, 13.4 and so on down to 5.6. The last lies at y 140.6, just above the rail's top at
        // 144.
        const qreal y = horizon + 3 + streak * 4.2, half = 16 - streak * 1.3 + (streak % 2) * 3;
        painter.drawLine(QPointF(sunCentre.x() - half, y), QPointF(sunCentre.x() + half * 0.8, y));
    }
    painter.setPen(QPen(QColor(150, 180, 240, 120), 1.0, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    for (int row = 0; row < 4; ++row) {
        const qreal y = horizon + 10 + row * 10, step = 22 + row * 6;
        // Odd rows start half a step in, so that crests don't line up: row 1 has a step of 28 and
        // starts at 14.
        for (qreal x = (row % 2) * step / 2; x < width; x += step) {
            QPainterPath wave;
            wave.moveTo(x, y);
            wave.quadTo(x + step / 6, y - 2 - row * 0.5, x + step / 3, y);
            painter.drawPath(wave);
        }
    }

    // A square-rigger on the horizon, in silhouette against the glow.
    painter.save();
    // The origin is now at the ship's waterline; negative y goes up the masts.
    painter.translate(96, horizon + 2);
    painter.setPen(QPen(QColor(16, 14, 34), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (qreal mast : {-18.0, 0.0, 16.0})
        painter.drawLine(QPointF(mast, 0), QPointF(mast, mast == 0 ? -52 : -42));
    painter.drawLine(QPointF(-36, -6), QPointF(-18, -36));
    painter.setBrush(QColor(226, 200, 176));
    // The two sides curve the same way, to the right, so the sail looks filled by wind from the
    // left. The last curve ends at the starting point and closes the outline.
    auto sail = [&](qreal x, qreal top, qreal halfWidth, qreal depth) {
        QPainterPath path;
        path.moveTo(x - halfWidth, top);
        path.lineTo(x + halfWidth, top);
        path.quadTo(x + halfWidth + 1.5, top + depth / 2, x + halfWidth, top + depth);
        path.lineTo(x - halfWidth, top + depth);
        path.quadTo(x - halfWidth + 1.5, top + depth / 2, x - halfWidth, top);
        painter.drawPath(path);
    };
    for (const auto& [mast, scale] : {std::pair{-18.0, 0.85}, std::pair{0.0, 1.0}, std::pair{16.0, 0.8}}) {
        // The middle mast is taller, so its sails start higher. The lowest sail ends 36 * scale
        // below top: at -12 on the middle mast and -7.4 on the left one, just clear of the hull.
        const qreal top = mast == 0 ? -48 : -38;
        sail(mast, top, 6 * scale, 9 * scale);
        sail(mast, top + 11 * scale, 8 * scale, 11 * scale);
        sail(mast, top + 24 * scale, 10 * scale, 12 * scale);
    }
    QPolygonF jib{QPointF(-19, -34), QPointF(-34, -8), QPointF(-21, -9)};
    painter.drawPolygon(jib);
    painter.setBrush(QColor(30, 20, 26));
    // The hull comes after the masts to hide their feet, which reach down to y 0.
    QPainterPath hull;
    hull.moveTo(-38, -6);
    hull.lineTo(30, -8);
    hull.lineTo(28, 0);
    hull.quadTo(0, 3, -28, 0);
    hull.closeSubpath();
    painter.drawPath(hull);
    painter.restore();

    // The deck in the foreground: planks running towards the horizon.
    const qreal deckTop = 150;
    QLinearGradient wood(QPointF(0, deckTop), QPointF(0, height));
    wood.setColorAt(0, QColor(120, 70, 34));
    wood.setColorAt(1, QColor(70, 38, 16));
    painter.fillRect(QRectF(0, deckTop, width, height - deckTop), wood);
    painter.save();
    painter.setClipRect(QRectF(0, deckTop, width, height - deckTop));
    painter.setPen(QPen(QColor(40, 20, 6), 0.9));
    const QPointF vanishing(width / 2, horizon - 40);
    // Planks start well outside the picture because they converge: the one from x -220 meets the
    // deck's far edge at about -67. A narrower range would leave the far corners without planks.
    for (qreal x = -220; x <= width + 220; x += 34) {
        const QPointF bottom(x, height);
        // The share of the way to the vanishing point at which a line reaches the deck's far edge:
        // (150 - 208) / (64 - 208), about 0.4.
        const qreal t = (deckTop - bottom.y()) / (vanishing.y() - bottom.y());
        painter.drawLine(bottom, bottom + (vanishing - bottom) * t);
    }
    painter.restore();
    // The rail straddles the deck's far edge and is painted after the planks, covering their ends.
    QLinearGradient rail(QPointF(0, deckTop - 6), QPointF(0, deckTop + 2));
    rail.setColorAt(0, QColor(200, 130, 60));
    rail.setColorAt(1, QColor(90, 46, 16));
    painter.fillRect(QRectF(0, deckTop - 6, width, 8), rail);
    painter.fillRect(QRectF(0, deckTop + 2, width, 2), QColor(30, 14, 4, 160));

    // A coil of rope at the left.
    painter.save();
    painter.translate(36, 182);
    painter.setBrush(Qt::NoBrush);
    for (int turn = 0; turn < 5; ++turn) {
        const qreal rx = 26 - turn * 4.6, ry = 11 - turn * 1.9;
        // Each turn is stroked twice, dark at 4.2 and light at 2.6, which leaves a dark rim of 0.8
        // on both sides of the strand.
        painter.setPen(QPen(QColor(110, 80, 30), 4.2));
        painter.drawEllipse(QPointF(0, 0), rx, ry);
        painter.setPen(QPen(QColor(214, 178, 110), 2.6));
        painter.drawEllipse(QPointF(0, 0), rx, ry);
    }
    painter.restore();

    // The five dice of the example turn: 6, 5 and 4 with a cargo of 5 and 3.
    const struct {
        QPointF centre;
        qreal size, angle;
        int value;
    } dice[] = {{{112, 176}, 30, -10, 6}, {{152, 171}, 30, 6, 5}, {{192, 178}, 30, -4, 4},
                {{238, 186}, 26, 14, 5}, {{278, 176}, 26, -18, 3}};
    for (const auto& die : dice)
        drawDeckDie(painter, die.centre, die.size, die.angle, die.value);
}

void drawStartScreen(QPainter& painter, const QSizeF& size, const Wording& words)
{
    painter.fillRect(QRectF(QPointF(0, 0), size), kBoardBlue);
    drawLogo(painter, QRectF((size.width() - 58) / 2, 10, 58, 80.6));

    QFont caption(kBoardFontFamily);
    caption.setPixelSize(16);
    caption.setBold(true);
    const QRectF captionBox(14, 100, size.width() - 28, 26);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRect(captionBox);
    painter.setFont(caption);
    painter.setPen(kOrange);
    painter.drawText(captionBox, Qt::AlignCenter, words.text("OptionsScreen", "Select Number of Players"));

    QFont number(kBoardFontFamily);
    number.setPixelSize(28);
    number.setBold(true);
    painter.setFont(number);
    const qreal button = 40, gap = 12;
    // Centres the row: (220 - 160 - 36) / 2 puts the first button at 12, and the fourth ends at
    // 208.
    const qreal left = (size.width() - 4 * button - 3 * gap) / 2;
    for (int players = 1; players <= 4; ++players) {
        const QRectF box(left + (players - 1) * (button + gap), 138, button, button);
        painter.setPen(QPen(QColor(200, 200, 200), 1.0));
        painter.setBrush(Qt::black);
        // Half a unit inwards keeps the 1-unit outline wholly inside the box.
        painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
        painter.setPen(kOrange);
        painter.drawText(box, Qt::AlignCenter, QString::number(players));
    }
}

void drawBoardInPlay(QPainter& painter, const QSizeF& size, const Wording& words)
{
    BoardPosition position = boardWith(words);
    position.turnBanner = words.text("Board", "ORANGE TO PLAY");
    // The text is looked up with its markers still in it, since that is the key, and filled
    // afterwards. A translation may thus put the round and the total in either order.
    position.roundBanner = words.text("Board", "ROUND %1 OF %2").arg(1).arg(RoundCount);
    position.throwBanner = words.text("Board", "THROW %1").arg(1);
    position.diceRow = {3, 2, 4, 6, 1};
    drawBoardView(painter, size, cropOfWidth(size, 0, 0, kBoardWidthTwips), position);
}

void drawExampleEnd(QPainter& painter, const QSizeF& size, const Wording& words)
{
    BoardPosition position = boardWith(words);
    // The same throw as the dice on the deck in drawOpening. The score of 8 written below is the
    // cargo, 5 + 3, so these values and that number must change together.
    position.diceOnSymbols = {6, 5, 4, 5, 3};
    // The symbol column only: names, panel and accepted values, with the turn's result below.
    const QRectF crop = cropOfWidth(size, 0, 1080, 4815);
    drawBoardView(painter, size, crop, position, [&](QPainter& boardPainter) {
        // The logo's foot would show as a stray fragment above the column.
        boardPainter.fillRect(QRectF(0, crop.top(), 2400, 1400 - crop.top()), kBoardBlue);
        boardPainter.setPen(kOrange);
        boardPainter.setFont(boardFont(30, true));
        boardPainter.drawText(QRectF(0, 7600, crop.width(), 735), Qt::AlignCenter,
                                 words.text("Board", "%1 SCORED").arg(8));
    });
}

void drawLogoPicture(QPainter& painter, const QSizeF& size)
{
    drawLogo(painter, QRectF(QPointF(0, 0), size));
}

// The lambdas for the worded pictures hold words by reference, so the list must not be used after
// words is gone. An entry that draws text from words needs the final true; without it
// writePictures would skip it in other languages.
QList<Picture> allPictures(const Wording& words)
{
    const QSize symbolSize(65, 65);
    return {
        {"opening.jpg", {320, 208}, drawOpening},
        {"logo2.jpg", {100, 139}, drawLogoPicture},
        {"logo3.jpg", {61, 84}, drawLogoPicture},
        {"wheel2.jpg", symbolSize, [](QPainter& p, const QSizeF& s) { drawSymbolPicture(p, s, Symbol::Ship); }},
        {"sextant.jpg", symbolSize, [](QPainter& p, const QSizeF& s) { drawSymbolPicture(p, s, Symbol::Captain); }},
        {"compass.jpg", symbolSize, [](QPainter& p, const QSizeF& s) { drawSymbolPicture(p, s, Symbol::Mate); }},
        {"anchor.jpg", symbolSize, [](QPainter& p, const QSizeF& s) { drawSymbolPicture(p, s, Symbol::Crew); }},
        {"cargo2.jpg", symbolSize, [](QPainter& p, const QSizeF& s) { drawSymbolPicture(p, s, Symbol::Cargo); }},
        {"start.jpg", {220, 190}, [&](QPainter& p, const QSizeF& s) { drawStartScreen(p, s, words); }, true},
        {"board.jpg", {260, 168}, [&](QPainter& p, const QSizeF& s) { drawBoardInPlay(p, s, words); }, true},
        {"example.jpg", {150, 228}, [&](QPainter& p, const QSizeF& s) { drawExampleEnd(p, s, words); }, true},
    };
}

}  // namespace

QString pictureName(const QString& name, const QString& language)
{
    if (language.isEmpty())
        return name;
    // Splits at the last dot, so earlier dots in a name stay in the stem. The name must have an
    // extension.
    const qsizetype dot = name.lastIndexOf('.');
    return name.left(dot) + '.' + language + name.mid(dot);
}

// The folder must already exist; main makes it first. Pictures saved before a failure stay on
// disk, and error is left untouched on success.
bool writePictures(const QDir& folder, const Wording& words, QString& error)
{
    for (const Picture& picture : allPictures(words)) {
        // With a language set, just start, board and example are drawn; the others come from the
        // English run alone.
        if (!words.language().isEmpty() && !picture.hasWords)
            continue;
        const QString path = folder.filePath(pictureName(picture.name, words.language()));
        if (!render(picture).save(path, "JPEG", 92)) {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}

}  // namespace brinemark::assets
