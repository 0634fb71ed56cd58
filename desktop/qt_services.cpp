#include "qt_services.h"

#include <canberra.h>

#include <chrono>

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QScreen>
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

QtSoundPlayer::QtSoundPlayer(std::filesystem::path workingDirectory) : workingDirectory_(std::move(workingDirectory))
{
    thread_.setMaxThreadCount(1);
}

QtSoundPlayer::~QtSoundPlayer()
{
    thread_.waitForDone();
    if (context_)
        ca_context_destroy(context_);
}

bool QtSoundPlayer::play(const std::string& name)
{
    const auto file = findFile(workingDirectory_, name);
    if (!file || !isRegularFile(*file))
        return false;
    const std::lock_guard lock(mutex_);
    const bool queued = next_.has_value();
    next_ = std::filesystem::absolute(*file).string();
    if (!queued)
        thread_.start([this] { playLatest(); });
    return true;
}

void QtSoundPlayer::playLatest()
{
    std::string file;
    {
        const std::lock_guard lock(mutex_);
        file = std::move(*next_);
        next_.reset();
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!context_) {
            if (ca_context_create(&context_) != CA_SUCCESS) {
                context_ = nullptr;
                return;
            }
            // The sound server's backend alone: where no server answers, the others would read
            // the sound card's configuration at every sound, for nothing.
            ca_context_set_driver(context_, "pulse");
            const QByteArray application = QCoreApplication::applicationName().toUtf8();
            ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, application.constData(), nullptr);
        }
        ca_context_cancel(context_, SoundId);
        // A context whose server went away stays broken, even once the server is back: a new one
        // finds it again. Any other failure is silence.
        if (ca_context_play(context_, SoundId, CA_PROP_MEDIA_FILENAME, file.c_str(), nullptr) != CA_ERROR_STATE)
            return;
        ca_context_destroy(context_);
        context_ = nullptr;
    }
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

bool QtDesktopHandler::openUrl(const std::string& url)
{
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

bool QtDesktopHandler::openFile(const std::filesystem::path& file)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(toQString(std::filesystem::absolute(file))));
}

void QtDesktopHandler::reportNotOpened(const std::string& message)
{
    qWarning().noquote() << QString::fromStdString(message);
}

}  // namespace brinemark
