#pragma once

#include "FFRecords.h"
#include "common/AvInterrupt.h"
#include "common/AvPtr.h"
#include "pipeline/PipelineFormats.h"

#include <QCoreApplication>
#include <QString>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace mvengine {

class BitmapSubtitleBurner;

// Demuxes and decodes the chosen streams of one CIInput: its video stream, and its audio
// stream either from the same file or from one of its extra audio files. Frames come out
// with timestamps on the source file's own timeline (0 = the start of the file). On request
// it also decodes the file's further sound tracks and hands over the packets of its
// subtitle streams, for an output that keeps them.
class SourceReader {
    Q_DECLARE_TR_FUNCTIONS(SourceReader)

public:
    enum class Kind { Video, Audio };
    using FrameHandler = std::function<int(Kind kind, AVFrame* frame)>;
    // track: 0 for the video and the chosen sound track, 1 … for the further sound tracks.
    using TrackFrameHandler = std::function<int(Kind kind, int track, AVFrame* frame)>;
    // subtitle: the index into keptSubtitles(); the packet's times are on the file's own
    // timeline, in the stream's time base.
    using PacketHandler = std::function<int(int subtitle, AVPacket* packet)>;
    using Log = std::function<void(const QString&)>;

    // What open() keeps besides the chosen streams.
    struct Keep {
        bool allAudio = false; // every further sound track of the main file
        // Subtitle streams handed over as packets: none, all, or the one stream id.
        enum class Subtitles { None, All, One } subtitles = Subtitles::None;
        int subtitleId = -1;
    };

    SourceReader();
    ~SourceReader();
    SourceReader(const SourceReader&) = delete;
    SourceReader& operator=(const SourceReader&) = delete;

    // Threads of the video decoder opened next, 0 = one per core.
    void setDecoderThreads(int threads) { m_decoderThreads = threads; }
    // What the next open() keeps besides the chosen streams.
    void setKeep(const Keep& keep) { m_keep = keep; }

    // Opens the files of input and the decoders of its chosen streams. stop aborts blocking
    // reads. False with a readable reason when a file cannot be read.
    bool open(const CIInput& input, const std::atomic<bool>* stop, const Log& log, QString* error);

    bool hasVideo() const { return m_video.ctx != nullptr; }
    bool hasAudio() const { return m_audio.ctx != nullptr; }
    VideoSourceFormat videoFormat() const;
    AudioSourceFormat audioFormat() const;
    // Sound tracks decoded: the chosen one (0) and the further ones kept (1 …).
    int audioTrackCount() const;
    AudioSourceFormat audioFormat(int track) const;
    const AVStream* audioStream(int track) const;
    // The subtitle streams whose packets step() hands over, in file order.
    const std::vector<AVStream*>& keptSubtitles() const { return m_subtitleStreams; }
    // The main file, for its tags and chapters; never null after a successful open().
    const AVFormatContext* mainFormat() const;
    // The main file's start, in AV_TIME_BASE units (0 when it does not say).
    int64_t mainStartTime() const;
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

    // Stops decoding a stream whose frames are no longer wanted (for Audio the chosen
    // sound track; dropTrack names a further one).
    void drop(Kind kind);
    void dropTrack(int track);

    // Reads one packet and hands every frame it decodes to handler; at the end of a file,
    // flushes its decoders and hands null frames as the end marks. A handler result below
    // zero ends reading with that result. Returns 0 to go on, AVERROR_EOF when every
    // wanted stream has ended, another negative value on failure (*error says why).
    int step(const FrameHandler& handler, QString* error);
    // The same, with the further sound tracks' frames and the kept subtitles' packets.
    int stepTracks(const TrackFrameHandler& handler, const PacketHandler& packets, QString* error);

    // Frames decoded so far of a stream.
    int64_t decodedFrames(Kind kind) const;

private:
    struct ParserCloser {
        void operator()(AVCodecParserContext* p) const { av_parser_close(p); }
    };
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
        std::unique_ptr<AVCodecParserContext, ParserCloser> parser; // splits packets into frames
    };

    bool openDemuxer(const QString& itemPath, const std::atomic<bool>* stop, QString* error);
    bool openDecoder(Decoder& dec, int demuxer, int streamIndex, QString* error);
    void openMoreStreams(const CIInput& input, QString* error);
    int receive(Decoder& dec, const TrackFrameHandler& handler, QString* error);
    int endOfFile(int demuxer, const TrackFrameHandler& handler, QString* error);
    bool fileIntact(const Demuxer& d) const;
    // Opens the burner of a picture subtitle stream; false when it cannot start.
    bool openBurner(AVStream* st);
    // Splits a packet into frames with the decoder's parser and decodes them; a null packet
    // flushes what the parser holds.
    int sendParsed(Decoder& dec, AVPacket* pkt, const TrackFrameHandler& handler, QString* error);
    void noteSendResult(Decoder& dec, int ret);
    // Holds a decoded picture until the subtitles shown on it have been read.
    int holdForSubtitles(Decoder& dec, const TrackFrameHandler& handler, AVFrame* frame);
    // Burns the subtitles into the held pictures shown up to until (seconds) and hands them on.
    int releaseHeld(const TrackFrameHandler& handler, double until);
    Decoder* decoderFor(int demuxer, int streamIndex);
    std::vector<Decoder*> decoders();
    std::vector<const Decoder*> decoders() const;
    Kind kindOf(const Decoder* dec) const { return dec == &m_video ? Kind::Video : Kind::Audio; }
    int trackOf(const Decoder* dec) const;

    std::vector<Demuxer> m_demuxers;
    Decoder m_video;
    Decoder m_audio;
    std::vector<Decoder> m_moreAudio;
    std::vector<AVStream*> m_subtitleStreams;
    Keep m_keep;
    SubtitleBurnIn m_subtitles;
    std::unique_ptr<BitmapSubtitleBurner> m_burner; // a picture subtitle stream burned in
    std::deque<AvFramePtr> m_held;                  // pictures waiting for their subtitles
    QString m_path;
    AvPacketPtr m_packet;
    AvFramePtr m_frame;
    Log m_log;
    double m_skipVideoBefore = -1.0;
    int m_decoderThreads = 0;
};

} // namespace mvengine
