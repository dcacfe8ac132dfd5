// The edit options of the command line as they are read: times in both notations, the values
// each option takes, and the usage errors that stop a run before anything is loaded.

#include "MvCommandLine.h"
#include "MvTestSupport.h"

#include <QTest>

class TstCommandLineEdits : public QObject {
    Q_OBJECT

private:
    // Options and error are copied out whether or not the parse succeeds, because refused() reads
    // the error after a false result. Both are overwritten on each call, so a test can reuse the
    // same two variables.
    static bool parse(const QStringList& args, MvAppOptions& options, QString& error) {
        MvCommandLine line(false);
        // The program name takes the first place, as in argv. The fixed folder /work stands in for
        // the current directory, so relative names have a predictable result: a.mp4 becomes
        // /work/a.mp4.
        const bool ok = line.parse(QStringList{"mvconvert"} + args, QStringLiteral("/work"));
        options = line.options();
        error = line.error();
        return ok;
    }

private slots:
    void initTestCase() { mvtest::enterTestMode(); }

    void trimTimes_data() {
        QTest::addColumn<QString>("range");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::newRow("seconds") << "10-20.5" << 10.0 << 20.5;
        // The second time adds up as 1 x 3600 + 2 x 60 + 3.25 = 3723.25 seconds.
        QTest::newRow("hh:mm:ss.ms") << "00:01:00-01:02:03.25" << 60.0 << 3723.25;
        QTest::newRow("mm:ss") << "1:30-2:00" << 90.0 << 120.0;
        // Each side of the dash is read in its own notation: 0.5 as plain seconds, 0:00:02 as two
        // seconds.
        QTest::newRow("mixed") << "0.5-0:00:02" << 0.5 << 2.0;
    }

    void trimTimes() {
        QFETCH(QString, range);
        QFETCH(double, start);
        QFETCH(double, end);
        MvAppOptions options;
        QString error;
        // The trim needs --convert and a file beside it, as editsNeedConvertAndFiles() shows, so
        // both are given here.
        QVERIFY2(parse({"--convert", "--trim", range, "a.mp4"}, options, error), qPrintable(error));
        QCOMPARE(options.edits.trims.size(), 1);
        QCOMPARE(options.edits.trims.first().start, start);
        QCOMPARE(options.edits.trims.first().end, end);
    }

    // Every option at once, read into the edits in the order given.
    void everyEdit() {
        MvAppOptions options;
        QString error;
        QVERIFY2(parse({"--convert",     "--trim",   "1-2",
                        "--trim",        "3-4",      "--trim-separate",
                        "--merge",       "--crop",   "0,60,1920,960",
                        "--zoom",        "pan-scan", "--deinterlace",
                        "auto",          "--volume", "150%",
                        "--audio-track", "2",        "--output-name",
                        "day %1",        "--list",   "saved.json",
                        "a.mp4",         "b.mp4"},
                       options, error),
                 qPrintable(error));
        const MvAppEdits& e = options.edits;
        QCOMPARE(e.trims.size(), 2);
        // The second range starts at 3, which shows that a repeated --trim appends in order and
        // does not replace the first.
        QCOMPARE(e.trims.at(1).start, 3.0);
        QVERIFY(e.trimSeparate && e.merge && e.hasCrop);
        QCOMPARE(QList<int>({e.crop[0], e.crop[1], e.crop[2], e.crop[3]}),
                 QList<int>({0, 60, 1920, 960}));
        // Words are stored as numbers: pan-scan is read as 4 and, for deinterlacing, auto as 2.
        QCOMPARE(e.zoom, 4);
        QCOMPARE(e.deinterlace, 2);
        QCOMPARE(e.volume, 150);
        QCOMPARE(e.audioTrack, 2);
        // The %1 has to come through parsing untouched.
        QCOMPARE(e.outputName, QStringLiteral("day %1"));
        QCOMPARE(options.listPath, QStringLiteral("/work/saved.json"));
        QCOMPARE(options.paths, QStringList({"/work/a.mp4", "/work/b.mp4"}));
    }

    // The reason is a fragment that the error text must contain, not the whole message.
    void refused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("reason");
        QTest::newRow("end before start") << QStringList{"--trim", "5-2"} << "ends before";
        // Equal ends would leave nothing to keep, so 5-5 gets the same message as a reversed
        // range.
        QTest::newRow("empty range") << QStringList{"--trim", "5-5"} << "ends before";
        // The value starts with a dash and must still be taken as the value of --trim, since the
        // expected message is about the range.
        QTest::newRow("negative") << QStringList{"--trim", "-5-2"} << "not a time range";
        // In the mm:ss reading 0:75 has 75 in the seconds place; it is refused, not carried over
        // into 1:15.
        QTest::newRow("minutes over 59") << QStringList{"--trim", "0:75-1:00"} << "not a time";
        QTest::newRow("decimal comma") << QStringList{"--trim", "1,5-2"} << "not a time range";
        QTest::newRow("crop with a zero size") << QStringList{"--crop", "0,0,0,10"} << "not a crop";
        QTest::newRow("crop negative") << QStringList{"--crop", "-1,0,10,10"} << "not a crop";
        QTest::newRow("zoom") << QStringList{"--zoom", "stretch"} << "--zoom";
        QTest::newRow("deinterlace") << QStringList{"--deinterlace", "yes"} << "--deinterlace";
        QTest::newRow("volume too high") << QStringList{"--volume", "5000"} << "--volume";
        // Tracks are counted from 1, so 0 names none.
        QTest::newRow("track 0") << QStringList{"--audio-track", "0"} << "--audio-track";
        QTest::newRow("subtitle word") << QStringList{"--subtitle", "all"} << "--subtitle";
        QTest::newRow("burn none") << QStringList{"--burn-subtitle", "none"} << "--burn-subtitle";
        // Each option is well formed by itself; it is the pair that is refused.
        QTest::newRow("keep and burn")
            << QStringList{"--subtitle", "1", "--burn-subtitle", "2"} << "not both";
        QTest::newRow("blank name") << QStringList{"--output-name", " "} << "--output-name";
        QTest::newRow("separate alone") << QStringList{"--trim-separate"} << "--trim";
    }

    void refused() {
        QFETCH(QStringList, args);
        QFETCH(QString, reason);
        MvAppOptions options;
        QString error;
        // The mode and a file are supplied for each row, so a refusal comes from the row's own
        // arguments and not from a missing --convert or path.
        QVERIFY(!parse(QStringList{"--convert"} + args + QStringList{"a.mp4"}, options, error));
        QVERIFY2(error.contains(reason), qPrintable(error));
    }

    // Edits and lists belong to a conversion without a window; edits need files to act on.
    void editsNeedConvertAndFiles() {
        MvAppOptions options;
        QString error;
        QVERIFY(!parse({"--trim", "1-2", "a.mp4"}, options, error));
        QVERIFY(!parse({"--list", "saved.json"}, options, error));
        // The saved list does not count as files for an edit such as --merge, although --list with
        // --convert is enough by itself in the next call.
        QVERIFY(!parse({"--convert", "--merge", "--list", "saved.json"}, options, error));
        QVERIFY2(parse({"--convert", "--list", "saved.json"}, options, error), qPrintable(error));
        QCOMPARE(options.mode, MvAppOptions::Convert);
        QVERIFY(options.paths.isEmpty());
    }
};

QTEST_MAIN(TstCommandLineEdits)
#include "tst_commandline_edits.moc"
