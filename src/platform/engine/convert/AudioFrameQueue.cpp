/*
 * Buffers audio samples in a FIFO and hands them out in encoder-sized frames. init must succeed
 * before samples are pushed or popped, since it creates the FIFO and fixes the format that silence
 * and output frames share. Separate counters for samples in and out keep timestamps continuous
 * across sources.
 */
#include "convert/AudioFrameQueue.h"

extern "C" {
#include <libavutil/samplefmt.h>
}

#include <algorithm>
#include <vector>

namespace mvengine {

AudioFrameQueue::~AudioFrameQueue() {
    av_channel_layout_uninit(&m_layout);
}

bool AudioFrameQueue::init(AVSampleFormat format, const std::string& layout, int sampleRate,
                           int frameSize) {
    // Releases the layout of an earlier init; on a zeroed layout it does nothing harmful.
    av_channel_layout_uninit(&m_layout);
    if (av_channel_layout_from_string(&m_layout, layout.c_str()) < 0)
        return false;
    m_format = format;
    m_sampleRate = sampleRate;
    // At least 1, so pop does not ask for an empty frame.
    m_frameSize = std::max(1, frameSize);
    m_samplesIn = m_samplesOut = 0;
    // Four frames is just the starting capacity; av_audio_fifo_write grows the FIFO when needed.
    m_fifo.reset(av_audio_fifo_alloc(format, m_layout.nb_channels, m_frameSize * 4));
    return m_fifo != nullptr;
}

bool AudioFrameQueue::push(const AVFrame* frame) {
    if (!frame || frame->nb_samples <= 0)
        return true;
    const int written = av_audio_fifo_write(
        m_fifo.get(), reinterpret_cast<void**>(frame->extended_data), frame->nb_samples);
    if (written < frame->nb_samples)
        return false;
    m_samplesIn += written;
    return true;
}

bool AudioFrameQueue::pushSilence(int64_t count) {
    if (count <= 0)
        return true;
    AvFramePtr silence = makeFrame();
    if (!silence)
        return false;
    // One silent buffer is reused: 20000 samples go in as 8192, 8192 and 3616.
    const int chunk = static_cast<int>(std::min<int64_t>(count, 8192));
    silence->format = m_format;
    silence->nb_samples = chunk;
    silence->sample_rate = m_sampleRate;
    if (av_channel_layout_copy(&silence->ch_layout, &m_layout) < 0 ||
        av_frame_get_buffer(silence.get(), 0) < 0)
        return false;
    av_samples_set_silence(silence->extended_data, 0, chunk, m_layout.nb_channels, m_format);
    while (count > 0) {
        silence->nb_samples = static_cast<int>(std::min<int64_t>(count, chunk));
        if (!push(silence.get()))
            return false;
        count -= silence->nb_samples;
    }
    return true;
}

// With a frame size of 1024 and 1500 samples queued, the first call returns 1024 with pts 0. The
// next returns null, or with flush the last 476 with pts 1024.
AvFramePtr AudioFrameQueue::pop(bool flush) {
    const int available = av_audio_fifo_size(m_fifo.get());
    if (available <= 0 || (available < m_frameSize && !flush))
        return nullptr;
    const int count = std::min(available, m_frameSize);
    AvFramePtr frame = makeFrame();
    if (!frame)
        return nullptr;
    frame->format = m_format;
    frame->nb_samples = count;
    frame->sample_rate = m_sampleRate;
    if (av_channel_layout_copy(&frame->ch_layout, &m_layout) < 0 ||
        av_frame_get_buffer(frame.get(), 0) < 0)
        return nullptr;
    if (av_audio_fifo_read(m_fifo.get(), reinterpret_cast<void**>(frame->extended_data), count) <
        count)
        return nullptr;
    frame->pts = m_samplesOut;
    m_samplesOut += count;
    return frame;
}

} // namespace mvengine
