/*
 * Carries log lines from FFmpeg and the engine to Qt's logging categories and to a sink of the
 * current thread. avLogCallback joins FFmpeg's pieces into lines, engineLog passes whole lines,
 * and both end in dispatchLogLine.
 */
#include "AvLog.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

Q_LOGGING_CATEGORY(lcFfmpeg, "mv.engine.ffmpeg", QtWarningMsg)
Q_LOGGING_CATEGORY(lcEngine, "mv.engine", QtWarningMsg)

namespace mvengine {

namespace {

thread_local AvLogSinkScope* t_sink = nullptr;
// av_log_format_line2 records here whether the next piece starts a line and needs a prefix.
thread_local int t_printPrefix = 1;
thread_local QByteArray t_pending; // start of a line logged without its line end

void writeToCategory(const QLoggingCategory& category, int avLevel, const QString& line) {
    if (avLevel <= AV_LOG_ERROR)
        qCWarning(category).noquote() << line;
    else if (avLevel <= AV_LOG_INFO)
        qCInfo(category).noquote() << line;
    else
        qCDebug(category).noquote() << line;
}

void avLogCallback(void* avcl, int level, const char* fmt, va_list vl) {
    // Applied before any sink, so a higher maxLevel there brings no further FFmpeg lines.
    if (level > av_log_get_level())
        return;
    char buf[2048];
    // Formatting consumes the argument list, so it works on a copy.
    va_list copy;
    va_copy(copy, vl);
    av_log_format_line2(avcl, level, fmt, copy, buf, sizeof(buf), &t_printPrefix);
    va_end(copy);

    t_pending.append(buf);
    qsizetype end = 0;
    // One call may finish several lines or none; the rest waits in t_pending. A joined line takes
    // the level of the piece that ended it.
    while ((end = t_pending.indexOf('\n')) >= 0) {
        QByteArray line = t_pending.left(end);
        t_pending.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.trimmed().isEmpty())
            dispatchLogLine(level, QString::fromUtf8(line), true);
    }
    // Guard against a producer that never ends its line.
    if (t_pending.size() > 8192) {
        dispatchLogLine(level, QString::fromUtf8(t_pending), true);
        t_pending.clear();
    }
}

} // namespace

void dispatchLogLine(int avLevel, const QString& line, bool fromFfmpeg) {
    writeToCategory(fromFfmpeg ? lcFfmpeg() : lcEngine(), avLevel, line);
    if (AvLogSinkScope* scope = t_sink; scope && avLevel <= scope->m_maxLevel && scope->m_sink)
        scope->m_sink(avLevel, line);
}

void installAvLogRouting() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_callback(avLogCallback); });
}

AvLogSinkScope::AvLogSinkScope(AvLogSink sink, int maxLevel)
    : m_sink(std::move(sink))
    , m_maxLevel(maxLevel)
    , m_outer(t_sink) {
    installAvLogRouting();
    t_sink = this;
}

const AvLogSinkScope* AvLogSinkScope::current() {
    return t_sink;
}

AvLogSinkScope::~AvLogSinkScope() {
    // Restores the enclosing scope, so nested scopes must end in reverse order.
    t_sink = m_outer;
}

void engineLog(int avLevel, const QString& line) {
    dispatchLogLine(avLevel, line, false);
}

} // namespace mvengine
