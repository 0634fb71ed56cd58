#include "remembered_zoom.h"

#include <filesystem>
#include <system_error>

#include <QStandardPaths>

#include "desktop_session.h"
#include "regular_file.h"

namespace brinemark {

namespace {

constexpr const char* ZoomKey = "window/zoom";
// A few keys take some bytes; a file this large holds something else.
constexpr std::size_t MaxSettingsBytes = 64 * 1024;

// Whether QSettings may open the file, which it does with a blocking open and replaces whatever
// stands there when it writes: only when nothing is there yet, or a regular file (a link to one
// included) of a settings file's size.
bool readableSettings(const QString& file)
{
    const std::filesystem::path path = file.toStdString();
    std::error_code error;
    if (!std::filesystem::exists(path, error) && !error)
        return true;
    const auto contents = readRegularFile(path, MaxSettingsBytes + 1);
    return contents && contents->size() <= MaxSettingsBytes;
}

}  // namespace

RememberedZoom::RememberedZoom(DesktopSession& session, bool keepChanges)
    : session_(session),
      file_(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/brinemark/brinemark.conf")
{
    if (readableSettings(file_))
        settings_ = std::make_unique<QSettings>(file_, QSettings::IniFormat);
    bool number = false;
    const double saved = settings_ ? settings_->value(ZoomKey, 1.0).toDouble(&number) : 1.0;
    // A value that is not a zoom, or one too large for this display, leaves the layout's size.
    if (number)
        session.setZoom(saved);
    if (!keepChanges)
        return;
    session.setZoomChanged([this](double zoom) {
        // Writing reads the file again first: it may have been replaced meanwhile.
        if (!settings_ || !readableSettings(file_))
            return;
        settings_->setValue(ZoomKey, zoom);
        // Now, not at exit: the program may be ended without one.
        settings_->sync();
    });
}

RememberedZoom::~RememberedZoom() { session_.setZoomChanged({}); }

}  // namespace brinemark
