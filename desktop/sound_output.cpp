#include "sound_output.h"

#include <pulse/pulseaudio.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include <sys/eventfd.h>
#include <unistd.h>

#include <QtGlobal>

namespace brinemark {

namespace {

pa_sample_format_t sampleFormat(WaveSound::Sample sample)
{
    switch (sample) {
    case WaveSound::Sample::Unsigned8: return PA_SAMPLE_U8;
    case WaveSound::Sample::Signed16: return PA_SAMPLE_S16LE;
    case WaveSound::Sample::Signed24: return PA_SAMPLE_S24LE;
    case WaveSound::Sample::Signed32: return PA_SAMPLE_S32LE;
    case WaveSound::Sample::Float32: return PA_SAMPLE_FLOAT32LE;
    }
    return PA_SAMPLE_INVALID;
}

// Plays through the PulseAudio server (PipeWire answers for it too) on a main loop thread of its
// own. The connection is made when a sound is asked for and made again after the server went
// away: nothing runs while no sound is asked for.
class PulseSoundOutput final : public SoundOutput {
public:
    explicit PulseSoundOutput(const char* clientName)
        : clientName_(clientName && *clientName ? clientName : "Brinemark"), loop_(pa_threaded_mainloop_new()),
          wake_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
    {
        if (loop_ && wake_ >= 0) {
            pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
            wakeEvent_ = api->io_new(api, wake_, PA_IO_EVENT_INPUT, &PulseSoundOutput::woken, this);
        }
        if (loop_ && (!wakeEvent_ || pa_threaded_mainloop_start(loop_) != 0)) {
            pa_threaded_mainloop_free(loop_);
            loop_ = nullptr;
        }
    }

    ~PulseSoundOutput() override
    {
        if (loop_) {
            pa_threaded_mainloop_lock(loop_);
            endStream();
            dropContext();
            pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
            api->io_free(wakeEvent_);
            pa_threaded_mainloop_unlock(loop_);
            pa_threaded_mainloop_stop(loop_);
            pa_threaded_mainloop_free(loop_);
        }
        if (wake_ >= 0)
            ::close(wake_);
    }

    // Hands the sound to the main loop's thread and returns: the caller never waits for the
    // loop's lock, and the server is looked for on that thread, for looking reads files and
    // tries sockets.
    void play(const WaveSound& sound) override
    {
        if (!loop_)
            return;
        {
            const std::lock_guard lock(requestMutex_);
            request_ = sound;
        }
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
    }

private:
    // Everything below runs with the main loop locked, or on its thread.

    static void woken(pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void* self)
    {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t got = ::read(fd, &count, sizeof count);
        auto* output = static_cast<PulseSoundOutput*>(self);
        {
            const std::lock_guard lock(output->requestMutex_);
            if (!output->request_)
                return;
            output->pending_ = std::move(*output->request_);
            output->request_.reset();
        }
        output->hasPending_ = true;
        output->endStream();
        // A connection the server has ended is let go here, never from its own callback.
        if (output->context_ && !PA_CONTEXT_IS_GOOD(pa_context_get_state(output->context_)))
            output->dropContext();
        if (!output->context_)
            output->connect();
        else if (pa_context_get_state(output->context_) == PA_CONTEXT_READY)
            output->startPending();
    }

    void connect()
    {
        context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), clientName_.c_str());
        if (!context_)
            return;
        pa_context_set_state_callback(context_, &PulseSoundOutput::contextChanged, this);
        // Never start a server of our own: a desktop without one stays silent.
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            hasPending_ = false;
    }

    void dropContext()
    {
        if (!context_)
            return;
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }

    static void contextChanged(pa_context* context, void* self)
    {
        auto* output = static_cast<PulseSoundOutput*>(self);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            if (output->hasPending_)
                output->startPending();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            // The server is gone or was never there: the sound asked for is lost, and the next
            // one connects afresh.
            output->hasPending_ = false;
            break;
        default:
            break;
        }
    }

    void startPending()
    {
        hasPending_ = false;
        const WaveSound& sound = pending_;
        pa_sample_spec spec{sampleFormat(sound.sample), static_cast<std::uint32_t>(sound.sampleRate),
                            static_cast<std::uint8_t>(sound.channels)};
        if (!pa_sample_spec_valid(&spec))
            return;
        stream_ = pa_stream_new(context_, "sound effect", &spec, nullptr);
        if (!stream_)
            return;
        frames_ = sound.frames;
        written_ = 0;
        pa_stream_set_write_callback(stream_, &PulseSoundOutput::writable, this);
        if (pa_stream_connect_playback(stream_, nullptr, nullptr, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0)
            endStream();
    }

    static void writable(pa_stream* stream, std::size_t wanted, void* self)
    {
        auto* output = static_cast<PulseSoundOutput*>(self);
        if (stream != output->stream_)
            return;
        const std::size_t left = static_cast<std::size_t>(output->frames_.size()) - output->written_;
        const std::size_t chunk = std::min(wanted, left);
        if (chunk > 0) {
            pa_stream_write(stream, output->frames_.constData() + output->written_, chunk, nullptr, 0, PA_SEEK_RELATIVE);
            output->written_ += chunk;
        }
        if (output->written_ == static_cast<std::size_t>(output->frames_.size())) {
            // All of it is with the server: play out what is buffered, then let the stream go.
            pa_stream_set_write_callback(stream, nullptr, nullptr);
            if (pa_operation* drain = pa_stream_drain(stream, &PulseSoundOutput::drained, self))
                pa_operation_unref(drain);
        }
    }

    static void drained(pa_stream* stream, int, void* self)
    {
        auto* output = static_cast<PulseSoundOutput*>(self);
        if (stream == output->stream_)
            output->endStream();
    }

    // Cuts off the sound playing, if any.
    void endStream()
    {
        if (!stream_)
            return;
        pa_stream_set_write_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
        frames_.clear();
    }

    std::string clientName_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    WaveSound pending_;
    bool hasPending_ = false;
    int wake_ = -1;
    pa_io_event* wakeEvent_ = nullptr;
    std::mutex requestMutex_;  // guards request_, handed over from the caller's thread
    std::optional<WaveSound> request_;
    QByteArray frames_;
    std::size_t written_ = 0;
};

}  // namespace

}  // namespace brinemark

extern "C" Q_DECL_EXPORT brinemark::SoundOutput* brinemark_create_sound_output(const char* clientName)
{
    return new brinemark::PulseSoundOutput(clientName);
}
