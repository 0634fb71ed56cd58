#include "qt_clock.h"

#include <cmath>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

namespace brinemark {

namespace {

std::int64_t frameOf(const QScreen* screen)
{
    const qreal hertz = screen ? screen->refreshRate() : 0;
    // A display that reports no sensible rate is taken for a common one.
    return std::llround(1e6 / (hertz >= 20 && hertz <= 1000 ? hertz : 60.0));
}

}  // namespace

QtClock::QtClock(std::function<void()> afterFrame) : paced_(*this, std::move(afterFrame))
{
    elapsed_.start();
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    connect(&wake_, &QTimer::timeout, this, [this] { paced_.wake(); });
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &QtClock::followScreen);
    followScreen(QGuiApplication::primaryScreen());
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

QtClock::~QtClock()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool QtClock::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress: paced_.runDue(); break;
    default: break;
    }
    return false;
}

std::int64_t QtClock::nowUs() const { return elapsed_.nsecsElapsed() / 1000; }

// The frame is asked for at every wake: it is kept, and follows the display's changes.
void QtClock::followScreen(QScreen* screen)
{
    disconnect(refreshFollower_);
    frameUs_ = frameOf(screen);
    if (screen)
        refreshFollower_ = connect(screen, &QScreen::refreshRateChanged, this, [this, screen] { frameUs_ = frameOf(screen); });
}

void QtClock::wakeAt(std::int64_t us)
{
    const std::int64_t waitUs = std::max<std::int64_t>(0, us - nowUs());
    // Rounded up: a wake never comes before the time it was set for.
    wake_.start(static_cast<int>((waitUs + 999) / 1000));
}

void QtClock::cancelWake() { wake_.stop(); }

}  // namespace brinemark
