// What mvconvert keeps of a source: run as a user runs it (the shipped profiles, the
// command line), read back with ffprobe. Sound tracks with their languages, subtitles in the
// container's own format, chapters at their times, the file's tags and the colour
// description.

#include "MvTestSupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Qt's own default for waitForFinished() is 30 seconds, which a conversion may exceed.
constexpr int kRunTimeoutMs = 240000;

// An exitCode of -1 means that the program did not start or did not end in time, -2 that it
// crashed; other values are the program's own. Callers can thus treat anything but 0 as a failure.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// Runs a program to its end and collects both output channels. A non-empty configHome redirects
// the settings folder of the child process; ffprobe is run without one.
Run runTool(const QString& program, const QStringList& args, const QString& configHome = {}) {
    QProcess process;
    // Starting from the system environment keeps PATH and the like, which finding ffprobe by its
    // bare name depends on.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!configHome.isEmpty())
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    process.setProcessEnvironment(env);
    process.start(program, args);
    Run run;
    if (!process.waitForStarted() || !process.waitForFinished(kRunTimeoutMs)) {
        // After kill() the second wait lets the process really end before the QProcess object is
        // destroyed. A program that never started takes this way too and gets the same message.
        process.kill();
        process.waitForFinished();
        run.err = program + QStringLiteral(" did not finish");
        return run;
    }
    // QProcess defines exitCode() only for a normal exit, so a crash gets a value of its own.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.out = process.readAllStandardOutput();
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// ffprobe's view of a file: streams, chapters and the container's tags.
QJsonObject probe(const QString& path) {
    const Run run =
        runTool(QStringLiteral("ffprobe"), {"-v", "error", "-show_streams", "-show_chapters",
                                            "-show_format", "-of", "json", path});
    // Output that is not valid JSON gives an empty object, so a failed probe shows up in the
    // callers as missing streams or tags.
    return QJsonDocument::fromJson(run.out).object();
}

// A tag by name, whatever case the container stores it in.
QString tag(const QJsonObject& owner, const QString& name) {
    // An owner without tags gives an empty object here, the loop does not run, and the result is
    // an empty string.
    const QJsonObject tags = owner.value("tags").toObject();
    for (auto it = tags.begin(); it != tags.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value().toString();
    }
    return QString();
}

// Keeps the order of the file, so index 0 is the first stream of that type. The list is empty when
// there is none, which is why callers compare its size before they index it.
QList<QJsonObject> streamsOf(const QJsonObject& info, const QString& type) {
    QList<QJsonObject> found;
    for (const QJsonValue& s : info.value("streams").toArray()) {
        if (s.toObject().value("codec_type").toString() == type)
            found << s.toObject();
    }
    return found;
}

} // namespace

class TstKeptStreams : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void videoContainersKeepEverything_data();
    void videoContainersKeepEverything();
    void soundFilesKeepTheirTags_data();
    void soundFilesKeepTheirTags();
    void dvdTitleKeepsChaptersAndLanguages();
    void tracksChosenOnTheCommandLine_data();
    void tracksChosenOnTheCommandLine();

private:
    QString convert(const QString& source, int profile, const QStringList& more = {});

    // Holds one output folder per conversion and the config folder that the runs share; it is
    // deleted together with the test object.
    QTemporaryDir m_dir;
};

void TstKeptStreams::initTestCase() {
    // All output paths are built from this folder. Qt Test skips the test functions when
    // initTestCase() fails, so none of them runs without it.
    QVERIFY(m_dir.isValid());
}

// The DVD's title 1 has chapters at 0, 2 and 4 s (cut where its picture groups start) and
// English and German sound; its program stream says nothing of either.
void TstKeptStreams::dvdTitleKeepsChaptersAndLanguages() {
    const QString file = convert(mvtest::fixture("discs/dvd"), 102, {"--title", "1"});
    QVERIFY(!file.isEmpty());
    const QJsonObject info = probe(file);
    const QJsonArray chapters = info.value("chapters").toArray();
    QCOMPARE(chapters.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const double start = chapters[i].toObject().value("start_time").toString().toDouble();
        QVERIFY2(qAbs(start - 2.0 * i) < 0.25, qPrintable(QString::number(start)));
    }
    const QList<QJsonObject> audio = streamsOf(info, "audio");
    QCOMPARE(audio.size(), 2);
    QCOMPARE(tag(audio[0], "language"), QString("eng"));
    QCOMPARE(tag(audio[1], "language"), QString("ger"));
}

void TstKeptStreams::tracksChosenOnTheCommandLine_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("audioLanguages");
    QTest::addColumn<QStringList>("subtitleLanguages");
    // Track numbers count from 1, so --audio-track 2 leaves the German track of the English and
    // German pair.
    QTest::newRow("second sound track only, no subtitles")
        << QStringList{"--audio-track", "2", "--subtitle", "none"} << QStringList{"ger"}
        << QStringList{};
    QTest::newRow("second subtitle stream only")
        << QStringList{"--subtitle", "2"} << QStringList{"eng", "ger"} << QStringList{"ger"};
    // The burned subtitle becomes part of the picture, and the other subtitle is not carried along
    // either: the expected list of subtitle streams is empty.
    QTest::newRow("first subtitle burned in")
        << QStringList{"--burn-subtitle", "1"} << QStringList{"eng", "ger"} << QStringList{};
}

void TstKeptStreams::tracksChosenOnTheCommandLine() {
    QFETCH(QStringList, options);
    QFETCH(QStringList, audioLanguages);
    QFETCH(QStringList, subtitleLanguages);
    const QString file = convert(mvtest::fixture("kept/full.mkv"), 102, options);
    QVERIFY(!file.isEmpty());
    const QJsonObject info = probe(file);
    // Comparing whole lists checks number, order and languages at once. A stream without a
    // language adds an empty string and so still counts.
    QStringList audio;
    for (const QJsonObject& s : streamsOf(info, "audio"))
        audio << tag(s, "language");
    QStringList subtitles;
    for (const QJsonObject& s : streamsOf(info, "subtitle"))
        subtitles << tag(s, "language");
    QCOMPARE(audio, audioLanguages);
    QCOMPARE(subtitles, subtitleLanguages);
}

// Returns the path of the one file that the run wrote, or an empty string on failure. The callers
// do the QVERIFY, since that macro leaves its function with a bare return, which does not compile
// in one that returns a QString.
QString TstKeptStreams::convert(const QString& source, int profile, const QStringList& more) {
    // The options are part of the folder name, as in 102--subtitle2, because several tests use
    // profile 102. Sharing a folder would put more than one file in it and break the count at the
    // end.
    const QString out = m_dir.filePath(QString::number(profile) + more.join(QString()));
    QDir().mkpath(out);
    QStringList args{"--convert",    source, "--profile", QString::number(profile),
                     "--output-dir", out};
    args << more;
    const Run run = runTool(QStringLiteral(MVCONVERT_EXECUTABLE), args, m_dir.filePath("config"));
    if (run.exitCode != 0) {
        qWarning().noquote() << run.err;
        return QString();
    }
    // No file and more than one file are both failures and give the empty string.
    const QStringList files = QDir(out).entryList(QDir::Files);
    return files.size() == 1 ? QDir(out).filePath(files.first()) : QString();
}

// The source has two subtitle streams. The MKV rows expect subrip and ass, while MP4 and WebM
// expect both streams in the one text format of the container.
void TstKeptStreams::videoContainersKeepEverything_data() {
    QTest::addColumn<int>("profile");
    QTest::addColumn<QStringList>("subtitleCodecs");
    QTest::newRow("MP4") << 101 << QStringList{"mov_text", "mov_text"};
    QTest::newRow("MKV") << 102 << QStringList{"subrip", "ass"};
    QTest::newRow("WebM") << 103 << QStringList{"webvtt", "webvtt"};
    QTest::newRow("lossless archive MKV") << 602 << QStringList{"subrip", "ass"};
    QTest::newRow("web 720p MP4") << 501 << QStringList{"mov_text", "mov_text"};
}

void TstKeptStreams::videoContainersKeepEverything() {
    QFETCH(int, profile);
    QFETCH(QStringList, subtitleCodecs);
    const QString file = convert(mvtest::fixture("kept/full.mkv"), profile);
    QVERIFY(!file.isEmpty());
    const QJsonObject info = probe(file);

    const QList<QJsonObject> video = streamsOf(info, "video");
    QCOMPARE(video.size(), 1);
    // A field that is absent from the probe reads as an empty string, so a lost colour description
    // fails here.
    QCOMPARE(video[0].value("color_primaries").toString(), QString("bt709"));
    QCOMPARE(video[0].value("color_transfer").toString(), QString("bt709"));
    QCOMPARE(video[0].value("color_space").toString(), QString("bt709"));

    const QList<QJsonObject> audio = streamsOf(info, "audio");
    QCOMPARE(audio.size(), 2);
    QCOMPARE(tag(audio[0], "language"), QString("eng"));
    QCOMPARE(tag(audio[1], "language"), QString("ger"));

    const QList<QJsonObject> subtitles = streamsOf(info, "subtitle");
    QCOMPARE(subtitles.size(), 2);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(subtitles[i].value("codec_name").toString(), subtitleCodecs[i]);
    QCOMPARE(tag(subtitles[0], "language"), QString("eng"));
    QCOMPARE(tag(subtitles[1], "language"), QString("ger"));

    const QJsonArray chapters = info.value("chapters").toArray();
    QCOMPARE(chapters.size(), 3);
    const QStringList titles{"One", "Two", "Three"};
    for (int i = 0; i < 3; ++i) {
        const QJsonObject c = chapters[i].toObject();
        // The chapters of this source start at 0, 1 and 2 seconds, so the loop index is also the
        // expected time.
        QVERIFY2(qAbs(c.value("start_time").toString().toDouble() - i) < 0.05,
                 qPrintable(c.value("start_time").toString()));
        QCOMPARE(tag(c, "title"), titles[i]);
    }

    const QJsonObject format = info.value("format").toObject();
    QCOMPARE(tag(format, "title"), QString("Kept Title"));
    QCOMPARE(tag(format, "artist"), QString("Kept Artist"));
}

void TstKeptStreams::soundFilesKeepTheirTags_data() {
    QTest::addColumn<int>("profile");
    QTest::newRow("MP3") << 301;
    QTest::newRow("AAC") << 302;
    QTest::newRow("Opus") << 305;
    QTest::newRow("MP3 V0") << 309;
    QTest::newRow("Opus 160k") << 308;
    QTest::newRow("ALAC") << 311;
}

void TstKeptStreams::soundFilesKeepTheirTags() {
    QFETCH(int, profile);
    const QString file = convert(mvtest::fixture("kept/tagged.flac"), profile);
    QVERIFY(!file.isEmpty());
    // Ogg keeps its comments with the stream, the other containers with the file.
    const QJsonObject info = probe(file);
    QJsonObject format = info.value("format").toObject();
    // The first audio stream takes the place of the format object only if that has no tags at all.
    // The empty check comes first because first() must not be called on an empty list.
    if (!format.contains("tags") && !streamsOf(info, "audio").isEmpty())
        format = streamsOf(info, "audio").first();
    QCOMPARE(tag(format, "title"), QString("Flac Title"));
    QCOMPARE(tag(format, "artist"), QString("Flac Artist"));
    QCOMPARE(tag(format, "album"), QString("Flac Album"));
    // Comparing the beginning leaves room for a track total, as in 7/12; the date below may
    // likewise go on after the year.
    QVERIFY2(tag(format, "track").startsWith("7"), qPrintable(tag(format, "track")));
    QVERIFY2(tag(format, "date").startsWith("2023"), qPrintable(tag(format, "date")));
    QCOMPARE(tag(format, "comment"), QString("Flac Comment"));
}

// The conversions and probes run as separate processes, so this one needs no GUI application
// object.
QTEST_GUILESS_MAIN(TstKeptStreams)
#include "tst_keptstreams.moc"
