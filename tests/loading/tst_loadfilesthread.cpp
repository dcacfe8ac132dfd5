/*
 * Runs the file-loading worker thread over folders, single paths, cue sheets and MXF clips, and
 * checks the signals it sends and the items it hands over. A test creates the worker, attaches a
 * log object to it, then calls the run() helper, which sets the parameters, starts the thread and
 * turns the event loop until the end has been reported. The log lives on the GUI thread, so its
 * slots run there from queued events, in the order the worker sent them, and the checks come after
 * that. The profile model, the filter and one temporary directory are shared by the tests, and one
 * test reads a folder that an earlier one has filled.
 */
#include "LoadingTestSupport.h"
#include "LxProductInfo.h"
#include "MvCUEItem.h"
#include "MvCUEMediaItem.h"
#include "MvFileInputFilter.h"
#include "MvLoadFilesThread.h"
#include "MvMediaInputItem.h"
#include "MvMediaOutputItem.h"
#include "MvProfileChoice.h"
#include "MvProfileModel.h"
#include "MvTestSupport.h"
#include "MvVideoItem.h"
#include "MvVideoModel.h"
#include "MvVideoView.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Everything one worker run reported, in the order it arrived on the GUI thread.
class RunLog : public QObject {
    Q_OBJECT

public:
    // What one loadFileResult signal carried. For a refused file, ok is false, error holds the
    // reason and item is null. A non-null item belongs to the log from then on.
    struct Result {
        QString path;
        bool ok = false;
        QString error;
        MvVideoItem* item = nullptr;
    };

    // Must be built before the worker starts, or the first signals are lost. Passing this as the
    // context object makes the connections queued when the worker thread emits, so the lists are
    // touched on the GUI thread alone and need no lock.
    explicit RunLog(MvLoadFilesThread* worker) {
        connect(worker, &MvLoadFilesThread::startLoadSingleFile, this,
                [this](const QString& path) { events << QStringLiteral("start ") + path; });
        // With several profiles the signal comes once per profile, so one started path can be
        // followed by more than one result.
        connect(worker, &MvLoadFilesThread::loadFileResult, this,
                [this](const QString& path, bool ok, const QString& error, MvVideoItem* item) {
                    events << QStringLiteral("result ") + path;
                    results.append({path, ok, error, item});
                });
        // A loaded sheet is logged with the same word as a file result, so events shows its place
        // in the sequence, while the item itself goes to sheets and not to results.
        connect(worker, &MvLoadFilesThread::loadedCUEFile, this,
                [this](MvCUEItem* item, const QString& path) {
                    events << QStringLiteral("result ") + path;
                    sheets.append(item);
                });
        // Queued behind the results the worker has already sent, so once the flag is true those
        // are in the lists as well.
        connect(worker, &QThread::finished, this, [this] { finished = true; });
    }

    // Frees what the worker handed over, because the items arrive without a parent. Deleting a
    // null item of a refused file does nothing.
    ~RunLog() override {
        for (const Result& result : std::as_const(results))
            delete result.item;
        qDeleteAll(sheets);
    }

    // Picks the announced paths out of events. The 6 is the length of the word start with its
    // blank: "start /x/a.mp4" gives "/x/a.mp4".
    QStringList startedPaths() const {
        QStringList paths;
        for (const QString& event : events) {
            if (event.startsWith(QLatin1String("start ")))
                paths << event.mid(6);
        }
        return paths;
    }

    QStringList events;
    QList<Result> results;
    QList<MvCUEItem*> sheets;
    // Lets a test that turns the event loop itself, instead of calling run(), see that the worker
    // has ended.
    bool finished = false;
};

} // namespace

// The file-loading worker on real folders of generated media.
class TstLoadFilesThread : public QObject {
    Q_OBJECT

private slots:
    // Builds the profile model first, since the video model is given a plain pointer to it. If the
    // temporary directory could not be made, the failing check here keeps the test functions from
    // running at all.
    void initTestCase() {
        mvtest::enterTestMode();
        m_profiles = std::make_unique<MvProfileModel>();
        m_model = std::make_unique<MvVideoModel>();
        m_model->setProfileModel(m_profiles.get());
        m_model->setFileInputFilter(&m_filter);
        QVERIFY(m_dir.isValid());
    }

    // Reverse order of creation: the video model goes first because it was given a pointer to the
    // profile model.
    void cleanupTestCase() {
        m_model.reset();
        m_profiles.reset();
    }

    // One folder walk: the order of the files, each refusal with its reason, the items.
    void folderWalk_data() {
        QTest::addColumn<bool>("requireAudio");
        // Nine entries per row, matched by position with the order list in folderWalk(). A file
        // added to the folder needs an entry in both rows and one in that list.
        QTest::addColumn<QStringList>("expected"); // "ok" or the refusal text, per file

        const QString ok = QStringLiteral("ok");
        const QString noAudio = QStringLiteral("No audio found.");
        QTest::newRow("audio not required") << false
                                            << QStringList{ok,
                                                           ok,
                                                           "Failed to load file.",
                                                           "Video width or height is less than 16.",
                                                           ok,
                                                           "Unsupported file formats.",
                                                           ok,
                                                           ok,
                                                           ok};
        // Compared with the row above, the silent files now fail. The narrow clip changes its
        // reason from the size to the missing audio, which pins that the audio check comes before
        // the size check. The text file keeps its refusal, so the format is judged before the
        // audio.
        QTest::newRow("audio required")
            << true << QStringList{ok,      ok,      "Failed to load file.",
                                   noAudio, noAudio, "Unsupported file formats.",
                                   ok,      noAudio, ok};
    }

    // Loads one folder with nested folders and compares three things: which paths were announced,
    // how announcements and results alternate, and what each result says.
    void folderWalk() {
        QFETCH(bool, requireAudio);
        QFETCH(QStringList, expected);
        const QString root = m_dir.filePath(QStringLiteral("walk"));
        // Both data rows use the same directory, so the tree is built by the first row and reused
        // by the second.
        if (!QFileInfo::exists(root)) {
            QVERIFY(loadtest::copyFixture("clip.mp4", root + "/a_clip.mp4"));
            QVERIFY(loadtest::copyFixture("audio.mp3", root + "/b_audio.mp3"));
            QVERIFY(loadtest::writeBroken(root + "/c_broken.mp4"));
            QVERIFY(loadtest::copyFixture("narrow15x200.avi", root + "/d_narrow.avi"));
            QVERIFY(loadtest::copyFixture("silent.mp4", root + "/e_silent.mp4"));
            // QFile does not create folders, so this has to come after a copy that has already
            // made the root. The file stays empty: it is there to be refused for its format.
            QFile notes(root + "/f_notes.txt");
            QVERIFY(notes.open(QIODevice::WriteOnly));
            notes.close();
            // Named to sort after the folder "sub", yet expected before its contents: the files of
            // a folder come first, then its sub-folders.
            QVERIFY(loadtest::copyFixture("audio.wav", root + "/z_last.wav"));
            QVERIFY(loadtest::copyFixture("tiny16.mp4", root + "/sub/g_tiny.mp4"));
            QVERIFY(loadtest::copyFixture("audio.flac", root + "/sub/inner/i_audio.flac"));
        }
        // The expected walk, relative to the root: files by name, then "sub", then "sub/inner"
        // below it.
        const QStringList order = {"a_clip.mp4",   "b_audio.mp3",    "c_broken.mp4",
                                   "d_narrow.avi", "e_silent.mp4",   "f_notes.txt",
                                   "z_last.wav",   "sub/g_tiny.mp4", "sub/inner/i_audio.flac"};

        const QModelIndex profile = m_profiles->defaultIndex();
        MvLoadFilesThread worker;
        RunLog log(&worker);
        run(worker, {root}, requireAudio, {profile});

        QStringList paths;
        for (const QString& name : order)
            paths << QDir(root).filePath(name);
        // Refused files are in this list too, because a file is announced before it is known
        // whether it will load.
        QCOMPARE(log.startedPaths(), paths);
        // Each file is announced before its result, and nothing overlaps.
        QStringList interleaved;
        for (const QString& path : paths)
            interleaved << "start " + path << "result " + path;
        // Nine files make eighteen events: start a, result a, start b, result b and so on. Two
        // starts in a row would mean that two files were under way at once.
        QCOMPARE(log.events, interleaved);

        // Checked before the loop, since QList::at() must not be called past the end.
        QCOMPARE(log.results.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            const RunLog::Result& result = log.results.at(i);
            QCOMPARE(result.path, paths.at(i));
            if (expected.at(i) == QLatin1String("ok")) {
                // Prints the path and the worker's own reason on failure, since the loop index
                // alone would not tell which file went wrong.
                QVERIFY2(result.ok, qPrintable(result.path + ": " + result.error));
                QVERIFY(result.error.isEmpty());
                QVERIFY(result.item);
                checkVideoItem(result.item, result.path, profile);
            } else {
                QVERIFY(!result.ok);
                QCOMPARE(result.error, expected.at(i));
                QCOMPARE(result.item, nullptr);
            }
        }
    }

    // Paths that are neither folders nor files are skipped without a word; "apple:" sources
    // are handed to the engine by name.
    void pathsThatAreNotFiles() {
        // The first path leads to no signal at all, while the second is announced and then fails
        // with a result. The check on startedPaths() therefore expects one path out of the two
        // given.
        MvLoadFilesThread worker;
        RunLog log(&worker);
        const QString apple = QStringLiteral("apple:library/missing-song.m4a");
        run(worker, {m_dir.filePath("does-not-exist.mp4"), apple}, false,
            {m_profiles->defaultIndex()});
        QCOMPARE(log.startedPaths(), QStringList{apple});
        QCOMPARE(log.results.size(), 1);
        QVERIFY(!log.results.at(0).ok);
        QCOMPARE(log.results.at(0).error, QStringLiteral("Failed to load file."));
    }

    // A path longer than the record's path field is refused rather than cut.
    void pathTooLong() {
        // Lengthens the folder by 61 bytes a turn, a slash and 60 letters, until it has at least
        // 520 bytes in UTF-8. From 40 bytes that takes eight turns and ends at 528. The length is
        // spread over many folders because file systems limit the length of a single name. With
        // the file name's 10 bytes the whole path has at least 530.
        QString folder = m_dir.filePath(QStringLiteral("long"));
        while (folder.toUtf8().size() < 520)
            folder += QLatin1Char('/') + QString(60, QLatin1Char('d'));
        const QString file = folder + QStringLiteral("/sound.wav");
        QVERIFY(loadtest::copyFixture("audio.wav", file));
        MvLoadFilesThread worker;
        RunLog log(&worker);
        run(worker, {file}, false, {m_profiles->defaultIndex()});
        QCOMPARE(log.results.size(), 1);
        QVERIFY(!log.results.at(0).ok);
        QCOMPARE(log.results.at(0).error, QStringLiteral("The file path is too long."));
    }

    // One item per file and profile, one sheet per sheet and profile.
    void oneItemPerProfile() {
        // The test needs two different profiles, so that a result built with the wrong one can be
        // told apart.
        const QList<QModelIndex> all = m_profiles->allProfileIndexes();
        QVERIFY(all.size() >= 2);
        const QList<QModelIndex> profiles = {all.at(0), all.at(1)};
        MvLoadFilesThread worker;
        RunLog log(&worker);
        const QString clip = mvtest::fixture("clip.mp4");
        const QString sheet = mvtest::fixture("loading/cue/LIVE.CUE");
        run(worker, {clip, sheet}, false, profiles);
        // The clip gives one result for each of the two profiles and the sheet gives one sheet
        // item for each, both in the order in which the profiles were passed.
        QCOMPARE(log.results.size(), 2);
        QCOMPARE(log.sheets.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(log.results.at(i).ok);
            QCOMPARE(log.results.at(i).item->profileIndex(), profiles.at(i));
            QCOMPARE(log.sheets.at(i)->item(0)->profileIndex(), profiles.at(i));
        }
        // A path is announced once, however many profiles it is loaded for. The outer parentheses
        // keep the comma inside the braces from splitting the macro's arguments.
        QCOMPARE(log.startedPaths(), (QStringList{clip, sheet}));
    }

    // One row per sheet: the audio file its tracks must point to, then name, start and length for
    // each track. The three lists must have the same size, because the test walks them with one
    // index.
    void cueSheets_data() {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("audio");
        QTest::addColumn<QStringList>("titles");    // track names as the list shows them
        QTest::addColumn<QList<double>>("offsets"); // seconds
        QTest::addColumn<QList<double>>("lengths"); // seconds
        // The sheet names gone.mp3; the FLAC with the sheet's own name stands in for it.
        QTest::newRow("missing mp3, flac of the sheet's name")
            << "loading/cue/album.cue"
            << "loading/cue/album.flac" << QStringList{"Intro", "album", "Outro"}
            << QList<double>{0, 1, 2} << QList<double>{1, 1, 1};
        // The suffix is matched without regard to case, and here the audio file has a name of its
        // own, unlike the sheet.
        QTest::newRow("upper-case suffix")
            << "loading/cue/LIVE.CUE"
            << "loading/cue/live_take.wav" << QStringList{"First", "Second"} << QList<double>{0, 1}
            << QList<double>{1, 1};
    }

    // A loaded sheet arrives through loadedCUEFile alone, so results must stay empty. The run asks
    // for audio, which the tracks satisfy.
    void cueSheets() {
        QFETCH(QString, sheet);
        QFETCH(QString, audio);
        QFETCH(QStringList, titles);
        QFETCH(QList<double>, offsets);
        QFETCH(QList<double>, lengths);
        const QString sheetPath = mvtest::fixture(sheet);
        const QString audioPath = mvtest::fixture(audio);
        const QModelIndex profile = m_profiles->defaultIndex();
        MvLoadFilesThread worker;
        RunLog log(&worker);
        run(worker, {sheetPath}, true, {profile});
        QVERIFY(log.results.isEmpty());
        QCOMPARE(log.sheets.size(), 1);
        MvCUEItem* sheetItem = log.sheets.at(0);
        // The item was built on the worker thread and must have been moved before it was handed
        // over, because a QObject's events are delivered on the thread it belongs to. The tracks
        // and their input items are checked for the same thing below.
        QCOMPARE(sheetItem->thread(), thread());
        // A sheet keeps its suffix in its name, whereas a plain media item is named without it.
        QCOMPARE(sheetItem->name(), QFileInfo(sheetPath).fileName());
        QCOMPARE(sheetItem->itemCount(), titles.size());
        for (int track = 0; track < titles.size(); ++track) {
            // The cast gives null for an item of another class, so it is checked before use.
            auto* item = qobject_cast<MvCUEMediaItem*>(sheetItem->item(track));
            QVERIFY(item);
            QCOMPARE(item->parentItem(), sheetItem);
            QCOMPARE(item->thread(), thread());
            QCOMPARE(item->inputItem()->thread(), thread());
            QCOMPARE(item->name(), titles.at(track));
            QCOMPARE(item->outputItem(0)->baseName(), titles.at(track));
            QCOMPARE(item->profileIndex(), profile);
            const CIInput* input = item->input();
            // The tracks of a sheet share one audio file; what tells them apart is the offset and
            // the length. The record stores the path behind a "ufile:" prefix.
            QCOMPARE(QString::fromUtf8(ffRecordText(input->path)), "ufile:" + audioPath);
            QCOMPARE(input->timeOffset, offsets.at(track));
            // The tolerance allows for the last track, whose length depends on the measured length
            // of the audio file.
            QVERIFY2(qAbs(input->mediaInfo.duration - lengths.at(track)) < 0.05,
                     qPrintable(QString::number(input->mediaInfo.duration)));
            QVERIFY(qAbs(input->trimLength - lengths.at(track)) < 0.05);
            // Trimming counts from the start of the track, not of the file: a track with offset 2
            // still has trim start 0.
            QCOMPARE(input->trimStart, 0.0);
        }
    }

    // The middle column is the text given to the product setting. The second row uses a sheet that
    // loads in cueSheets(), so the setting alone accounts for its refusal.
    void cueRefusals_data() {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("unsupported");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no track file found") << "loading/cue/orphan.cue"
                                             << "0"
                                             << "No cue item added.";
        QTest::newRow("sheets switched off") << "loading/cue/album.cue"
                                             << "1"
                                             << "Unsupported file formats.";
    }

    void cueRefusals() {
        QFETCH(QString, sheet);
        QFETCH(QString, unsupported);
        QFETCH(QString, reason);
        // The settings object is shared by the whole process, so this value would also reach the
        // tests that follow.
        LxProductInfo::instance()->setExtendParam(QStringLiteral("isCUEFileUnsupported"),
                                                  unsupported);
        MvLoadFilesThread worker;
        RunLog log(&worker);
        run(worker, {mvtest::fixture(sheet)}, false, {m_profiles->defaultIndex()});
        // Put back before the checks, because a failing check leaves the function at once and
        // would keep cue sheets switched off for later tests.
        LxProductInfo::instance()->setExtendParam(QStringLiteral("isCUEFileUnsupported"),
                                                  QStringLiteral("0"));
        QVERIFY(log.sheets.isEmpty());
        QCOMPARE(log.results.size(), 1);
        QVERIFY(!log.results.at(0).ok);
        QCOMPARE(log.results.at(0).error, reason);
    }

    // A track that lasts no time is left out and reported, never stretched over the rest of
    // the file; a sheet the parser would cut is refused with its reason.
    void cueTracksWithoutLength() {
        // Two sheets go through one run: one with an empty track in the middle and one with more
        // tracks than are accepted. Both refer to a copy of the same two-second sound.
        QTemporaryDir dir;
        const QString audio = QDir(dir.path()).filePath("side.wav");
        QVERIFY(QFile::copy(mvtest::fixture("audio.wav"), audio)); // 2 s
        // Reports a failed open or a short write as false. The file is closed when the lambda
        // returns, so the text is on disk before the worker reads it.
        auto write = [&](const QString& name, const QByteArray& text) {
            QFile file(QDir(dir.path()).filePath(name));
            return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
        };
        // The last field of a cue time counts frames, 75 to the second. Track 1 runs from 0 to
        // 50/75 s, about 0.667. Tracks 2 and 3 both start there, so track 2 lasts no time, and
        // track 3 gets the rest, about 1.333 s.
        QVERIFY(write("gaps.cue",
                      "FILE \"side.wav\" WAVE\n"
                      "  TRACK 01 AUDIO\n    TITLE \"One\"\n    INDEX 01 00:00:00\n"
                      "  TRACK 02 AUDIO\n    TITLE \"Two\"\n    INDEX 01 00:00:50\n"
                      "  TRACK 03 AUDIO\n    TITLE \"Three\"\n    INDEX 01 00:00:50\n"));
        QByteArray many = "FILE \"side.wav\" WAVE\n";
        // The remainder keeps the frame field between 00 and 74, so the times wrap: track 75 is at
        // frame 00 and track 120 at frame 45.
        for (int t = 1; t <= 120; ++t)
            many += "  TRACK " + QByteArray::number(t) + " AUDIO\n    INDEX 01 00:00:" +
                    QByteArray::number(t % 75).rightJustified(2, '0') + "\n";
        QVERIFY(write("many.cue", many));

        MvLoadFilesThread worker;
        RunLog log(&worker);
        run(worker, {QDir(dir.path()).filePath("gaps.cue"), QDir(dir.path()).filePath("many.cue")},
            false, {m_profiles->defaultIndex()});
        // Only the first sheet gives an item; the one with 120 tracks is refused as a whole rather
        // than loaded in part.
        QCOMPARE(log.sheets.size(), 1);
        MvCUEItem* sheet = log.sheets.at(0);
        QCOMPARE(sheet->itemCount(), 2);
        QCOMPARE(sheet->item(0)->name(), QStringLiteral("One"));
        QCOMPARE(sheet->item(1)->name(), QStringLiteral("Three"));
        // Tight tolerance, since this length follows from two times in the sheet. The last track's
        // length also depends on the audio file, hence the wider one there.
        QVERIFY(qAbs(sheet->item(0)->input()->mediaInfo.duration - 50 / 75.0) < 1e-6);
        // The last track alone runs to the end of the file.
        QVERIFY(qAbs(sheet->item(1)->input()->mediaInfo.duration - (2.0 - 50 / 75.0)) < 0.05);
        // One failure for the empty track and one for the long sheet. A sheet can thus be
        // delivered and still have a failed result reported beside it.
        QCOMPARE(log.results.size(), 2);
        QVERIFY(!log.results.at(0).ok);
        QVERIFY2(log.results.at(0).error.contains(QLatin1String("Track 2")),
                 qPrintable(log.results.at(0).error));
        QVERIFY(!log.results.at(1).ok);
        QVERIFY2(log.results.at(1).error.contains(QLatin1String("120 tracks")),
                 qPrintable(log.results.at(1).error));
    }

    // MXF video in a VIDEO folder takes the matching sound files of the sibling AUDIO folder.
    void mxfAudio_data() {
        // The second column lists the sound files expected beside the video, in the order of the
        // record's array; an empty list means that none may be added.
        QTest::addColumn<QString>("video");
        QTest::addColumn<QStringList>("audio");
        QTest::newRow("VIDEO and AUDIO folders")
            << "loading/mxfset/VIDEO/shot.mxf"
            << QStringList{"loading/mxfset/AUDIO/shot_a1.wav", "loading/mxfset/AUDIO/shot_a2.wav"};
        QTest::newRow("folder not named VIDEO") << "mxf/clip.mxf" << QStringList{};
    }

    // Checks the extra audio entries in the input record: their number, the flag that goes with
    // it, the paths and one audio stream per file.
    void mxfAudio() {
        QFETCH(QString, video);
        QFETCH(QStringList, audio);
        MvLoadFilesThread worker;
        RunLog log(&worker);
        run(worker, {mvtest::fixture(video)}, false, {m_profiles->defaultIndex()});
        QCOMPARE(log.results.size(), 1);
        QVERIFY2(log.results.at(0).ok, qPrintable(log.results.at(0).error));
        const CIInput* input = log.results.at(0).item->input();
        QCOMPARE(input->extraAudioCount, int(audio.size()));
        QCOMPARE(input->hasExtraAudio, audio.isEmpty() ? 0 : 1);
        for (int i = 0; i < audio.size(); ++i) {
            QCOMPARE(QString::fromUtf8(ffRecordText(input->extraAudio[i].path)),
                     "ufile:" + QFileInfo(mvtest::fixture(audio.at(i))).absoluteFilePath());
            QCOMPARE(input->extraAudio[i].info.audioCount, 1);
        }
        // With separate sound files attached, audio stream 0 must be the selected one.
        if (!audio.isEmpty())
            QCOMPARE(input->audioStream, 0);
    }

    // Cancel in the middle of a nested folder: the file in progress still reports, nothing
    // after it is tried, not even the entries that follow the folder.
    void cancelDuringWalk() {
        // Twenty files in a sub-folder, followed by one more path in the list, so a cancel has to
        // stop both the inner walk and the outer list.
        const QString root = m_dir.filePath(QStringLiteral("many"));
        for (int i = 0; i < 20; ++i) {
            // Two digits with a leading zero, track00 to track19, so that the order by name is the
            // order by number and the third file is track02.
            QVERIFY(loadtest::copyFixture(
                "audio.wav",
                root + QStringLiteral("/sub/track%1.wav").arg(i, 2, 10, QLatin1Char('0'))));
        }
        const QString after = mvtest::fixture("audio.mp3");
        MvLoadFilesThread worker;
        RunLog log(&worker);
        int started = 0;
        // The direct connection runs the lambda on the worker thread, inside the signal. The
        // cancel therefore falls between the announcement of the third file and its loading. A
        // queued call would arrive at some later file and make the counts below depend on timing.
        connect(
            &worker, &MvLoadFilesThread::startLoadSingleFile, this,
            [&worker, &started](const QString&) {
                if (++started == 3)
                    worker.userCanceled();
            },
            Qt::DirectConnection);
        run(worker, {root, after}, false, {m_profiles->defaultIndex()});
        QVERIFY(worker.isCanceled());
        QCOMPARE(log.startedPaths().size(), 3);
        QCOMPARE(log.results.size(), 3);
        // The file that was announced when the cancel came is still loaded to its end and reported
        // as a success.
        QVERIFY(log.results.at(2).ok);
        QCOMPARE(log.results.at(2).path, root + QStringLiteral("/sub/track02.wav"));
    }

    // A worker destroyed while it runs stops and is waited for.
    void destroyedWhileRunning() {
        // Reuses the folder filled by cancelDuringWalk(), so this test must stay after it and
        // cannot run alone. The check below makes that plain.
        const QString root = m_dir.filePath(QStringLiteral("many"));
        QVERIFY(QFileInfo(root).isDir());
        auto worker = std::make_unique<MvLoadFilesThread>();
        RunLog log(worker.get());
        // Starts the worker by hand, because run() would wait for it to finish.
        worker->setLoadParams({root}, false, QSize(160, 120), &m_filter,
                              choices({m_profiles->defaultIndex()}), false);
        worker->start();
        // Destroying a QThread that is still running ends the program, so the worker's destructor
        // has to stop the thread and wait for it first.
        worker.reset();
        // Delivers the results that were queued before the worker went away, so the log takes over
        // their items.
        QCoreApplication::processEvents();
        // All 20 results would mean that the destructor had let the whole folder load instead of
        // stopping early.
        QVERIFY(log.results.size() < 20);
    }

    // The type pictures belong to the view, which restyles itself on the GUI thread at any
    // time: the worker must never ask it for them (a race the thread sanitizer reports).
    void viewNotAskedFromWorker() {
        // Keeps changing the view's pictures on the GUI thread while the worker loads six sounds.
        // Without a thread sanitizer the test shows only that the six files load in spite of it.
        const QString root = m_dir.filePath(QStringLiteral("sounds"));
        for (int i = 0; i < 6; ++i)
            QVERIFY(loadtest::copyFixture("audio.wav", root + QStringLiteral("/s%1.wav").arg(i)));
        QTemporaryDir pictures;
        QVERIFY(pictures.isValid());
        // Two different pictures, used in turn, so that every call gives the view something new.
        QStringList pictureFiles;
        for (int i = 0; i < 2; ++i) {
            QImage picture(8, 8, QImage::Format_RGB32);
            picture.fill(i == 0 ? Qt::red : Qt::blue);
            pictureFiles << pictures.filePath(QStringLiteral("p%1.png").arg(i));
            QVERIFY(picture.save(pictureFiles.last()));
        }
        MvVideoView view;
        m_model->setMvVideoView(&view);
        MvLoadFilesThread worker;
        RunLog log(&worker);
        // Not done through run(), since this thread has to be busy with the view while the worker
        // is going.
        worker.setLoadParams({root}, false, QSize(160, 120), &m_filter,
                             choices({m_profiles->defaultIndex()}), false);
        worker.start();
        // The flag can only change inside processEvents(). The limit on the turns keeps the test
        // from hanging if the end is never reported.
        for (int turn = 0; !log.finished && turn < 100000; ++turn) {
            view.setThumbAudioImage(pictureFiles.at(turn % 2));
            view.setThumbAudioImageSmall(pictureFiles.at(turn % 2));
            QCoreApplication::processEvents();
        }
        QVERIFY(worker.wait(60000));
        // Picks up results still in the queue if the loop stopped at its limit.
        QCoreApplication::processEvents();
        // The model outlives this test, while the view is a local object.
        m_model->setMvVideoView(nullptr);
        QCOMPARE(log.results.size(), 6);
        for (const RunLog::Result& result : std::as_const(log.results))
            QVERIFY2(result.ok, qPrintable(result.error));
    }

private:
    // Runs one load to its end while serving the event loop. A failing check in here returns to
    // the calling test, not out of it, so the caller goes on and its own checks run on whatever
    // has arrived.
    void run(MvLoadFilesThread& worker, const QStringList& files, bool requireAudio,
             const QList<QModelIndex>& profiles) {
        bool finished = false;
        connect(&worker, &QThread::finished, this, [&finished] { finished = true; });
        worker.setLoadParams(files, requireAudio, QSize(160, 120), &m_filter, choices(profiles),
                             false);
        worker.start();
        // Turns the event loop while it waits, which is what delivers the worker's queued signals
        // to the log. A plain wait() here would leave the lists empty.
        QTRY_VERIFY_WITH_TIMEOUT(finished, 60000);
        // The finished signal is sent shortly before the thread really ends, so the thread is
        // joined before the caller may destroy the worker.
        QVERIFY(worker.wait(10000));
    }

    // Turns model indexes into profile choices on the calling thread, before the worker starts, so
    // the worker is handed choices and not indexes of a GUI-thread model.
    QList<MvProfileChoice> choices(const QList<QModelIndex>& profiles) const {
        return MvProfileChoice::fromCatalogue(m_profiles.get(), profiles);
    }

    // Checks what holds for any successfully loaded single file: it belongs to the GUI thread, has
    // no parent and no model yet, and is named after the file without its last suffix.
    void checkVideoItem(MvVideoItem* item, const QString& path, const QModelIndex& profile) {
        QCOMPARE(item->thread(), thread());
        QCOMPARE(item->inputItem()->thread(), thread());
        QCOMPARE(item->outputItem(0)->thread(), thread());
        // No parent of either kind, so the receiver has to delete the item or give it one.
        QCOMPARE(item->parent(), nullptr);
        QCOMPARE(item->parentItem(), nullptr);
        // Built without a model: the receiver gives it one.
        QCOMPARE(item->model(), nullptr);
        QCOMPARE(item->outputItem(0)->model(), nullptr);
        QCOMPARE(QString::fromUtf8(ffRecordText(item->input()->path)), "ufile:" + path);
        // Only the last suffix is dropped: "a_clip.mp4" gives "a_clip", and "a.b.mp4" would give
        // "a.b".
        QCOMPARE(item->name(), QFileInfo(path).completeBaseName());
        QCOMPARE(item->outputItem(0)->baseName(), QFileInfo(path).completeBaseName());
        QCOMPARE(item->profileIndex(), profile);
    }

    // Lives as long as the test object, so folders made by one test are still there for the next.
    // Names below it must not clash by accident.
    QTemporaryDir m_dir;
    MvFileInputFilter m_filter;
    std::unique_ptr<MvProfileModel> m_profiles;
    std::unique_ptr<MvVideoModel> m_model;
};

// The moc output is included at the end because the classes with Q_OBJECT are defined in this
// source and not in a header.
QTEST_MAIN(TstLoadFilesThread)
#include "tst_loadfilesthread.moc"
