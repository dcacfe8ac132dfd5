#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class LxDialogBase;

namespace loadtest {

// Copies a generated fixture to `target` (folders made as needed); fails the test otherwise.
bool copyFixture(const QString& fixture, const QString& target);
// Writes bytes that no demuxer takes for media.
bool writeBroken(const QString& path);
// Writes `count` files of one byte named file0000.txt ... into `folder`.
bool writeManyFiles(const QString& folder, int count);

// What the add-file dialogs showed while a request ran, collected through the modal hook.
struct DialogLog {
    int progressRuns = 0;   // progress dialogs run modally
    int progressClosed = 0; // progress dialogs destroyed after their run
    int progressMaximum = -1;
    QList<int> progressValues; // every value the bar took, in order
    QStringList windowTitles;
    int resultRuns = 0; // result dialogs run
    QString resultInfo;
    QStringList resultPaths;
    QStringList resultReasons;
};

// Installs a dialog answer for the add-file dialogs: a progress dialog runs its own event loop
// until it is closed (so the worker's results arrive as they would), calling `whileRunning`
// once first; a result dialog is read into the log and accepted. Removes itself when
// destroyed.
class AddDialogDriver {
public:
    explicit AddDialogDriver(DialogLog& log, std::function<void(LxDialogBase*)> whileRunning = {});
    ~AddDialogDriver();
    AddDialogDriver(const AddDialogDriver&) = delete;
    AddDialogDriver& operator=(const AddDialogDriver&) = delete;
};

} // namespace loadtest
