#pragma once

#include <QSettings>

namespace brinemark {

class DesktopSession;

// The player's zoom, kept in the program's settings under the user's XDG config folder
// ($XDG_CONFIG_HOME/brinemark/brinemark.conf): restored at start when it still fits the
// display, written as soon as it changes.
class RememberedZoom {
public:
    explicit RememberedZoom(DesktopSession& session);
    ~RememberedZoom();
    RememberedZoom(const RememberedZoom&) = delete;
    RememberedZoom& operator=(const RememberedZoom&) = delete;

private:
    DesktopSession& session_;
    QSettings settings_;
};

}  // namespace brinemark
