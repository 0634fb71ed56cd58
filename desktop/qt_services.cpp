#include "qt_services.h"

#include <canberra.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

#include "file_reading.h"
#include "paths.h"
#include "regular_file.h"

namespace brinemark {

namespace {

QString toQString(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// The size a picture is meant to be shown at, in logical pixels: a picture saved at 192 dpi is
// drawn at half its pixel size on a 96 dpi desktop.
QSizeF logicalSize(QSize pixels, int dotsPerMeter)
{
    constexpr double metresPerInch = 0.0254;
    const int dpi = qRound(dotsPerMeter * metresPerInch);  // stored as whole dots per metre
    if (dpi <= 96)
        return QSizeF(pixels);
    return QSizeF(pixels) * (96.0 / dpi);
}

// Every sound is played with this id, so that the next one cancels it.
constexpr std::uint32_t SoundId = 1;

}  // namespace

struct QtSoundPlayer::Queue {
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<OpenRegularFile> next;  // the file to play next
    bool stopping = false;
    bool finished = false;
    QByteArray application;
};

namespace {

// How long the player waits at its end for a thread held up by the sound server.
constexpr std::chrono::milliseconds PlayerEndWait{300};

// The player's thread: plays each file queued until the player stops.
void playQueued(const std::shared_ptr<QtSoundPlayer::Queue>& queue)
{
    ca_context* context = nullptr;
    std::unique_lock lock(queue->mutex);
    for (;;) {
        queue->changed.wait(lock, [&] { return queue->next || queue->stopping; });
        if (queue->stopping)
            break;
        const OpenRegularFile file = std::move(*queue->next);
        queue->next.reset();
        lock.unlock();
        const std::string name = file.openedName();
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!context) {
                if (ca_context_create(&context) != CA_SUCCESS) {
                    context = nullptr;
                    break;
                }
                // The sound server's backend alone: where no server answers, the others would
                // read the sound card's configuration at every sound, for nothing.
                ca_context_set_driver(context, "pulse");
                ca_context_change_props(context, CA_PROP_APPLICATION_NAME, queue->application.constData(), nullptr);
            }
            ca_context_cancel(context, SoundId);
            // A context whose server went away stays broken, even once the server is back: a new
            // one finds it again. Any other failure is silence.
            if (ca_context_play(context, SoundId, CA_PROP_MEDIA_FILENAME, name.c_str(), nullptr) != CA_ERROR_STATE)
                break;
            ca_context_destroy(context);
            context = nullptr;
        }
        lock.lock();
    }
    lock.unlock();
    if (context)
        ca_context_destroy(context);
    lock.lock();
    queue->finished = true;
    queue->changed.notify_all();
}

}  // namespace

QtSoundPlayer::QtSoundPlayer(std::filesystem::path workingDirectory)
    : workingDirectory_(std::move(workingDirectory)), queue_(std::make_shared<Queue>())
{
    queue_->application = QCoreApplication::applicationName().toUtf8();
}

QtSoundPlayer::~QtSoundPlayer()
{
    if (!thread_.joinable())
        return;
    std::unique_lock lock(queue_->mutex);
    queue_->stopping = true;
    queue_->next.reset();
    queue_->changed.notify_all();
    const bool finished = queue_->changed.wait_for(lock, PlayerEndWait, [this] { return queue_->finished; });
    lock.unlock();
    if (finished)
        thread_.join();
    else
        thread_.detach();
}

bool QtSoundPlayer::play(const std::string& name)
{
    const auto found = findFile(workingDirectory_, name);
    if (!found)
        return false;
    OpenRegularFile file(*found);
    if (!file.isOpen())
        return false;
    if (!thread_.joinable())
        thread_ = std::thread(playQueued, queue_);
    const std::lock_guard lock(queue_->mutex);
    queue_->next = std::move(file);
    queue_->changed.notify_all();
    return true;
}

QtPictureLoader::QtPictureLoader(std::filesystem::path workingDirectory)
    : workingDirectory_(std::move(workingDirectory))
{
}

std::optional<Picture> QtPictureLoader::load(const std::string& name)
{
    const auto file = findFile(workingDirectory_, name);
    if (!file)
        return std::nullopt;
    const QString path = toQString(std::filesystem::absolute(*file));
    QFile device;
    if (!openRegularFile(device, *file))
        return std::nullopt;
    QImageReader reader;
    readPicture(reader, device, *file);
    const QSize pixels = reader.size();
    if (!reader.canRead() || pixels.isEmpty())
        return std::nullopt;
    // The density comes only with a decoded image; a tiny one carries it.
    reader.setScaledSize(QSize(1, 1));
    const QImage sample = reader.read();
    if (sample.isNull())
        return std::nullopt;
    const QSizeF size = logicalSize(pixels, sample.dotsPerMeterX());
    return Picture{path.toStdString(), static_cast<float>(size.width() * TwipsPerPixel),
                   static_cast<float>(size.height() * TwipsPerPixel)};
}

QtRandom::QtRandom() { reseed(); }

void QtRandom::reseed()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    engine_.seed(static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

double QtRandom::draw()
{
    // 53 random bits scaled by 2^-53: never 1.0, unlike generate_canonical on some libraries.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

float QtDisplay::widthTwips() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size().width() * TwipsPerPixel : 0.0f;
}

float QtDisplay::heightTwips() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size().height() * TwipsPerPixel : 0.0f;
}

void QtDisplay::setBusy(bool busy)
{
    if (busy == busy_)
        return;
    busy_ = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

namespace {

// Where Qt itself would hand the target to xdg-open (on X and Wayland, and for a web address only
// when no browser is named), it is handed over here instead: xdg-open answers a failure only with
// its status, after lines of its own. It runs detached, so that what it opens outlives the game,
// under a shell that writes our one line in their place. False when it cannot be started so.
bool openWithXdgOpen(const QString& target, const std::string& notOpened, bool webAddress)
{
    const QString platform = QGuiApplication::platformName();
    if (platform != "xcb" && !platform.startsWith("wayland"))
        return false;
    if (webAddress && (qEnvironmentVariableIsSet("DEFAULT_BROWSER") || qEnvironmentVariableIsSet("BROWSER")))
        return false;
    const QString opener = QStandardPaths::findExecutable("xdg-open");
    if (opener.isEmpty())
        return false;
    return QProcess::startDetached("/bin/sh", {"-c", R"("$0" "$1" >/dev/null 2>&1 || printf '%s\n' "$2" >&2)", opener,
                                               target, QString::fromStdString(notOpened)});
}

}  // namespace

void QtDesktopHandler::openUrl(const std::string& url, const std::string& notOpened)
{
    const QUrl address(QString::fromStdString(url));
    if (!openWithXdgOpen(address.toString(QUrl::FullyEncoded), notOpened, true) && !QDesktopServices::openUrl(address))
        reportNotOpened(notOpened);
}

void QtDesktopHandler::openFile(const std::filesystem::path& file, const std::string& notOpened)
{
    const QString path = toQString(std::filesystem::absolute(file));
    if (!openWithXdgOpen(path, notOpened, false) && !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        reportNotOpened(notOpened);
}

void QtDesktopHandler::reportNotOpened(const std::string& message)
{
    qWarning().noquote() << QString::fromStdString(message);
}

}  // namespace brinemark
