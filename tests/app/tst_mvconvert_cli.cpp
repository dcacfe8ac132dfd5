/*
 * Runs the mvconvert executable as a child process and judges it from outside: by exit status,
 * printed text and the files found in the output folder. Most tests go through a helper that runs
 * the program to its end and returns both output streams, while the tests for signals, kills and
 * simultaneous runs drive a QProcess themselves so that they can act in the middle of a run.
 * Outputs are probed with the preview wrapper, and folders are compared before and after by
 * content hash and modification time. All tests share one temporary folder whose source files are
 * made once before the first test. Tests that count files use an output folder of their own,
 * because a file left by another test would change the names mvconvert picks.
 */
#include "FFRecords.h"
#include "MvTestSupport.h"
#include "QFFPreviewWrapper.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Four minutes, applied to each single wait and not to a test as a whole. A test that starts
// several runs can take a multiple of it.
constexpr int kRunTimeoutMs = 240000;

// The exit code stays -1 when the program did not start or finish in time, and is -2 when it
// crashed. Neither can match the 0, 1 or 2 the tests expect, so both show up as plain failures.
struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the executable with the test's environment (offscreen, private home) and no terminal.
Result runMvconvert(const QStringList& args, const QString& workingDir = QString(),
                    const QStringList& extraEnv = {}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Each entry is split at its first '=', and later ones stay in the value. An entry such as
    // "DISPLAY=" sets the variable to an empty value, overriding the inherited one, and does not
    // remove it.
    for (const QString& entry : extraEnv)
        env.insert(entry.section('=', 0, 0), entry.section('=', 1));
    process.setProcessEnvironment(env);
    // Only relative paths in the arguments depend on this; infoAsJson uses it to pass a bare file
    // name.
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    process.start(QStringLiteral(MVCONVERT_EXECUTABLE), args);
    Result result;
    // Waiting also drains the child's output into QProcess's buffers, so a talkative run cannot
    // stall on a full pipe.
    if (!process.waitForStarted() || !process.waitForFinished(kRunTimeoutMs)) {
        // The child has to be gone before the QProcess goes out of scope, hence the second wait
        // after the kill.
        process.kill();
        process.waitForFinished();
        result.err = QStringLiteral("mvconvert did not finish: ") + process.errorString();
        return result;
    }
    // The exit code means something only after a normal exit; a run ended by a signal is mapped to
    // -2.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

// A file that cannot be opened gives an empty array, which differs from any real SHA-256 result of
// 32 bytes. The whole file is read into memory, which suits small test clips.
QByteArray digest(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Path -> (content hash, modification time) of every file in a folder.
QMap<QString, QPair<QByteArray, QDateTime>> snapshot(const QString& folder) {
    // The key is the bare file name. Two snapshots are equal only if names, contents and times all
    // agree, so an added or lost file shows as well as a changed one.
    QMap<QString, QPair<QByteArray, QDateTime>> files;
    // Hidden files are listed too, so a leftover temporary file counts as a difference. Subfolders
    // are not entered.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& info : entries)
        files.insert(info.fileName(), {digest(info.filePath()), info.lastModified()});
    return files;
}

// Fills a file with 4096 bytes from a fixed formula, so each run of the tests sees the same
// content: byte 0 is 0, byte 1 is 7919 % 251 = 138, byte 2 is 25. A short write gives false.
bool writeBroken(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray junk;
    for (int i = 0; i < 4096; ++i)
        junk.append(char((i * 7919) % 251));
    return file.write(junk) == junk.size();
}

// A macro and not a function, because qPrintable points into a temporary string that must live
// until the check using it is done. The two texts are passed to one arg() call, so a "%3" inside
// the program's own output is not taken for a place marker.
#define DUMP(result)                                                                               \
    qPrintable(QStringLiteral("exit %1\n--- stdout\n%2--- stderr\n%3")                             \
                   .arg((result).exitCode)                                                         \
                   .arg((result).out, (result).err))

} // namespace

// mvconvert as a script runs it: --convert on generated files with two profiles, what it
// prints, its exit status, the files it writes and the ones it must leave alone; and the
// other modes of the command line.
class TstMvconvertCli : public QObject {
    Q_OBJECT

private:
    // Holds every source and output folder of the tests and is removed with its contents when the
    // test object is destroyed.
    QTemporaryDir m_dir;
    // Starts with the three files below. The tests for parallel jobs add more copies later, so
    // code that lists this folder must not expect a fixed set.
    QString m_src;
    QString m_clip;
    QString m_broken;
    QString m_audio;

    // Starts a conversion of the 10 s clip into out and waits for its first progress line.
    static bool startUntilProgress(QProcess& process, const QString& out, QByteArray* seen) {
        // Profile 103 turns this clip into clip10s.webm, a name fileSavedDuringTheRunIsKept relies
        // on.
        process.start(
            QStringLiteral(MVCONVERT_EXECUTABLE),
            {"--convert", "--profile", "103", "--output-dir", out, mvtest::fixture("clip10s.mp4")});
        if (!process.waitForStarted())
            return false;
        // Output arrives in arbitrary pieces, so it is collected and the whole is searched for a
        // percent sign at a line's end. The state check ends the loop when the program exits
        // without printing one.
        while (!seen->contains("%\n") && process.state() == QProcess::Running) {
            process.waitForReadyRead(kRunTimeoutMs);
            *seen += process.readAllStandardOutput();
        }
        // True only says the program was running at this moment. It can still finish before the
        // caller acts, which is why the interrupting tests skip on exit code 0. What was read here
        // is gone from the process, so callers append later output to the same array.
        return process.state() == QProcess::Running;
    }

    // Probes an output and checks what a converted 2 s source must give.
    static void verifyOutput(const QString& path, bool video) {
        AVFileMediaInfo info{};
        // A failed check returns from this helper only: the test is marked as failed, but the
        // calling function goes on with its next line.
        QVERIFY2(QFFPreviewWrapper::GetFileInfo(path, &info), qPrintable(path));
        QCOMPARE(info.hasVideo != 0, video);
        QCOMPARE(info.audioCount, 1);
        // Encoded audio comes in whole frames, so a length rarely comes out exact. 2.2 s passes,
        // 2.3 s does not.
        QVERIFY2(qAbs(info.duration - 2.0) < 0.25, qPrintable(QString::number(info.duration)));
        if (video) {
            QCOMPARE(info.width, 320);
            QCOMPARE(info.height, 240);
        }
    }

private slots:
    void initTestCase() {
        // Comes before the first run because runMvconvert copies this process's environment at
        // each start.
        mvtest::enterTestMode();
        // False when the temporary folder could not be created; a failure in this function keeps
        // Qt Test from running the tests that need it.
        QVERIFY(m_dir.isValid());
        m_src = m_dir.filePath("src");
        QVERIFY(QDir().mkpath(m_src));
        m_clip = QDir(m_src).filePath("clip.mp4");
        m_broken = QDir(m_src).filePath("broken.mp4");
        m_audio = QDir(m_src).filePath("audio.mp3");
        QVERIFY(QFile::copy(mvtest::fixture("clip.mp4"), m_clip));
        QVERIFY(QFile::copy(mvtest::fixture("audio.mp3"), m_audio));
        QVERIFY(writeBroken(m_broken));
    }

    // A good clip, a broken file and an audio file with two profiles: four outputs, one
    // refusal with its reason, exit status 1. A second run into the same folder writes
    // renamed files and leaves the first outputs and the sources as they were.
    void convertTwiceIntoOneFolder() {
        const QString out = m_dir.filePath("out");
        // Taken before the first run and compared after the second, so one comparison covers both
        // runs.
        const auto sourcesBefore = snapshot(m_src);
        // One profile is chosen by number and the other by name. Two profiles times two readable
        // sources give the four outputs; the broken file counts as one refusal, not one per
        // profile.
        const QStringList args{"--convert",    "--profile", "101",  "--profile", "MP3 Audio",
                               "--output-dir", out,         m_clip, m_broken,    m_audio};
        const Result first = runMvconvert(args);
        QVERIFY2(first.exitCode == 1, DUMP(first));
        QVERIFY2(first.out.contains("Summary: 4 converted, 0 failed, 1 refused, 0 cancelled."),
                 DUMP(first));
        QVERIFY2(first.out.contains(QStringLiteral("Refused:\n  %1: ").arg(m_broken)), DUMP(first));
        const QDir outDir(out);
        for (const char* name : {"clip.mp4", "clip.mp3", "audio.mp4", "audio.mp3"}) {
            QVERIFY2(first.out.contains(QStringLiteral(" -> %1\n").arg(outDir.filePath(name))),
                     DUMP(first));
        }
        // One progress line per item as it goes.
        QVERIFY2(first.out.contains(QRegularExpression("\\[1/4\\] clip\\.mp4 -> .*clip\\.mp4\\n")),
                 DUMP(first));
        QVERIFY2(first.out.contains("  clip.mp4: 100%\n"), DUMP(first));
        // QDir sorts by name, so the expected list is in that order. Listing hidden files makes a
        // forgotten temporary file fail the comparison.
        QCOMPARE(outDir.entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"audio.mp3", "audio.mp4", "clip.mp3", "clip.mp4"}));
        verifyOutput(outDir.filePath("clip.mp4"), true);
        verifyOutput(outDir.filePath("clip.mp3"), false);
        // The same profile that keeps the clip's picture gives an MP4 without video here, since
        // the source has sound only.
        verifyOutput(outDir.filePath("audio.mp4"), false);
        verifyOutput(outDir.filePath("audio.mp3"), false);

        const auto outputsBefore = snapshot(out);
        QTest::qSleep(1100); // a rewrite would show in the modification times
        const Result second = runMvconvert(args);
        QVERIFY2(second.exitCode == 1, DUMP(second));
        QVERIFY2(second.out.contains("Summary: 4 converted, 0 failed, 1 refused, 0 cancelled."),
                 DUMP(second));
        for (const char* name : {"clip(1).mp4", "clip(1).mp3", "audio(1).mp4", "audio(1).mp3"}) {
            QVERIFY2(second.out.contains(QStringLiteral(" -> %1\n").arg(outDir.filePath(name))),
                     DUMP(second));
            // Only clip(1).mp4 meets both conditions: audio(1).mp4 fails the second and
            // clip(1).mp3 the first, so those two are checked as sound without picture.
            verifyOutput(outDir.filePath(name),
                         QString(name).endsWith(".mp4") && QString(name).startsWith("clip"));
        }
        const auto outputsAfter = snapshot(out);
        QCOMPARE(outputsAfter.size(), 8);
        // A missing key yields a default pair with an empty hash, so an output deleted by the
        // second run fails here just like a changed one.
        for (auto it = outputsBefore.cbegin(); it != outputsBefore.cend(); ++it)
            QCOMPARE(outputsAfter.value(it.key()), it.value());
        QCOMPARE(snapshot(m_src), sourcesBefore);
    }

    // --on-conflict overwrite replaces an existing output, but never a source: converting
    // into the source folder writes beside the source instead.
    void overwriteSparesSources() {
        const QString out = m_dir.filePath("out-overwrite");
        QVERIFY(QDir().mkpath(out));
        // The old content is plain text, so the later probe can succeed only if the file was
        // really replaced.
        QFile stale(QDir(out).filePath("clip.mp4"));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("not a video");
        // Closing writes the buffered text to disk before mvconvert looks at the folder.
        stale.close();

        const Result replaced =
            runMvconvert({"--convert", "--on-conflict", "overwrite", "--output-dir", out, m_clip});
        QVERIFY2(replaced.exitCode == 0, DUMP(replaced));
        QVERIFY2(replaced.out.contains("answered: Yes"), DUMP(replaced));
        verifyOutput(QDir(out).filePath("clip.mp4"), true);
        // The replaced file is the only one: no numbered copy beside it and no temporary file.
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{"clip.mp4"});

        const QString beside = m_dir.filePath("beside");
        QVERIFY(QDir().mkpath(beside));
        // The source carries the name the output would get in the same folder, which is the case
        // where overwriting would destroy it.
        const QString source = QDir(beside).filePath("clip.mp4");
        QVERIFY(QFile::copy(m_clip, source));
        const QByteArray before = digest(source);
        const Result spared = runMvconvert(
            {"--convert", "--on-conflict", "overwrite", "--output-dir", beside, source});
        QVERIFY2(spared.exitCode == 0, DUMP(spared));
        QCOMPARE(digest(source), before);
        verifyOutput(QDir(beside).filePath("clip(1).mp4"), true);

        // A folder in the output's place is not replaced, and no one says it would be: the
        // output takes the next free name.
        const QString blocked = m_dir.filePath("out-folder");
        // Creates a folder, not a file, under the name clip.mp4.
        QVERIFY(QDir().mkpath(QDir(blocked).filePath("clip.mp4")));
        const Result beside2 = runMvconvert(
            {"--convert", "--on-conflict", "overwrite", "--output-dir", blocked, m_clip});
        QVERIFY2(beside2.exitCode == 0, DUMP(beside2));
        QVERIFY2(!beside2.out.contains("is replaced"), DUMP(beside2));
        QVERIFY(QFileInfo(QDir(blocked).filePath("clip.mp4")).isDir());
        verifyOutput(QDir(blocked).filePath("clip(1).mp4"), true);
    }

    void exitStatus_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("stdoutPart");
        QTest::addColumn<QString>("stderrPart");

        // All rows write into this one folder, and more than one converts the same clip. Later
        // outputs therefore get numbered names, so a row should check status and text but not a
        // file name.
        const QString out = m_dir.filePath("out-status");
        QTest::newRow("one good file: 0")
            << QStringList{"--convert", "--output-dir", out, m_clip} << 0
            << "Summary: 1 converted, 0 failed, 0 refused, 0 cancelled."
            << "";
        // The reason for the one path goes to standard output, the closing message about the whole
        // run to standard error.
        QTest::newRow("a missing file is refused: 1")
            << QStringList{"--convert", "--output-dir", out, m_dir.filePath("nothing.mp4")} << 1
            << "No such file or folder."
            << "nothing was converted";
        QTest::newRow("no audio with --require-audio: 1")
            << QStringList{"--convert", "--require-audio", "--output-dir", out,
                           mvtest::fixture("silent.mp4")}
            << 1 << "Refused:"
            << "";
        QTest::newRow("unknown profile: 2")
            << QStringList{"--convert", "--profile", "Betamax", "--output-dir", out, m_clip} << 2
            << ""
            << "\"Betamax\"";
        // QProcess connects the child's input to a pipe, so there is no terminal on which a
        // question could be answered.
        QTest::newRow("ask without a terminal: 2")
            << QStringList{"--convert", "--on-conflict", "ask", "--output-dir", out, m_clip} << 2
            << ""
            << "terminal";
        QTest::newRow("unknown option: 2") << QStringList{"--frobnicate"} << 2 << ""
                                           << "frobnicate";
        QTest::newRow("convert without paths: 2") << QStringList{"--convert"} << 2 << ""
                                                  << "--help";
        // A named pipe is no file to convert, yet it exists: it is refused with its reason,
        // not dropped while the good file's success makes the run look complete.
        const QString pipe = m_dir.filePath("pipe.mp4");
        // mkfifo fails if the path exists, so the pipe is made only once. Nothing ever writes to
        // it, so a plain open for reading would block and the row would end in the time limit.
        if (!QFileInfo::exists(pipe))
            QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        QTest::newRow("a named pipe is refused: 1")
            << QStringList{"--convert", "--output-dir", out, pipe, m_clip} << 1
            << "Summary: 1 converted, 0 failed, 1 refused, 0 cancelled."
            << "";
        // The clip is given as the output folder, so a file stands where the folder would have to
        // be. The command line itself is well formed, hence 1 and not 2.
        QTest::newRow("output folder that is a file: 1")
            << QStringList{"--convert", "--output-dir", m_clip, m_audio} << 1 << ""
            << "cannot be created";
    }

    // Exit status 0 only when everything converted, 1 when something did not, 2 when the
    // command line cannot be used; the reason is printed.
    void exitStatus() {
        // Runs once for each row of exitStatus_data; the column names and types must match those
        // declared there.
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, stdoutPart);
        QFETCH(QString, stderrPart);
        const Result result = runMvconvert(args);
        QVERIFY2(result.exitCode == exitCode, DUMP(result));
        QVERIFY2(result.out.contains(stdoutPart), DUMP(result));
        QVERIFY2(result.err.contains(stderrPart), DUMP(result));
    }

    void listProfiles() {
        const Result result = runMvconvert({"--list-profiles"});
        QVERIFY2(result.exitCode == 0, DUMP(result));
        const QStringList lines = result.out.split('\n', Qt::SkipEmptyParts);
        QVERIFY(lines.size() > 10);
        // simplified() reduces the padding between columns to single spaces, so the column widths
        // may change without breaking this check.
        QCOMPARE(lines.first().simplified(), QStringLiteral("ID Group Name Extension"));
        // This is the profile that other tests select by its name, "MP3 Audio".
        QVERIFY(lines.contains(QRegularExpression("^301 +Audio +MP3 Audio +\\.mp3$")));
    }

    void infoAsJson() {
        // A bare name is resolved against the working folder, and the path reported below must be
        // the absolute one.
        const Result result = runMvconvert({"--info", "clip.mp4"}, m_src);
        QVERIFY2(result.exitCode == 0, DUMP(result));
        QJsonParseError error;
        // All of standard output is parsed, so any stray line printed beside the JSON makes the
        // parser report an error.
        const QJsonObject info = QJsonDocument::fromJson(result.out.toUtf8(), &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        QCOMPARE(info.value("path").toString(), m_clip);
        // Tighter than the limit for converted files, because this reads the source itself.
        QVERIFY(qAbs(info.value("duration").toDouble() - 2.0) < 0.1);
        QCOMPARE(info.value("hasVideo").toBool(), true);
        const QJsonObject video = info.value("video").toObject();
        QCOMPARE(video.value("width").toInt(), 320);
        QCOMPARE(video.value("height").toInt(), 240);
        QCOMPARE(video.value("frameRate").toDouble(), 25.0);
        const QJsonArray audio = info.value("audio").toArray();
        QCOMPARE(audio.size(), 1);
        QCOMPARE(audio.at(0).toObject().value("sampleRate").toInt(), 48000);
        QCOMPARE(audio.at(0).toObject().value("channels").toInt(), 2);

        const Result broken = runMvconvert({"--info", m_broken});
        QVERIFY2(broken.exitCode == 1, DUMP(broken));
        QVERIFY2(broken.err.contains("cannot be read"), DUMP(broken));
        // On failure nothing goes to standard output, so a script that parses it never meets a
        // partial document.
        QVERIFY(broken.out.trimmed().isEmpty());
    }

    void helpAndVersion() {
        const Result help = runMvconvert({"--help"});
        QVERIFY2(help.exitCode == 0, DUMP(help));
        for (const char* part : {"--convert", "--on-conflict", "--list-profiles", "Exit status"})
            QVERIFY2(help.out.contains(QLatin1String(part)), DUMP(help));
        const Result version = runMvconvert({"--version"});
        QVERIFY2(version.exitCode == 0, DUMP(version));
        // The version macro is joined to the text at compile time, so it has to be defined as a
        // string literal.
        QCOMPARE(version.out.trimmed(), QStringLiteral("mvconvert " MVCONVERT_VERSION));
    }

    // The window needs a display; without one the command says how to convert instead.
    void windowWithoutDisplay() {
        // Without --convert a path asks for the window. The empty values override what the child
        // would inherit, including the platform setting that lets the other tests run offscreen.
        const Result result =
            runMvconvert({m_clip}, QString(), {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY="});
        QVERIFY2(result.exitCode == 1, DUMP(result));
        QVERIFY2(result.err.contains("--convert"), DUMP(result));
    }

    // The German catalogue is chosen from the locale, and a conversion under the German
    // locale (decimal comma) gives a correct file.
    void germanFromTheLocale() {
        const QString out = m_dir.filePath("out-de");
        // LC_ALL outranks LANG, and LANGUAGE can decide the message language on its own. Setting
        // all three keeps the caller's environment from mixing in. The missing file supplies the
        // one refusal in the summary and the exit status 1.
        const Result result =
            runMvconvert({"--convert", "--output-dir", out, m_clip, m_dir.filePath("fehlt.mp4")},
                         QString(), {"LANG=de_DE.UTF-8", "LC_ALL=de_DE.UTF-8", "LANGUAGE=de"});
        QVERIFY2(result.exitCode == 1, DUMP(result));
        QVERIFY2(result.out.contains("Zusammenfassung: 1 umgewandelt, 0 fehlgeschlagen, 1 "
                                     "abgelehnt"),
                 DUMP(result));
        verifyOutput(QDir(out).filePath("clip.mp4"), true);
    }

    // Ctrl+C, a plain kill, a closed terminal and SIGQUIT stop the conversion the way Cancel
    // does: the unfinished file is removed and the run reports it as cancelled.
    void interruptRemovesTheUnfinishedFile_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGQUIT") << int(SIGQUIT);
    }

    void interruptRemovesTheUnfinishedFile() {
        QFETCH(int, signal);
        // The signal number is part of the name, so SIGTERM uses out-interrupt-15. Each row needs
        // its own folder because the last check expects it to be empty.
        const QString out =
            m_dir.filePath(QStringLiteral("out-interrupt-%1").arg(QString::number(signal)));
        QProcess process;
        QByteArray seen;
        QVERIFY(startUntilProgress(process, out, &seen));
        ::kill(pid_t(process.processId()), signal);
        QVERIFY(process.waitForFinished(kRunTimeoutMs));
        seen += process.readAllStandardOutput();
        // The clip can be done between the progress line and the signal. That run says nothing
        // about interruption, so it is skipped and not failed.
        if (process.exitCode() == 0)
            QSKIP("The conversion finished before the signal arrived.");
        // A process ended by the signal itself would be reported as CrashExit. A normal exit shows
        // that the program caught the signal and finished in its own way.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        QVERIFY2(seen.contains("1 cancelled."), seen.constData());
        // Includes hidden files, so the temporary file must be gone as well as the output.
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // A run killed outright leaves its hidden temporary file; the next run into the folder
    // removes it (its writer is gone) and leaves only its own output.
    void nextRunRemovesWhatAKilledRunLeft() {
        const QString out = m_dir.filePath("out-killed");
        QProcess process;
        QByteArray seen;
        QVERIFY(startUntilProgress(process, out, &seen));
        // Sends SIGKILL, which no program can catch, so the run gets no chance to clean up after
        // itself.
        process.kill();
        QVERIFY(process.waitForFinished(kRunTimeoutMs));
        // Without a leftover file there is nothing for the next run to remove, and the check below
        // would pass without proving anything.
        if (QDir(out).entryList(QDir::Files | QDir::Hidden).isEmpty())
            QSKIP("The killed run had not written its temporary file yet.");
        const Result next = runMvconvert({"--convert", "--output-dir", out, m_clip});
        QVERIFY2(next.exitCode == 0, DUMP(next));
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{"clip.mp4"});
    }

    // Two runs started together into one folder: both outputs are kept, under two names,
    // and each run reports the name its file got.
    void twoRunsAtOnceKeepBothOutputs() {
        const QString out = m_dir.filePath("out-together");
        QProcess first;
        QProcess second;
        // Both are started before either is waited for; waiting inside this loop would run them
        // one after the other.
        for (QProcess* p : {&first, &second})
            p->start(QStringLiteral(MVCONVERT_EXECUTABLE),
                     {"--convert", "--output-dir", out, m_clip});
        // Which run gets which name is a matter of timing, so the texts are joined and both lines
        // are looked for in the whole.
        QByteArray outputs;
        for (QProcess* p : {&first, &second}) {
            QVERIFY(p->waitForFinished(kRunTimeoutMs));
            const QByteArray text = p->readAllStandardOutput();
            QVERIFY2(p->exitCode() == 0, text.constData());
            outputs += text;
        }
        // The numbered name sorts first because '(' comes before '.'.
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"clip(1).mp4", "clip.mp4"}));
        verifyOutput(QDir(out).filePath("clip.mp4"), true);
        verifyOutput(QDir(out).filePath("clip(1).mp4"), true);
        for (const char* name : {"clip.mp4", "clip(1).mp4"}) {
            const QString line =
                QStringLiteral("  %1 -> %2\n").arg(m_clip, QDir(out).filePath(name));
            QVERIFY2(QString::fromLocal8Bit(outputs).contains(line), outputs.constData());
        }
    }

    // A file the user saves under the output's name while the run converts stays byte for
    // byte; the output takes the next free name and the summary says which.
    void fileSavedDuringTheRunIsKept() {
        const QString out = m_dir.filePath("out-during");
        QProcess process;
        QByteArray seen;
        QVERIFY(startUntilProgress(process, out, &seen));
        const QString target = QDir(out).filePath("clip10s.webm");
        const QByteArray users(4096, 'u');
        {
            QFile file(target);
            // NewOnly fails if the file exists, so this also shows that the run has not put its
            // own file under the final name yet.
            QVERIFY(file.open(QIODevice::NewOnly));
            QCOMPARE(file.write(users), users.size());
        }
        QVERIFY(process.waitForFinished(kRunTimeoutMs));
        seen += process.readAllStandardOutput();
        QVERIFY2(process.exitCode() == 0, seen.constData());
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), users);
        const QString numbered = QDir(out).filePath("clip10s(1).webm");
        QVERIFY2(seen.contains(QStringLiteral(" -> %1\n").arg(numbered).toLocal8Bit()),
                 seen.constData());
        // Larger than the user's 4096 bytes, which rules out both an empty file and a copy of that
        // one.
        QVERIFY(QFileInfo(numbered).size() > 10000);
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"clip10s(1).webm", "clip10s.webm"}));
    }

    // Names holding "%1", "%2" and "%%" are data: they load, get their numbered name on the
    // second run and show whole in every line the run prints.
    void percentInNames() {
        const QString src = m_dir.filePath("src-percent");
        const QString out = m_dir.filePath("out-percent");
        QVERIFY(QDir().mkpath(src));
        // A name put through arg() and then formatted again would lose these marks: in "50%1 off"
        // the next argument would replace the %1.
        const QStringList names{"50%1 off", "a%2b%1", "100%% sure"};
        QStringList paths;
        for (const QString& name : names) {
            paths << QDir(src).filePath(name + ".mp4");
            QVERIFY(QFile::copy(m_clip, paths.last()));
        }
        const Result first = runMvconvert(QStringList{"--convert", "--output-dir", out} + paths);
        QVERIFY2(first.exitCode == 0, DUMP(first));
        const Result second = runMvconvert(QStringList{"--convert", "--output-dir", out} + paths);
        QVERIFY2(second.exitCode == 0, DUMP(second));
        for (int i = 0; i < names.size(); ++i) {
            const QString again = QDir(out).filePath(names.at(i) + "(1).mp4");
            // The '%' after 100 is followed by a line break and not a digit, so arg() leaves it as
            // it is.
            QVERIFY2(first.out.contains(QStringLiteral("  %1: 100%\n").arg(names.at(i) + ".mp4")),
                     DUMP(first));
            // Both values go into one arg() call, which fills the markers in a single pass. With
            // two chained calls the second would write the output path into the "%1" of the source
            // name.
            QVERIFY2(
                first.out.contains(QStringLiteral("  %1 -> %2\n")
                                       .arg(paths.at(i), QDir(out).filePath(names.at(i) + ".mp4"))),
                DUMP(first));
            QVERIFY2(second.out.contains(QStringLiteral("  %1 -> %2\n").arg(paths.at(i), again)),
                     DUMP(second));
            verifyOutput(again, true);
        }
        // Three names from each of two runs.
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden).size(), 6);
    }

    // Control characters of a name never reach the terminal raw.
    void controlCharactersAreShownEscaped() {
        const QString src = m_dir.filePath("src-control");
        QVERIFY(QDir().mkpath(src));
        // The name holds an escape sequence that would colour a terminal and a carriage return
        // that would overwrite the line.
        const QString name = QStringLiteral("bell\x1b[31mred\rback.mp4");
        const QString path = QDir(src).filePath(name);
        QVERIFY(QFile::copy(m_clip, path));
        // The first path exists and its name appears in the lines about a conversion. The second
        // does not exist, so its bell character has to pass through the refusal.
        const Result result =
            runMvconvert({"--convert", "--output-dir", m_dir.filePath("out-control"), path,
                          QDir(src).filePath(QStringLiteral("missing\x07.mp4"))});
        QVERIFY2(result.exitCode == 1, DUMP(result));
        QVERIFY2(!result.out.contains(QChar(0x1b)) && !result.out.contains(QChar('\r')) &&
                     !result.out.contains(QChar(0x07)),
                 DUMP(result));
        // The escaped form is visible text: a backslash followed by "x1b" or "r".
        QVERIFY2(result.out.contains(QLatin1String("bell\\x1b[31mred\\rback.mp4")), DUMP(result));
        QVERIFY2(!result.err.contains(QChar(0x1b)), DUMP(result));
    }

    // A file whose name is not valid UTF-8 inside a folder is refused with the reason, never
    // passed over without a word.
    void folderWithAnUndecodableName() {
        const QString folder = m_dir.filePath("src-bytes");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(m_clip, QDir(folder).filePath("good.mp4")));
        // The bytes 0xff and 0xfe never occur in UTF-8, so the path is put together as raw bytes;
        // a QString could not carry this name.
        const QByteArray raw = QFile::encodeName(folder) + "/bad\xff\xfename.mp4";
        QFile source(m_clip);
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray bytes = source.readAll();
        // The file gets the content of a good clip, so only its name can be the reason for the
        // refusal. O_EXCL makes the call fail if the path is already taken.
        const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
        ::close(fd);
        // The folder is passed and not the file, so the name is met while the folder is read.
        const Result result =
            runMvconvert({"--convert", "--output-dir", m_dir.filePath("out-bytes"), folder});
        QVERIFY2(result.exitCode == 1, DUMP(result));
        QVERIFY2(result.out.contains("Summary: 1 converted, 0 failed, 1 refused, 0 cancelled."),
                 DUMP(result));
        QVERIFY2(result.out.contains("not valid UTF-8"), DUMP(result));
    }

    // The 5.1 profile takes a file whose 5.1 track is not the first one, and writes it as
    // the first track, before the file's other one.
    void surroundProfileTakesTheFittingTrack() {
        const QString out = m_dir.filePath("out-surround");
        const Result result = runMvconvert({"--convert", "--profile", "106", "--output-dir", out,
                                            mvtest::fixture("conditions/stereo-then-51.mkv")});
        QVERIFY2(result.exitCode == 0, DUMP(result));
        AVFileMediaInfo info{};
        QVERIFY(QFFPreviewWrapper::GetFileInfo(QDir(out).filePath("stereo-then-51.mkv"), &info));
        // Both tracks are kept, and only their order changes. Six channels are the five main ones
        // plus the low-frequency one.
        QCOMPARE(info.audioCount, 2);
        QCOMPARE(info.audio[0].channels, 6);
    }

    // A reader that stops early (mvconvert ... | head -n 1) ends the lines, not the work.
    void closedPipeKeepsConverting() {
        const QString out = m_dir.filePath("out-pipe");
        QProcess shell;
        // PIPESTATUS exists in bash but not in a plain sh. Its first entry is mvconvert's status,
        // while the pipeline alone would report that of head. The arguments after the command text
        // become $0, $1 and $2, so paths need no quoting of their own. A run killed by SIGPIPE
        // would give 128 + 13 = 141 here and not 0.
        shell.start(QStringLiteral("bash"),
                    {"-c",
                     "\"$0\" --convert --output-dir \"$1\" \"$2\" | head -n 1; "
                     "exit ${PIPESTATUS[0]}",
                     QStringLiteral(MVCONVERT_EXECUTABLE), out, m_clip});
        QVERIFY(shell.waitForFinished(kRunTimeoutMs));
        const QByteArray text = shell.readAllStandardOutput() + shell.readAllStandardError();
        QVERIFY2(shell.exitCode() == 0, text.constData());
        verifyOutput(QDir(out).filePath("clip.mp4"), true);
    }

    // Items converted side by side give the same files as one after another.
    void parallelJobs_data() {
        QTest::addColumn<QString>("jobs");
        QTest::newRow("one at a time") << QStringLiteral("1");
        QTest::newRow("four at once") << QStringLiteral("4");
    }
    void parallelJobs() {
        QFETCH(QString, jobs);
        const QString out = m_dir.filePath("out-jobs" + jobs);
        // Added to the shared source folder by the first row and reused by the second, because
        // QFile::copy does not overwrite.
        const QString second = m_dir.filePath("src/clip-two.mp4");
        if (!QFileInfo::exists(second))
            QVERIFY(QFile::copy(m_clip, second));
        const Result result =
            runMvconvert({"--convert", "--jobs", jobs, "--profile", "101", "--profile", "MP3 Audio",
                          "--output-dir", out, m_clip, second, m_audio});
        QVERIFY2(result.exitCode == 0, DUMP(result));
        // Three sources times two profiles.
        QVERIFY2(result.out.contains("Summary: 6 converted, 0 failed, 0 refused, 0 cancelled."),
                 DUMP(result));
        const QDir outDir(out);
        QCOMPARE(outDir.entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"audio.mp3", "audio.mp4", "clip-two.mp3", "clip-two.mp4", "clip.mp3",
                              "clip.mp4"}));
        verifyOutput(outDir.filePath("clip.mp4"), true);
        verifyOutput(outDir.filePath("clip-two.mp4"), true);
        verifyOutput(outDir.filePath("clip-two.mp3"), false);
        verifyOutput(outDir.filePath("audio.mp4"), false);
    }

    // A stop while four items convert side by side removes every unfinished file; what is
    // left in the folder are only complete outputs.
    void interruptDuringParallelItems() {
        const QString out = m_dir.filePath("out-interrupt-jobs");
        QStringList args{"--convert", "--jobs", "4", "--profile", "103", "--output-dir", out};
        // As many sources as jobs, so all four items can be in progress when the stop comes. The
        // copies are named long0.mp4 to long3.mp4.
        for (int i = 0; i < 4; ++i) {
            const QString copy = m_dir.filePath(QStringLiteral("src/long%1.mp4").arg(i));
            if (!QFileInfo::exists(copy))
                QVERIFY(QFile::copy(mvtest::fixture("clip10s.mp4"), copy));
            args.append(copy);
        }
        QProcess process;
        process.start(QStringLiteral(MVCONVERT_EXECUTABLE), args);
        QVERIFY(process.waitForStarted());
        QByteArray seen;
        // The same wait as in startUntilProgress, with other arguments. A progress line from any
        // one of the four items ends it.
        while (!seen.contains("%\n") && process.state() == QProcess::Running) {
            process.waitForReadyRead(kRunTimeoutMs);
            seen += process.readAllStandardOutput();
        }
        // Sends SIGTERM, one of the signals the single-file test covers.
        process.terminate();
        QVERIFY(process.waitForFinished(kRunTimeoutMs));
        seen += process.readAllStandardOutput();
        if (process.exitCode() == 0)
            QSKIP("The conversion finished before the signal arrived.");
        QCOMPARE(process.exitCode(), 1);
        // The count is left open, since some items may be complete by then: both "4 cancelled."
        // and "3 cancelled." match.
        QVERIFY2(seen.contains(" cancelled."), seen.constData());
        const QFileInfoList left = QDir(out).entryInfoList(QDir::Files | QDir::Hidden);
        for (const QFileInfo& file : left) {
            // A leading dot marks the hidden temporary file of an unfinished item.
            QVERIFY2(!file.fileName().startsWith('.'), qPrintable(file.fileName()));
            AVFileMediaInfo info{};
            QVERIFY2(QFFPreviewWrapper::GetFileInfo(file.filePath(), &info),
                     qPrintable(file.fileName()));
            // A file cut short by the stop could still be readable, so the full length is checked:
            // 9.9 s passes, 9.5 s does not.
            QVERIFY2(qAbs(info.duration - 10.0) < 0.25, qPrintable(file.fileName()));
        }
    }
};

// Supplies main() and runs the private slots as tests. The moc file has to be included after the
// class because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstMvconvertCli)
#include "tst_mvconvert_cli.moc"
