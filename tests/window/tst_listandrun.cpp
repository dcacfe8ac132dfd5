// The task list and the conversion run as a user sees them in the window: check boxes that
// mean what they show, progress of several items at once, undo of removals, added rows in
// sight, and what the window remembers. Run at 1366 x 768 at scale 1.0 and 1.5 (see
// CMakeLists.txt).
#include "LxDialogBase.h"
#include "LxModalHook.h"
#include "LxSettings.h"
#include "MvAppSettings.h"
#include "MvConvertPanel.h"
#include "MvConvertRun.h"
#include "MvConvertStatusModel.h"
#include "MvDialogQuestion.h"
#include "MvMainWindow.h"
#include "MvRemovalUndo.h"
#include "MvTaskEdits.h"
#include "MvTaskListCodec.h"
#include "MvTaskListStore.h"
#include "MvTestSupport.h"
#include "MvTrimAction.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "MvVideoView.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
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

class TstListAndRun : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void checkBoxesMeanWhatConverts();
    void sixItemsThreeAtOnce();
    void undoPutsRemovedRowsBack();
    void addedRowsComeIntoSight();
    void saveListAsAddsTheExtension();
    void germanWording();

private:
    std::unique_ptr<MvMainWindow> makeWindow(const QString& output);
    QString newFolder(const QString& name);
    void addAndWait(MvMainWindow* window, const QStringList& paths, int rows);
    bool convertAndWait(MvMainWindow* window);

    QTemporaryDir m_dir;
};

void TstListAndRun::initTestCase() {
    mvtest::enterTestMode();
    QVERIFY(m_dir.isValid());
}

void TstListAndRun::init() {
    LxSettings::instance()->removeApplicationParam(QStringLiteral("App"));
}

void TstListAndRun::cleanup() {
    LxModalHook::clear();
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
    QVERIFY(finished.isEmpty() ? finished.wait(kConvertTimeoutMs) : true);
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

QTEST_MAIN(TstListAndRun)
#include "tst_listandrun.moc"
