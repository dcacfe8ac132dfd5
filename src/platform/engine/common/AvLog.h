#pragma once

#include <QLoggingCategory>
#include <QString>

#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcFfmpeg) // lines of FFmpeg's libraries ("mv.engine.ffmpeg")
Q_DECLARE_LOGGING_CATEGORY(lcEngine) // the engine's own lines ("mv.engine")

namespace mvengine {

// Routes av_log into the lcFfmpeg category (once per process; every engine entry point
// calls it, later calls do nothing). Lines are assembled per thread, so pieces of one
// message logged without a line end come out as one line.
void installAvLogRouting();

// Receives whole log lines (without line end) logged on the thread that installed it.
using AvLogSink = std::function<void(int avLevel, const QString& line)>;

// Writes one assembled line to its category and to the current thread's sink (internal).
void dispatchLogLine(int avLevel, const QString& line, bool fromFfmpeg);

// While alive, every av_log line logged on the constructing thread at or below maxLevel
// (AV_LOG_* value) also goes to sink, and so do the engine's own lines logged with
// engineLog() on that thread. Scopes nest: the innermost one receives. Must be destroyed
// on the thread that created it. Lines that FFmpeg logs from its own worker threads
// (frame-threaded decoders, encoder look-ahead threads) reach only the category.
// Categories show warnings and errors by default; QT_LOGGING_RULES enables the rest.
class AvLogSinkScope {
public:
    explicit AvLogSinkScope(AvLogSink sink, int maxLevel = 32 /* AV_LOG_INFO */);
    ~AvLogSinkScope();
    AvLogSinkScope(const AvLogSinkScope&) = delete;
    AvLogSinkScope& operator=(const AvLogSinkScope&) = delete;

    // The innermost scope of the calling thread, null when there is none; a thread that
    // works for another one opens a scope with the same sink and level to log into it.
    static const AvLogSinkScope* current();
    const AvLogSink& sink() const { return m_sink; }
    int maxLevel() const { return m_maxLevel; }

private:
    friend void dispatchLogLine(int avLevel, const QString& line, bool fromFfmpeg);
    AvLogSink m_sink;
    int m_maxLevel;
    AvLogSinkScope* m_outer;
};

// Logs one of the engine's own lines to lcEngine and to the current thread's sink.
// avLevel is an AV_LOG_* value (AV_LOG_ERROR, AV_LOG_WARNING, AV_LOG_INFO, …).
void engineLog(int avLevel, const QString& line);

} // namespace mvengine
