/*
 * Assembles the window icon from ready-made pixel tables, adding one pixmap for each size.
 */
#include "window_icon.h"

#include <cstdint>

#include <QImage>
#include <QPixmap>

namespace brinemark {

namespace {

struct DrawnIcon {
    int size;
    const std::uint32_t* pixels;  // premultiplied 0xAARRGGBB words, row after row
};

#include "window_icon_pixels.inc"

}  // namespace

QIcon programIcon()
{
    QIcon icon;
    for (const DrawnIcon& drawn : drawnIcons) {
        // The image borrows the table's words without copying them; rows follow each other without
        // padding, so a line is size times four bytes.
        const QImage pixels(reinterpret_cast<const uchar*>(drawn.pixels), drawn.size, drawn.size,
                            drawn.size * static_cast<int>(sizeof(std::uint32_t)), QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(pixels));
    }
    return icon;
}

}  // namespace brinemark
