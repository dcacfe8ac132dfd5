/*
 * Writes small cue sheets into a temporary folder, opens each with a QFFCUEInfoWrapper and
 * compares the tracks, times and texts it answers with values worked out by hand. Where a length
 * depends on the end of an audio file, a fixture is first copied next to the sheet under the name
 * the test needs. The data functions that hand over paths write their sheets themselves, so the
 * folder must exist before they run. The folder is shared by all tests of the run, and a later
 * write of the same name replaces the earlier file.
 */
#include "MvTestSupport.h"
#include "QFFCUEInfoWrapper.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <thread>
#include <vector>

namespace {
// Times in a sheet read minutes:seconds:frames, so 00:00:40 is 40 * kFrame, about 0.533 s.
constexpr double kFrame = 1.0 / 75.0; // one CD frame, the resolution of a sheet
}

// Qt Test runs the private slots in the order declared here and calls a slot ending in _data
// before the test of the same name. The helpers stay outside the slots section because they are
// not tests.
class TstCue : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void singleFileSheet();
    void multiFileSheet();
    void upperCaseSuffixAndFallbackFile();
    void missingAudioFile();
    void encodings_data();
    void encodings();
    void malformed_data();
    void malformed();
    void concurrentReaders();
    void tracksWithoutLength_data();
    void tracksWithoutLength();
    void refusedSheets_data();
    void refusedSheets();

private:
    QString writeSheet(const QString& name, const QByteArray& text);
    QString copyAudio(const QString& fixture, const QString& name);
    // Created with the test object and removed, with everything in it, when that object is
    // destroyed.
    QTemporaryDir m_tmp;
};

void TstCue::initTestCase() {
    mvtest::enterTestMode();
    // A failure here keeps Qt Test from running the other slots, which would all end in qFatal at
    // their first write.
    QVERIFY(m_tmp.isValid());
}

// Writes the bytes untranslated, so a test decides line ends, byte order mark and encoding itself,
// and returns the full path. Failure ends the program through qFatal, since QVERIFY returns
// without a value and cannot be used in a function that returns a string.
QString TstCue::writeSheet(const QString& name, const QByteArray& text) {
    QFile f(QDir(m_tmp.path()).filePath(name));
    // A sheet of the same name is replaced whole; enc.cue, gaps.cue and refused.cue are written
    // again for each data row. A short write counts as a failure too, or a test would judge half a
    // sheet.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(f.fileName()));
    return f.fileName();
}

QString TstCue::copyAudio(const QString& fixture, const QString& name) {
    const QString target = QDir(m_tmp.path()).filePath(name);
    // QFile::copy refuses to overwrite, and tracksWithoutLength copies gaps.mp4 anew for each of
    // its rows.
    QFile::remove(target);
    if (!QFile::copy(mvtest::fixture(fixture), target))
        qFatal("cannot copy %s", qPrintable(fixture));
    return target;
}

// Three tracks over one 2 s WAV; the last one's length comes from the file's duration.
void TstCue::singleFileSheet() {
    copyAudio("audio.wav", "album.wav");
    const QString sheet = writeSheet("album.cue", "REM GENRE Test\n"
                                                  "PERFORMER \"The Band\"\n"
                                                  "TITLE \"The Album\"\n"
                                                  "FILE \"album.wav\" WAVE\n"
                                                  "  TRACK 01 AUDIO\n"
                                                  "    TITLE \"Intro\"\n"
                                                  "    PERFORMER \"Solo\"\n"
                                                  "    INDEX 01 00:00:00\n"
                                                  "  TRACK 02 AUDIO\n"
                                                  "    INDEX 01 00:00:40\n"
                                                  "  TRACK 03 AUDIO\n"
                                                  "    TITLE \"Outro\"\n"
                                                  "    INDEX 00 00:00:70\n"
                                                  "    INDEX 01 00:01:00\n");
    QFFCUEInfoWrapper cue(sheet);
    QCOMPARE(cue.getTrackNumber(), 3);
    QCOMPARE(cue.getTrackFileName(0), QStringLiteral("album.wav"));
    QCOMPARE(cue.getTrackFileName(2), QStringLiteral("album.wav"));
    QCOMPARE(cue.getTrackStart(0), 0.0);
    // Without an INDEX 00, frame 40 is both where track 2 starts and where track 1 ends.
    QVERIFY(qAbs(cue.getTrackStart(1) - 40 * kFrame) < 1e-9);
    // The start is INDEX 01 at 00:01:00, not the pregap five frames earlier at 00:00:70.
    QVERIFY(qAbs(cue.getTrackStart(2) - 1.0) < 1e-9);
    QVERIFY(qAbs(cue.getTrackLength(0) - 40 * kFrame) < 1e-9);
    // Track 2 ends where track 3's pregap (INDEX 00) begins.
    QVERIFY(qAbs(cue.getTrackLength(1) - 30 * kFrame) < 1e-9);
    // 2 s of file less the start at 1 s. The tolerance is wider than above because this end is
    // measured from the WAV and not written in the sheet.
    QVERIFY(qAbs(cue.getTrackLength(2) - 1.0) < 0.01);
    // What the file loader computes for the last track: file duration - this value.
    QVERIFY(qAbs(2.0 - cue.getTrackLastLength(2) - cue.getTrackLength(2)) < 0.01);
    // So this value is the time that lies before the last track in its file, not the length of the
    // track.
    QVERIFY(qAbs(cue.getTrackLastLength(2) - 1.0) < 0.01);

    // The second argument picks the text, 0 for the title and 1 for the performer; another value
    // gives an empty string. Track -1 stands for the sheet as a whole.
    QCOMPARE(cue.getTitlePerformer(0, 0), QStringLiteral("Intro"));
    QCOMPARE(cue.getTitlePerformer(0, 1), QStringLiteral("Solo"));
    // Track 2 has no TITLE line, and the answer stays empty instead of falling back to the album's
    // title.
    QCOMPARE(cue.getTitlePerformer(1, 0), QString());
    QCOMPARE(cue.getTitlePerformer(2, 0), QStringLiteral("Outro"));
    QCOMPARE(cue.getTitlePerformer(-1, 0), QStringLiteral("The Album"));
    QCOMPARE(cue.getTitlePerformer(-1, 1), QStringLiteral("The Band"));
    QCOMPARE(cue.getTitlePerformer(0, 2), QString());

    // Out of range: empty answers, never a crash.
    QCOMPARE(cue.getTrackFileName(3), QString());
    QCOMPARE(cue.getTrackFileName(-1), QString());
    QCOMPARE(cue.getTrackStart(9), 0.0);
    QCOMPARE(cue.getTrackLength(-2), 0.0);
    QCOMPARE(cue.getTrackLastLength(3), 0.0);
    QCOMPARE(cue.getTitlePerformer(3, 0), QString());
}

// One file per pair of tracks: the last track of each file runs to that file's end.
void TstCue::multiFileSheet() {
    copyAudio("audio.wav", "side_a.wav");   // 2 s
    copyAudio("clip10s.mp4", "side_b.mp4"); // 10 s
    const QString sheet = writeSheet("sides.cue", "FILE \"side_a.wav\" WAVE\n"
                                                  "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                                                  "  TRACK 02 AUDIO\n    INDEX 01 00:01:30\n"
                                                  "FILE \"side_b.mp4\" WAVE\n"
                                                  "  TRACK 03 AUDIO\n    INDEX 01 00:00:00\n"
                                                  "  TRACK 04 AUDIO\n    INDEX 01 00:04:00\n");
    QFFCUEInfoWrapper cue(sheet);
    QCOMPARE(cue.getTrackNumber(), 4);
    QCOMPARE(cue.getTrackFileName(1), QStringLiteral("side_a.wav"));
    QCOMPARE(cue.getTrackFileName(2), QStringLiteral("side_b.mp4"));
    // Track 2 starts at 00:01:30, which is 1 + 30/75 = 1.4 s, and it is in the same file, so the
    // sheet alone gives this length.
    QVERIFY(qAbs(cue.getTrackLength(0) - 1.4) < 1e-9);
    // Track 2 is the last one of side_a.wav: 2.0 - 1.4 = 0.6 s. Taking the next track's start, 0
    // in the other file, would give a negative length.
    QVERIFY(qAbs(cue.getTrackLength(1) - 0.6) < 0.01);
    QVERIFY(qAbs(cue.getTrackLastLength(1) - 1.4) < 0.01);
    // Starts count from the beginning of the track's own file, so they begin at 0 again with each
    // FILE line.
    QCOMPARE(cue.getTrackStart(2), 0.0);
    QVERIFY(qAbs(cue.getTrackLength(2) - 4.0) < 1e-9);
    // 10 s less the start at 4 s. The looser tolerance leaves room for a container whose duration
    // is not exactly 10 s.
    QVERIFY(qAbs(cue.getTrackLength(3) - 6.0) < 0.05);
    QVERIFY(qAbs(cue.getTrackLastLength(3) - 4.0) < 0.05);
}

// An upper-case sheet whose named file is missing; the file loader then takes the sheet's
// own base name with another suffix, and so does the last-track length.
void TstCue::upperCaseSuffixAndFallbackFile() {
    // Shares only the base name with LIVE.CUE; the gone.mp3 of the FILE line is not created.
    copyAudio("audio.flac", "LIVE.flac");
    const QString sheet =
        writeSheet("LIVE.CUE", "FILE \"gone.mp3\" MP3\n"
                               "  TRACK 01 AUDIO\n    TITLE \"First\"\n    INDEX 01 00:00:00\n"
                               "  TRACK 02 AUDIO\n    TITLE \"Second\"\n    INDEX 01 00:01:00\n");
    QFFCUEInfoWrapper cue(sheet);
    QCOMPARE(cue.getTrackNumber(), 2);
    // The name is still answered as the sheet gives it; the file used in its place does not show
    // here.
    QCOMPARE(cue.getTrackFileName(1), QStringLiteral("gone.mp3"));
    QCOMPARE(cue.getTitlePerformer(1, 0), QStringLiteral("Second"));
    // About 2 s of LIVE.flac less the start at 1 s. With no file found the answer would be -1, as
    // in missingAudioFile.
    QVERIFY(qAbs(cue.getTrackLength(1) - 1.0) < 0.01);
    QVERIFY(qAbs(cue.getTrackLastLength(1) - 1.0) < 0.01);
}

// Neither the named file nor one with the sheet's base name exists, so the end of the last track
// cannot be known. The sheet must load all the same, with both tracks counted.
void TstCue::missingAudioFile() {
    const QString sheet = writeSheet("nofile.cue", "FILE \"nowhere.wav\" WAVE\n"
                                                   "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                                                   "  TRACK 02 AUDIO\n    INDEX 01 00:01:00\n");
    QFFCUEInfoWrapper cue(sheet);
    QCOMPARE(cue.getTrackNumber(), 2);
    // The difference of two INDEX lines, for which no audio file is needed.
    QCOMPARE(cue.getTrackLength(0), 1.0);
    // -1 says that the length is unknown, whereas 0.0 is the answer for a track that does not
    // exist.
    QCOMPARE(cue.getTrackLength(1), -1.0);
    QCOMPARE(cue.getTrackLastLength(1), 0.0);
}

// The rows hold one and the same sheet in different bytes, so a single expected title checks them
// all.
void TstCue::encodings_data() {
    QTest::addColumn<QByteArray>("bytes");
    // The title has a character of two UTF-8 bytes and one of three. The second, the euro sign,
    // does not exist in Latin-1, so reading these bytes as Latin-1 cannot give the right text by
    // chance.
    const QByteArray body =
        "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    TITLE \"Caf\xC3\xA9 \xE2\x82\xAC\"\n"
        "    INDEX 01 00:00:00\n";
    QTest::newRow("UTF-8") << body;
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + body;
    // Without its last byte the sheet ends in the middle of the INDEX line, which must still count
    // or the track would have no start.
    QTest::newRow("no line end at the end") << body.chopped(1);
    // replace() changes the array it is called on, so it works on a copy; body is needed again
    // below.
    QTest::newRow("CRLF") << QByteArray(body).replace("\n", "\r\n");
    const QString text = QString::fromUtf8(body);
    // FF FE is the byte order mark of UTF-16 with the low byte first.
    QByteArray utf16("\xFF\xFE");
    for (QChar c : text) {
        // The low byte goes first: the euro sign U+20AC becomes AC 20.
        utf16.append(static_cast<char>(c.unicode() & 0xFF));
        utf16.append(static_cast<char>(c.unicode() >> 8));
    }
    QTest::newRow("UTF-16LE with BOM") << utf16;
}

void TstCue::encodings() {
    QFETCH(QByteArray, bytes);
    QFFCUEInfoWrapper cue(writeSheet("enc.cue", bytes));
    QCOMPARE(cue.getTrackNumber(), 1);
    QCOMPARE(cue.getTitlePerformer(0, 0), QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC"));

    // Not UTF-8: read as Latin-1.
    QFFCUEInfoWrapper latin1(writeSheet(
        "latin1.cue",
        "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    TITLE \"Caf\xE9\"\n    INDEX 01 00:00:00\n"));
    // The byte E9 followed by a quote is no valid UTF-8 sequence, and in Latin-1 it is the same
    // accented letter as C3 A9 in UTF-8.
    QCOMPARE(latin1.getTitlePerformer(0, 0), QString::fromUtf8("Caf\xC3\xA9"));
}

// The rows carry only paths, so the sheets are written here. All of them must end alike: no tracks
// and an error text.
void TstCue::malformed_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("missing sheet") << QDir(m_tmp.path()).filePath("nothere.cue");
    QTest::newRow("empty sheet") << writeSheet("empty.cue", {});
    QTest::newRow("garbage text") << writeSheet("garbage.cue", "this is not\na cue sheet at all\n");
    QByteArray binary;
    // A fixed pattern, the same on each run. As 131 is odd, each stretch of 256 bytes holds every
    // byte value once, zero bytes included.
    for (int i = 0; i < 4096; ++i)
        binary.append(static_cast<char>((i * 131 + 7) % 256));
    QTest::newRow("binary") << writeSheet("binary.cue", binary);
    // INDEX 01 gives a track its start; the only track here has none, so nothing is left to list.
    QTest::newRow("track without index")
        << writeSheet("noindex.cue", "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    TITLE \"x\"\n");
    QTest::newRow("index number out of range") << writeSheet(
        "bigindex.cue", "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 200 00:00:00\n");
    QTest::newRow("track before file")
        << writeSheet("nofile.cue", "TRACK 01 AUDIO\n  INDEX 01 00:00:00\n");
    QTest::newRow("huge file") << writeSheet("huge.cue", QByteArray(2 * 1024 * 1024, ' '));
    // The path exists but is a folder, so a test for existence alone would let it through.
    QTest::newRow("folder") << m_tmp.path();
}

// A failed load shows only in the zero track count and in errorString(). The getters must remain
// callable and give their out-of-range answers.
void TstCue::malformed() {
    QFETCH(QString, path);
    QFFCUEInfoWrapper cue(path);
    QCOMPARE(cue.getTrackNumber(), 0);
    QCOMPARE(cue.getTrackFileName(0), QString());
    QCOMPARE(cue.getTrackLength(0), 0.0);
    QCOMPARE(cue.getTrackLastLength(0), 0.0);
    QCOMPARE(cue.getTitlePerformer(-1, 0), QString());
    QVERIFY(!cue.errorString().isEmpty());
}

// The parser underneath keeps global state: readers on several threads at once still each
// see their own sheet.
void TstCue::concurrentReaders() {
    // Sheet n has n tracks, its last one starts at n seconds and its title carries n. If two
    // readers mix up their sheets, the count, the start or the title gives it away.
    std::vector<QString> sheets;
    for (int n = 1; n <= 6; ++n) {
        QByteArray text = "TITLE \"Sheet " + QByteArray::number(n) + "\"\nFILE \"x.wav\" WAVE\n";
        for (int t = 1; t <= n; ++t) {
            text += "  TRACK " + QByteArray::number(t).rightJustified(2, '0') +
                    " AUDIO\n    INDEX 01 00:" + QByteArray::number(t).rightJustified(2, '0') +
                    ":00\n";
        }
        // All sheets are written before the first thread starts; from then on the files and this
        // vector are only read.
        sheets.push_back(writeSheet(QStringLiteral("par%1.cue").arg(n), text));
    }
    // The threads only count mismatches; the verdict is given on the test's own thread after they
    // have been joined.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        // t is captured by value because the loop changes it while the threads run. The sheets and
        // the counter are captured by reference and outlive the threads, which are joined below.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 30; ++round) {
                // Spreads the threads over the sheets: in round 0 thread 0 reads sheet 1 and
                // thread 5 sheet 6, in round 1 thread 5 goes on to sheet 1.
                const int n = (t + round) % 6 + 1;
                QFFCUEInfoWrapper cue(sheets[n - 1]);
                if (cue.getTrackNumber() != n || cue.getTrackStart(n - 1) != n ||
                    cue.getTitlePerformer(-1, 0) != QStringLiteral("Sheet %1").arg(n))
                    ++wrong;
            }
        });
    }
    // Destroying a std::thread that is still joinable ends the program, and the counter is final
    // only after the last join.
    for (auto& th : threads)
        th.join();
    QCOMPARE(wrong.load(), 0);
}

// A track whose INDEX equals or follows the next track's lasts no time: it is left out and
// named, never stretched over the rest of the file; the tracks around it keep their lengths.
void TstCue::tracksWithoutLength_data() {
    QTest::addColumn<QByteArray>("indexes"); // INDEX 01 of tracks 1..4
    QTest::addColumn<QList<int>>("kept");    // sheet numbers of the tracks that remain
    // Expected seconds for each kept track; -1 marks the last one, which depends on the file and
    // is checked separately.
    QTest::addColumn<QList<double>>("lengths");
    // Track 2 starts and ends at frame 40. Track 1 still lasts 40 frames, and track 3 runs from
    // frame 40 to frame 75, thus 35.
    QTest::newRow("equal INDEX") << QByteArray("00:00:00 00:00:40 00:00:40 00:01:00")
                                 << QList<int>{1, 3, 4}
                                 << QList<double>{40 * kFrame, 35 * kFrame, -1};
    // Track 2 starts at frame 75 but track 3 already at frame 40. Track 1 keeps its end at track
    // 2's start, 1.0 s, and track 3 runs from frame 40 to 95, thus 55 frames.
    QTest::newRow("reversed INDEX") << QByteArray("00:00:00 00:01:00 00:00:40 00:01:20")
                                    << QList<int>{1, 3, 4} << QList<double>{1.0, 55 * kFrame, -1};
    // Track 3's pregap (INDEX 00) begins where track 2 begins.
    QTest::newRow("pregap over the whole track")
        << QByteArray("00:00:00 00:00:40 00:00:40/00:01:00 00:01:40") << QList<int>{1, 3, 4}
        << QList<double>{40 * kFrame, 40 * kFrame, -1};
}

// Builds a sheet of four tracks from the row's times. In the pregap row track 2 ends at frame 40,
// where it began, while track 3 plays from its INDEX 01 at frame 75 to frame 115, thus 40 frames.
void TstCue::tracksWithoutLength() {
    QFETCH(QByteArray, indexes);
    QFETCH(QList<int>, kept);
    QFETCH(QList<double>, lengths);
    // A real file of 10 s, so that the last track has a known end.
    copyAudio("clip10s.mp4", "gaps.mp4");
    QByteArray text = "FILE \"gaps.mp4\" WAVE\n";
    const QList<QByteArray> at = indexes.split(' ');
    for (int i = 0; i < at.size(); ++i) {
        // "a/b": INDEX 00 at a, INDEX 01 at b.
        const QList<QByteArray> index = at.at(i).split('/');
        text += "  TRACK 0" + QByteArray::number(i + 1) + " AUDIO\n    TITLE \"T" +
                QByteArray::number(i + 1) + "\"\n";
        // Without a slash the list has one entry, so first() and last() are the same and only
        // INDEX 01 is written.
        if (index.size() == 2)
            text += "    INDEX 00 " + index.first() + "\n";
        text += "    INDEX 01 " + index.last() + "\n";
    }
    QFFCUEInfoWrapper cue(writeSheet("gaps.cue", text));
    QCOMPARE(cue.getTrackNumber(), int(kept.size()));
    // Leaving out a track is no error: it is told through skippedTracks(), and the rest of the
    // sheet stays usable.
    QVERIFY(cue.errorString().isEmpty());
    QCOMPARE(cue.skippedTracks().size(), 1);
    // The message names the track by its number in the sheet, not by a zero-based index.
    QVERIFY2(cue.skippedTracks().first().contains(QLatin1String("Track 2")),
             qPrintable(cue.skippedTracks().join('\n')));
    for (int i = 0; i < kept.size(); ++i) {
        // The titles carry the sheet's numbers, so T3 at index 1 shows that the kept tracks close
        // up without a gap.
        QCOMPARE(cue.getTitlePerformer(i, 0), QStringLiteral("T%1").arg(kept.at(i)));
        if (lengths.at(i) > 0)
            QVERIFY2(qAbs(cue.getTrackLength(i) - lengths.at(i)) < 1e-6,
                     qPrintable(QString::number(cue.getTrackLength(i))));
    }
    // The last track alone runs to the end of the file.
    const int last = int(kept.size()) - 1;
    // In the first row that is a start of 1.0 s and a length of 9.0 s.
    QVERIFY(qAbs(cue.getTrackStart(last) + cue.getTrackLength(last) - 10.0) < 0.05);
}

// Sheets the parser underneath would cut or misread without a word are refused with the
// reason.
void TstCue::refusedSheets_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");
    // 100 tracks are one more than the numbers 01 to 99 that a sheet allows. They start a minute
    // apart, so no other rule of the tests above is broken.
    QByteArray many = "FILE \"x.wav\" WAVE\n";
    for (int t = 1; t <= 100; ++t)
        many += "  TRACK " + QByteArray::number(t).rightJustified(2, '0') +
                " AUDIO\n    INDEX 01 " + QByteArray::number(t).rightJustified(2, '0') + ":00:00\n";
    QTest::newRow("100 tracks") << many << "100 tracks";
    // Track 1 is sound and the bad time belongs to track 2. The whole sheet must be refused all
    // the same, not shortened to one track.
    const QByteArray head = "FILE \"x.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                            "  TRACK 02 AUDIO\n    INDEX 01 ";
    // Seconds go up to 59.
    QTest::newRow("seconds out of range") << head + "00:99:00\n"
                                          << "00:99:00";
    // A second has 75 frames, so the highest frame number is 74.
    QTest::newRow("frames out of range") << head + "00:10:80\n"
                                         << "00:10:80";
    QTest::newRow("no time") << head + "soon\n"
                             << "soon";
}

void TstCue::refusedSheets() {
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    QFFCUEInfoWrapper cue(writeSheet("refused.cue", text));
    QCOMPARE(cue.getTrackNumber(), 0);
    // The message must contain the offending text itself, so that the place can be found in the
    // sheet.
    QVERIFY2(cue.errorString().contains(reason), qPrintable(cue.errorString()));
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstCue)
#include "tst_cue.moc"
