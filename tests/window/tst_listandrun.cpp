// The task list and the conversion run as a user sees them in the window: check boxes that
// mean what they show, progress of several items at once, undo of removals, added rows in
// sight, and what the window remembers. Run at 1366 x 768 at scale 1.0 and 1.5 (see
// CMakeLists.txt).
#include "FFRecords.h"
#include "LxDialogBase.h"
#include "LxModalHook.h"
#include "LxSettings.h"
#include "LxVideoViewer.h"
#include "MvAppSettings.h"
#include "MvConvertPanel.h"
#include "MvConvertRun.h"
#include "MvConvertStatusModel.h"
#include "MvDialogQuestion.h"
#include "MvMainWindow.h"
#include "MvPlayerPane.h"
#include "MvRemovalUndo.h"
#include "MvRunNotifier.h"
#include "MvTaskEdits.h"
#include "MvTaskListCodec.h"
#include "MvTaskListStore.h"
#include "MvTestSupport.h"
#include "MvTrimAction.h"
#include "MvVideoConverter.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "MvVideoPlayer.h"
#include "MvVideoView.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {

constexpr int kAddTimeoutMs = 30000;
constexpr int kConvertTimeoutMs = 120000;

// Message boxes are recorded and get `button`; the add progress and result dialogs run and
// close on their own; an existing output is kept (the new file takes a numbered name).
class Answers {
public:
    explicit Answers(QDialogButtonBox::StandardButton button = QDialogButtonBox::Ok) {
        LxModalHook::setMessageAnswer([this, button](const LxModalHook::Message& message) {
            messages.append(message.title + QStringLiteral(": ") + message.text);
            return button;
        });
        LxModalHook::setDialogAnswer([](LxDialogBase* dialog) -> int {
            if (MvDialogQuestion::kind(dialog) == MvDialogQuestion::Overwrite)
                return QDialogButtonBox::No;
            return QDialog::Accepted;
        });
    }
    ~Answers() { LxModalHook::clear(); }

    QStringList messages;
};

Qt::CheckState checkStateOf(const QModelIndex& index) {
    return Qt::CheckState(index.data(Qt::CheckStateRole).toInt());
}

// Every row with rows below it shows checked or unchecked when all of them do, and partially
// checked when they differ. Returns the first row that breaks the rule, empty when none does.
QString brokenParent(const QAbstractItemModel* model, const QModelIndex& parent = {}) {
    const int rows = model->rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = model->index(row, 0, parent);
        const int below = model->rowCount(child);
        if (below > 0) {
            Qt::CheckState expected = checkStateOf(model->index(0, 0, child));
            for (int sub = 1; sub < below; ++sub) {
                if (checkStateOf(model->index(sub, 0, child)) != expected)
                    expected = Qt::PartiallyChecked;
            }
            if (checkStateOf(child) != expected)
                return QStringLiteral("%1 shows %2, its rows say %3")
                    .arg(child.data().toString())
                    .arg(int(checkStateOf(child)))
                    .arg(int(expected));
        }
        const QString below_broken = brokenParent(model, child);
        if (!below_broken.isEmpty())
            return below_broken;
    }
    return {};
}

// The rows of a saved task list file.
QJsonArray savedRows(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value("rows").toArray();
}

bool anyChecked(const QAbstractItemModel* model, const QModelIndex& parent = {}) {
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex child = model->index(row, 0, parent);
        if (checkStateOf(child) != Qt::Unchecked || anyChecked(model, child))
            return true;
    }
    return false;
}

} // namespace

// The desktop's notification service as freedesktop.org defines it, on the
// test's own session bus: it records what it is asked to show.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Shown {
        QString summary;
        QString body;
        QStringList actions;
    };
    QList<Shown> shown;

public slots:
    uint Notify(const QString&, uint, const QString&, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap&, int) {
        shown.append({summary, body, actions});
        return uint(shown.size()) + 40;
    }
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }
};

class TstListAndRun : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void checkBoxesMeanWhatConverts();
    void sixItemsThreeAtOnce();
    void undoPutsRemovedRowsBack();
    void addedRowsComeIntoSight();
    void saveListAsAddsTheExtension();
    void germanWording();
    void rememberedAcrossRestarts();
    void notifiedWhenTheRunEndsUnseen();
    void previewShowsTheItemInTheHeader();
    void snapshotAtTheSourceSize();
    void previewPaneShowsTheRowsPicture();

private:
    std::unique_ptr<MvMainWindow> makeWindow(const QString& output);
    QString newFolder(const QString& name);
    void addAndWait(MvMainWindow* window, const QStringList& paths, int rows);
    bool convertAndWait(MvMainWindow* window);

    QTemporaryDir m_dir;
    QProcess m_bus; // a session bus of the test's own
    QString m_busAddress;
};

void TstListAndRun::initTestCase() {
    mvtest::enterTestMode();
    QVERIFY(m_dir.isValid());
    // A session bus of the test's own, with no services to start: what the window says there
    // reaches nobody else's desktop.
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        return;
    const QString config = m_dir.filePath(QStringLiteral("session.conf"));
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
               "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
               "<policy context=\"default\"><allow send_destination=\"*\"/>"
               "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>\n");
    file.close();
    m_bus.start(daemon, {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                         QStringLiteral("--print-address")});
    QVERIFY(m_bus.waitForStarted());
    QTRY_VERIFY(m_bus.canReadLine());
    m_busAddress = QString::fromUtf8(m_bus.readLine()).trimmed();
    QVERIFY(!m_busAddress.isEmpty());
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_busAddress.toUtf8());
}

void TstListAndRun::init() {
    LxSettings::instance()->removeApplicationParam(QStringLiteral("App"));
}

void TstListAndRun::cleanup() {
    LxModalHook::clear();
}

void TstListAndRun::cleanupTestCase() {
    if (m_bus.state() != QProcess::NotRunning) {
        m_bus.terminate();
        m_bus.waitForFinished();
    }
}

QString TstListAndRun::newFolder(const QString& name) {
    const QString path = m_dir.filePath(name);
    QDir(path).removeRecursively();
    return path;
}

std::unique_ptr<MvMainWindow> TstListAndRun::makeWindow(const QString& output) {
    auto window = std::make_unique<MvMainWindow>();
    window->setOutputFolder(output);
    window->show();
    return window;
}

void TstListAndRun::addAndWait(MvMainWindow* window, const QStringList& paths, int rows) {
    window->addPaths(paths);
    QTRY_COMPARE_WITH_TIMEOUT(window->model()->rowCount(), rows, kAddTimeoutMs);
}

bool TstListAndRun::convertAndWait(MvMainWindow* window) {
    QSignalSpy finished(window->panel(), &MvConvertPanel::runFinished);
    window->action(MvTaskActions::Convert)->trigger();
    return window->panel()->isRunning() && finished.wait(kConvertTimeoutMs);
}

// An output added to an unchecked row is checked: the row above it shows partially checked,
// only that output converts, and Check None leaves nothing to convert.
void TstListAndRun::checkBoxesMeanWhatConverts() {
    Answers answers;
    const QString out = newFolder("out-checks");
    auto window = makeWindow(out);
    MvVideoModel* model = window->model();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    addAndWait(window.get(), {mvtest::fixture("clip.mp4"), mvtest::fixture("audio.mp3")}, 2);
    const QModelIndex clip = model->index(0, 0);
    const QModelIndex audio = model->index(1, 0);

    // The user unchecks the first row, then adds an output to it.
    QVERIFY(model->setData(clip, Qt::Unchecked, Qt::CheckStateRole));
    window->view()->setCurrentItem(clip);
    QTRY_VERIFY(window->action(MvTaskActions::AddOutput)->isEnabled());
    window->action(MvTaskActions::AddOutput)->trigger();
    QCOMPARE(model->rowCount(clip), 1);
    const QModelIndex outputs = model->index(0, 0, clip);
    QCOMPARE(model->rowCount(outputs), 2);
    QCOMPARE(checkStateOf(model->index(0, 0, outputs)), Qt::Unchecked);
    QCOMPARE(checkStateOf(model->index(1, 0, outputs)), Qt::Checked);
    QCOMPARE(checkStateOf(clip), Qt::PartiallyChecked);
    QString broken = brokenParent(model);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));

    // The audio row stays out: what converts is the added output alone.
    QVERIFY(model->setData(audio, Qt::Unchecked, Qt::CheckStateRole));
    broken = brokenParent(model);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
    QTRY_VERIFY(window->action(MvTaskActions::Convert)->isEnabled());
    QVERIFY(convertAndWait(window.get()));
    QCOMPARE(window->panel()->statusModel()->count(), 1);
    // The added output's own name: the first output's name is taken by the unchecked one.
    QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{"clip(1).mp4"});

    // Check None: every box is empty and there is nothing to convert.
    QTRY_VERIFY(window->action(MvTaskActions::CheckNone)->isEnabled());
    window->action(MvTaskActions::CheckNone)->trigger();
    QVERIFY(!anyChecked(model));
    QVERIFY(!model->canPerformConvert());
    QTRY_VERIFY(!window->action(MvTaskActions::Convert)->isEnabled());

    // Check All: every box is checked, the row's box too.
    window->action(MvTaskActions::CheckAll)->trigger();
    QCOMPARE(checkStateOf(clip), Qt::Checked);
    QCOMPARE(checkStateOf(model->index(0, 0, outputs)), Qt::Checked);
    broken = brokenParent(model);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
    QVERIFY(answers.messages.isEmpty());
}

// Six items, three at once: at every report the panel's counts, total and time left agree
// with the entries (the total is their mean, as they are of one length, and below 100 % while
// one runs); Pause reads "Paused"; one item skipped while it runs and one before its turn end
// alone, and the run goes on.
void TstListAndRun::sixItemsThreeAtOnce() {
    Answers answers;
    const QString out = newFolder("out-six");
    QStringList sources;
    const QString folder = newFolder("six");
    QVERIFY(QDir().mkpath(folder));
    for (int i = 1; i <= 6; ++i) {
        sources << QDir(folder).filePath(QStringLiteral("item%1.mp4").arg(i));
        QVERIFY(QFile::copy(mvtest::fixture("clip.mp4"), sources.last()));
    }
    MvAppSettings::setParallelJobs(3);
    auto window = makeWindow(out);
    addAndWait(window.get(), sources, 6);
    QTRY_VERIFY(window->action(MvTaskActions::Convert)->isEnabled());

    MvConvertPanel* panel = window->panel();
    MvConvertRun* run = panel->run();
    const MvConvertStatusModel* status = panel->statusModel();
    auto* total = panel->findChild<QProgressBar*>("prgTotal");
    auto* counts = panel->findChild<QLabel*>("lblCounts");
    auto* header = panel->findChild<QLabel*>("lblCurrent");
    auto* skip = panel->findChild<QPushButton*>("btnSkip");
    QVERIFY(total && counts && header && skip);

    QStringList faults;
    int reports = 0;
    bool skipped = false;
    int skippedRow = -1;
    bool paused = false;
    const auto check = [&] {
        ++reports;
        int running = 0;
        int waiting = 0;
        int sum = 0;
        for (int row = 0; row < status->count(); ++row) {
            const MvConvertStatusModel::Entry& entry = status->entry(row);
            if (entry.state == MvConvertStatusModel::Converting)
                ++running;
            if (entry.state == MvConvertStatusModel::Waiting)
                ++waiting;
            else
                sum += entry.state == MvConvertStatusModel::Converting ? entry.percent : 100;
        }
        const QString expected = QStringLiteral("Running: %1, finished: %2 of 6")
                                     .arg(running)
                                     .arg(6 - running - waiting);
        if (counts->text() != expected)
            faults << counts->text() + QStringLiteral(" != ") + expected;
        if (running > 3)
            faults << QStringLiteral("%1 running").arg(running);
        const int mean = sum / 6;
        if (total->value() < mean - 1 || total->value() > mean + 1)
            faults << QStringLiteral("total %1, entries %2").arg(total->value()).arg(mean);
        if ((running > 0 || waiting > 0) && total->value() >= 100)
            faults << QStringLiteral("100 % with %1 running").arg(running);
        if (total->value() > 0 && (running > 0 || waiting > 0) && run->remainingSeconds() < 1)
            faults << QStringLiteral("time left %1 at %2 %")
                          .arg(run->remainingSeconds())
                          .arg(total->value());
        const int shown = run->currentRow();
        if (shown >= 0 && !header->toolTip().contains(status->entry(shown).name))
            faults << header->toolTip() + QStringLiteral(" names not ") + status->entry(shown).name;
        auto* previews = panel->findChild<QStackedWidget*>("stkPreviews");
        if (shown >= 0 && (!previews || previews->currentWidget() != run->converterOfRow(shown)))
            faults << QStringLiteral("the preview is not that of row %1").arg(shown);
    };
    connect(run, &MvConvertRun::entryProgress, this, [&](int row, int) {
        check();
        // The first item shown is skipped with the panel's button once it has begun.
        if (!skipped && row == run->currentRow()) {
            skipped = true;
            skippedRow = row;
            QVERIFY(skip->isEnabled());
            skip->click();
            return;
        }
        if (skipped && !paused) {
            paused = true;
            panel->pauseOrContinue();
        }
    });
    connect(run, &MvConvertRun::entryFinished, this, [&](int) { check(); });
    connect(run, &MvConvertRun::totalProgress, this, [&](int) { check(); });

    QSignalSpy finished(panel, &MvConvertPanel::runFinished);
    window->action(MvTaskActions::Convert)->trigger();
    QVERIFY(run->isRunning());
    // The last one is skipped before its turn.
    run->skip(5);
    QCOMPARE(status->entry(5).state, MvConvertStatusModel::Cancelled);

    QTRY_VERIFY_WITH_TIMEOUT(run->isPaused() || !run->isRunning(), kConvertTimeoutMs);
    if (run->isPaused()) {
        QVERIFY2(header->toolTip().startsWith(QLatin1String("Paused")),
                 qPrintable(header->toolTip()));
        for (int row = 0; row < status->count(); ++row) {
            if (status->entry(row).state == MvConvertStatusModel::Converting)
                QVERIFY(status->index(row, MvConvertStatusModel::StatusColumn)
                            .data()
                            .toString()
                            .startsWith(QLatin1String("Paused")));
        }
        panel->pauseOrContinue();
    }
    if (finished.isEmpty() && !finished.wait(kConvertTimeoutMs)) {
        QStringList states;
        for (int row = 0; row < status->count(); ++row)
            states << status->index(row, MvConvertStatusModel::StatusColumn).data().toString();
        QFAIL(qPrintable(QStringLiteral("the run did not end: paused %1, %2")
                             .arg(run->isPaused())
                             .arg(states.join(QLatin1String(", ")))));
    }
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY(reports > 6);
    QVERIFY(skipped);
    for (int row = 0; row < 6; ++row) {
        const bool wasSkipped = row == skippedRow || row == 5;
        QCOMPARE(status->entry(row).state,
                 wasSkipped ? MvConvertStatusModel::Cancelled : MvConvertStatusModel::Done);
    }
    QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden).size(), 4);
    QCOMPARE(total->value(), 100);
    QCOMPARE(counts->text(), QStringLiteral("Running: 0, finished: 6 of 6"));
    QVERIFY(answers.messages.isEmpty());
}

// Delete, removing one output, and Remove All: Undo (Ctrl+Z) puts every row back where it
// was with its outputs, edits and trims, and the saved list is the one from before.
void TstListAndRun::undoPutsRemovedRowsBack() {
    Answers answers(QDialogButtonBox::Yes);
    const QString listPath = m_dir.filePath(QStringLiteral("undo/tasklist.json"));
    QFile::remove(listPath);
    auto window = makeWindow(newFolder("out-undo"));
    window->useSavedTaskList(listPath);
    MvVideoModel* model = window->model();
    MvVideoView* view = window->view();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    addAndWait(window.get(),
               {mvtest::fixture("clip.mp4"), mvtest::fixture("clip10s.mp4"),
                mvtest::fixture("audio.mp3"), mvtest::fixture("twoaudio_subs.mkv")},
               4);
    QString error;
    // Two outputs, a joined trim of three segments, an edited row, an unchecked row.
    QVERIFY(model->addItemOutput(model->index(0, 0)));
    const int outputColumn = model->keyColumn(MvVideoModelItem::mvvideo_column_output);
    QVERIFY(model->setData(model->index(1, outputColumn, model->index(0, 0, model->index(0, 0))),
                           "second", Qt::EditRole));
    QVERIFY(MvTaskEdits::trim(model, model->index(1, 0), {{1, 2}, {3, 4.5}, {6, 8}}, true, error)
                .isValid());
    QVERIFY2(MvTaskEdits::setCrop(model, model->index(3, 0), CICrop{8, 8, 200, 160}, error),
             qPrintable(error));
    QVERIFY(MvTaskEdits::setVolume(model, model->index(3, 0), 150, error));
    QVERIFY(model->setData(model->index(2, 0), int(Qt::Unchecked), Qt::CheckStateRole));
    const int rows = model->rowCount();
    const QJsonArray before = MvTaskListCodec::capture(model).value("rows").toArray();
    QCOMPARE(before.size(), rows);
    QTRY_COMPARE(savedRows(listPath), before);
    QAction* undo = window->action(MvTaskActions::Undo);
    QVERIFY(!undo->isEnabled());
    QCOMPARE(undo->shortcut(), QKeySequence(QKeySequence::Undo));

    // Delete of two rows, then Ctrl+Z.
    view->setCurrentItem(model->index(0, 0));
    view->selectionModel()->select(model->index(3, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTRY_VERIFY(window->action(MvTaskActions::Remove)->isEnabled());
    window->action(MvTaskActions::Remove)->trigger();
    QCOMPARE(model->rowCount(), rows - 2);
    QTRY_COMPARE(savedRows(listPath).size(), rows - 2);
    QTRY_VERIFY(undo->isEnabled());
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), rows, kAddTimeoutMs);
    QTRY_VERIFY(!window->removalUndo()->isUndoing());
    QCOMPARE(MvTaskListCodec::capture(model).value("rows").toArray(), before);
    QTRY_COMPARE(savedRows(listPath), before);
    QCOMPARE(view->currentItem(), model->index(0, 0));

    // One output of the first row goes; Undo brings the row back whole.
    const QModelIndex outputs = model->index(0, 0, model->index(0, 0));
    QCOMPARE(model->rowCount(outputs), 2);
    view->setCurrentItem(model->index(1, 0, outputs));
    QTRY_VERIFY(window->action(MvTaskActions::Remove)->isEnabled());
    window->action(MvTaskActions::Remove)->trigger();
    QCOMPARE(model->rowCount(model->index(0, 0)), 0);
    QTRY_VERIFY(undo->isEnabled());
    undo->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!window->removalUndo()->isUndoing() && model->rowCount() == rows,
                             kAddTimeoutMs);
    QCOMPARE(MvTaskListCodec::capture(model).value("rows").toArray(), before);

    // Remove All asks; Yes empties the list, Undo fills it again as it was.
    window->action(MvTaskActions::RemoveAll)->trigger();
    QVERIFY(answers.messages.last().startsWith(QLatin1String("Remove All: ")));
    QCOMPARE(model->rowCount(), 0);
    QTRY_COMPARE(savedRows(listPath).size(), 0);
    QTRY_VERIFY(undo->isEnabled());
    undo->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!window->removalUndo()->isUndoing() && model->rowCount() == rows,
                             kAddTimeoutMs);
    QCOMPARE(MvTaskListCodec::capture(model).value("rows").toArray(), before);
    QTRY_COMPARE(savedRows(listPath), before);
    QTRY_VERIFY(!undo->isEnabled());
    QCOMPARE(answers.messages.size(), 1);
}

// Rows added below the visible part of a long list: the first of them is selected and shown.
void TstListAndRun::addedRowsComeIntoSight() {
    Answers answers;
    const QString folder = newFolder("many");
    QVERIFY(QDir().mkpath(folder));
    QStringList first;
    for (int i = 0; i < 16; ++i) {
        first << QDir(folder).filePath(
            QStringLiteral("sound%1.mp3").arg(i, 2, 10, QLatin1Char('0')));
        QVERIFY(QFile::copy(mvtest::fixture("audio.mp3"), first.last()));
    }
    const QStringList more{mvtest::fixture("clip.mp4"), mvtest::fixture("audio.wav")};
    auto window = makeWindow(newFolder("out-many"));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    MvVideoView* view = window->view();
    for (const MvVideoView::ViewMode mode : {MvVideoView::Mode_List, MvVideoView::Mode_Report}) {
        view->setViewMode(mode);
        const int before = window->model()->rowCount();
        addAndWait(window.get(), first, before + 16);
        addAndWait(window.get(), more, before + 18);
        const QModelIndex added = window->model()->index(before + 16, 0);
        QTRY_COMPARE(view->currentItem(), added);
        QVERIFY(view->selectedItems() == QList<QModelIndex>{added});
        // The whole of the row's name cell is within the list's visible part.
        QTRY_VERIFY2(view->viewport()->rect().contains(view->visualRect(added)),
                     qPrintable(QStringLiteral("mode %1").arg(int(mode))));
    }
}

// Save List As with a name typed without ".json" writes "<name>.json", which Open List shows;
// a file of that name is replaced only when the user says so.
void TstListAndRun::saveListAsAddsTheExtension() {
    Answers answers(QDialogButtonBox::No);
    const QString folder = newFolder("lists");
    QVERIFY(QDir().mkpath(folder));
    QString typed = QDir(folder).filePath(QStringLiteral("mylist"));
    auto window = makeWindow(newFolder("out-lists"));
    window->setListFileChooser(
        [&typed](QWidget*, bool save, const QString&) { return save ? typed : QString(); });
    addAndWait(window.get(), {mvtest::fixture("clip.mp4")}, 1);
    QTRY_VERIFY(window->action(MvTaskActions::SaveListAs)->isEnabled());
    window->action(MvTaskActions::SaveListAs)->trigger();
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"mylist.json"});
    QCOMPARE(savedRows(QDir(folder).filePath("mylist.json")).size(), 1);
    QVERIFY(answers.messages.isEmpty());

    // "taken.json" is there: No keeps it, Yes replaces it.
    const QString taken = QDir(folder).filePath(QStringLiteral("taken.json"));
    QFile file(taken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();
    typed = QDir(folder).filePath(QStringLiteral("taken"));
    window->action(MvTaskActions::SaveListAs)->trigger();
    QCOMPARE(answers.messages.size(), 1);
    QVERIFY(answers.messages.first().startsWith(QLatin1String("Save List As: ")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("keep me"));
    file.close();
    LxModalHook::setMessageAnswer(LxModalHook::answerWith(QDialogButtonBox::Yes));
    window->action(MvTaskActions::SaveListAs)->trigger();
    QCOMPARE(savedRows(taken).size(), 1);
}

// The window and its dialogs in German use the words a German desktop uses: the trim dialog's
// title, the zoom modes, the file filter, the merged row's name, the check-box commands and
// Items at Once; the properties say "Encoder" as the English does.
void TstListAndRun::germanWording() {
    QList<QTranslator*> installed;
    const QDir qm(QStringLiteral(MV_QM_DIR));
    for (const QString& name : qm.entryList({QStringLiteral("*_de.qm")})) {
        auto* translator = new QTranslator(this);
        QVERIFY(translator->load(qm.filePath(name)));
        QCoreApplication::installTranslator(translator);
        installed << translator;
    }
    QVERIFY(installed.size() >= 3);
    Answers answers;
    QStringList titles;
    QStringList texts;
    LxModalHook::setDialogAnswer([&](LxDialogBase* dialog) -> int {
        titles << dialog->windowTitle();
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            texts << label->text();
        for (const QComboBox* box : dialog->findChildren<QComboBox*>()) {
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i);
        }
        return QDialog::Rejected;
    });
    QString filter;
    auto window = makeWindow(newFolder("out-wording"));
    window->setFileChooser([&filter](QWidget*, const QString&, const QString& offered) {
        filter = offered;
        return QStringList{mvtest::fixture("clip.mp4"), mvtest::fixture("clip10s.mp4")};
    });
    MvVideoModel* model = window->model();
    window->action(MvTaskActions::AddFiles)->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 2, kAddTimeoutMs);
    QVERIFY2(filter.startsWith(QStringLiteral("Alle unterstützten Dateien (")), qPrintable(filter));
    QVERIFY2(filter.contains(QLatin1String("Videodateien (")), qPrintable(filter));
    QCOMPARE(window->action(MvTaskActions::CheckAll)->text(), QStringLiteral("Alle an&kreuzen"));
    QCOMPARE(window->action(MvTaskActions::CheckNone)->text(), QStringLiteral("&Keine ankreuzen"));
    QStringList menuTexts;
    for (const QMenu* menu : window->findChildren<QMenu*>())
        menuTexts << menu->title();
    QVERIFY2(menuTexts.contains(QStringLiteral("Gleichzeitig &umwandeln")),
             qPrintable(menuTexts.join(QLatin1Char('|'))));

    // The trim dialog, the edit dialog and the properties, opened as the window opens them.
    window->view()->setCurrentItem(model->index(1, 0));
    QTRY_VERIFY(window->trimAction()->action()->isEnabled());
    window->trimAction()->action()->trigger();
    QTRY_VERIFY(!titles.isEmpty());
    QCOMPARE(titles.last(), QStringLiteral("Schneiden"));
    QAction* edit = nullptr;
    for (QAction* act : window->findChildren<QAction*>()) {
        if (act->objectName() == QLatin1String("actionEdit"))
            edit = act;
    }
    QVERIFY(edit);
    QTRY_VERIFY(edit->isEnabled());
    texts.clear();
    edit->trigger();
    QTRY_VERIFY(texts.contains(QStringLiteral("Schwarze Balken")));
    texts.clear();
    window->action(MvTaskActions::Properties)->trigger();
    QTRY_VERIFY(!texts.isEmpty());
    QVERIFY2(texts.contains(QStringLiteral("Encoder:")), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(!texts.contains(QStringLiteral("Codec:")));

    // A merged row is named in German.
    window->view()->selectAll();
    QTRY_VERIFY(window->action(MvTaskActions::Merge)->isEnabled());
    window->action(MvTaskActions::Merge)->trigger();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->index(2, 0).data().toString(), QStringLiteral("Zusammenführung"));

    window.reset();
    for (QTranslator* translator : std::as_const(installed))
        QCoreApplication::removeTranslator(translator);
    qDeleteAll(installed);
}

// Size and place of the window, the splitter and the preview's volume come back in the next
// window.
void TstListAndRun::rememberedAcrossRestarts() {
    QRect geometry;
    QList<int> sizes;
    {
        auto window = makeWindow(newFolder("out-remember"));
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QRect free = window->screen()->availableGeometry();
        geometry = QRect(free.topLeft() + QPoint(24, 32), free.size() * 0.75);
        window->setGeometry(geometry);
        QTRY_COMPARE(window->geometry(), geometry);
        QSplitter* splitter = window->splitter();
        const int room = splitter->width() - splitter->handleWidth();
        splitter->setSizes({room * 2 / 3, room - room * 2 / 3});
        sizes = splitter->sizes();
        window->playerPane()->player()->setPreviewVolume(true, 37);
        QVERIFY(window->close());
    }
    auto window = makeWindow(newFolder("out-remember"));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTRY_COMPARE(window->geometry(), geometry);
    QCOMPARE(window->splitter()->sizes(), sizes);
    int volume = -1;
    QVERIFY(window->playerPane()->player()->previewVolume(volume));
    QCOMPARE(volume, 37);
}

// A run that ends while the window is not active is announced on the desktop with its counts
// and an Open Output Folder action that opens the folder; with no service on the bus nothing
// happens, and a run watched in the active window is not announced. The panel has the button
// too.
void TstListAndRun::notifiedWhenTheRunEndsUnseen() {
    if (m_busAddress.isEmpty())
        QSKIP("dbus-daemon is not installed (scripts/setup installs it)");
    Answers answers;
    auto window = makeWindow(newFolder("out-notify"));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    MvRunNotifier* notifier = window->runNotifier();
    notifier->setMinimumSeconds(0);
    addAndWait(window.get(), {mvtest::fixture("clip.mp4")}, 1);
    QTRY_VERIFY(window->action(MvTaskActions::Convert)->isEnabled());
    QWidget elsewhere; // the window the user works in meanwhile
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    QVERIFY(!window->isActiveWindow());

    // Nobody offers notifications: the run ends as always, and nothing is shown.
    QSignalSpy sent(notifier, &MvRunNotifier::sent);
    QSignalSpy notShown(notifier, &MvRunNotifier::notShown);
    QVERIFY(convertAndWait(window.get()));
    QCOMPARE(sent.size(), 1);
    QVERIFY(notShown.wait(kAddTimeoutMs));
    QVERIFY(answers.messages.isEmpty());

    // The service runs: the notification says how the run went and offers the folder.
    QDBusConnection server = QDBusConnection::connectToBus(m_busAddress, "notifications");
    QVERIFY(server.isConnected());
    FakeNotifications service;
    QVERIFY(server.registerObject("/org/freedesktop/Notifications", &service,
                                  QDBusConnection::ExportAllSlots));
    QVERIFY(server.registerService("org.freedesktop.Notifications"));
    QSignalSpy shown(notifier, &MvRunNotifier::shown);
    QVERIFY(convertAndWait(window.get()));
    QVERIFY(shown.wait(kAddTimeoutMs));
    QCOMPARE(service.shown.size(), 1);
    QCOMPARE(service.shown.first().summary, QStringLiteral("Conversion finished"));
    QVERIFY2(service.shown.first().body.contains(QLatin1String("1 of 1 converted")),
             qPrintable(service.shown.first().body));
    QVERIFY(service.shown.first().actions.contains(QStringLiteral("open-output-folder")));
    QVERIFY(service.shown.first().actions.contains(QStringLiteral("Open Output Folder")));
    // The user picks the action: the window opens the folder (here: says where it is, as no
    // file manager runs).
    QDBusMessage action = QDBusMessage::createSignal(
        "/org/freedesktop/Notifications", "org.freedesktop.Notifications", "ActionInvoked");
    action << shown.first().first().toUInt() << QStringLiteral("open-output-folder");
    QVERIFY(server.send(action));
    QTRY_COMPARE_WITH_TIMEOUT(answers.messages.size(), 1, kAddTimeoutMs);
    QVERIFY(answers.messages.first().contains(QLatin1String("file manager")));

    // Watched in the active window: not announced.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    sent.clear();
    QVERIFY(convertAndWait(window.get()));
    QCOMPARE(sent.size(), 0);

    // The panel's own button opens the folder too.
    auto* open = window->panel()->findChild<QPushButton*>("btnOpenOutputFolder");
    QVERIFY(open);
    open->click();
    QCOMPARE(answers.messages.size(), 2);
    server.unregisterService("org.freedesktop.Notifications");
    QDBusConnection::disconnectFromBus("notifications");
}

// Two items at once, 4:3 and 16:9, in a narrow panel: the preview is that of the item the
// header names, its picture has that item's aspect, and the preview is never cut off.
void TstListAndRun::previewShowsTheItemInTheHeader() {
    Answers answers;
    MvAppSettings::setParallelJobs(2);
    auto window = makeWindow(newFolder("out-preview"));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    addAndWait(window.get(), {mvtest::fixture("frames30s.mp4"), mvtest::fixture("clip10s.mp4")}, 2);
    QTRY_VERIFY(window->action(MvTaskActions::Convert)->isEnabled());
    QSplitter* splitter = window->splitter();
    const int room = splitter->width() - splitter->handleWidth();
    // The pane as narrow as its contents go, with room for its scroll bar on a low screen.
    const int narrow = window->playerPane()->minimumSizeHint().width() +
                       window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    splitter->setSizes({room - narrow, narrow});

    MvConvertPanel* panel = window->panel();
    MvConvertRun* run = panel->run();
    const MvConvertStatusModel* status = panel->statusModel();
    auto* previews = panel->findChild<QStackedWidget*>("stkPreviews");
    auto* header = panel->findChild<QLabel*>("lblCurrent");
    QVERIFY(previews && header);
    QStringList faults;
    QSet<int> pictured;
    const auto check = [&] {
        const int row = run->currentRow();
        MvVideoConverter* converter = run->converterOfRow(row);
        if (row < 0 || !converter)
            return;
        const MvConvertStatusModel::Entry& entry = status->entry(row);
        if (!header->toolTip().contains(entry.name))
            faults << QStringLiteral("header %1 for %2").arg(header->toolTip(), entry.name);
        if (previews->currentWidget() != converter ||
            converter->getm_pMvVMItem() != entry.item.data())
            faults << QStringLiteral("the preview is not that of %1").arg(entry.name);
        auto* viewer = converter->findChild<LxVideoViewer*>("wdgPreview");
        if (!viewer)
            return;
        if (viewer->visibleRegion().boundingRect().width() < viewer->width())
            faults << QStringLiteral("preview cut off: %1 of %2 px")
                          .arg(viewer->visibleRegion().boundingRect().width())
                          .arg(viewer->width());
        const QImage frame = viewer->currentFrame();
        auto* item = qobject_cast<MvVideoModelItem*>(entry.item.data());
        if (frame.isNull() || !item || !item->input())
            return;
        const AVFileMediaInfo& info = item->input()->mediaInfo;
        const double expected = double(info.width) / info.height;
        const double shown = double(frame.width()) / frame.height();
        if (qAbs(shown - expected) > expected * 0.03)
            faults << QStringLiteral("%1 shown at %2x%3")
                          .arg(entry.name)
                          .arg(frame.width())
                          .arg(frame.height());
        pictured.insert(row);
    };
    connect(run, &MvConvertRun::entryProgress, this, [&](int, int) { check(); });
    QVERIFY(convertAndWait(window.get()));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY(!pictured.isEmpty());
    for (int row = 0; row < status->count(); ++row)
        QCOMPARE(status->entry(row).state, MvConvertStatusModel::Done);
}

// A snapshot of a 1280 x 720 source is saved at 1280 x 720, and the player says where.
void TstListAndRun::snapshotAtTheSourceSize() {
    Answers answers;
    auto window = makeWindow(newFolder("out-snapshot"));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    addAndWait(window.get(), {mvtest::fixture("snapshot720p.mp4")}, 1);
    window->view()->setCurrentItem(window->model()->index(0, 0));
    MvVideoPlayer* player = window->playerPane()->player();
    QTRY_VERIFY(window->playerPane()->playAction()->isEnabled());
    window->playerPane()->playAction()->trigger();
    auto* snap = player->findChild<QAbstractButton*>("btnSnap");
    QVERIFY(snap);
    QTRY_VERIFY_WITH_TIMEOUT(snap->isEnabled(), kAddTimeoutMs);
    const QDir folder(LxSettings::instance()->snapshotDir());
    const QStringList before = folder.entryList(QDir::Files);
    snap->click();
    QTRY_VERIFY_WITH_TIMEOUT(folder.entryList(QDir::Files).size() == before.size() + 1,
                             kAddTimeoutMs);
    QStringList added = folder.entryList(QDir::Files);
    for (const QString& name : before)
        added.removeOne(name);
    const QString saved = folder.filePath(added.first());
    QCOMPARE(QImage(saved).size(), QSize(1280, 720));
    auto* message = player->findChild<QLabel*>("labelMessage");
    QVERIFY(message);
    QTRY_VERIFY(message->text().contains(QDir::toNativeSeparators(saved)));
    QVERIFY(message->isVisibleTo(player));
}

// The preview pane shows the selected row's own picture (not a film picture), the other
// row's when the selection moves, and the row's picture again when play ends.
void TstListAndRun::previewPaneShowsTheRowsPicture() {
    Answers answers;
    auto window = makeWindow(newFolder("out-pane"));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    MvVideoModel* model = window->model();
    addAndWait(window.get(), {mvtest::fixture("clip.mp4"), mvtest::fixture("clip10s.mp4")}, 2);
    MvVideoPlayer* player = window->playerPane()->player();
    auto* render = player->findChild<LxVideoViewer*>("wdgRender");
    QVERIFY(render);
    for (int row : {0, 1, 0}) {
        window->view()->setCurrentItem(model->index(row, 0));
        MvVideoModelItem* item = model->itemByModelIndex(model->index(row, 0));
        QVERIFY(!item->thumbnail().isNull());
        QTRY_COMPARE(player->currentItem(), item);
        QVERIFY(!render->isShowStaticPicture());
        QCOMPARE(render->currentFrame(), item->thumbnail());
    }
    // Played to its end (two seconds): the row's picture again.
    QSignalSpy stopped(player, &MvVideoPlayer::previewStopped);
    window->playerPane()->playAction()->trigger();
    QVERIFY(stopped.wait(kAddTimeoutMs));
    QVERIFY(!render->isShowStaticPicture());
    QCOMPARE(render->currentFrame(), model->itemByModelIndex(model->index(0, 0))->thumbnail());
}

QTEST_MAIN(TstListAndRun)
#include "tst_listandrun.moc"
