/*
 * Passes timed samples from the session to a QAudioSink that pulls them on its own thread, through
 * one byte buffer under a mutex. Times are counted in frames from m_baseSeconds: the pushed count
 * marks the buffer's end, the consumed count its start, and the played time is the consumed count
 * less the sink's latency. open() waits until the sink's thread has settled on a format, so
 * samples must be prepared for that format afterwards. The sink stays suspended until
 * setPlaying(true).
 */
#include "preview/PreviewAudioOutput.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <future>

namespace mvengine {

namespace {

// Maps to FFmpeg's packed formats, as the sink reads one interleaved stream. AV_SAMPLE_FMT_NONE
// makes start() refuse the device.
AVSampleFormat toAv(QAudioFormat::SampleFormat format) {
    switch (format) {
    case QAudioFormat::UInt8:
        return AV_SAMPLE_FMT_U8;
    case QAudioFormat::Int16:
        return AV_SAMPLE_FMT_S16;
    case QAudioFormat::Int32:
        return AV_SAMPLE_FMT_S32;
    case QAudioFormat::Float:
        return AV_SAMPLE_FMT_FLT;
    default:
        return AV_SAMPLE_FMT_NONE;
    }
}

// Sound kept ahead of the device at most; beyond that the session stops reading.
constexpr double kMaxBufferedSeconds = 2.0;

} // namespace

// The device's reading end of the buffer.
class AudioPullDevice : public QIODevice {
public:
    explicit AudioPullDevice(PreviewAudioOutput* output)
        : m_output(output) {}
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 max) override { return m_output->read(data, max); }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    PreviewAudioOutput* m_output;
};

// Owns the sink on the audio thread.
class AudioSinkHost : public QObject {
public:
    explicit AudioSinkHost(PreviewAudioOutput* output)
        : m_output(output) {}

    // Opens the device in a format the pipeline can deliver.
    bool start(const QAudioDevice& device, QString* why) {
        QAudioFormat format;
        format.setSampleRate(48000);
        format.setChannelCount(2);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format))
            format = device.preferredFormat();
        if (toAv(format.sampleFormat()) == AV_SAMPLE_FMT_NONE || format.channelCount() <= 0 ||
            format.sampleRate() <= 0) {
            *why = PreviewAudioOutput::tr("The sound device \"%1\" offers no usable format; the "
                                          "preview plays without sound")
                       .arg(device.description());
            return false;
        }
        // Written on the sound thread before begin() gets its result, so whoever called open()
        // sees the final values without a lock.
        m_output->m_rate = format.sampleRate();
        m_output->m_channels = format.channelCount();
        m_output->m_format = toAv(format.sampleFormat());
        m_output->m_bytesPerFrame = format.bytesPerFrame();

        // The sink pulls from this object, so it has to outlive the sink; stop() destroys the two
        // in that order.
        m_device = std::make_unique<AudioPullDevice>(m_output);
        m_device->open(QIODevice::ReadOnly);
        m_sink = std::make_unique<QAudioSink>(device, format);
        m_sink->setBufferSize(format.bytesForDuration(100000)); // 100 ms
        m_sink->start(m_device.get());
        if (m_sink->error() != QAudio::NoError || m_sink->state() == QAudio::StoppedState) {
            m_sink.reset();
            m_device.reset();
            *why = PreviewAudioOutput::tr("The sound device \"%1\" cannot be opened; the "
                                          "preview plays without sound")
                       .arg(device.description());
            return false;
        }
        // The sink may grant another size than the one asked for, so the latency is taken from the
        // real one: 19200 bytes of 16-bit stereo are 4800 frames, or 0.1 s at 48 kHz.
        m_output->m_latencyFrames = format.framesForBytes(m_sink->bufferSize());
        m_sink->suspend();
        return true;
    }
    void setPlaying(bool on) {
        if (!m_sink)
            return;
        if (on)
            m_sink->resume();
        else
            m_sink->suspend();
    }
    void stop() {
        if (m_sink)
            m_sink->stop();
        m_sink.reset();
        m_device.reset();
    }

private:
    PreviewAudioOutput* m_output;
    std::unique_ptr<AudioPullDevice> m_device;
    std::unique_ptr<QAudioSink> m_sink;
};

PreviewAudioOutput::PreviewAudioOutput() = default;

PreviewAudioOutput::~PreviewAudioOutput() {
    close();
}

// The sound thread: makes its sink host on itself, so the host never changes threads, and
// runs the sink's events until it is told to quit.
class AudioThread : public QThread {
public:
    AudioThread(PreviewAudioOutput* output, const QAudioDevice& device)
        : m_output(output)
        , m_device(device) {
        setObjectName(QStringLiteral("PreviewAudio"));
    }
    // Starts the thread and waits until the sink is open or has failed.
    AudioSinkHost* begin(QString* why) {
        // get() blocks until run() has set either the host or null. m_why is written before the
        // promise is set, so it can be read here without a lock.
        std::future<AudioSinkHost*> ready = m_ready.get_future();
        start();
        AudioSinkHost* host = ready.get();
        if (!host)
            *why = m_why;
        return host;
    }

protected:
    void run() override {
        // The host lives on the stack of run(), so the pointer handed out through the promise is
        // valid only until the event loop ends.
        AudioSinkHost host(m_output);
        if (!host.start(m_device, &m_why)) {
            m_ready.set_value(nullptr);
            return;
        }
        m_ready.set_value(&host);
        exec();
        host.stop();
    }

private:
    PreviewAudioOutput* m_output;
    QAudioDevice m_device;
    QString m_why;
    std::promise<AudioSinkHost*> m_ready;
};

bool PreviewAudioOutput::open(const QAudioDevice& device, QString* why) {
    close();
    if (device.isNull()) {
        *why = PreviewAudioOutput::tr("There is no sound output device; the preview plays "
                                      "without sound");
        return false;
    }
    auto thread = std::make_unique<AudioThread>(this, device);
    m_host = thread->begin(why);
    // Taken over even when the sink failed, so that close() can wait for the thread to end.
    m_thread = std::move(thread);
    if (!m_host) {
        close();
        return false;
    }
    m_open = true;
    return true;
}

void PreviewAudioOutput::close() {
    // Cleared first, since the host dies with run(). Once wait() returns, the sink no longer calls
    // read().
    m_host = nullptr;
    if (m_thread) {
        m_thread->quit();
        m_thread->wait();
        m_thread.reset();
    }
    m_open = false;
}

// Names FFmpeg's default layout for the channel count, such as "stereo" for 2.
std::string PreviewAudioOutput::channelLayout() const {
    AVChannelLayout layout{};
    av_channel_layout_default(&layout, m_channels);
    char text[128] = {};
    av_channel_layout_describe(&layout, text, sizeof(text));
    av_channel_layout_uninit(&layout);
    return text;
}

void PreviewAudioOutput::reset(double seconds) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_buffer.clear();
    m_baseSeconds = seconds;
    m_pushedFrames = 0;
    m_consumedFrames = 0;
}

void PreviewAudioOutput::discardUntil(double seconds) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const double start = m_baseSeconds + static_cast<double>(m_consumedFrames) / m_rate;
        const double end = m_baseSeconds + static_cast<double>(m_pushedFrames) / m_rate;
        // A target up to 0.05 s before the buffered start still counts as inside, and then nothing
        // is dropped. With a start of 10.0 s at 48 kHz, a target of 10.4 s drops 19200 frames.
        if (seconds >= start - 0.05 && seconds < end) {
            const int64_t drop =
                std::clamp<int64_t>(static_cast<int64_t>((seconds - start) * m_rate), 0,
                                    m_pushedFrames - m_consumedFrames);
            m_buffer.remove(0, static_cast<int>(drop * m_bytesPerFrame));
            // Dropped frames count as consumed, so that base plus consumed still gives the time of
            // the first buffered frame.
            m_consumedFrames += drop;
            return;
        }
    }
    // reset() locks the same non-recursive mutex, so the scope above must have released it.
    reset(seconds);
}

void PreviewAudioOutput::push(const uint8_t* data, int frames, double seconds) {
    if (frames <= 0)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    // The block's place in frames since reset, rounded to nearest. With base 10.0 s at 48 kHz, a
    // block at 10.5 s belongs at frame 24000: after 23000 pushed frames it needs 1000 frames of
    // silence, after 24480 its first 480 frames are cut.
    const int64_t at = static_cast<int64_t>((seconds - m_baseSeconds) * m_rate + 0.5);
    int64_t skip = 0;
    if (at > m_pushedFrames) {
        const int64_t gap = std::min<int64_t>(at - m_pushedFrames, m_rate); // a second at most
        m_buffer.append(QByteArray(static_cast<int>(gap * m_bytesPerFrame), '\0'));
        m_pushedFrames += gap;
    } else if (at < m_pushedFrames) {
        skip = m_pushedFrames - at;
    }
    if (skip >= frames)
        return;
    const int64_t bufferedFrames = m_pushedFrames - m_consumedFrames;
    if (bufferedFrames > static_cast<int64_t>(kMaxBufferedSeconds * m_rate))
        return; // the device is not reading: never grow without bound
    m_buffer.append(reinterpret_cast<const char*>(data) + skip * m_bytesPerFrame,
                    static_cast<int>((frames - skip) * m_bytesPerFrame));
    m_pushedFrames += frames - skip;
}

double PreviewAudioOutput::bufferedUntil() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_baseSeconds + static_cast<double>(m_pushedFrames) / m_rate;
}

void PreviewAudioOutput::setPlaying(bool on) {
    if (!m_host)
        return;
    AudioSinkHost* host = m_host;
    // Queued, because the sink has to be driven from the thread it lives on; the change takes
    // effect after this call returns.
    QMetaObject::invokeMethod(
        host, [host, on] { host->setPlaying(on); }, Qt::QueuedConnection);
}

double PreviewAudioOutput::playedTime() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_consumedFrames == 0)
        return -1.0;
    // Frames the device has taken but not yet sounded are subtracted: base 10.0 s, 9600 consumed
    // and 4800 latency at 48 kHz give 10.1 s.
    const int64_t heard = std::max<int64_t>(0, m_consumedFrames - m_latencyFrames.load());
    return m_baseSeconds + static_cast<double>(heard) / m_rate;
}

qint64 PreviewAudioOutput::read(char* data, qint64 max) {
    std::lock_guard<std::mutex> lock(m_mutex);
    qint64 n = std::min<qint64>(max, m_buffer.size());
    // Hands out whole frames only, so the channels stay aligned: a request of 1022 bytes at 4
    // bytes per frame gives 1020.
    n -= n % m_bytesPerFrame;
    if (n <= 0)
        return 0; // an underrun holds the clock rather than counting silence
    std::memcpy(data, m_buffer.constData(), static_cast<size_t>(n));
    m_buffer.remove(0, static_cast<int>(n));
    m_consumedFrames += n / m_bytesPerFrame;
    return n;
}

} // namespace mvengine
