#pragma once

#include "common/AvPtr.h"

extern "C" {
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
}

#include <memory>
#include <string>

namespace mvengine {

// Cuts filtered audio into the frame size an encoder takes and numbers the frames by the
// samples before them, so the sound of consecutive sources runs on as one stream.
class AudioFrameQueue {
public:
    AudioFrameQueue() = default;
    ~AudioFrameQueue();
    AudioFrameQueue(const AudioFrameQueue&) = delete;
    AudioFrameQueue& operator=(const AudioFrameQueue&) = delete;

    bool init(AVSampleFormat format, const std::string& layout, int sampleRate, int frameSize);

    // Appends the samples of frame.
    bool push(const AVFrame* frame);
    // Appends count samples of silence.
    bool pushSilence(int64_t count);

    // The next whole frame, or with flush also a last shorter one; null when there is none.
    // Its pts counts samples from the start of the output.
    AvFramePtr pop(bool flush);

    // Samples appended so far (popped or not).
    int64_t samplesIn() const { return m_samplesIn; }
    int sampleRate() const { return m_sampleRate; }

private:
    struct FifoDeleter {
        void operator()(AVAudioFifo* fifo) const { av_audio_fifo_free(fifo); }
    };
    std::unique_ptr<AVAudioFifo, FifoDeleter> m_fifo;
    AVSampleFormat m_format = AV_SAMPLE_FMT_NONE;
    AVChannelLayout m_layout{};
    int m_sampleRate = 0;
    int m_frameSize = 1024;
    int64_t m_samplesIn = 0;
    int64_t m_samplesOut = 0;
};

} // namespace mvengine
