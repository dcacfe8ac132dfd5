#pragma once

#include "FFRecords.h"
#include "common/AvInterrupt.h"
#include "common/AvPtr.h"
#include "pipeline/PipelineFormats.h"

#include <QCoreApplication>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace mvengine {

// Demuxes and decodes the chosen streams of one CIInput: its video stream, and its audio
// stream either from the same file or from one of its extra audio files. Frames come out
// with timestamps on the source file's own timeline (0 = the start of the file).
class SourceReader {
    Q_DECLARE_TR_FUNCTIONS(SourceReader)

public:
    enum class Kind { Video, Audio };
    using FrameHandler = std::function<int(Kind kind, AVFrame* frame)>;
    using Log = std::function<void(const QString&)>;

    SourceReader();
    ~SourceReader();
    SourceReader(const SourceReader&) = delete;
    SourceReader& operator=(const SourceReader&) = delete;

    // Threads of the video decoder opened next, 0 = one per core.
    void setDecoderThreads(int threads) { m_decoderThreads = threads; }

    // Opens the files of input and the decoders of its chosen streams. stop aborts blocking
    // reads. False with a readable reason when a file cannot be read.
    bool open(const CIInput& input, const std::atomic<bool>* stop, const Log& log, QString* error);

    bool hasVideo() const { return m_video.ctx != nullptr; }
    bool hasAudio() const { return m_audio.ctx != nullptr; }
    VideoSourceFormat videoFormat() const;
    AudioSourceFormat audioFormat() const;
    // The text subtitle stream to burn in, index -1 when none.
    SubtitleBurnIn subtitles() const { return m_subtitles; }
    const QString& filePath() const { return m_path; }
    // Length of the main file in seconds, 0 when unknown.
    double durationSeconds() const;

    // Starts reading near start seconds (at the keyframe before it).
    void seek(double start);
    // Reads again from the keyframe at or before seconds (0 = the first frame), also after
    // the end of a file was reached: decoders are flushed and the end marks cleared.
    void restart(double seconds);
    // Video pictures that no other picture refers to and that are shown before seconds are
    // not decoded (reaching a seek target sooner); a negative value decodes every picture.
    void setSkipVideoBefore(double seconds) { m_skipVideoBefore = seconds; }
    // Time of the video keyframe at or before seconds from the file's index; negative when
    // the index does not say.
    double keyframeBefore(double seconds) const;

    // Presentation times of the video stream's pictures and of its key frames (its time base,
    // counted from the file's start), in order, read from the packets of the whole main file
    // without decoding. Leaves the reader at the end of the file: for a reader opened only
    // to look.
    struct VideoTimes {
        std::vector<int64_t> pictures;
        std::vector<int64_t> keyframes;
    };
    VideoTimes videoTimes(const std::atomic<bool>* stop);

    // Stops decoding a stream whose frames are no longer wanted.
    void drop(Kind kind);

    // Reads one packet and hands every frame it decodes to handler; at the end of a file,
    // flushes its decoders and hands null frames as the end marks. A handler result below
    // zero ends reading with that result. Returns 0 to go on, AVERROR_EOF when every
    // wanted stream has ended, another negative value on failure (*error says why).
    int step(const FrameHandler& handler, QString* error);

    // Frames decoded so far of a stream.
    int64_t decodedFrames(Kind kind) const;

private:
    struct Demuxer {
        std::unique_ptr<AvInterrupt> interrupt; // outlives ctx, which calls it
        AvInputFormatContextPtr ctx;
        QString path; // for messages
        QString file; // the file read, empty for a disc playlist
        qint64 sizeAtOpen = -1;
        bool eof = false;
        double lastSeconds = -1e9;
    };
    struct Decoder {
        AvCodecContextPtr ctx;
        AVStream* stream = nullptr;
        int demuxer = -1;
        int64_t origin = 0; // the file's start in stream time base
        int64_t nextPts = AV_NOPTS_VALUE;
        int64_t frames = 0;
        int errors = 0;
        bool wanted = true;
        bool ended = false;
    };

    bool openDemuxer(const QString& itemPath, const std::atomic<bool>* stop, QString* error);
    bool openDecoder(Decoder& dec, int demuxer, int streamIndex, QString* error);
    int receive(Decoder& dec, Kind kind, const FrameHandler& handler, QString* error);
    int endOfFile(int demuxer, const FrameHandler& handler, QString* error);
    bool fileIntact(const Demuxer& d) const;
    Decoder* decoderFor(int demuxer, int streamIndex);

    std::vector<Demuxer> m_demuxers;
    Decoder m_video;
    Decoder m_audio;
    SubtitleBurnIn m_subtitles;
    QString m_path;
    AvPacketPtr m_packet;
    AvFramePtr m_frame;
    Log m_log;
    double m_skipVideoBefore = -1.0;
    int m_decoderThreads = 0;
};

} // namespace mvengine
