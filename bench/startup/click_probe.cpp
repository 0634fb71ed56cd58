// Clicks with XTest and watches a window's pixels change with XDamage, one command a line on
// standard input, one answer a line on standard output. It knows nothing of the program, so it
// measures any program the same way.
//
//   click WINDOW X Y WATCH_MS -> "latency_ms L frames N": the pointer moves to X, Y (root
//       coordinates) and presses; then, with the window's damage cleared, the button is released
//       and L is the time from the release to the window's first changed pixels (-1 when none
//       came), N how many times its pixels changed in the WATCH_MS after the release.
//   watch WINDOW MS -> "frames N": how many times its pixels changed in the next MS.
//
// A change is a damage report of the window: one for each drawing that reaches it while the
// probe keeps up, which is one for each frame a program shows.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

namespace {

double nowMs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

class Probe {
public:
    explicit Probe(Display* display) : display_(display)
    {
        int error = 0;
        if (!XDamageQueryExtension(display_, &damageEvent_, &error)) {
            std::fprintf(stderr, "click_probe: no DAMAGE extension\n");
            std::exit(1);
        }
        int event = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
            std::fprintf(stderr, "click_probe: no XTEST extension\n");
            std::exit(1);
        }
    }

    void watchWindow(Window window)
    {
        damage_ = XDamageCreate(display_, window, XDamageReportNonEmpty);
        XSync(display_, False);
    }

    void unwatch()
    {
        XDamageDestroy(display_, damage_);
        XSync(display_, False);
    }

    // Damage reports that arrive before deadline; the time of the first, or -1.
    int countUntil(double deadline, double* first)
    {
        int frames = 0;
        for (;;) {
            while (XPending(display_)) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == damageEvent_ + XDamageNotify) {
                    if (frames++ == 0 && first)
                        *first = nowMs();
                    // Clears it, so that the next drawing reports again.
                    XDamageSubtract(display_, damage_, None, None);
                    XFlush(display_);
                }
            }
            const double left = deadline - nowMs();
            if (left <= 0)
                return frames;
            pollfd connection{ConnectionNumber(display_), POLLIN, 0};
            poll(&connection, 1, static_cast<int>(left) + 1);
        }
    }

    void settle(double ms)
    {
        XSync(display_, False);
        countUntil(nowMs() + ms, nullptr);
    }

    Display* display() const { return display_; }

private:
    Display* display_;
    int damageEvent_ = 0;
    Damage damage_ = 0;
};

}  // namespace

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "click_probe: cannot open the display\n");
        return 1;
    }
    Probe probe(display);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        unsigned long window = 0;
        words >> command >> std::hex >> window >> std::dec;
        if (command == "click") {
            int x = 0, y = 0;
            double watchMs = 0;
            words >> x >> y >> watchMs;
            probe.watchWindow(window);
            XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
            probe.settle(150);
            XTestFakeButtonEvent(display, 1, True, CurrentTime);
            probe.settle(100);
            const double released = nowMs();
            XTestFakeButtonEvent(display, 1, False, CurrentTime);
            XFlush(display);
            double first = -1;
            const int frames = probe.countUntil(released + watchMs, &first);
            probe.unwatch();
            std::printf("latency_ms %.2f frames %d\n", first < 0 ? -1.0 : first - released, frames);
        } else if (command == "watch") {
            double ms = 0;
            words >> ms;
            probe.watchWindow(window);
            const int frames = probe.countUntil(nowMs() + ms, nullptr);
            probe.unwatch();
            std::printf("frames %d\n", frames);
        } else {
            std::printf("error unknown command\n");
        }
        std::fflush(stdout);
    }
    XCloseDisplay(display);
    return 0;
}
