/*
 * Keeps one FormWindow for each form that takes input, and one zoom and backdrop colour that all
 * these windows share. The registry reports forms shown and unloaded, which creates, raises or
 * removes windows. Input handled in a window comes back through settle(), which syncs every window
 * before the registry collects closed forms. Zoom changes from keys, frame drags, callers and
 * display changes are each limited in their own way, then meet in applyZoom().
 */
#include "desktop_session.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>

namespace brinemark {

namespace {

// Must stay in ascending order: the searches from either end take the first match as the nearest
// step, and front() as the smallest.
constexpr std::array<double, 9> ZoomSteps{0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};
constexpr float LargestScreenWidthTwips = 12000, LargestScreenHeightTwips = 9000;

}  // namespace

std::optional<double> zoomStep(double zoom, int step)
{
    // A zoom within this distance of a step counts as on it, so rounding cannot make a step lead
    // back to itself. From 1.1, up gives 1.25 and down gives 1.0.
    constexpr double slack = 1e-6;
    if (step == 0)
        return 1.0;
    if (step > 0) {
        const auto above = std::find_if(ZoomSteps.begin(), ZoomSteps.end(), [&](double z) { return z > zoom + slack; });
        return above == ZoomSteps.end() ? std::nullopt : std::optional<double>(*above);
    }
    const auto below = std::find_if(ZoomSteps.rbegin(), ZoomSteps.rend(), [&](double z) { return z < zoom - slack; });
    return below == ZoomSteps.rend() ? std::nullopt : std::optional<double>(*below);
}

DesktopSession::DesktopSession(ScreenRegistry& screens) : screens_(screens)
{
    screens_.setListener(this);
    watchDisplays();
}

void DesktopSession::watchDisplays()
{
    // Each signal restarts this zero-length timer, so a burst of them ends in one displayChanged()
    // from the event loop.
    displaySettle_.setSingleShot(true);
    displaySettle_.setInterval(0);
    QObject::connect(&displaySettle_, &QTimer::timeout, &displayWatch_, [this] { displayChanged(); });
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    auto changed = [this] { displaySettle_.start(); };
    auto watch = [this, changed](QScreen* screen) {
        QObject::connect(screen, &QScreen::geometryChanged, &displayWatch_, changed);
        QObject::connect(screen, &QScreen::availableGeometryChanged, &displayWatch_, changed);
    };
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
    QObject::connect(app, &QGuiApplication::screenAdded, &displayWatch_, [watch, changed](QScreen* screen) {
        watch(screen);
        changed();
    });
    QObject::connect(app, &QGuiApplication::screenRemoved, &displayWatch_, changed);
    QObject::connect(app, &QGuiApplication::primaryScreenChanged, &displayWatch_, changed);
}

DesktopSession::~DesktopSession()
{
    // Cleared first, so the registry holds no pointer to a session being destroyed.
    screens_.setListener(nullptr);
    for (auto& [form, window] : windows_)
        delete window;
}

void DesktopSession::formShown(Form& form)
{
    if (!form.TakesInput) {
        backdrop_ = &form;
        showBackdrop();
        return;
    }
    // A form seen for the first time gets a null entry here, filled through the reference.
    FormWindow*& window = windows_[&form];
    if (!window) {
        window = new FormWindow(form, [this] { settle(); });
        window->setZoomRequests([this](int step) { stepZoom(step); }, [this](double zoom) { resizedTo(zoom); });
        window->setFrameSeen([this](QSize frame) { frameSeen(frame); });
        // Zoom and backdrop are set before show(), so the window first appears at its final size
        // and place.
        window->setZoom(zoom_);
        window->setBackdrop(backdropColour());
    } else
        window->sync();
    window->show();
    window->raise();
    window->activateWindow();
}

std::optional<Rgb> DesktopSession::backdropColour() const
{
    return backdrop_ ? std::optional<Rgb>(backdrop_->BackColor) : std::nullopt;
}

void DesktopSession::showBackdrop()
{
    for (auto& [form, window] : windows_)
        window->setBackdrop(backdropColour());
}

void DesktopSession::formUnloaded(Form& form)
{
    if (&form == backdrop_) {
        backdrop_ = nullptr;
        showBackdrop();
        return;
    }
    auto it = windows_.find(&form);
    if (it == windows_.end())
        return;
    FormWindow* window = it->second;
    // Erased first, so a later settle() no longer reaches this window; detach() then makes its
    // remaining events ignore the form.
    windows_.erase(it);
    window->detach();
    window->hide();
    // The window may be delivering the very event that unloaded its form.
    window->deleteLater();
}

void DesktopSession::quitRequested()
{
    // Queued, so the handler that asked to quit finishes before the event loop ends.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

void DesktopSession::settle()
{
    // Windows read their forms while syncing, so this comes before collect() destroys the closed
    // ones.
    for (auto& [form, window] : windows_)
        window->sync();
    screens_.collect();
    if (afterSettle_)
        afterSettle_();
}

FormWindow* DesktopSession::windowOf(const Form& form) const
{
    auto it = windows_.find(&form);
    return it == windows_.end() ? nullptr : it->second;
}

double DesktopSession::largestFittingZoom() const
{
    const QScreen* display = QGuiApplication::primaryScreen();
    if (!display)
        return 1.0;
    const QRect available = display->availableGeometry();
    // The tighter direction decides: room for 1.6 across and 1.2 down gives 1.2.
    return std::min((available.width() - frame_.width()) * TwipsPerPixel / LargestScreenWidthTwips,
                    (available.height() - frame_.height()) * TwipsPerPixel / LargestScreenHeightTwips);
}

bool DesktopSession::setZoom(double zoom)
{
    // NaN fails every comparison and would slip through the range checks, hence isfinite().
    if (!std::isfinite(zoom) || zoom < MinimumZoom || zoom > MaximumZoom || zoom > largestFittingZoom())
        return false;
    applyZoom(zoom);
    return true;
}

void DesktopSession::fitZoomToDisplay(double lowest)
{
    const double largest = largestFittingZoom();
    if (zoom_ <= lowest || zoom_ <= largest)
        return;
    // With 2.0 shown and 1.6 the largest that fits, this finds 1.5. When even 0.5 is too large,
    // 0.5 is used, raised to lowest if that is higher.
    const auto fitting = std::find_if(ZoomSteps.rbegin(), ZoomSteps.rend(), [largest](double z) { return z <= largest; });
    // Not remembered: the player chose the larger zoom, for a larger display.
    applyZoom(std::max(lowest, fitting == ZoomSteps.rend() ? ZoomSteps.front() : *fitting), false);
}

void DesktopSession::frameSeen(QSize frame)
{
    if (frame.width() <= frame_.width() && frame.height() <= frame_.height())
        return;
    // Width and height grow separately: frames of 8 by 30 and 10 by 20 are kept as 10 by 30.
    frame_ = frame_.expandedTo(frame);
    // The layout's own size stays what the screens make of a small display.
    fitZoomToDisplay(1.0);
}

void DesktopSession::displayChanged()
{
    // Unlike a newly seen frame, a changed display may take the zoom below 1.
    fitZoomToDisplay(MinimumZoom);
    for (auto& [form, window] : windows_)
        if (Form* shown = window->form())
            shown->displayChanged();
    settle();
}

void DesktopSession::stepZoom(int step)
{
    const std::optional<double> next = zoomStep(zoom_, step);
    // The layout's own size is always allowed back, and a smaller one; a larger one must fit.
    if (!next || (step > 0 && *next > 1.0 && *next > largestFittingZoom())) {
        QApplication::beep();
        return;
    }
    applyZoom(*next);
}

void DesktopSession::resizedTo(double zoom)
{
    // A frame dragged to within a pixel or so of a step takes the step.
    const auto nearest = std::min_element(ZoomSteps.begin(), ZoomSteps.end(),
                                          [&](double a, double b) { return std::abs(a - zoom) < std::abs(b - zoom); });
    if (std::abs(*nearest - zoom) < 0.01)
        zoom = *nearest;
    // The cap never drops below 1: with 0.9 the largest that fits, a drag to 1.3 gives 1.0; with
    // 1.6, a drag to 1.8 gives 1.6.
    applyZoom(std::clamp(std::min(zoom, std::max(1.0, largestFittingZoom())), MinimumZoom, MaximumZoom));
}

void DesktopSession::applyZoom(double zoom, bool chosen)
{
    // Compared before zoom_ is overwritten, so choosing the current zoom again reports nothing.
    const bool changed = zoom != zoom_;
    zoom_ = zoom;
    // Every window, the one the player resized too: it takes its exact shape again.
    for (auto& [form, window] : windows_)
        window->setZoom(zoom_);
    if (changed && chosen && zoomChanged_)
        zoomChanged_(zoom_);
}

}  // namespace brinemark
