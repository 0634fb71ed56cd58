#pragma once

#include <memory>

#include <QSettings>
#include <QString>

namespace brinemark {

class DesktopSession;

// The player's zoom, kept in the program's settings under the user's XDG config folder
// ($XDG_CONFIG_HOME/brinemark/brinemark.conf): restored at start when it still fits the
// display, written as soon as it changes. Something in the file's place that is not a regular
// file, or a file larger than settings can be, is neither read nor replaced.
class RememberedZoom {
public:
    // keepChanges false: this run's zoom is its own, and the one kept stays as it is.
    RememberedZoom(DesktopSession& session, bool keepChanges);
    ~RememberedZoom();
    RememberedZoom(const RememberedZoom&) = delete;
    RememberedZoom& operator=(const RememberedZoom&) = delete;

private:
    DesktopSession& session_;
    QString file_;
    std::unique_ptr<QSettings> settings_;  // none while the file is not one to read
};

}  // namespace brinemark
