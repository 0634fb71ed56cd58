#include "qt_services.h"

#include <chrono>

#include <QCursor>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QScreen>
#include <QSoundEffect>
#include <QUrl>

#include "paths.h"

namespace brinemark {

namespace {

QString toQString(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// QSoundEffect reports a broken file only later, from its loader: look at the header now so
// that play() can answer.
bool looksLikeWave(const std::filesystem::path& file)
{
    QFile wave(toQString(file));
    if (!wave.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = wave.read(12);
    return header.size() == 12 && header.startsWith("RIFF") && header.mid(8, 4) == "WAVE";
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

QtSoundPlayer::QtSoundPlayer(std::filesystem::path workingDirectory) : workingDirectory_(std::move(workingDirectory))
{
}

QtSoundPlayer::~QtSoundPlayer()
{
    if (playing_)
        discard(playing_);
}

bool QtSoundPlayer::play(const std::string& name)
{
    if (playing_)
        discard(playing_);
    const auto file = findFile(workingDirectory_, name);
    if (!file || !looksLikeWave(*file))
        return false;

    auto* effect = new QSoundEffect(this);
    playing_ = effect;
    connect(effect, &QSoundEffect::playingChanged, this, [this, effect] {
        if (!effect->isPlaying())
            discard(effect);
    });
    connect(effect, &QSoundEffect::statusChanged, this, [this, effect] {
        if (effect->status() == QSoundEffect::Error)
            discard(effect);
    });
    effect->setSource(QUrl::fromLocalFile(toQString(std::filesystem::absolute(*file))));
    effect->play();
    return true;
}

void QtSoundPlayer::discard(QSoundEffect* effect)
{
    if (playing_ == effect)
        playing_ = nullptr;
    // It signals from its destructor, and may be calling us now.
    effect->disconnect(this);
    effect->stop();
    effect->deleteLater();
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
    QImageReader reader(path);
    const QSize pixels = reader.size();
    if (!reader.canRead() || pixels.isEmpty())
        return std::nullopt;
    // The density comes only with a decoded image; a tiny one is enough to carry it.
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

}  // namespace brinemark
