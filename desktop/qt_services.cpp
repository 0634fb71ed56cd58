#include "qt_services.h"

#include <chrono>
#include <optional>
#include <system_error>

#include <sys/stat.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLibrary>
#include <QScreen>
#include <QStringList>
#include <QUrl>

#include "file_reading.h"
#include "paths.h"
#include "regular_file.h"
#include "sound_output.h"
#include "wave_file.h"

namespace brinemark {

namespace {

QString toQString(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// A sound effect is a second or two; anything far larger is not one.
constexpr std::size_t MaxSoundBytes = 32 << 20;

// The density a JPEG's JFIF header states, in dots per metre as Qt's JPEG reader works it out
// (0 when it states no unit); nothing when there is no such header. Reading it spares a decode.
std::optional<int> jfifDotsPerMeter(QIODevice& file)
{
    // Start of image, APP0, its length, "JFIF\0", version, unit, horizontal density.
    const QByteArray head = file.peek(16);
    if (head.size() < 16 || !head.startsWith("\xFF\xD8\xFF\xE0") || head.mid(6, 5) != QByteArray("JFIF\0", 5))
        return std::nullopt;
    const int density = (static_cast<unsigned char>(head[14]) << 8) | static_cast<unsigned char>(head[15]);
    switch (head[13]) {
    case 1: return static_cast<int>(100.0 * density / 2.54);  // dots per inch
    case 2: return 100 * density;                             // dots per centimetre
    default: return 0;
    }
}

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

}  // namespace

QtSoundPlayer::QtSoundPlayer(std::filesystem::path workingDirectory)
    : workingDirectory_(std::move(workingDirectory)), clientName_(QCoreApplication::applicationName().toUtf8()),
      handOff_(std::make_unique<QObject>())
{
    // Beside the program in the build tree, in its library folder once installed, and where
    // the build put it for the test programs in the build tree's subfolders. An installed program
    // never loads code from the build tree.
    const QString programFolder = QCoreApplication::applicationDirPath();
    moduleCandidates_ = {programFolder + "/" BRINEMARK_SOUND_MODULE_NAME,
                         programFolder + "/" BRINEMARK_SOUND_MODULE_FROM_PROGRAM};
    if (programFolder.startsWith(QStringLiteral(BRINEMARK_BUILD_TREE "/")))
        moduleCandidates_.append(BRINEMARK_SOUND_MODULE_BUILT);
}

QtSoundPlayer::~QtSoundPlayer()
{
    if (loader_.joinable())
        loader_.join();
}

bool QtSoundPlayer::play(const std::string& name)
{
    std::optional<WaveSound> sound = soundNamed(name);
    if (!sound)
        return false;
    {
        const std::lock_guard lock(mutex_);
        if (loadEnded_ && !output_)
            return false;  // no module: the game plays on in silence
    }
    // A later sound replaces one not yet handed on, as it would cut off one playing.
    next_ = std::move(sound);
    auto* events = QAbstractEventDispatcher::instance();
    if (!events) {
        handOn();
    } else if (!handOffArmed_) {
        // When the event loop is about to wait: the event that asked for the sound is done with.
        handOffArmed_ = true;
        QObject::connect(events, &QAbstractEventDispatcher::aboutToBlock, handOff_.get(), [this] { handOn(); },
                         Qt::SingleShotConnection);
    }
    return true;
}

void QtSoundPlayer::prepare(const std::string& name)
{
    if (sounds_.contains(name) || preparing_.contains(name))
        return;
    try {
        preparing_.emplace(name, std::async(std::launch::async, &QtSoundPlayer::readSound, workingDirectory_, name));
    } catch (const std::system_error&) {
        // No thread to spare: the first play reads the file.
    }
}

std::optional<QtSoundPlayer::KeptSound> QtSoundPlayer::readSound(const std::filesystem::path& folder,
                                                                 const std::string& name)
{
    const auto file = findFile(folder, name);
    if (!file)
        return std::nullopt;
    const auto bytes = readRegularFile(*file, MaxSoundBytes + 1);
    if (!bytes || bytes->size() > MaxSoundBytes)
        return std::nullopt;
    std::optional<WaveSound> sound = parseWave(QByteArray::fromStdString(*bytes));
    if (!sound)
        return std::nullopt;
    struct stat info {};
    const bool lookedAt = ::stat(file->c_str(), &info) == 0;
    return KeptSound{*file, lookedAt ? info.st_size : -1, info.st_mtim, std::move(*sound)};
}

// Kept, prepared, or read now.
std::optional<WaveSound> QtSoundPlayer::soundNamed(const std::string& name)
{
    if (const auto prepared = preparing_.find(name); prepared != preparing_.end()) {
        std::optional<KeptSound> read = prepared->second.get();  // waits for a read still running
        preparing_.erase(prepared);
        if (read && read->size >= 0)
            sounds_[name] = std::move(*read);
    }
    if (std::optional<WaveSound> kept = cachedSound(name))
        return kept;
    std::optional<KeptSound> read = readSound(workingDirectory_, name);
    if (!read)
        return std::nullopt;
    if (read->size >= 0)
        sounds_[name] = *read;
    return std::move(read->sound);
}

// A sound played before, while its file is the same size with the same time of change.
std::optional<WaveSound> QtSoundPlayer::cachedSound(const std::string& name)
{
    const auto kept = sounds_.find(name);
    if (kept == sounds_.end())
        return std::nullopt;
    struct stat info {};
    if (::stat(kept->second.file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == kept->second.size &&
        info.st_mtim.tv_sec == kept->second.changed.tv_sec && info.st_mtim.tv_nsec == kept->second.changed.tv_nsec)
        return kept->second.sound;
    sounds_.erase(kept);
    return std::nullopt;
}

void QtSoundPlayer::handOn()
{
    handOffArmed_ = false;
    if (!next_)
        return;
    // The windows' updates may still be queued: they go out first, for the sound's thread, once
    // woken, may take the processor from this one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    const std::lock_guard lock(mutex_);
    if (output_) {
        output_->play(*next_);
    } else if (!loadEnded_) {
        waiting_ = std::move(next_);
        if (!loadStarted_) {
            loadStarted_ = true;
            try {
                loader_ = std::thread([this] { loadModule(); });
            } catch (const std::system_error&) {
                loadEnded_ = true;  // no thread to spare: silence, as without the module
                waiting_.reset();
            }
        }
    }
    next_.reset();
}

void QtSoundPlayer::loadModule()
{
    std::unique_ptr<SoundOutput> output;
    for (const QString& candidate : moduleCandidates_) {
        QLibrary module(candidate);
        if (auto create = reinterpret_cast<SoundOutput* (*)(const char*)>(module.resolve("brinemark_create_sound_output"))) {
            output.reset(create(clientName_.constData()));
            break;
        }
    }
    const std::lock_guard lock(mutex_);
    output_ = std::move(output);
    loadEnded_ = true;
    if (output_ && waiting_)
        output_->play(*waiting_);
    waiting_.reset();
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
    std::optional<int> dotsPerMeter = jfifDotsPerMeter(device);
    QImageReader reader;
    readPicture(reader, device, *file);
    const QSize pixels = reader.size();
    if (!reader.canRead() || pixels.isEmpty())
        return std::nullopt;
    if (!dotsPerMeter) {
        // Other formats give their density only with a decoded image; a tiny one carries it.
        reader.setScaledSize(QSize(1, 1));
        const QImage sample = reader.read();
        if (sample.isNull())
            return std::nullopt;
        dotsPerMeter = sample.dotsPerMeterX();
    }
    const QSizeF size = logicalSize(pixels, *dotsPerMeter);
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
