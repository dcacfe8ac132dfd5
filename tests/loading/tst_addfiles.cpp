/*
 * Sends add requests to MvVideoModel with real files and checks the rows, the signals and what the
 * dialogs showed. The mixed folder and the profiles are built once, while init() gives each test
 * an empty model under a QAbstractItemModelTester. Most tests set up a DialogLog and an
 * AddDialogDriver, make a request and let a QTRY_ macro run the event loop until progressClosed
 * reaches the expected count. Requests do their work from that loop, so rows and log may be read
 * only after the wait. A few tests call the synchronous steps directly through SyncModel.
 */
#include "LoadingTestSupport.h"
#include "LxModalHook.h"
#include "MvAddFileProcessingDlg.h"
#include "MvCUEItem.h"
#include "MvFileInputFilter.h"
#include "MvMediaOutputItem.h"
#include "MvProfileModel.h"
#include "MvProfileModelItem.h"
#include "MvTestSupport.h"
#include "MvVideoItem.h"
#include "MvVideoModel.h"
#include "MvVideoModelItemContainer.h"
#include "MvVideoView.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The model with the synchronous loading steps opened up, as a subclass would use them.
class SyncModel : public MvVideoModel {
public:
    using MvVideoModel::loadSingleVideoFile;
    using MvVideoModel::loadSubDirFiles;
};

// Reads column 0 of the top-level rows only; the tracks below a CUE sheet are not listed.
QStringList rowNames(MvVideoModel* model) {
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    return names;
}

} // namespace

// Adding files and folders to the model: the deferred start, the count, the worker's results
// arriving while the progress dialog runs, one insertion at the end, the result dialog and
// filesAppended(); cancelling, queued requests and the synchronous variant.
class TstAddFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        mvtest::enterTestMode();
        QVERIFY(m_dir.isValid());
        // Created here rather than together with the test object, so that enterTestMode() has
        // already run.
        m_profiles = std::make_unique<MvProfileModel>();
        // A folder of every kind of file the loader meets, nested once.
        m_mixed = m_dir.filePath(QStringLiteral("mixed"));
        // The letters a to h fix the order in which the folder is walked, and the expected lists
        // in addFolder() and synchronousFolder() rely on it. There are eight files, six here and
        // two in "nested"; adding one changes the counts in both tests.
        QVERIFY(loadtest::copyFixture("clip.mp4", m_mixed + "/a_clip.mp4"));
        QVERIFY(loadtest::writeBroken(m_mixed + "/b_broken.mp4"));
        QVERIFY(loadtest::copyFixture("narrow15x200.avi", m_mixed + "/c_narrow.avi"));
        QVERIFY(loadtest::copyFixture("silent.mp4", m_mixed + "/d_silent.mp4"));
        QVERIFY(loadtest::copyFixture("audio.mp3", m_mixed + "/e_audio.mp3"));
        QFile notes(m_mixed + "/f_notes.txt");
        QVERIFY(notes.open(QIODevice::WriteOnly));
        // Opening for writing has created the file, which stays empty. It is there to be counted
        // and then refused for its format.
        notes.close();
        QVERIFY(loadtest::copyFixture("tiny16.mp4", m_mixed + "/nested/g_tiny.mp4"));
        QVERIFY(loadtest::copyFixture("audio.wav", m_mixed + "/nested/h_audio.wav"));
    }

    // Each test starts with a model without rows. The profiles and the filter are shared and
    // handed over as plain pointers.
    void init() {
        m_model = std::make_unique<SyncModel>();
        m_model->setProfileModel(m_profiles.get());
        m_model->setFileInputFilter(&m_filter);
        // The list ends with nullptr. Its order sets the column numbers used by the tests: 0 is
        // the name, 1 the output, 2 the file path.
        static const char* const columns[] = {MvVideoModelItem::mvvideo_column_name,
                                              MvVideoModelItem::mvvideo_column_output,
                                              MvVideoModelItem::mvvideo_column_filepath, nullptr};
        m_model->setShownColumns(columns);
        // Checks the model's signals and indexes through the whole test and reports a violation as
        // a test failure.
        m_tester = std::make_unique<QAbstractItemModelTester>(
            m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    // The tester refers to the model, so it goes first.
    void cleanup() {
        LxModalHook::clear();
        m_tester.reset();
        m_model.reset();
    }

    // A folder after an existing row: the kept files go to the end in walk order in one
    // insertion; the refused ones are listed with their reasons.
    void addFolder() {
        loadtest::DialogLog log;
        loadtest::AddDialogDriver driver(log);
        const QModelIndex profile = m_profiles->defaultIndex();
        // Gives the list one row, so that the test can tell appending at the end from inserting at
        // the top.
        QVERIFY(m_model->appendFile(mvtest::fixture("audio.flac"), false, profile, nullptr));
        QTRY_COMPARE(log.progressClosed, 1);
        QCOMPARE(m_model->rowCount(), 1);

        // The spies are created after the first request, so their counts belong to the folder
        // alone.
        QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
        QSignalSpy appended(m_model.get(), &MvVideoModel::filesAppended);
        QSignalSpy finished(m_model.get(), &MvVideoModel::addRequestFinished);
        // The driver holds a reference to this object, so assigning a blank log resets the
        // counters without a new driver. With progressClosed still at 1, the next wait would end
        // at once.
        log = loadtest::DialogLog();
        // With true as the second argument, videos without sound are refused. synchronousFolder()
        // passes false to its loading step and gets d_silent and g_tiny as rows.
        QVERIFY(m_model->loadFolder(m_mixed, true, profile, nullptr));
        QCOMPARE(log.progressRuns, 0); // nothing happens before the event loop runs
        QTRY_COMPARE(log.progressClosed, 1);

        QCOMPARE(log.windowTitles, QStringList{"Add File(s)"});
        // Six files in the folder and two in "nested". Refused files count as well, so the bar
        // takes every value from 1 to 8.
        QCOMPARE(log.progressMaximum, 8);
        QCOMPARE(log.progressValues, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
        QCOMPARE(inserted.count(), 1);
        // rowsInserted carries the parent, the first and the last row: 1 to 3 means three new rows
        // after the existing row 0, in one go.
        QCOMPARE(inserted.at(0).at(1).toInt(), 1);
        QCOMPARE(inserted.at(0).at(2).toInt(), 3);
        QCOMPARE(rowNames(m_model.get()), (QStringList{"audio", "a_clip", "e_audio", "h_audio"}));
        QCOMPARE(appended.count(), 1);

        QCOMPARE(log.resultRuns, 1);
        QCOMPARE(log.resultInfo, QStringLiteral("Failed: 5"));
        const QDir dir(m_mixed);
        QCOMPARE(log.resultPaths,
                 (QStringList{dir.filePath("b_broken.mp4"), dir.filePath("c_narrow.avi"),
                              dir.filePath("d_silent.mp4"), dir.filePath("f_notes.txt"),
                              dir.filePath("nested/g_tiny.mp4")}));
        // c_narrow is refused here for its missing sound, although it is also too narrow;
        // synchronousFolder() shows the size as the reason when sound is not required.
        QCOMPARE(log.resultReasons,
                 (QStringList{"Failed to load file.", "No audio found.", "No audio found.",
                              "Unsupported file formats.", "No audio found."}));
        // The end of the request tells a host the same without the dialog.
        QCOMPARE(finished.count(), 1);
        // The signal carries the number of rows added, the refused paths and their reasons. Three
        // added and five refused make up the eight files.
        QCOMPARE(finished.at(0).at(0).toInt(), 3);
        QCOMPARE(finished.at(0).at(1).toStringList(), log.resultPaths);
        QCOMPARE(finished.at(0).at(2).toStringList(), log.resultReasons);
    }

    // One file that fails: the list is unchanged, the failure is shown, nothing is announced.
    void singleFailingFile() {
        loadtest::DialogLog log;
        loadtest::AddDialogDriver driver(log);
        const QString broken = m_dir.filePath(QStringLiteral("single/broken.mp4"));
        QVERIFY(loadtest::writeBroken(broken));
        QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
        QSignalSpy appended(m_model.get(), &MvVideoModel::filesAppended);
        QVERIFY(m_model->appendFile(broken, false, m_profiles->defaultIndex(), nullptr));
        QTRY_COMPARE(log.progressClosed, 1);
        // A single file gets the title without the "(s)" that the folder request shows.
        QCOMPARE(log.windowTitles, QStringList{"Add File"});
        QCOMPARE(log.resultRuns, 1);
        QCOMPARE(log.resultInfo, QStringLiteral("Failed: 1"));
        QCOMPARE(log.resultPaths, QStringList{broken});
        QCOMPARE(log.resultReasons, QStringList{"Failed to load file."});
        QCOMPARE(inserted.count(), 0);
        // filesAppended() belongs to requests that add rows, so it must stay silent here.
        QCOMPARE(appended.count(), 0);
    }

    // A path that is neither a folder nor a file is not counted and not reported.
    void missingPathIgnored() {
        loadtest::DialogLog log;
        loadtest::AddDialogDriver driver(log);
        QVERIFY(
            m_model->appendFiles({m_dir.filePath("nothing-here.mp4"), mvtest::fixture("clip.mp4")},
                                 false, m_profiles->defaultIndex(), nullptr));
        QTRY_COMPARE(log.progressClosed, 1);
        // Two paths were passed, but the count covers only the one that exists.
        QCOMPARE(log.progressMaximum, 1);
        // Without a failure no result dialog is opened at all.
        QCOMPARE(log.resultRuns, 0);
        QCOMPARE(rowNames(m_model.get()), QStringList{"clip"});
    }

    // Two profiles and two files give four rows; the output names carry the profile only for
    // this request.
    void withProfiles() {
        loadtest::DialogLog log;
        loadtest::AddDialogDriver driver(log);
        // The test needs at least two profiles in the model, as at(1) has no fallback.
        const QList<QModelIndex> all = m_profiles->allProfileIndexes();
        const QList<QModelIndex> profiles = {all.at(0), all.at(1)};
        const QStringList files = {mvtest::fixture("clip.mp4"), mvtest::fixture("audio.mp3")};
        QVERIFY(
            m_model->appendFilesWithProfiles(files, false, profiles, true, false, nullptr, false));
        QTRY_COMPARE(log.progressClosed, 1);
        QCOMPARE(m_model->rowCount(), 4);
        // Progress counts files, not rows: two files with two profiles end at 2 although four rows
        // arrive.
        QCOMPARE(log.progressMaximum, 2);
        QCOMPARE(log.progressValues.last(), 2);
        const QStringList bases = {"clip", "clip", "audio", "audio"};
        for (int row = 0; row < 4; ++row) {
            auto* item =
                qobject_cast<MvVideoItem*>(m_model->itemByModelIndex(m_model->index(row, 0)));
            QVERIFY(item);
            // The QObject parent and the parent in the item tree are separate links, and both must
            // be set once the row is in the model.
            QCOMPARE(item->parent(), m_model.get());
            QCOMPARE(item->parentItem(), m_model->rootItem());
            // Rows go file by file and, within a file, profile by profile. Row 2 is therefore the
            // second file with the first profile: 2 % 2 = 0.
            QCOMPARE(item->profileIndex(), profiles.at(row % 2));
            // The profile's name, less the characters a file name cannot hold.
            const QString profileName =
                m_profiles->modelItemByModelIndexID(profiles.at(row % 2).internalId())
                    ->name()
                    .remove(QRegularExpression(QStringLiteral("[?\\\\/:\"|*<>]")));
            // Only the start is compared, up to the opening bracket after the profile name; the
            // text that follows is left open.
            const QString base = item->outputItem(0)->baseName();
            QVERIFY2(base.startsWith(bases.at(row) + "-" + profileName + "("), qPrintable(base));
        }
        // The naming option applied to this request and must be off again once it has ended.
        QVERIFY(!m_model->outputNameWithProfileName());
    }

    // Files of one request that share a base name get distinct output names, in row order,
    // also against a row already in the list.
    void sameNamesInOneRequest() {
        loadtest::DialogLog log;
        loadtest::AddDialogDriver driver(log);
        const QModelIndex profile = m_profiles->defaultIndex();
        // This row takes the plain name "clip" and forces a number on both files of the next
        // request.
        QVERIFY(m_model->appendFile(mvtest::fixture("clip.mp4"), false, profile, nullptr));
        QTRY_COMPARE(log.progressClosed, 1);
        const QString a = m_dir.filePath(QStringLiteral("same/a/clip.mp4"));
        const QString b = m_dir.filePath(QStringLiteral("same/b/clip.mp4"));
        QVERIFY(loadtest::copyFixture("clip.mp4", a));
        QVERIFY(loadtest::copyFixture("clip.mp4", b));
        // Without the reset progressClosed would still be 1, and the wait below would pass before
        // the second request had run.
        log = loadtest::DialogLog();
        QVERIFY(m_model->appendFiles({a, b}, false, profile, nullptr));
        QTRY_COMPARE(log.progressClosed, 1);
        QCOMPARE(m_model->rowCount(), 3);
        QStringList outputs;
        for (int row = 0; row < 3; ++row) {
            auto* item =
                qobject_cast<MvVideoItem*>(m_model->itemByModelIndex(m_model->index(row, 0)));
            QVERIFY(item);
            // The output name is checked rather than the row's title, since two outputs with one
            // name would end up as the same file.
            outputs << item->outputItem(0)->baseName();
        }
        // The existing row keeps its name, then the numbers follow the order of the request: a
        // gets (1), b gets (2).
        QCOMPARE(outputs, (QStringList{"clip", "clip(1)", "clip(2)"}));
    }

    // A CUE sheet arrives as one row with its tracks below.
    void cueSheetRow() {
        loadtest::DialogLog log;
        loadtest::AddDialogDriver driver(log);
        QSignalSpy appended(m_model.get(), &MvVideoModel::filesAppended);
        QVERIFY(m_model->appendFiles({mvtest::fixture("loading/cue/album.cue")}, false,
                                     m_profiles->defaultIndex(), nullptr));
        QTRY_COMPARE(log.progressClosed, 1);
        // The sheet is announced once, not once per track.
        QCOMPARE(appended.count(), 1);
        QCOMPARE(m_model->rowCount(), 1);
        const QModelIndex sheet = m_model->index(0, 0);
        QVERIFY(qobject_cast<MvCUEItem*>(m_model->itemByModelIndex(sheet)));
        QCOMPARE(sheet.data().toString(), QStringLiteral("album.cue"));
        QCOMPARE(m_model->rowCount(sheet), 3);
        QCOMPARE(m_model->index(0, 0, sheet).data().toString(), QStringLiteral("Intro"));
        // Column 1 holds the output name. section() keeps the part before the first dot, so the
        // check does not depend on the profile's file extension.
        QCOMPARE(m_model->index(2, 1, sheet).data().toString().section('.', 0, 0),
                 QStringLiteral("Outro"));
    }

    // The loader leaves the view's type pictures to the model's thread: items still arrive
    // with them (audio files and CUE tracks), a video keeps its own picture.
    void typePicturesFromTheView() {
        MvVideoView view;
        // The view is a local while the model lives until cleanup(), so the pointer is taken back
        // at the end of the test.
        m_model->setMvVideoView(&view);
        const QImage audioPicture = view.imgThumbAudioImage();
        QVERIFY(!audioPicture.isNull());
        loadtest::DialogLog log;
        loadtest::AddDialogDriver driver(log);
        QVERIFY(m_model->appendFiles({mvtest::fixture("audio.mp3"), mvtest::fixture("clip.mp4"),
                                      mvtest::fixture("loading/cue/album.cue")},
                                     false, m_profiles->defaultIndex(), nullptr));
        QTRY_COMPARE(log.progressClosed, 1);
        QCOMPARE(m_model->rowCount(), 3);
        // An index without an item gives a null image, so the comparison fails instead of
        // crashing.
        const auto pictureAt = [this](const QModelIndex& index) {
            MvVideoModelItem* item = m_model->itemByModelIndex(index);
            return item ? item->thumbnail() : QImage();
        };
        QCOMPARE(pictureAt(m_model->index(0, 0)), audioPicture);
        QVERIFY(!pictureAt(m_model->index(1, 0)).isNull());
        // A non-null picture alone would not do: the video must not have been given the audio
        // picture.
        QVERIFY(pictureAt(m_model->index(1, 0)) != audioPicture);
        // The first track below the sheet in row 2; tracks need the picture as much as top-level
        // rows do.
        QCOMPARE(pictureAt(m_model->index(0, 0, m_model->index(2, 0))), audioPicture);
        QVERIFY(!m_model->index(0, 0).data(Qt::DecorationRole).value<QImage>().isNull());

        QString error;
        // The synchronous step appends as well, so the file becomes row 3, and it must get its
        // picture by that way too.
        QVERIFY(m_model->loadSingleVideoFile(nullptr, mvtest::fixture("audio.wav"), error, false));
        QCOMPARE(pictureAt(m_model->index(3, 0)), audioPicture);
        m_model->setMvVideoView(nullptr);
    }

    // Cancel while the folders are counted: the dialog goes, nothing is loaded or shown.
    void cancelDuringCount() {
        loadtest::DialogLog log;
        loadtest::AddDialogDriver driver(log);
        // 3000 files make the count last long enough for the poller to find the dialog while it is
        // still scanning.
        const QString big = m_dir.filePath(QStringLiteral("big"));
        QVERIFY(loadtest::writeManyFiles(big + "/one", 1500));
        QVERIFY(loadtest::writeManyFiles(big + "/two", 1500));
        bool sawScanning = false;
        bool closed = false;
        // The scanning dialog does not come through the modal hook, as progressRuns stays 0 below,
        // so the driver cannot reach it. A timer with interval 0 fires on each pass of the event
        // loop and looks for it among the top-level windows.
        QTimer poller;
        connect(&poller, &QTimer::timeout, this, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<MvAddFileProcessingDlg*>(widget);
                // A dialog that is already cancelled is skipped, so Cancel is clicked once even if
                // the dialog stays for a few more passes.
                if (!dialog || !dialog->isVisible() || dialog->isCancelled())
                    continue;
                // Both the page and the connection below come before the click, because the click
                // may lead to the dialog being destroyed.
                sawScanning =
                    dialog->findChild<QStackedWidget*>("stackedWidget")->currentIndex() == 1;
                connect(dialog, &QObject::destroyed, this, [&closed] { closed = true; });
                dialog->findChild<QPushButton*>("btnCancel")->click();
            }
        });
        poller.start(0);
        QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
        QSignalSpy appended(m_model.get(), &MvVideoModel::filesAppended);
        QSignalSpy finished(m_model.get(), &MvVideoModel::addRequestFinished);
        QVERIFY(m_model->appendFiles({big, mvtest::fixture("clip.mp4")}, false,
                                     m_profiles->defaultIndex(), nullptr));
        // The dialog's end and the request's end are separate events, so each gets its own wait;
        // addRequestFinished() may come later.
        QTRY_VERIFY(closed);
        poller.stop();
        QVERIFY(sawScanning);
        QTRY_COMPARE(finished.count(), 1);
        // clip.mp4 would have loaded, but a cancel during the count drops the whole request: no
        // row added and no failure listed.
        QCOMPARE(finished.at(0).at(0).toInt(), 0);
        QVERIFY(finished.at(0).at(1).toStringList().isEmpty());
        QCOMPARE(log.progressRuns, 0);
        QCOMPARE(log.resultRuns, 0);
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(appended.count(), 0);
    }

    // Cancel while loading: the dialog stays until the worker ends; the file in progress is
    // kept, the rest is not tried.
    void cancelDuringLoading() {
        // Twenty copies of a good file leave work to be skipped after the cancel, and none of them
        // can fail on its own account.
        const QString many = m_dir.filePath(QStringLiteral("twenty"));
        for (int i = 0; i < 20; ++i)
            QVERIFY(loadtest::copyFixture(
                "clip.mp4", many + QStringLiteral("/clip%1.mp4").arg(i, 2, 10, QLatin1Char('0'))));
        loadtest::DialogLog log;
        bool stayedOpen = false;
        // Runs before the driver enters the dialog's event loop. The click cancels and close()
        // tries once more to get rid of the dialog; as it stays visible, the driver goes on to
        // wait for the worker.
        loadtest::AddDialogDriver driver(log, [&stayedOpen](LxDialogBase* dialog) {
            dialog->findChild<QPushButton*>("btnCancel")->click();
            dialog->close();
            stayedOpen = dialog->isVisible();
        });
        QSignalSpy appended(m_model.get(), &MvVideoModel::filesAppended);
        QVERIFY(m_model->loadFolder(many, false, m_profiles->defaultIndex(), nullptr));
        // Waits up to 30 seconds instead of the usual five, since the dialog closes only when the
        // worker has ended.
        QTRY_COMPARE_WITH_TIMEOUT(log.progressClosed, 1, 30000);
        QVERIFY(stayedOpen);
        const int rows = m_model->rowCount();
        // The exact number depends on timing. At least one row must be there because the file in
        // progress is kept, and fewer than 20 show that the cancel took effect.
        QVERIFY2(rows >= 1 && rows < 20, qPrintable(QString::number(rows)));
        // Each file gives one row, so the last progress value equals the row count and no skipped
        // file was counted.
        QCOMPARE(log.progressValues.last(), rows);
        // Files that were not tried are not failures, so there is nothing to list.
        QCOMPARE(log.resultRuns, 0);
        QCOMPARE(appended.count(), 1);
        QCOMPARE(m_model->index(0, 0).data().toString(), QStringLiteral("clip00"));
    }

    // Requests that come while one runs wait and run after it, in order.
    void requestsQueue() {
        loadtest::DialogLog log;
        bool askedWhileRunning = false;
        // A plain pointer for the lambda below, which makes a request while the model is busy with
        // another.
        MvVideoModel* model = m_model.get();
        const QModelIndex profile = m_profiles->defaultIndex();
        const QString third = mvtest::fixture("audio.wav");
        loadtest::AddDialogDriver driver(log, [&](LxDialogBase*) {
            // The callback runs for all three progress dialogs. Without the flag each run would
            // queue one more request and the queue would not empty.
            if (!askedWhileRunning) {
                askedWhileRunning = true;
                QVERIFY(model->appendFile(third, false, profile, nullptr));
            }
        });
        QSignalSpy appended(m_model.get(), &MvVideoModel::filesAppended);
        QVERIFY(m_model->appendFile(mvtest::fixture("clip.mp4"), false, profile, nullptr));
        // Queued before the event loop has run at all, so it stands ahead of the request made from
        // inside the first dialog.
        QVERIFY(m_model->appendFile(mvtest::fixture("audio.mp3"), false, profile, nullptr));
        QTRY_COMPARE_WITH_TIMEOUT(log.progressClosed, 3, 30000);
        QCOMPARE(log.progressRuns, 3);
        QCOMPARE(appended.count(), 3);
        // audio.mp3 and audio.wav both show as "audio", so the path in column 2 has to tell which
        // came last.
        QCOMPARE(rowNames(m_model.get()), (QStringList{"clip", "audio", "audio"}));
        QCOMPARE(QFileInfo(m_model->index(2, 2).data().toString()).fileName(),
                 QStringLiteral("audio.wav"));
    }

    // The synchronous steps for subclasses: each file is loaded, counted and inserted.
    void synchronousFolder() {
        // The dialog is not shown; the loading step uses it for the progress value and the
        // cancelled flag.
        MvAddFileProcessingDlg dialog;
        int succeeded = 0;
        int failed = 0;
        QStringList paths;
        QStringList reasons;
        // A folder that does not exist gives false, and the counters remain 0 for the next call.
        QVERIFY(!m_model->loadSubDirFiles(&dialog, m_dir.filePath("no-such-folder"), false,
                                          succeeded, failed, paths, reasons));
        QVERIFY(
            m_model->loadSubDirFiles(&dialog, m_mixed, false, succeeded, failed, paths, reasons));
        // Five rows and three refusals make up the eight files. Sound is not required here, so
        // d_silent and g_tiny succeed.
        QCOMPARE(succeeded, 5);
        QCOMPARE(failed, 3);
        const QDir dir(m_mixed);
        QCOMPARE(paths, (QStringList{dir.filePath("b_broken.mp4"), dir.filePath("c_narrow.avi"),
                                     dir.filePath("f_notes.txt")}));
        // The wording differs from the "Unsupported file formats." of the deferred request, so the
        // two texts must not be merged without changing both tests.
        QCOMPARE(reasons.at(2), QStringLiteral("Not supported file formats."));
        QVERIFY(!reasons.at(0).isEmpty());
        QCOMPARE(reasons.at(1), QStringLiteral("Video width or height is less than 16."));
        QCOMPARE(rowNames(m_model.get()),
                 (QStringList{"a_clip", "d_silent", "e_audio", "g_tiny", "h_audio"}));
        // One step per file, whether it was kept or refused.
        QCOMPARE(dialog.findChild<QProgressBar*>("loadProgress")->value(), 8);

        // A cancelled dialog stops the walk after the file in progress.
        dialog.reject();
        // The call adds to the counters it is given, so they must be zeroed for the sum below to
        // be this walk alone.
        succeeded = failed = 0;
        QVERIFY(
            !m_model->loadSubDirFiles(&dialog, m_mixed, false, succeeded, failed, paths, reasons));
        // The flag was set before the walk began, yet one file is still handled: the cancel is
        // looked at after a file, not before it.
        QCOMPARE(succeeded + failed, 1);
    }

    // The synchronous variant serves the event loop while it probes: the list may change
    // meanwhile, and the probing thread must not read it (the thread sanitizer reports it).
    void synchronousFileWhileListChanges() {
        QString error;
        // Two rows are needed first, as the timer swaps rows 0 and 1.
        QVERIFY(m_model->loadSingleVideoFile(nullptr, mvtest::fixture("audio.wav"), error, false));
        QVERIFY(m_model->loadSingleVideoFile(nullptr, mvtest::fixture("audio.mp3"), error, false));
        QTimer shuffle;
        int moves = 0;
        // Even calls move the first row down and odd calls move the second row up. Each swaps the
        // same two rows, so the indexes stay valid however often the timer fires.
        connect(&shuffle, &QTimer::timeout, this, [this, &moves] {
            if (moves++ % 2 == 0)
                m_model->moveDown(m_model->index(0, 0));
            else
                m_model->moveUp(m_model->index(1, 0));
        });
        shuffle.start(0);
        QVERIFY(m_model->loadSingleVideoFile(nullptr, mvtest::fixture("clip.mp4"), error, false));
        shuffle.stop();
        // Proves that events were served during the probe; with no move the test would have shown
        // nothing.
        QVERIFY(moves > 0);
        QCOMPARE(m_model->rowCount(), 3);
        // The new row goes to the end in spite of the swaps above it.
        QCOMPARE(m_model->index(2, 0).data().toString(), QStringLiteral("clip"));
    }

    // With thumbnails off (a host that shows no list) a file is probed, not decoded: its row
    // has the source's facts and the placeholder picture.
    void withoutThumbnails() {
        loadtest::DialogLog log;
        loadtest::AddDialogDriver driver(log);
        // Set before the request. The model is new for each test, so the setting need not be
        // restored.
        m_model->setMakeThumbnails(false);
        QVERIFY(m_model->appendFile(mvtest::fixture("clip.mp4"), false, m_profiles->defaultIndex(),
                                    nullptr));
        QTRY_COMPARE(log.progressClosed, 1);
        QCOMPARE(m_model->rowCount(), 1);
        MvVideoModelItem* item = m_model->itemByModelIndex(m_model->index(0, 0));
        QVERIFY(item && item->input());
        // The duration comes from probing, which must still happen; the tolerance allows for a
        // container length that is not exactly two seconds.
        QVERIFY(qAbs(item->input()->mediaInfo.duration - 2.0) < 0.1);
        QCOMPARE(item->thumbnail(), m_model->imgThumbVideoImage());
    }

private:
    QTemporaryDir m_dir;
    QString m_mixed;
    MvFileInputFilter m_filter;
    // Declared before m_model, as the filter is, because the model is given plain pointers to
    // both. Members are destroyed in reverse order, so the model goes before what it points to.
    std::unique_ptr<MvProfileModel> m_profiles;
    std::unique_ptr<SyncModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

// Supplies the application object whose event loop the QTRY_ waits run, and with it the deferred
// requests.
QTEST_MAIN(TstAddFiles)
#include "tst_addfiles.moc"
