#include "remembered_zoom.h"

#include "desktop_session.h"

namespace brinemark {

namespace {

constexpr const char* ZoomKey = "window/zoom";

}  // namespace

RememberedZoom::RememberedZoom(DesktopSession& session)
    : session_(session), settings_(QSettings::NativeFormat, QSettings::UserScope, "brinemark", "brinemark")
{
    bool number = false;
    const double saved = settings_.value(ZoomKey, 1.0).toDouble(&number);
    // A value that is not a zoom, or one too large for this display, leaves the layout's size.
    if (number)
        session.setZoom(saved);
    session.setZoomChanged([this](double zoom) {
        settings_.setValue(ZoomKey, zoom);
        // Now, not at exit: the program may be ended without one.
        settings_.sync();
    });
}

RememberedZoom::~RememberedZoom() { session_.setZoomChanged({}); }

}  // namespace brinemark
