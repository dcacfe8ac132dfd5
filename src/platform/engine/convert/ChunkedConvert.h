#pragma once

#include "common/AvLog.h"
#include "common/CoreLedger.h"
#include "convert/ConvertHost.h"
#include "convert/ConvertJob.h"
#include "convert/ConvertPart.h"
#include "convert/ConvertTask.h"
#include "convert/KeptStreams.h"
#include "convert/OutputPlan.h"
#include "convert/PacketSpool.h"

#include <QCoreApplication>
#include <QSize>
#include <QString>

#include <atomic>
#include <memory>
#include <vector>

namespace mvengine {

// Converts one long item in chunks: its picture is cut at source key frames into stretches
// of near equal length, each encoded on threads of its own with the output's settings (each
// starting with a key frame, constant quality per chunk); the sound is encoded once, as a
// whole. The encoded packets wait in temporary files beside the output and are then joined
// into the output file with continuous timestamps, so it holds one stream with the frames
// and timing of a single encode. Stop, pause, progress and preview cover every chunk.
class ChunkedConvert {
    Q_DECLARE_TR_FUNCTIONS(ChunkedConvert)

public:
    ChunkedConvert(const ConvertTask& task, const ConvertSettings& settings, QSize previewSize,
                   ConvertHost& host);
    ~ChunkedConvert();

    // Whether the task is converted in chunks (false: in one piece, the reason logged).
    bool plan();
    int chunkCount() const { return int(m_starts.size()) + 1; }
    // Converts and joins; Failed comes with the reason in error().
    ConvertJob::Result run();
    const QString& error() const { return m_error; }

    // How many chunks a conversion makes when left to choose: -1 = when it pays, 0 = never,
    // N = N chunks for every item that has the key frames for them. Process-wide.
    static void setDefaultChunks(int chunks);
    static int defaultChunks();

private:
    class PartHost;
    struct Part;

    bool refuse(const QString& reason);
    int chooseChunkCount(int available) const;
    void startPart(Part& part, CoreLedger::Claim claim);
    // Starts the next chunk when cores are free for it; false when none was started.
    bool startWaitingPart();
    void superviseParts();
    bool join();

    const ConvertTask& m_task;
    ConvertSettings m_settings;
    QSize m_previewSize;
    ConvertHost& m_host;
    OutputPlan m_plan;
    ExtraParams m_params;
    double m_spanStart = 0.0;    // seconds of the source where the output starts
    double m_length = 0.0;       // seconds of output
    AVRational m_timeBase{1, 1}; // of the source's video stream
    std::vector<int64_t> m_starts;
    int64_t m_endPts = AV_NOPTS_VALUE; // where a trimmed item's picture ends
    int m_claimPerChunk = 1;           // cores a chunk takes of the machine's
    AvLogSink m_logSink;               // where the chunks' threads log
    int m_logLevel = 0;
    int m_available = 1; // cores the chunks share

    KeptStreams m_kept;                         // the source's tags and chapters
    std::vector<std::unique_ptr<Part>> m_parts; // the chunks in order, then the sound
    std::atomic<bool> m_abort{false};
    std::atomic<int> m_previewPart{0};
    QString m_error;
};

} // namespace mvengine
