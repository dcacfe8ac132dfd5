// The conversion session's life: signals on the GUI thread, pause and continue, stop, the
// preview pictures, and the failures that must end in convertStopped(true, false) with the
// target untouched and no temporary file left behind.
#include "MvTestSupport.h"
#include "tst_convertsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace convtest;

// QtTest calls init() before each test function and before each data row, so a case starts in an
// empty folder of its own. That lets hiddenFiles() be compared with an empty list: a name found
// there was left by the conversion of this very case.
class TstConvertSession : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void startRulesAndStates();
    void pauseHoldsProgressAndContinueResumes();
    void stopLeavesNoFile_data();
    void stopLeavesNoFile();
    void brokenInputs_data();
    void brokenInputs();
    void tinyPicture();
    void inputVanishes_data();
    void inputVanishes();
    void fullDisk();
    void previewPictures_data();
    void previewPictures();
    void tasksRunInOrder();
    void destroyedWhileRunning();
    void deletedFromItsStopSignal();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // Names in the folder that start with a dot (temporary outputs).
    QStringList hiddenFiles() const {
        // Without QDir::Hidden the listing would leave dot files out and the leftover check would
        // pass with nothing to look at. The filter then removes the visible sources and targets
        // that a test puts there on purpose.
        return QDir(m_dir->path())
            .entryList(QDir::Files | QDir::Hidden)
            .filter(QRegularExpression("^\\."));
    }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TstConvertSession::initTestCase() {
    mvtest::enterTestMode();
}

void TstConvertSession::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Takes one session from idle through a run and back to idle. After the run Start() is refused for
// the same reason as at first: no task is queued.
void TstConvertSession::startRulesAndStates() {
    QFFConverterWrapper session;
    QCOMPARE(session.mvConverterState(), MvConverterIdle);
    QVERIFY(!session.Start()); // nothing to convert
    QVERIFY(!session.Pause());
    QVERIFY(!session.Continue());
    QVERIFY(!session.Stop());
    QImage image;
    QVERIFY(!session.retrieveOutputPicture(image));
    QVERIFY(session.Init(QString(), false, QSize(), 2));

    CIInput in = inputFor(mvtest::fixture("clip.mp4"));
    const COOutput out = outputFor(path("a.mp4"), "mp4", "libx264", "aac", 160, 120);
    session.AddTask(&out, &in);
    QSignalSpy started(&session, &QFFConverterWrapper::convertStarted);
    QSignalSpy stopped(&session, &QFFConverterWrapper::convertStopped);
    QVERIFY(session.Start());
    QVERIFY(session.mvConverterState() != MvConverterIdle);
    QVERIFY(!session.Init(QString(), false, QSize(), 0)); // not while running
    QVERIFY(stopped.wait(30000));
    QCOMPARE(started.size(), 1);
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(stopped.first().at(0).toBool(), false);
    QCOMPARE(stopped.first().at(1).toBool(), false);
    QCOMPARE(session.mvConverterState(), MvConverterIdle);
    QVERIFY(!session.Start()); // the task was used up
    QVERIFY(inspect(path("a.mp4")).ok);
}

// Pauses directly after the start, checks that nothing moves while held, then lets the job finish.
// Trimming to 3 s gives the end values to compare with: the last progress report is 3, and the
// decoded length lies between 2.95 and 3.05 s, so the pause neither loses nor repeats pictures
// beyond that margin.
void TstConvertSession::pauseHoldsProgressAndContinueResumes() {
    CIInput in = inputFor(mvtest::fixture("clip10s.mp4"));
    in.trimLength = 3.0;
    const QString file = path("paused.mp4");
    QFFConverterWrapper session;
    QList<int> progress;
    connect(&session, &QFFConverterWrapper::progressChanged, [&](int s) { progress << s; });
    QSignalSpy paused(&session, &QFFConverterWrapper::convertPaused);
    QSignalSpy started(&session, &QFFConverterWrapper::convertStarted);
    QSignalSpy stopped(&session, &QFFConverterWrapper::convertStopped);
    QVERIFY(session.Init(QString(), false, QSize(), 0));
    const COOutput out = outputFor(file, "mp4", "libx264", "aac", 160, 90);
    session.AddTask(&out, &in);
    QVERIFY(session.Start());
    QVERIFY(session.Pause());
    QVERIFY(paused.wait(10000));
    QCOMPARE(session.mvConverterState(), MvConverterPaused);
    QCoreApplication::processEvents(); // progress reported before the pause took hold
    // Taken after the event queue was emptied. Taken earlier, a report that was already queued
    // would arrive during the wait and look like progress made while paused.
    const int heldAt = progress.size();
    // A spy counts from its creation, so this one sees just what comes during the hold. Its wait()
    // runs the event loop for 300 ms, which gives a stray report the chance to arrive, and false
    // is the wanted result.
    QSignalSpy moved(&session, &QFFConverterWrapper::progressChanged);
    QVERIFY(!moved.wait(300)); // nothing moves while paused
    QCOMPARE(progress.size(), heldAt);
    QVERIFY(stopped.isEmpty());
    QVERIFY(!QFileInfo::exists(file));

    QVERIFY(session.Continue());
    QVERIFY(stopped.wait(30000));
    QCOMPARE(started.size(), 2); // the start, and the continue
    QCOMPARE(stopped.first().at(0).toBool(), false);
    QCOMPARE(progress.last(), 3);
    QVERIFY(qAbs(inspect(file).videoDuration - 3.0) < 0.05);
}

void TstConvertSession::stopLeavesNoFile_data() {
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("whilePaused");
    QTest::newRow("new target, paused") << false << true;
    QTest::newRow("new target, running") << false << false;
    QTest::newRow("existing target, paused") << true << true;
    QTest::newRow("existing target, running") << true << false;
}

void TstConvertSession::stopLeavesNoFile() {
    QFETCH(bool, existing);
    QFETCH(bool, whilePaused);
    const QString file = path("stopped.mp4");
    // The old target needn't be a video, since it is just hashed before and after. 4096 equal
    // bytes are enough to notice an overwrite, a truncation or a removal.
    if (existing) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'k'));
    }
    // For a missing file fileHash() returns an empty array, so the comparison after the run covers
    // both cases: a new target compares empty with empty, an existing one must give the same
    // digest.
    const QByteArray before = fileHash(file);
    CIInput in = inputFor(mvtest::fixture("clip10s.mp4"));
    const COOutput out = outputFor(file, "mp4", "libx264", "aac", 640, 360);
    // convert() calls this after Start() and before it waits for the end. A QVERIFY that fails in
    // here returns from the lambda only, not from the test, and convert() then goes on to wait for
    // the stop.
    const RunResult r = convert(out, {in}, [&](QFFConverterWrapper& s, RunResult&) {
        if (whilePaused) {
            QSignalSpy paused(&s, &QFFConverterWrapper::convertPaused);
            s.Pause();
            QVERIFY(paused.wait(10000));
        } else {
            QSignalSpy progress(&s, &QFFConverterWrapper::progressChanged);
            QVERIFY(progress.wait(10000)); // some output is written
        }
        QVERIFY(s.Stop());
    });
    QVERIFY(r.stopped);
    QCOMPARE(r.error, false);
    QCOMPARE(r.canceled, true);
    QVERIFY(r.allOnGuiThread);
    QCOMPARE(QFileInfo::exists(file), existing);
    QCOMPARE(fileHash(file), before);
    QCOMPARE(hiddenFiles(), QStringList());
}

// kind selects a branch in brokenInputs() and reason is looked up anywhere in the joined log, so
// the wording around it is free to change. A new row needs a matching branch there, or it would
// run the unspoiled setup.
void TstConvertSession::brokenInputs_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason"); // part of the logged reason
    QTest::newRow("empty file") << "empty"
                                << "cannot be read";
    QTest::newRow("truncated mp4") << "truncated"
                                   << "cannot be read";
    QTest::newRow("random bytes named .mp4") << "random"
                                             << "cannot be read";
    QTest::newRow("text named .avi") << "text"
                                     << "cannot be read";
    QTest::newRow("missing file") << "missing"
                                  << "does not exist";
    QTest::newRow("disc title of a missing disc") << "dvd"
                                                  << "does not exist";
    QTest::newRow("output folder missing") << "nofolder"
                                           << "does not exist";
    QTest::newRow("output folder is a file") << "folderfile"
                                             << "does not exist";
    QTest::newRow("read-only output folder") << "readonly"
                                             << "cannot write";
    QTest::newRow("unknown muxer") << "muxer"
                                   << "not available";
    QTest::newRow("unknown encoder") << "encoder"
                                     << "not available";
    QTest::newRow("encoder refuses the size") << "refusal"
                                              << "refuses the settings";
    QTest::newRow("container refuses the codec") << "container"
                                                 << "cannot hold";
    QTest::newRow("part beyond the end") << "beyond"
                                         << "part to convert";
}

// Starts from a setup that is meant to convert and spoils one part of it per row: the source, the
// target, the encoder, the muxer or the part to convert. So the logged reason can be tied to that
// one change.
void TstConvertSession::brokenInputs() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QString source = mvtest::fixture("clip.mp4");
    QString target = path("out.mp4");
    QByteArray vcodec = "libx264";
    QByteArray format = "mp4";
    // Besides writing the file this redirects source to it. The QFile closes when the lambda
    // returns, so the bytes are written out before the conversion opens the file.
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
        QRandomGenerator gen(7);
        for (char& c : noise)
            c = char(gen.bounded(256));
        write("random.mp4", noise);
    } else if (kind == "text") {
        write("notes.avi", QByteArray("This is not a video.\n").repeated(200));
    } else if (kind == "missing") {
        source = path("nothing-here.mp4");
    } else if (kind == "nofolder") {
        target = path("no/such/folder/out.mp4");
    } else if (kind == "folderfile") {
        QFile plain(path("plain.txt"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("x");
        target = path("plain.txt/out.mp4");
    } else if (kind == "readonly") {
        if (geteuid() == 0)
            QSKIP("root may write into any folder");
        QDir().mkdir(path("locked"));
        // Reading and entering stay allowed, creating a file does not. As the folder stays empty,
        // the temporary folder around it can still be removed at the end.
        QFile::setPermissions(path("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        target = path("locked/out.mp4");
    } else if (kind == "muxer") {
        format = "no_such_muxer";
    } else if (kind == "encoder") {
        vcodec = "no_such_encoder";
    } else if (kind == "refusal") {
        vcodec = "dvvideo"; // only takes the DV frame sizes
    } else if (kind == "container") {
        format = "wav"; // no picture in a WAV file
    }
    // The record is built from the good clip because inputFor() opens its file and fails the test
    // when it can't. The path is replaced afterwards, so stream numbers and sizes describe
    // clip.mp4 even where the path names something else.
    CIInput in = inputFor(mvtest::fixture("clip.mp4"));
    ffSetRecordText(in.path, (kind == "dvd" ? QByteArray("udvd:/media/disc/1")
                                            : QByteArray("ufile:") + source.toUtf8()));
    if (kind == "beyond") {
        in.trimStart = 30.0;
        in.trimLength = 1.0;
    }
    const COOutput out = outputFor(target, format.constData(), vcodec.constData(), "aac", 320, 240);
    const RunResult r = convert(out, {in});
    QVERIFY(r.stopped);
    QCOMPARE(r.error, true);
    QCOMPARE(r.canceled, false);
    QVERIFY(r.allOnGuiThread);
    const QString log = r.log.join('\n');
    QVERIFY2(log.contains(QLatin1String("Conversion failed")), qPrintable(log));
    QVERIFY2(log.contains(reason), qPrintable(log));
    QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(hiddenFiles(), QStringList());
}

void TstConvertSession::tinyPicture() {
    // 12x12: converted whole or refused, never a broken file.
    CIInput in = inputFor(mvtest::fixture("convert/tiny12.mp4"));
    const QString target = path("tiny.mp4");
    const RunResult r = convert(outputFor(target, "mp4", "libx264", "", 0, 0), {in});
    QVERIFY(r.stopped);
    if (r.error) {
        QVERIFY(!QFileInfo::exists(target));
    } else {
        const MediaFacts f = inspect(target);
        QVERIFY(f.ok);
        QCOMPARE(QSize(f.width, f.height), QSize(12, 12));
        QCOMPARE(f.videoFrames, 25);
    }
    // Scaled up to a normal size it converts.
    const QString big = path("tiny_big.mp4");
    const RunResult r2 = convert(outputFor(big, "mp4", "libx264", "", 160, 120), {in});
    QVERIFY2(r2.stopped && !r2.error, qPrintable(r2.log.join('\n')));
    QCOMPARE(inspect(big).width, 160);
}

void TstConvertSession::inputVanishes_data() {
    QTest::addColumn<bool>("truncate");
    QTest::newRow("removed") << false;
    QTest::newRow("cut short") << true;
}

// Takes the source away while the job is held with the file already open, then lets it go on. On
// Unix a removed file stays readable through an open handle, so in that row reading need not fail
// by itself; the test still wants an error, and a log that names the source.
void TstConvertSession::inputVanishes() {
    QFETCH(bool, truncate);
    const QString source = path("going.mp4");
    QVERIFY(QFile::copy(mvtest::fixture("clip10s.mp4"), source));
    CIInput in = inputFor(source);
    // An existing target stays as it was.
    const QString target = path("vanish.mp4");
    {
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("precious");
    }
    const QByteArray before = fileHash(target);
    const RunResult r = convert(outputFor(target, "mp4", "libx264", "aac", 160, 90), {in},
                                [&](QFFConverterWrapper& s, RunResult&) {
                                    QSignalSpy paused(&s, &QFFConverterWrapper::convertPaused);
                                    s.Pause(); // held after the source was opened
                                    QVERIFY(paused.wait(10000));
                                    if (truncate) {
                                        QFile f(source);
                                        QVERIFY(f.resize(f.size() / 3));
                                    } else {
                                        QVERIFY(QFile::remove(source));
                                    }
                                    // Without this the job would stay held and not get to the
                                    // damaged source, and convert() would run into its timeout.
                                    s.Continue();
                                });
    QVERIFY(r.stopped);
    QCOMPARE(r.error, true);
    QCOMPARE(r.canceled, false);
    QCOMPARE(fileHash(target), before);
    QCOMPARE(hiddenFiles(), QStringList());
    QVERIFY2(r.log.join('\n').contains(QLatin1String("going.mp4")), qPrintable(r.log.join('\n')));
}

// The limit holds for the whole process and not just for the output, so it is taken back as soon
// as the conversion has returned.
void TstConvertSession::fullDisk() {
    // A file size limit makes every write past 256 KiB fail as a full disk would.
    struct rlimit old {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, whose default action ends the process. When it is
    // ignored, the write returns an error instead, which the job can report. So this has to be in
    // place before the limit is set.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Just the soft limit is lowered. The hard limit stays, because an unprivileged process could
    // not raise that again afterwards.
    small.rlim_cur = 256 * 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);

    CIInput in = inputFor(mvtest::fixture("clip10s.mp4"));
    COOutput out = outputFor(path("full.mkv"), "matroska", "mpeg4", "pcm_s16le", 640, 360);
    // 1,000,000 bytes a second reach the 262,144 allowed bytes after about 0.26 s of film.
    out.videoParam = 8000; // 8 Mbit/s: well beyond the limit within 10 s
    const RunResult r = convert(out, {in});

    // Restored before the checks: a failing one returns from the function, and the later tests
    // would run with the small limit and the signal ignored.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    QVERIFY(r.stopped);
    QCOMPARE(r.error, true);
    QVERIFY2(r.log.join('\n').contains(QLatin1String("full.mkv")), qPrintable(r.log.join('\n')));
    QVERIFY(!QFileInfo::exists(path("full.mkv")));
    QCOMPARE(hiddenFiles(), QStringList());
}

void TstConvertSession::previewPictures_data() {
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("toggle");
    QTest::newRow("preview on") << true << false;
    QTest::newRow("preview off") << false << false;
    QTest::newRow("switched on while running") << false << true;
}

void TstConvertSession::previewPictures() {
    QFETCH(bool, preview);
    QFETCH(bool, toggle);
    CIInput in = inputFor(mvtest::fixture("clip10s.mp4"));
    in.trimLength = 2.0;
    QElapsedTimer clock;
    clock.start();
    QSize pictureSize;
    const RunResult r = convert(
        outputFor(path("preview.mp4"), "mp4", "libx264", "aac", 320, 180), {in},
        [&](QFFConverterWrapper& s, RunResult&) {
            if (toggle)
                QVERIFY(s.TogglePreview());
            // This is the second handler on the signal; the one in convert() is connected earlier
            // and has already fetched the picture. So retrieveOutputPicture() has to give the same
            // picture more than once.
            connect(&s, &QFFConverterWrapper::gotOutputPicture, [&] {
                QImage image;
                if (s.retrieveOutputPicture(image))
                    pictureSize = image.size();
            });
        },
        60000, preview);
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(r.stopped && !r.error, qPrintable(r.log.join('\n')));
    if (!preview && !toggle) {
        QCOMPARE(r.pictures, 0);
        return;
    }
    QVERIFY(r.pictures >= 1);
    // One picture per 100 ms at most, plus the first: a run of 1250 ms may give 12 + 1 = 13.
    QVERIFY2(r.pictures <= elapsed / 100 + 1, qPrintable(QString::number(r.pictures)));
    QCOMPARE(pictureSize, QSize(160, 120));
}

// Two tasks in one session end in a single convertStopped, sent after the second. The order is
// read from the log, whose lines name the finished files.
void TstConvertSession::tasksRunInOrder() {
    QFFConverterWrapper session;
    QSignalSpy stopped(&session, &QFFConverterWrapper::convertStopped);
    QStringList log;
    connect(&session, &QFFConverterWrapper::gotOutputLog, [&](const QString& l) { log << l; });
    QVERIFY(session.Init(QString(), false, QSize(), 0));
    CIInput a = inputFor(mvtest::fixture("clip.mp4"));
    CIInput b = inputFor(mvtest::fixture("audio.wav"));
    const COOutput first = outputFor(path("first.mp4"), "mp4", "libx264", "aac", 160, 120);
    const COOutput second = outputFor(path("second.ogg"), "ogg", "", "libvorbis");
    session.AddTask(&first, &a);
    session.AddTask(&second, &b);
    QVERIFY(session.Start());
    QVERIFY(stopped.wait(30000));
    QCoreApplication::processEvents();
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(stopped.first().at(0).toBool(), false);
    QVERIFY(inspect(path("first.mp4")).ok);
    QCOMPARE(inspect(path("second.ogg")).audioCodec, QStringLiteral("vorbis"));
    // indexOf() with an expression wants the whole entry to match, hence the .* at both ends. It
    // gives -1 when nothing does; since one has to be 0 or more, two > one rules out -1 for two as
    // well.
    const int one = log.indexOf(QRegularExpression(".*Finished.*first.mp4.*"));
    const int two = log.indexOf(QRegularExpression(".*Finished.*second.ogg.*"));
    QVERIFY(one >= 0 && two > one);
}

void TstConvertSession::destroyedWhileRunning() {
    const QString target = path("gone.mp4");
    {
        QFFConverterWrapper session;
        QVERIFY(session.Init(QString(), true, QSize(100, 100), 0));
        CIInput in = inputFor(mvtest::fixture("clip10s.mp4"));
        const COOutput out = outputFor(target, "mp4", "libx264", "aac", 640, 360);
        session.AddTask(&out, &in);
        QSignalSpy progress(&session, &QFFConverterWrapper::progressChanged);
        QVERIFY(session.Start());
        QVERIFY(progress.wait(10000));
    }                                  // stops and joins
    QCoreApplication::processEvents(); // queued calls to the gone session are dropped
    QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(hiddenFiles(), QStringList());
}

// The slot deletes the sender in the middle of its own signal, so the session must not touch its
// members after sending convertStopped.
void TstConvertSession::deletedFromItsStopSignal() {
    // The conversion driver deletes its session when the session reports its stop.
    auto* session = new QFFConverterWrapper;
    bool done = false;
    connect(session, &QFFConverterWrapper::convertStopped, session, [&](bool error, bool) {
        QVERIFY(!error);
        delete session;
        done = true;
    });
    QVERIFY(session->Init(QString(), false, QSize(), 0));
    CIInput in = inputFor(mvtest::fixture("clip.mp4"));
    const COOutput out = outputFor(path("driver.mp4"), "mp4", "libx264", "aac", 160, 120);
    session->AddTask(&out, &in);
    QVERIFY(session->Start());
    // Polls a local flag and runs the event loop meanwhile. From the moment it turns true the
    // session pointer is dangling and must not be used.
    QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
    QVERIFY(inspect(path("driver.mp4")).ok);
}

QTEST_MAIN(TstConvertSession)
#include "tst_convertsession.moc"
