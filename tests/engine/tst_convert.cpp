// Conversions of generated media through the real session, checked by decoding the output:
// formats and streams, sizes and rates, trims, merges, and every picture and sound setting.
#include "MvTestSupport.h"
#include "tst_convertsupport.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace convtest;

// Most tests here are tables: the _data function lists the rows and the function of the same name
// runs once per row. A run takes an input from inputFor(), a profile from outputFor(), converts,
// and then measures the written file with inspect(), frameAt() or audioRms(). The rows share one
// folder, so their output names have to differ.
class TstConvert : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void outputs_data();
    void outputs();
    void trims_data();
    void trims();
    void clockJumpStops();
    void mergeLastsTheSum();
    void pictureSizeChangeKeepsAllFrames_data();
    void pictureSizeChangeKeepsAllFrames();
    void streamChoiceAndExtraAudio_data();
    void streamChoiceAndExtraAudio();
    void keptStreamsNarrowed_data();
    void keptStreamsNarrowed();
    void subtitlesBurnedIn();
    void cropAndZoom_data();
    void cropAndZoom();
    void colourEffects_data();
    void colourEffects();
    void watermark_data();
    void watermark();
    void video3D_data();
    void video3D();
    void volume();
    void aspect_data();
    void aspect();
    void extraParams_data();
    void extraParams();

private:
    QString outPath(const QString& name) const { return m_dir.filePath(name); }
    // An output file named after the running test row.
    QString tagFile(const char* prefix, const char* suffix) const {
        // The tag is null in a test without rows, which leaves an empty middle part in the name.
        QString tag = QString::fromUtf8(QTest::currentDataTag());
        // A run of other characters becomes one underscore, so "16:9 on a 4:3 frame" gives
        // aspect_16_9_on_a_4_3_frame.mp4. Tags of one table that differ only in punctuation would
        // overwrite each other's file.
        tag.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        return outPath(
            QStringLiteral("%1_%2.%3").arg(QLatin1String(prefix), tag, QLatin1String(suffix)));
    }
    // Removed with its contents when the test object goes. Until then the outputs of earlier rows
    // stay beside the new ones.
    QTemporaryDir m_dir;
};

// A failure here makes Qt Test skip the test functions, so none of them has to check the folder
// again.
void TstConvert::initTestCase() {
    mvtest::enterTestMode();
    QVERIFY(m_dir.isValid());
}

// ---------------------------------------------------------------------------------------
// Containers, encoders, sizes, rates.

void TstConvert::outputs_data() {
    // The values of a row are matched to these columns by position and type. A double column needs
    // 0.0 where an int column takes 0, and a plain string literal is stored as a QString.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("vcodec");
    QTest::addColumn<QString>("acodec");
    // Width and height of 0 keep the source's size.
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // In thousandths of a frame per second: 10000 is 10 fps and 29970 is 29.97. The value -1 keeps
    // the source's rate.
    QTest::addColumn<int>("frameRate");
    // A sample rate or channel count of 0 takes over the source's value, as the first row shows
    // with 48000 and 2.
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<int>("channels");
    // expectations
    QTest::addColumn<QString>("wantFormat");
    // An empty codec name here means that the output must have no stream of that kind.
    QTest::addColumn<QString>("wantVideo");
    QTest::addColumn<QString>("wantAudio");
    QTest::addColumn<int>("wantWidth");
    QTest::addColumn<int>("wantHeight");
    QTest::addColumn<double>("wantFps");
    QTest::addColumn<int>("wantRate");
    QTest::addColumn<int>("wantChannels");
    QTest::addColumn<bool>("audioOnly");

    QTest::newRow("mp4 h264/aac scaled")
        << "clip.mp4"
        << "a.mp4"
        << "mp4"
        << "libx264"
        << "aac" << 160 << 120 << -1 << 0 << 0 << "mov,mp4,m4a,3gp,3g2,mj2"
        << "h264"
        << "aac" << 160 << 120 << 25.0 << 48000 << 2 << false;
    QTest::newRow("as source size") << "clip.mp4"
                                    << "b.mkv"
                                    << "matroska"
                                    << "libx264"
                                    << "libvorbis" << 0 << 0 << -1 << 0 << 0 << "matroska,webm"
                                    << "h264"
                                    << "vorbis" << 320 << 240 << 25.0 << 48000 << 2 << false;
    // Changes everything at once: 25 fps falls to 10, 48000 Hz to 22050 and two channels to one.
    QTest::newRow("avi mpeg4/mp3, 10 fps, 22050 mono")
        << "clip.mp4"
        << "c.avi"
        << "avi"
        << "mpeg4"
        << "libmp3lame" << 176 << 144 << 10000 << 22050 << 1 << "avi"
        << "mpeg4"
        << "mp3" << 176 << 144 << 10.0 << 22050 << 1 << false;
    // The suffix .dat says nothing about the container, so the matroska result can come only from
    // the format field.
    QTest::newRow("muxer by format, not suffix")
        << "clip.mp4"
        << "d.dat"
        << "matroska"
        << "mpeg4"
        << "aac" << 160 << 120 << -1 << 0 << 0 << "matroska,webm"
        << "mpeg4"
        << "aac" << 160 << 120 << 25.0 << 48000 << 2 << false;
    // An empty video encoder drops the picture although the source has one. The channel count is
    // left at 0 and stays 2.
    QTest::newRow("audio only mp3") << "clip.mp4"
                                    << "e.mp3"
                                    << "mp3"
                                    << ""
                                    << "libmp3lame" << 0 << 0 << -1 << 44100 << 0 << "mp3"
                                    << ""
                                    << "mp3" << 0 << 0 << 0.0 << 44100 << 2 << false;
    // The reverse case: the profile asks for a picture the source cannot give. The conversion goes
    // through with sound alone instead of failing.
    QTest::newRow("audio source, video profile")
        << "audio.flac"
        << "f.mp4"
        << "mp4"
        << "libx264"
        << "aac" << 320 << 240 << -1 << 0 << 0 << "mov,mp4,m4a,3gp,3g2,mj2"
        << ""
        << "aac" << 0 << 0 << 0.0 << 44100 << 1 << false;
    // An audio encoder is named, but the source has no sound, so no audio stream may appear in the
    // output.
    QTest::newRow("silent video") << "silent.mp4"
                                  << "g.mp4"
                                  << "mp4"
                                  << "libx264"
                                  << "aac" << 0 << 0 << -1 << 0 << 0 << "mov,mp4,m4a,3gp,3g2,mj2"
                                  << "h264"
                                  << "" << 320 << 240 << 25.0 << 0 << 0 << false;
    QTest::newRow("5.1 to stereo ac3") << "surround51.mp4"
                                       << "h.mkv"
                                       << "matroska"
                                       << "libx264"
                                       << "ac3" << 160 << 120 << -1 << 0 << 2 << "matroska,webm"
                                       << "h264"
                                       << "ac3" << 160 << 120 << 25.0 << 48000 << 2 << false;
    // The frame rate check allows 0.01, so it accepts 29.97 as well as the exact broadcast
    // fraction 30000/1001.
    QTest::newRow("ntsc rate, mpeg2 in mpegts")
        << "clip.mp4"
        << "i.ts"
        << "mpegts"
        << "mpeg2video"
        << "mp2" << 320 << 240 << 29970 << 0 << 0 << "mpegts"
        << "mpeg2video"
        << "mp2" << 320 << 240 << 29.97 << 48000 << 2 << false;
    // The wanted rate is 25 whole pictures a second. Turning the fields of an interlaced source
    // into separate frames would give 50.
    QTest::newRow("interlaced source, vp9/opus webm")
        << "interlaced.mpg"
        << "j.webm"
        << "webm"
        << "libvpx-vp9"
        << "libopus" << 160 << 128 << -1 << 0 << 0 << "matroska,webm"
        << "vp9"
        << "opus" << 160 << 128 << 25.0 << 48000 << 2 << false;
    // With the size left to the source, the wanted frame is taller than wide. The rotation
    // therefore has to be applied to the pixels and counted in the chosen size.
    QTest::newRow("rotated phone video upright")
        << "rotated.mp4"
        << "k.mp4"
        << "mp4"
        << "libx264"
        << "" << 0 << 0 << -1 << 0 << 0 << "mov,mp4,m4a,3gp,3g2,mj2"
        << "h264"
        << "" << 240 << 320 << 25.0 << 0 << 0 << false;
    // With 4:2:0 the colour planes have half the width, so the encoder needs an even number of
    // columns and 15 becomes 14. The height of 200 is even and stays.
    QTest::newRow("odd source width, 4:2:0 encoder") << "narrow15x200.avi"
                                                     << "l.avi"
                                                     << "avi"
                                                     << "mpeg4"
                                                     << "" << 0 << 0 << -1 << 0 << 0 << "avi"
                                                     << "mpeg4"
                                                     << "" << 14 << 200 << 25.0 << 0 << 0 << false;
    // The audioOnly flag outranks the named video encoder and the 320x240 size: no video stream
    // may be written.
    QTest::newRow("audio-only profile naming a video codec")
        << "clip.mp4"
        << "m.m4a"
        << "ipod"
        << "libx264"
        << "aac" << 320 << 240 << -1 << 0 << 0 << "mov,mp4,m4a,3gp,3g2,mj2"
        << ""
        << "aac" << 0 << 0 << 0.0 << 48000 << 2 << true;
}

void TstConvert::outputs() {
    QFETCH(QString, source);
    QFETCH(QString, file);
    QFETCH(QString, format);
    QFETCH(QString, vcodec);
    QFETCH(QString, acodec);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, frameRate);
    QFETCH(int, sampleRate);
    QFETCH(int, channels);
    QFETCH(QString, wantFormat);
    QFETCH(QString, wantVideo);
    QFETCH(QString, wantAudio);
    QFETCH(int, wantWidth);
    QFETCH(int, wantHeight);
    QFETCH(double, wantFps);
    QFETCH(int, wantRate);
    QFETCH(int, wantChannels);
    QFETCH(bool, audioOnly);

    CIInput in = inputFor(mvtest::fixture(source));
    // The byte arrays made by toLatin1() last until the end of this statement, so their pointers
    // may be used during the call but not afterwards.
    COOutput out =
        outputFor(outPath(file), format.toLatin1().constData(), vcodec.toLatin1().constData(),
                  acodec.toLatin1().constData(), width, height);
    out.frameRate = frameRate;
    out.audioParam1 = sampleRate;
    out.channels = channels;
    out.audioOnly = audioOnly ? 1 : 0;
    const RunResult r = convert(out, {in});
    // The joined log is the failure message, so a failed row shows what the session reported.
    QVERIFY2(r.stopped && !r.error && !r.canceled, qPrintable(r.log.join('\n')));
    QVERIFY(r.allOnGuiThread);

    const MediaFacts f = inspect(outPath(file));
    QVERIFY(f.ok);
    QCOMPARE(f.format, wantFormat);
    QCOMPARE(f.videoStreams, wantVideo.isEmpty() ? 0 : 1);
    QCOMPARE(f.audioStreams, wantAudio.isEmpty() ? 0 : 1);
    QCOMPARE(f.videoCodec, wantVideo);
    QCOMPARE(f.audioCodec, wantAudio);
    if (!wantVideo.isEmpty()) {
        QCOMPARE(f.width, wantWidth);
        QCOMPARE(f.height, wantHeight);
        // Compared with a tolerance because the rate read from a file is a quotient and seldom
        // equals the decimal number in the table.
        QVERIFY2(qAbs(f.frameRate - wantFps) < 0.01, qPrintable(QString::number(f.frameRate)));
        // The whole source, within one frame.
        QVERIFY2(qAbs(f.videoDuration - in.mediaInfo.duration) <= 1.0 / wantFps + 1e-6,
                 qPrintable(QString::number(f.videoDuration)));
    }
    if (!wantAudio.isEmpty()) {
        QCOMPARE(f.sampleRate, wantRate);
        QCOMPARE(f.channels, wantChannels);
        // Sound is stored in blocks of fixed length, so its end rarely falls on the exact
        // duration. An AAC block of 1024 samples lasts about 0.02 s at 48000 Hz.
        QVERIFY2(qAbs(f.audioDuration - in.mediaInfo.duration) < 0.1,
                 qPrintable(QString::number(f.audioDuration)));
    }
    // Nothing but the output is left in the folder.
    const QStringList left = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : left)
        QVERIFY2(!name.startsWith(QLatin1Char('.')), qPrintable(name));
}

// ---------------------------------------------------------------------------------------
// Trims.

void TstConvert::trims_data() {
    // Where the source begins inside its file. The trim start counts from there, not from the
    // beginning of the file.
    QTest::addColumn<double>("timeOffset");
    QTest::addColumn<double>("trimStart");
    QTest::addColumn<double>("trimLength");
    QTest::addColumn<double>("expected");
    QTest::newRow("first two seconds") << 0.0 << 0.0 << 2.0 << 2.0;
    // Starts and ends inside the file, so both cuts have to be right: from 3.0 to 4.5.
    QTest::newRow("middle part") << 0.0 << 3.0 << 1.5 << 1.5;
    // The two starts add up: reading begins at 4 + 2 = 6 seconds into the file and lasts one
    // second.
    QTest::newRow("offset plus start") << 4.0 << 2.0 << 1.0 << 1.0;
    QTest::newRow("a short trim converts its length") << 0.0 << 1.0 << 0.3 << 0.3;
    // A length of 0 means up to the end: 10 - 8.5 leaves 1.5 seconds.
    QTest::newRow("start to the end") << 0.0 << 8.5 << 0.0 << 1.5;
    // The source covers 8.0 to 9.2 of a 10 second file. Reading on to the end of the file would
    // give 2.0 instead of 1.2.
    QTest::newRow("source inside its file") << 8.0 << 0.0 << 0.0 << 1.2;
}

void TstConvert::trims() {
    QFETCH(double, timeOffset);
    QFETCH(double, trimStart);
    QFETCH(double, trimLength);
    QFETCH(double, expected);
    CIInput in = inputFor(mvtest::fixture("clip10s.mp4"));
    in.timeOffset = timeOffset;
    in.trimStart = trimStart;
    in.trimLength = trimLength;
    // Holds for the last row alone. The row with offset 4 has its own length of 1.0, so its end
    // does not depend on the stated duration.
    if (timeOffset > 0 && trimLength <= 0)
        in.mediaInfo.duration = expected; // a source that starts inside its file
    const QString file = tagFile("trim", "mp4");
    const COOutput out = outputFor(file, "mp4", "libx264", "aac", 160, 90);
    const RunResult r = convert(out, {in});
    QVERIFY2(r.stopped && !r.error, qPrintable(r.log.join('\n')));
    const MediaFacts f = inspect(file);
    // One frame at 25 fps is 0.04 s, which is as close as a cut between frames can come.
    QVERIFY2(qAbs(f.videoDuration - expected) <= 0.04 + 1e-6,
             qPrintable(QString::number(f.videoDuration)));
    QVERIFY2(qAbs(f.audioDuration - expected) < 0.06, qPrintable(QString::number(f.audioDuration)));
    // Progress counts the output's own seconds.
    QVERIFY(!r.progress.isEmpty());
    // Whole seconds, rounded down: 1.5 ends at 1 and 0.3 at 0. The small addition keeps a value
    // that lies just under a whole number from losing a second.
    QCOMPARE(r.progress.last(), int(expected + 1e-6));
    // The values must rise strictly, so no second may be reported twice and progress may not step
    // back.
    for (int i = 1; i < r.progress.size(); ++i)
        QVERIFY(r.progress.at(i) > r.progress.at(i - 1));
}

// A stream whose clock jumps a hundred seconds ahead in the middle (as a damaged disc stream's
// does), while its container states its last part's 10 s: the gap would be filled with copies
// of its pictures. Converted whole, the conversion stops with a reason once its output runs
// far past that length, and leaves no file.
void TstConvert::clockJumpStops() {
    // Runs the ffmpeg program to build the test material. The result is false if it cannot be
    // started, takes longer than a minute or ends with an error code, and the QVERIFY around the
    // call then stops the test.
    const auto make = [this](const QStringList& args, const QString& name) {
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     QStringList{"-v", "error", "-y"} + args + QStringList{outPath(name)});
        return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
    };
    // The %1 stands in both generators, so that picture and sound get the same length from
    // lasting().
    const QStringList sources{"-f", "lavfi", "-i", "testsrc=size=160x90:rate=25:duration=%1",
                              "-f", "lavfi", "-i", "sine=frequency=440:duration=%1"};
    const QStringList encoders{"-c:v", "libx264", "-preset", "ultrafast", "-g",
                               "25",   "-c:a",    "aac",     "-shortest"};
    // Works on a copy, so the template can be filled in again with another length. Arguments
    // without %1 come back unchanged.
    const auto lasting = [&sources](int seconds) {
        QStringList args = sources;
        for (QString& arg : args)
            arg = arg.arg(seconds);
        return args;
    };
    // The tail is large enough that the container's length is read from it alone.
    QVERIFY(make(lasting(2) + encoders, QStringLiteral("jump_a.ts")));
    // The same two seconds again, copied without encoding but with the clock moved ahead by 100
    // seconds. This is the jump.
    QVERIFY(
        make({"-i", outPath(QStringLiteral("jump_a.ts")), "-c", "copy", "-output_ts_offset", "100"},
             QStringLiteral("jump_b.ts")));
    // The last part has its own clock from its own run, with no offset. The higher bit rate makes
    // it the large tail described above.
    QVERIFY(
        make(lasting(10) + encoders + QStringList{"-b:v", "600k"}, QStringLiteral("jump_c.ts")));
    const QString jumping = outPath(QStringLiteral("jump.ts"));
    // Transport streams are rows of self-contained packets without a file header, so the parts can
    // be joined by writing their bytes one after the other. The order a, b, c puts the jump in the
    // middle.
    QFile out(jumping);
    QVERIFY(out.open(QIODevice::WriteOnly));
    for (const char* part : {"jump_a.ts", "jump_b.ts", "jump_c.ts"}) {
        QFile in(outPath(QString::fromLatin1(part)));
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        // A short write would leave a damaged file, and the test would then fail for another
        // reason than the clock.
        QCOMPARE(out.write(bytes), bytes.size());
    }
    // Closing writes out what is still buffered. The file is probed right after this and has to be
    // complete.
    out.close();

    CIInput input = inputFor(jumping);
    const double stated = input.mediaInfo.duration;
    // Checks the premise of the test. Had the probe counted the jump, the stated length would be
    // over 100 seconds and the output could not run far past it.
    QVERIFY2(stated < 20.0, qPrintable(QString::number(stated)));
    input.trimLength = 0; // the whole source, to whatever end its stream has
    const QString file = outPath(QStringLiteral("jump.mp4"));
    const RunResult r = convert(outputFor(file, "mp4", "libx264", "aac", 160, 90), {input});
    QVERIFY(r.stopped);
    QVERIFY2(r.error, qPrintable(r.log.join('\n')));
    // An error alone would not do, since an unreadable file gives one too. The text shows that the
    // length check ended the run.
    QVERIFY2(r.log.join('\n').contains(QStringLiteral("runs far past")),
             qPrintable(r.log.join('\n')));
    // The partly written output must be gone as well, so that nobody takes it for a finished file.
    QVERIFY(!QFile::exists(file));
}

void TstConvert::mergeLastsTheSum() {
    // Three sources of different sizes, rates and sound (one without sound), each trimmed
    // its own way, joined into one 320x240 output.
    CIInput a = inputFor(mvtest::fixture("clip.mp4"));
    CIInput b = inputFor(mvtest::fixture("clip10s.mp4"));
    // Takes the second from 5.0 to 6.0. The first source has no trim and adds its full 2 seconds.
    b.trimStart = 5.0;
    b.trimLength = 1.0;
    CIInput c = inputFor(mvtest::fixture("silent.mp4"));
    c.trimLength = 1.5;
    const QString file = outPath("merged.mp4");
    const COOutput out = outputFor(file, "mp4", "libx264", "aac", 320, 240);
    const RunResult r = convert(out, {a, b, c});
    QVERIFY2(r.stopped && !r.error, qPrintable(r.log.join('\n')));
    const MediaFacts f = inspect(file);
    QCOMPARE(f.width, 320);
    QCOMPARE(f.height, 240);
    // 2 + 1 + 1.5 makes 4.5 seconds, give or take two frames at 25 fps.
    QVERIFY2(qAbs(f.videoDuration - 4.5) <= 0.08, qPrintable(QString::number(f.videoDuration)));
    // The third source has no sound, so its 1.5 seconds must be filled with silence. Without that
    // the sound would end at about 3 seconds.
    QVERIFY2(qAbs(f.audioDuration - 4.5) <= 0.08, qPrintable(QString::number(f.audioDuration)));
    // Progress runs on across the sources instead of starting again for each: 4.5 seconds in
    // total, rounded down.
    QCOMPARE(r.progress.last(), 4);
}

void TstConvert::pictureSizeChangeKeepsAllFrames_data() {
    QTest::addColumn<double>("trimLength");
    QTest::addColumn<double>("expected");
    // A trim length of 0 takes the whole source, which lasts 2 seconds.
    QTest::newRow("whole source") << 0.0 << 2.0;
    // The cut lies half a second behind the size change, so the clock has to go on correctly
    // through the change.
    QTest::newRow("trim ends after the change") << 1.5 << 1.5;
}

void TstConvert::pictureSizeChangeKeepsAllFrames() {
    // The picture shrinks after one second: the second half is scaled to the output size,
    // not left out, and a trim still ends where it was set.
    QFETCH(double, trimLength);
    QFETCH(double, expected);
    const QString file = tagFile("sizechange", "mp4");
    CIInput in = inputFor(mvtest::fixture("engine/sizechange.ts"));
    in.trimLength = trimLength;
    const COOutput out = outputFor(file, "mp4", "libx264", "aac", 320, 240);
    const RunResult r = convert(out, {in});
    QVERIFY2(r.stopped && !r.error, qPrintable(r.log.join('\n')));
    const MediaFacts f = inspect(file);
    QCOMPARE(f.width, 320);
    QCOMPARE(f.height, 240);
    // If the frames after the change were lost, the picture would last about 1 second while the
    // sound went on to the end.
    QVERIFY2(qAbs(f.videoDuration - expected) <= 0.1, qPrintable(QString::number(f.videoDuration)));
    QVERIFY2(qAbs(f.audioDuration - expected) <= 0.1, qPrintable(QString::number(f.audioDuration)));
}

// ---------------------------------------------------------------------------------------
// Stream choice.

void TstConvert::streamChoiceAndExtraAudio_data() {
    QTest::addColumn<QString>("source");
    // The stream's index in the file, with -1 for no sound.
    QTest::addColumn<int>("audioStream");
    QTest::addColumn<bool>("extra");
    QTest::addColumn<int>("wantRate");
    QTest::addColumn<int>("wantChannels");
    // Tracks in the output. Choosing one of the two does not drop the other, it decides which
    // comes first.
    QTest::addColumn<int>("wantTracks");
    // The chosen track comes first; the other one of the file follows it.
    QTest::newRow("first audio track") << "convert/tracks.mkv" << 1 << false << 48000 << 2 << 2;
    QTest::newRow("second audio track") << "convert/tracks.mkv" << 2 << false << 44100 << 1 << 2;
    QTest::newRow("no audio track") << "convert/tracks.mkv" << -1 << false << 0 << 0 << 0;
    // With an extra file present, the index 0 picks its entry. The picture still comes from the
    // source itself.
    QTest::newRow("sound from an extra file") << "mxf/clip.mxf" << 0 << true << 48000 << 1 << 1;
    // The value -1 means no sound in a plain file, but here the extra sound is used all the same.
    QTest::newRow("extra file, no entry chosen") << "mxf/clip.mxf" << -1 << true << 48000 << 1 << 1;
}

void TstConvert::streamChoiceAndExtraAudio() {
    QFETCH(QString, source);
    QFETCH(int, audioStream);
    QFETCH(bool, extra);
    QFETCH(int, wantRate);
    QFETCH(int, wantChannels);
    QFETCH(int, wantTracks);
    CIInput in = inputFor(mvtest::fixture(source));
    in.audioStream = audioStream;
    if (extra) {
        in.hasExtraAudio = 1;
        in.extraAudioCount = 1;
        const QString wav = mvtest::fixture("mxf/AUDIO/clip.wav");
        // The path is stored in the record as UTF-8 text behind the prefix "ufile:".
        ffSetRecordText(in.extraAudio[0].path, QByteArray("ufile:") + wav.toUtf8());
        // The entry is described by hand, as no probe runs for it here: one audio stream with id
        // 0.
        in.extraAudio[0].info.audioCount = 1;
        in.extraAudio[0].info.audio[0].id = 0;
    }
    const QString file = tagFile("streams", "mkv");
    const COOutput out = outputFor(file, "matroska", "libx264", "flac", 160, 120);
    const RunResult r = convert(out, {in});
    QVERIFY2(r.stopped && !r.error, qPrintable(r.log.join('\n')));
    const MediaFacts f = inspect(file);
    QCOMPARE(f.videoStreams, 1);
    QCOMPARE(f.audioStreams, wantTracks);
    QCOMPARE(f.sampleRate, wantRate);
    QCOMPARE(f.channels, wantChannels);
    // A wanted rate of 0 marks the row without sound, where there is no audio duration to compare.
    if (wantRate)
        QVERIFY2(qAbs(f.audioDuration - f.videoDuration) < 0.1,
                 qPrintable(QString::number(f.audioDuration)));
}

void TstConvert::keptStreamsNarrowed_data() {
    QTest::addColumn<QString>("params");
    // The subtitle stream to draw into the picture, or -1 for none.
    QTest::addColumn<int>("burn");
    QTest::addColumn<int>("wantAudio");
    QTest::addColumn<int>("wantSubtitles");
    // The fixture has two sound tracks and two subtitle streams, and without a parameter they are
    // kept. The other rows narrow this.
    QTest::newRow("everything by default") << "" << -1 << 2 << 2;
    QTest::newRow("first sound track only") << "-keep_audio chosen" << -1 << 1 << 2;
    QTest::newRow("no subtitles") << "-keep_subtitles none" << -1 << 2 << 0;
    // The number names one stream of the source by its index, so one of the two subtitle streams
    // stays.
    QTest::newRow("one subtitle stream") << "-keep_subtitles 4" << -1 << 2 << 1;
    // One stream is drawn into the picture, yet both are left out of the file, so a player cannot
    // show text over the burned-in text.
    QTest::newRow("burned in, not kept beside") << "" << 3 << 2 << 0;
    // A value that is not understood narrows nothing and does not stop the conversion: both
    // subtitle streams stay.
    QTest::newRow("unknown choice, encoder option") << "-keep_subtitles some" << -1 << 2 << 2;
}

void TstConvert::keptStreamsNarrowed() {
    QFETCH(QString, params);
    QFETCH(int, burn);
    QFETCH(int, wantAudio);
    QFETCH(int, wantSubtitles);
    CIInput in = inputFor(mvtest::fixture("kept/full.mkv"));
    in.subtitleStream = burn;
    const QString file = tagFile("kept", "mkv");
    COOutput out = outputFor(file, "matroska", "libx264", "aac", 96, 64);
    ffSetRecordText(out.extraParams, params.toUtf8());
    const RunResult r = convert(out, {in});
    QVERIFY2(r.stopped && !r.error, qPrintable(r.log.join('\n')));
    const MediaFacts f = inspect(file);
    QCOMPARE(f.audioStreams, wantAudio);
    QCOMPARE(f.subtitleStreams, wantSubtitles);
}

void TstConvert::subtitlesBurnedIn() {
    // The subtitle line shows in the lower part of the first second's frames.
    CIInput in = inputFor(mvtest::fixture("convert/tracks.mkv"));
    const QString plain = outPath("subs_off.mp4");
    const QString burned = outPath("subs_on.mp4");
    // The same input is converted twice with the same profile, and between the runs only
    // subtitleStream changes. Differences between the two pictures therefore come from the
    // subtitle and not from scaling or encoding.
    const RunResult p = convert(outputFor(plain, "mp4", "libx264", "", 320, 240), {in});
    QVERIFY2(p.stopped && !p.error, qPrintable(p.log.join('\n')));
    in.subtitleStream = 3;
    const RunResult r = convert(outputFor(burned, "mp4", "libx264", "", 320, 240), {in});
    QVERIFY2(r.stopped && !r.error, qPrintable(r.log.join('\n')));
    const QImage a = frameAt(plain, 0.5);
    const QImage b = frameAt(burned, 0.5);
    QCOMPARE(a.size(), QSize(320, 240));
    QCOMPARE(b.size(), QSize(320, 240));
    // Counts pixels in the lowest quarter, 320 x 60 = 19200 of them. A grey difference above 60 is
    // well beyond compression noise, and more than 200 such pixels are needed for a line of text.
    int changed = 0;
    for (int y = 180; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            changed += qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 60;
    QVERIFY2(changed > 200, qPrintable(QString::number(changed)));
    // After the subtitle's end the pictures agree again.
    const QImage a2 = frameAt(plain, 1.8);
    const QImage b2 = frameAt(burned, 1.8);
    // The same count after the subtitle's end. A few pixels are allowed, because the two files
    // were compressed differently up to this point.
    int later = 0;
    for (int y = 180; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            later += qAbs(qGray(a2.pixel(x, y)) - qGray(b2.pixel(x, y))) > 60;
    QVERIFY2(later < 20, qPrintable(QString::number(later)));
}

// ---------------------------------------------------------------------------------------
// Picture settings on the quadrant clip (red | green over blue | white, 320x240).

namespace {
// The pure colours that went into the fixture. Decoded pictures come near them but seldom match
// exactly, so the tests compare with near() or with thresholds.
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
} // namespace

void TstConvert::cropAndZoom_data() {
    QTest::addColumn<int>("zoom");
    // A null rectangle leaves the crop of the input untouched.
    QTest::addColumn<QRect>("crop");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QColor>("colour");
    // A 4:3 picture in a 16:9 frame of 320x180.
    QTest::newRow("full stretches: no bars") << 0 << QRect() << 320 << 180 << QPoint(5, 40) << kRed;
    QTest::newRow("full keeps the quadrants")
        << 0 << QRect() << 320 << 180 << QPoint(5, 170) << kBlue;
    // Letterbox keeps the 4:3 shape: at a height of 180 the picture is 240 wide, which leaves bars
    // of 40 columns on both sides. x = 30 is in the left bar.
    QTest::newRow("letterbox bar") << 1 << QRect() << 320 << 180 << QPoint(30, 40) << kBlack;
    // x = 50 is just past the 40 columns of the bar. Together with the row above it pins down the
    // bar's edge.
    QTest::newRow("letterbox picture") << 1 << QRect() << 320 << 180 << QPoint(50, 40) << kRed;
    // The right bar begins at 40 + 240 = 280, so 290 lies in it.
    QTest::newRow("letterbox right bar")
        << 1 << QRect() << 320 << 180 << QPoint(290, 140) << kBlack;
    // Pan and scan fills the width: the picture becomes 320x240 and loses 60 lines in height, so
    // even the corners show the picture.
    QTest::newRow("pan and scan fills") << 4 << QRect() << 320 << 180 << QPoint(3, 3) << kRed;
    QTest::newRow("pan and scan fills right")
        << 4 << QRect() << 320 << 180 << QPoint(316, 176) << kWhite;
    // Medium lies between the two: there is still a bar at x = 10, but it has ended before x = 30,
    // which the next row looks at.
    QTest::newRow("medium: narrower bar") << 5 << QRect() << 320 << 180 << QPoint(10, 90) << kBlack;
    QTest::newRow("medium: picture where letterbox has a bar")
        << 5 << QRect() << 320 << 180 << QPoint(30, 40) << kRed;
    // A 16:9 frame of a 4:3 crop.
    QTest::newRow("crop to the green quadrant")
        << 0 << QRect(160, 0, 160, 120) << 160 << 120 << QPoint(80, 60) << kGreen;
    // The crop of 80x40 is doubled to 160x80, so the point (120, 60) shows the source at (120 +
    // 60, 100 + 30) = (180, 130). That is right of 160 and below 120, in the white quadrant.
    QTest::newRow("crop across the middle")
        << 0 << QRect(120, 100, 80, 40) << 160 << 80 << QPoint(120, 60) << kWhite;
    // The rectangle starts beyond the 320x240 picture and shares no pixel with it. It is ignored
    // rather than reported as an error.
    QTest::newRow("crop outside is the whole picture")
        << 0 << QRect(400, 400, 50, 50) << 320 << 240 << QPoint(300, 20) << kGreen;
}

void TstConvert::cropAndZoom() {
    QFETCH(int, zoom);
    QFETCH(QRect, crop);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QPoint, point);
    QFETCH(QColor, colour);
    CIInput in = inputFor(mvtest::fixture("convert/quadrants.mp4"));
    in.zoomMode = zoom;
    if (!crop.isNull())
        in.crop = CICrop{crop.x(), crop.y(), crop.width(), crop.height()};
    const QString file = tagFile("zoom", "mp4");
    const RunResult r = convert(outputFor(file, "mp4", "libx264", "", width, height), {in});
    QVERIFY2(r.stopped && !r.error, qPrintable(r.log.join('\n')));
    const QImage image = frameAt(file, 0.2);
    QCOMPARE(image.size(), QSize(width, height));
    // The mean of a 5x5 square around the point evens out compression noise. The points nearest
    // the edge, (3, 3) and (316, 176), still leave the square inside the frame.
    const QColor got = meanColor(image, QRect(point - QPoint(2, 2), QSize(5, 5)));
    QVERIFY2(near(got, colour), qPrintable(got.name()));
}

void TstConvert::colourEffects_data() {
    QTest::addColumn<double>("brightness");
    QTest::addColumn<double>("contrast");
    QTest::addColumn<double>("hue");
    QTest::addColumn<double>("saturation");
    QTest::addColumn<int>("flags");
    // Names the branch of the test that judges the picture. A word that no branch knows ends in
    // the last one, which wants the colours unchanged.
    QTest::addColumn<QString>("check");
    QTest::newRow("brighter") << 50.0 << 0.0 << 0.0 << 0.0 << int(CIEditFlag_Default) << "brighter";
    QTest::newRow("darker") << -50.0 << 0.0 << 0.0 << 0.0 << int(CIEditFlag_Default) << "darker";
    QTest::newRow("grey") << 0.0 << 0.0 << 0.0 << -100.0 << int(CIEditFlag_Default) << "grey";
    // Either green or blue may take over from red, so the check does not depend on the direction
    // in which hue is counted.
    QTest::newRow("hue turns red")
        << 0.0 << 0.0 << 66.7 << 0.0 << int(CIEditFlag_Default) << "notred";
    QTest::newRow("less contrast")
        << 0.0 << -60.0 << 0.0 << 0.0 << int(CIEditFlag_Default) << "flatter";
    // Brightness and saturation are both set, but without the effect flag neither may touch the
    // picture.
    QTest::newRow("effects off by flag")
        << 50.0 << 0.0 << 0.0 << -100.0 << int(CIEditFlag_Default & ~CIEditFlag_Effect)
        << "unchanged";
}

void TstConvert::colourEffects() {
    QFETCH(double, brightness);
    QFETCH(double, contrast);
    QFETCH(double, hue);
    QFETCH(double, saturation);
    QFETCH(int, flags);
    QFETCH(QString, check);
    CIInput in = inputFor(mvtest::fixture("convert/quadrants.mp4"));
    in.editFlags = flags;
    in.effect.brightness = brightness;
    in.effect.contrast = contrast;
    in.effect.hue = hue;
    in.effect.saturation = saturation;
    const QString file = tagFile("fx", "mp4");
    const RunResult r = convert(outputFor(file, "mp4", "libx264", "", 320, 240), {in});
    QVERIFY2(r.stopped && !r.error, qPrintable(r.log.join('\n')));
    const QImage image = frameAt(file, 0.2);
    // The squares lie well inside their quadrants, away from the borders at x = 160 and y = 120
    // where colours run into each other.
    const QColor red = meanColor(image, QRect(60, 40, 20, 20));
    const QColor blue = meanColor(image, QRect(60, 160, 20, 20));
    const QColor white = meanColor(image, QRect(220, 160, 20, 20));
    // The three colours go into the failure message together, because one alone rarely shows which
    // setting went wrong.
    const QString seen =
        QStringLiteral("red %1 blue %2 white %3").arg(red.name(), blue.name(), white.name());
    // qGray weighs blue lightly: pure blue gives 39, so brighter means above 79. Blue is used here
    // because white has no room to rise. For the same reason darker looks at white, which starts
    // at 255. Less contrast has to pull both ends towards the middle.
    if (check == "brighter")
        QVERIFY2(qGray(blue.rgb()) > qGray(kBlue.rgb()) + 40, qPrintable(seen));
    else if (check == "darker")
        QVERIFY2(qGray(white.rgb()) < 180, qPrintable(seen));
    else if (check == "grey")
        QVERIFY2(qAbs(red.red() - red.green()) < 25 && qAbs(red.red() - red.blue()) < 25,
                 qPrintable(seen));
    else if (check == "notred")
        QVERIFY2(red.red() < 150 && (red.green() > 150 || red.blue() > 150), qPrintable(seen));
    else if (check == "flatter")
        QVERIFY2(qGray(white.rgb()) < 230 && qGray(blue.rgb()) > qGray(kBlue.rgb()),
                 qPrintable(seen));
    else
        QVERIFY2(near(red, kRed) && near(blue, kBlue), qPrintable(seen));
}

void TstConvert::watermark_data() {
    QTest::addColumn<int>("transparency");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("opaque") << 0 << int(CIEditFlag_Default) << QColor(255, 0, 0);
    // Half red and half white: red stays 255, while green and blue fall to the middle between 0
    // and 255, about 128.
    QTest::newRow("half transparent over white")
        << 50 << int(CIEditFlag_Default) << QColor(255, 128, 128);
    QTest::newRow("fully transparent") << 100 << int(CIEditFlag_Default) << kWhite;
    QTest::newRow("off by flag") << 0 << int(CIEditFlag_Default & ~CIEditFlag_WaterMark) << kWhite;
}

void TstConvert::watermark() {
    QFETCH(int, transparency);
    QFETCH(int, flags);
    QFETCH(QColor, expected);
    // A red picture made here, placed over the white quadrant at its own rectangle.
    const QString png = outPath("mark.png");
    // The picture is 20x10 but its rectangle is 80x60, so it has to be stretched to the rectangle
    // and not drawn at its own size or shape.
    QImage mark(20, 10, QImage::Format_ARGB32);
    mark.fill(kRed);
    QVERIFY(mark.save(png));
    // The record holds a bare pointer into this array, so the array has to live and stay unchanged
    // until AddTask() has taken the path.
    QByteArray pngPath = png.toUtf8();
    CIInput in = inputFor(mvtest::fixture("convert/quadrants.mp4"));
    in.editFlags = flags;
    in.watermark.file = pngPath.constData();
    in.watermark.left = 200;
    in.watermark.top = 150;
    in.watermark.width = 80;
    in.watermark.height = 60;
    in.watermark.transparency = transparency;
    const QString file = tagFile("mark", "mp4");
    const COOutput out = outputFor(file, "mp4", "libx264", "", 320, 240);
    // The session is run by hand here instead of through convert(), because the path has to be
    // overwritten between AddTask() and Start().
    QFFConverterWrapper session;
    // Attached before Start(), so that a stop signal cannot be missed.
    QSignalSpy stopped(&session, &QFFConverterWrapper::convertStopped);
    QVERIFY(session.Init(QString(), false, QSize(), 0));
    session.AddTask(&out, &in);
    pngPath.fill('x'); // the session keeps its own copy of the path
    QVERIFY(session.Start());
    QVERIFY(stopped.wait(30000));
    // The first argument of the signal tells whether the run failed.
    QCOMPARE(stopped.first().at(0).toBool(), false);
    const QImage image = frameAt(file, 0.2);
    // The mark covers x 200 to 279 and y 150 to 209, so this square is wholly inside it. The
    // second square lies right of it and below it, still in the white quadrant.
    const QColor inside = meanColor(image, QRect(230, 170, 20, 20));
    const QColor outside = meanColor(image, QRect(290, 220, 20, 15));
    QVERIFY2(near(inside, expected, 45), qPrintable(inside.name()));
    QVERIFY2(near(outside, kWhite), qPrintable(outside.name()));
}

void TstConvert::video3D_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("swap");
    QTest::addColumn<QSize>("size");
    // Where each eye shows the red quadrant's right edge region (x = 162 of a 320 frame):
    // the left eye, shifted left, already shows green there; the right eye still red.
    QTest::addColumn<QPoint>("leftEye");
    QTest::addColumn<QPoint>("rightEye");
    // The full layout puts two pictures of 320 next to each other, so the right eye's point lies
    // 320 further on. Without parallax both points would be green, as x = 162 is just right of the
    // border at 160.
    QTest::newRow("side by side") << 1 << false << QSize(640, 240) << QPoint(162, 60)
                                  << QPoint(320 + 162, 60);
    // The frame stays the same and the two pictures change places, so the two points are
    // exchanged.
    QTest::newRow("side by side, eyes swapped")
        << 1 << true << QSize(640, 240) << QPoint(320 + 162, 60) << QPoint(162, 60);
    // Each eye is squeezed to 160 columns: 162 becomes 81, and the second picture starts at 160.
    QTest::newRow("side by side half")
        << 2 << false << QSize(320, 240) << QPoint(81, 60) << QPoint(160 + 81, 60);
    QTest::newRow("top and bottom")
        << 3 << false << QSize(320, 480) << QPoint(162, 60) << QPoint(162, 240 + 60);
    QTest::newRow("top and bottom half")
        << 4 << false << QSize(320, 240) << QPoint(162, 30) << QPoint(162, 120 + 30);
    // Both eyes share one picture, so there is one point to look at. The negative point tells the
    // test so.
    QTest::newRow("red/cyan anaglyph")
        << 12 << false << QSize(320, 240) << QPoint(162, 60) << QPoint(-1, -1);
}

void TstConvert::video3D() {
    QFETCH(int, type);
    QFETCH(bool, swap);
    QFETCH(QSize, size);
    QFETCH(QPoint, leftEye);
    QFETCH(QPoint, rightEye);
    CIInput in = inputFor(mvtest::fixture("convert/quadrants.mp4"));
    in.editFlags |= CIEditFlag_Video3D;
    in.video3D.type = type;
    in.video3D.depth = 25; // 16 pixels of parallax on 320
    in.video3D.switchLeftRight = swap;
    const QString file = tagFile("3d", "mp4");
    const RunResult r = convert(outputFor(file, "mp4", "libx264", "", 320, 240), {in});
    QVERIFY2(r.stopped && !r.error, qPrintable(r.log.join('\n')));
    const QImage image = frameAt(file, 0.2);
    // The profile asks for 320x240 in all rows. The full layouts double one side of that, the half
    // layouts and the anaglyph keep it.
    QCOMPARE(image.size(), size);
    const QColor left = meanColor(image, QRect(leftEye - QPoint(1, 1), QSize(3, 3)));
    if (rightEye.x() < 0) {
        // Red from the left eye (green there: no red), green and blue from the right eye
        // (red there: none): dark.
        QVERIFY2(qGray(left.rgb()) < 70, qPrintable(left.name()));
        // There is no second point to measure, and (-1, -1) lies outside the picture.
        return;
    }
    const QColor right = meanColor(image, QRect(rightEye - QPoint(1, 1), QSize(3, 3)));
    QVERIFY2(near(left, kGreen, 60), qPrintable(left.name()));
    QVERIFY2(near(right, kRed, 60), qPrintable(right.name()));
}

// Converts the same sound three times: unchanged, at volume 128, which is half of the neutral 256,
// and with that volume still set but the effect flag off. FLAC is lossless, so the measured levels
// differ by the volume setting alone.
void TstConvert::volume() {
    CIInput in = inputFor(mvtest::fixture("convert/quadrants.mp4"));
    const QString full = outPath("vol_full.mka");
    const QString half = outPath("vol_half.mka");
    const QString off = outPath("vol_off.mka");
    QVERIFY(!convert(outputFor(full, "matroska", "", "flac"), {in}).error);
    in.effect.volume = 128;
    QVERIFY(!convert(outputFor(half, "matroska", "", "flac"), {in}).error);
    in.editFlags &= ~CIEditFlag_Effect;
    QVERIFY(!convert(outputFor(off, "matroska", "", "flac"), {in}).error);
    const double a = audioRms(full);
    const double b = audioRms(half);
    const double c = audioRms(off);
    // An amplitude of 1/16 has an effective level of about 0.044. The check also keeps a silent
    // file from reaching the divisions below.
    QVERIFY2(a > 0.02, qPrintable(QString::number(a))); // a sine at 1/16 of full scale
    QVERIFY2(qAbs(b / a - 0.5) < 0.02, qPrintable(QString::number(b / a)));
    // The volume is still 128 here, so a ratio of 1 shows that the flag switches the sound setting
    // off along with the picture settings.
    QVERIFY2(qAbs(c / a - 1.0) < 0.02, qPrintable(QString::number(c / a)));
}

void TstConvert::aspect_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("aspectNum");
    QTest::addColumn<int>("aspectDen");
    // The shape of one pixel: the wanted picture shape divided by the frame's width over height.
    QTest::addColumn<double>("sar");
    QTest::newRow("square pixels by default") << "clip.mp4" << 320 << 240 << 0 << 0 << 1.0;
    // 16/9 divided by 320/240 gives 4/3, so the pixels are wider than high.
    QTest::newRow("16:9 on a 4:3 frame") << "clip.mp4" << 320 << 240 << 16 << 9 << 4.0 / 3.0;
    // With neither size nor shape given, the frame and its pixel shape are carried over from the
    // source.
    QTest::newRow("anamorphic source kept as source")
        << "anamorphic.mp4" << 0 << 0 << 0 << 0 << 64.0 / 45.0;
    // Once a size is given, the pixels become square and the source's pixel shape is worked into
    // the scaling.
    QTest::newRow("anamorphic source to square pixels")
        << "anamorphic.mp4" << 640 << 360 << 0 << 0 << 1.0;
}

void TstConvert::aspect() {
    QFETCH(QString, source);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, aspectNum);
    QFETCH(int, aspectDen);
    QFETCH(double, sar);
    CIInput in = inputFor(mvtest::fixture(source));
    const QString file = tagFile("aspect", "mp4");
    COOutput out = outputFor(file, "mp4", "libx264", "", width, height);
    out.aspectNum = aspectNum;
    out.aspectDen = aspectDen;
    const RunResult r = convert(out, {in});
    QVERIFY2(r.stopped && !r.error, qPrintable(r.log.join('\n')));
    const MediaFacts f = inspect(file);
    QVERIFY2(qAbs(f.sar - sar) < 0.01, qPrintable(QString::number(f.sar)));
}

// ---------------------------------------------------------------------------------------
// Extra parameters.

void TstConvert::extraParams_data() {
    QTest::addColumn<QString>("params");
    // Text that must appear in the log. An empty string means that the log is not checked.
    QTest::addColumn<QString>("logged");
    // The expected distance between keyframes in frames, or -1 where the parameters set none.
    QTest::addColumn<int>("keyInterval");
    QTest::newRow("encoder option") << "-g 5"
                                    << "" << 5;
    // Names may carry a stream suffix, and two parameters for different streams can stand in one
    // line.
    QTest::newRow("stream suffix") << "-g:v 10 -b:a 64k"
                                   << "" << 10;
    // The unknown name is reported together with its value skipped, so the pair after it is still
    // read correctly.
    QTest::newRow("unknown name") << "-nosuchoption 3 -g 5"
                                  << "unknown parameter -nosuchoption" << 5;
    // The name is known but the encoder cannot read the value. The parameter is dropped and the
    // conversion goes on.
    QTest::newRow("refused value") << "-g banana"
                                   << "Ignoring the parameter -g banana" << -1;
    QTest::newRow("shell text stays text") << "-g 5 ; rm -rf /tmp/x `reboot`"
                                           << "not a -name value pair" << 5;
    // The switch asks for an encoder of other hardware. It is answered with a line in the log, and
    // the output must still be H.264 from the chosen encoder.
    QTest::newRow("cuda switch without nvidia") << "-flags2 cudae"
                                                << "NVIDIA hardware encoding" << -1;
    QTest::newRow("ati switch without amd") << "-flags2 +atie"
                                            << "AMD hardware encoding" << -1;
    QTest::newRow("muxer option") << "-movflags +faststart"
                                  << "" << -1;
    QTest::newRow("preset file") << "-vpre keys5"
                                 << "" << 5;
    // A preset that does not exist costs a log line and not the conversion.
    QTest::newRow("missing preset file") << "-vpre nosuch"
                                         << "cannot be read" << -1;
}

void TstConvert::extraParams() {
    QFETCH(QString, params);
    QFETCH(QString, logged);
    QFETCH(int, keyInterval);
    CIInput in = inputFor(mvtest::fixture("clip.mp4"));
    const QString file = tagFile("params", "mp4");
    COOutput out = outputFor(file, "mp4", "libx264", "aac", 160, 120);
    ffSetRecordText(out.extraParams, params.toLocal8Bit());
    // A preset folder with one preset of the encoder.
    const QString presets = outPath("presets");
    // Runs again for each row. An existing folder is fine for mkpath(), and opening the file for
    // writing empties it first.
    QDir().mkpath(presets);
    // The preset is found by the encoder's name, a hyphen and the name given to -vpre: keys5 with
    // libx264 leads to this file.
    QFile preset(presets + "/libx264-keys5.ffpreset");
    QVERIFY(preset.open(QIODevice::WriteOnly));
    preset.write("# every fifth frame a keyframe\ng=5\n");
    // Closed before the conversion starts, as the session reads the file from disk.
    preset.close();
    const RunResult r = convert(out, {in}, {}, 60000, false, presets);
    QVERIFY2(r.stopped && !r.error, qPrintable(r.log.join('\n')));
    if (!logged.isEmpty())
        QVERIFY2(r.log.join('\n').contains(logged), qPrintable(r.log.join('\n')));
    const MediaFacts f = inspect(file);
    QCOMPARE(f.videoCodec, QStringLiteral("h264"));
    // Two seconds at 25 fps. No parameter in the table may cost or add a frame.
    QCOMPARE(f.videoFrames, 50);
    if (keyInterval > 0) {
        // Count keyframes: 50 frames with a keyframe every n.
        AVFormatContext* fmt = nullptr;
        // Reading packets is enough here, since the container marks keyframes and nothing has to
        // be decoded.
        QVERIFY(avformat_open_input(&fmt, QFile::encodeName(file).constData(), nullptr, nullptr) ==
                0);
        AVPacket* pkt = av_packet_alloc();
        int keys = 0;
        // A negative result ends the loop, at the end of the file as well as on a read error.
        while (av_read_frame(fmt, pkt) >= 0) {
            if (fmt->streams[pkt->stream_index]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
                (pkt->flags & AV_PKT_FLAG_KEY))
                ++keys;
            // The same packet is used again for the next read, so its data has to be released
            // after each round, whichever stream it belongs to.
            av_packet_unref(pkt);
        }
        av_packet_free(&pkt);
        avformat_close_input(&fmt);
        // With an interval of 5 the keyframes are frames 0, 5 and so on up to 45, which makes 10.
        // The division has no remainder for the intervals in the table; another interval would
        // need rounding up.
        QCOMPARE(keys, 50 / keyInterval);
    }
}

QTEST_MAIN(TstConvert)
#include "tst_convert.moc"
