#pragma once

#include "FFRecords.h"
#include "common/AvInterrupt.h"
#include "common/AvPtr.h"
#include "convert/ExtraParams.h"
#include "convert/KeptTags.h"
#include "convert/OutputPlan.h"
#include "convert/SafeOutputFile.h"
#include "convert/SubtitleTrack.h"

#include <QCoreApplication>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace mvengine {

// What the output keeps of its sources besides picture and sound: tags, chapters and the
// subtitle tracks. Pointers are borrowed for the writer's open().
struct KeptContent {
    const AVDictionary* fileTags = nullptr;
    const AVDictionary* videoTags = nullptr;
    std::vector<const AVDictionary*> audioTags; // one per sound track, may be null
    std::vector<ChapterMark> chapters;
    struct Subtitle {
        const SubtitleTrack* track = nullptr;
        const AVDictionary* tags = nullptr;
        int disposition = 0;
    };
    std::vector<Subtitle> subtitles;
};

// The encoders and the muxer of one output, writing into a SafeOutputFile. finish() flushes
// everything and renames the complete file over the target; destroying an unfinished writer
// removes its temporary file.
class OutputWriter {
    Q_DECLARE_TR_FUNCTIONS(OutputWriter)

public:
    using Log = std::function<void(const QString&)>;
    // Takes the encoders' packets instead of the file: with the encoder's time base.
    using PacketSink = std::function<bool(AVMediaType type, AVPacket* packet, AVRational timeBase,
                                          QString* error)>;
    // A stream written from packets encoded elsewhere.
    struct CopiedStream {
        const AVCodecParameters* parameters = nullptr; // null = no such stream
        AVRational timeBase{0, 1};
    };

    OutputWriter() = default;
    OutputWriter(const OutputWriter&) = delete;
    OutputWriter& operator=(const OutputWriter&) = delete;

    // target: the file path (no item prefix). replaceExisting: the file now at target may be
    // replaced. format: the muxer name (empty = guessed from the target's suffix). threads:
    // encoder threads, 0 = automatic.
    bool open(const QString& target, bool replaceExisting, const QString& format,
              const OutputPlan& plan, const ExtraParams& params, const QString& presetDir,
              int threads, const std::atomic<bool>* stop, const Log& log, QString* error,
              const KeptContent& kept = KeptContent());

    // The muxer open() picks for the same format and target; null when none is known.
    static const AVOutputFormat* formatFor(const QString& format, const QString& target);

    // Before open(): the encoders open as for the file, but no file is made and every packet
    // goes to sink; finish() only flushes the encoders.
    void setPacketSink(PacketSink sink) { m_sink = std::move(sink); }
    // Before open(): the file gets these streams (picture, first sound track) and no
    // encoders; writePacket() fills them.
    void setCopiedStreams(const CopiedStream& video, const CopiedStream& audio) {
        m_copiedVideo = video;
        m_copiedAudio = audio;
    }
    // A packet of a copied stream, with the time base it was encoded in.
    bool writePacket(AVMediaType type, AVPacket* packet, AVRational timeBase, QString* error);
    // The stream parameters of an open encoder (the first sound track's for audio); false
    // when there is none.
    bool encoderParameters(AVMediaType type, AVCodecParameters* out, AVRational* timeBase) const;

    bool hasVideo() const { return m_video != nullptr; }
    bool hasAudio() const { return !m_audio.empty(); }
    // Time base of the frames given to writeVideo (one tick per frame).
    AVRational videoTimeBase() const;
    // Samples per frame the audio encoder takes (frames of exactly this size, except the
    // last one).
    int audioFrameSize() const;

    // Encodes one frame (pts in the encoder's time base) and writes the packets it yields.
    bool writeVideo(AVFrame* frame, QString* error);
    // track: the sound track, 0 … plan.audioTracks - 1.
    bool writeAudio(AVFrame* frame, QString* error, int track = 0);
    // Writes a packet of subtitle track index (times in that track's timeBase()).
    bool writeSubtitle(int index, AVPacket* packet, QString* error);

    // Files the finished output must never replace (the sources). Before finish().
    void setProtectedPaths(const QStringList& paths) { m_file.setProtectedPaths(paths); }
    // Flushes the encoders, writes the trailer, closes the file and moves it to the target,
    // or to a free numbered name beside it when the target's name was taken meanwhile.
    bool finish(QString* error);
    // Where the output went (after finish) or is to go.
    const QString& outputPath() const { return m_file.targetPath(); }
    const QString& requestedPath() const { return m_file.requestedPath(); }
    // Drops the unfinished output.
    void abandon();

private:
    bool openVideo(const AVCodec* codec, const OutputPlan& plan, const ExtraParams& params,
                   const QString& presetDir, int threads, bool applyParams, QString* error);
    bool openAudio(const OutputPlan& plan, const ExtraParams& params, const QString& presetDir,
                   int threads, QString* error);
    bool addStreams(const KeptContent& kept, QString* error);
    bool write(AVPacket* packet, QString* error);
    bool addCopiedStreams(const OutputPlan& plan, const ExtraParams& params,
                          const KeptContent& kept, QString* error);
    bool openFile(const std::atomic<bool>* stop, const KeptContent& kept, QString* error);
    bool encode(AVCodecContext* enc, AVStream* st, AVFrame* frame, QString* error);
    bool checkIo(QString* error);

    // Declared so that the muxer closes its file before the interrupt state it calls and
    // the temporary file it writes go away.
    SafeOutputFile m_file;
    std::unique_ptr<AvInterrupt> m_interrupt;
    AvOutputFormatContextPtr m_muxer;
    AvCodecContextPtr m_video;
    std::vector<AvCodecContextPtr> m_audio; // one encoder per sound track
    AVStream* m_videoStream = nullptr;
    std::vector<AVStream*> m_audioStreams;
    std::vector<AVStream*> m_subtitleStreams;
    std::vector<AVRational> m_subtitleTimeBases;
    AvPacketPtr m_packet;
    Log m_log;
    bool m_headerWritten = false;
    PacketSink m_sink;
    CopiedStream m_copiedVideo;
    CopiedStream m_copiedAudio;
};

} // namespace mvengine
