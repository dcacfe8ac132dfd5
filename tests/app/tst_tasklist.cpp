// The window's saved task list: a list of every kind of row survives a restart unchanged, a
// source that went away is reported and kept aside, a damaged or newer file is kept as
// .damaged, and Save List As / Open List carry a list anywhere.

#include "FFRecords.h"
#include "LxDialogBase.h"
#include "LxModalHook.h"
#include "LxSettings.h"
#include "MvDialogQuestion.h"
#include "MvMainWindow.h"
#include "MvProfileModel.h"
#include "MvTaskEdits.h"
#include "MvTaskListCodec.h"
#include "MvTaskListStore.h"
#include "MvTestSupport.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRect>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Upper limit for a wait, not a fixed delay: the QTRY macros poll and go on as soon as the
// condition holds, so a large value costs time only when a test fails.
constexpr int kAddTimeoutMs = 30000;

// Answers modal messages and dialogs for as long as the object lives, so that no test blocks on
// one, and records what was shown. The hooks capture `this`, so the object has to stay in place,
// and it is declared before the windows so that it is destroyed after them.
class Answers {
public:
    Answers() {
        LxModalHook::setMessageAnswer([this](const LxModalHook::Message& message) {
            messages.append(message.title + QStringLiteral(": ") + message.text);
            return QDialogButtonBox::Ok;
        });
        LxModalHook::setDialogAnswer([this](LxDialogBase* dialog) -> int {
            // Accepting the progress and result dialogs lets an add or a restore run to its end.
            // Another dialog is rejected and its class name noted, so a test can assert that none
            // appeared.
            const MvDialogQuestion::Kind kind = MvDialogQuestion::kind(dialog);
            if (kind == MvDialogQuestion::AddProgress || kind == MvDialogQuestion::AddResult)
                return QDialog::Accepted;
            unexpected.append(dialog->metaObject()->className());
            return QDialog::Rejected;
        });
    }
    ~Answers() { LxModalHook::clear(); }
    QStringList messages;
    QStringList unexpected;
};

// Every cell (display text and check state) of every row, depth first, and the input record
// of every row that has one: what a restart must keep.
QStringList dump(MvVideoModel* model, const QModelIndex& parent = QModelIndex(), int depth = 0) {
    // One line per row, indented by two spaces per level, so a child of a top-level row starts
    // with two spaces. A changed value, a lost row or a row at another depth therefore shows up as
    // a plain difference between two string lists.
    QStringList lines;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(parent); ++column) {
            const QModelIndex cell = model->index(row, column, parent);
            cells.append(cell.data(Qt::DisplayRole).toString() + QLatin1Char('/') +
                         cell.data(Qt::CheckStateRole).toString());
        }
        const QModelIndex index = model->index(row, 0, parent);
        QString record;
        // Not every row has an input. For those without one the record stays empty and the cells
        // alone are compared.
        if (MvVideoModelItem* item = model->itemByModelIndex(index); item && item->input())
            record = QString::fromUtf8(
                QJsonDocument(MvTaskListCodec::sourceRecord(item)).toJson(QJsonDocument::Compact));
        lines.append(QString(depth * 2, QLatin1Char(' ')) + cells.join(QLatin1String(" | ")) +
                     QLatin1String(" ") + record);
        lines.append(dump(model, index, depth + 1));
    }
    return lines;
}

// The number of rows the list file holds.
int savedRows(const QString& path) {
    // -1 means the file could not be opened. A file without a readable "rows" array gives 0, so a
    // caller that waits for a count simply keeps polling in both cases.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return int(QJsonDocument::fromJson(file.readAll()).object().value("rows").toArray().size());
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A short write counts as a failure. The file is closed when the function returns, so a window
    // started afterwards reads the full content.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QJsonObject readDocument(const QString& path) {
    QFile file(path);
    // A file that cannot be opened, broken JSON and a top level that is not an object all give an
    // empty object. A check that something in the result is empty needs a second check that the
    // document was read at all.
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

// A saved row of one file with its settings as a list holds them.
QJsonObject fileRow(const QString& path, const QJsonObject& edit = {}) {
    // Size and time are taken from the file as it is now, so the file must exist before this call
    // and stay untouched until the window has loaded the list: a source that differs from its
    // record is not restored. The casts to double lose nothing, as a double holds whole numbers
    // exactly up to 2^53.
    QJsonObject source{{"path", path},
                       {"size", double(QFileInfo(path).size())},
                       {"modified", double(QFileInfo(path).lastModified().toMSecsSinceEpoch())}};
    if (!edit.isEmpty())
        source.insert("edit", edit);
    // Check states are stored as the numbers of Qt::CheckState, where 2 is Qt::Checked.
    return QJsonObject{
        {"kind", "file"},
        {"name", QFileInfo(path).completeBaseName()},
        {"checked", 2},
        {"source", source},
        {"outputs", QJsonArray{QJsonObject{
                        {"profile", 101}, {"name", "out"}, {"locked", false}, {"checked", 2}}}}};
}

// The default is the version in which "whole" marks an untrimmed source. The trim tests pass 1 to
// get the older reading of short lengths.
QByteArray listOf(const QJsonArray& rows, int version = 2) {
    return QJsonDocument(
               QJsonObject{{"format", "mvconvert-task-list"}, {"version", version}, {"rows", rows}})
        .toJson();
}

// `value` put at a path of keys and array positions ("source/edit/crop", "outputs/0/checked").
QJsonValue withValueAt(const QJsonValue& at, QStringList keys, const QJsonValue& value) {
    // Each call handles one key and passes the rest down. `keys` is a copy, so taking the first
    // one off does not touch the caller's list. With no keys left, the new value replaces whatever
    // stood there.
    if (keys.isEmpty())
        return value;
    const QString key = keys.takeFirst();
    bool isIndex = false;
    // A key that reads as a number is taken as an array position, so an object member with a
    // numeric name cannot be reached, and the position must already exist in the array.
    const int index = key.toInt(&isIndex);
    if (isIndex) {
        QJsonArray array = at.toArray();
        // JSON containers are values, so changing a nested one changes only a copy. Each level
        // therefore stores the changed child and returns itself: for "outputs/0/checked" and 5,
        // the output object is rebuilt first, then the array, then the row.
        array[index] = withValueAt(array.at(index), keys, value);
        return array;
    }
    QJsonObject object = at.toObject();
    // A missing key is added, because an undefined value turns into an empty object on the way
    // down. That is how "source/edit/brightness" gets into an edit that had no brightness.
    object.insert(key, withValueAt(object.value(key), keys, value));
    return object;
}

// The output names of every output row under `parent`, depth first.
QStringList outputNames(MvVideoModel* model, const QModelIndex& parent = QModelIndex()) {
    QStringList names;
    // The column is looked up by its key, so the helper does not depend on the order of the
    // columns.
    const int column = model->keyColumn(MvVideoModelItem::mvvideo_column_output);
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        names.append(index.siblingAtColumn(column).data(Qt::DisplayRole).toString());
        names.append(outputNames(model, index));
    }
    return names;
}

} // namespace

// Qt Test runs the private slots as tests in the order they are declared. A slot ending in _data
// fills the table for the test of the same name, which then runs once per row. The helpers above
// the slots are not run by themselves.
class TstTaskList : public QObject {
    Q_OBJECT

private:
    // Shared by all tests and deleted with the test object. Each test therefore uses list paths
    // and source names of its own, so that files left by one do not reach another.
    QTemporaryDir m_dir;
    QString m_src;

    // Stands for one start of the program. Destroying the window and calling this again with the
    // same path is the restart the tests speak of. The restore can still be running when this
    // returns, so callers wait for the row count, a message or isRestoring() before they look at
    // the rows.
    std::unique_ptr<MvMainWindow> startWindow(const QString& listPath) {
        auto window = std::make_unique<MvMainWindow>();
        window->show();
        window->useSavedTaskList(listPath);
        return window;
    }

    QString copy(const QString& fixture, const QString& name) {
        const QString target = QDir(m_src).filePath(name);
        // QFile::copy does not overwrite, and a data-driven test copies the same name once per
        // row, so the old copy goes first. A failed copy gives an empty path. A name with a folder
        // in it needs that folder to exist already.
        QFile::remove(target);
        return QFile::copy(mvtest::fixture(fixture), target) ? target : QString();
    }

    // Builds a list with every kind of row the list keeps.
    void buildList(MvMainWindow* window, const QString& plain, const QString& twoOutputs,
                   const QString& longClip, const QString& edited, const QString& sheet) {
        MvVideoModel* model = window->model();
        // The order fixes the row numbers used below: 0 plain, 1 two outputs, 2 long clip, 3
        // edited, 4 CUE sheet. The sheet counts as one top-level row, with its tracks as children.
        window->addPaths({plain, twoOutputs, longClip, edited, sheet});
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 5, kAddTimeoutMs);
        QString error;

        // A second output with another profile and a name of the user's.
        QVERIFY(model->addItemOutput(model->index(1, 0)));
        // Outputs do not hang directly under the source row: its first child is the row that holds
        // them. The index is taken after the output was added, since a plain QModelIndex should
        // not be kept across a change of the model.
        const QModelIndex outputs = model->index(0, 0, model->index(1, 0));
        QCOMPARE(model->rowCount(outputs), 2);
        const int profileColumn = model->keyColumn(MvVideoModelItem::mvvideo_column_profile);
        const int outputColumn = model->keyColumn(MvVideoModelItem::mvvideo_column_output);
        MvVideoModelItem* second = model->itemByModelIndex(model->index(1, 0, outputs));
        const QModelIndex mp3 = model->profileModel()->indexOfProfileId(301);
        QString message;
        QVERIFY(second->setProfileIndex(mp3, model->profileModel()->profileByModelIndex(mp3), false,
                                        true, message));
        // The name goes in through setData with the edit role, the same way in which a cell editor
        // of a view hands over its text.
        QVERIFY(model->setData(model->index(1, outputColumn, outputs), "sound only", Qt::EditRole));
        QVERIFY(profileColumn >= 0);

        // Three segments of the long clip, joined.
        QVERIFY(
            MvTaskEdits::trim(model, model->index(2, 0), {{1, 2}, {3, 4.5}, {6, 8}}, true, error)
                .isValid());
        // A merged row of the plain file and the long clip.
        QVERIFY(
            MvTaskEdits::merge(model, {model->index(0, 0), model->index(2, 0)}, error).isValid());
        // An edited, unchecked row.
        const QModelIndex editedRow = model->index(3, 0);
        QVERIFY2(MvTaskEdits::setCrop(model, editedRow, CICrop{8, 8, 200, 160}, error),
                 qPrintable(error));
        QVERIFY(MvTaskEdits::setZoom(model, editedRow, 4, error));
        QVERIFY(MvTaskEdits::setVolume(model, editedRow, 150, error));
        QVERIFY(MvTaskEdits::setAudioTrack(model, editedRow, 2, error));
        // Only that sound track, and its subtitle stream as soft subtitles.
        QVERIFY(MvTaskEdits::keepAllAudioTracks(model, editedRow, false, error));
        QVERIFY2(
            MvTaskEdits::setSubtitles(model, editedRow, MvTaskEdits::Subtitles::Keep, 1, error),
            qPrintable(error));
        // The two sides count differently: argument 1 above picks the first subtitle stream,
        // subtitles[0], while the input stores that stream's id plus one. A stream with id 3 would
        // be stored as 4.
        QCOMPARE(model->itemByModelIndex(editedRow)->input()->keepSubtitle,
                 model->itemByModelIndex(editedRow)->input()->mediaInfo.subtitles[0].id + 1);
        // A text watermark, drawn again at restore.
        MvVideoModelItem* editedItem = model->itemByModelIndex(editedRow);
        // The watermark is set by changing the row's own record and applying it again, so this
        // step already runs the codec in both directions before any restart.
        QJsonObject record = MvTaskListCodec::sourceRecord(editedItem);
        QJsonObject edit = record.value("edit").toObject();
        // The "%1" in the text is deliberate input: QString::arg() would take it for a place
        // marker, so text that passed through it on the way would come back changed. One source
        // file has "%1" in its name for the same purpose.
        edit.insert("watermark", QJsonObject{{"enabled", true},
                                             {"textMode", true},
                                             {"text", "Probe %1"},
                                             {"font", "DejaVu Sans,20,-1,5,700,0,0,0,0,0"},
                                             {"color", "#ffff0000"},
                                             {"rect", QJsonArray{10, 12, 80, 20}},
                                             {"transparency", 30},
                                             {"ratios", QJsonArray{0.03125, 0.05, 0.25, 0.0833}}});
        // `edit` is a copy taken out of the record, so it has to be put back before the record is
        // applied.
        record.insert("edit", edit);
        QVERIFY2(MvTaskListCodec::applyEdit(editedItem, record, error), qPrintable(error));
        // The record names no picture, so a file that exists and is not empty shows that applying
        // the edit has drawn one.
        QVERIFY(editedItem->input()->watermark.file);
        QVERIFY(QFileInfo(QString::fromUtf8(editedItem->input()->watermark.file)).size() > 0);
        const int nameColumn = model->keyColumn(MvVideoModelItem::mvvideo_column_name);
        // The check state of a row belongs to its name column, so the index is moved to that
        // column first. The default state is checked, so only an unchecked row can show that the
        // state was really saved.
        QVERIFY(model->setData(editedRow.siblingAtColumn(nameColumn), int(Qt::Unchecked),
                               Qt::CheckStateRole));
        // A CUE sheet with its second track unchecked.
        const QModelIndex tracks = model->index(4, 0);
        QCOMPARE(model->rowCount(tracks), 2);
        QVERIFY(model->setData(model->index(1, nameColumn, tracks), int(Qt::Unchecked),
                               Qt::CheckStateRole));
        // Five added sources, one row for the three joined segments and one merged row. The
        // restart test waits for the same number, so a new kind of row here means changing it
        // there too.
        QCOMPARE(model->rowCount(), 7);
    }

private slots:
    void initTestCase() {
        mvtest::enterTestMode();
        QVERIFY(m_dir.isValid());
        m_src = m_dir.filePath(QStringLiteral("src"));
        // The folder must exist before the first call of copy(), as QFile::copy creates none.
        QVERIFY(QDir().mkpath(m_src));
    }

    // Runs before each test and each data row, so none of them starts with an "App" parameter that
    // an earlier one left in the settings.
    void init() { LxSettings::instance()->removeApplicationParam(QStringLiteral("App")); }
    // Also runs after a check has failed and left the test early. A hook that captured local
    // variables of that test must not stay installed for the next one.
    void cleanup() { LxModalHook::clear(); }

    // Every kind of row comes back after a restart with the same cells and input records; the
    // list is saved by itself after the changes.
    void survivesARestart() {
        Answers answers;
        const QString list = m_dir.filePath(QStringLiteral("restart/tasklist.json"));
        const QString plain = copy("clip.mp4", "plain.mp4");
        const QString two = copy("surround51.mp4", "two outputs %1.mp4");
        const QString longClip = copy("clip10s.mp4", "long.mp4");
        const QString edited = copy("twoaudio_subs.mkv", "edited.mkv");
        // The sound file is only placed beside the sheet and not added to the list: the sheet
        // alone is passed to buildList.
        QVERIFY(!copy("loading/cue/live_take.wav", "live_take.wav").isEmpty());
        const QString sheet = copy("loading/cue/LIVE.CUE", "LIVE.CUE");
        QStringList before;
        {
            auto window = startWindow(list);
            // The tester follows the model's signals and checks its structure at each change, and
            // reports a broken rule as a test failure. It is declared after the window so that it
            // goes away before the model does.
            QAbstractItemModelTester tester(window->model(),
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
            buildList(window.get(), plain, two, longClip, edited, sheet);
            before = dump(window->model());
            // Saved without being asked, once the list is quiet.
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(list), 5000);
            // The file may first appear with only some of the rows in it, as the list is built in
            // several steps. Closing the window is not meant to do the saving here, so the full
            // count must be on disk before the block ends.
            QTRY_COMPARE_WITH_TIMEOUT(savedRows(list), 7, 5000);
        }
        auto window = startWindow(list);
        QAbstractItemModelTester tester(window->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QTRY_COMPARE_WITH_TIMEOUT(window->model()->rowCount(), 7, kAddTimeoutMs);
        // The row count can be reached while a restore is still at work, so the cells are compared
        // only after the store says it has finished.
        QTRY_VERIFY(!window->taskListStore()->isRestoring());
        const QStringList after = dump(window->model());
        // The restored text watermark has a drawn picture of its own.
        const CIInput* marked =
            window->model()->itemByModelIndex(window->model()->index(3, 0))->input();
        QVERIFY(marked->watermark.file);
        QVERIFY(QFileInfo(QString::fromUtf8(marked->watermark.file)).size() > 0);
        // The sizes are compared first so that at(i) stays in range. Comparing line by line then
        // names the one row that differs.
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < before.size(); ++i)
            QCOMPARE(after.at(i), before.at(i));
        QVERIFY2(answers.messages.isEmpty(), qPrintable(answers.messages.join('\n')));
        QVERIFY(answers.unexpected.isEmpty());
    }

    // A source deleted between two runs: the user is told, the other rows load, and the row's
    // record stays in the saved list.
    void goneSourceIsReportedAndKept() {
        Answers answers;
        const QString list = m_dir.filePath(QStringLiteral("gone/tasklist.json"));
        const QString keep = copy("clip.mp4", "keep.mp4");
        const QString gone = copy("audio.mp3", "gone.mp3");
        const QString changed = copy("audio.flac", "changed.flac");
        {
            auto window = startWindow(list);
            window->addPaths({keep, gone, changed});
            QTRY_COMPARE_WITH_TIMEOUT(window->model()->rowCount(), 3, kAddTimeoutMs);
            // Saves at once instead of waiting for the automatic save, so the list on disk surely
            // has all three rows before the window goes.
            QVERIFY(window->taskListStore()->saveNow());
        }
        QVERIFY(QFile::remove(gone));
        QFile grown(changed);
        QVERIFY(grown.open(QIODevice::Append));
        // Four more bytes are enough: the size no longer agrees with the one in the saved record.
        // The file is closed before the window starts, so that the new size is visible on disk.
        grown.write("more");
        grown.close();

        auto window = startWindow(list);
        QTRY_VERIFY_WITH_TIMEOUT(!answers.messages.isEmpty(), kAddTimeoutMs);
        QCOMPARE(window->model()->rowCount(), 1);
        const QString message = answers.messages.join('\n');
        QVERIFY2(message.contains(QStringLiteral("gone")) && message.contains("The file is gone."),
                 qPrintable(message));
        QVERIFY2(message.contains("changed") && message.contains("has changed"),
                 qPrintable(message));

        // The list is read without a call of saveNow(): once the user has been told, the file must
        // already hold the one restored row and the two records set aside.
        QFile saved(list);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QJsonObject document = QJsonDocument::fromJson(saved.readAll()).object();
        QCOMPARE(document.value("rows").toArray().size(), 1);
        const QJsonArray kept = document.value("notRestored").toArray();
        QCOMPARE(kept.size(), 2);
        // Records set aside keep the order of the list, so the deleted file, added before the
        // changed one, comes first.
        QCOMPARE(kept.at(0).toObject().value("source").toObject().value("path").toString(), gone);
    }

    // A damaged file and one of a newer version are kept as .damaged; the list starts empty
    // with a message.
    void unusableFileIsKeptAsDamaged_data() {
        // Three ways to be unusable: JSON that breaks off, a well-formed list with a version that
        // is too high, and well-formed JSON whose top level is not an object.
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("damaged") << QByteArray("{\"format\": \"mvconvert-task-list\", \"rows\": [");
        QTest::newRow("newer version")
            << QByteArray("{\"format\": \"mvconvert-task-list\", \"version\": 99, \"rows\": []}");
        QTest::newRow("another file") << QByteArray("[1, 2, 3]");
    }

    void unusableFileIsKeptAsDamaged() {
        QFETCH(QByteArray, content);
        Answers answers;
        const QString folder = m_dir.filePath(QStringLiteral("damaged"));
        // Clears the .damaged file of the previous data row, which could otherwise be mistaken for
        // the one this row must produce.
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        const QString list = QDir(folder).filePath(QStringLiteral("tasklist.json"));
        QVERIFY(writeFile(list, content));
        auto window = startWindow(list);
        QTRY_COMPARE(answers.messages.size(), 1);
        QVERIFY(answers.messages.first().contains(QStringLiteral("tasklist.json.damaged")));
        QCOMPARE(window->model()->rowCount(), 0);
        QFile kept(list + QStringLiteral(".damaged"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // Compared byte for byte, so the kept file must be the user's own content and not a list
        // written anew from what could be read.
        QCOMPARE(kept.readAll(), content);
    }

    // Outputs whose names the user did not choose come back with the names they had, also
    // when two files of one name and a row of three outputs share the list; no name is empty.
    void restoredNamesAreExact() {
        Answers answers;
        const QString list = m_dir.filePath(QStringLiteral("names/tasklist.json"));
        QDir(m_dir.filePath(QStringLiteral("names"))).removeRecursively();
        QVERIFY(QDir().mkpath(m_src + "/a") && QDir().mkpath(m_src + "/b"));
        // Two folders, one file name: both sources suggest the same output name, which is where a
        // name made up again at restore could come out differently.
        const QString first = copy("clip.mp4", "a/same.mp4");
        const QString second = copy("clip.mp4", "b/same.mp4");
        QStringList before;
        {
            auto window = startWindow(list);
            MvVideoModel* model = window->model();
            window->addPaths({first, second});
            QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 2, kAddTimeoutMs);
            // With the output it came with, the first row now has three.
            QVERIFY(model->addItemOutput(model->index(0, 0)));
            QVERIFY(model->addItemOutput(model->index(0, 0)));
            before = outputNames(model);
            QVERIFY(window->taskListStore()->saveNow());
        }
        const QJsonArray rows = readDocument(list).value("rows").toArray();
        for (const QJsonValue& row : rows) {
            for (const QJsonValue& output : row.toObject().value("outputs").toArray())
                QVERIFY(!output.toObject().value("name").toString().isEmpty());
        }
        // The second round reads what the first restored window saved, so a name that grows or
        // shifts a little with each save and load is caught too.
        for (int restart = 0; restart < 2; ++restart) {
            auto window = startWindow(list);
            QTRY_COMPARE_WITH_TIMEOUT(window->model()->rowCount(), 2, kAddTimeoutMs);
            QTRY_VERIFY(!window->taskListStore()->isRestoring());
            QCOMPARE(outputNames(window->model()), before);
            QVERIFY(window->taskListStore()->saveNow());
        }
        QVERIFY2(answers.messages.isEmpty(), qPrintable(answers.messages.join('\n')));
    }

    // The load of a restore cancelled: the rows it reached are in the window, the others stay
    // in the saved list as rows (no reason, not set aside) and come back at the next start.
    void cancelledRestoreKeepsTheRest() {
        const QString folder = m_dir.filePath(QStringLiteral("cancelled"));
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        const QString list = QDir(folder).filePath(QStringLiteral("tasklist.json"));
        const QString clip = copy("clip.mp4", "cancelled.mp4");
        // Enough rows that the cancel comes before the last one is loaded. All of them name the
        // same file, so the later check for 40 rows also shows that equal rows are not folded into
        // one.
        constexpr int kRows = 40;
        QJsonArray rows;
        for (int i = 0; i < kRows; ++i)
            rows.append(fileRow(clip));
        QVERIFY(writeFile(list, listOf(rows)));
        {
            // This test sets hooks of its own because Answers would accept the progress dialog and
            // let the load run to its end.
            QStringList messages;
            LxModalHook::setMessageAnswer([&messages](const LxModalHook::Message& message) {
                messages.append(message.text);
                return QDialogButtonBox::Ok;
            });
            // The user presses Cancel as soon as the progress shows.
            LxModalHook::setDialogAnswer([](LxDialogBase* dialog) -> int {
                // The call of reject() is what cancels the load. The value returned below is the
                // same for every dialog.
                if (MvDialogQuestion::kind(dialog) == MvDialogQuestion::AddProgress)
                    dialog->reject();
                return QDialog::Accepted;
            });
            auto window = startWindow(list);
            QTRY_VERIFY_WITH_TIMEOUT(!window->taskListStore()->isRestoring(), kAddTimeoutMs);
            // How many rows were loaded before the cancel depends on timing, so any number below
            // 40 is accepted.
            const int restored = window->model()->rowCount();
            QVERIFY(restored < kRows);
            QTRY_VERIFY(!messages.isEmpty());
            QVERIFY2(!messages.join('\n').contains("could not be loaded"),
                     qPrintable(messages.join('\n')));
            QVERIFY(window->taskListStore()->saveNow());
            const QJsonObject saved = readDocument(list);
            // The saved list joins the rows in the window with those never reached: if 3 were
            // loaded, the other 37 must come from the store. None may land in "notRestored", which
            // is for rows that were refused for a reason.
            QCOMPARE(saved.value("rows").toArray().size(), kRows);
            QVERIFY(saved.value("notRestored").toArray().isEmpty());
            // The hook holds a reference to the local `messages`, so it is removed before the
            // block ends.
            LxModalHook::clear();
        }
        Answers answers;
        auto window = startWindow(list);
        QTRY_COMPARE_WITH_TIMEOUT(window->model()->rowCount(), kRows, kAddTimeoutMs);
        QTRY_VERIFY(!window->taskListStore()->isRestoring());
        QVERIFY2(answers.messages.isEmpty(), qPrintable(answers.messages.join('\n')));
    }

    // A value no editor and no command line could have given is refused with the row: the
    // row is not restored, the user is told why, and its record is kept aside. The values an
    // editor gives come back.
    void listValuesAreChecked_data() {
        // `at` is a path for withValueAt(), `value` is what gets put there, and `reason` is a
        // piece of the message the user must see.
        QTest::addColumn<QString>("at");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("reason"); // empty: the row is restored
        QTest::newRow("as saved") << "name" << QJsonValue("clip") << QString();
        QTest::newRow("edited crop")
            << "source/edit/crop" << QJsonValue(QJsonArray{8, 8, 200, 160}) << QString();
        QTest::newRow("checked 99") << "checked" << QJsonValue(99) << "not a check state";
        QTest::newRow("checked -1") << "checked" << QJsonValue(-1) << "not a check state";
        // 256 becomes 0, a valid state, when cut down to one byte, so the number has to be checked
        // before it is narrowed.
        QTest::newRow("checked 256") << "checked" << QJsonValue(256) << "not a check state";
        QTest::newRow("checked text") << "checked" << QJsonValue("yes") << "not a check state";
        QTest::newRow("output checked 5")
            << "outputs/0/checked" << QJsonValue(5) << "not a check state";
        // Adding the width of 16 to this x overflows an int. A check that computes the right edge
        // that way could get a negative number and take the crop for one inside the picture.
        QTest::newRow("crop at the largest int")
            << "source/edit/crop" << QJsonValue(QJsonArray{2147483647, 0, 16, 16})
            << "does not lie inside";
        // 4294967296 is 2^32, which becomes 0 when cut to 32 bits and would then look like a crop
        // at the left edge. It must be refused by its range, hence the different message.
        QTest::newRow("crop past the largest int")
            << "source/edit/crop" << QJsonValue(QJsonArray{4294967296.0, 0, 16, 16})
            << "lies outside";
        QTest::newRow("crop too small")
            << "source/edit/crop" << QJsonValue(QJsonArray{0, 0, 8, 8}) << "smaller than";
        QTest::newRow("zoom 3") << "source/edit/zoom" << QJsonValue(3) << "not a zoom mode";
        QTest::newRow("volume") << "source/edit/volume" << QJsonValue(100000) << "lies outside";
        QTest::newRow("brightness")
            << "source/edit/brightness" << QJsonValue(500) << "lies outside";
        QTest::newRow("deinterlace 7")
            << "source/edit/deinterlace" << QJsonValue(7) << "lies outside";
        QTest::newRow("3D type") << "source/edit/video3D" << QJsonValue(QJsonArray{7, 0, 0})
                                 << "3D";
        QTest::newRow("no such audio track")
            << "source/edit/audioStream" << QJsonValue(42) << "no sound track";
        // Once loaded, a length of 0 stands for the whole source, but a saved 0 is still refused:
        // in the file only the word "whole" says that.
        QTest::newRow("trim of no length")
            << "source/edit/trimLength" << QJsonValue(0) << "not a positive time";
        QTest::newRow("negative trim")
            << "source/edit/trimLength" << QJsonValue(-1) << "not a positive time";
        QTest::newRow("trim after the end")
            << "source/edit/trimStart" << QJsonValue(50) << "starts after the end";
        QTest::newRow("watermark transparency")
            << "source/edit/watermark/transparency" << QJsonValue(101) << "lies outside";
    }

    void listValuesAreChecked() {
        QFETCH(QString, at);
        QFETCH(QJsonValue, value);
        QFETCH(QString, reason);
        Answers answers;
        const QString folder = m_dir.filePath(QStringLiteral("checked"));
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        const QString list = QDir(folder).filePath(QStringLiteral("tasklist.json"));
        const QString clip = copy("clip.mp4", "checked.mp4");
        // Each value here is one that is accepted, as the "as saved" row confirms. The single
        // value replaced below is then the only possible cause of a refusal.
        const QJsonObject edit{{"trimStart", 0},
                               {"trimLength", "whole"},
                               {"zoom", 1},
                               {"crop", QJsonArray{0, 0, 320, 240}},
                               {"volume", 256},
                               {"audioStream", 1},
                               {"watermark", QJsonObject{{"enabled", false}}}};
        const QJsonValue row = withValueAt(fileRow(clip, edit), at.split('/'), value);
        QVERIFY(writeFile(list, listOf({row})));
        auto window = startWindow(list);
        QTRY_VERIFY_WITH_TIMEOUT(!window->taskListStore()->isRestoring(), kAddTimeoutMs);
        if (reason.isEmpty()) {
            QTRY_COMPARE(window->model()->rowCount(), 1);
            QVERIFY2(answers.messages.isEmpty(), qPrintable(answers.messages.join('\n')));
            return;
        }
        // Exactly one message, no row in the window and one record set aside: a refused value
        // takes its whole row with it instead of being replaced by a default.
        QTRY_COMPARE(answers.messages.size(), 1);
        QVERIFY2(answers.messages.first().contains(reason), qPrintable(answers.messages.first()));
        QCOMPARE(window->model()->rowCount(), 0);
        QVERIFY(window->taskListStore()->saveNow());
        QCOMPARE(readDocument(list).value("notRestored").toArray().size(), 1);
    }

    // A short trim comes back as the length it is; "no trim" has a marker of its own, and a
    // list of the first version still reads its short lengths as the whole source.
    void trimLengthsComeBack_data() {
        // `saved` is the length in the list file, `length` the one the input must have after
        // loading, and `written` what the codec then gives for it.
        QTest::addColumn<int>("version");
        QTest::addColumn<QJsonValue>("saved");
        QTest::addColumn<double>("length"); // 0: the whole source
        QTest::addColumn<QJsonValue>("written");
        QTest::newRow("short") << 2 << QJsonValue(0.3) << 0.3 << QJsonValue(0.3);
        QTest::newRow("whole") << 2 << QJsonValue("whole") << 0.0 << QJsonValue("whole");
        // The same 0.3 as in the first case, but in a version 1 list it means no trim, and it is
        // written back as "whole". The next case shows that a longer length such as 1.5 keeps its
        // meaning in that version.
        QTest::newRow("first version, short means whole")
            << 1 << QJsonValue(0.3) << 0.0 << QJsonValue("whole");
        QTest::newRow("first version, a length") << 1 << QJsonValue(1.5) << 1.5 << QJsonValue(1.5);
    }

    void trimLengthsComeBack() {
        QFETCH(int, version);
        QFETCH(QJsonValue, saved);
        QFETCH(double, length);
        QFETCH(QJsonValue, written);
        Answers answers;
        const QString folder = m_dir.filePath(QStringLiteral("trims"));
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        const QString list = QDir(folder).filePath(QStringLiteral("tasklist.json"));
        const QString clip = copy("clip.mp4", "trims.mp4");
        // The edit holds only the two trim values, so the test also relies on a row loading
        // without complaint when the other settings are absent.
        QVERIFY(writeFile(
            list, listOf({fileRow(clip, {{"trimStart", 0.5}, {"trimLength", saved}})}, version)));
        auto window = startWindow(list);
        QTRY_COMPARE_WITH_TIMEOUT(window->model()->rowCount(), 1, kAddTimeoutMs);
        QTRY_VERIFY(!window->taskListStore()->isRestoring());
        const CIInput* input =
            window->model()->itemByModelIndex(window->model()->index(0, 0))->input();
        QCOMPARE(input->trimStart, 0.5);
        QCOMPARE(input->trimLength, length);
        QVERIFY(window->taskListStore()->saveNow() || QFile::exists(list));
        // The record is taken from the codec directly, so the comparison shows the current form of
        // the length whatever version the list had.
        const QJsonObject again = MvTaskListCodec::sourceRecord(
            window->model()->itemByModelIndex(window->model()->index(0, 0)));
        QCOMPARE(again.value("edit").toObject().value("trimLength"), written);
        QVERIFY2(answers.messages.isEmpty(), qPrintable(answers.messages.join('\n')));
    }

    // Save List As writes the list anywhere; Open List adds it to another window's list.
    void saveAsAndOpen() {
        Answers answers;
        const QString file = m_dir.filePath(QStringLiteral("exported list.json"));
        const QString clip = copy("clip.mp4", "exported.mp4");
        QStringList before;
        {
            // Made directly and not through startWindow(), so neither window in this test is given
            // a saved list of its own. The rows of the second can only come from the exported
            // file.
            MvMainWindow window;
            // Stands in for the file dialog. It gives the path only when asked for a file to save,
            // and the chooser of the second window only when asked for one to open, so an action
            // that asks for the wrong kind gets an empty path.
            window.setListFileChooser(
                [file](QWidget*, bool save, const QString&) { return save ? file : QString(); });
            window.addPaths({clip});
            QTRY_COMPARE_WITH_TIMEOUT(window.model()->rowCount(), 1, kAddTimeoutMs);
            QString error;
            QVERIFY(MvTaskEdits::setOutputName(window.model(), window.model()->index(0, 0),
                                               QStringLiteral("named"), error));
            // Triggering a disabled action does nothing, so the test waits until the action has
            // been enabled for the new row.
            QTRY_VERIFY(window.action(MvTaskActions::SaveListAs)->isEnabled());
            window.action(MvTaskActions::SaveListAs)->trigger();
            before = dump(window.model());
        }
        QVERIFY(QFile::exists(file));
        MvMainWindow window;
        window.setListFileChooser(
            [file](QWidget*, bool save, const QString&) { return save ? QString() : file; });
        window.action(MvTaskActions::OpenList)->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(window.model()->rowCount(), 1, kAddTimeoutMs);
        // Open List goes through the same restore as a start, so the same flag tells when the rows
        // are complete.
        QTRY_VERIFY(!window.taskListStore()->isRestoring());
        QCOMPARE(dump(window.model()), before);
        QVERIFY(answers.messages.isEmpty());
    }
};

QTEST_MAIN(TstTaskList)
#include "tst_tasklist.moc"
