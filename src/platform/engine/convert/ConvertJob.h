#pragma once

#include "common/ThreadBudget.h"
#include "convert/AudioFrameQueue.h"
#include "convert/ConvertHost.h"
#include "convert/ConvertPart.h"
#include "convert/ConvertTask.h"
#include "convert/ConvertWatchdog.h"
#include "convert/DecodeStage.h"
#include "convert/KeptStreams.h"
#include "convert/OutputPlan.h"
#include "convert/OutputWriter.h"
#include "convert/PreviewPicture.h"
#include "convert/SourceReader.h"
#include "pipeline/FilterGraph.h"
#include "pipeline/WatermarkPicture.h"

#include <QCoreApplication>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace mvengine {

// Converts one task: reads its sources in order, runs each through its own pipeline into
// the common output format, and encodes them into one output file.
class ConvertJob {
    Q_DECLARE_TR_FUNCTIONS(ConvertJob)

public:
    enum class Result { Done, Failed, Canceled };

    // part: convert only that part of the task, its packets going to the part's sink.
    ConvertJob(const ConvertTask& task, const ConvertSettings& settings, QSize previewSize,
               ConvertHost& host, ConvertPart* part = nullptr);
    ~ConvertJob();

    // Runs the whole task on the calling thread. Failed comes with the reason in error().
    Result run();
    const QString& error() const { return m_error; }

    // What a source offers, as the output plan needs it.
    static SourceSummary summaryOf(const SourceReader& reader, const CIInput& input);
    // The files a task reads; its output never replaces one of them.
    static QStringList sourcePathsOf(const ConvertTask& task);

private:
    struct Segment;
    struct AudioLane;

    bool prepare();
    // Opens the encoders and the output file (or the part's sink).
    bool openOutput();
    // Starts decoding the current source on a stage of its own, when staged.
    void startDecoding();
    // Sets the video bit rate that gives the output the size the parameters ask for.
    void aimAtTargetSize();
    bool startSegment(size_t index);
    bool runSegment();
    // Decodes the current source to its end, handing every frame to onFrame.
    bool readSource();
    bool readSourceInline();
    // Stops decoding one stream of the current source (track: the sound track).
    void dropSource(SourceReader::Kind kind, int track = 0);
    bool endSegment();
    int onFrame(SourceReader::Kind kind, int track, AVFrame* frame);
    int onPacket(int subtitle, AVPacket* packet);
    bool startAudio(AudioLane& lane, int track);
    // from: source time, in seconds, of the first picture of a pipeline rebuilt mid-source
    // (negative for the first pipeline); the length still to convert counts from there.
    bool buildVideoGraph(const VideoSourceFormat& format, double from = -1.0);
    // sourceEnds false: the pipeline ends for a rebuild and the source's picture goes on.
    bool drainVideo(bool sourceEnds = true);
    bool drainAudio(AudioLane& lane);
    bool drainAllAudio();
    bool pullGenerated();
    static void endInput(FilterGraph& graph, int64_t end);
    bool encodeVideo(AVFrame* frame);
    bool encodeAudio(bool flush);
    void progress(double seconds);
    // The sum of the lengths the sources give the output, 0 when one of them is unknown.
    double expectedSeconds() const;
    // Changes whenever the conversion comes further: output written, sources read.
    int64_t progressMarker() const;
    bool stillMoving();
    Result fail(const QString& reason);

    const ConvertTask& m_task;
    ConvertSettings m_settings;
    ThreadBudget m_budget;
    ConvertHost& m_host;
    PreviewPicture m_preview;

    std::vector<std::unique_ptr<SourceReader>> m_readers;
    OutputPlan m_plan;
    ExtraParams m_params;
    KeptStreams m_kept;
    OutputWriter m_writer;
    std::vector<std::unique_ptr<AudioFrameQueue>> m_audioQueues; // one per sound track
    std::unique_ptr<Segment> m_seg;
    ConvertPart* m_part = nullptr;
    std::unique_ptr<DecodeStage> m_startedStage; // started before the output was opened
    DecodeStage* m_stage = nullptr;              // while a source is read
    AvFramePtr m_filtered;

    int64_t m_videoOffset = 0; // first frame number of the current source
    int64_t m_audioOffset = 0; // first sample number of the current source
    int64_t m_lastVideoPts = -1;
    int m_lastProgress = -1;
    int64_t m_framesIn = 0; // decoded frames handed to the pipelines
    ConvertWatchdog m_watchdog;
    QString m_error;
};

} // namespace mvengine
