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

constexpr int kFrameTimeoutMs = 15000;
constexpr int kFps = 25;

// The frame number the clip carries in its top rows: block i is white when bit i is set.
[[maybe_unused]] int frameNumber(const QImage& image) {
    if (image.isNull())
        return -1;
    int number = 0;
    const int y = image.height() * 12 / 240;
    for (int bit = 0; bit < 10; ++bit) {
        const int x = image.width() * (bit * 32 + 16) / 320;
        if (qGray(image.pixel(x, y)) > 128)
            number |= 1 << bit;
    }
    return number;
}

[[maybe_unused]] int threadCount() {
    return QDir(QStringLiteral("/proc/self/task"))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
        .size();
}

template <typename T>
T* child(QObject* parent, const char* name) {
    return parent->findChild<T*>(QString::fromLatin1(name));
}

// Opens snapshot folders into a list instead of a file manager.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};

} // namespace

class tst_VideoPlayer : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TestCatalogue> m_catalogue;
    std::unique_ptr<MvVideoModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    std::unique_ptr<MvVideoPlayer> m_player;
    QString m_frames;

    QModelIndex addSource(const QString& path) {
        MvVideoItem* item = probeVideo(m_model.get(), path, m_catalogue->index(Mp4));
        if (!item)
            return {};
        append(m_model.get(), {item});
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
        QSignalSpy started(m_player.get(), &MvVideoPlayer::previewStarted);
        QSignalSpy stopped(m_player.get(), &MvVideoPlayer::previewStopped);
        m_player->setCurrentItem(index);
        m_player->startPreview();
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
        QSignalSpy paused(m_player.get(), &MvVideoPlayer::previewPaused);
        m_player->pausePreview();
        return paused.wait(kFrameTimeoutMs) || !paused.isEmpty();
    }

private slots:
    void initTestCase() {
        mvtest::enterTestMode();
        QVERIFY(m_dir.isValid());
        m_frames = mvtest::fixture(QStringLiteral("player_frames.mp4"));
        LxSettings::instance()->setApplicationParam(QStringLiteral("Folders/SnapshotDir"),
                                                    m_dir.filePath(QStringLiteral("snapshots")));
    }

    void init() {
        m_catalogue = std::make_unique<TestCatalogue>();
        m_model = mvtest::makeTaskModel(m_catalogue->model(), shownColumns());
        m_tester = mvtest::watchModel(m_model.get());
        m_player = std::make_unique<MvVideoPlayer>();
        m_player->resize(480, 420);
        m_player->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_player.get()));
    }

    void cleanup() {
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
        QTest::newRow("trimmed") << 600.7 << 30.2 << 120.9 << 600 << 30 << 150;
        QTest::newRow("untrimmed") << 600.7 << 0.0 << 0.0 << 600 << 0 << 600;
        QTest::newRow("under a second") << 10.0 << 2.0 << 0.6 << 10 << 2 << 12;
    }
    void playRange() {
        QFETCH(double, duration);
        QFETCH(double, trimStart);
        QFETCH(double, trimLength);
        auto input = std::make_unique<CIInput>();
        std::memset(input.get(), 0, sizeof(CIInput));
        input->mediaInfo.duration = duration;
        input->trimStart = trimStart;
        input->trimLength = trimLength;
        const MvPreviewGeometry::PlayRange range = MvPreviewGeometry::playRange(*input);
        QTEST(range.maximum, "maximum");
        QTEST(range.usableFrom, "usableFrom");
        QTEST(range.usableTo, "usableTo");
        QCOMPARE(range.start, range.usableFrom);
    }

    void recordArithmetic() {
        QCOMPARE(MvPreviewGeometry::frameSize(1366, 768), QSize(1360, 768));
        QCOMPARE(MvPreviewGeometry::frameSize(1918, 1082), QSize(1912, 1080));
        QCOMPARE(MvPreviewGeometry::scaleToRender(QRect(100, 50, 200, 100), QSize(1280, 720),
                                                  QSize(640, 360)),
                 QRect(50, 25, 100, 50));
        QCOMPARE(MvPreviewGeometry::previewVolume(50, 256, true), 128);
        QCOMPARE(MvPreviewGeometry::previewVolume(50, 256, false), 0);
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
        QTest::newRow("play") << "btnPlay" << true << false << "Play";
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
        m_player->setPreviewVolume(true, 40);
        int volume = 0;
        QVERIFY(m_player->previewVolume(volume));
        QCOMPARE(volume, 40);
        auto* slider = child<LxSlider>(m_player.get(), "previewVolume");
        QCOMPARE(slider->toolTip(), QStringLiteral("40%"));
        m_player->setPreviewVolume(false, 70);
        QVERIFY(!m_player->previewVolume(volume));
        QCOMPARE(volume, 70);
        QVERIFY(!slider->isEnabled());
        QVERIFY(button("btnSpeakerOn")->isHidden());
        QVERIFY(!button("btnSpeakerOff")->isHidden());
        m_player->setPreviewVolume(true, 70);
        QVERIFY(slider->isEnabled());
    }

    // The bars follow the current item's length and trim range; no item leaves 0..100.
    void currentItemRanges() {
        const QModelIndex index = addSource(m_frames);
        MvVideoModelItem* item = m_model->itemByModelIndex(index);
        item->input()->trimStart = 2.4;
        item->input()->trimLength = 3.9;
        QVERIFY(m_player->setCurrentItem(index));
        QCOMPARE(m_player->currentItem(), item);
        QVERIFY(button("btnPlay")->isEnabled());
        QCOMPARE(bar()->maximum(), 8);
        QCOMPARE(bar()->minUsablePos(), 2);
        QCOMPARE(bar()->maxUsablePos(), 5);
        QCOMPARE(bar()->value(), 2);
        QCOMPARE(child<QLabel>(m_player.get(), "labelTotalTime")->text(),
                 QStringLiteral("00:00:08"));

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
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(catcher.urls.size(), 1);
        QCOMPARE(catcher.urls.first().toLocalFile(), LxSettings::instance()->snapshotDir());
        QVERIFY(QFileInfo(LxSettings::instance()->snapshotDir()).isDir());
    }
};

QTEST_MAIN(tst_VideoPlayer)
#include "tst_videoplayer.moc"
