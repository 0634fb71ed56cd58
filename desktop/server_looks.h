#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <QHashFunctions>
#include <QImage>
#include <QString>

struct xcb_connection_t;

namespace brinemark {

// Looks kept by the X server as pixmaps. A window shows one as its background, which the server
// paints itself: showing a look again costs two small requests, where drawing it and sending its
// pixels costs the client and the server a copy of every pixel, each frame.
class ServerLooks {
public:
    // None where the display is not X, or where window, the top-level the looks are shown in,
    // does not take 32-bit pixels as the images hold them. Its child windows have its depth.
    static std::unique_ptr<ServerLooks> forWindow(std::uint32_t window);
    ~ServerLooks();
    ServerLooks(const ServerLooks&) = delete;
    ServerLooks& operator=(const ServerLooks&) = delete;

    // A number for the part of looks' keys that gives their style (size, colours, font, frames):
    // a look is then found by that number and its text, without the style's long text.
    std::uint32_t styleNumber(const QString& style);
    // Makes the look of that style and text the background of window and has the server paint it;
    // draw makes the look, at the window's size in device pixels, the first time it is shown.
    void show(std::uint32_t window, std::uint32_t style, const QString& text, const std::function<QImage()>& draw);
    // The window's moves and exposures no longer reach Qt, which paints nothing in it: they
    // would only wake the program. Asked once for each window, before its first look.
    void quieten(std::uint32_t window);
    // The window paints nothing of its own again, and Qt hears of it as before.
    void clear(std::uint32_t window);
    // Sends what show() and clear() asked for; a frame ends with it.
    void flush();

private:
    ServerLooks(xcb_connection_t* connection, std::uint32_t root, std::uint8_t depth);
    std::uint32_t upload(const QImage& look);
    void quietenAnswered();

    xcb_connection_t* connection_;
    std::uint32_t root_;
    std::uint8_t depth_;
    std::uint32_t context_ = 0;  // the graphics context the pixmaps are filled through
    std::uint32_t maxRequestBytes_;
    struct LookKey {
        std::uint32_t style;
        QString text;
        bool operator==(const LookKey&) const = default;
    };
    struct LookKeyHash {
        std::size_t operator()(const LookKey& key) const noexcept { return qHash(key.text, key.style); }
    };
    // Numbers are never given twice, so a label may go on showing under a number forgotten here.
    std::unordered_map<QString, std::uint32_t> styles_;
    std::uint32_t nextStyle_ = 1;
    std::unordered_map<LookKey, std::uint32_t, LookKeyHash> pixmaps_;
    std::unordered_map<std::uint32_t, std::uint32_t> qtEventMasks_;  // of the quietened windows
    struct PendingMask {
        std::uint32_t window;
        unsigned int sequence;  // of the request for Qt's event mask
    };
    std::vector<PendingMask> pendingMasks_;
    bool unsent_ = false;
};

}  // namespace brinemark
