// mvconvert --convert with the edits of the command line and with a saved task list, run as a
// script runs it: the durations, sizes and pixels of what it writes, and values it refuses
// before anything is written.

#include "FFRecords.h"
#include "MvTestSupport.h"
#include "QFFPreviewWrapper.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// Four minutes for one run of the program.
constexpr int kRunTimeoutMs = 240000;

// The exit code is -1 when the program did not start or finish in time, -2 when it crashed,
// otherwise its own. A test that expects 0 or 2 therefore fails in both special cases.
struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

// The offscreen platform lets the program run without a display. A non-empty `configHome` points
// XDG_CONFIG_HOME at a folder of the test, so that settings and the saved list are read from
// there.
QProcessEnvironment environment(const QString& configHome) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!configHome.isEmpty())
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    return env;
}

// Runs the program to its end and collects both output streams. Without `configHome` the child
// uses the configuration folder of the surrounding environment.
Result run(const QStringList& args, const QString& configHome = QString()) {
    QProcess process;
    process.setProcessEnvironment(environment(configHome));
    process.start(QStringLiteral(MVCONVERT_EXECUTABLE), args);
    Result result;
    if (!process.waitForStarted() || !process.waitForFinished(kRunTimeoutMs)) {
        // The second wait lets the killed process end before QProcess is destroyed. The exit code
        // keeps its initial -1.
        process.kill();
        process.waitForFinished();
        result.err = QStringLiteral("mvconvert did not finish");
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

// A macro, not a function, because the pointer from qPrintable lives only until the end of the
// full expression. Both streams go into a single arg() call, so a "%1" printed by the program is
// not taken for a place marker.
#define DUMP(result)                                                                               \
    qPrintable(QStringLiteral("exit %1\n--- stdout\n%2--- stderr\n%3")                             \
                   .arg((result).exitCode)                                                         \
                   .arg((result).out, (result).err))

// A file that cannot be read reports a duration of -1, which is outside the tolerance of each
// duration check below.
AVFileMediaInfo probe(const QString& path) {
    AVFileMediaInfo info{};
    if (!QFFPreviewWrapper::GetFileInfo(path, &info))
        info.duration = -1;
    return info;
}

// The RGB colour of one pixel of the frame at `seconds`, decoded by the ffmpeg tool.
QColor pixelAt(const QString& path, double seconds, const QPoint& at, const QSize& size) {
    QProcess ffmpeg;
    // The frame arrives as bare RGB bytes without a header, so `size` must be the true size of the
    // picture; a wrong width would address another pixel.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-ss", QString::number(seconds), "-i", path, "-frames:v", "1",
                  "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    if (!ffmpeg.waitForFinished(30000))
        return QColor();
    const QByteArray raw = ffmpeg.readAllStandardOutput();
    // Three bytes per pixel, row by row: for (240, 180) in a 320 pixel wide frame it is (180 * 320
    // + 240) * 3 = 173520 of 230400 bytes. Less than a whole frame gives an invalid colour, which
    // reads as black and so fails the comparison with red.
    const qsizetype offset = (qsizetype(at.y()) * size.width() + at.x()) * 3;
    if (raw.size() < qsizetype(size.width()) * size.height() * 3 || offset + 2 >= raw.size())
        return QColor();
    return QColor(quint8(raw.at(offset)), quint8(raw.at(offset + 1)), quint8(raw.at(offset + 2)));
}

// Leaves room for what lossy encoding and colour conversion change: each channel may be off by up
// to 39, so a red of 216 still passes for 255 and 215 does not.
bool near(const QColor& colour, const QColor& expected) {
    return qAbs(colour.red() - expected.red()) < 40 &&
           qAbs(colour.green() - expected.green()) < 40 &&
           qAbs(colour.blue() - expected.blue()) < 40;
}

// Hidden files are listed too, so an output wrongly named ".mp4" is counted and not overlooked.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

// Qt Test calls each private slot as a test, with initTestCase first; a slot ending in _data
// supplies the rows for the slot of the same name. Tests share the source clips but each writes
// into a folder of its own, so they do not depend on their order.
class TstCliEdits : public QObject {
    Q_OBJECT

private:
    // Removed with all its contents when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_long;      // 10 s, 640x360, 25 fps
    QString m_clip;      // 2 s, 320x240
    QString m_quadrants; // 1 s, red | green / blue | white, 320x240

    // Empties the folder as well as creating it. Tests with several rows ask for the same name
    // each time, and files left by the previous row would spoil their file counts.
    QString freshFolder(const QString& name) {
        const QString path = m_dir.filePath(name);
        QDir(path).removeRecursively();
        QDir().mkpath(path);
        return path;
    }

private slots:
    // A failure in here keeps Qt Test from running the other tests, which all need the folder and
    // the clips.
    void initTestCase() {
        mvtest::enterTestMode();
        QVERIFY(m_dir.isValid());
        m_long = mvtest::fixture("clip10s.mp4");
        m_clip = mvtest::fixture("clip.mp4");
        m_quadrants = mvtest::fixture("convert/quadrants.mp4");
    }

    // Three parts joined: one file as long as the parts together, within a frame.
    void trimMerged() {
        const QString out = freshFolder("trim-merged");
        // The three ranges also cover the ways to write a time: whole seconds, fractions and
        // hours:minutes:seconds.
        const Result r = run({"--convert", "--profile", "101", "--output-dir", out, "--trim",
                              "1-2.5", "--trim", "00:00:04-00:00:05", "--trim", "7.2-9", m_long});
        QVERIFY2(r.exitCode == 0, DUMP(r));
        const QStringList files = filesIn(out);
        QCOMPARE(files.size(), 1);
        const AVFileMediaInfo info = probe(QDir(out).filePath(files.first()));
        // The parts last 1.5 + 1 + 1.8 = 4.3 s. One frame at 25 fps is 0.04 s, and 1e-6 absorbs
        // the rounding of doubles.
        QVERIFY2(qAbs(info.duration - 4.3) <= 0.04 + 1e-6,
                 qPrintable(QString::number(info.duration)));
    }

    // One file per part, each as long as its part.
    void trimSeparate() {
        const QString out = freshFolder("trim-separate");
        const Result r = run({"--convert", "--profile", "101", "--output-dir", out, "--trim", "2-3",
                              "--trim", "5-7.5", "--trim-separate", m_long});
        QVERIFY2(r.exitCode == 0, DUMP(r));
        const QStringList files = filesIn(out);
        QCOMPARE(files.size(), 2);
        QList<double> durations;
        for (const QString& file : files)
            durations.append(probe(QDir(out).filePath(file)).duration);
        // Sorted so that the check does not depend on how the files are named: 1 s for the part
        // 2-3 comes before 2.5 s for 5-7.5.
        std::sort(durations.begin(), durations.end());
        QVERIFY2(qAbs(durations.at(0) - 1.0) <= 0.04 + 1e-6,
                 qPrintable(QString::number(durations.at(0))));
        QVERIFY2(qAbs(durations.at(1) - 2.5) <= 0.04 + 1e-6,
                 qPrintable(QString::number(durations.at(1))));
    }

    // A part shorter than half a second converts that part, not the rest of the file; so do
    // many short parts joined.
    void shortTrims_data() {
        // `trims` goes into the command line as it stands; `duration` is the sum of the parts, for
        // the second row 3 * 0.2 = 0.6 s.
        QTest::addColumn<QStringList>("trims");
        QTest::addColumn<double>("duration");
        QTest::newRow("0.3 s") << QStringList{"--trim", "1-1.3"} << 0.3;
        QTest::newRow("three of 0.2 s joined")
            << QStringList{"--trim", "1-1.2", "--trim", "3-3.2", "--trim", "5-5.2"} << 0.6;
    }

    void shortTrims() {
        QFETCH(QStringList, trims);
        QFETCH(double, duration);
        const QString out = freshFolder("short-trims");
        const Result r = run(QStringList{"--convert", "--profile", "101", "--output-dir", out} +
                             trims + QStringList{m_long});
        QVERIFY2(r.exitCode == 0, DUMP(r));
        const QStringList files = filesIn(out);
        QCOMPARE(files.size(), 1);
        const AVFileMediaInfo info = probe(QDir(out).filePath(files.first()));
        // Two frames at 25 fps are allowed here, against one in the tests with longer parts.
        QVERIFY2(qAbs(info.duration - duration) <= 0.08 + 1e-6,
                 qPrintable(QString::number(info.duration)));
    }

    // Two sources joined in the order given, under the name asked for.
    void mergeWithName() {
        const QString out = freshFolder("merge");
        // The "%1" in the name is deliberate input: it must reach the file name as typed and not
        // be filled in as a place marker.
        const Result r = run({"--convert", "--profile", "101", "--output-dir", out, "--merge",
                              "--output-name", "joined %1", m_clip, m_long});
        QVERIFY2(r.exitCode == 0, DUMP(r));
        // Comparing the whole list also proves that no second file was written.
        QCOMPARE(filesIn(out), QStringList{"joined %1.mp4"});
        const AVFileMediaInfo info = probe(QDir(out).filePath("joined %1.mp4"));
        // 2 s and 10 s joined give 12 s; had either source been dropped, the result would be far
        // outside the tolerance.
        QVERIFY2(qAbs(info.duration - 12.0) <= 0.08, qPrintable(QString::number(info.duration)));
    }

    // The red quarter of the picture fills the whole output frame: red where green, blue and
    // white were.
    void cropKeepsTheRectangle() {
        const QString out = freshFolder("crop");
        // The rectangle 160x120 at 0,0 is exactly the red quarter of the 320x240 picture.
        const Result r = run({"--convert", "--profile", "101", "--output-dir", out, "--crop",
                              "0,0,160,120", "--zoom", "full", m_quadrants});
        QVERIFY2(r.exitCode == 0, DUMP(r));
        const QString file = QDir(out).filePath("quadrants.mp4");
        const AVFileMediaInfo info = probe(file);
        // Checked before any pixel is read, since pixelAt relies on this size to find its bytes.
        QCOMPARE(info.width, 320);
        QCOMPARE(info.height, 240);
        const QSize size(info.width, info.height);
        // The centres of the four quarters, away from the edges where colours could blend. An
        // uncropped picture would show green at (240, 60).
        for (const QPoint& at :
             {QPoint(80, 60), QPoint(240, 60), QPoint(80, 180), QPoint(240, 180)})
            QVERIFY2(near(pixelAt(file, 0.5, at, size), Qt::red),
                     qPrintable(pixelAt(file, 0.5, at, size).name()));
    }

    // Values no row can take: exit 2, a reason, and nothing written.
    void refusedValues_data() {
        // Each row is run against the 2 s, 320x240 clip. `reason` is a piece of the expected
        // message, in some rows just the name of the option.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("reason");
        QTest::newRow("end before start")
            << QStringList{"--trim", "5-2"} << "ends before it starts";
        QTest::newRow("not a time") << QStringList{"--trim", "a-b"} << "not a time range";
        // 300 + 100 = 400 lies beyond the width of 320, and 200 + 100 = 300 beyond the height of
        // 240.
        QTest::newRow("crop outside the frame")
            << QStringList{"--crop", "300,200,100,100"} << "does not lie inside";
        QTest::newRow("crop not a rectangle") << QStringList{"--crop", "1,2,3"} << "not a crop";
        // 2147483647 + 16 does not fit in a 32-bit int, so a bounds check that simply adds offset
        // and width would overflow. The next row does the same with the size: 8 + 2147483647.
        QTest::newRow("crop at the largest int")
            << QStringList{"--crop", "2147483647,0,16,16"} << "does not lie inside";
        QTest::newRow("crop of the largest size")
            << QStringList{"--crop", "8,8,2147483647,2147483647"} << "does not lie inside";
        QTest::newRow("unknown zoom") << QStringList{"--zoom", "wide"} << "--zoom";
        QTest::newRow("unknown deinterlace")
            << QStringList{"--deinterlace", "maybe"} << "--deinterlace";
        QTest::newRow("volume") << QStringList{"--volume", "loud"} << "--volume";
        QTest::newRow("no such audio track") << QStringList{"--audio-track", "3"} << "audio track";
        QTest::newRow("no subtitles to keep") << QStringList{"--subtitle", "1"} << "no subtitles";
        // The range itself is well formed; it is refused because the clip ends at 2 s.
        QTest::newRow("trim after the end") << QStringList{"--trim", "20-30"} << "starts after";
        QTest::newRow("separate without trim") << QStringList{"--trim-separate"} << "--trim";
    }

    void refusedValues() {
        QFETCH(QStringList, args);
        QFETCH(QString, reason);
        const QString out = freshFolder("refused");
        const Result r =
            run(QStringList{"--convert", "--output-dir", out} + args + QStringList{m_clip});
        // Exactly 2 is required: a crash or a timeout shows as -2 or -1 in Result and must not
        // pass for a refusal.
        QVERIFY2(r.exitCode == 2, DUMP(r));
        QVERIFY2(r.err.contains(reason), DUMP(r));
        // The folder was emptied beforehand, so even a partly written or hidden file would show up
        // here.
        QCOMPARE(filesIn(out), QStringList());
    }

    // A list saved by one run is converted by another: its trimmed row as saved.
    void convertsASavedList() {
        const QString out = freshFolder("list");
        const QString list = m_dir.filePath("saved.json");
        // Size and modification time are taken from the real file, so that the list describes the
        // source as it is now. They are stored as doubles, the number type of JSON.
        QJsonObject source{
            {"path", m_long},
            {"size", double(QFileInfo(m_long).size())},
            {"modified", double(QFileInfo(m_long).lastModified().toMSecsSinceEpoch())}};
        QJsonObject row{
            {"kind", "trimmed"},
            {"name", "Part"},
            {"merge", true},
            {"checked", 2},
            {"source", source},
            {"segments", QJsonArray{QJsonObject{{"start", 1}, {"end", 3}}}},
            {"outputs",
             QJsonArray{QJsonObject{
                 {"profile", 101}, {"name", "from list"}, {"locked", true}, {"checked", 2}}}}};
        QJsonObject document{
            {"format", "mvconvert-task-list"}, {"version", 1}, {"rows", QJsonArray{row}}};
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(document).toJson());
        file.close();

        // Neither profile nor name is given on the command line; both have to come from the row's
        // "outputs".
        const Result r = run({"--convert", "--output-dir", out, "--list", list});
        QVERIFY2(r.exitCode == 0, DUMP(r));
        QCOMPARE(filesIn(out), QStringList{"from list.mp4"});
        const AVFileMediaInfo info = probe(QDir(out).filePath("from list.mp4"));
        // The saved segment runs from 1 to 3, so 2 s are expected and not the 10 s of the whole
        // source.
        QVERIFY2(qAbs(info.duration - 2.0) <= 0.04 + 1e-6,
                 qPrintable(QString::number(info.duration)));

        // A list file that does not exist must end with the same exit code as a bad value.
        const Result missing = run({"--convert", "--output-dir", out, "--list", list + ".none"});
        QVERIFY2(missing.exitCode == 2, DUMP(missing));
    }

    // A saved row of two outputs whose second name is empty (as a faulty restore once wrote
    // it): both files are written under names of their own, never a hidden ".mp4".
    void emptyNameInAListIsNoFileName() {
        const QString out = freshFolder("empty-name");
        const QString list = m_dir.filePath("empty-name.json");
        QJsonObject source{
            {"path", m_clip},
            {"size", double(QFileInfo(m_clip).size())},
            {"modified", double(QFileInfo(m_clip).lastModified().toMSecsSinceEpoch())}};
        // Both outputs use profile 101 and thus the same extension, so a replacement name that
        // repeated "clip" would make them share one file.
        QJsonObject row{
            {"kind", "file"},
            {"name", "clip"},
            {"checked", 2},
            {"source", source},
            {"outputs", QJsonArray{QJsonObject{{"profile", 101}, {"name", "clip"}, {"checked", 2}},
                                   QJsonObject{{"profile", 101}, {"name", ""}, {"checked", 2}}}}};
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{"format", "mvconvert-task-list"},
                                             {"version", 2},
                                             {"rows", QJsonArray{row}}})
                       .toJson());
        file.close();
        const Result r = run({"--convert", "--output-dir", out, "--list", list});
        QVERIFY2(r.exitCode == 0, DUMP(r));
        const QStringList files = filesIn(out);
        // Two files show that neither output was lost or written over the other; the loop then
        // rules out a name that is nothing but an extension.
        QCOMPARE(files.size(), 2);
        for (const QString& name : files)
            QVERIFY2(!name.startsWith('.'), qPrintable(files.join(", ")));
    }

    // A stop signal while the window restores a long list, at once or a little later: the
    // window ends by itself, and every row is still in the saved list, none set aside. "At
    // once" is before the program's first line: the signal waits, blocked, until the program
    // unblocks it, which it does only once its handlers are in place.
    void stoppedDuringRestoreKeepsEveryRow_data() {
        // Milliseconds between the start of the process and the signal. The later two are rough
        // points in the startup, and the expected outcome is the same for all three.
        QTest::addColumn<int>("afterMs");
        QTest::newRow("at once") << 0;
        QTest::newRow("while the window starts") << 200;
        QTest::newRow("while loading") << 700;
    }

    void stoppedDuringRestoreKeepsEveryRow() {
        QFETCH(int, afterMs);
        const QString config = freshFolder("config-stop");
        // The list is put where the window looks for it under the XDG_CONFIG_HOME passed to it, so
        // it is restored without any argument.
        const QString listFile = config + "/mvconvert/tasklist.json";
        QVERIFY(QDir().mkpath(config + "/mvconvert"));
        constexpr int kRows = 150;
        QJsonObject source{
            {"path", m_clip},
            {"size", double(QFileInfo(m_clip).size())},
            {"modified", double(QFileInfo(m_clip).lastModified().toMSecsSinceEpoch())}};
        QJsonArray rows;
        for (int i = 0; i < kRows; ++i)
            rows.append(QJsonObject{
                {"kind", "file"}, {"name", "clip"}, {"checked", 2}, {"source", source}});
        QFile file(listFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            QJsonDocument(
                QJsonObject{{"format", "mvconvert-task-list"}, {"version", 2}, {"rows", rows}})
                .toJson());
        file.close();

        QProcess window;
        window.setProcessEnvironment(environment(config));
        // Runs in the child between fork and exec. A blocked signal mask survives exec, so a
        // SIGTERM sent early stays pending and is not lost; without the block its default action
        // would kill the program before its handlers exist. Only async-signal-safe calls are
        // allowed at this point, which these are.
        window.setChildProcessModifier([] {
            sigset_t stops;
            sigemptyset(&stops);
            sigaddset(&stops, SIGTERM);
            ::sigprocmask(SIG_BLOCK, &stops, nullptr);
        });
        // Started without arguments, so it opens its window instead of converting.
        window.start(QStringLiteral(MVCONVERT_EXECUTABLE), QStringList{});
        QVERIFY(window.waitForStarted());
        if (afterMs > 0)
            QTest::qWait(afterMs);
        ::kill(pid_t(window.processId()), SIGTERM);
        QVERIFY2(window.waitForFinished(60000), "the window is still running");
        // A process ended by the signal itself would count as CrashExit; NormalExit shows that the
        // program handled it and left in its own way.
        QCOMPARE(window.exitStatus(), QProcess::NormalExit);
        QFile saved(listFile);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Read back after the exit, so this is the list as the program left it: all 150 rows,
        // wherever the restore was interrupted. A missing "notRestored" reads as an empty array
        // and passes.
        const QJsonObject document = QJsonDocument::fromJson(saved.readAll()).object();
        QCOMPARE(document.value("rows").toArray().size(), kRows);
        QVERIFY(document.value("notRestored").toArray().isEmpty());
    }

    // The window killed while it saves: the list on disk is always a whole one.
    void killedDuringSaveKeepsAWholeList() {
        const QString config = freshFolder("config-kill");
        const QString listFile = config + "/mvconvert/tasklist.json";
        QVERIFY(QDir().mkpath(config + "/mvconvert"));
        QJsonArray rows;
        // One row for each of the three source clips, which is the count expected after each kill.
        for (const QString& path : {m_clip, m_long, m_quadrants}) {
            QJsonObject source{
                {"path", path},
                {"size", double(QFileInfo(path).size())},
                {"modified", double(QFileInfo(path).lastModified().toMSecsSinceEpoch())}};
            rows.append(QJsonObject{{"kind", "file"},
                                    {"name", QFileInfo(path).baseName()},
                                    {"checked", 2},
                                    {"source", source}});
        }
        QFile file(listFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            QJsonDocument(
                QJsonObject{{"format", "mvconvert-task-list"}, {"version", 1}, {"rows", rows}})
                .toJson());
        file.close();

        // Killed at once, and killed right after a save has begun replacing the file.
        for (const bool afterSave : {false, true}) {
            // Taken before the window starts, so that any later save shows as a changed time. The
            // second round begins with the file the first one left behind.
            const QDateTime before = QFileInfo(listFile).lastModified();
            QProcess window;
            window.setProcessEnvironment(environment(config));
            window.start(QStringLiteral(MVCONVERT_EXECUTABLE), QStringList{});
            QVERIFY(window.waitForStarted());
            // Polls for up to 30 s until the file on disk has a new modification time; the kill
            // follows directly.
            if (afterSave)
                QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(listFile).lastModified() != before, 30000);
            ::kill(pid_t(window.processId()), SIGKILL);
            // SIGKILL cannot be caught, so the window gets no chance to finish or tidy up a save.
            QVERIFY(window.waitForFinished(10000));
            QFile saved(listFile);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            const QJsonDocument json = QJsonDocument::fromJson(saved.readAll());
            // A file cut off in the middle would not parse and give no object; the row count below
            // then rules out a valid but shortened list.
            QVERIFY(json.isObject());
            QCOMPARE(json.object().value("rows").toArray().size(), 3);
        }
    }
};

// Supplies main() for the class above. The moc output has to be included after it because a class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstCliEdits)
#include "tst_cli_edits.moc"
