// Conversions under the conditions users have: a decimal-comma locale, sources in 4:4:4,
// 10-bit or odd sizes that must still give files every player reads, and a file put at the
// target while the conversion runs, which must survive it.
#include "MvTestSupport.h"
#include "tst_convertsupport.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cstdio>

using namespace convtest;

namespace {

// The pixel format and profile name of the first video stream.
QString videoFormatOf(const QString& path, QString* profile = nullptr) {
    // avformat_open_input allocates the context when it gets a null pointer, and on failure it
    // leaves nothing to close, so the early return below leaks nothing.
    AVFormatContext* fmt = nullptr;
    if (avformat_open_input(&fmt, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return QString();
    QString result;
    // A failed probe or a file without video falls through to the close and gives a null string,
    // which matches no expected format name. In both cases the caller's profile text stays as it
    // was.
    if (avformat_find_stream_info(fmt, nullptr) >= 0) {
        for (unsigned i = 0; i < fmt->nb_streams; ++i) {
            const AVCodecParameters* par = fmt->streams[i]->codecpar;
            if (par->codec_type != AVMEDIA_TYPE_VIDEO)
                continue;
            const char* name = av_get_pix_fmt_name(static_cast<AVPixelFormat>(par->format));
            result = QString::fromLatin1(name ? name : "none");
            if (profile) {
                // The name is null when the codec has no name for the profile. The text is then
                // empty, and an empty text passes the "does not contain" checks in
                // playablePixelFormats.
                const char* p = avcodec_profile_name(par->codec_id, par->profile);
                *profile = QString::fromLatin1(p ? p : "");
            }
            break;
        }
    }
    avformat_close_input(&fmt);
    return result;
}

// Switches the whole C library to a locale for the scope, as Qt does from LANG at start.
class ProcessLocale {
public:
    explicit ProcessLocale(const char* name) {
        // setlocale returns a pointer into storage that the next call may overwrite, so the name
        // is copied before the switch; otherwise the destructor could restore the wrong locale.
        m_previous = QByteArray(std::setlocale(LC_ALL, nullptr));
        // With a locale that isn't installed the call returns null and changes nothing, so a
        // caller has to check ok() before relying on the switch.
        m_ok = std::setlocale(LC_ALL, name) != nullptr;
    }
    // This also runs when a QVERIFY or QCOMPARE returns early from the test, so a failure doesn't
    // leave the comma locale on for the tests that follow.
    ~ProcessLocale() { std::setlocale(LC_ALL, m_previous.constData()); }
    bool ok() const { return m_ok; }

private:
    QByteArray m_previous;
    bool m_ok = false;
};

// WriteOnly truncates, so after success the file holds exactly these bytes. The QFile closes on
// return, before the caller goes on.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class TstConvertConditions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void decimalCommaLocale();
    void playablePixelFormats_data();
    void playablePixelFormats();
    void fileCreatedDuringTheRunSurvives();

private:
    QString outPath(const QString& name) const { return m_dir.filePath(name); }
    // All tests write into this one directory, so each output needs its own name. It is removed
    // with the test object.
    QTemporaryDir m_dir;
};

// Qt Test runs this before the other slots and skips them all if it fails, so they may use m_dir
// without checking it again.
void TstConvertConditions::initTestCase() {
    mvtest::enterTestMode();
    QVERIFY(m_dir.isValid());
}

void TstConvertConditions::decimalCommaLocale() {
    // Every number of the pipeline and of the parameters is fractional here: trim start and
    // length, brightness, contrast, saturation, volume and a fractional encoder option.
    ProcessLocale german("de_DE.UTF-8");
    QVERIFY2(german.ok(), "the de_DE.UTF-8 locale is missing; scripts/setup makes it");
    char probe[16];
    // snprintf follows the C locale, so "0,5" proves that the comma is active in this process.
    // Under a dot locale the rest of the test would pass without testing anything.
    std::snprintf(probe, sizeof(probe), "%.1f", 0.5);
    QCOMPARE(QByteArray(probe), QByteArray("0,5")); // the condition users have

    CIInput in = inputFor(mvtest::fixture("clip10s.mp4"));
    in.trimStart = 1.5;
    in.trimLength = 2.04;
    in.effect.brightness = 10.5;
    in.effect.contrast = 5.25;
    in.effect.saturation = -20.75;
    in.effect.volume = 200;
    const QString file = outPath("komma.mp4");
    // The odd 321x181 is asked for on purpose: 4:2:0 video halves its chroma in both directions,
    // so the result is expected to be rounded down to 320x180.
    COOutput out = outputFor(file, "mp4", "libx264", "aac", 321, 181);
    // The rate is given in thousandths of a frame per second, so 29970 asks for 29.97.
    out.frameRate = 29970;
    ffSetRecordText(out.extraParams, "-crf 23.5 -preset ultrafast");
    const RunResult r = convert(out, {in});
    QVERIFY2(r.stopped && !r.error, qPrintable(r.log.join('\n')));
    // A run can end without an error and still have dropped a parameter, so the log is searched as
    // well.
    QVERIFY2(!r.log.join('\n').contains(QLatin1String("Ignoring")), qPrintable(r.log.join('\n')));
    const MediaFacts f = inspect(file);
    QCOMPARE(f.width, 320);
    QCOMPARE(f.height, 180);
    QVERIFY2(qAbs(f.frameRate - 29.97) < 0.01, qPrintable(QString::number(f.frameRate)));
    // A trim length cut at the comma would give about 2.00 instead of 2.04, and a lost one the
    // rest of the clip. The limit is about one and a half frames at 29.97; audio gets slightly
    // more, as AAC is coded in blocks of 1024 samples.
    QVERIFY2(qAbs(f.videoDuration - 2.04) < 0.05, qPrintable(QString::number(f.videoDuration)));
    QVERIFY2(qAbs(f.audioDuration - 2.04) < 0.06, qPrintable(QString::number(f.audioDuration)));
}

void TstConvertConditions::playablePixelFormats_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("params");
    // Width and height are what the conversion is asked for, while pixFmt and size are what the
    // file must have. Rows with 0 and 0 request no size and expect 320x240.
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("pixFmt");
    QTest::addColumn<QSize>("size");

    const QString yuv444 = QStringLiteral("conditions/yuv444.mp4");
    const QString yuv422p10 = QStringLiteral("conditions/yuv422p10.mp4");
    const QString odd = QStringLiteral("conditions/odd321x241.mkv");
    const QSize qvga(320, 240);
    QTest::newRow("4:4:4 to H.264") << yuv444 << "mp4"
                                    << "libx264"
                                    << "-preset ultrafast" << 0 << 0 << "yuv420p" << qvga;
    QTest::newRow("10-bit 4:2:2 to H.264") << yuv422p10 << "mp4"
                                           << "libx264"
                                           << "-preset ultrafast" << 0 << 0 << "yuv420p" << qvga;
    QTest::newRow("4:4:4 to HEVC")
        << yuv444 << "matroska"
        << "libx265"
        << "-preset ultrafast -x265-params log-level=error" << 0 << 0 << "yuv420p" << qvga;
    QTest::newRow("10-bit 4:2:2 to MPEG-4") << yuv422p10 << "avi"
                                            << "mpeg4"
                                            << "" << 0 << 0 << "yuv420p" << qvga;
    QTest::newRow("4:4:4 to MPEG-2") << yuv444 << "mpegts"
                                     << "mpeg2video"
                                     << "" << 0 << 0 << "yuv420p" << qvga;
    QTest::newRow("device size from 10-bit")
        << yuv422p10 << "mp4"
        << "libx264"
        << "-preset ultrafast" << 640 << 480 << "yuv420p" << QSize(640, 480);
    // DV allows only a few fixed combinations of size, rate and pixel format. 720x576 in yuv420p
    // goes with 25 frames per second, which the test sets for this codec.
    QTest::newRow("DV from 10-bit 4:2:2") << yuv422p10 << "dv"
                                          << "dvvideo"
                                          << "" << 720 << 576 << "yuv420p" << QSize(720, 576);
    // Each odd side loses one pixel: 321x241 becomes 320x240.
    QTest::newRow("odd size becomes even")
        << odd << "mp4"
        << "libx264"
        << "-preset ultrafast" << 0 << 0 << "yuv420p" << QSize(320, 240);
    // The source is 10-bit 4:2:2 and the other H.264 rows end in yuv420p, so yuv444p can only come
    // from the -pix_fmt parameter. An explicit request has to win over the playable default.
    QTest::newRow("the profile asks for 4:4:4")
        << yuv422p10 << "mp4"
        << "libx264"
        << "-preset ultrafast -pix_fmt yuv444p" << 0 << 0 << "yuv444p" << qvga;
    // Reducing the chroma would make a lossless codec lossy, so this row must not fall back to
    // yuv420p.
    QTest::newRow("lossless keeps the source's format") << yuv444 << "matroska"
                                                        << "ffv1"
                                                        << "" << 0 << 0 << "yuv444p" << qvga;
}

void TstConvertConditions::playablePixelFormats() {
    QFETCH(QString, source);
    QFETCH(QString, format);
    QFETCH(QString, codec);
    QFETCH(QString, params);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, pixFmt);
    QFETCH(QSize, size);
    CIInput in = inputFor(mvtest::fixture(source));
    QString tag = QString::fromLatin1(QTest::currentDataTag());
    // Each run of other characters becomes one underscore, so "4:4:4 to H.264" gives
    // pixfmt_4_4_4_to_H_264.out. Row names must still differ after this, or two rows would share a
    // file.
    tag.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    const QString file = outPath(QStringLiteral("pixfmt_") + tag + QStringLiteral(".out"));
    // These named arrays own the bytes behind constData(), so the pointers handed to outputFor
    // stay valid until the test ends.
    const QByteArray formatName = format.toLatin1();
    const QByteArray codecName = codec.toLatin1();
    COOutput out =
        outputFor(file, formatName.constData(), codecName.constData(), "", width, height);
    if (codec == QLatin1String("dvvideo"))
        out.frameRate = 25000;
    ffSetRecordText(out.extraParams, params.toLatin1());
    const RunResult r = convert(out, {in});
    QVERIFY2(r.stopped && !r.error, qPrintable(r.log.join('\n')));
    QString profile;
    QCOMPARE(videoFormatOf(file, &profile), pixFmt);
    if (pixFmt == QLatin1String("yuv420p")) // not "High 4:4:4", "High 4:2:2" nor "Main 10"
        QVERIFY2(!profile.contains(QLatin1String("4:4:4")) &&
                     !profile.contains(QLatin1String("4:2:2")) &&
                     !profile.contains(QLatin1String("10")),
                 qPrintable(profile));
    const MediaFacts f = inspect(file);
    QCOMPARE(QSize(f.width, f.height), size);
    // Headers alone could satisfy the format and size checks; the frame count shows that pictures
    // were really written.
    QVERIFY(f.videoFrames >= 24);
}

void TstConvertConditions::fileCreatedDuringTheRunSurvives() {
    // The name is free when the conversion starts; the user saves a file of that name while
    // it runs. The conversion keeps the user's file byte for byte and takes a numbered name.
    const QString target = outPath("during.mp4");
    const QString numbered = outPath("during(1).mp4");
    CIInput in = inputFor(mvtest::fixture("clip10s.mp4"));
    const COOutput out = outputFor(target, "mp4", "libx264", "aac", 320, 180);
    // A solid block of one letter is no media file, so anything the conversion wrote into it would
    // show in the comparison.
    const QByteArray users(8192, 'u');
    // convert calls this with the running converter. A QVERIFY that fails in here leaves only the
    // lambda: the test is marked as failed, but the checks after convert still run.
    const RunResult r = convert(out, {in}, [&](QFFConverterWrapper& s, RunResult&) {
        // wait() runs an event loop until the next progress signal or 20 seconds. Writing the file
        // only after that signal makes sure that the name was still free at the start.
        QSignalSpy progress(&s, &QFFConverterWrapper::progressChanged);
        QVERIFY(progress.wait(20000)); // the conversion is under way
        QVERIFY(writeFile(target, users));
    });
    QVERIFY2(r.stopped && !r.error, qPrintable(r.log.join('\n')));
    QFile kept(target);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), users);
    // The result must report the name really used, not the one asked for, and the log has to
    // mention it too.
    QCOMPARE(r.written, numbered);
    QVERIFY2(r.log.join('\n').contains(QLatin1String("during(1).mp4")),
             qPrintable(r.log.join('\n')));
    QVERIFY(qAbs(inspect(numbered).videoDuration - 10.0) < 0.05);
    // No hidden work file may be left behind. The names begin with a dot, so QDir lists them only
    // with the Hidden filter, and as the directory is shared this also covers the tests run
    // before.
    QCOMPARE(QDir(m_dir.path()).entryList({".*part"}, QDir::Files | QDir::Hidden), QStringList());
}

QTEST_MAIN(TstConvertConditions)
#include "tst_convertconditions.moc"
