/*
 * Puts test files on disk and answers the add-file dialogs in place of a user. The file helpers
 * create missing folders themselves and return false when a step fails, so a test can wrap them in
 * QVERIFY. AddDialogDriver installs an answer in LxModalHook that tells the dialogs apart by class
 * and writes what they show into the caller's DialogLog. The log is held by reference, so it must
 * outlive both the driver and the progress dialogs.
 */
#include "LoadingTestSupport.h"

#include "LxModalHook.h"
#include "MvAddFileProcessingDlg.h"
#include "MvAddFileResultDlg.h"
#include "MvTestSupport.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>

namespace loadtest {

bool copyFixture(const QString& fixture, const QString& target) {
    const QString source = mvtest::fixture(fixture);
    QDir().mkpath(QFileInfo(target).absolutePath());
    // QFile::copy() does not overwrite, so a file left at the target would make it fail. The
    // result of remove() is ignored because a missing target is the normal case.
    QFile::remove(target);
    return QFile::copy(source, target);
}

bool writeBroken(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The bytes follow from the index alone (0, 138, 25, ...), so each run writes the same
    // content.
    QByteArray junk;
    for (int i = 0; i < 4096; ++i)
        junk.append(static_cast<char>((i * 7919) % 251));
    // write() returns the number of bytes taken or -1, so a short write also counts as a failure.
    return file.write(junk) == junk.size();
}

bool writeManyFiles(const QString& folder, int count) {
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        // The number is padded to four digits: index 7 gives file0007.txt.
        QFile file(
            QDir(folder).filePath(QStringLiteral("file%1.txt").arg(i, 4, 10, QLatin1Char('0'))));
        if (!file.open(QIODevice::WriteOnly) || file.write("x", 1) != 1)
            return false;
    }
    return true;
}

AddDialogDriver::AddDialogDriver(DialogLog& log, std::function<void(LxDialogBase*)> whileRunning) {
    // `whileRunning` is copied because the constructor's parameter is gone by the time a dialog
    // calls the answer.
    LxModalHook::setDialogAnswer([&log, whileRunning](LxDialogBase* dialog) -> int {
        if (auto* progress = qobject_cast<MvAddFileProcessingDlg*>(dialog)) {
            ++log.progressRuns;
            // Counted on destruction rather than on closing, so a test that waits for
            // progressClosed goes on only once the dialog is gone.
            QObject::connect(progress, &QObject::destroyed, [&log] { ++log.progressClosed; });
            log.windowTitles.append(progress->windowTitle());
            auto* bar = progress->findChild<QProgressBar*>(QStringLiteral("loadProgress"));
            log.progressMaximum = bar->maximum();
            // valueChanged comes only when the value differs, so setting the same value twice
            // leaves one entry.
            QObject::connect(bar, &QProgressBar::valueChanged, bar,
                             [&log](int value) { log.progressValues.append(value); });
            QEventLoop loop;
            // Connected before `whileRunning` is called, so a close during that call is not
            // followed by a missed quit() for a dialog still open.
            QObject::connect(progress, &QDialog::finished, &loop, &QEventLoop::quit);
            if (whileRunning)
                whileRunning(progress);
            // If `whileRunning` has already closed the dialog, finished() is past and exec() would
            // wait for a signal that does not come again.
            if (progress->isVisible())
                loop.exec();
            return LxModalHook::UseDialogResult;
        }
        if (auto* result = qobject_cast<MvAddFileResultDlg*>(dialog)) {
            ++log.resultRuns;
            log.resultInfo = result->findChild<QLabel*>(QStringLiteral("lblInfo"))->text();
            auto* table = result->findChild<QTableWidget*>(QStringLiteral("tblFailedFiles"));
            // Paths and reasons are those of the latest result dialog, while the run counters and
            // progressValues add up until the test assigns a new log.
            log.resultPaths.clear();
            log.resultReasons.clear();
            for (int row = 0; row < table->rowCount(); ++row) {
                log.resultPaths.append(table->item(row, 0)->text());
                log.resultReasons.append(table->item(row, 1)->text());
            }
            return QDialog::Accepted;
        }
        // Dialogs of other classes are turned down at once and leave no trace in the log.
        return QDialog::Rejected;
    });
}

// Declare the log before the driver: locals are destroyed in reverse order, so the answer is
// removed while the log it refers to still exists.
AddDialogDriver::~AddDialogDriver() {
    LxModalHook::clear();
}

} // namespace loadtest
