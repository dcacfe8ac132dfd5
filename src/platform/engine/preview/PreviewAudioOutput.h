#pragma once

extern "C" {
#include <libavutil/samplefmt.h>
}

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

class QAudioDevice;
class QThread;

namespace mvengine {

class AudioSinkHost;
class AudioPullDevice;
class AudioThread;

// The preview's sound: a QAudioSink on the default output device, run on a thread of its
// own, pulling interleaved samples from a small buffer the session fills. The played
// position is the session's clock while sound flows. No device is no error: open() then
// answers false and the session keeps time by the system clock.
class PreviewAudioOutput {
    Q_DECLARE_TR_FUNCTIONS(PreviewAudioOutput)

public:
    PreviewAudioOutput();
    ~PreviewAudioOutput();
    PreviewAudioOutput(const PreviewAudioOutput&) = delete;
    PreviewAudioOutput& operator=(const PreviewAudioOutput&) = delete;

    // Opens device; false (with the reason) when it is null or refuses.
    bool open(const QAudioDevice& device, QString* why);
    bool isOpen() const { return m_open; }
    void close();

    // The format samples are pushed in.
    int sampleRate() const { return m_rate; }
    int channels() const { return m_channels; }
    AVSampleFormat sampleFormat() const { return m_format; }
    std::string channelLayout() const;

    // Drops what is buffered; the next sound pushed is heard at media time seconds.
    void reset(double seconds);
    // Drops the buffered sound before media time seconds, so that play starts there; the
    // same as reset() when the buffer does not reach that far.
    void discardUntil(double seconds);
    // Appends interleaved samples that begin at media time seconds: a gap before them is
    // filled with silence, sound before the buffered end is cut.
    void push(const uint8_t* data, int frames, double seconds);
    // Media time at the end of what is buffered.
    double bufferedUntil() const;
    // Plays or holds the sound.
    void setPlaying(bool on);
    // Media time being heard now, negative while nothing has been played since reset().
    double playedTime() const;

private:
    friend class AudioSinkHost;
    friend class AudioPullDevice;
    friend class AudioThread;
    // Called on the sink's thread: copies up to max bytes out of the buffer.
    qint64 read(char* data, qint64 max);

    std::unique_ptr<QThread> m_thread;
    AudioSinkHost* m_host = nullptr; // lives on m_thread
    bool m_open = false;
    int m_rate = 48000;
    int m_channels = 2;
    AVSampleFormat m_format = AV_SAMPLE_FMT_S16;
    int m_bytesPerFrame = 4;

    mutable std::mutex m_mutex; // guards the buffer and the times below
    QByteArray m_buffer;
    double m_baseSeconds = 0.0;   // media time of the first byte ever pushed since reset
    int64_t m_pushedFrames = 0;   // since reset
    int64_t m_consumedFrames = 0; // read by the device since reset
    std::atomic<int64_t> m_latencyFrames{0};
};

} // namespace mvengine
