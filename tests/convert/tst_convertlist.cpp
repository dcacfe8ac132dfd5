// The three readiness questions and the convert list: which rows are converted, in which
// order, for how long, what stops the list, and the overwrite answer that lasts one run.

#include "ConvertTestSupport.h"
#include "MvTestSupport.h"

#include "LxModalHook.h"
#include "MvConvertFileOverwriteDlg.h"
#include "MvDVDItem.h"
#include "MvFileCannotConvertDlg.h"
#include "MvMediaOutputItem.h"
#include "MvTrimItem.h"
#include "MvVideoItem.h"
#include "MvVideoModel.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace converttest;

namespace {

// Display names of the listed rows; output file names for output rows.
QStringList namesOf(MvVideoModel* model, const QList<QModelIndex>& list) {
    QStringList names;
    for (const QModelIndex& index : list) {
        MvVideoModelItem* item = model->itemByModelIndex(index);
        // The two forms keep an item and its outputs apart in the expected lists: "two" is the
        // item row, "two.mp4" one of its outputs.
        names.append(item->itemType() == MvVideoModelItem::Type_MediaOutput ? outputFileName(item)
                                                                            : nameOf(item));
    }
    return names;
}

// Leaves a three-byte file at the path, replacing what was there. True means that the file was
// opened and all three bytes were accepted, so a test can rely on the conflict existing.
bool touch(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("old", 3) == 3;
}

} // namespace

// Each test function gets a new catalogue, model, model tester and output folder from init(), so
// check states, added outputs and conflict answers do not carry over to the next one.
class tst_ConvertList : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { mvtest::enterTestMode(); }
    void init();
    void cleanup();

    void dvdTitlesWholeOrChapterByChapter();
    void listOrderAndTotalTime();
    void nothingToConvert();
    void refusalsAreShownTogether();
    void systemCodecQuestion_data();
    void systemCodecQuestion();
    void missingProfileStopsTheList();
    void overwriteAnswerLastsOneRun();

private:
    MvVideoItem* video(const QString& name, double duration, int profile = Mp4,
                       bool hasVideo = true, int audioStreams = 1);
    QModelIndex profile(int id) const { return m_catalogue->index(id); }
    bool convertList(QList<QModelIndex>& list, double& total);

    // The order matters when members are destroyed: C++ goes backwards, so the tester goes before
    // the model and the model before the catalogue it was built from. cleanup() keeps the same
    // order.
    std::unique_ptr<TestCatalogue> m_catalogue;
    std::unique_ptr<MvVideoModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    std::unique_ptr<QTemporaryDir> m_out;
};

// The catalogue comes first because the task model is built on its profile model. The tester is
// attached while the model is still empty, so it watches every later insertion.
void tst_ConvertList::init() {
    m_catalogue = std::make_unique<TestCatalogue>();
    m_model = mvtest::makeTaskModel(m_catalogue->model(), shownColumns());
    m_tester = mvtest::watchModel(m_model.get());
    m_out = std::make_unique<QTemporaryDir>();
}

// The hook is cleared first, because the answers installed by the tests capture local variables by
// reference, and those are gone when the test function returns. Then the tester lets go of the
// model before the model is deleted, and the catalogue outlives both.
void tst_ConvertList::cleanup() {
    LxModalHook::clear();
    m_tester.reset();
    m_model.reset();
    m_catalogue.reset();
    m_out.reset();
}

// A negative profile id gives an invalid index, which is how the tests make an item without a
// profile. The name becomes the file name in a made-up path, so "a" is later shown as "a" and
// converted to "a.mp4".
MvVideoItem* tst_ConvertList::video(const QString& name, double duration, int profileId,
                                    bool hasVideo, int audioStreams) {
    return makeVideo(m_model.get(), QStringLiteral("/media/%1.mp4").arg(name), duration,
                     profileId < 0 ? QModelIndex() : profile(profileId), hasVideo, audioStreams);
}

// Both results are reset before each call, so a second run with the same variables is not mixed
// with the first. Files are written below m_out, which is new for each test.
bool tst_ConvertList::convertList(QList<QModelIndex>& list, double& total) {
    list.clear();
    total = 0;
    return m_model->createConvertItemList(list, total, nullptr, m_out->path());
}

// Covers the three ways a title can enter the list: through some of its chapters, as one whole, or
// not at all.
void tst_ConvertList::dvdTitlesWholeOrChapterByChapter() {
    MvDVDItem* dvd = makeDvd(m_model.get(), QStringLiteral("D"), {5, 3, 0}, profile(Mp4));
    append(m_model.get(), {dvd});
    // Title 1: chapters 2 and 4 of 5 stay checked; title 2 whole; title 3 off.
    for (int chapter : {1, 3, 5})
        find(m_model.get(), QStringLiteral("D/Title_1/Chapters/Chapter_1_%1").arg(chapter))
            ->setCheckState(Qt::Unchecked);
    find(m_model.get(), QStringLiteral("D/Title_3"))->setCheckState(Qt::Unchecked);
    // The change made on the chapters has to climb through the title up to the disc. The list
    // depends on this state to choose between the title and its chapters.
    QCOMPARE(find(m_model.get(), QStringLiteral("D/Title_1"))->checkState(), Qt::PartiallyChecked);
    QCOMPARE(dvd->checkState(), Qt::PartiallyChecked);

    QList<QModelIndex> list;
    double total = 0;
    QVERIFY(convertList(list, total));
    // The partly checked Title_1 is not listed itself; its two checked chapters take its place.
    // Title_2 is one row although it has three chapters.
    QCOMPARE(namesOf(m_model.get(), list), QStringList({"Chapter_1_2", "Chapter_1_4", "Title_2"}));
    // Two chapters of 10 seconds each, then Title_2 with 3 x 10 seconds as makeDvd() computes it.
    QCOMPARE(total, 10.0 + 10.0 + 30.0);
    QVERIFY(m_model->canPerformConvert());
    QVERIFY(m_model->isAllItemsConvertable(nullptr));
}

// Mixes plain, merged and trimmed items in one list. The lengths differ, so a row that is wrongly
// counted or left out shows in the total.
void tst_ConvertList::listOrderAndTotalTime() {
    MvVideoItem* single = video(QStringLiteral("single"), 10);
    MvVideoItem* two = video(QStringLiteral("two"), 20);
    MvVideoItem* off = video(QStringLiteral("off"), 40);
    MvVideoItem* source = video(QStringLiteral("source"), 60);
    append(m_model.get(), {single, two, off, source});
    // From here on "two" has two outputs, which makes its output rows appear in the list and
    // doubles its time.
    QVERIFY(m_model->addItemOutput(m_model->itemIndex(two)));
    // Neither the 40 seconds of "off" nor the 60 of "source" may turn up in the total. The clips
    // cut from "source" are checked on their own and still count.
    off->setCheckState(Qt::Unchecked);
    source->setCheckState(Qt::Unchecked);
    QVERIFY(m_model->appendMergedItem({m_model->itemIndex(single), m_model->itemIndex(two)}));
    QVERIFY(m_model->appendTrimItem(
        makeTrim(m_model.get(), source, false, {{0, 5}, {10, 12}}, profile(Mp4))));
    // A second clip of the same source, made while the first is already in the model, which is why
    // it is listed as "Clip-source(1)". Being merged, it is one row instead of two segments.
    QVERIFY(m_model->appendTrimItem(
        makeTrim(m_model.get(), source, true, {{0, 5}, {10, 12}}, profile(Mp4))));

    QList<QModelIndex> list;
    double total = 0;
    QVERIFY(convertList(list, total));
    // An item with several outputs comes first, then its output rows (prepared one by one).
    QCOMPARE(namesOf(m_model.get(), list),
             QStringList({"single", "two", "two.mp4", "two(1).mp4", "Merge", "source-Segment 1",
                          "source-Segment 2", "Clip-source(1)"}));
    // Row 2 is "two.mp4", so the index in the list points at the output row and not at the item
    // above it.
    QCOMPARE(m_model->itemByModelIndex(list.at(2))->itemType(), MvVideoModelItem::Type_MediaOutput);
    // single 10, two 2 x 20 (its rows add nothing), merged 30, segments 5 + 2, merged clip 7.
    QCOMPARE(total, 10.0 + 40.0 + 30.0 + 7.0 + 7.0);
    // Every converted output knows its target now.
    const QString target = QDir(m_out->path()).filePath(QStringLiteral("two(1).mp4"));
    // output(1, false) takes the second output without regard to check state. The path was filled
    // in while the list was created: the folder passed in, the numbered file name and the "ufile:"
    // prefix.
    QCOMPARE(ffRecordText(two->output(1, false)->path),
             (QStringLiteral("ufile:") + target).toUtf8());
}

// The two questions differ when there is nothing to do: canPerformConvert() says no, while
// isAllItemsConvertable() says yes because no item is refused. Neither may open a dialog in that
// case.
void tst_ConvertList::nothingToConvert() {
    int dialogs = 0;
    // Accepts whatever dialog appears and counts it, so an unexpected one cannot block the run and
    // shows up in the count below.
    LxModalHook::setDialogAnswer([&dialogs](LxDialogBase*) {
        ++dialogs;
        return int(QDialog::Accepted);
    });
    QVERIFY(!m_model->canPerformConvert());
    QVERIFY(m_model->isAllItemsConvertable(nullptr));

    // Checked rows without a checked output of their own: an empty group, a separate trimmed
    // item without segments.
    MvVideoItem* source = video(QStringLiteral("source"), 60);
    append(m_model.get(), {source, makeDvd(m_model.get(), QStringLiteral("D"), {}, profile(Mp4))});
    QVERIFY(m_model->appendTrimItem(makeTrim(m_model.get(), source, false, {}, profile(Mp4))));
    // Leaves only the empty disc and the clip without segments checked, and neither has an output
    // to convert.
    source->setCheckState(Qt::Unchecked);
    QVERIFY(!m_model->canPerformConvert());
    QVERIFY(m_model->isAllItemsConvertable(nullptr));
    QCOMPARE(dialogs, 0);

    // One checked source is enough, even with the two empty rows still checked beside it.
    source->setCheckState(Qt::Checked);
    QVERIFY(m_model->canPerformConvert());
}

// Sets up two items that fail for different reasons, one that is fine, and one that would fail but
// is unchecked. Only the first two may be reported.
void tst_ConvertList::refusalsAreShownTogether() {
    MvVideoItem* good = video(QStringLiteral("good"), 10);
    MvVideoItem* noProfile = video(QStringLiteral("noprofile"), 10, -1);
    MvVideoItem* silentToMp3 = video(QStringLiteral("silent"), 10, Mp4, true, 0);
    MvVideoItem* uncheckedBad = video(QStringLiteral("unchecked"), 10, -1);
    append(m_model.get(), {good, noProfile, silentToMp3, uncheckedBad});
    QString message;
    // video() creates the item with the MP4 profile, so the sound-only profile is put on its
    // output here. The change itself has to succeed; the refusal is expected later, when readiness
    // is asked.
    QVERIFY(
        silentToMp3->outputItem(0)->setProfileIndex(profile(Mp3), nullptr, true, true, message));
    uncheckedBad->setCheckState(Qt::Unchecked);

    QStringList files;
    QStringList reasons;
    int runs = 0;
    // Only the cannot-convert dialog is counted and read. Any other dialog is rejected and leaves
    // runs, files and reasons as they were.
    LxModalHook::setDialogAnswer([&](LxDialogBase* dialog) {
        auto* list = qobject_cast<MvFileCannotConvertDlg*>(dialog);
        if (!list)
            return int(QDialog::Rejected);
        ++runs;
        files = list->files();
        reasons = list->reasons();
        return int(QDialog::Accepted);
    });
    // The spy records only what is emitted after its creation, so it has to exist before the
    // question is asked.
    QSignalSpy refused(m_model.get(), &MvVideoModel::convertRefused);
    QVERIFY(!m_model->isAllItemsConvertable(nullptr));
    // Two refused items share a single dialog. The names and the reasons are parallel lists in row
    // order, and the signal carries the same two lists.
    QCOMPARE(runs, 1);
    QCOMPARE(files, QStringList({"noprofile", "silent"}));
    QCOMPARE(refused.count(), 1);
    QCOMPARE(refused.at(0).at(0).toStringList(), files);
    QCOMPARE(refused.at(0).at(1).toStringList(), reasons);
    QCOMPARE(reasons.at(0), QStringLiteral("Output profile is empty."));
    QCOMPARE(reasons.at(1), QStringLiteral("\"silent\" doesn't have a audio stream, so it can't be "
                                           "converted with a audio output profile."));
}

// The answer column holds the button as an int, which the message hook casts back. In the rows
// with asked set to false the prepared answer is No, so a result of true shows that the answer
// played no part.
void tst_ConvertList::systemCodecQuestion_data() {
    QTest::addColumn<int>("profileId");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("result");
    QTest::newRow("system codec missing, Yes")
        << int(ProRes) << int(QDialogButtonBox::Yes) << true << true;
    QTest::newRow("system codec missing, No")
        << int(ProRes) << int(QDialogButtonBox::No) << true << false;
    // Closing the question counts like No: only Yes lets the conversion continue.
    QTest::newRow("system codec missing, closed")
        << int(ProRes) << int(QDialogButtonBox::Cancel) << true << false;
    // "qtv_proresx" shares its first letters with "qtv_prores_hq" but lacks the underscore after
    // "prores", so no question may appear.
    QTest::newRow("prefix without its underscore")
        << int(ProResX) << int(QDialogButtonBox::No) << false << true;
    QTest::newRow("ordinary codec") << int(Mp4) << int(QDialogButtonBox::No) << false << true;
}

// Runs the check on a single item that carries the profile of the data row, and counts the
// questions it causes.
void tst_ConvertList::systemCodecQuestion() {
    QFETCH(int, profileId);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, result);
    append(m_model.get(), {video(QStringLiteral("clip"), 10, profileId)});

    int questions = 0;
    LxModalHook::Message seen{};
    LxModalHook::setMessageAnswer([&](const LxModalHook::Message& message) {
        ++questions;
        seen = message;
        return static_cast<QDialogButtonBox::StandardButton>(answer);
    });
    QCOMPARE(m_model->isAllPlugInsCheckOK(nullptr), result);
    QCOMPARE(questions, asked ? 1 : 0);
    // Without a question, seen still has its initial value, so there is no text to compare.
    if (asked) {
        QCOMPARE(seen.kind, LxModalHook::Question);
        QCOMPARE(seen.title, QStringLiteral("Conversion"));
        QVERIFY(seen.text.startsWith(QStringLiteral("The selected profile in the group of Final "
                                                    "Cut Pro requires FCP 6")));
        QVERIFY(seen.text.contains(QStringLiteral("<a href=")));
        QVERIFY(seen.text.endsWith(QStringLiteral("<br />Are you sure to continue converting?")));
        QCOMPARE(seen.buttons, QDialogButtonBox::Yes | QDialogButtonBox::No);
        QCOMPARE(seen.defaultButton, QDialogButtonBox::No);
    }
}

// The item without a profile stands between two good ones, which shows that the walk ends there
// and does not just skip the row.
void tst_ConvertList::missingProfileStopsTheList() {
    append(m_model.get(),
           {video(QStringLiteral("first"), 10), video(QStringLiteral("noprofile"), 10, -1),
            video(QStringLiteral("last"), 10)});
    QStringList criticals;
    LxModalHook::setMessageAnswer([&criticals](const LxModalHook::Message& message) {
        criticals.append(message.text);
        return QDialogButtonBox::Ok;
    });
    QList<QModelIndex> list;
    double total = 0;
    QVERIFY(!convertList(list, total));
    // The list keeps what was collected before the stop, so a caller has to go by the return value
    // and not by whether the list is empty.
    QCOMPARE(namesOf(m_model.get(), list), QStringList{"first"});
    QCOMPARE(criticals,
             QStringList{QStringLiteral("There are items without profile specified. Please specify "
                                        "profile(s) for them.")});
}

// Two conflicts in one run must lead to one question, and a new run must not reuse the earlier
// answer.
void tst_ConvertList::overwriteAnswerLastsOneRun() {
    append(m_model.get(), {video(QStringLiteral("a"), 10), video(QStringLiteral("b"), 10)});
    // The names equal the outputs the two items will get in m_out, so both targets exist before
    // the first run.
    QVERIFY(touch(QDir(m_out->path()).filePath(QStringLiteral("a.mp4"))));
    QVERIFY(touch(QDir(m_out->path()).filePath(QStringLiteral("b.mp4"))));
    int asked = 0;
    // Answers only the overwrite dialog, with the "to all" button as its result code. Other
    // dialogs are rejected and not counted.
    LxModalHook::setDialogAnswer([&asked](LxDialogBase* dialog) {
        if (!qobject_cast<MvConvertFileOverwriteDlg*>(dialog))
            return int(QDialog::Rejected);
        ++asked;
        return int(QDialogButtonBox::YesToAll);
    });

    QList<QModelIndex> list;
    double total = 0;
    QVERIFY(convertList(list, total));
    QCOMPARE(asked, 1);
    bool overwrite = false;
    // The return value tells that an answer for the whole run is stored; the answer itself comes
    // back through the argument.
    QVERIFY(m_model->useGlobalOutputConflictMethod(overwrite));
    QVERIFY(overwrite);
    // The next run asks again.
    QVERIFY(convertList(list, total));
    QCOMPARE(asked, 2);
    // The second run lists both items again and the total is 20, not 40, because convertList()
    // starts from zero.
    QCOMPARE(namesOf(m_model.get(), list), QStringList({"a", "b"}));
    QCOMPARE(total, 20.0);
}

// QTEST_MAIN supplies main(). The moc output is included because the Q_OBJECT class is defined in
// a .cpp file.
QTEST_MAIN(tst_ConvertList)
#include "tst_convertlist.moc"
