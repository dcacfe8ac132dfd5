#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

namespace mvengine {

// The disc reader helper (mvdiscreader), a child process of ours that parses a disc's tables
// and probes its titles: whatever libdvdread, libbluray or the demuxers do on a damaged or
// crafted disc happens there, and a fault costs one refused disc, never this process. The
// child prints progress lines and ends with one line holding its answer, a plain JSON record.
class DiscChild {
public:
    // True when disc tables are read in this process: in the helper itself, or when no
    // helper is installed beside the program (logged once).
    static bool inProcess();
    // Marks this process as the helper (its main calls it first).
    static void setRunningAsHelper();

    // Runs the helper with args. Each "progress <current> <total>" line goes to progress;
    // the record is the JSON of the final "record" line. False with the reason in error:
    // "Cancelled." when cancel was set, and the damaged-tables text when the child died,
    // stayed silent too long or answered nothing readable.
    static bool run(const QStringList& args, QJsonObject& record, QString* error,
                    const std::atomic<bool>* cancel = nullptr,
                    const std::function<void(int, int)>& progress = {});

    // The helper's side: writes a progress line or the final record to standard output.
    static void printProgress(int current, int total);
    static void printRecord(const QJsonObject& record);

    static QString damagedTablesText();
};

} // namespace mvengine
