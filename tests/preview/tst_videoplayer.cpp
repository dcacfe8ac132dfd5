// The preview player on real generated clips: its forms, the arithmetic it applies to the
// record, and playing through the real engine under the offscreen platform. The clip
// player_frames.mp4 carries its frame number as ten blocks across its top rows, read back
// from the rendered pictures.

#include "ConvertTestSupport.h"
#include "MvTestSupport.h"

#include "FFRecords.h"
#include "LxPlaySeekingBar.h"
#include "LxResourceMgr.h"
#include "LxSettings.h"
#include "LxSlider.h"
#include "LxVideoFullScreenViewer.h"
#include "LxVideoViewer.h"
#include "MvPreviewGeometry.h"
#include "MvTrimItem.h"
#include "MvVideoControlBar.h"
#include "MvVideoItem.h"
#include "MvVideoModel.h"
#include "MvVideoPlayer.h"
#include "QFFPreviewWrapper.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <memory>

using namespace converttest;

namespace {

// Drives a real MvVideoPlayer through its calls, buttons and bars, and checks what it shows,
// signals and writes back to the model row. init() builds a fresh catalogue, task model, tester
// and player for each test, and cleanup() drops them in the opposite order. Playing tests add a
// probed clip with addSource(), start it with playUntilFrames() and halt it with pauseAndSettle().
// The engine answers later, so checks that depend on it wait with a time limit. Frame-exact checks
// rest on shownFrame(), which reads the frame number out of the rendered picture.
constexpr int kFrameTimeoutMs = 15000;
// Turns a second on the bar into a frame number: second 5 is frame 5 * 25 = 125. The exact
// comparisons hold only while the generated clip has this rate.
constexpr int kFps = 25;

// The frame number the clip carries in its top rows: block i is white when bit i is set.
[[maybe_unused]] int frameNumber(const QImage& image) {
    // Before a picture has arrived the result is -1, which no real frame can give, so a comparison
    // with an expected frame keeps waiting instead of matching frame 0 by accident.
    if (image.isNull())
        return -1;
    int number = 0;
    // Positions are given for a 320 x 240 picture and scaled to the actual size, so the same
    // reader works for the embedded view, the full-screen view and a thumbnail. The row sampled is
    // 12 of 240.
    const int y = image.height() * 12 / 240;
    for (int bit = 0; bit < 10; ++bit) {
        // The middle of a 32 wide block, to stay clear of its blurred edges. In a picture 640
        // wide, bit 3 is read at 640 * (3 * 32 + 16) / 320 = 224.
        const int x = image.width() * (bit * 32 + 16) / 320;
        // The picture has been through a lossy codec and scaling, so black and white are told
        // apart by a middle grey rather than by exact values. Frame 125 has bits 0, 2, 3, 4, 5 and
        // 6 set: 1 + 4 + 8 + 16 + 32 + 64.
        if (qGray(image.pixel(x, y)) > 128)
            number |= 1 << bit;
    }
    return number;
}

[[maybe_unused]] int threadCount() {
    // Linux keeps one folder per thread of the process here. Where /proc does not exist the list
    // is empty and the count is 0, which changeRowWhilePlaying() checks for before it relies on
    // the number.
    return QDir(QStringLiteral("/proc/self/task"))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
        .size();
}

template <typename T>
T* child(QObject* parent, const char* name) {
    // Searches the whole tree below the parent by object name and gives null when the name or the
    // type does not match, so renaming a widget in the form breaks the tests that ask for it.
    return parent->findChild<T*>(QString::fromLatin1(name));
}

// Opens snapshot folders into a list instead of a file manager.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Called by name through the string "open" in openSnapshotFolder(), so it has to stay a slot
    // taking a QUrl, and a new name must be changed there too.
    void open(const QUrl& url) { urls.append(url); }
};

} // namespace

class tst_VideoPlayer : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object and holds the snapshot folder and the copied clip, so files
    // of one test are still there in the next.
    QTemporaryDir m_dir;
    std::unique_ptr<TestCatalogue> m_catalogue;
    std::unique_ptr<MvVideoModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    // Declared after the model and the catalogue, so it is destroyed before them even if cleanup()
    // has not run.
    std::unique_ptr<MvVideoPlayer> m_player;
    QString m_frames;

    QModelIndex addSource(const QString& path) {
        // A real probe of the file: it must exist at this moment, although it may be deleted
        // afterwards, as deletedFile() does.
        MvVideoItem* item = probeVideo(m_model.get(), path, m_catalogue->index(Mp4));
        // A failed probe gives an invalid index, which the player would take as having no item, so
        // the calling test fails at its first check of the row.
        if (!item)
            return {};
        append(m_model.get(), {item});
        // The item was appended last, so the last top-level row is its index.
        return m_model->index(m_model->rowCount() - 1, 0);
    }

    LxVideoViewer* render() const { return child<LxVideoViewer>(m_player.get(), "wdgRender"); }
    LxPlaySeekingBar* bar() const {
        return child<LxPlaySeekingBar>(m_player.get(), "sliderPlayPos");
    }
    QToolButton* button(const char* name) const { return child<QToolButton>(m_player.get(), name); }
    int shownFrame() const { return frameNumber(render()->currentFrame()); }

    // Plays the row and waits for its first rendered frame.
    bool playUntilFrames(const QModelIndex& index) {
        // Both spies are set up before the start, because either signal may come while
        // startPreview() is still running.
        QSignalSpy started(m_player.get(), &MvVideoPlayer::previewStarted);
        QSignalSpy stopped(m_player.get(), &MvVideoPlayer::previewStopped);
        m_player->setCurrentItem(index);
        m_player->startPreview();
        // Waits for whichever comes first. A preview that fails to open reports a stop, so the
        // helper returns with the player's message at once instead of using up the whole 15
        // seconds.
        if (!QTest::qWaitFor([&] { return !started.isEmpty() || !stopped.isEmpty(); },
                             kFrameTimeoutMs) ||
            started.isEmpty()) {
            qWarning("the preview did not start: %s", qPrintable(m_player->errorMessage()));
            return false;
        }
        return QTest::qWaitFor([this] { return !render()->currentFrame().isNull(); },
                               kFrameTimeoutMs);
    }

    bool pauseAndSettle() {
        // Needs a running preview, as it waits for the signal that confirms the pause.
        QSignalSpy paused(m_player.get(), &MvVideoPlayer::previewPaused);
        m_player->pausePreview();
        // wait() counts only signals that arrive after it is called. The second test accepts one
        // that was already sent from inside pausePreview().
        return paused.wait(kFrameTimeoutMs) || !paused.isEmpty();
    }

private slots:
    void initTestCase() {
        // Comes first, so that paths looked up afterwards through QStandardPaths are the test ones
        // and not the user's.
        mvtest::enterTestMode();
        QVERIFY(m_dir.isValid());
        m_frames = mvtest::fixture(QStringLiteral("player_frames.mp4"));
        // Snapshots go into the temporary folder. The subfolder is not created here;
        // openSnapshotFolder() checks that it exists once the button has been clicked.
        LxSettings::instance()->setApplicationParam(QStringLiteral("Folders/SnapshotDir"),
                                                    m_dir.filePath(QStringLiteral("snapshots")));
    }

    void cleanupTestCase() {
        // Takes the entry out again, so the stored settings do not keep a path into a temporary
        // folder that is removed with the test object.
        LxSettings::instance()->removeApplicationParam(QStringLiteral("Folders/SnapshotDir"));
    }

    void init() {
        m_catalogue = std::make_unique<TestCatalogue>();
        // The model is built on the catalogue's profile model, so the catalogue has to exist first
        // and has to be dropped last.
        m_model = mvtest::makeTaskModel(m_catalogue->model(), shownColumns());
        m_tester = mvtest::watchModel(m_model.get());
        m_player = std::make_unique<MvVideoPlayer>();
        m_player->resize(480, 420);
        m_player->show();
        // The playing tests need a window that is really on screen, also under the offscreen
        // platform, before pictures are rendered into it.
        QVERIFY(QTest::qWaitForWindowExposed(m_player.get()));
    }

    void cleanup() {
        // The player goes first because it may still hold a session and a pointer to an item of
        // the model. The tester watches the model and goes before it.
        m_player.reset();
        m_tester.reset();
        m_model.reset();
        m_catalogue.reset();
    }

    // ---- arithmetic ----

    void playRange_data() {
        QTest::addColumn<double>("duration");
        QTest::addColumn<double>("trimStart");
        QTest::addColumn<double>("trimLength");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("usableFrom");
        QTest::addColumn<int>("usableTo");
        // Start and length are cut to whole seconds one by one and then added: 30 + 120 = 150.
        // Adding first would give 30.2 + 120.9 = 151.1 and so 151.
        QTest::newRow("trimmed") << 600.7 << 30.2 << 120.9 << 600 << 30 << 150;
        // A trim length of 0 means no trimming, so the usable range runs to the end of the file.
        QTest::newRow("untrimmed") << 600.7 << 0.0 << 0.0 << 600 << 0 << 600;
        QTest::newRow("under a second") << 10.0 << 2.0 << 0.6 << 10 << 2 << 12;
    }
    void playRange() {
        QFETCH(double, duration);
        QFETCH(double, trimStart);
        QFETCH(double, trimLength);
        auto input = std::make_unique<CIInput>();
        // Fields that the data row does not set are zero, so the result depends on the duration,
        // the trim start and the trim length alone.
        std::memset(input.get(), 0, sizeof(CIInput));
        input->mediaInfo.duration = duration;
        input->trimStart = trimStart;
        input->trimLength = trimLength;
        const MvPreviewGeometry::PlayRange range = MvPreviewGeometry::playRange(*input);
        QTEST(range.maximum, "maximum");
        QTEST(range.usableFrom, "usableFrom");
        QTEST(range.usableTo, "usableTo");
        // Playing begins where the usable range begins, not at 0.
        QCOMPARE(range.start, range.usableFrom);
    }

    void recordArithmetic() {
        // Sizes are cut down, never up: 1366 becomes 1360 = 170 * 8, and 1918 becomes 1912 = 239 *
        // 8. A height of 768 fits already, while 1082 drops to 1080.
        QCOMPARE(MvPreviewGeometry::frameSize(1366, 768), QSize(1360, 768));
        QCOMPARE(MvPreviewGeometry::frameSize(1918, 1082), QSize(1912, 1080));
        // The rectangle belongs to a 1280 x 720 frame shown at 640 x 360, so its position and size
        // are both halved.
        QCOMPARE(MvPreviewGeometry::scaleToRender(QRect(100, 50, 200, 100), QSize(1280, 720),
                                                  QSize(640, 360)),
                 QRect(50, 25, 100, 50));
        // The slider's percentage is applied to the volume of the record: 50 % of 256 is 128. With
        // sound off the result is 0 whatever the slider says.
        QCOMPARE(MvPreviewGeometry::previewVolume(50, 256, true), 128);
        QCOMPARE(MvPreviewGeometry::previewVolume(50, 256, false), 0);
        // Each entry is the packing value followed by the expected is3D, topBottom and half.
        // Values 1 and 2 differ in half and 1 and 3 in topBottom; 0 and 10 both count as flat.
        const int packings[][4] = {{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 1, 0, 1},
                                   {3, 1, 1, 0}, {4, 1, 1, 1}, {10, 0, 0, 0}};
        for (const auto& p : packings) {
            const MvPreviewGeometry::Packing3D packing = MvPreviewGeometry::packing3D(p[0]);
            QCOMPARE(packing.is3D, bool(p[1]));
            QCOMPARE(packing.topBottom, bool(p[2]));
            QCOMPARE(packing.half, bool(p[3]));
        }
    }

    // ---- forms ----

    void formStates_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("toolTip");
        // Without a current item the play button is visible but disabled; currentItemRanges()
        // checks that choosing a row enables it.
        QTest::newRow("play") << "btnPlay" << true << false << "Play";
        // Hidden but enabled: play and pause share one place, and only their visibility is
        // switched.
        QTest::newRow("pause") << "btnPause" << false << true << "Pause";
        QTest::newRow("step") << "btnStepFrame" << true << false << "Step frame";
        QTest::newRow("stop") << "btnStop" << true << false << "Stop";
        QTest::newRow("snap") << "btnSnap" << true << false << "Snapshot";
        QTest::newRow("folder") << "btnSnapFolder" << true << true << "Open snapshot folder";
        QTest::newRow("thumbnail")
            << "btnThumbnail" << false << false << "Save snapshot as thumbnail";
        QTest::newRow("mute") << "btnSpeakerOn" << true << true << "Mute ";
        QTest::newRow("sound") << "btnSpeakerOff" << false << true << "Enable sound";
    }
    void formStates() {
        QFETCH(QString, name);
        QFETCH(bool, shown);
        QFETCH(bool, enabled);
        QFETCH(QString, toolTip);
        auto* widget = m_player->findChild<QToolButton*>(name);
        QVERIFY(widget);
        // isHidden() tells whether the button itself was hidden, so the answer does not depend on
        // whether its parents are on screen.
        QCOMPARE(!widget->isHidden(), shown);
        QCOMPARE(widget->isEnabled(), enabled);
        QCOMPARE(widget->toolTip(), toolTip);
    }

    // Everything the first look of the player shows, on both forms.
    void initialLook() {
        QCOMPARE(m_player->objectName(), QStringLiteral("MvVideoPlayer"));
        QCOMPARE(child<QLabel>(m_player.get(), "labelPreview")->text(), QStringLiteral("Preview"));
        QCOMPARE(child<QLabel>(m_player.get(), "labelCurrentTime")->text(),
                 QStringLiteral("00:00:00"));
        QCOMPARE(child<QLabel>(m_player.get(), "labelTotalTime")->text(),
                 QStringLiteral("00:00:00"));
        QVERIFY(render()->isShowStaticPicture());
        QCOMPARE(render()->staticPicturePath(),
                 LxResourceMgr::instance()->previewInitPictruePath());
        // A lower bound and not an exact width, since the layout may give the picture more room.
        QVERIFY(render()->minimumWidth() >= 320);
        QVERIFY(child<LxVideoViewer>(m_player.get(), "wdgSource")->isHidden());
        QCOMPARE(bar()->minimum(), 0);
        QCOMPARE(bar()->maximum(), 100);
        QCOMPARE(bar()->value(), 0);
        QVERIFY(!bar()->isEnabled());
        auto* volume = child<LxSlider>(m_player.get(), "previewVolume");
        QCOMPARE(volume->maximum(), 100);
        QCOMPARE(volume->value(), 100);
        QCOMPARE(m_player->playerState(), MvVideoPlayer::PlayerState_Stopped);

        auto* controlBar = m_player->findChild<MvVideoControlBar*>();
        QVERIFY(!controlBar); // parentless, handed to the full-screen viewer
    }

    // Volume: the two sliders follow each other within the player's range; the tool tip shows
    // the value; muting disables both.
    void volume() {
        // The first argument is whether sound is on, the second the slider value.
        m_player->setPreviewVolume(true, 40);
        int volume = 0;
        QVERIFY(m_player->previewVolume(volume));
        QCOMPARE(volume, 40);
        auto* slider = child<LxSlider>(m_player.get(), "previewVolume");
        QCOMPARE(slider->toolTip(), QStringLiteral("40%"));
        m_player->setPreviewVolume(false, 70);
        // The result is the sound state, while the value comes back through the argument in both
        // states. Muting therefore keeps the 70 for later.
        QVERIFY(!m_player->previewVolume(volume));
        QCOMPARE(volume, 70);
        QVERIFY(!slider->isEnabled());
        QVERIFY(button("btnSpeakerOn")->isHidden());
        QVERIFY(!button("btnSpeakerOff")->isHidden());
        m_player->setPreviewVolume(true, 70);
        QVERIFY(slider->isEnabled());

        // The full-screen bar's slider follows, and the player's range limits both.
        MvVideoControlBar* controlBar = nullptr;
        // The bar is not a child of the player until full screen is shown, so it has to be looked
        // for among all widgets of the application.
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* bar = qobject_cast<MvVideoControlBar*>(widget))
                controlBar = bar;
        }
        QVERIFY(controlBar);
        // The bar's own range is wider than the player's 0 to 100, which is why a value such as
        // 300 can be set on it in the first place.
        QCOMPARE(controlBar->previewVolume()->maximum(), 512);
        QCOMPARE(controlBar->previewVolume()->value(), 70);
        QCOMPARE(controlBar->previewVolume()->toolTip(), QStringLiteral("70%"));
        // 300 is accepted by this slider, passed to the player, held there at 100 and sent back,
        // so both sliders must end at 100.
        controlBar->previewVolume()->setValue(300);
        QCOMPARE(slider->value(), 100);
        QCOMPARE(controlBar->previewVolume()->value(), 100);
    }

    // The bars follow the current item's length and trim range; no item leaves 0..100.
    void currentItemRanges() {
        const QModelIndex index = addSource(m_frames);
        MvVideoModelItem* item = m_model->itemByModelIndex(index);
        // Set before setCurrentItem(), which is the call expected to carry the range to the bar.
        item->input()->trimStart = 2.4;
        item->input()->trimLength = 3.9;
        QVERIFY(m_player->setCurrentItem(index));
        QCOMPARE(m_player->currentItem(), item);
        QVERIFY(button("btnPlay")->isEnabled());
        QCOMPARE(bar()->maximum(), 8);
        QCOMPARE(bar()->minUsablePos(), 2);
        // 2.4 and 3.9 are cut separately, giving 2 + 3 = 5, although the exact end would be 6.3.
        QCOMPARE(bar()->maxUsablePos(), 5);
        QCOMPARE(bar()->value(), 2);
        QCOMPARE(child<QLabel>(m_player.get(), "labelTotalTime")->text(),
                 QStringLiteral("00:00:08"));

        // An invalid index is a valid request to have no item: the call still succeeds and the bar
        // goes back to 0 to 100.
        QVERIFY(m_player->setCurrentItem(QModelIndex()));
        QVERIFY(!m_player->currentItem());
        QVERIFY(!button("btnPlay")->isEnabled());
        QCOMPARE(bar()->maximum(), 100);
        QCOMPARE(bar()->value(), 0);
    }

    void openSnapshotFolder() {
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        button("btnSnapFolder")->click();
        // Done before the checks, because a failing QCOMPARE leaves the function at once and would
        // skip it.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(catcher.urls.size(), 1);
        QCOMPARE(catcher.urls.first().toLocalFile(), LxSettings::instance()->snapshotDir());
        QVERIFY(QFileInfo(LxSettings::instance()->snapshotDir()).isDir());
    }

    // ---- playing ----

    // Play, pause, continue, seek, step and stop on one row, as a person would.
    void playPauseSeekStepStop() {
        const QModelIndex index = addSource(m_frames);
        MvVideoModelItem* item = m_model->itemByModelIndex(index);
        // Set up after the row was added, so the signals counted come from playing and not from
        // the insertion.
        QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
        QVERIFY(playUntilFrames(index));
        QCOMPARE(item->playState(), MvVideoModelItem::PlayState_Playing);
        QVERIFY(!changed.isEmpty()); // the row repaints with its pause button
        QCOMPARE(m_player->playerState(), MvVideoPlayer::PlayerState_Playing);
        QVERIFY(button("btnPlay")->isHidden());
        QVERIFY(!button("btnPause")->isHidden());
        QVERIFY(button("btnStop")->isEnabled());
        QVERIFY(button("btnStepFrame")->isEnabled());
        QVERIFY(button("btnSnap")->isEnabled());
        QVERIFY(bar()->isEnabled());
        QVERIFY(!render()->isShowStaticPicture());
        // The clip lasts 8 seconds, so its frames are numbered 0 to 8 * 25 - 1 = 199.
        QVERIFY(shownFrame() >= 0 && shownFrame() < 8 * kFps);
        // The bar moves with the play position.
        QTRY_VERIFY_WITH_TIMEOUT(bar()->value() >= 1, kFrameTimeoutMs);

        QVERIFY(pauseAndSettle());
        QCOMPARE(item->playState(), MvVideoModelItem::PlayState_Paused);
        QVERIFY(!button("btnPlay")->isHidden());
        QVERIFY(button("btnPause")->isHidden());

        // A seek through the bar while paused shows the frame of that second.
        bar()->setFocus();
        // Press, move and release, as a drag with the mouse would do. The value is checked right
        // after the release and the picture later, once the engine has delivered it.
        bar()->setSliderDown(true);
        bar()->setSliderPosition(5);
        bar()->setSliderDown(false);
        QCOMPARE(bar()->value(), 5);
        // Second 5 must land exactly on frame 125, not on a key frame near it.
        QTRY_COMPARE_WITH_TIMEOUT(shownFrame(), 5 * kFps, kFrameTimeoutMs);
        QCOMPARE(child<QLabel>(m_player.get(), "labelCurrentTime")->text(),
                 QStringLiteral("00:00:05"));

        // Step frame: exactly the next frame.
        button("btnStepFrame")->click();
        // One click moves on by one frame, from 125 to 126, and the preview remains paused.
        QTRY_COMPARE_WITH_TIMEOUT(shownFrame(), 5 * kFps + 1, kFrameTimeoutMs);

        // Continue from there.
        QSignalSpy started(m_player.get(), &MvVideoPlayer::previewStarted);
        // The same call that starts a stopped row continues a paused one.
        m_player->startPreview();
        QVERIFY(started.wait(kFrameTimeoutMs) || !started.isEmpty());
        QCOMPARE(item->playState(), MvVideoModelItem::PlayState_Playing);
        QTRY_VERIFY_WITH_TIMEOUT(shownFrame() > 5 * kFps + 1, kFrameTimeoutMs);

        // Stop: the row's own picture, the bar back at the trim start, the row stopped.
        QSignalSpy stopped(m_player.get(), &MvVideoPlayer::previewStopped);
        button("btnStop")->click();
        QVERIFY(stopped.wait(kFrameTimeoutMs) || !stopped.isEmpty());
        // The argument tells whether the preview ended through an error. It is false here and true
        // in deletedFile().
        QCOMPARE(stopped.first().first().toBool(), false);
        QCOMPARE(item->playState(), MvVideoModelItem::PlayState_Stopped);
        QVERIFY(!render()->isShowStaticPicture());
        // After a stop the view holds the row's thumbnail as its picture, which is different from
        // the static start picture shown when there is no item.
        QCOMPARE(render()->currentFrame(), item->thumbnail());
        QCOMPARE(bar()->value(), 0);
        QVERIFY(!bar()->isEnabled());
        QVERIFY(!button("btnStop")->isEnabled());
        QVERIFY(!button("btnPlay")->isHidden());
        QCOMPARE(child<QLabel>(m_player.get(), "labelCurrentTime")->text(),
                 QStringLiteral("00:00:00"));
        // Late reports of the stopped session do not move the bar.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(bar()->value(), 0);

        // The session survives a stop and plays again.
        QVERIFY(playUntilFrames(index));
    }

    // A trimmed row plays only its range and ends at its end.
    void trimmedRange() {
        const QModelIndex index = addSource(m_frames);
        MvVideoModelItem* item = m_model->itemByModelIndex(index);
        item->input()->trimStart = 6.0;
        item->input()->trimLength = 1.0;
        // Set up before the start, so that the end of this one second range cannot be missed.
        QSignalSpy stopped(m_player.get(), &MvVideoPlayer::previewStopped);
        QVERIFY(playUntilFrames(index));
        QCOMPARE(bar()->minUsablePos(), 6);
        QCOMPARE(bar()->maxUsablePos(), 7);
        // The range covers frames 150 to 175. One more frame, 176, is allowed, because the end is
        // noticed only when a frame at or past it turns up.
        QVERIFY2(shownFrame() >= 6 * kFps && shownFrame() < 7 * kFps + 2,
                 qPrintable(QString::number(shownFrame())));
        int highest = 0;
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Sampled each time the wait polls, so it is the highest frame seen on screen and
                // not a record of every frame played.
                highest = qMax(highest, shownFrame());
                return !stopped.isEmpty();
            },
            kFrameTimeoutMs));
        QCOMPARE(stopped.first().first().toBool(), false);
        QVERIFY2(highest < 7 * kFps + 2, qPrintable(QString::number(highest)));
        // After the end the bar returns to the trim start, second 6, and not to 0.
        QCOMPARE(bar()->value(), 6);
        QCOMPARE(item->playState(), MvVideoModelItem::PlayState_Stopped);
    }

    // Audio only: the audio picture, the bar moves, no snapshot or step.
    void audioOnly() {
        const QModelIndex index = addSource(mvtest::fixture(QStringLiteral("audio.mp3")));
        QSignalSpy started(m_player.get(), &MvVideoPlayer::previewStarted);
        // playUntilFrames() is no use here, since it waits for a rendered picture and an audio
        // file shows a static one.
        m_player->setCurrentItem(index);
        m_player->startPreview();
        QVERIFY(started.wait(kFrameTimeoutMs) || !started.isEmpty());
        QVERIFY(render()->isShowStaticPicture());
        QCOMPARE(render()->staticPicturePath(),
                 LxResourceMgr::instance()->previewAudioPicturePath());
        QVERIFY(!button("btnStepFrame")->isEnabled());
        QVERIFY(!button("btnSnap")->isEnabled());
        QVERIFY(!button("btnThumbnail")->isEnabled());
        QVERIFY(button("btnStop")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(bar()->value() >= 1, kFrameTimeoutMs);
    }

    // A snapshot is written as <name>_<local time>.<format>; the thumbnail button also makes
    // it the row's pictures.
    void snapshotAndThumbnail() {
        const QModelIndex index = addSource(m_frames);
        MvVideoModelItem* item = m_model->itemByModelIndex(index);
        const QDir folder(LxSettings::instance()->snapshotDir());
        // The snapshot folder is shared by the whole run, so files already there are remembered
        // and taken out of the later listing.
        const QStringList before = folder.entryList(QDir::Files);
        QVERIFY(playUntilFrames(index));
        QVERIFY(pauseAndSettle());
        // One second of slack on each side of the click, for the time stamp in the file name.
        const QDateTime from = QDateTime::currentDateTime().addSecs(-1);
        button("btnSnap")->click();
        QStringList added;
        QVERIFY(QTest::qWaitFor(
            [&] {
                added = folder.entryList(QDir::Files);
                for (const QString& name : before)
                    added.removeAll(name);
                return !added.isEmpty();
            },
            kFrameTimeoutMs));
        const QDateTime to = QDateTime::currentDateTime().addSecs(1);
        QCOMPARE(added.size(), 1);
        // The first group is greedy and the stamp must be the last 14 digits, so underscores
        // inside the item's name stay part of the name.
        const QRegularExpression pattern(QStringLiteral("^(.+)_(\\d{14})\\.png$"));
        const QRegularExpressionMatch match = pattern.match(added.first());
        QVERIFY2(match.hasMatch(), qPrintable(added.first()));
        QCOMPARE(match.captured(1), item->name());
        const QDateTime at = QDateTime::fromString(match.captured(2), "yyyyMMddhhmmss");
        // The name holds whole seconds only, so the lower limit is cut to a whole second too. With
        // a limit of 12:00:04.700, a file stamped 120004 would otherwise count as too early.
        QVERIFY(at >= from.addMSecs(-from.time().msec()) && at <= to);
        QVERIFY(!QImage(folder.filePath(added.first())).isNull());

        // As thumbnail: the row's picture becomes the snapshot.
        const QImage oldThumbnail = item->thumbnail();
        QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
        button("btnThumbnail")->click();
        QTRY_VERIFY_WITH_TIMEOUT(item->thumbnail() != oldThumbnail, kFrameTimeoutMs);
        QVERIFY(!changed.isEmpty());
        // Compared by frame number and not pixel by pixel, because the two pictures may differ in
        // size.
        QCOMPARE(frameNumber(item->thumbnail()), shownFrame());
    }

    // Another row while playing: the old session goes with its threads, the old row shows
    // stopped, the new one starts from its trim start.
    void changeRowWhilePlaying() {
        const QModelIndex first = addSource(m_frames);
        // The same file twice gives two separate items, so a trim start set on the second leaves
        // the first alone.
        const QModelIndex second = addSource(m_frames);
        MvVideoModelItem* firstItem = m_model->itemByModelIndex(first);
        m_model->itemByModelIndex(second)->input()->trimStart = 3.0;

        // One whole cycle first, so that threads the engine keeps for the process are there.
        QVERIFY(playUntilFrames(first));
        m_player->setCurrentItem(QModelIndex());
        QTRY_VERIFY(m_player->findChildren<QFFPreviewWrapper*>().isEmpty());
        // The number of threads with no session alive. It is taken after one full cycle and serves
        // as the target once the next session is gone.
        const int baseline = threadCount();

        QVERIFY(playUntilFrames(first));
        QVERIFY(threadCount() > 0);
        m_player->setCurrentItem(second);
        // Checked without waiting: the old session must be gone when setCurrentItem() returns. The
        // threads get time to end, so their count is polled below.
        QVERIFY(m_player->findChildren<QFFPreviewWrapper*>().isEmpty());
        QCOMPARE(firstItem->playState(), MvVideoModelItem::PlayState_Stopped);
        QCOMPARE(bar()->value(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(threadCount(), baseline, kFrameTimeoutMs);

        QVERIFY(playUntilFrames(second));
        QVERIFY2(shownFrame() >= 3 * kFps, qPrintable(QString::number(shownFrame())));
    }

    // A row whose file went away: a readable message in the player's place and
    // previewStopped(true); the next row plays.
    void deletedFile() {
        const QString copy = m_dir.filePath(QStringLiteral("gone.mp4"));
        // QFile::copy() does not overwrite, so a file left under this name would make the copy
        // fail.
        QFile::remove(copy);
        QVERIFY(QFile::copy(m_frames, copy));
        const QModelIndex gone = addSource(copy);
        const QModelIndex good = addSource(m_frames);
        // Removed only after the probe, so the row has complete data and the failure happens when
        // the preview opens the file.
        QVERIFY(QFile::remove(copy));

        QSignalSpy stopped(m_player.get(), &MvVideoPlayer::previewStopped);
        m_player->setCurrentItem(gone);
        m_player->startPreview();
        QVERIFY(stopped.wait(kFrameTimeoutMs) || !stopped.isEmpty());
        QCOMPARE(stopped.last().first().toBool(), true);
        auto* message = child<QLabel>(m_player.get(), "labelMessage");
        QVERIFY(!message->isHidden());
        QVERIFY2(message->text().contains(QStringLiteral("gone.mp4")), qPrintable(message->text()));
        QCOMPARE(m_player->errorMessage(), message->text());
        QCOMPARE(m_model->itemByModelIndex(gone)->playState(), MvVideoModelItem::PlayState_Stopped);
        QVERIFY(button("btnPlay")->isEnabled());

        QVERIFY(playUntilFrames(good));
        // The message of the failed row must not stay on top of the picture of the next one.
        QVERIFY(message->isHidden());
    }

    // The item goes away while it plays: the player lets go of it.
    void itemRemovedWhilePlaying() {
        const QModelIndex index = addSource(m_frames);
        QVERIFY(playUntilFrames(index));
        MvVideoModelItem* next = nullptr;
        QVERIFY(m_model->removeIndex(index, next));
        // These checks follow directly, with no event loop in between, so the player has to give
        // up the item and its session while removeIndex() is still running.
        QVERIFY(!m_player->currentItem());
        QVERIFY(m_player->findChildren<QFFPreviewWrapper*>().isEmpty());
        QVERIFY(!button("btnPlay")->isEnabled());
        QVERIFY(render()->isShowStaticPicture());
    }

    // Full screen: the render picture with the control bar; restore and Escape come back.
    void fullScreen() {
        const QModelIndex index = addSource(m_frames);
        QVERIFY(playUntilFrames(index));
        m_player->showRenderVideoFullScreen();
        // The viewer is a window of its own and is found among the top-level widgets, not below
        // the player.
        auto* viewer = qobject_cast<LxVideoFullScreenViewer*>([] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<LxVideoFullScreenViewer*>(w))
                    return w;
            return static_cast<QWidget*>(nullptr);
        }());
        QVERIFY(viewer);
        QVERIFY(m_player->isFullScreenShown());
        auto* controlBar = viewer->findChild<MvVideoControlBar*>();
        // Now the bar is found below the viewer, the counterpart of the check in initialLook().
        QVERIFY(controlBar);
        QCOMPARE(controlBar->windowTitle(), QStringLiteral("Frame"));
        QVERIFY(controlBar->btnPlay()->isHidden());
        QVERIFY(!controlBar->btnPause()->isHidden());
        QVERIFY(controlBar->btnStop()->isEnabled());
        QCOMPARE(controlBar->btnRestore()->toolTip(),
                 QStringLiteral("Restore to embedded preview window."));
        QCOMPARE(controlBar->btnThumbnail()->toolTip(),
                 QStringLiteral("Save snapshot as thumbnail."));
        const QImage first = viewer->currentFrame();
        // A second, different picture shows that frames keep arriving in the viewer and not just
        // the one it opened with.
        QTRY_VERIFY_WITH_TIMEOUT(
            viewer->currentFrame() != first && !viewer->currentFrame().isNull(), kFrameTimeoutMs);

        // Its bar drives the same session.
        QVERIFY(pauseAndSettle());
        QVERIFY(!controlBar->btnPlay()->isHidden());
        controlBar->sliderPlayPos()->setSliderDown(true);
        controlBar->sliderPlayPos()->setSliderPosition(4);
        controlBar->sliderPlayPos()->setSliderDown(false);
        // Second 4 is frame 4 * 25 = 100. The embedded bar has to follow, since both bars belong
        // to one session.
        QTRY_COMPARE_WITH_TIMEOUT(frameNumber(viewer->currentFrame()), 4 * kFps, kFrameTimeoutMs);
        QCOMPARE(bar()->value(), 4);

        controlBar->btnRestore()->click();
        QVERIFY(!m_player->isFullScreenShown());

        m_player->showRenderVideoFullScreen();
        QVERIFY(m_player->isFullScreenShown());
        // The viewer found at the start is used again after each return, so the test relies on it
        // being kept and not created anew.
        QTest::keyClick(viewer, Qt::Key_Escape);
        QTRY_VERIFY(!m_player->isFullScreenShown());

        // Space plays and pauses there too (the window's shortcuts do not reach it); F11 and a
        // double click leave it.
        m_player->showRenderVideoFullScreen();
        // Back to the start, so that the clip does not end while the keys are tried.
        controlBar->sliderPlayPos()->setSliderDown(true);
        controlBar->sliderPlayPos()->setSliderPosition(0);
        controlBar->sliderPlayPos()->setSliderDown(false);
        QSignalSpy started(m_player.get(), &MvVideoPlayer::previewStarted);
        QTest::keyClick(viewer, Qt::Key_Space);
        QVERIFY(started.wait(kFrameTimeoutMs) || !started.isEmpty());
        QVERIFY(pauseAndSettle());
        QTest::keyClick(viewer, Qt::Key_F11);
        QTRY_VERIFY(!m_player->isFullScreenShown());
        m_player->showRenderVideoFullScreen();
        // Half of the centre point lies a quarter of the way across and down, so the double click
        // lands on the picture away from its middle.
        QTest::mouseDClick(viewer, Qt::LeftButton, {}, viewer->rect().center() / 2);
        QTRY_VERIFY(!m_player->isFullScreenShown());

        // The control bar's sound buttons are the player's.
        controlBar->btnSpeakerOn()->click();
        int volume = 0;
        QVERIFY(!m_player->previewVolume(volume));
        // This button is shown while the sound is off, and clicking it turns the sound on again.
        controlBar->btnSpeakerOff()->click();
        QVERIFY(m_player->previewVolume(volume));
    }
};

QTEST_MAIN(tst_VideoPlayer)
#include "tst_videoplayer.moc"
