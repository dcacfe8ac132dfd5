/*
 * Probes media files through QFFPreviewWrapper and checks the record it fills and the thumbnail it
 * draws against known values. Table-driven tests take their rows from a matching _data slot, while
 * the others name their fixtures directly. Results are compared either field by field or as raw
 * record bytes, so the probe has to produce the same bytes for the same input, padding included.
 * Broken input must give a failure with a zeroed record and no picture. The last test repeats the
 * probes from several threads and compares them with results taken beforehand on one thread.
 */
#include "MvTestSupport.h"
#include "QFFPreviewWrapper.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Mean of the RGB components over a rectangle, 0 … 255.
double meanLevel(const QImage& image, const QRect& rect) {
    // QRect's bottom and right are inclusive, hence the <= in both loops. An empty rectangle gives
    // 0, which passes a check for black and fails a check for picture content.
    double sum = 0;
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            sum += (qRed(p) + qGreen(p) + qBlue(p)) / 3.0;
            ++n;
        }
    }
    return n ? sum / n : 0;
}

// Thresholds leave room for colour shifts from lossy coding and scaling: (230, 30, 20) passes,
// (230, 90, 20) does not.
bool isReddish(QRgb p) {
    return qRed(p) > 180 && qGreen(p) < 70 && qBlue(p) < 70;
}

bool isBluish(QRgb p) {
    return qBlue(p) > 180 && qRed(p) < 70 && qGreen(p) < 70;
}

// Copies the whole struct, including padding and the bytes behind string terminators. Two records
// are equal here only if the probe sets those bytes the same way each time.
QByteArray recordBytes(const AVFileMediaInfo& info) {
    return QByteArray(reinterpret_cast<const char*>(&info), sizeof(info));
}

} // namespace

class TstProbe : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots and their data functions, so test mode is on
    // before the first probe.
    void initTestCase() { mvtest::enterTestMode(); }
    void probeFixture_data();
    void probeFixture();
    void streamIds();
    void itemPaths();
    void probeIntoExtraAudioEntry();
    void thumbnail_data();
    void thumbnail();
    void thumbnailContent();
    void thumbnailOfAudioOnly();
    void brokenInput_data();
    void brokenInput();
    void concurrentProbes();

private:
    // Holds the files written by brokenInput_data. It is a member because the rows keep only
    // paths, and the directory is deleted when its QTemporaryDir is destroyed.
    QTemporaryDir m_tmp;
};

// Values in a row must follow the order of the columns, and their names and types must match the
// QFETCH lines in probeFixture.
void TstProbe::probeFixture_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("duration");
    QTest::addColumn<QSize>("size"); // invalid = no video
    QTest::addColumn<QSize>("aspect");
    QTest::addColumn<int>("fps");
    QTest::addColumn<QString>("videoCodec");
    QTest::addColumn<bool>("interlaced");
    QTest::addColumn<QStringList>("audio"); // "codec rate channels layout" per stream
    QTest::addColumn<int>("subtitles");

    // A default QSize is (-1, -1) and therefore invalid, which sends probeFixture into its
    // no-video branch. The aspect, frame rate, codec and interlaced values of such rows are not
    // compared.
    const QSize none;
    QTest::newRow("clip.mp4") << "clip.mp4" << 2.0 << QSize(320, 240) << QSize(4, 3) << 25 << "h264"
                              << false << QStringList{"aac 48000 2 stereo"} << 0;
    QTest::newRow("clip10s.mp4") << "clip10s.mp4" << 10.0 << QSize(640, 360) << QSize(16, 9) << 25
                                 << "h264" << false << QStringList{"aac 44100 2 stereo"} << 0;
    QTest::newRow("audio.mp3") << "audio.mp3" << 2.0 << none << QSize(0, 0) << 0 << "" << false
                               << QStringList{"mp3 44100 1 mono"} << 0;
    QTest::newRow("audio.flac") << "audio.flac" << 2.0 << none << QSize(0, 0) << 0 << "" << false
                                << QStringList{"flac 44100 1 mono"} << 0;
    QTest::newRow("audio.wav") << "audio.wav" << 2.0 << none << QSize(0, 0) << 0 << "" << false
                               << QStringList{"pcm_s16le 48000 1 mono"} << 0;
    QTest::newRow("silent.mp4") << "silent.mp4" << 2.0 << QSize(320, 240) << QSize(4, 3) << 25
                                << "h264" << false << QStringList{} << 0;
    QTest::newRow("tiny16.mp4") << "tiny16.mp4" << 1.0 << QSize(16, 16) << QSize(1, 1) << 25
                                << "h264" << false << QStringList{} << 0;
    // The aspect is the reduced fraction: 15:200 divided by 5 is 3:40.
    QTest::newRow("narrow15x200.avi") << "narrow15x200.avi" << 1.0 << QSize(15, 200) << QSize(3, 40)
                                      << 25 << "ffv1" << false << QStringList{} << 0;
    QTest::newRow("interlaced.mpg")
        << "interlaced.mpg" << 2.0 << QSize(720, 576) << QSize(5, 4) << 25 << "mpeg2video" << true
        << QStringList{"mp2 48000 2 stereo"} << 0;
    // The subtitle ends at 1.5 s and the clip was cut there.
    QTest::newRow("twoaudio_subs.mkv")
        << "twoaudio_subs.mkv" << 1.5 << QSize(320, 240) << QSize(4, 3) << 25 << "h264" << false
        << QStringList{"aac 48000 2 stereo", "mp3 44100 1 mono"} << 1;
    QTest::newRow("surround51.mp4")
        << "surround51.mp4" << 2.0 << QSize(320, 240) << QSize(4, 3) << 25 << "h264" << false
        << QStringList{"ac3 48000 6 5.1(side)"} << 0;
    // The aspect is that of the displayed picture, not of the stored pixels. 720x576 alone would
    // reduce to 5:4; pixels of 64:45 widen it to 1024x576, which is 16:9.
    QTest::newRow("anamorphic.mp4") << "anamorphic.mp4" << 1.0 << QSize(720, 576) << QSize(16, 9)
                                    << 25 << "h264" << false << QStringList{} << 0;
    QTest::newRow("rotated90.mp4 shows upright")
        << "probe/rotated90.mp4" << 1.0 << QSize(240, 320) << QSize(3, 4) << 25 << "h264" << false
        << QStringList{} << 0;
    // Without a sample aspect the record holds 0:0, not the 4:3 that 320x240 would suggest, so
    // code using these fields must expect a zero denominator.
    QTest::newRow("no sample aspect") << "probe/nosar.mp4" << 1.0 << QSize(320, 240) << QSize(0, 0)
                                      << 25 << "h264" << false << QStringList{} << 0;
    QTest::newRow("mxf video only") << "mxf/clip.mxf" << 1.0 << QSize(720, 576) << QSize(5, 4) << 25
                                    << "mpeg2video" << false << QStringList{} << 0;
}

void TstProbe::probeFixture() {
    QFETCH(QString, file);
    QFETCH(double, duration);
    QFETCH(QSize, size);
    QFETCH(QSize, aspect);
    QFETCH(int, fps);
    QFETCH(QString, videoCodec);
    QFETCH(bool, interlaced);
    QFETCH(QStringList, audio);
    QFETCH(int, subtitles);

    AVFileMediaInfo info;
    std::memset(&info, 0x55, sizeof(info)); // every field must be written
    QVERIFY(QFFPreviewWrapper::GetFileInfo(mvtest::fixture(file), &info));

    // 0.04 s is the length of one frame at 25 fps.
    QVERIFY2(qAbs(info.duration - duration) <= 0.04, qPrintable(QString::number(info.duration)));
    QCOMPARE(info.hasVideo != 0, size.isValid());
    if (size.isValid()) {
        QCOMPARE(QSize(info.width, info.height), size);
        QCOMPARE(QSize(info.aspectNum, info.aspectDen), aspect);
        QCOMPARE(info.frameRateNum, fps);
        QCOMPARE(info.frameRateDen, 1);
        QCOMPARE(QString::fromLatin1(info.videoCodec), videoCodec);
        QVERIFY(info.videoBitrate > 0);
        QCOMPARE(info.interlaced != 0, interlaced);
    } else {
        // No video is marked by -1, because 0 is a valid stream id: the only stream of audio.mp3
        // has it.
        QCOMPARE(info.videoStreamId, -1);
        QCOMPARE(info.width, 0);
        QCOMPARE(info.videoCodec[0], '\0');
    }
    // A failed QCOMPARE leaves the function, so the loop below runs only when the record and the
    // expected list have the same length.
    QCOMPARE(info.audioCount, int(audio.size()));
    for (int i = 0; i < audio.size(); ++i) {
        const AudioStreamInfo& a = info.audio[i];
        const QString got = QStringLiteral("%1 %2 %3 %4")
                                .arg(QString::fromLatin1(a.codec))
                                .arg(a.sampleRate)
                                .arg(a.channels)
                                .arg(QString::fromLatin1(a.channelLayout));
        QCOMPARE(got, audio.at(i));
        QCOMPARE(a.reserved1, 0);
    }
    QCOMPARE(info.subtitleCount, subtitles);
    // Unused entries and the fields nobody reads stay zero.
    QCOMPARE(info.reserved1, 0);
    QCOMPARE(info.reserved3[1], 0);
    // The first entry behind the used ones. Had the probe skipped it, the 0x55 fill would show
    // here as 0x55555555 instead of 0.
    QCOMPARE(info.audio[info.audioCount].id, 0);
    QCOMPARE(info.subtitles[63].id, 0);
}

// Ids count through the whole file, not per stream type: video 0, audio 1 and 2, subtitle 3.
void TstProbe::streamIds() {
    AVFileMediaInfo info;
    QVERIFY(QFFPreviewWrapper::GetFileInfo(mvtest::fixture("twoaudio_subs.mkv"), &info));
    QCOMPARE(info.videoStreamId, 0);
    QCOMPARE(info.audio[0].id, 1);
    QCOMPARE(info.audio[1].id, 2);
    QCOMPARE(info.subtitles[0].id, 3);
    QVERIFY(info.audio[0].bitrate >= 0);
    QVERIFY(info.audio[1].bitrate > 0);

    // The record is reused without clearing, so audio[0].id must change from 1 to 0, which shows
    // that old values are overwritten.
    QVERIFY(QFFPreviewWrapper::GetFileInfo(mvtest::fixture("audio.mp3"), &info));
    QCOMPARE(info.audio[0].id, 0);
    QCOMPARE(info.audio[0].bitrate, 128000);
}

void TstProbe::itemPaths() {
    AVFileMediaInfo plain;
    AVFileMediaInfo item;
    const QString path = mvtest::fixture("clip.mp4");
    QVERIFY(QFFPreviewWrapper::GetFileInfo(path, &plain));
    QVERIFY(QFFPreviewWrapper::GetFileInfo(QStringLiteral("ufile:") + path, &item));
    // Neither record was initialised, so equal bytes also require the probe to set the padding and
    // unused entries itself.
    QCOMPARE(recordBytes(item), recordBytes(plain));

    // A Blu-ray stream file, named by its disc folder and base name.
    const QString disc = mvtest::fixture("probe/bd");
    QVERIFY(QFFPreviewWrapper::GetFileInfo(QStringLiteral("ubf:%1/00001").arg(disc), &item));
    QCOMPARE(QSize(item.width, item.height), QSize(320, 240));
    QCOMPARE(item.audioCount, 1);
    QCOMPARE(QString::fromLatin1(item.audio[0].codec), QStringLiteral("ac3"));
    // The same disc folder with a base name that must not resolve: the probe has to fail, not fall
    // back to 00001.
    QVERIFY(!QFFPreviewWrapper::GetFileInfo(QStringLiteral("ubf:%1/00002").arg(disc), &item));
}

// The probe record inside an extra-audio entry sits on a 4-byte boundary.
void TstProbe::probeIntoExtraAudioEntry() {
    auto input = std::make_unique<CIInput>();
    std::memset(input.get(), 0, sizeof(CIInput));
    // Consecutive entries alternate between 8- and 4-byte boundaries; take a 4-byte one.
    int entry = reinterpret_cast<quintptr>(&input->extraAudio[0].info) % 8 == 4 ? 0 : 1;
    AVFileMediaInfo* info = &input->extraAudio[entry].info;
    // Guards the choice above: if the struct layout changes so that neither entry fits, the test
    // stops here instead of quietly probing at an 8-byte boundary.
    QCOMPARE(reinterpret_cast<quintptr>(info) % 8, quintptr(4));
    QVERIFY(QFFPreviewWrapper::GetFileInfo(mvtest::fixture("mxf/AUDIO/clip.wav"), info));
    QVERIFY(qAbs(info->duration - 1.0) < 0.04);
    QCOMPARE(info->audio[0].sampleRate, 48000);
    // The input was zeroed beforehand, so these two checks show that the probe did not write into
    // the neighbouring fields.
    QCOMPARE(input->extraAudio[entry].reserved1, 0);
    QCOMPARE(input->extraAudio[entry + 1].path[0], '\0');
}

void TstProbe::thumbnail_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("picture"); // where the picture lies on the canvas

    QTest::newRow("4:3 fills 160x120") << "clip.mp4" << QSize(160, 120) << QRect(0, 0, 160, 120);
    // The picture is fitted and centred: 64 wide at 4:3 is 48 high, leaving (64 - 48) / 2 = 8 rows
    // above.
    QTest::newRow("4:3 into a square") << "clip.mp4" << QSize(64, 64) << QRect(0, 8, 64, 48);
    QTest::newRow("anamorphic 16:9 letterboxed")
        << "anamorphic.mp4" << QSize(160, 120) << QRect(0, 15, 160, 90);
    // Upright the video is 3:4, so 120 high gives 90 wide, with (160 - 90) / 2 = 35 columns on the
    // left.
    QTest::newRow("rotated pillarboxed")
        << "probe/rotated90.mp4" << QSize(160, 120) << QRect(35, 0, 90, 120);
    // Exact scaling gives 120 * 15 / 200 = 9 columns; the row expects 8, centred at (160 - 8) / 2
    // = 76. The margins in thumbnail() absorb a difference of one column.
    QTest::newRow("narrow video") << "narrow15x200.avi" << QSize(160, 120) << QRect(76, 0, 8, 120);
}

void TstProbe::thumbnail() {
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFETCH(QRect, picture);

    AVFileMediaInfo info;
    QImage image;
    bool got = false;
    QVERIFY(
        QFFPreviewWrapper::GetFileInfoAndThumbnail(mvtest::fixture(file), &info, size, image, got));
    // Separate from the return value: the call can succeed as a probe and still deliver no
    // picture.
    QVERIFY(got);
    QCOMPARE(image.size(), size);

    // Inside the picture: not black. Outside it: black bars.
    QVERIFY(meanLevel(image, picture.adjusted(2, 2, -2, -2)) > 40);
    const QRect canvas(QPoint(0, 0), size);
    // The row next to the picture is left out because scaling may blur the edge. With top at 15,
    // rows 0 to 13 are measured. The condition also keeps the rectangle from being empty.
    if (picture.top() > 2)
        QVERIFY(meanLevel(image, QRect(0, 0, size.width(), picture.top() - 1)) < 4);
    if (picture.left() > 2)
        QVERIFY(meanLevel(image, QRect(0, 0, picture.left() - 1, size.height())) < 4);
    // right() is the last column inside, so for the rotated clip it is 35 + 90 - 1 = 124, and
    // columns 126 to 158 are measured.
    if (picture.right() < canvas.right() - 2)
        QVERIFY(meanLevel(image, QRect(picture.right() + 2, 0, canvas.right() - picture.right() - 2,
                                       size.height())) < 4);
}

void TstProbe::thumbnailContent() {
    AVFileMediaInfo info;
    QImage image;
    bool got = false;
    // Stored with red on the left; turned upright, red is on top.
    QVERIFY(QFFPreviewWrapper::GetFileInfoAndThumbnail(mvtest::fixture("probe/rotated90.mp4"),
                                                       &info, QSize(160, 120), image, got));
    QVERIFY(got);
    // The upright picture covers columns 35 to 124, so x = 80 lies inside it; y = 20 and y = 100
    // fall in its upper and lower halves.
    QVERIFY(isReddish(image.pixel(80, 20)));
    QVERIFY(isBluish(image.pixel(80, 100)));

    // Black at the start, red from 0.2 s: the picture comes from 10 % of the 4 s, not frame 0.
    QVERIFY(QFFPreviewWrapper::GetFileInfoAndThumbnail(mvtest::fixture("probe/black_start.mp4"),
                                                       &info, QSize(160, 120), image, got));
    QVERIFY(got);
    QVERIFY(isReddish(image.pixel(80, 60)));
}

void TstProbe::thumbnailOfAudioOnly() {
    AVFileMediaInfo info;
    // Both outputs start with the opposite of the expected result, so the call must actively clear
    // the image and the flag while still returning true.
    QImage image(8, 8, QImage::Format_RGB32);
    bool got = true;
    QVERIFY(QFFPreviewWrapper::GetFileInfoAndThumbnail(mvtest::fixture("audio.flac"), &info,
                                                       QSize(160, 120), image, got));
    QVERIFY(!got);
    QVERIFY(image.isNull());
    QCOMPARE(info.audioCount, 1);
}

void TstProbe::brokenInput_data() {
    QTest::addColumn<QString>("path");
    QVERIFY(m_tmp.isValid());
    const QDir dir(m_tmp.path());

    // Returns the full path for use in a row. It aborts through qFatal because QVERIFY returns
    // without a value, which does not compile in a lambda that returns a string.
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(f.fileName()));
        return f.fileName();
    };
    QFile clip(mvtest::fixture("clip.mp4"));
    QVERIFY(clip.open(QIODevice::ReadOnly));
    const QByteArray clipBytes = clip.readAll();

    QByteArray random(256 * 1024, '\0');
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator gen(20240611);
    for (char& c : random)
        c = static_cast<char>(gen.bounded(256));
    QByteArray text;
    for (int i = 0; i < 3000; ++i)
        text += "This is a plain text line, not a movie. " + QByteArray::number(i) + '\n';

    QTest::newRow("empty file") << write("empty.mp4", {});
    QTest::newRow("truncated mp4") << write("truncated.mp4", clipBytes.left(clipBytes.size() / 2));
    QTest::newRow("mp4 header only") << write("header.mp4", clipBytes.left(64));
    QTest::newRow("random bytes .mp4") << write("random.mp4", random);
    QTest::newRow("text named .avi") << write("text.avi", text);
    QTest::newRow("missing file") << dir.filePath("missing.mp4");
    QVERIFY(dir.mkpath("folder.mp4"));
    QTest::newRow("folder") << dir.filePath("folder.mp4");
    QTest::newRow("empty path") << QString();
    // The disc-style paths point at the temporary directory, which exists but holds only the files
    // written here and no disc structure.
    QTest::newRow("DVD title path") << QStringLiteral("udvd:%1/1").arg(dir.path());
    QTest::newRow("missing playlist") << QStringLiteral("ubd:%1/7").arg(dir.path());
}

void TstProbe::brokenInput() {
    QFETCH(QString, path);
    AVFileMediaInfo info;
    std::memset(&info, 0x55, sizeof(info));
    QVERIFY(!QFFPreviewWrapper::GetFileInfo(path, &info));
    // After a failure the whole record must be zero, so a caller that ignores the return value
    // sees no streams rather than leftovers.
    QCOMPARE(recordBytes(info), QByteArray(sizeof(info), '\0'));

    QImage image;
    bool got = true;
    QVERIFY(!QFFPreviewWrapper::GetFileInfoAndThumbnail(path, &info, QSize(160, 120), image, got));
    QVERIFY(!got);
    QVERIFY(image.isNull());
}

// Loader threads probe at the same time: every result equals the one probed alone.
void TstProbe::concurrentProbes() {
    const QStringList files = {"clip.mp4",  "interlaced.mpg", "twoaudio_subs.mkv",
                               "audio.mp3", "surround51.mp4", "probe/rotated90.mp4"};
    std::vector<QByteArray> expected;
    std::vector<QImage> expectedThumbs;
    for (const QString& f : files) {
        AVFileMediaInfo info;
        QImage thumb;
        bool got = false;
        QVERIFY(QFFPreviewWrapper::GetFileInfoAndThumbnail(mvtest::fixture(f), &info,
                                                           QSize(160, 120), thumb, got));
        expected.push_back(recordBytes(info));
        expectedThumbs.push_back(thumb);
    }
    const QString dir = mvtest::fixturesDir();
    constexpr int kThreads = 6;
    // Sized before the threads start and not resized afterwards. Each thread appends only to its
    // own slot, so no lock is needed.
    std::vector<std::vector<QByteArray>> results(kThreads);
    std::vector<std::vector<QImage>> thumbs(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is copied because the loop changes it while threads run. The rest is captured by
        // reference, which holds because the threads are joined before these locals go away.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 2; ++round) {
                for (int i = 0; i < files.size(); ++i) {
                    // Each thread starts at a different file, so different formats are probed side
                    // by side: thread 2 takes 2, 3, 4, 5, 0, 1.
                    const QString& f = files.at((i + t) % files.size());
                    AVFileMediaInfo info;
                    QImage thumb;
                    bool got = false;
                    // The result is not checked here, since a QVERIFY would only leave the lambda.
                    // A failed probe shows up later as a differing record.
                    QFFPreviewWrapper::GetFileInfoAndThumbnail(dir + '/' + f, &info,
                                                               QSize(160, 120), thumb, got);
                    // Keeping one round leaves exactly one entry per file, so position i in a
                    // thread's list maps to a single file.
                    if (round == 1) {
                        results[t].push_back(recordBytes(info));
                        thumbs[t].push_back(thumb);
                    }
                }
            }
        });
    }
    // Must come before the comparisons: they read what the threads write, and a QVERIFY that
    // returned with threads still joinable would end the program in std::terminate.
    for (auto& th : threads)
        th.join();
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < files.size(); ++i) {
            // Repeats the rotation used in the threads to find the matching reference: for t = 4
            // and i = 3 it is 7 % 6 = 1, interlaced.mpg.
            const int f = (i + t) % files.size();
            QVERIFY2(results[t][i] == expected[f], qPrintable(files.at(f)));
            QVERIFY2(thumbs[t][i] == expectedThumbs[f], qPrintable(files.at(f)));
        }
    }
}

// The moc include below is needed because a class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(TstProbe)
#include "tst_probe.moc"
