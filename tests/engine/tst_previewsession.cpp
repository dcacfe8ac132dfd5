// The preview session: play, pause and continue, exact seeks and single steps on a clip
// whose frames carry their numbers, coalesced seek bursts, the trim range, live setters,
// snapshots, stop and destruction while playing, broken and vanishing sources, sound-only
// sources, and the fidelity of the rendered picture to a lossless conversion of the same
// record.
#include "MvTestSupport.h"
#include "QFFPreviewWrapper.h"
#include "tst_convertsupport.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <filesystem>
#include <memory>

using namespace convtest;

namespace {

// Frame rate of the numbered clip. The tests use it to turn seconds into the frame numbers they
// expect.
constexpr int kFps = 25;

// The frame number the numbered clip shows: nine bars, bit i white in bar i.
int frameNumber(const QImage& image) {
    // A missing picture must not read as frame 0, which a black picture would give.
    if (image.isNull())
        return -1;
    int n = 0;
    for (int bit = 0; bit < 9; ++bit) {
        // Samples the middle of each bar at half height, away from the edges that scaling blurs.
        // At a width of 320 the bars are read at x = 17, 53, 88 and so on up to 302. Frame 125 is
        // 1 + 4 + 8 + 16 + 32 + 64, so bars 0 and 2 to 6 are white.
        const int x = int((bit + 0.5) * image.width() / 9.0);
        if (qGray(image.pixel(x, image.height() / 2)) > 128)
            n |= 1 << bit;
    }
    return n;
}

// Everything a session told, with a check that it came on the test's thread.
struct Recorder {
    // The session is also the context object of the connections, so they end with it and the
    // lambdas run in the thread it lives in. They hold the address of this recorder, which
    // therefore must not be moved or copied while connected.
    explicit Recorder(QFFPreviewWrapper& session)
        : s(session) {
        auto onGui = [this] {
            if (QThread::currentThread() != qApp->thread())
                allOnGuiThread = false;
        };
        QObject::connect(&s, &QFFPreviewWrapper::previewStarted, &s, [=] {
            onGui();
            ++started;
        });
        QObject::connect(&s, &QFFPreviewWrapper::previewPaused, &s, [=] {
            onGui();
            ++paused;
        });
        QObject::connect(&s, &QFFPreviewWrapper::previewStopped, &s, [=](bool error) {
            onGui();
            stops << error;
        });
        QObject::connect(&s, &QFFPreviewWrapper::progressChanged, &s, [=](int seconds) {
            onGui();
            progress << seconds;
        });
        QObject::connect(&s, &QFFPreviewWrapper::gotOutputRender, &s, [=](double t) {
            onGui();
            QImage image;
            // frames, times and last change together and only when a picture could be fetched, so
            // equal positions in frames and times belong to the same picture.
            if (s.retrieveOutputRender(image)) {
                frames << frameNumber(image);
                times << t;
                last = image;
            }
        });
        QObject::connect(&s, &QFFPreviewWrapper::gotOutputOriginal, &s, [=](double) {
            onGui();
            ++originals;
        });
        QObject::connect(&s, &QFFPreviewWrapper::seekDone, &s, [=](void* cookie) {
            onGui();
            // The cookie is kept as a plain number. It is compared but not dereferenced, so tests
            // may pass small integers cast to pointers.
            cookies << quintptr(cookie);
            // Records how many pictures had arrived when the answer came, which lets a test check
            // the order of two different signals afterwards.
            framesAtSeek << frames.size();
        });
        QObject::connect(&s, &QFFPreviewWrapper::gotOutputLog, &s, [=](const QString& line) {
            onGui();
            log << line;
        });
    }
    // Waits for the next picture and answers its frame number.
    int nextFrame(int timeoutMs = 5000) {
        // Waits for the list to grow, so pictures that came before the call do not count. If
        // several arrive together the newest is answered. A timeout gives -2, distinct from the -1
        // of a null picture.
        const int before = frames.size();
        if (!QTest::qWaitFor([&] { return frames.size() > before; }, timeoutMs))
            return -2;
        return frames.last();
    }

    QFFPreviewWrapper& s;
    bool allOnGuiThread = true;
    int started = 0;
    int paused = 0;
    int originals = 0;
    QList<bool> stops;
    QList<int> progress;
    QList<int> frames;
    QList<double> times;
    QList<quintptr> cookies;
    QList<int> framesAtSeek;
    QStringList log;
    QImage last;
};

// Uses view both as the size of the rendered picture and as the size of the output frame. The
// original picture is switched on by its flag and gets an empty size otherwise.
bool initOn(QFFPreviewWrapper& s, const CIInput& in, QSize view = QSize(320, 240),
            bool original = false) {
    return s.Init(original, original ? view : QSize(0, 0), view, view, false, 0, &in);
}

// The picture made smaller by a whole factor, each pixel the mean of its block (one scaler
// for both sides of a comparison).
QImage boxScaled(const QImage& image, const QSize& size) {
    // Blocks must be whole pixels, so a size that does not divide evenly gives a null image.
    // meanAbsDiff then answers 1e9 instead of a plausible number.
    if (image.isNull() || size.isEmpty() || image.width() % size.width() ||
        image.height() % size.height())
        return QImage();
    const int fx = image.width() / size.width();
    const int fy = image.height() / size.height();
    QImage out(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (int j = 0; j < fy; ++j) {
                for (int i = 0; i < fx; ++i) {
                    const QRgb p = image.pixel(x * fx + i, y * fy + j);
                    r += qRed(p);
                    g += qGreen(p);
                    b += qBlue(p);
                }
            }
            const int n = fx * fy;
            // Adding n / 2 rounds to the nearest value: a sum of 7 over 4 pixels gives (7 + 2) / 4
            // = 2, where plain division gives 1. Without it averages would come out darker, by a
            // different amount for each block size.
            out.setPixel(x, y, qRgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n));
        }
    }
    return out;
}

// The result is on the 0 to 255 scale of one channel, averaged over pixels and channels. Pictures
// of different size, or null ones, count as 1e9 apart and so fail a check for closeness.
double meanAbsDiff(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull())
        return 1e9;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum +=
                qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

// The decoded frame at seconds of a file, turned into RGB32 the way the preview turns its
// pipeline's output into a picture.
QImage decodedFrameAt(const QString& path, double seconds) {
    AVFormatContext* fmt = nullptr;
    if (avformat_open_input(&fmt, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return QImage();
    QImage image;
    avformat_find_stream_info(fmt, nullptr);
    const int v = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (v >= 0) {
        AVStream* st = fmt->streams[v];
        const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
        AVCodecContext* ctx = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(ctx, st->codecpar);
        avcodec_open2(ctx, codec, nullptr);
        AVPacket* pkt = av_packet_alloc();
        AVFrame* f = av_frame_alloc();
        const int64_t start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
        bool done = false;
        // Hands out the frames the decoder has ready until one reaches the wanted time. The frame
        // is released in every round, including the one that is converted, since the image has its
        // own pixels by then.
        auto take = [&] {
            while (!done && avcodec_receive_frame(ctx, f) >= 0) {
                const double t = (f->best_effort_timestamp - start) * av_q2d(st->time_base);
                if (t + 1e-3 >= seconds) {
                    // Interpolates chroma to full resolution with accurate rounding. The cruder
                    // point sampling of frameAt would shift colour edges and add to the difference
                    // being measured.
                    SwsContext* sws = sws_getContext(
                        f->width, f->height, AVPixelFormat(f->format), f->width, f->height,
                        AV_PIX_FMT_RGB32, SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT,
                        nullptr, nullptr, nullptr);
                    image = QImage(f->width, f->height, QImage::Format_RGB32);
                    uint8_t* dst[4] = {image.bits(), nullptr, nullptr, nullptr};
                    int stride[4] = {int(image.bytesPerLine()), 0, 0, 0};
                    sws_scale(sws, f->data, f->linesize, 0, f->height, dst, stride);
                    sws_freeContext(sws);
                    done = true;
                }
                av_frame_unref(f);
            }
        };
        while (!done && av_read_frame(fmt, pkt) >= 0) {
            if (pkt->stream_index == v)
                avcodec_send_packet(ctx, pkt);
            av_packet_unref(pkt);
            take();
        }
        if (!done) {
            // The wanted frame may still sit in the decoder when the file ends, as the last frames
            // of a reordered stream do. The null packet brings it out.
            avcodec_send_packet(ctx, nullptr);
            take();
        }
        av_frame_free(&f);
        av_packet_free(&pkt);
        avcodec_free_context(&ctx);
    }
    // Stands outside the branch so that a file without a video stream is closed too.
    avformat_close_input(&fmt);
    return image;
}

// Linux lists one directory per thread of the process here, so the count includes threads started
// by libraries.
int threadCount() {
    return QDir(QStringLiteral("/proc/self/task"))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
        .size();
}

// Whether this process holds the file open.
bool holdsOpen(const QString& path) {
    // The links under /proc/self/fd show resolved paths, so the name has to be resolved in the
    // same way before comparing. Call this while the file still exists: a missing file has no
    // canonical path.
    const std::string canonical = QFileInfo(path).canonicalFilePath().toStdString();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        // The error code keeps a descriptor that was closed since the listing from throwing. It
        // gives an empty target, which matches nothing.
        const std::string target = std::filesystem::read_symlink(entry.path(), ec).string();
        // Linux appends this suffix to the link target when an open file has been unlinked.
        if (target == canonical || target == canonical + " (deleted)")
            return true;
    }
    return false;
}

} // namespace

class TstPreviewSession : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void playPauseContinues();
    void seekLandsOnTheFrame_data();
    void seekLandsOnTheFrame();
    void seekNextStepsOneFrame();
    void seekBurstAnswersEveryCookie();
    void seekPictureIsTheSeeksOwn();
    void trimRangeLimitsPlay();
    void liveSettersKeepThePosition();
    void watermarkRedrawnIntoTheSameFile();
    void originalAndSnapshot();
    void stopReleasesTheFile();
    void deletedWhilePlaying();
    void deletedFromItsOwnSignals_data();
    void deletedFromItsOwnSignals();
    void brokenInputFailsInit_data();
    void brokenInputFailsInit();
    void sourceVanishesWhilePlaying();
    void soundOnlyPlaysAndReportsProgress();
    void renderMatchesConversion();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // Holds the files of the current test. Replacing it deletes the previous directory with its
    // content.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TstPreviewSession::initTestCase() {
    mvtest::enterTestMode();
}

// QTest calls this before each test function and each data row, so files written by one run cannot
// be found by the next.
void TstPreviewSession::init() {
    m_dir = std::make_unique<QTemporaryDir>();
}

void TstPreviewSession::playPauseContinues() {
    QFFPreviewWrapper s;
    Recorder r(s);
    QVERIFY(initOn(s, inputFor(mvtest::fixture("numbered.mp4"))));
    QCOMPARE(s.mvPreviewState(), MvPreviewStopped);
    QVERIFY(s.Play());
    // The signals are delivered by the event loop, so the tests poll for them instead of comparing
    // right after a call.
    QTRY_COMPARE(r.started, 1);
    QCOMPARE(s.mvPreviewState(), MvPreviewPlaying);
    QTRY_VERIFY(r.frames.size() >= 5);
    QCOMPARE(r.frames.first(), 0); // play starts at the first frame
    // Pictures come in order, at play speed (none skipped on an idle machine is not
    // required, but never backwards).
    for (int i = 1; i < r.frames.size(); ++i)
        QVERIFY2(r.frames[i] > r.frames[i - 1], qPrintable(QString::number(r.frames[i])));

    QVERIFY(s.Pause());
    QTRY_COMPARE(r.paused, 1);
    QCOMPARE(s.mvPreviewState(), MvPreviewPaused);
    // Takes in pictures that were queued before the pause took effect. Otherwise a late one would
    // be mistaken below for playing on.
    QCoreApplication::processEvents();
    const int held = r.frames.last();
    const int count = r.frames.size();
    // Passes when the wait times out. At 25 frames a second a session that kept playing would show
    // about five pictures in 200 ms.
    QVERIFY(!QTest::qWaitFor([&] { return r.frames.size() > count; }, 200));

    QVERIFY(s.Play());
    QTRY_COMPARE(r.started, 2);
    const int next = r.nextFrame();
    // The held frame must not be shown again, and the margin of six frames, 240 ms, allows for a
    // few being dropped on a busy machine.
    QVERIFY2(next > held && next <= held + 6,
             qPrintable(QStringLiteral("held %1, went on at %2").arg(held).arg(next)));
    int seconds = -1;
    QCOMPARE(s.GetProgress(&seconds), MvPreviewPlaying);
    // GetProgress answers in whole seconds, and play may have crossed into the next one since the
    // picture arrived: after frame 24 both 0 and 1 are right.
    QVERIFY(seconds >= next / kFps && seconds <= next / kFps + 1);
    QVERIFY(s.Stop());
    QTRY_COMPARE(r.stops, QList<bool>{false});
    QCOMPARE(s.mvPreviewState(), MvPreviewStopped);
    QVERIFY(r.allOnGuiThread);
}

void TstPreviewSession::seekLandsOnTheFrame_data() {
    QTest::addColumn<double>("seconds");
    QTest::newRow("start") << 0.0;
    QTest::newRow("inside the first group") << 1.0;
    QTest::newRow("on a keyframe") << 2.0;
    // 3.49 * 25 = 87.25, so the frame on show at that moment is 87, not the nearer start of a
    // later one.
    QTest::newRow("between frames") << 3.49;
    QTest::newRow("just before a keyframe") << 5.96;
    QTest::newRow("late") << 9.0;
    // The clip has 250 frames, so the expected 750 is cut to 249.
    QTest::newRow("past the end: the last frame") << 30.0;
}

void TstPreviewSession::seekLandsOnTheFrame() {
    QFETCH(double, seconds);
    QFFPreviewWrapper s;
    Recorder r(s);
    QVERIFY(initOn(s, inputFor(mvtest::fixture("numbered.mp4"))));
    // The address of a local makes a unique cookie; its value plays no part.
    int cookie = 0;
    QVERIFY(s.SeekPosWithCookie(seconds, &cookie));
    QTRY_COMPARE(r.cookies.size(), 1);
    QCOMPARE(r.cookies.first(), quintptr(&cookie));
    // The picture of the seek comes after its answer.
    QCOMPARE(r.framesAtSeek.first(), 0);
    // The small addend guards the truncation. A product such as 5.96 * 25 may come out a hair
    // below 149 in floating point and would then be cut to 148.
    const int expected = std::min(int(seconds * kFps + 1e-6), 10 * kFps - 1);
    QTRY_VERIFY(!r.frames.isEmpty());
    QCOMPARE(r.frames.last(), expected);
    // Seeking a session that was not playing leaves it paused on the picture, not stopped.
    QCOMPARE(s.mvPreviewState(), MvPreviewPaused);
    int position = -1;
    s.GetProgress(&position);
    QCOMPARE(position, expected / kFps);
    // The reported time is the frame's own and not the one asked for: a seek to 3.49 reports 87 /
    // 25 = 3.48.
    QVERIFY(std::abs(r.times.last() - expected / double(kFps)) < 1e-3);

    // SeekPos lands on the second.
    QVERIFY(s.SeekPos(4));
    // The list still ends with the picture of the first seek, so this polls until frame 100 has
    // come.
    QTRY_COMPARE(r.frames.last(), 4 * kFps);
}

void TstPreviewSession::seekNextStepsOneFrame() {
    QFFPreviewWrapper s;
    Recorder r(s);
    QVERIFY(initOn(s, inputFor(mvtest::fixture("numbered.mp4"))));
    QVERIFY(s.SeekPos(3));
    // value() with a default tolerates the empty list while the first picture is on its way, where
    // last() would assert.
    QTRY_COMPARE(r.frames.value(r.frames.size() - 1, -1), 75);
    for (int step = 1; step <= 30; ++step) {
        QVERIFY(s.SeekNext());
        // Thirty steps lead from 75 to 105. A step that skipped or repeated a frame shows at once,
        // because the exact number is required each time.
        QCOMPARE(r.nextFrame(), 75 + step);
    }
    // Playing on from a step goes on from there.
    QVERIFY(s.Play());
    const int next = r.nextFrame();
    // 105 is already on show, so play must begin beyond it, again with six frames of margin.
    QVERIFY2(next > 105 && next <= 111, qPrintable(QString::number(next)));
    // A step while playing pauses first.
    QVERIFY(s.SeekNext());
    QTRY_VERIFY(r.paused >= 2);
    QCOMPARE(s.mvPreviewState(), MvPreviewPaused);
}

// Seeks that are overtaken by newer ones may skip their picture but still owe their answer. The
// test counts both sides: forty cookies, fewer than forty pictures.
void TstPreviewSession::seekBurstAnswersEveryCookie() {
    QFFPreviewWrapper s;
    Recorder r(s);
    QVERIFY(initOn(s, inputFor(mvtest::fixture("numbered.mp4"))));
    QList<quintptr> asked;
    for (int i = 1; i <= 40; ++i) {
        // The loop does not return to the event loop, so the requests pile up in the session. The
        // targets run from 0.2 s to 8.0 s.
        QVERIFY(s.SeekPosWithCookie(i * 0.2, reinterpret_cast<void*>(quintptr(i))));
        asked << quintptr(i);
    }
    QTRY_COMPARE(r.cookies.size(), asked.size());
    // Together with the equal count, forty distinct values mean that no cookie was answered twice
    // and none was lost.
    QCOMPARE(QSet<quintptr>(r.cookies.begin(), r.cookies.end()).size(), asked.size());
    QCOMPARE(r.cookies.last(), asked.last());
    // The last target decides what stays on show: 8.0 s * 25 = frame 200.
    QTRY_COMPARE(r.frames.value(r.frames.size() - 1, -1), 200);
    // Only a few of the forty were decoded to their end.
    QVERIFY2(r.frames.size() < 40, qPrintable(QString::number(r.frames.size())));
}

// A burst of picture seeks, each answer read as it comes: every picture that comes with a
// cookie is the frame at that seek's own target, however late the receiver looks.
void TstPreviewSession::seekPictureIsTheSeeksOwn() {
    QFFPreviewWrapper s;
    Recorder r(s);
    QVERIFY(initOn(s, inputFor(mvtest::fixture("numbered.mp4"))));
    QList<QPair<quintptr, int>> pictures;
    // Here the picture travels inside the signal. The handler fetches nothing from the session,
    // which may have moved on to a later seek by the time the signal is delivered.
    connect(&s, &QFFPreviewWrapper::gotSeekPicture, this,
            [&](void* cookie, double, const QImage& picture) {
                pictures << qMakePair(quintptr(cookie), frameNumber(picture));
            });
    for (int i = 1; i <= 12; ++i)
        QVERIFY(s.SeekPosWithCookie(i * 0.6, reinterpret_cast<void*>(quintptr(i))));
    QTRY_COMPARE(r.cookies.size(), 12);
    // Overtaken seeks may bring no picture, so only the last one is required to have its own.
    QTRY_VERIFY(!pictures.isEmpty() && pictures.last().first == 12);
    // Cookie 12 asked for 7.2 s, which is frame 180 = 12 * 15.
    for (const auto& [cookie, frame] : std::as_const(pictures))
        QCOMPARE(frame, int(cookie) * 15); // 0.6 s at 25 frames a second
}

void TstPreviewSession::trimRangeLimitsPlay() {
    QFFPreviewWrapper s;
    Recorder r(s);
    CIInput in = inputFor(mvtest::fixture("numbered.mp4"));
    in.trimStart = 8.0;
    in.trimLength = 1.0;
    QVERIFY(initOn(s, in));
    QVERIFY(s.Play());
    // Nobody calls Stop() here: reaching the end of the range must end play by itself, and without
    // an error.
    QTRY_COMPARE_WITH_TIMEOUT(r.stops, QList<bool>{false}, 5000);
    QVERIFY(!r.frames.isEmpty());
    // The range is 8.0 s to 9.0 s, so frames 200 to 224 belong to it and 225 does not.
    QCOMPARE(r.frames.first(), 200);
    for (int n : std::as_const(r.frames))
        QVERIFY2(n >= 200 && n < 225, qPrintable(QString::number(n)));
    QVERIFY(r.frames.last() >= 210); // played on to (nearly) the end of the range
    QVERIFY(!r.progress.isEmpty());
    QVERIFY(r.progress.last() <= 9);
    // Seeks stay inside the range.
    QVERIFY(s.SeekPos(2));
    // 2 s lies before the range and is moved up to its start. Play had gone on to 210 or later, so
    // a last frame of 200 can only be the new picture.
    QTRY_VERIFY(r.frames.last() == 200);
}

void TstPreviewSession::liveSettersKeepThePosition() {
    QFFPreviewWrapper s;
    Recorder r(s);
    const CIInput in = inputFor(mvtest::fixture("numbered.mp4"));
    QVERIFY(initOn(s, in));
    QVERIFY(s.SeekPos(5));
    QTRY_COMPARE(r.frames.value(r.frames.size() - 1, -1), 125);
    const QImage before = r.last;
    // The pattern for each setter below: note the number of pictures, call the setter, wait for
    // one more. In the paused session a setter has to produce a new picture without a seek.
    const int shown = r.frames.size();

    CIEffect effect = in.effect;
    effect.brightness = 30;
    QVERIFY(s.SetEffect(&effect));
    QTRY_VERIFY(r.frames.size() > shown);
    QCOMPARE(r.frames.last(), 125); // the same frame, made again
    // Compares mean lightness on a scale of 0 to 255. The margin of 20 is well above rounding
    // differences.
    QVERIFY(meanColor(r.last, r.last.rect()).lightness() >
            meanColor(before, before.rect()).lightness() + 20);

    // Crop to the left third and stretch it: the first three bars fill the picture.
    CICrop crop{0, 0, 320 / 3, 240};
    const int afterEffect = r.frames.size();
    // The crop is 106 pixels wide and a bar is 320 / 9, about 35.6, so three bars remain.
    // Stretched over the picture, their middles lie at 1/6, 1/2 and 5/6 of the width. 125 ends in
    // binary 101: white, black, white.
    QVERIFY(s.SetCropAndZoom(&crop, 0));
    QTRY_VERIFY(r.frames.size() > afterEffect);
    const QImage cropped = r.last;
    QVERIFY(qGray(cropped.pixel(cropped.width() / 6, 120)) > 128);     // bit 0 of 125
    QVERIFY(qGray(cropped.pixel(cropped.width() / 2, 120)) < 128);     // bit 1
    QVERIFY(qGray(cropped.pixel(cropped.width() * 5 / 6, 120)) > 128); // bit 2

    // A picture watermark in the top left corner.
    QImage mark(40, 30, QImage::Format_ARGB32);
    mark.fill(Qt::red);
    QVERIFY(mark.save(path("mark.png")));
    const QByteArray file = path("mark.png").toUtf8();
    // The record holds a bare pointer to the file name, so the byte array behind it has to stay
    // alive and unchanged while the record is in use.
    AVWaterMark watermark{file.constData(), 10, 10, 40, 30, 0};
    const int beforeMark = r.frames.size();
    QVERIFY(s.SetWaterMark(&watermark));
    QTRY_VERIFY(r.frames.size() > beforeMark);
    // (30, 25) is the middle of the mark: 10 + 40 / 2 across and 10 + 30 / 2 down.
    QVERIFY(near(r.last.pixelColor(30, 25), QColor(Qt::red)));

    // Play goes on from the same place with the new settings.
    QVERIFY(s.Play());
    QTRY_VERIFY(r.frames.size() > beforeMark + 3);
    QVERIFY(near(r.last.pixelColor(30, 25), QColor(Qt::red)));
    // A setter while playing: the pictures that follow have it, and play goes on.
    const int brightLightness = meanColor(r.last, QRect(0, 100, 320, 40)).lightness();
    CIEffect neutral = in.effect;
    QVERIFY(s.SetEffect(&neutral));
    // Polled, because pictures made with the old effect may still arrive after the setter returns.
    // The measured band starts at row 100, below the watermark, whose rows end at 39.
    QTRY_VERIFY(meanColor(r.last, QRect(0, 100, 320, 40)).lightness() < brightLightness - 20);
    QCOMPARE(s.mvPreviewState(), MvPreviewPlaying);
    // Taken after the change has become visible, so a higher number proves that the setter did not
    // halt play.
    const int playedTo = r.frames.last();
    QTRY_VERIFY(r.frames.last() > playedTo);
    QVERIFY(s.Stop());
    QTRY_COMPARE(r.stops.size(), 1);
    QVERIFY(r.allOnGuiThread);
}

// The editor draws a new text into the watermark picture it already uses: the same file name,
// another picture. The setter shows it.
void TstPreviewSession::watermarkRedrawnIntoTheSameFile() {
    QFFPreviewWrapper s;
    Recorder r(s);
    const CIInput in = inputFor(mvtest::fixture("numbered.mp4"));
    QVERIFY(initOn(s, in));
    QVERIFY(s.SeekPos(5));
    QTRY_COMPARE(r.frames.value(r.frames.size() - 1, -1), 125);
    QImage mark(40, 30, QImage::Format_ARGB32);
    const QByteArray file = path("redrawn.png").toUtf8();
    // One record serves both rounds, so the setter gets the same name and rectangle twice. A
    // session that compared records or kept pictures by file name would still show red in the
    // second round.
    AVWaterMark watermark{file.constData(), 10, 10, 40, 30, 0};
    for (const QColor color : {QColor(Qt::red), QColor(Qt::blue)}) {
        mark.fill(color);
        QVERIFY(mark.save(path("redrawn.png")));
        // Counted after the file is saved and before the setter, so that the picture waited for is
        // the one the setter caused.
        const int shown = r.frames.size();
        QVERIFY(s.SetWaterMark(&watermark));
        QTRY_VERIFY(r.frames.size() > shown);
        QVERIFY2(near(r.last.pixelColor(30, 25), color),
                 qPrintable(r.last.pixelColor(30, 25).name()));
    }
    QVERIFY(s.Stop());
}

void TstPreviewSession::originalAndSnapshot() {
    QFFPreviewWrapper s;
    Recorder r(s);
    CIInput in = inputFor(mvtest::fixture("numbered.mp4"));
    in.crop = CICrop{160, 0, 160, 240}; // the render shows only the right half
    QVERIFY(initOn(s, in, QSize(320, 240), true));
    QVERIFY(!s.Snap()); // nothing shown yet
    QVERIFY(s.SeekPos(1));
    QTRY_COMPARE(r.originals, 1);
    QImage original;
    QVERIFY(s.retrieveOutputOriginal(original));
    QCOMPARE(original.size(), QSize(320, 240));
    // The whole number is readable, so the original is not cropped. The render, showing the right
    // half, could not give 25.
    QCOMPARE(frameNumber(original), 25);

    QSignalSpy snapped(&s, &QFFPreviewWrapper::gotOutputPicture);
    QVERIFY(s.Snap());
    QVERIFY(snapped.wait());
    QImage snapshot;
    QVERIFY(s.retrieveOutputPicture(snapshot));
    QImage render;
    QVERIFY(s.retrieveOutputRender(render));
    // The session is paused, so both calls refer to the same picture and can be compared pixel by
    // pixel.
    QCOMPARE(snapshot, render);

    // A small view with a larger output frame: the snapshot is made at the frame's width.
    QFFPreviewWrapper small;
    Recorder sr(small);
    const CIInput plain = inputFor(mvtest::fixture("numbered.mp4"));
    // The third argument is the size of the view, the fourth that of the output frame.
    QVERIFY(small.Init(false, QSize(0, 0), QSize(160, 120), QSize(320, 240), false, 0, &plain));
    QVERIFY(small.SeekPos(2));
    QTRY_COMPARE(sr.frames.value(sr.frames.size() - 1, -1), 50);
    QCOMPARE(sr.last.size(), QSize(160, 120));
    QSignalSpy smallSnapped(&small, &QFFPreviewWrapper::gotOutputPicture);
    QVERIFY(small.Snap());
    QVERIFY(smallSnapped.wait());
    QVERIFY(small.retrieveOutputPicture(snapshot));
    QCOMPARE(snapshot.size(), QSize(320, 240));
    // The snapshot shows the frame that was on view, only larger.
    QCOMPARE(frameNumber(snapshot), 50);
}

void TstPreviewSession::stopReleasesTheFile() {
    // Works on a copy, because the file is deleted further down and the fixture serves other
    // tests.
    const QString copy = path("copy.mp4");
    QVERIFY(QFile::copy(mvtest::fixture("numbered.mp4"), copy));
    QFFPreviewWrapper s;
    Recorder r(s);
    QVERIFY(initOn(s, inputFor(copy)));
    QVERIFY(s.Play());
    QTRY_VERIFY(r.frames.size() >= 2);
    // Shows first that holdsOpen can find the file while it is in use. Without this the negative
    // check after the stop would prove little.
    QVERIFY(holdsOpen(copy));
    QVERIFY(s.Stop());
    QTRY_COMPARE(r.stops, QList<bool>{false});
    // Checked once the stop signal has arrived, the moment from which an editor may rely on the
    // file being free. The removal alone would not show it, since Linux lets an open file be
    // unlinked.
    QVERIFY(!holdsOpen(copy));
    QVERIFY(QFile::remove(copy));
    // Played again, the session opens the file anew: now it is gone.
    QVERIFY(s.Play());
    // Play() itself still succeeds. The failure to open arrives later, as a second stop with the
    // error flag set.
    QTRY_COMPARE(r.stops, (QList<bool>{false, true}));
}

void TstPreviewSession::deletedWhilePlaying() {
    {
        // Threads the libraries start once and keep are not the session's.
        QFFPreviewWrapper warm;
        QVERIFY(initOn(warm, inputFor(mvtest::fixture("numbered.mp4"))));
    }
    // The baseline is taken after the warm-up session is gone, so threads that outlive it are
    // already counted.
    const int threadsBefore = threadCount();
    for (int round = 0; round < 3; ++round) {
        auto s = std::make_unique<QFFPreviewWrapper>();
        Recorder r(*s);
        QVERIFY(initOn(*s, inputFor(mvtest::fixture("numbered.mp4")), QSize(320, 240), true));
        QVERIFY(s->Play());
        // The rounds wait for one, two and three pictures, so the deletion meets the session at
        // different points of its work.
        QTRY_VERIFY(r.frames.size() >= 1 + round);
        if (round == 2)
            s->SeekPos(7); // deleted in the middle of a seek
        // Deletes the session while its recorder still exists, so signals sent during the
        // destructor find a valid receiver.
        s.reset();
    }
    QCoreApplication::processEvents();
    // Polled, since a thread that has just ended can stay listed under /proc for a moment.
    QTRY_COMPARE(threadCount(), threadsBefore);
}

void TstPreviewSession::deletedFromItsOwnSignals_data() {
    QTest::addColumn<QString>("signal");
    QTest::newRow("a picture") << "picture";
    QTest::newRow("the stop") << "stopped";
    QTest::newRow("a seek's answer") << "seek";
}

void TstPreviewSession::deletedFromItsOwnSignals() {
    // The editors delete their session from its own stop signal, the way they are built.
    QFETCH(QString, signal);
    // A bare pointer, because the object is deleted inside its own signal and no owner on the
    // stack may delete it again. The QPointer turns null when that happens.
    auto* s = new QFFPreviewWrapper;
    QPointer<QFFPreviewWrapper> alive(s);
    QVERIFY(initOn(*s, inputFor(mvtest::fixture("numbered.mp4")), QSize(320, 240), true));
    // Takes no arguments and therefore fits all three signals. If a signal comes a second time the
    // pointer is null, and deleting null does nothing.
    auto kill = [&] { delete alive.data(); };
    if (signal == "picture")
        connect(s, &QFFPreviewWrapper::gotOutputRender, this, kill);
    else if (signal == "stopped")
        connect(s, &QFFPreviewWrapper::previewStopped, this, kill);
    else
        connect(s, &QFFPreviewWrapper::seekDone, this, kill);
    if (signal == "seek") {
        s->SeekPosWithCookie(1.0, nullptr);
    } else {
        s->Play();
        // The session is the timer's context object, so the call is dropped if the session is gone
        // before the 100 ms are over.
        if (signal == "stopped")
            QTimer::singleShot(100, s, [s] { s->Stop(); });
    }
    QTRY_VERIFY(alive.isNull());
    // Events already queued for the deleted session are dropped.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void TstPreviewSession::brokenInputFailsInit_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("truncated mp4") << "truncated";
    QTest::newRow("random bytes named .mp4") << "random";
    QTest::newRow("text named .avi") << "text";
    QTest::newRow("disc title is no file") << "dvd";
}

void TstPreviewSession::brokenInputFailsInit() {
    QFETCH(QString, kind);
    // The missing kind keeps this name, which no branch creates. The other file kinds replace it
    // through write().
    QString source = path("nothing-here.mp4");
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        source = f.fileName();
    };
    if (kind == "empty") {
        write("empty.mp4", QByteArray());
    } else if (kind == "truncated") {
        QFile clip(mvtest::fixture("clip.mp4"));
        QVERIFY(clip.open(QIODevice::ReadOnly));
        write("truncated.mp4", clip.read(clip.size() / 2));
    } else if (kind == "random") {
        QByteArray noise(64 * 1024, Qt::Uninitialized);
        // A fixed seed gives the same bytes in every run, so a failure can be repeated.
        QRandomGenerator gen(7);
        for (char& c : noise)
            c = char(gen.bounded(256));
        write("random.mp4", noise);
    } else if (kind == "text") {
        write("notes.avi", QByteArray("This is not a video.\n").repeated(200));
    }
    // The record describes a healthy clip and just its path is exchanged. Init() therefore sees
    // plausible sizes and streams and has to discover the trouble in the source itself.
    CIInput in = inputFor(mvtest::fixture("clip.mp4"));
    ffSetRecordText(in.path, kind == "dvd" ? QByteArray("udvd:/media/disc/1")
                                           : QByteArray("ufile:") + source.toUtf8());
    QFFPreviewWrapper s;
    Recorder r(s);
    QVERIFY(!initOn(s, in));
    // A refusal must be explained: at least one log line has to arrive.
    QTRY_VERIFY(!r.log.isEmpty());
    QCOMPARE(s.mvPreviewState(), MvPreviewStopped);
    // Further calls on the failed session do no harm.
    s.Play();
    s.SeekPos(1);
    s.SeekNext();
    QTRY_VERIFY(r.stops.size() <= 3);
    // How many stops the three calls bring is left open, but those that came must carry the error
    // flag.
    for (bool error : std::as_const(r.stops))
        QVERIFY(error);
    QCOMPARE(s.mvPreviewState(), MvPreviewStopped);
}

void TstPreviewSession::sourceVanishesWhilePlaying() {
    const QString copy = path("short.mp4");
    QVERIFY(QFile::copy(mvtest::fixture("clip.mp4"), copy));
    QFFPreviewWrapper s;
    Recorder r(s);
    QVERIFY(initOn(s, inputFor(copy)));
    QVERIFY(s.Play());
    QTRY_VERIFY(!r.frames.isEmpty());
    QVERIFY(QFile::remove(copy));
    // On Linux an open descriptor still reads a removed file, so reading alone reports no error.
    // The session is expected to notice the loss all the same and to stop with the error flag.
    QTRY_COMPARE_WITH_TIMEOUT(r.stops, QList<bool>{true}, 8000);
    QVERIFY(!r.log.isEmpty());
}

void TstPreviewSession::soundOnlyPlaysAndReportsProgress() {
    QFFPreviewWrapper s;
    Recorder r(s);
    const CIInput in = inputFor(mvtest::fixture("audio.mp3"));
    // The view sizes are given although the source has no picture to fill them.
    QVERIFY(s.Init(false, QSize(0, 0), QSize(100, 100), QSize(100, 100), false, 0, &in));
    QVERIFY(s.Play());
    QTRY_COMPARE(r.started, 1);
    QTRY_COMPARE_WITH_TIMEOUT(r.stops, QList<bool>{false}, 6000);
    QVERIFY(r.frames.isEmpty());
    // Without pictures to pace play, the progress still has to pass through second 1 before the
    // regular end.
    QVERIFY2(r.progress.contains(1), qPrintable(QString::number(r.progress.size())));
    QVERIFY(r.allOnGuiThread);
}

// Sends one record through both paths, the conversion to a file and the preview to a picture,
// brings the results to a common size and compares them. The preview view is half the output frame
// in each direction, so its pixels cannot be compared directly.
void TstPreviewSession::renderMatchesConversion() {
    // The record: crop, letterbox into a 4:3 frame, colour, a picture watermark, 3D.
    CIInput in = inputFor(mvtest::fixture("fidelity720p.mp4"));
    // The cropped area is 5:3. Fitted into 640x480 it becomes 640x384, which leaves bars of 48
    // rows above and below.
    in.crop = CICrop{100, 40, 1000, 600};
    in.zoomMode = 1;
    in.effect.brightness = 10;
    in.effect.contrast = 15;
    in.effect.saturation = -20;
    in.effect.hue = 10;
    in.video3D.type = 3;   // top and bottom, full height each
    in.video3D.depth = 25; // a parallax of whole pixels in both sizes
    in.editFlags |= CIEditFlag_Video3D;
    QImage mark(160, 120, QImage::Format_ARGB32);
    mark.fill(Qt::transparent);
    {
        QPainter p(&mark);
        p.fillRect(QRect(0, 0, 160, 60), QColor(255, 200, 0));
        // The lower half is partly transparent itself, on top of the transparency set in the
        // record, so both kinds of blending enter the comparison.
        p.fillRect(QRect(0, 60, 160, 60), QColor(0, 80, 255, 160));
    }
    QVERIFY(mark.save(path("fidelity-mark.png")));
    const QByteArray markFile = path("fidelity-mark.png").toUtf8();
    // Position and size are in pixels of the output frame, unlike the crop, which is in pixels of
    // the source.
    in.watermark = AVWaterMark{markFile.constData(), 80, 60, 160, 120, 30};
    in.editFlags |= CIEditFlag_WaterMark;

    // The conversion: 640x480 per eye, stored without loss.
    const QString converted = path("fidelity.mkv");
    // FFV1 is lossless, so coding errors do not add to the measured difference. The audio encoder
    // is left empty.
    COOutput out = outputFor(converted, "matroska", "ffv1", "", 640, 480);
    out.aspectNum = 4;
    out.aspectDen = 3;
    const RunResult run = convert(out, {in});
    QVERIFY(run.stopped);
    QVERIFY2(!run.error, qPrintable(run.log.join('\n')));
    const QImage file = decodedFrameAt(converted, 2.0);
    // The two eyes are stacked at full height: 2 * 480 = 960.
    QCOMPARE(file.size(), QSize(640, 960));

    // The preview renders into a 320x240 view: the watermark rectangle scaled by half.
    CIInput preview = in;
    // The mark at 80, 60 with 160x120 becomes 40, 30 with 80x60. The crop stays as it is, because
    // both paths read the same source.
    preview.watermark.left /= 2;
    preview.watermark.top /= 2;
    preview.watermark.width /= 2;
    preview.watermark.height /= 2;
    QFFPreviewWrapper s;
    Recorder r(s);
    QVERIFY(s.Init(true, QSize(320, 180), QSize(320, 240), QSize(1280, 720), false, 0, &preview));
    QVERIFY(s.SeekPosWithCookie(2.0, nullptr));
    QTRY_COMPARE(r.cookies.size(), 1);
    QTRY_VERIFY(!r.frames.isEmpty());
    const QImage render = r.last;
    // Stacked as in the file: 2 * 240 = 480.
    QCOMPARE(render.size(), QSize(320, 480));

    // Divides both pictures evenly: blocks of 2x2 from the 320x480 render and of 4x4 from the
    // 640x960 file. The averaging evens out fine differences between scaling to one size and to
    // the other.
    const QSize common(160, 240);
    const QImage a = boxScaled(render, common);
    const QImage b = boxScaled(file, common);
    const QString dir = QStringLiteral(MV_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    // Both sides are saved before the check, so they can be looked at when it fails.
    a.save(dir + "/preview-fidelity-render.png");
    b.save(dir + "/preview-fidelity-converted.png");
    const double diff = meanAbsDiff(a, b);
    qInfo("preview render vs conversion: mean absolute difference %.3f", diff);
    QVERIFY2(diff < 2.0, qPrintable(QStringLiteral("mean difference %1").arg(diff)));
    // And it is not trivially equal: the settings changed the picture.
    const QImage plain =
        boxScaled(decodedFrameAt(mvtest::fixture("fidelity720p.mp4"), 2.0), QSize(160, 90))
            .scaled(common);
    // If both paths ignored the settings they would agree with each other as well. The untouched
    // source frame, brought to the same size, must therefore be clearly different from the
    // converted one.
    QVERIFY(meanAbsDiff(plain, b) > 10.0);
}

// Unlike the guiless variant this creates a GUI application object, whose thread the recorder
// compares against.
QTEST_MAIN(TstPreviewSession)
#include "tst_previewsession.moc"
