// End to end: real files added through the model, the convert list built, and every index
// converted through MvVideoConverter as the host does it (setCurrentItem, onConvert, wait for
// convertStopped). The outputs are probed back; the progress signals must add up.

#include "ConvertTestSupport.h"
#include "LoadingTestSupport.h"
#include "MvTestSupport.h"

#include "FFRecords.h"
#include "LxVideoViewer.h"
#include "MvMediaOutputItem.h"
#include "MvMergedItem.h"
#include "MvTrimItem.h"
#include "MvVideoConverter.h"
#include "MvVideoItem.h"
#include "MvVideoModel.h"
#include "QFFPreviewWrapper.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>

using namespace converttest;

namespace {

// What the driver reported for one index of the list.
struct ItemRun {
    QString name;
    // Counts signals instead of noting a flag: a pause followed by a continue brings
    // convertStarted again, so a run may have two or more.
    int started = 0;
    // checkProgress() demands exactly one per run, whether it ended well, failed or was cancelled.
    int stopped = 0;
    bool error = false;
    bool canceled = false;
    // In whole seconds, read right after onConvert(). It stays 0 when setCurrentItem() refuses the
    // index.
    int length = 0;
    // The driver's finish counter before and after the run. For a finished run the difference is
    // its length.
    int finishBefore = 0;
    int finishAfter = 0;
    // Filled from two signals but compared by position: totals[i] belongs to progress[i].
    QList<int> progress;
    QList<int> totals;
};

// The parts of a media probe that the tests compare, reduced to what a finished output has to
// show.
struct Probe {
    bool ok = false;
    double duration = 0;
    bool video = false;
    int width = 0;
    int height = 0;
    int audioStreams = 0;
};

// Reads a written file back from disk, so an output is judged by its content and not by what the
// converter said about it.
Probe probe(const QString& path) {
    Probe result;
    AVFileMediaInfo info;
    // Zeroed first, so fields that the probe does not fill read as 0 instead of as leftovers.
    std::memset(&info, 0, sizeof(info));
    result.ok = QFFPreviewWrapper::GetFileInfo(path, &info);
    result.duration = info.duration;
    result.video = info.hasVideo != 0;
    result.width = info.width;
    result.height = info.height;
    result.audioStreams = info.audioCount;
    return result;
}

} // namespace

// Most tests take the same path: addFiles() fills the model, convertAll() builds the list and
// hands each index to convertOne(), which records the signals as an ItemRun, and checkProgress()
// adds the runs up. Tests that pause, cancel or expect a failure build the list themselves and
// call convertOne() directly. init() renews the model, converter and output folder for each test,
// so the finish counter belongs to one test.
class tst_VideoConverter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void plainFile();
    void fileWithTwoOutputs();
    void mergedItemOfThreeSources();
    void trimmedItem_data();
    void trimmedItem();
    void failuresLeaveTheDriverReady();
    void failuresCarryACodeAndAReason();
    void pauseContinueAndPreviewPages();
    void cancelRemovesTheUnfinishedOutput();
    void threeDOutputAndShortLength();

private:
    // Adds files through the model's add request and waits until they are in the list.
    void addFiles(const QStringList& paths);
    // Builds the convert list and converts it index by index as the host does.
    QList<ItemRun> convertAll(double* totalTime = nullptr);
    // One index: setCurrentItem, onConvert, wait for convertStopped.
    ItemRun convertOne(const QModelIndex& index, const std::function<void()>& afterStart = {});
    // Every item's run adds up: progress within its length, the total offset by what was
    // finished before, the finish counter advanced by the item's length.
    void checkProgress(const QList<ItemRun>& runs);
    QString out(const QString& fileName) const { return QDir(m_out->path()).filePath(fileName); }
    // First-level rows in the order they were added; merged and trimmed items follow the files
    // they were made from.
    MvVideoModelItem* row(int r) const { return m_model->rootItem()->item(r); }

    std::unique_ptr<TestCatalogue> m_catalogue;
    std::unique_ptr<MvVideoModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    std::unique_ptr<MvVideoConverter> m_converter;
    std::unique_ptr<QTemporaryDir> m_out;
};

void tst_VideoConverter::initTestCase() {
    mvtest::enterTestMode();
    // Asked for in the set-up, since Qt Test runs none of the tests when initTestCase() fails.
    mvtest::fixture(QStringLiteral("clip.mp4"));
}

void tst_VideoConverter::init() {
    m_catalogue = std::make_unique<TestCatalogue>();
    m_model = mvtest::makeTaskModel(m_catalogue->model(), shownColumns());
    m_tester = mvtest::watchModel(m_model.get());
    m_converter = std::make_unique<MvVideoConverter>();
    m_converter->setConvertThreadCount(2);
    m_out = std::make_unique<QTemporaryDir>();
}

// The converter goes first because it works on indexes of the model, and the output folder last,
// when nothing is left that could write into it.
void tst_VideoConverter::cleanup() {
    m_converter.reset();
    m_tester.reset();
    m_model.reset();
    m_catalogue.reset();
    m_out.reset();
}

// Loading goes on after appendFiles() returns, so this waits for filesAppended. One row per path
// is expected, also when a path is given twice, as mergedItemOfThreeSources() does.
void tst_VideoConverter::addFiles(const QStringList& paths) {
    loadtest::DialogLog log;
    loadtest::AddDialogDriver driver(log);
    // Set up before the request, so the signal cannot be missed however soon it comes.
    QSignalSpy appended(m_model.get(), &MvVideoModel::filesAppended);
    const int before = m_model->rowCount();
    QVERIFY(m_model->appendFiles(paths, false, m_catalogue->index(Mp4), nullptr));
    QVERIFY(appended.wait(30000));
    QCOMPARE(m_model->rowCount(), before + paths.size());
}

// Runs one index to its end and returns what was reported. afterStart is called between
// onConvert() and the wait, which is where a test can pause, cancel or look at the preview.
ItemRun tst_VideoConverter::convertOne(const QModelIndex& index,
                                       const std::function<void()>& afterStart) {
    ItemRun run;
    run.name = nameOf(m_model->itemByModelIndex(index));
    run.finishBefore = m_converter->getm_nConvertFinish();
    // Kept so they can be cut before returning: the lambdas write into the local run, while their
    // context object, the test, lives on. A connection left over would write into a dead variable
    // during the next conversion.
    QMetaObject::Connection connections[4];
    connections[0] = connect(m_converter.get(), &MvVideoConverter::convertStarted, this,
                             [&run] { ++run.started; });
    connections[1] = connect(m_converter.get(), &MvVideoConverter::progressChanged, this,
                             [&run](int p) { run.progress.append(p); });
    connections[2] = connect(m_converter.get(), &MvVideoConverter::totalProgressChanged, this,
                             [&run](int p) { run.totals.append(p); });
    connections[3] = connect(m_converter.get(), &MvVideoConverter::convertStopped, this,
                             [&run](bool error, bool canceled) {
                                 ++run.stopped;
                                 run.error = error;
                                 run.canceled = canceled;
                             });
    if (m_converter->setCurrentItem(index, 0)) {
        m_converter->onConvert();
        // Read before the wait and before afterStart(), so a cancelled run still has its full
        // length here.
        run.length = m_converter->getm_nConvertLength();
        if (afterStart)
            afterStart();
        // qWaitFor() runs the event loop, through which the remaining signals arrive. On a timeout
        // qFail() is called directly, because the QFAIL macro returns without a value and this
        // function has to return one.
        if (!QTest::qWaitFor([&run] { return run.stopped > 0; }, 60000))
            QTest::qFail("no convertStopped", __FILE__, __LINE__);
    }
    run.finishAfter = m_converter->getm_nConvertFinish();
    for (const auto& connection : connections)
        disconnect(connection);
    return run;
}

QList<ItemRun> tst_VideoConverter::convertAll(double* totalTime) {
    QList<ItemRun> runs;
    // The QVERIFY and QCOMPARE macros return without a value, so they sit in a lambda that returns
    // void. When one fails, the function still returns the runs gathered so far, and the caller's
    // check of their number fails too.
    [&] {
        QVERIFY(m_model->canPerformConvert());
        QVERIFY(m_model->isAllItemsConvertable(nullptr));
        QVERIFY(m_model->isAllPlugInsCheckOK(nullptr));
        QList<QModelIndex> list;
        double total = 0;
        QVERIFY(m_model->createConvertItemList(list, total, nullptr, m_out->path()));
        if (totalTime)
            *totalTime = total;
        // Set before the first item, since it is the whole against which the total progress is
        // measured.
        m_converter->setTotalConvertLength(total);
        // The driver counts whole seconds: the fraction of the total is cut off, not rounded.
        QCOMPARE(m_converter->getm_nConvertTotal(), int(total));
        for (const QModelIndex& index : std::as_const(list))
            runs.append(convertOne(index));
    }();
    return runs;
}

// The runs have to be in conversion order and start with the first that counted, because the sum
// begins at 0. For lengths 0, 2 and 2 the finish counter goes 0, 0, 2, 4, and a progress of 1 in
// the last run must come with a total of 3.
void tst_VideoConverter::checkProgress(const QList<ItemRun>& runs) {
    int finished = 0;
    for (const ItemRun& run : runs) {
        QCOMPARE(run.stopped, 1);
        QCOMPARE(run.finishBefore, finished);
        QCOMPARE(run.progress.size(), run.totals.size());
        for (int i = 0; i < run.progress.size(); ++i) {
            // One second above the length is let through, so a 10 s item may report up to 11.
            QVERIFY2(run.progress.at(i) >= 0 && run.progress.at(i) <= run.length + 1,
                     qPrintable(run.name));
            QCOMPARE(run.totals.at(i), finished + run.progress.at(i));
            if (i > 0)
                QVERIFY(run.progress.at(i) >= run.progress.at(i - 1));
        }
        // Added whatever the outcome: failed and cancelled runs also move the counter on by their
        // full length, or the total would fall short at the end.
        finished += run.length;
        QCOMPARE(run.finishAfter, finished);
    }
    QCOMPARE(m_converter->getm_nConvertFinish(), finished);
}

void tst_VideoConverter::plainFile() {
    addFiles({mvtest::fixture(QStringLiteral("clip.mp4"))});
    double total = 0;
    const QList<ItemRun> runs = convertAll(&total);
    QCOMPARE(runs.size(), 1);
    QVERIFY(!runs.at(0).error);
    QCOMPARE(runs.at(0).started, 1);
    QCOMPARE(runs.at(0).length, 2);
    QVERIFY(!runs.at(0).progress.isEmpty());
    // The last report has to reach the item's length, so the bar ends full.
    QCOMPARE(runs.at(0).progress.last(), 2);
    checkProgress(runs);
    QCOMPARE(int(total), 2);

    const Probe result = probe(out(QStringLiteral("clip.mp4")));
    QVERIFY(result.ok);
    // Encoded streams need not end exactly where the source did, so lengths are compared with a
    // margin.
    QVERIFY(qAbs(result.duration - 2.0) < 0.3);
    QVERIFY(result.video);
    QCOMPARE(result.width, 320);
    QCOMPARE(result.audioStreams, 1);
    // The output stands alone in the folder: no visible working file is left beside it.
    QCOMPARE(QDir(m_out->path()).entryList(QDir::Files), QStringList{"clip.mp4"});
}

void tst_VideoConverter::fileWithTwoOutputs() {
    addFiles({mvtest::fixture(QStringLiteral("clip.mp4"))});
    auto* clip = qobject_cast<MvVideoItem*>(row(0));
    QVERIFY(m_model->addItemOutput(m_model->itemIndex(clip)));
    QString message;
    // The second output becomes sound only, while the first keeps the Mp4 profile; the two must
    // not affect each other.
    QVERIFY(clip->outputItem(1)->setProfileIndex(m_catalogue->index(Mp3), nullptr, false, true,
                                                 message));

    double total = 0;
    const QList<ItemRun> runs = convertAll(&total);
    // The item row converts nothing itself; its two output rows follow.
    QCOMPARE(runs.size(), 3);
    QCOMPARE(runs.at(0).started, 0);
    QVERIFY(!runs.at(0).error);
    // Length 0 leaves the finish counter where it was, so the item row can be in the list without
    // upsetting the total.
    QCOMPARE(runs.at(0).length, 0);
    for (int i = 1; i < 3; ++i) {
        QVERIFY(!runs.at(i).error);
        QCOMPARE(runs.at(i).started, 1);
        QCOMPARE(runs.at(i).length, 2);
    }
    checkProgress(runs);
    // 0 + 2 + 2: the total given by the list and the counter built up by the runs meet at the same
    // number.
    QCOMPARE(int(total), m_converter->getm_nConvertFinish());

    const Probe video = probe(out(QStringLiteral("clip.mp4")));
    QVERIFY(video.ok && video.video && video.audioStreams == 1);
    // The numbered name of the second output with the extension of its own profile.
    const Probe sound = probe(out(QStringLiteral("clip(1).mp3")));
    QVERIFY(sound.ok);
    QVERIFY(!sound.video);
    QCOMPARE(sound.audioStreams, 1);
    QVERIFY(qAbs(sound.duration - 2.0) < 0.3);
}

void tst_VideoConverter::mergedItemOfThreeSources() {
    // The middle source differs from its neighbours in its sound, and the merge still has to come
    // out as one file with a single audio stream.
    addFiles({mvtest::fixture(QStringLiteral("clip.mp4")),
              mvtest::fixture(QStringLiteral("surround51.mp4")),
              mvtest::fixture(QStringLiteral("clip.mp4"))});
    QVERIFY(m_model->appendMergedItem(
        {m_model->itemIndex(row(0)), m_model->itemIndex(row(1)), m_model->itemIndex(row(2))}));
    double sources = 0;
    for (int r = 0; r < 3; ++r) {
        // Unchecked sources stay out of the list, so the merge is the one entry; their times are
        // still summed for the comparison.
        row(r)->setCheckState(Qt::Unchecked);
        sources += row(r)->calcConvertTime();
    }

    double total = 0;
    const QList<ItemRun> runs = convertAll(&total);
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.at(0).name, QStringLiteral("Merge"));
    QVERIFY(!runs.at(0).error);
    // One merge task: its length is the sum of the three sources.
    QCOMPARE(total, sources);
    // Cut to whole seconds once, after summing. Three sources of 2.4 s would make 7, not 3 x 2 =
    // 6.
    QCOMPARE(runs.at(0).length, int(sources));
    checkProgress(runs);

    const Probe result = probe(out(QStringLiteral("Merge.mp4")));
    QVERIFY(result.ok);
    QVERIFY2(qAbs(result.duration - sources) < 0.5, qPrintable(QString::number(result.duration)));
    QVERIFY(result.video);
    QCOMPARE(result.audioStreams, 1);
    QCOMPARE(QDir(m_out->path()).entryList(QDir::Files), QStringList{"Merge.mp4"});
}

// The ranges used are {1, 3} and {5, 6}. Merged they form one output of 2 + 1 = 3 s, separately
// two outputs of 2 s and 1 s.
void tst_VideoConverter::trimmedItem_data() {
    QTest::addColumn<bool>("merge");
    QTest::addColumn<QStringList>("outputs");
    QTest::addColumn<QList<int>>("lengths");
    QTest::newRow("merged") << true << QStringList{"Clip-clip10s.mp4"} << QList<int>{3};
    QTest::newRow("separate") << false
                              << QStringList{"clip10s-Segment 1.mp4", "clip10s-Segment 2.mp4"}
                              << QList<int>{2, 1};
}

void tst_VideoConverter::trimmedItem() {
    QFETCH(bool, merge);
    QFETCH(QStringList, outputs);
    QFETCH(QList<int>, lengths);
    addFiles({mvtest::fixture(QStringLiteral("clip10s.mp4"))});
    MvVideoModelItem* source = row(0);
    QVERIFY(m_model->appendTrimItem(
        makeTrim(m_model.get(), source, merge, {{1, 3}, {5, 6}}, m_catalogue->index(Mp4))));
    // Otherwise the full 10 s source would be converted as well and the number of runs would not
    // match.
    source->setCheckState(Qt::Unchecked);

    const QList<ItemRun> runs = convertAll();
    QCOMPARE(runs.size(), lengths.size());
    for (int i = 0; i < runs.size(); ++i) {
        QVERIFY(!runs.at(i).error);
        QCOMPARE(runs.at(i).length, lengths.at(i));
        // Run i is matched with output i, so this also checks that the segments are converted in
        // their order.
        const Probe result = probe(out(outputs.at(i)));
        QVERIFY2(result.ok, qPrintable(outputs.at(i)));
        QVERIFY2(qAbs(result.duration - lengths.at(i)) < 0.4,
                 qPrintable(QString::number(result.duration)));
        QVERIFY(result.video);
        QCOMPARE(result.width, 640);
        QCOMPARE(result.audioStreams, 1);
    }
    checkProgress(runs);
    QStringList files = QDir(m_out->path()).entryList(QDir::Files);
    // entryList() sorts by name by default, and the expected lists are written in that order.
    QCOMPARE(files, outputs);
}

void tst_VideoConverter::failuresLeaveTheDriverReady() {
    // Nothing selected: the host still hears that the item is over.
    QSignalSpy stopped(m_converter.get(), &MvVideoConverter::convertStopped);
    QSignalSpy started(m_converter.get(), &MvVideoConverter::convertStarted);
    QVERIFY(!m_converter->setCurrentItem(QModelIndex(), 0));
    m_converter->onConvert();
    // wait() sees just the signals sent after it is called, so this also demands that
    // convertStopped comes from the event loop and not from within onConvert().
    QVERIFY(stopped.wait(5000));
    QCOMPARE(stopped.at(0).at(0).toBool(), true);
    QCOMPARE(started.count(), 0);

    // A source that went away after it was added fails; the next item converts.
    const QString gone = QDir(m_out->path()).filePath(QStringLiteral("gone.mp4"));
    // A copy, because it is deleted below and the fixture is shared with other tests.
    QVERIFY(QFile::copy(mvtest::fixture(QStringLiteral("clip.mp4")), gone));
    addFiles({gone, mvtest::fixture(QStringLiteral("clip.mp4"))});
    // Deleted once loading is done: the model has its data and lists it as convertible, and the
    // loss shows up in the conversion.
    QVERIFY(QFile::remove(gone));
    // A folder of its own: the vanished source lay in m_out under the name its output would have,
    // so the last file check looks at outputs alone.
    QTemporaryDir outputs;
    QList<QModelIndex> list;
    double total = 0;
    QVERIFY(m_model->createConvertItemList(list, total, nullptr, outputs.path()));
    QCOMPARE(list.size(), 2);
    m_converter->setTotalConvertLength(total);
    const ItemRun failed = convertOne(list.at(0));
    QVERIFY(failed.error);
    QVERIFY(!failed.canceled);
    // The same driver goes on without being reset, which is what the host needs to carry on down
    // its list.
    const ItemRun good = convertOne(list.at(1));
    QVERIFY(!good.error);
    QCOMPARE(good.started, 1);
    // The failed item is included, as its length counts towards the total too.
    checkProgress({failed, good});
    QVERIFY(probe(QDir(outputs.path()).filePath(QStringLiteral("clip.mp4"))).ok);
    QVERIFY(!QFile::exists(QDir(outputs.path()).filePath(QStringLiteral("gone.mp4"))));

    // An input row of a merged item has no output of its own: reported as failed, at once.
    QVERIFY(m_model->appendMergedItem({list.at(0), list.at(1)}));
    // Row 2 is the merge, after the two files, and its first child is an input.
    MvVideoModelItem* input = row(2)->item(0);
    const ItemRun noOutput = convertOne(m_model->itemIndex(input));
    QCOMPARE(noOutput.stopped, 1);
    QVERIFY(noOutput.error);
    QCOMPARE(noOutput.started, 0);
}

void tst_VideoConverter::failuresCarryACodeAndAReason() {
    // Each failure says why before it stops, as data: a code and a readable reason.
    QSignalSpy failed(m_converter.get(), &MvVideoConverter::convertFailed);
    QVERIFY(!m_converter->setCurrentItem(QModelIndex(), 0));
    m_converter->onConvert();
    // The report comes through the event loop, so the count is polled instead of compared at once.
    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).toInt(), int(MvVideoConverter::Failure_NoItem));
    QVERIFY(!failed.at(0).at(1).toString().isEmpty());

    const QString gone = QDir(m_out->path()).filePath(QStringLiteral("gone.mp4"));
    QVERIFY(QFile::copy(mvtest::fixture(QStringLiteral("clip.mp4")), gone));
    addFiles({gone, mvtest::fixture(QStringLiteral("clip.mp4"))});
    QVERIFY(QFile::remove(gone));
    QTemporaryDir outputs;
    QList<QModelIndex> list;
    double total = 0;
    QVERIFY(m_model->createConvertItemList(list, total, nullptr, outputs.path()));
    // The spy still holds the report of the empty selection; cleared, it counts the next run by
    // itself.
    failed.clear();
    QVERIFY(convertOne(list.at(0)).error);
    QCOMPARE(failed.count(), 1);
    const int code = failed.at(0).at(0).toInt();
    // Either code will do: the test leaves open whether the missing source is noticed while
    // starting or while converting.
    QVERIFY2(code == MvVideoConverter::Failure_Conversion ||
                 code == MvVideoConverter::Failure_NotStarted,
             qPrintable(QString::number(code)));
    QVERIFY(!failed.at(0).at(1).toString().isEmpty());

    // A success says nothing of failure.
    failed.clear();
    QVERIFY(!convertOne(list.at(1)).error);
    QCOMPARE(failed.count(), 0);

    QVERIFY(m_model->appendMergedItem({list.at(0), list.at(1)}));
    QVERIFY(convertOne(m_model->itemIndex(row(2)->item(0))).error);
    QCOMPARE(failed.count(), 1);
    // A valid index without anything to convert has a code of its own, apart from Failure_NoItem
    // for an invalid index.
    QCOMPARE(failed.at(0).at(0).toInt(), int(MvVideoConverter::Failure_NoInput));
}

void tst_VideoConverter::pauseContinueAndPreviewPages() {
    addFiles({mvtest::fixture(QStringLiteral("clip10s.mp4"))});
    QList<QModelIndex> list;
    double total = 0;
    QVERIFY(m_model->createConvertItemList(list, total, nullptr, m_out->path()));
    m_converter->setTotalConvertLength(total);
    // Found by object name, so renaming the widget in the form breaks this lookup. Page 0 shows
    // the picture, page 1 is black.
    auto* pages = m_converter->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    QVERIFY(pages);
    QCOMPARE(pages->currentIndex(), 0);

    QSignalSpy paused(m_converter.get(), &MvVideoConverter::convertPaused);
    const ItemRun run = convertOne(list.at(0), [&] {
        m_converter->onPause();
        // The pause is a request; convertPaused tells when it has taken hold. The pages are
        // switched after that, with the conversion at rest.
        QVERIFY(paused.wait(20000));
        m_converter->showPreview(false);
        QCOMPARE(pages->currentIndex(), 1);
        m_converter->showPreview(true);
        QCOMPARE(pages->currentIndex(), 0);
        // Without this the conversion would stay paused and convertOne() would wait until its time
        // runs out.
        m_converter->onContinue();
    });
    QVERIFY(!run.error);
    QVERIFY(!run.canceled);
    QVERIFY(run.started >= 2); // started, and started again after the pause
    QCOMPARE(run.length, 10);
    // The pause must leave no trace in the sums: one stop, progress that does not fall back, and
    // the length counted once.
    checkProgress({run});
    const Probe result = probe(out(QStringLiteral("clip10s.mp4")));
    QVERIFY(result.ok);
    QVERIFY(qAbs(result.duration - 10.0) < 0.5);

    // Items without picture show the black page, whatever the preview switch says.
    m_converter->showAudioPriview(true);
    // The last call to the switch was showPreview(true), yet the black page shows. Turning the
    // audio view off brings the picture page back without another call to showPreview().
    QCOMPARE(pages->currentIndex(), 1);
    m_converter->showAudioPriview(false);
    QCOMPARE(pages->currentIndex(), 0);
}

void tst_VideoConverter::cancelRemovesTheUnfinishedOutput() {
    addFiles({mvtest::fixture(QStringLiteral("clip10s.mp4")),
              mvtest::fixture(QStringLiteral("clip.mp4"))});
    QList<QModelIndex> list;
    double total = 0;
    QVERIFY(m_model->createConvertItemList(list, total, nullptr, m_out->path()));
    m_converter->setTotalConvertLength(total);
    QSignalSpy paused(m_converter.get(), &MvVideoConverter::convertPaused);
    // Paused first, so the cancel meets an item that has started and is not finished.
    const ItemRun canceled = convertOne(list.at(0), [&] {
        m_converter->onPause();
        QVERIFY(paused.wait(20000));
        m_converter->onCancel();
    });
    QVERIFY(canceled.canceled);
    QVERIFY(!canceled.error);
    // A cancelled item counts as finished for the total.
    QCOMPARE(canceled.finishAfter, 10);
    // Hidden files are listed too, so a leftover working file with a hidden name would be found.
    QVERIFY(QDir(m_out->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    const ItemRun next = convertOne(list.at(1));
    QVERIFY(!next.error && !next.canceled);
    // The counter goes from 0 to 10 with the cancelled item and to 12 with the next, though the
    // first was not written to its end.
    checkProgress({canceled, next});
    QCOMPARE(QDir(m_out->path()).entryList(QDir::Files), QStringList{"clip.mp4"});
}

void tst_VideoConverter::threeDOutputAndShortLength() {
    addFiles({mvtest::fixture(QStringLiteral("clip.mp4"))});
    MvVideoModelItem* clip = row(0);
    QString message;
    QVERIFY(clip->setProfileIndex(m_catalogue->index(Sbs3D), nullptr, false, true, message));
    // Choosing the profile already writes its 3D type into the input record, before any
    // conversion.
    QCOMPARE(clip->input()->video3D.type, 2);
    auto* viewer = m_converter->findChild<LxVideoViewer*>(QStringLiteral("wdgPreview"));
    QVERIFY(viewer);

    QList<QModelIndex> list;
    double total = 0;
    QVERIFY(m_model->createConvertItemList(list, total, nullptr, m_out->path()));
    m_converter->setTotalConvertLength(total);
    // Checked after onConvert(), when the viewer has been set up for this item. 3D, not top-bottom
    // and half together mean side by side at half width.
    const ItemRun sideBySide = convertOne(list.at(0), [&] {
        QVERIFY(viewer->isInput3D());
        QVERIFY(!viewer->isInputTopBottom());
        QVERIFY(viewer->isInputHalf());
    });
    QVERIFY(!sideBySide.error);
    QVERIFY(probe(out(QStringLiteral("clip.mp4"))).ok);

    // A segment shorter than a second still counts one second.
    QVERIFY(clip->setProfileIndex(m_catalogue->index(Mp4), nullptr, false, true, message));
    // 0.9 - 0.5 leaves 0.4 s, which would be 0 in whole seconds. The segment is made after the
    // clip is back on the plain profile, so it carries no 3D either.
    MvTrimItem* trim = makeTrim(m_model.get(), clip, false, {{0.5, 0.9}}, m_catalogue->index(Mp4));
    QVERIFY(m_model->appendTrimItem(trim));
    QVERIFY(m_converter->setCurrentItem(m_model->itemIndex(trim->item(0)), 0));
    QSignalSpy stopped(m_converter.get(), &MvVideoConverter::convertStopped);
    m_converter->onConvert();
    QCOMPARE(m_converter->getm_nConvertLength(), 1);
    // The viewer is set anew for each item: the 3D state of the earlier conversion must not
    // linger.
    QVERIFY(!viewer->isInput3D());
    m_converter->onCancel();
    // The stop may already have come during onCancel(), and wait() would not see it then, so the
    // count is looked at first.
    QVERIFY(stopped.count() > 0 || stopped.wait(30000));
}

QTEST_MAIN(tst_VideoConverter)
#include "tst_videoconverter.moc"
