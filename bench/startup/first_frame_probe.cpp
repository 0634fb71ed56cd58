// Starts a program and reports, in milliseconds from its start, when its first top-level window
// is mapped and when that window first shows a painted frame: more than half of its pixels
// differ from what the screen showed there before the program started. It knows nothing of the
// program, so it measures any program the same way.
//
// usage: first_frame_probe TIMEOUT_MS PROGRAM [ARGUMENTS...]
// prints: "pid P", "window 0xID X Y WIDTH HEIGHT", "mapped_ms M", "painted_ms F", one a line,
// then leaves the program running in a session of its own; the program's output goes to stderr.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

double millisecondsSince(const timespec& start)
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - start.tv_sec) * 1e3 + (now.tv_nsec - start.tv_nsec) / 1e6;
}

struct ImageDeleter {
    void operator()(XImage* image) const { XDestroyImage(image); }
};
using Image = std::unique_ptr<XImage, ImageDeleter>;

Image grab(Display* display, Window window, int x, int y, unsigned width, unsigned height)
{
    return Image(XGetImage(display, window, x, y, width, height, AllPlanes, ZPixmap));
}

unsigned long pixelAt(const XImage& image, int x, int y)
{
    if (image.bits_per_pixel == 32)
        return reinterpret_cast<const std::uint32_t*>(image.data + y * image.bytes_per_line)[x] & 0xffffff;
    return XGetPixel(const_cast<XImage*>(&image), x, y) & 0xffffff;
}

// Share of the window's pixels that differ from the screen before the program started.
double changedShare(const XImage& before, int left, int top, const XImage& now)
{
    long changed = 0;
    for (int y = 0; y < now.height; ++y)
        for (int x = 0; x < now.width; ++x)
            if (pixelAt(now, x, y) != pixelAt(before, left + x, top + y))
                ++changed;
    return static_cast<double>(changed) / (static_cast<double>(now.width) * now.height);
}

int fail(const char* message, pid_t child)
{
    std::fprintf(stderr, "first_frame_probe: %s\n", message);
    if (child > 0)
        kill(-child, SIGTERM);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TIMEOUT_MS PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const double timeoutMs = std::atof(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return fail("cannot open the display", 0);
    const Window root = DefaultRootWindow(display);
    XWindowAttributes rootShape;
    XGetWindowAttributes(display, root, &rootShape);
    XSelectInput(display, root, SubstructureNotifyMask);
    const Image before = grab(display, root, 0, 0, rootShape.width, rootShape.height);
    XSync(display, False);

    timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t child = fork();
    if (child == 0) {
        setsid();
        close(ConnectionNumber(display));
        dup2(STDERR_FILENO, STDOUT_FILENO);  // the figures alone go to the probe's output
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    if (child < 0)
        return fail("cannot start the program", 0);

    Window window = 0;
    double mappedMs = 0;
    while (!window) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect) {
                mappedMs = millisecondsSince(start);
                window = event.xmap.window;
                break;
            }
        }
        if (window)
            break;
        if (waitpid(child, nullptr, WNOHANG) == child)
            return fail("the program ended before it showed a window", 0);
        if (millisecondsSince(start) > timeoutMs)
            return fail("no window was mapped in time", child);
        usleep(500);
    }

    XWindowAttributes shape;
    XGetWindowAttributes(display, window, &shape);
    int left = 0, top = 0;
    Window ignored;
    XTranslateCoordinates(display, window, root, 0, 0, &left, &top, &ignored);

    double paintedMs = -1;
    while (paintedMs < 0) {
        const Image now = grab(display, window, 0, 0, shape.width, shape.height);
        if (now && changedShare(*before, left, top, *now) > 0.5)
            paintedMs = millisecondsSince(start);
        else if (millisecondsSince(start) > timeoutMs)
            return fail("the window was not painted in time", child);
        else
            usleep(500);
    }

    std::printf("pid %d\nwindow 0x%lx %d %d %d %d\nmapped_ms %.1f\npainted_ms %.1f\n", child, window, left, top,
                shape.width, shape.height, mappedMs, paintedMs);
    XCloseDisplay(display);
    return 0;
}
