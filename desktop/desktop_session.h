#pragma once

#include <functional>
#include <map>
#include <optional>

#include <QObject>
#include <QTimer>

#include "form_window.h"
#include "screen_registry.h"

namespace brinemark {

// Gives every loaded screen a window: creates and raises it when the screen is shown, takes it
// away when the screen is unloaded, and ends the event loop when the program quits. A screen that
// takes no input is a backdrop: while it is loaded, every window shows its screen on the
// backdrop's colour over the whole display, and it has no window of its own.
class DesktopSession final : public ScreenRegistry::Listener {
public:
    explicit DesktopSession(ScreenRegistry& screens);
    ~DesktopSession() override;
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    void formShown(Form& form) override;
    void formUnloaded(Form& form) override;
    void quitRequested() override;

    // After an event or a tick: every window brought up to date, closed screens destroyed, and
    // then what was set with setAfterSettle done.
    void settle();
    void setAfterSettle(std::function<void()> after) { afterSettle_ = std::move(after); }

    FormWindow* windowOf(const Form& form) const;

    // One zoom for every window that takes input; 1 is the layout's own size.
    double zoom() const { return zoom_; }
    // Shows every window at the zoom, within the steps' range; a zoom at which the largest screen
    // would not fit the display is refused (false).
    bool setZoom(double zoom);
    // The largest zoom at which the largest screen (the standard 12000 by 9000 twips) fits the
    // display's free area with the window manager's frame around it.
    double largestFittingZoom() const;
    // Told of every new zoom the player chooses, to remember it.
    void setZoomChanged(std::function<void(double)> changed) { zoomChanged_ = std::move(changed); }

    // The display has changed size: a zoom that no longer fits is lowered to the largest that
    // does, for this run, and every screen takes its place on the display again.
    void displayChanged();

    // A window manager has framed a window: the zoom, with a frame that large, must still fit.
    void frameSeen(QSize frame);

private:
    // Lowers a zoom too large for the display to the largest step that fits, though not below lowest.
    void fitZoomToDisplay(double lowest);
    void watchDisplays();
    std::optional<Rgb> backdropColour() const;
    void showBackdrop();
    void stepZoom(int step);
    void resizedTo(double zoom);
    void applyZoom(double zoom, bool chosen = true);

    ScreenRegistry& screens_;
    std::map<const Form*, FormWindow*> windows_;
    const Form* backdrop_ = nullptr;
    double zoom_ = 1.0;
    QSize frame_{0, 0};  // the largest frame seen around a window
    std::function<void(double)> zoomChanged_;
    std::function<void()> afterSettle_;
    QObject displayWatch_;  // the connections to the screens' changes
    QTimer displaySettle_;  // one change of the display often comes as several signals
};

// The zoom one step up (+1) or down (-1) from zoom, or 1 for step 0; nothing beyond the ends.
std::optional<double> zoomStep(double zoom, int step);

}  // namespace brinemark
