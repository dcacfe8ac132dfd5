/*
 * Drives the real main window through its commands, its view's signals and an options object,
 * while scripted answers replace the file choosers and modal dialogs. A typical test gets a window
 * from makeWindow(), lets it add fixture files, waits in the event loop for the rows, then edits
 * or converts them and reads the result from the models and the output folder. Two things are
 * shared between tests: the dialog hooks, which cleanup() clears, and the saved settings, which
 * init() removes. Adding and converting go on after the command returns, so the checks that follow
 * have to wait for rows, command states or signals.
 */
#include "FFRecords.h"
#include "LxDialogBase.h"
#include "LxModalHook.h"
#include "LxSettings.h"
#include "MvAppSettings.h"
#include "MvConvertPanel.h"
#include "MvConvertRun.h"
#include "MvConvertStatusModel.h"
#include "MvDialogQuestion.h"
#include "MvMainWindow.h"
#include "MvProfileBox.h"
#include "MvProfileItem.h"
#include "MvProfileModel.h"
#include "MvTestSupport.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "MvVideoView.h"
#include "QFFPreviewWrapper.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Both limits are upper bounds: the waiting macros and QSignalSpy::wait() return as soon as their
// condition is met.
constexpr int kAddTimeoutMs = 30000;
constexpr int kConvertTimeoutMs = 120000;

// Answers the modal dialogs of the libraries as a person would: the add progress dialog runs
// on its own, a result dialog is read and closed, message boxes get `button`.
class ModalAnswers {
public:
    // The button is captured by value, but the hooks also keep a pointer to this object, so it
    // must live as long as they are installed.
    explicit ModalAnswers(QDialogButtonBox::StandardButton button = QDialogButtonBox::Ok) {
        LxModalHook::setMessageAnswer([this, button](const LxModalHook::Message& message) {
            // The stored form is "title: text", which lets tests recognise a question by its
            // beginning, such as "Remove All: ".
            messages.append(message.title + QStringLiteral(": ") + message.text);
            return button;
        });
        LxModalHook::setDialogAnswer([this](LxDialogBase* dialog) -> int {
            const MvDialogQuestion::Kind kind = MvDialogQuestion::kind(dialog);
            if (kind == MvDialogQuestion::AddProgress)
                return QDialog::Accepted;
            if (kind == MvDialogQuestion::AddResult) {
                ++resultDialogs;
                return QDialog::Accepted;
            }
            // A dialog of another kind is rejected and its class name noted. It therefore cannot
            // block the run, and tests that check for an empty list fail with it.
            unexpected.append(dialog->metaObject()->className());
            return QDialog::Rejected;
        });
    }
    // Without this the hooks would go on calling lambdas that point to a destroyed object. It also
    // removes an answer that a test has put in place of the first one.
    ~ModalAnswers() { LxModalHook::clear(); }

    QStringList messages;
    QStringList unexpected;
    int resultDialogs = 0;
};

// The column is looked up by its key, so the tests do not depend on the order of the columns.
QString cellText(MvVideoModel* model, int row, const char* key) {
    return model->index(row, model->keyColumn(key)).data().toString();
}

} // namespace

// The main window as a person uses it: adding files through its commands, the commands that
// follow the selection, the view's row requests, converting with the panel, and what the
// window remembers.
class TstMainWindow : public QObject {
    Q_OBJECT

private:
    // The parent of the output folders; the four members below are fixture paths, set once in
    // initTestCase().
    QTemporaryDir m_dir;
    QString m_clip;
    QString m_audio;
    QString m_wav;
    QString m_long;

    // The chooser reads the list behind the pointer when it is called, not now, so the caller's
    // list must outlive the window's use of it. The tests ensure this by declaring the list before
    // the window. A null pointer makes the chooser return no files.
    std::unique_ptr<MvMainWindow> makeWindow(const QString& output, QStringList* chosen = nullptr) {
        auto window = std::make_unique<MvMainWindow>();
        window->setOutputFolder(output);
        // QVERIFY leaves its function with a bare return, which a lambda that returns a list
        // cannot contain; the inner lambda returns nothing and gives the macro a place. A failed
        // check is still recorded, and the list is returned all the same.
        window->setFileChooser([chosen](QWidget*, const QString&, const QString& filter) {
            // The window offers the input filter of the library.
            [&] { QVERIFY(filter.contains(QLatin1String("*.mp4"))); }();
            return chosen ? *chosen : QStringList();
        });
        // The empty string is also what Qt's own folder dialog returns when it is cancelled.
        window->setFolderChooser(
            [](QWidget*, const QString&, const QString&) { return QString(); });
        window->show();
        return window;
    }

    // Clears away what may be left under this name, so tests can count the files in it. The folder
    // itself is not created here.
    QString newFolder(const QString& name) {
        const QString path = m_dir.filePath(name);
        QDir(path).removeRecursively();
        return path;
    }

private slots:
    void initTestCase() {
        mvtest::enterTestMode();
        QVERIFY(m_dir.isValid());
        m_clip = mvtest::fixture("clip.mp4");
        m_audio = mvtest::fixture("audio.mp3");
        m_wav = mvtest::fixture("audio.wav");
        m_long = mvtest::fixture("clip10s.mp4");
    }

    // Every test starts from what a first start of the application would find.
    void init() { LxSettings::instance()->removeApplicationParam(QStringLiteral("App")); }

    void cleanup() { LxModalHook::clear(); }

    // Add Files through the window's command, Convert, and every row of the run reaches done
    // with a real output file in the output folder.
    void addFilesAndConvert() {
        // Declared before the window and so destroyed after it: a dialog that opens while the
        // window is torn down still gets an answer.
        ModalAnswers answers;
        const QString out = newFolder("out-convert");
        QStringList chosen{m_clip, m_audio};
        auto window = makeWindow(out, &chosen);
        MvVideoModel* model = window->model();
        // The testers check the rules of the item model at each change it signals and report a
        // violation as a test failure, so they cover the adding and the run as well.
        QAbstractItemModelTester tester(model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester statusTester(
            window->panel()->statusModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);

        window->action(MvTaskActions::AddFiles)->trigger();
        // The files are added in the background; the macro runs the event loop until both rows are
        // there.
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 2, kAddTimeoutMs);
        QCOMPARE(cellText(model, 0, MvVideoModelItem::mvvideo_column_name), QStringLiteral("clip"));
        QCOMPARE(cellText(model, 1, MvVideoModelItem::mvvideo_column_name),
                 QStringLiteral("audio"));
        // The state of the commands may follow the rows a little later, hence the wait.
        QTRY_VERIFY(window->action(MvTaskActions::Convert)->isEnabled());
        QCOMPARE(MvAppSettings::lastAddFolder(), QFileInfo(m_clip).absolutePath());

        // The spies are set up before the command is triggered, so that no early signal is missed.
        QSignalSpy finished(window->panel(), &MvConvertPanel::runFinished);
        QSignalSpy progressed(window->panel()->run(), &MvConvertRun::entryProgress);
        window->action(MvTaskActions::Convert)->trigger();
        // The run counts as started as soon as trigger() returns, whereas the command states may
        // follow later. Once Convert is seen disabled, Remove All is expected to be disabled too,
        // without another wait.
        QVERIFY(window->panel()->isRunning());
        QTRY_VERIFY(!window->action(MvTaskActions::Convert)->isEnabled());
        QVERIFY(!window->action(MvTaskActions::RemoveAll)->isEnabled());
        QVERIFY(finished.wait(kConvertTimeoutMs));
        // The first argument tells whether the run was cancelled: false here, true in the two
        // tests that stop a run.
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QVERIFY(!progressed.isEmpty());

        const MvConvertStatusModel* status = window->panel()->statusModel();
        QCOMPARE(status->count(), 2);
        for (int row = 0; row < status->count(); ++row) {
            QCOMPARE(status->entry(row).state, MvConvertStatusModel::Done);
            QCOMPARE(status->index(row, MvConvertStatusModel::StatusColumn).data().toString(),
                     QStringLiteral("Done"));
        }
        // No profile was chosen, and the one in effect writes MP4 files, so audio.mp3 becomes
        // audio.mp4. The probe below confirms that it holds sound and no picture.
        QCOMPARE(status->entry(0).output, QDir(out).filePath("clip.mp4"));
        QCOMPARE(status->entry(1).output, QDir(out).filePath("audio.mp4"));

        AVFileMediaInfo info{};
        QVERIFY(QFFPreviewWrapper::GetFileInfo(status->entry(0).output, &info));
        QVERIFY(info.hasVideo);
        QCOMPARE(info.width, 320);
        // Anything between 1.8 and 2.2 seconds passes, since the length of a converted file need
        // not match to the frame.
        QVERIFY(qAbs(info.duration - 2.0) < 0.2);
        QVERIFY(QFFPreviewWrapper::GetFileInfo(status->entry(1).output, &info));
        QVERIFY(!info.hasVideo);
        QCOMPARE(info.audioCount, 1);
        // Hidden files are counted too, so a leftover working file with a leading dot would make
        // this more than 2.
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden).size(), 2);

        // The widgets are found by object name. A renamed one gives a null pointer here, and the
        // next line would crash instead of failing.
        auto* total = window->panel()->findChild<QProgressBar*>("prgTotal");
        QCOMPARE(total->value(), 100);
        QVERIFY(
            window->panel()->findChild<QLabel*>("lblCurrent")->toolTip().startsWith("Finished"));
        QTRY_VERIFY(window->action(MvTaskActions::Convert)->isEnabled());
        // A run without trouble opens neither an unknown dialog nor a message box.
        QVERIFY(answers.unexpected.isEmpty());
        QVERIFY(answers.messages.isEmpty());

        // A picture of the finished window, for review.
        QDir().mkpath(QStringLiteral(MV_SCREENSHOT_DIR));
        window->grab().save(QStringLiteral(MV_SCREENSHOT_DIR "/mainwindow-converted.png"));
    }

    // An item with a second output converts into two files: the item's row writes nothing
    // itself, each output row is one entry of the run.
    void addOutputConvertsBoth() {
        ModalAnswers answers;
        const QString out = newFolder("out-two");
        QStringList chosen{m_clip};
        auto window = makeWindow(out, &chosen);
        MvVideoModel* model = window->model();
        QAbstractItemModelTester tester(model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        window->action(MvTaskActions::AddFiles)->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 1, kAddTimeoutMs);
        // Add Output works on the current item, so one has to be set first.
        window->view()->setCurrentItem(model->index(0, 0));
        QVERIFY(window->action(MvTaskActions::AddOutput)->isEnabled());
        window->action(MvTaskActions::AddOutput)->trigger();
        QCOMPARE(model->itemByModelIndex(model->index(0, 0))->outputCount(true), 2);

        QTRY_VERIFY(window->action(MvTaskActions::Convert)->isEnabled());
        QSignalSpy finished(window->panel(), &MvConvertPanel::runFinished);
        window->action(MvTaskActions::Convert)->trigger();
        QVERIFY(finished.wait(kConvertTimeoutMs));
        const MvConvertStatusModel* status = window->panel()->statusModel();
        QCOMPARE(status->count(), 2);
        QStringList outputs;
        for (int row = 0; row < status->count(); ++row) {
            QCOMPARE(status->entry(row).state, MvConvertStatusModel::Done);
            // Both entries show the name of the same source; they differ in the output path.
            QCOMPARE(status->entry(row).name, QStringLiteral("clip"));
            outputs.append(QFileInfo(status->entry(row).output).fileName());
        }
        // Sorting makes the check independent of the order of the entries. The bracket sorts
        // before the dot, so clip(1).mp4 comes before clip.mp4; QDir lists by name as well, which
        // allows the whole lists to be compared.
        outputs.sort();
        QCOMPARE(outputs, (QStringList{"clip(1).mp4", "clip.mp4"}));
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), outputs);
        QVERIFY(answers.unexpected.isEmpty());
    }

    // The commands follow the model's predicates for the selection.
    void commandsFollowTheSelection() {
        ModalAnswers answers;
        QStringList chosen{m_clip, m_audio, m_wav};
        auto window = makeWindow(newFolder("out-actions"), &chosen);
        MvVideoModel* model = window->model();
        MvVideoView* view = window->view();
        const auto enabled = [&window](MvTaskActions::Id id) {
            return window->action(id)->isEnabled();
        };
        // With an empty list there is nothing to remove or convert.
        QVERIFY(!enabled(MvTaskActions::RemoveAll));
        QVERIFY(!enabled(MvTaskActions::Convert));
        window->action(MvTaskActions::AddFiles)->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 3, kAddTimeoutMs);

        view->setCurrentItem(model->index(0, 0));
        QTRY_VERIFY(enabled(MvTaskActions::Remove));
        // The first of three rows can only go down, and Merge needs more than the one selected
        // row. The last row, checked next, is the mirror image.
        QVERIFY(!enabled(MvTaskActions::MoveUp));
        QVERIFY(!enabled(MvTaskActions::MoveTop));
        QVERIFY(enabled(MvTaskActions::MoveDown));
        QVERIFY(!enabled(MvTaskActions::Merge));
        QVERIFY(enabled(MvTaskActions::AddOutput));

        view->setCurrentItem(model->index(2, 0));
        QTRY_VERIFY(enabled(MvTaskActions::MoveUp));
        QVERIFY(!enabled(MvTaskActions::MoveDown));
        QVERIFY(!enabled(MvTaskActions::MoveBottom));

        view->selectAll();
        QTRY_VERIFY(enabled(MvTaskActions::Merge));
        QVERIFY(!enabled(MvTaskActions::MoveUp)); // no single current item

        // Check None leaves nothing to convert; Check All brings it back.
        window->action(MvTaskActions::CheckNone)->trigger();
        QTRY_VERIFY(!enabled(MvTaskActions::Convert));
        // With no row checked, Check None has nothing left to do and is disabled itself.
        QVERIFY(!enabled(MvTaskActions::CheckNone));
        window->action(MvTaskActions::CheckAll)->trigger();
        QTRY_VERIFY(enabled(MvTaskActions::Convert));

        // Move to top keeps the moved row current; Remove selects the next row.
        view->setCurrentItem(model->index(2, 0));
        QTRY_VERIFY(enabled(MvTaskActions::MoveTop));
        window->action(MvTaskActions::MoveTop)->trigger();
        // The order is now audio.wav, clip, audio.mp3. Both sound files show as "audio", so the
        // text proves only that the clip has left the top.
        QCOMPARE(cellText(model, 0, MvVideoModelItem::mvvideo_column_name),
                 QStringLiteral("audio"));
        QCOMPARE(view->currentItem().row(), 0);
        // This takes out the moved audio.wav and leaves clip and audio.mp3. The current row stays
        // at number 0, which is now the clip.
        window->action(MvTaskActions::Remove)->trigger();
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(view->currentItem().row(), 0);
        QCOMPARE(cellText(model, 0, MvVideoModelItem::mvvideo_column_name), QStringLiteral("clip"));

        // Apply Profile to All gives every row the chosen profile.
        const QModelIndex mp3 = window->profileModel()->indexOfProfileId(301);
        // Choosing a profile in the box is the first half; the command below copies it to the
        // rows. Number 301 is the profile shown as "MP3 Audio".
        QVERIFY(window->profileBox()->setCurrentItemIndex(mp3));
        window->action(MvTaskActions::ApplyProfileToAll)->trigger();
        for (int row = 0; row < model->rowCount(); ++row)
            QCOMPARE(cellText(model, row, MvVideoModelItem::mvvideo_column_profile),
                     QStringLiteral("MP3 Audio"));

        // Remove All asks first; No keeps the list, Yes empties it.
        window->action(MvTaskActions::RemoveAll)->trigger();
        // ModalAnswers replies Ok here, its default, which is not the Yes that the command needs,
        // so both rows stay.
        QCOMPARE(model->rowCount(), 2);
        QVERIFY(answers.messages.last().startsWith(QLatin1String("Remove All: ")));
        // This replaces the recording answer, so later questions no longer reach answers.messages.
        LxModalHook::setMessageAnswer(LxModalHook::answerWith(QDialogButtonBox::Yes));
        window->action(MvTaskActions::RemoveAll)->trigger();
        QCOMPARE(model->rowCount(), 0);
        QTRY_VERIFY(!enabled(MvTaskActions::RemoveAll));
        QVERIFY(answers.unexpected.isEmpty());
    }

    // Dropped files are added; the view's row requests delete and move the current row.
    void viewRequestsAndDrops() {
        ModalAnswers answers;
        auto window = makeWindow(newFolder("out-view"));
        MvVideoModel* model = window->model();
        MvVideoView* view = window->view();
        // The signals are emitted by hand, so the test covers how the window reacts to them and
        // not the mouse and key handling of the view.
        emit view->fileDropped({m_clip, m_audio});
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 2, kAddTimeoutMs);

        view->setCurrentItem(model->index(0, 0));
        emit view->triggerCurItemMoveDown();
        QCOMPARE(cellText(model, 1, MvVideoModelItem::mvvideo_column_name), QStringLiteral("clip"));
        // The request to move up below acts on the current item, so it brings the clip back only
        // if the current row has followed it here.
        QCOMPARE(view->currentItem().row(), 1);
        emit view->triggerCurItemMoveUp();
        QCOMPARE(cellText(model, 0, MvVideoModelItem::mvvideo_column_name), QStringLiteral("clip"));

        emit view->triggerCurItemDelete();
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(cellText(model, 0, MvVideoModelItem::mvvideo_column_name),
                 QStringLiteral("audio"));
        QCOMPARE(view->currentItem().row(), 0);

        // The profile request opens the in-place profile editor of the current row.
        emit view->triggerCurItemProfileSetting();
        const QModelIndex profileCell =
            model->index(0, model->keyColumn(MvVideoModelItem::mvvideo_column_profile));
        // The cast gives null both when the cell has no editor and when it has one of another
        // type.
        QVERIFY(qobject_cast<MvProfileBox*>(view->indexWidget(profileCell)));
    }

    // Paths and options from the command line: added at start with the chosen profile.
    void commandLineOptions() {
        ModalAnswers answers;
        auto window = makeWindow(newFolder("unused"));
        MvAppOptions options;
        options.paths = QStringList{m_clip};
        // The lower-case name must find "MP3 Audio", so profile names are matched without regard
        // to case.
        options.profiles = QStringList{"mp3 audio"};
        options.outputDir = m_dir.filePath("from-options");
        QString error;
        QVERIFY2(window->applyOptions(options, error), qPrintable(error));
        QCOMPARE(window->outputFolder(), m_dir.filePath("from-options"));
        // applyOptions() returns before the files are in the list, so its success says nothing yet
        // about the rows.
        QTRY_COMPARE_WITH_TIMEOUT(window->model()->rowCount(), 1, kAddTimeoutMs);
        QCOMPARE(cellText(window->model(), 0, MvVideoModelItem::mvvideo_column_profile),
                 QStringLiteral("MP3 Audio"));

        // More than one profile: one item per profile, the picker on the first.
        options.profiles = QStringList{"301", "MP4 H.264/AAC Video"};
        // The second call adds to the list: one row from before plus one file in two profiles
        // makes 3. The profiles are named in both possible ways, by number and by name.
        options.paths = QStringList{m_audio};
        QVERIFY2(window->applyOptions(options, error), qPrintable(error));
        QTRY_COMPARE_WITH_TIMEOUT(window->model()->rowCount(), 3, kAddTimeoutMs);
        QCOMPARE(cellText(window->model(), 1, MvVideoModelItem::mvvideo_column_profile),
                 QStringLiteral("MP3 Audio"));
        QCOMPARE(cellText(window->model(), 2, MvVideoModelItem::mvvideo_column_profile),
                 QStringLiteral("MP4 H.264/AAC Video"));
        QCOMPARE(window->profileBox()->currentItemIndex(),
                 window->profileModel()->indexOfProfileId(301));

        options.profiles = QStringList{"no such profile"};
        QVERIFY(!window->applyOptions(options, error));
        // The error has to repeat the name that was not found.
        QVERIFY(error.contains("no such profile"));
    }

    // View mode, output folder and the preview switch come back in the next window.
    void settingsPersist() {
        const QString out = m_dir.filePath("remembered");
        {
            // The inner block ends the first window completely before the second one is built, as
            // with two starts of the application.
            auto window = makeWindow(out);
            window->action(MvTaskActions::ReportMode)->trigger();
            QCOMPARE(window->view()->viewMode(), MvVideoView::Mode_Report);
            window->panel()->setPreviewShown(false);
            QVERIFY(window->close());
        }
        // Built directly, because makeWindow() would set an output folder and so hide whether the
        // remembered one came back.
        auto window = std::make_unique<MvMainWindow>();
        QCOMPARE(window->view()->viewMode(), MvVideoView::Mode_Report);
        QVERIFY(window->action(MvTaskActions::ReportMode)->isChecked());
        QCOMPARE(window->outputFolder(), out);
        QVERIFY(!window->panel()->isPreviewShown());
        window->action(MvTaskActions::ListMode)->trigger();
        window->panel()->setPreviewShown(true);
        QVERIFY(window->close());
        // Read from the stored settings and not from the window, to show that the change back to
        // list mode was saved as well.
        QCOMPARE(MvAppSettings::viewMode(), int(MvVideoView::Mode_List));
    }

    // Closing during a conversion asks first; No keeps converting, Yes stops it, and the
    // unfinished file is gone.
    void closeDuringConversionAsks() {
        ModalAnswers answers(QDialogButtonBox::No);
        const QString out = newFolder("out-close");
        QStringList chosen{m_long};
        auto window = makeWindow(out, &chosen);
        // VP9 takes a while for ten seconds of video: the run is still going when closed.
        QVERIFY(window->profileBox()->setCurrentItemIndex(
            window->profileModel()->indexOfProfileId(103)));
        // The profile is picked before the file is added, so that the new row takes it over.
        window->action(MvTaskActions::AddFiles)->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(window->model()->rowCount(), 1, kAddTimeoutMs);
        QTRY_VERIFY(window->action(MvTaskActions::Convert)->isEnabled());

        QSignalSpy started(window->panel()->run(), &MvConvertRun::entryStarted);
        QSignalSpy finished(window->panel(), &MvConvertPanel::runFinished);
        window->action(MvTaskActions::Convert)->trigger();
        // Waiting for the first entry to start makes sure that a conversion is really under way
        // when the window is closed.
        QVERIFY(started.wait(kAddTimeoutMs));

        // close() returns false when the window refuses the close event, which is how the answer
        // No shows itself.
        QVERIFY(!window->close());
        QCOMPARE(answers.messages.size(), 1);
        QVERIFY(answers.messages.first().startsWith("Quit: A conversion is running"));
        QVERIFY(window->panel()->isRunning());

        LxModalHook::setMessageAnswer(LxModalHook::answerWith(QDialogButtonBox::Yes));
        QVERIFY(window->close());
        // wait() needs a signal that arrives after this point, so the window closes first and the
        // run reports its end afterwards.
        QVERIFY(finished.wait(kConvertTimeoutMs));
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        QCOMPARE(window->panel()->statusModel()->entry(0).state, MvConvertStatusModel::Cancelled);
        // Hidden files are included, so a partial file under a dot name would be found too. A
        // folder that does not exist also lists as empty.
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // A stop signal (SIGTERM, a closed terminal) ends a conversion without the question and
    // leaves no unfinished file.
    void stopForExitAsksNothing() {
        // The answer No is the strict choice: if the question came up after all, it would be
        // recorded and would keep the run going.
        ModalAnswers answers(QDialogButtonBox::No);
        const QString out = newFolder("out-signal");
        QStringList chosen{m_long};
        auto window = makeWindow(out, &chosen);
        QVERIFY(window->profileBox()->setCurrentItemIndex(
            window->profileModel()->indexOfProfileId(103)));
        window->action(MvTaskActions::AddFiles)->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(window->model()->rowCount(), 1, kAddTimeoutMs);
        QTRY_VERIFY(window->action(MvTaskActions::Convert)->isEnabled());
        QSignalSpy started(window->panel()->run(), &MvConvertRun::entryStarted);
        QSignalSpy finished(window->panel(), &MvConvertPanel::runFinished);
        window->action(MvTaskActions::Convert)->trigger();
        QVERIFY(started.wait(kAddTimeoutMs));

        // Unlike close(), this returns no verdict; the end of the run is seen through the signal.
        window->stopForExit();
        QVERIFY(finished.wait(kConvertTimeoutMs));
        QCOMPARE(answers.messages.size(), 0);
        // The entry ends as Cancelled, the same state as after the answer Yes in the test before.
        QCOMPARE(window->panel()->statusModel()->entry(0).state, MvConvertStatusModel::Cancelled);
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

// Widgets need a QApplication, which QTEST_MAIN creates when the test is built with Qt Widgets.
QTEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
