/*
 * Tests the progress dialog and the failure dialog of an add request on their own, without a
 * model. The tests set values through the dialogs' methods and read them back from child widgets
 * found by object name, so a renamed widget breaks them. Zoom and modal answers are shared by the
 * whole program, which is why cleanup() resets them after each test. Exporting blocks in a save
 * dialog, so the export tests queue a call of answerSaveDialog() first and let it run inside that
 * dialog's event loop.
 */
#include "LxModalHook.h"
#include "LxResourceMgr.h"
#include "MvAddFileProcessingDlg.h"
#include "MvAddFileResultDlg.h"
#include "MvTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The progress dialog and the failure list of an add request.
class TstAddFileDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { mvtest::enterTestMode(); }
    // Runs after each test and each data row, also when one fails, so the 1.5 zoom of
    // minimumSizeFollowsZoom() and the message answer of exportFailures() do not reach the next
    // test.
    void cleanup() {
        LxModalHook::clear();
        LxResourceMgr::instance()->setZoomDPI(0);
    }

    void processingForm() {
        MvAddFileProcessingDlg dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("MvAddFileProcessingDlg"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Add File(s)"));
        // The search covers all descendants and accepts a widget of whatever class; the name is
        // passed as the message so that a failure tells which one is absent.
        for (const char* name :
             {"stackedWidget", "page", "page_2", "lblProcessFilePath", "lblProcessResult",
              "loadProgress", "lblInfo", "lblScan", "progressBar", "btnCancel",
              "frmButtonBoxBackGround", "lxDialogExClient", "frmContent", "frmContentContainer"})
            QVERIFY2(dialog.findChild<QWidget*>(QString::fromLatin1(name)), name);
        // The masked value is zero only when both hints are absent; one of them alone fails the
        // check.
        QVERIFY(!(dialog.windowFlags() &
                  (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        auto* stack = dialog.findChild<QStackedWidget*>("stackedWidget");
        dialog.setPage(true);
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_2"));
        QCOMPARE(dialog.findChild<QLabel*>("lblInfo")->text(),
                 QStringLiteral("Scanning. Please wait a moment."));
        // A QProgressBar whose minimum and maximum are both 0 shows a busy indicator, which suits
        // a scan of unknown length.
        QCOMPARE(dialog.findChild<QProgressBar*>("progressBar")->maximum(), 0);
        dialog.setPage(false);
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page"));

        dialog.setResultText(QStringLiteral("Succeeded"));
        QCOMPARE(dialog.findChild<QLabel*>("lblProcessResult")->text(),
                 QStringLiteral("Result:Succeeded"));
        // One file may give several results: the bar stays full.
        auto* bar = dialog.findChild<QProgressBar*>("loadProgress");
        QVERIFY(!bar->isTextVisible());
        dialog.setProgressMaximum(3);
        dialog.setProgressValue(2);
        QCOMPARE(bar->value(), 2);
        // QProgressBar ignores a value above its maximum, so passing 5 straight on would leave the
        // bar at 2. The expected 3 shows that the dialog limits the value first.
        dialog.setProgressValue(5);
        QCOMPARE(bar->value(), 3);
    }

    void processingPathElided() {
        MvAddFileProcessingDlg dialog;
        // Eliding depends on the label's real width, so the dialog gets a fixed starting size and
        // must be on screen before a path is set.
        dialog.resize(420, 160);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* label = dialog.findChild<QLabel*>("lblProcessFilePath");
        dialog.setProcessingFilePath(QStringLiteral("/short.mp4"));
        QCOMPARE(label->text(), QStringLiteral("Processing:/short.mp4"));
        // 311 characters, far more than a 420 pixel dialog can show.
        const QString longPath =
            QStringLiteral("/media/") + QString(300, QLatin1Char('x')) + ".mp4";
        dialog.setProcessingFilePath(longPath);
        QVERIFY(label->text().startsWith(QStringLiteral("Processing:/media/x")));
        // U+2026 is the ellipsis. It stands at the end, so the start of the path stays readable
        // and the tail is cut.
        QVERIFY(label->text().endsWith(QChar(0x2026)));
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
        // A long path must be shortened to fit the label, not widen the dialog to fit the path.
        QVERIFY(dialog.width() < 1000);
    }

    // Cancel, Escape and the close button only raise the flag and tell the model.
    void processingCancel_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel button") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("window close") << 2;
    }

    // Runs once per row with a new dialog, as the cancelled flag stays set after the first cancel.
    void processingCancel() {
        QFETCH(int, how);
        MvAddFileProcessingDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QSignalSpy cancelled(&dialog, &MvAddFileProcessingDlg::userCancelProcess);
        QVERIFY(!dialog.isCancelled());
        // The three ways enter the dialog at different points: a button's click, a key event and a
        // close event. The checks below are the same for all of them.
        if (how == 0)
            dialog.findChild<QPushButton*>("btnCancel")->click();
        else if (how == 1)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
        QCOMPARE(cancelled.count(), 1);
        QVERIFY(dialog.isCancelled());
        // Cancelling does not hide the dialog. It takes accept() to close it, and that must still
        // work after a cancel.
        QVERIFY(dialog.isVisible());
        dialog.accept();
        QVERIFY(!dialog.isVisible());
    }

    // The first pair of dialogs has to be built before the zoom is set, the second pair after it,
    // since the test compares sizes taken at construction.
    void minimumSizeFollowsZoom() {
        MvAddFileProcessingDlg plain;
        MvAddFileResultDlg plainResult;
        LxResourceMgr::instance()->setZoomDPI(1.5);
        MvAddFileProcessingDlg zoomed;
        MvAddFileResultDlg zoomedResult;
        QCOMPARE(zoomed.minimumWidth(), qRound(plain.minimumWidth() * 1.5));
        // 500 x 300 times 1.5 gives 750 x 450.
        QCOMPARE(zoomedResult.minimumSize(), QSize(750, 450));
        // A dialog that already exists keeps its size when the zoom changes.
        QCOMPARE(plainResult.minimumSize(), QSize(500, 300));
    }

    // The expected header width grows with the digits of the row count: 18 for one digit, 28 for
    // two, 38 for three. The rows 9 and 10 sit on either side of the first step, and an empty
    // table counts as one digit.
    void resultTable_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("headerWidth");
        QTest::newRow("empty") << 0 << 18;
        QTest::newRow("9 rows") << 9 << 18;
        QTest::newRow("10 rows") << 10 << 28;
        QTest::newRow("100 rows") << 100 << 38;
    }

    void resultTable() {
        QFETCH(int, rows);
        QFETCH(int, headerWidth);
        MvAddFileResultDlg dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Add File"));
        auto* info = dialog.findChild<QLabel*>("lblInfo");
        QCOMPARE(info->text(), QStringLiteral("Failed to add the following file(s):"));
        dialog.setInfoText(QStringLiteral("Failed: 2"));
        QCOMPARE(info->text(), QStringLiteral("Failed: 2"));
        QVERIFY(dialog.findChild<QPushButton*>("btnExport"));

        QStringList paths;
        QStringList reasons;
        // Each row gets its own path and reason, so a swapped or shifted row shows up in the
        // comparison below.
        for (int i = 0; i < rows; ++i) {
            paths << QStringLiteral("/videos/file%1.mp4").arg(i);
            reasons << QStringLiteral("reason %1").arg(i);
        }
        dialog.setFailedFiles(paths, reasons);
        auto* table = dialog.findChild<QTableWidget*>("tblFailedFiles");
        QCOMPARE(table->rowCount(), rows);
        QCOMPARE(table->columnCount(), 2);
        QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("File Name"));
        QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Reason"));
        QCOMPARE(table->columnWidth(0), 200);
        QVERIFY(table->horizontalHeader()->stretchLastSection());
        QCOMPARE(table->verticalHeader()->minimumWidth(), headerWidth);
        for (int row = 0; row < rows; ++row) {
            QCOMPARE(table->item(row, 0)->text(), paths.at(row));
            // The tool tip carries the full text, which a column of 200 pixels may cut off.
            QCOMPARE(table->item(row, 0)->toolTip(), paths.at(row));
            QCOMPARE(table->item(row, 1)->text(), reasons.at(row));
            QCOMPARE(table->item(row, 1)->toolTip(), reasons.at(row));
        }
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.findChild<QPushButton*>("btnOK")->click();
        // One click must end the dialog once; a second finished() would mean that the button is
        // connected twice.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // Export through the save dialog: one line per failure, path, tab, reason.
    void exportList() {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("failures.txt"));
        MvAddFileResultDlg dialog;
        dialog.setFailedFiles({"/a/one.mp4", "/b/two words.avi"},
                              {"Failed to load file.", "No audio found."});
        QString proposed;
        // Queued before the click, because click() returns only after the save dialog has closed.
        // The captured locals are still alive then, as this function is waiting in that call.
        QTimer::singleShot(0, this, [&] { answerSaveDialog(target, &proposed); });
        dialog.findChild<QPushButton*>("btnExport")->click();
        QCOMPARE(proposed, QStringLiteral("loadError.txt"));
        // Opened without the Text flag, so the bytes are compared as they are in the file. The
        // last line ends in a newline too.
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(
            file.readAll(),
            QByteArray("/a/one.mp4\tFailed to load file.\n/b/two words.avi\tNo audio found.\n"));
    }

    // A cancelled save writes nothing and says nothing; a file that cannot be written is
    // reported.
    void exportFailures() {
        QTemporaryDir dir;
        MvAddFileResultDlg dialog;
        dialog.setFailedFiles({"/a/one.mp4"}, {"Failed to load file."});
        QStringList messages;
        // Collects the message texts and answers Ok, so a message box does not stop the test.
        LxModalHook::setMessageAnswer([&messages](const LxModalHook::Message& message) {
            messages << message.text;
            return QDialogButtonBox::Ok;
        });
        // The empty name makes answerSaveDialog() cancel.
        QTimer::singleShot(0, this, [this] { answerSaveDialog(QString(), nullptr); });
        dialog.onExport();
        QVERIFY(messages.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 0);

        // The parent folder does not exist and opening a file does not create it, so writing fails
        // whatever rights the test runs with.
        const QString unwritable = dir.filePath(QStringLiteral("missing-folder/list.txt"));
        // The name is captured by value, so the queued call does not depend on the local.
        QTimer::singleShot(0, this, [this, unwritable] { answerSaveDialog(unwritable, nullptr); });
        dialog.onExport();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.at(0).contains(unwritable), qPrintable(messages.at(0)));
        QVERIFY(!QFileInfo::exists(unwritable));
    }

private:
    // Answers the save dialog that is open now: the file name given, or cancel when empty.
    void answerSaveDialog(const QString& fileName, QString* proposed) {
        auto* fileDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // The timer may fire before the save dialog is up or while another widget is modal. The
        // call then queues itself again every 10 ms, with its arguments copied, so `proposed` must
        // stay valid until a file dialog has been answered.
        if (!fileDialog) {
            QTimer::singleShot(10, this, [=] { answerSaveDialog(fileName, proposed); });
            return;
        }
        // Read before selectFile() below replaces the suggested name. The path is cut to its file
        // name because the folder varies.
        if (proposed && !fileDialog->selectedFiles().isEmpty())
            *proposed = QFileInfo(fileDialog->selectedFiles().constFirst()).fileName();
        if (fileName.isEmpty()) {
            fileDialog->reject();
            return;
        }
        fileDialog->selectFile(fileName);
        // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual, so QFileDialog's own version still runs.
        static_cast<QDialog*>(fileDialog)->accept(); // as the Save button does
    }
};

// Supplies main() with the application object the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstAddFileDialogs)
#include "tst_addfiledialogs.moc"
