/*
 * Runs the helper program as a child process and speaks a line protocol with it over standard
 * output: "progress" lines while it works and a "record" line with JSON as its answer. The parent
 * collects output in a buffer, cuts it into lines, and accepts the record only after the child has
 * exited normally with code 0. The printing methods at the end are the child's half of the
 * protocol, so both halves must change together.
 */
#include "common/DiscChild.h"

#include "common/AvLog.h"

extern "C" {
#include <libavutil/log.h>
}

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>

#include <cstdio>

namespace mvengine {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("DiscChild", text);
}

std::atomic<bool> g_helper{false};

// How long the child may stay silent (no progress, no record) before it counts as hung.
// Real drives spin up and seek; a minute is far beyond that.
constexpr qint64 kQuietLimitMs = 60000;

QString helperPath() {
    // Looked up once per process: the result, even an empty one, is kept, so the warning is logged
    // at most once and a helper installed later is not noticed until a restart.
    static const QString path = [] {
        const QString beside =
            QCoreApplication::applicationDirPath() + QStringLiteral("/mvdiscreader");
        if (QFileInfo(beside).isExecutable())
            return beside;
#ifdef MV_DISC_READER_INSTALLED
        const QString installed = QStringLiteral(MV_DISC_READER_INSTALLED);
        if (QFileInfo(installed).isExecutable())
            return installed;
#endif
        engineLog(AV_LOG_WARNING,
                  QStringLiteral("The disc reader helper mvdiscreader is not installed; disc "
                                 "tables are read in this process."));
        return QString();
    }();
    return path;
}

qint64 quietLimitMs() {
    // Tests shorten the wait for a child that hangs on purpose.
    bool ok = false;
    // An unset, unreadable, zero or negative value falls back to kQuietLimitMs.
    const qint64 ms = qEnvironmentVariableIntValue("MV_DISC_READER_QUIET_MS", &ok);
    return ok && ms > 0 ? ms : kQuietLimitMs;
}

// Handles the complete lines in buffer; the record line's JSON goes to record.
void takeLines(QByteArray& buffer, QByteArray& record,
               const std::function<void(int, int)>& progress) {
    qsizetype end = 0;
    // Only text up to a newline is consumed. With "progress 3 10\nprog" in the buffer, progress(3,
    // 10) is called and "prog" stays until the next read completes it.
    while ((end = buffer.indexOf('\n')) >= 0) {
        const QByteArray line = buffer.left(end);
        buffer.remove(0, end + 1);
        if (line.startsWith("progress ")) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() == 3 && progress)
                progress(parts[1].toInt(), parts[2].toInt());
        } else if (line.startsWith("record ")) {
            // Drops the seven characters of "record "; a later record line replaces an earlier
            // one.
            record = line.mid(7);
        }
    }
}

} // namespace

bool DiscChild::inProcess() {
    // The flag is tested first, so the helper itself never searches for a helper or logs that one
    // is missing.
    return g_helper.load() || helperPath().isEmpty();
}

void DiscChild::setRunningAsHelper() {
    g_helper.store(true);
}

QString DiscChild::damagedTablesText() {
    return tr("The disc's tables are damaged and cannot be read.");
}

bool DiscChild::run(const QStringList& args, QJsonObject& record, QString* error,
                    const std::atomic<bool>* cancel,
                    const std::function<void(int, int)>& progress) {
    auto fail = [&](const QString& why, const QString& log) {
        if (error)
            *error = why;
        if (!log.isEmpty())
            engineLog(AV_LOG_WARNING,
                      QStringLiteral("mvdiscreader %1: %2").arg(args.join(QLatin1Char(' ')), log));
        return false;
    };
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    // Standard error is discarded; only standard output carries the protocol.
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(helperPath(), args, QIODevice::ReadOnly);
    if (!child.waitForStarted(30000))
        return fail(damagedTablesText(), QStringLiteral("does not start"));
    QByteArray buffer;
    QByteArray json;
    QElapsedTimer quiet;
    quiet.start();
    const qint64 limit = quietLimitMs();
    while (child.state() != QProcess::NotRunning) {
        if (cancel && cancel->load()) {
            child.kill();
            child.waitForFinished();
            return fail(tr("Cancelled."), QString());
        }
        // The 100 ms wait bounds how long a cancel request goes unnoticed. Output of whatever kind
        // restarts the quiet clock, so a slow child that keeps reporting is not ended.
        if (child.waitForReadyRead(100)) {
            buffer += child.readAllStandardOutput();
            takeLines(buffer, json, progress);
            quiet.restart();
        } else if (quiet.elapsed() > limit) {
            child.kill();
            child.waitForFinished();
            return fail(damagedTablesText(), QStringLiteral("stopped answering; ended"));
        }
    }
    // The child may have written more between the last read and its exit. The extra newline
    // completes a final line that lacks one; after a complete line it only adds an empty line,
    // which takeLines ignores.
    buffer += child.readAllStandardOutput();
    buffer += '\n';
    takeLines(buffer, json, progress);
    // Checked before the JSON, so a record printed by a child that then crashed is refused.
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return fail(damagedTablesText(), QStringLiteral("ended with a fault (status %1, code %2)")
                                             .arg(int(child.exitStatus()))
                                             .arg(child.exitCode()));
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parse);
    if (json.isEmpty() || parse.error != QJsonParseError::NoError || !document.isObject())
        return fail(damagedTablesText(), QStringLiteral("answered nothing readable"));
    record = document.object();
    return true;
}

void DiscChild::printProgress(int current, int total) {
    const QByteArray line =
        "progress " + QByteArray::number(current) + ' ' + QByteArray::number(total) + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    // Standard output to a pipe is block-buffered; without the flush the parent would see silence
    // and could end a child that is working.
    std::fflush(stdout);
}

void DiscChild::printRecord(const QJsonObject& record) {
    // The compact form has no line breaks, and JSON escapes those inside strings, so the record
    // stays on one line as takeLines needs.
    const QByteArray json = QJsonDocument(record).toJson(QJsonDocument::Compact);
    std::fwrite("record ", 1, 7, stdout);
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    std::fwrite("\n", 1, 1, stdout);
    std::fflush(stdout);
}

} // namespace mvengine
