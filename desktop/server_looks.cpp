/*
 * Lets the X server paint finished images by itself: a style and text is drawn when first shown,
 * uploaded as a pixmap and set as a window's background. Requests gather in Qt's own xcb
 * connection, and unsent_ records that some wait, so they are sure to go out only with flush().
 * quieten() works in two halves, as the reply with Qt's event mask is collected by a later
 * flush(), and clear() undoes either half.
 */
#include "server_looks.h"

#include <algorithm>

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

namespace brinemark {

namespace {

// Far more than the dice and scores of a screen show; past it the kept looks start again.
constexpr std::size_t MaxKeptLooks = 512;

// Whether pixels of this depth are the images' 32 bits in the images' byte order, red, green and
// blue in the usual places.
bool takesImagePixels(const xcb_setup_t* setup, const xcb_screen_t* screen, std::uint8_t depth)
{
    if (depth != 24 && depth != 32)
        return false;
    if (setup->image_byte_order != (QSysInfo::ByteOrder == QSysInfo::LittleEndian ? XCB_IMAGE_ORDER_LSB_FIRST
                                                                                   : XCB_IMAGE_ORDER_MSB_FIRST))
        return false;
    // The depth counts meaningful bits, not storage: a server may pack depth 24 into 24 bits a
    // pixel, and rows of 32-bit words would not fit that.
    bool thirtyTwoBits = false;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats))
        thirtyTwoBits |= formats.data->depth == depth && formats.data->bits_per_pixel == 32;
    if (!thirtyTwoBits)
        return false;
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem; xcb_depth_next(&depths)) {
        if (depths.data->depth != depth)
            continue;
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
            const xcb_visualtype_t& visual = *visuals.data;
            if (visual._class == XCB_VISUAL_CLASS_TRUE_COLOR && visual.red_mask == 0xff0000 &&
                visual.green_mask == 0xff00 && visual.blue_mask == 0xff)
                return true;
        }
    }
    return false;
}

}  // namespace

std::unique_ptr<ServerLooks> ServerLooks::forWindow(std::uint32_t window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || xcb_connection_has_error(connection))
        return nullptr;
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!geometry)
        return nullptr;
    const std::uint8_t depth = geometry->depth;
    const xcb_window_t root = geometry->root;
    free(geometry);
    const xcb_setup_t* setup = xcb_get_setup(connection);
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens)) {
        if (screens.data->root == root && takesImagePixels(setup, screens.data, depth))
            return std::unique_ptr<ServerLooks>(new ServerLooks(connection, root, depth));
    }
    return nullptr;
}

// The server's limit counts 4-byte units: 65535 of them are 262140 bytes. The product is taken in
// 64 bits so that it cannot wrap before the cap of 4 MiB.
ServerLooks::ServerLooks(xcb_connection_t* connection, std::uint32_t root, std::uint8_t depth)
    : connection_(connection), root_(root), depth_(depth),
      maxRequestBytes_(static_cast<std::uint32_t>(std::min<std::uint64_t>(
          std::uint64_t{xcb_get_maximum_request_length(connection)} * 4, 1u << 22)))
{
}

ServerLooks::~ServerLooks()
{
    // Nothing can be sent over a broken connection, and the server frees a client's pixmaps itself
    // when the client goes.
    if (xcb_connection_has_error(connection_))
        return;
    for (const auto& [_, pixmap] : pixmaps_)
        xcb_free_pixmap(connection_, pixmap);
    for (const PendingMask& pending : pendingMasks_)
        xcb_discard_reply(connection_, pending.sequence);
    if (context_)
        xcb_free_gc(connection_, context_);
    xcb_flush(connection_);
}

std::uint32_t ServerLooks::styleNumber(const QString& style)
{
    // nextStyle_ is not reset when styles_ is cleared, so a style once numbered 3 comes back with
    // a fresh number and its old keys match no other style.
    const auto [named, added] = styles_.try_emplace(style, nextStyle_);
    if (added)
        ++nextStyle_;
    return named->second;
}

void ServerLooks::show(std::uint32_t window, std::uint32_t style, const QString& text, const std::function<QImage()>& draw)
{
    LookKey key{style, text};
    auto kept = pixmaps_.find(key);
    if (kept == pixmaps_.end()) {
        // Checked only on a miss, so a kept look shows however full the table is; the 513th
        // distinct look empties it and becomes its first entry.
        if (pixmaps_.size() >= MaxKeptLooks) {
            // A window keeps the background it was given; only the server's copy for reuse goes.
            for (const auto& [_, pixmap] : pixmaps_)
                xcb_free_pixmap(connection_, pixmap);
            pixmaps_.clear();
            styles_.clear();
        }
        kept = pixmaps_.emplace(std::move(key), upload(draw())).first;
    }
    xcb_change_window_attributes(connection_, window, XCB_CW_BACK_PIXMAP, &kept->second);
    // A new background is not painted until the area is cleared. Zero width and height reach to
    // the window's edges, and the first 0 asks for no exposure events.
    xcb_clear_area(connection_, 0, window, 0, 0, 0, 0);
    unsent_ = true;
}

void ServerLooks::quieten(std::uint32_t window)
{
    // Qt's event mask is read without waiting for the answer: it is taken in at a later flush.
    pendingMasks_.push_back({window, xcb_get_window_attributes(connection_, window).sequence});
    unsent_ = true;
}

void ServerLooks::quietenAnswered()
{
    std::erase_if(pendingMasks_, [this](const PendingMask& pending) {
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        if (!xcb_poll_for_reply(connection_, pending.sequence, &reply, &error))
            return false;
        free(error);  // a window gone meanwhile
        if (reply) {
            const std::uint32_t qtMask = static_cast<xcb_get_window_attributes_reply_t*>(reply)->your_event_mask;
            free(reply);
            const std::uint32_t mask = qtMask & ~std::uint32_t{XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY |
                                                               XCB_EVENT_MASK_VISIBILITY_CHANGE};
            xcb_change_window_attributes(connection_, pending.window, XCB_CW_EVENT_MASK, &mask);
            // Kept for clear() to put back. Asking again for a window already quietened would read
            // the reduced mask and store that as Qt's.
            qtEventMasks_[pending.window] = qtMask;
            unsent_ = true;
        }
        return true;
    });
}

void ServerLooks::clear(std::uint32_t window)
{
    const std::uint32_t none = XCB_BACK_PIXMAP_NONE;
    xcb_change_window_attributes(connection_, window, XCB_CW_BACK_PIXMAP, &none);
    // An answer still on its way is dropped, or a later flush() would quieten a window just handed
    // back to Qt.
    std::erase_if(pendingMasks_, [this, window](const PendingMask& pending) {
        if (pending.window != window)
            return false;
        xcb_discard_reply(connection_, pending.sequence);
        return true;
    });
    if (const auto quietened = qtEventMasks_.find(window); quietened != qtEventMasks_.end()) {
        // The mask goes back before the area is cleared: with exposures still unselected, Qt would
        // not hear of the one asked for next.
        xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &quietened->second);
        qtEventMasks_.erase(quietened);
        xcb_clear_area(connection_, 1, window, 0, 0, 0, 0);  // an exposure: Qt paints it again
    }
    unsent_ = true;
}

void ServerLooks::flush()
{
    // Comes first because an answer taken in here may add a request and set unsent_.
    quietenAnswered();
    if (!unsent_)
        return;
    unsent_ = false;
    xcb_flush(connection_);
}

std::uint32_t ServerLooks::upload(const QImage& drawn)
{
    // Both hold 0xAARRGGBB words, opaque alpha in the byte a depth-24 window ignores.
    const QImage look = drawn.format() == QImage::Format_RGB32 ? drawn
                                                               : drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // X refuses a pixmap with a zero side, so a null image still gets one of 1 by 1; the upper
    // bound fits the signed 16-bit row offsets used below.
    const auto width = static_cast<std::uint16_t>(std::clamp(look.width(), 1, 0x7fff));
    const auto height = static_cast<std::uint16_t>(std::clamp(look.height(), 1, 0x7fff));
    const xcb_pixmap_t pixmap = xcb_generate_id(connection_);
    xcb_create_pixmap(connection_, depth_, pixmap, root_, width, height);
    // A graphics context serves drawables of the same root and depth, so the one made with the
    // first pixmap fills the later ones too.
    if (!context_) {
        context_ = xcb_generate_id(connection_);
        xcb_create_gc(connection_, context_, pixmap, 0, nullptr);
    }
    // Returning here also keeps a stride of 0 away from the division below.
    if (look.isNull())
        return pixmap;
    // In bands of rows, each within the largest request the server takes.
    const auto stride = static_cast<std::uint32_t>(look.bytesPerLine());
    constexpr std::uint32_t RequestHeaderBytes = 24;
    // With 262140 bytes and a look 100 pixels wide, stride 400, a band is 262116 / 400 = 655 rows.
    // At least one row keeps the loop advancing.
    const int bandRows = static_cast<int>(std::max<std::uint32_t>(1, (maxRequestBytes_ - RequestHeaderBytes) / stride));
    for (int top = 0; top < look.height(); top += bandRows) {
        const int rows = std::min(bandRows, look.height() - top);
        xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, context_, width, static_cast<std::uint16_t>(rows),
                      0, static_cast<std::int16_t>(top), 0, depth_, stride * static_cast<std::uint32_t>(rows),
                      look.constScanLine(top));
    }
    return pixmap;
}

}  // namespace brinemark
