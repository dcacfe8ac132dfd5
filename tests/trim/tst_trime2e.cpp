// End to end through the real trim dialog on a 30 s clip whose frames carry their numbers:
// three segments made by the time fields, by dragging the bar's handles and by Split,
// reordered, converted merged and separate; the outputs decoded back.

#include "ConvertTestSupport.h"
#include "MvTestSupport.h"
#include "tst_convertsupport.h"

#include "LxModalHook.h"
#include "LxResourceMgr.h"
#include "LxTrimSeekingBar.h"
#include "LxVideoViewer.h"
#include "MvTrimEditDialog.h"
#include "MvTrimItem.h"
#include "MvTrimPieceListView.h"
#include "MvTrimPieceWidget.h"
#include "MvVideoConverter.h"
#include "MvVideoItem.h"
#include "MvVideoModel.h"
#include "MvVideoView.h"
#include "QFFPreviewWrapper.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include <algorithm>
#include <memory>

using namespace converttest;

namespace {

// Ties times to frame numbers in the checks: the picture at second s must carry frame s * kRate,
// so 2 s is frame 50 and 15 s is frame 375.
constexpr int kRate = 25;

// The frame number the clip carries in 16 blocks of 10 pixels along its top edge.
int frameNumber(const QImage& picture) {
    // A missing picture gives -1, which no combination of the 16 bits can produce, so it cannot
    // pass for frame 0.
    if (picture.isNull())
        return -1;
    // Bringing every picture to 160 by 120 lets row thumbnails, viewer frames and decoded outputs
    // be read at the same coordinates, whatever their own size.
    const QImage image = picture.scaled(160, 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int number = 0;
    // Bit 0 is the leftmost block. Each block is sampled at its middle, away from edges blurred by
    // scaling, and a gray above 128 counts as 1. Frame 50 is 32 + 16 + 2, so blocks 1, 4 and 5 are
    // bright.
    for (int bit = 0; bit < 16; ++bit)
        if (qGray(image.pixel(bit * 10 + 5, 10)) > 128)
            number |= 1 << bit;
    return number;
}

// A segment in whole seconds of the source. The end is not part of it, so 15 to 18 is 3 s long and
// a segment may begin where another ends.
struct Range {
    int start = 0;
    int end = 0;
    int length() const { return end - start; }
};

// Drags a trim handle of the bar from one value to another, as a person does.
void dragHandle(LxTrimSeekingBar* bar, int from, int to) {
    // Maps a bar value to an x position: 8 pixels stay free at each side and the rest is shared
    // out from 0 to the maximum, rounded to the nearest pixel. With a bar 616 wide and a maximum
    // of 30, value 15 gives 8 + int(299.5 + 0.5) = 308. The cast to double keeps the division from
    // cutting down to 0.
    const auto xOf = [bar](int value) {
        const int left = 8;
        const int width = bar->width() - 16;
        return left + int(double(value) / bar->maximum() * (width - 1) + 0.5);
    };
    const int y = 15; // the markers hang below the groove
    // `from` has to be the value where the handle stands now, or the press does not land on it.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(xOf(from), y));
    const int steps = 6;
    // The pointer travels in six equal steps. Multiplying before dividing makes the last step land
    // exactly on the target: from x 100 to x 160 it visits 110, 120 and so on up to 160.
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(bar, QPoint(xOf(from) + (xOf(to) - xOf(from)) * i / steps, y));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(xOf(to), y));
}

// Looks the field up by object name. The result is null if the row has no such child, and callers
// use it unchecked, so a renamed field must be renamed in these tests too.
QTimeEdit* field(MvTrimPieceWidget* row, const char* name) {
    return row->findChild<QTimeEdit*>(QLatin1String(name));
}

// Sets the whole time at once after putting focus on the seconds. The field signals a change only
// when the value differs from the one it holds.
void typeTime(QTimeEdit* edit, int seconds) {
    edit->setFocus();
    edit->setSelectedSection(QDateTimeEdit::SecondSection);
    edit->setTime(QTime(0, 0).addSecs(seconds));
}

} // namespace

// Runs the trim dialog and the converter against objects that init() builds anew for each test and
// each data row. driveDialog() records the ranges it made and convertAll() produces the files, so
// the test can compare the two.
class tst_TrimE2E : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cutReorderAndConvert_data();
    void cutReorderAndConvert();
    void playSection();
    void overtakenPictureSeek();

private:
    // Drives the dialog; the three segments in list order land in `made`.
    int driveDialog(MvTrimEditDialog* dialog, bool merge, QList<Range>& made);
    // Converts what the model offers for conversion and returns the output paths sorted by name.
    // The paths are collected last, so a check that fails on the way leaves the list empty.
    QList<QString> convertAll();

    // Each member depends on ones above it: the model is built on the catalogue, and the view and
    // the tester work on the model. They have to be released from the bottom up.
    std::unique_ptr<TestCatalogue> m_catalogue;
    std::unique_ptr<MvVideoModel> m_model;
    std::unique_ptr<MvVideoView> m_view;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    std::unique_ptr<MvVideoConverter> m_converter;
    std::unique_ptr<QTemporaryDir> m_out;
};

void tst_TrimE2E::initTestCase() {
    mvtest::enterTestMode();
    qRegisterMetaType<MvTrimPieceWidget*>();
    // dragHandle() works with fixed pixel offsets, so the zoom is held at 1.0 whatever screen the
    // test runs on.
    LxResourceMgr::instance()->setZoomDPI(1.0);
    mvtest::fixture(QStringLiteral("frames30s.mp4"));
}

void tst_TrimE2E::init() {
    m_catalogue = std::make_unique<TestCatalogue>();
    m_model = mvtest::makeTaskModel(m_catalogue->model(), shownColumns());
    m_view = std::make_unique<MvVideoView>();
    m_view->setModel(m_model.get());
    m_model->setMvVideoView(m_view.get());
    m_tester = mvtest::watchModel(m_model.get());
    m_converter = std::make_unique<MvVideoConverter>();
    m_converter->setConvertThreadCount(2);
    m_out = std::make_unique<QTemporaryDir>();
}

void tst_TrimE2E::cleanup() {
    // The modal hook is shared by the whole process, so it is cleared before the next test can
    // open a dialog.
    LxModalHook::clear();
    // The converter goes first because it works on rows of the model; then the tester and the view
    // go, before the model they watch, and the catalogue after the model.
    m_converter.reset();
    m_tester.reset();
    m_view.reset();
    m_model.reset();
    m_catalogue.reset();
    m_out.reset();
}

int tst_TrimE2E::driveDialog(MvTrimEditDialog* dialog, bool merge, QList<Range>& made) {
    // Stays Rejected unless the steps below run to their end. A failed check therefore also makes
    // the caller's comparison with Accepted fail.
    int result = QDialog::Rejected;
    // The QVERIFY family leaves the enclosing function with a plain return, which does not compile
    // in a function that returns int. The lambda gives the macros a void function to leave.
    [&] {
        dialog->resize(700, 600);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QTRY_VERIFY(dialog->currentSelItemIndex() == 0);
        auto* viewer = dialog->findChild<LxVideoViewer*>(QStringLiteral("wdgOrgVideo"));
        // The first picture is awaited for up to 10 s, longer than the default limit of the QTRY
        // macros.
        QTRY_VERIFY_WITH_TIMEOUT(!viewer->currentFrame().isNull(), 10000);
        // The plain source's row took the first rendered frame as its picture.
        MvTrimPieceListView* list = dialog->pieceList();
        QTRY_VERIFY(list->pieceAt(0)->isRealFrame());
        QCOMPARE(frameNumber(list->pieceAt(0)->thumbnail()), 0);
        QFFPreviewWrapper* session = dialog->previewSession();
        // Starting from -1 means that a position that was never written cannot match an expected
        // second.
        const auto position = [session] {
            int seconds = -1;
            session->GetProgress(&seconds);
            return seconds;
        };
        auto* bar = dialog->findChild<LxTrimSeekingBar*>(QStringLiteral("trimSeekingBar"));

        // First segment by its time fields: 2 s to 6 s; its picture is sought at 2 s.
        MvTrimPieceWidget* first = list->pieceAt(0);
        // The row stores the new start at once, so that is checked without waiting. Its picture
        // comes later from a seek, so isRealFrame() is polled before the frame number is read.
        typeTime(field(first, "tmTrimStart"), 2);
        QCOMPARE(first->trimStart(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(first->isRealFrame(), 10000);
        QCOMPARE(frameNumber(first->thumbnail()), 2 * kRate);
        typeTime(field(first, "tmTrimEnd"), 6);
        QCOMPARE(first->trimEnd(), 6);
        // Editing the end moves the preview to it. The next step relies on this, since a new clip
        // starts at the current position.
        QTRY_COMPARE(position(), 6);

        // Second segment: a new clip at the position, its handles dragged to 12 s and 17 s.
        // The new row takes the frame the viewer shows, without a seek.
        QTRY_COMPARE(frameNumber(viewer->currentFrame()), 6 * kRate);
        // Position and picture both have to be at 6 s before the click, because the new row copies
        // the frame on show. The checks after it do not wait for that reason: frame 150 must be
        // there immediately.
        dialog->findChild<QToolButton*>(QStringLiteral("btnPieceNew"))->click();
        QCOMPARE(list->pieceCount(), 2);
        MvTrimPieceWidget* second = list->currentPiece();
        QCOMPARE(second->trimStart(), 6);
        QVERIFY(second->isRealFrame());
        QCOMPARE(frameNumber(second->thumbnail()), 6 * kRate);
        // The new clip runs from 6 s to the end of the source, so its handles stand at 6 and 30,
        // the values the drags start from.
        dragHandle(bar, 30, 17);
        dragHandle(bar, 6, 12);
        QCOMPARE(bar->trimStart(), second->trimStart());
        QCOMPARE(bar->trimEnd(), second->trimEnd());
        // A drag ends on a pixel that is turned back into whole seconds, so one second either way
        // is accepted. Later checks use the row's own start instead of assuming 12.
        QVERIFY(qAbs(second->trimStart() - 12) <= 1);
        QVERIFY(qAbs(second->trimEnd() - 17) <= 1);
        QTRY_COMPARE_WITH_TIMEOUT(frameNumber(second->thumbnail()), second->trimStart() * kRate,
                                  10000);

        // Third segment by Split at 15 s, then made 3 s long.
        emit bar->actionTriggered(QAbstractSlider::SliderMove);
        bar->setValue(15);
        QTRY_COMPARE(position(), 15);
        auto* split = dialog->findChild<QToolButton*>(QStringLiteral("btnPieceSplit"));
        // click() does nothing on a disabled button, so the test waits until Split is available.
        QTRY_VERIFY(split->isEnabled());
        split->click();
        QCOMPARE(list->pieceCount(), 3);
        MvTrimPieceWidget* third = list->currentPiece();
        // Split ends the second segment at 15 s, and the new row takes everything from there to
        // the end of the source at 30 s, not just to the old end near 17 s.
        QCOMPARE(second->trimEnd(), 15);
        QCOMPARE(third->trimStart(), 15);
        QCOMPARE(third->trimEnd(), 30);
        // Changing the duration keeps the start and moves the end: 15 + 3 = 18.
        typeTime(field(third, "tmTrimDuration"), 3);
        QCOMPARE(third->trimEnd(), 18);
        QTRY_COMPARE_WITH_TIMEOUT(frameNumber(third->thumbnail()), 15 * kRate, 10000);

        // Reorder: the third segment goes first.
        auto* up = dialog->findChild<QToolButton*>(QStringLiteral("btnPieceMoveUp"));
        // Two moves take the row from index 2 to index 0. Names belong to positions, so it then
        // becomes "Segment 1".
        up->click();
        up->click();
        QCOMPARE(list->indexOfPiece(third), 0);
        QCOMPARE(third->pieceName(), QStringLiteral("Segment 1"));
        // The rows are shown in the new order too.
        QTRY_VERIFY(list->pieceAt(0)->y() < list->pieceAt(1)->y() &&
                    list->pieceAt(1)->y() < list->pieceAt(2)->y());
        // The ranges are read back after the reorder, as the drags are only accurate to a second.
        // With exact drags they are 15 to 18, 2 to 6 and 12 to 15.
        for (int i = 0; i < list->pieceCount(); ++i)
            made << Range{list->pieceAt(i)->trimStart(), list->pieceAt(i)->trimEnd()};

        dialog->findChild<QCheckBox*>(QStringLiteral("chkMerge"))->setChecked(merge);
        QVERIFY(QDir().mkpath(QStringLiteral(MV_SCREENSHOT_DIR)));
        dialog->grab().save(QStringLiteral(MV_SCREENSHOT_DIR "/trimdialog-playing.png"));
        dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Ok)
            ->click();
        // Reached only when every step has passed; it hands the decision to the result set by the
        // click on OK.
        result = LxModalHook::UseDialogResult;
    }();
    return result;
}

QList<QString> tst_TrimE2E::convertAll() {
    QList<QString> outputs;
    [&] {
        QList<QModelIndex> list;
        double total = 0;
        // Fills both the rows to convert and their total length, which the converter is given
        // before its first item.
        QVERIFY(m_model->createConvertItemList(list, total, nullptr, m_out->path()));
        m_converter->setTotalConvertLength(total);
        for (const QModelIndex& index : std::as_const(list)) {
            bool stopped = false;
            bool failed = false;
            // The handler refers to this pass's two flags, so it is connected anew for each item
            // and disconnected once the item has stopped.
            const auto connection = connect(m_converter.get(), &MvVideoConverter::convertStopped,
                                            this, [&](bool error, bool) {
                                                stopped = true;
                                                failed = error;
                                            });
            QVERIFY(m_converter->setCurrentItem(index, 0));
            m_converter->onConvert();
            // The wait keeps the event loop running until the stop signal arrives. An error also
            // ends with that signal, so it is checked separately afterwards.
            QVERIFY(QTest::qWaitFor([&] { return stopped; }, 60000));
            disconnect(connection);
            QVERIFY(!failed);
        }
        const QStringList files = QDir(m_out->path()).entryList(QDir::Files, QDir::Name);
        for (const QString& file : files)
            outputs << QDir(m_out->path()).filePath(file);
    }();
    return outputs;
}

void tst_TrimE2E::cutReorderAndConvert_data() {
    QTest::addColumn<bool>("merge");
    QTest::newRow("separate") << false;
    QTest::newRow("merged") << true;
}

void tst_TrimE2E::cutReorderAndConvert() {
    QFETCH(bool, merge);
    MvVideoItem* source = probeVideo(
        m_model.get(), mvtest::fixture(QStringLiteral("frames30s.mp4")), m_catalogue->index(Mp4));
    QVERIFY(source);
    append(m_model.get(), {source});

    QList<Range> made;
    // Must be in place before exec(), which blocks until the dialog closes; the steps run from
    // inside that call. Any other kind of dialog is rejected.
    LxScopedModalAnswer answer({}, [&](LxDialogBase* dialog) -> int {
        auto* trim = qobject_cast<MvTrimEditDialog*>(dialog);
        return trim ? driveDialog(trim, merge, made) : int(QDialog::Rejected);
    });
    MvTrimEditDialog dialog;
    QVERIFY(dialog.init(m_model->itemIndex(source)));
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(made.size(), 3);
    MvVideoModelItem* result = nullptr;
    // Starts as true so that the check below proves the call cleared it: the result is a new row,
    // not a change to an existing one.
    bool isEdit = true;
    QVERIFY(dialog.createNewTrimItem(&result, isEdit, m_catalogue->index(Mp4)));
    QVERIFY(!isEdit);
    QVERIFY(m_model->appendTrimItem(result));
    // Only the trimmed row is converted.
    m_model->rootItem()->item(0)->setCheckState(Qt::Unchecked);

    const QList<QString> outputs = convertAll();
    if (!merge) {
        QCOMPARE(outputs.size(), 3);
        // The outputs are named after the segments in list order ("... Segment 1" ...).
        for (int i = 0; i < 3; ++i) {
            const convtest::MediaFacts facts = convtest::inspect(outputs.at(i));
            QVERIFY2(facts.ok, qPrintable(outputs.at(i)));
            // The length may be off by one frame, 1 / 25 = 0.04 s, with a tiny allowance for
            // rounding. A 4 s segment may thus measure 3.96 to 4.04 s.
            QVERIFY2(
                qAbs(facts.videoDuration - made.at(i).length()) <= 1.0 / kRate + 1e-6,
                qPrintable(QStringLiteral("%1: %2 s").arg(outputs.at(i)).arg(facts.videoDuration)));
            // A separate file must open on the exact frame of its start: for a segment from 15 s
            // that is frame 375.
            QCOMPARE(frameNumber(convtest::frameAt(outputs.at(i), 0)), made.at(i).start * kRate);
        }
    } else {
        QCOMPARE(outputs.size(), 1);
        const convtest::MediaFacts facts = convtest::inspect(outputs.at(0));
        QVERIFY(facts.ok);
        const int sum = made.at(0).length() + made.at(1).length() + made.at(2).length();
        QVERIFY2(qAbs(facts.videoDuration - sum) <= 1.0 / kRate + 1e-6,
                 qPrintable(QString::number(facts.videoDuration)));
        // The segments follow each other in list order.
        double at = 0;
        // `at` is where each segment begins in the joined file. With lengths 3, 4 and 3 it takes
        // the values 0, 3 and 7, where frames 375, 50 and 300 are expected if the drags were
        // exact. One frame of difference is allowed at the joins.
        for (const Range& range : made) {
            const int number = frameNumber(convtest::frameAt(outputs.at(0), at));
            QVERIFY2(qAbs(number - range.start * kRate) <= 1,
                     qPrintable(QStringLiteral("at %1 s: frame %2, expected %3")
                                    .arg(at)
                                    .arg(number)
                                    .arg(range.start * kRate)));
            at += range.length();
        }
    }
}

void tst_TrimE2E::playSection() {
    MvVideoItem* source = probeVideo(
        m_model.get(), mvtest::fixture(QStringLiteral("frames30s.mp4")), m_catalogue->index(Mp4));
    QVERIFY(source);
    append(m_model.get(), {source});
    MvTrimEditDialog dialog;
    QVERIFY(dialog.init(m_model->itemIndex(source)));
    dialog.show();
    QTRY_VERIFY(dialog.currentSelItemIndex() == 0);
    auto* viewer = dialog.findChild<LxVideoViewer*>(QStringLiteral("wdgOrgVideo"));
    QTRY_VERIFY_WITH_TIMEOUT(!viewer->currentFrame().isNull(), 10000);
    MvTrimPieceWidget* row = dialog.pieceList()->pieceAt(0);
    typeTime(field(row, "tmTrimStart"), 10);
    typeTime(field(row, "tmTrimEnd"), 12);

    QList<int> progress;
    connect(dialog.previewSession(), &QFFPreviewWrapper::progressChanged, this,
            [&progress](int seconds) { progress << seconds; });
    // The spy and the progress list are connected before the click, so nothing reported early in
    // playback is missed.
    QSignalSpy stopped(dialog.previewSession(), &QFFPreviewWrapper::previewStopped);
    auto* playTrim = dialog.findChild<QToolButton*>(QStringLiteral("btnPlayTrim"));
    auto* pieceNew = dialog.findChild<QToolButton*>(QStringLiteral("btnPieceNew"));
    QTRY_VERIFY(playTrim->isEnabled());
    playTrim->click();
    // While the section plays the segments cannot change.
    QVERIFY(!pieceNew->isEnabled());
    QTRY_VERIFY(dialog.findChild<QToolButton*>(QStringLiteral("btnPause"))->isVisible());
    QVERIFY(stopped.wait(10000));
    QCOMPARE(stopped.at(0).at(0).toBool(), false);
    // It played from the section's start and stopped at its end.
    QVERIFY(!progress.isEmpty());
    // The end at 12 s has to be reported, and one second of overshoot is tolerated. The minimum
    // checked below shows that playback did not begin before 10 s.
    QVERIFY2(progress.contains(12) && *std::max_element(progress.begin(), progress.end()) <= 13,
             qPrintable(QString::number(progress.last())));
    QVERIFY(std::all_of(progress.begin(), progress.end(), [](int p) { return p >= 10; }));
    // The buttons may come back slightly after the stop signal, so their state is polled.
    QTRY_VERIFY(pieceNew->isEnabled());
    QTRY_VERIFY(playTrim->isEnabled());
    QVERIFY(dialog.findChild<QToolButton*>(QStringLiteral("btnPlay"))->isVisible());
}

void tst_TrimE2E::overtakenPictureSeek() {
    // A start typed and an end typed right after it: the seek for the start's picture is
    // overtaken by the one that shows the end, and the picture still arrives.
    MvVideoItem* source = probeVideo(
        m_model.get(), mvtest::fixture(QStringLiteral("frames30s.mp4")), m_catalogue->index(Mp4));
    QVERIFY(source);
    append(m_model.get(), {source});
    MvTrimEditDialog dialog;
    QVERIFY(dialog.init(m_model->itemIndex(source)));
    dialog.show();
    QTRY_VERIFY(dialog.currentSelItemIndex() == 0);
    MvTrimPieceWidget* row = dialog.pieceList()->pieceAt(0);
    // Waits for the opening picture first, so that the loss of the real frame checked below can
    // only come from the new start.
    QTRY_VERIFY_WITH_TIMEOUT(row->isRealFrame(), 10000);
    typeTime(field(row, "tmTrimStart"), 4);
    // Until then the row shows no picture of another time.
    QVERIFY(!row->isRealFrame());
    // Typed without waiting for the first seek, which is what lets the second one overtake it.
    typeTime(field(row, "tmTrimEnd"), 9);
    QTRY_VERIFY_WITH_TIMEOUT(row->isRealFrame(), 10000);
    // Frame 100 belongs to the start. Frame 225, from the later seek to 9 s, must not end up as
    // the row's picture.
    QCOMPARE(frameNumber(row->thumbnail()), 4 * kRate);
    // The viewer stays where the user went last.
    auto* viewer = dialog.findChild<LxVideoViewer*>(QStringLiteral("wdgOrgVideo"));
    QTRY_COMPARE(frameNumber(viewer->currentFrame()), 9 * kRate);
}

QTEST_MAIN(tst_TrimE2E)
#include "tst_trime2e.moc"
