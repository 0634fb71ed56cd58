#include "sound_output.h"

#include <QObject>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace brinemark {

namespace {

// One QSoundEffect plays once and is deleted when it stops: a reused one goes silent after a
// few plays.
class EffectSoundOutput final : public QObject, public SoundOutput {
public:
    ~EffectSoundOutput() override
    {
        if (playing_)
            discard(playing_);
    }

    void play(const QString& file) override
    {
        if (playing_)
            discard(playing_);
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
        effect->setSource(QUrl::fromLocalFile(file));
        effect->play();
    }

private:
    void discard(QSoundEffect* effect)
    {
        if (playing_ == effect)
            playing_ = nullptr;
        // It signals from its destructor, and may be calling us now.
        effect->disconnect(this);
        effect->stop();
        effect->deleteLater();
    }

    QPointer<QSoundEffect> playing_;
};

}  // namespace

}  // namespace brinemark

extern "C" Q_DECL_EXPORT brinemark::SoundOutput* brinemark_create_sound_output()
{
    return new brinemark::EffectSoundOutput;
}
