/*
 * Checks how arguments become options, which combinations are refused, and how typed text leads to
 * a profile. The parser is given its arguments, a working folder and whether there is a terminal,
 * so its cases need neither real files nor a started program. The profile tests build a real model
 * and look up known catalogue ids in it. Most cases are table rows that a test function of the
 * same name, without "_data", reads one at a time.
 */
#include "MvCommandLine.h"
#include "MvProfileItem.h"
#include "MvProfileLookup.h"
#include "MvProfileModel.h"
#include "MvTestSupport.h"

#include <QTest>

#include <memory>

// Lets Qt Test keep these enum values in the columns of its data tables.
Q_DECLARE_METATYPE(MvAppOptions::Mode)
Q_DECLARE_METATYPE(MvOnConflict)

// The command line of mvconvert: what each combination of options means, which ones are
// usage errors, and how profiles are found from what a person types.
class TstCommandLine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { mvtest::enterTestMode(); }

    void accepted_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<MvAppOptions::Mode>("mode");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("profiles");
        QTest::addColumn<QString>("outputDir");
        QTest::addColumn<MvOnConflict>("onConflict");
        QTest::addColumn<bool>("requireAudio");

        const QStringList none;
        // Also fixes the defaults: window mode, no output folder, and Rename when a file exists.
        QTest::newRow("no arguments: the window") << none << MvAppOptions::Window << none << none
                                                  << QString() << MvOnConflict::Rename << false;
        // A relative path is completed with the working folder "/work", an absolute one stays as
        // it is.
        QTest::newRow("window with paths and a profile")
            << QStringList{"a.mp4", "/abs/b", "--profile", "101"} << MvAppOptions::Window
            << QStringList{"/work/a.mp4", "/abs/b"} << QStringList{"101"} << QString()
            << MvOnConflict::Rename << false;
        // Repeated --profile options add up in the order given, and "x/../clip.mp4" is cleaned to
        // "/work/clip.mp4".
        QTest::newRow("convert with everything")
            << QStringList{"--convert", "--profile",       "MP3 Audio",    "--profile",
                           "101",       "--output-dir",    "out",          "--on-conflict",
                           "overwrite", "--require-audio", "x/../clip.mp4"}
            << MvAppOptions::Convert << QStringList{"/work/clip.mp4"}
            << QStringList{"MP3 Audio", "101"} << QStringLiteral("/work/out")
            << MvOnConflict::Overwrite << true;
        QTest::newRow("values with =, on-conflict in upper case")
            << QStringList{"--convert", "--output-dir=/tmp/o", "--on-conflict=RENAME", "f"}
            << MvAppOptions::Convert << QStringList{"/work/f"} << none << QStringLiteral("/tmp/o")
            << MvOnConflict::Rename << false;
        // Accepted because accepted() builds its parser with a terminal; usageErrors() has the
        // same arguments without one.
        QTest::newRow("ask on a terminal")
            << QStringList{"--convert", "--on-conflict", "ask", "f"} << MvAppOptions::Convert
            << QStringList{"/work/f"} << none << QString() << MvOnConflict::Ask << false;
        QTest::newRow("list profiles")
            << QStringList{"--list-profiles"} << MvAppOptions::ListProfiles << none << none
            << QString() << MvOnConflict::Rename << false;
        // Alone, --convert without a path is an error, so help has to be decided before that
        // check.
        QTest::newRow("help wins over the rest")
            << QStringList{"--convert", "--help"} << MvAppOptions::Help << none << none << QString()
            << MvOnConflict::Rename << false;
        QTest::newRow("version") << QStringList{"--version"} << MvAppOptions::Version << none
                                 << none << QString() << MvOnConflict::Rename << false;
    }

    void accepted() {
        QFETCH(QStringList, args);
        // The parser is told whether there is a terminal instead of finding out, so the result
        // does not depend on where the test runs.
        MvCommandLine commandLine(true);
        // The first argument is the program name, as in a real command line; only what follows it
        // is read as options.
        QVERIFY2(commandLine.parse(QStringList{"mvconvert"} + args, "/work"),
                 qPrintable(commandLine.error()));
        const MvAppOptions& options = commandLine.options();
        QTEST(options.mode, "mode");
        QTEST(options.paths, "paths");
        QTEST(options.profiles, "profiles");
        QTEST(options.outputDir, "outputDir");
        QTEST(options.onConflict, "onConflict");
        QTEST(options.requireAudio, "requireAudio");
    }

    void infoPath() {
        MvCommandLine commandLine(false);
        QVERIFY(commandLine.parse({"mvconvert", "--info", "media/clip.mp4"}, "/work"));
        QCOMPARE(commandLine.options().mode, MvAppOptions::Info);
        QCOMPARE(commandLine.options().infoPath, QStringLiteral("/work/media/clip.mp4"));
    }

    // The last column is a piece of the message, so the rest of its wording can change without
    // breaking the test.
    void usageErrors_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<QString>("errorPart");

        QTest::newRow("unknown option") << QStringList{"--bogus"} << true << "bogus";
        QTest::newRow("convert without paths")
            << QStringList{"--convert"} << true << "at least one file";
        // A question needs someone to answer it, so "ask" is an error when no terminal is there.
        QTest::newRow("ask without a terminal")
            << QStringList{"--convert", "--on-conflict", "ask", "f"} << false << "terminal";
        QTest::newRow("unknown conflict answer")
            << QStringList{"--convert", "--on-conflict", "keep", "f"} << true << "\"keep\"";
        QTest::newRow("on-conflict without convert")
            << QStringList{"--on-conflict", "rename", "f"} << true << "--convert";
        QTest::newRow("two modes")
            << QStringList{"--convert", "--list-profiles", "f"} << true << "only one";
        QTest::newRow("info with positional paths")
            << QStringList{"--info", "a.mp4", "b.mp4"} << true << "exactly one";
        QTest::newRow("list-profiles with a path")
            << QStringList{"--list-profiles", "f"} << true << "no files";
        // The option stands last, so nothing is left to be its value.
        QTest::newRow("profile without a value")
            << QStringList{"--convert", "f", "--profile"} << true << "profile";
        // One blank counts as empty, so it does not become a folder name.
        QTest::newRow("empty output folder")
            << QStringList{"--convert", "--output-dir", " ", "f"} << true << "folder";
    }

    void usageErrors() {
        QFETCH(QStringList, args);
        QFETCH(bool, terminal);
        QFETCH(QString, errorPart);
        MvCommandLine commandLine(terminal);
        QVERIFY(!commandLine.parse(QStringList{"mvconvert"} + args, "/work"));
        QVERIFY2(commandLine.error().contains(errorPart), qPrintable(commandLine.error()));
    }

    // The question here is only whether a mode that needs no window was asked for; it is answered
    // from the raw arguments, without a parser object.
    void headlessDetection_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("headless");
        QTest::newRow("nothing") << QStringList{} << false;
        QTest::newRow("paths only") << QStringList{"clip.mp4"} << false;
        QTest::newRow("convert") << QStringList{"clip.mp4", "--convert"} << true;
        QTest::newRow("info=") << QStringList{"--info=clip.mp4"} << true;
        QTest::newRow("short help") << QStringList{"-h"} << true;
        // Everything after "--" is a file name, even when it looks like an option.
        QTest::newRow("a file named like an option after --")
            << QStringList{"--", "--convert"} << false;
        // Options have to match as a whole; beginning with "--convert" is not enough.
        QTest::newRow("an option that only starts alike") << QStringList{"--converter"} << false;
    }

    void headlessDetection() {
        QFETCH(QStringList, args);
        // Owns the text that argv points into. It is filled completely before the pointers are
        // taken, because growing the list could move its contents.
        QList<QByteArray> bytes{"mvconvert"};
        for (const QString& arg : args)
            bytes.append(arg.toLocal8Bit());
        QVector<char*> argv;
        for (QByteArray& arg : bytes)
            argv.append(arg.data());
        QTEST(MvCommandLine::isHeadless(int(argv.size()), argv.data()), "headless");
    }

    // Looks for each option in the text, so one that drops out of the help is noticed; "Exit
    // status" stands for the part on exit codes.
    void helpTextNamesEveryOption() {
        const QString help = MvCommandLine(false).helpText();
        for (const char* option :
             {"--convert", "--profile", "--output-dir", "--on-conflict", "--require-audio",
              "--list-profiles", "--info", "--help", "--version", "Exit status"})
            QVERIFY2(help.contains(QLatin1String(option)), option);
    }

    void findProfile_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("id"); // 0 = none
        QTest::newRow("identifier") << "301" << 301;
        QTest::newRow("name, any case, blanks around") << "  mp3 audio " << 301;
        QTest::newRow("unknown identifier") << "999" << 0;
        // A number that is taken by no profile must give none, also in the range set apart for
        // groups.
        QTest::newRow("group identifier is not a profile")
            << QString::number(MvProfileModel::FirstGroupId) << 0;
        // The start of a name is not enough, although "MP3 Audio" exists.
        QTest::newRow("unknown name") << "MP3" << 0;
    }

    void findProfile() {
        QFETCH(QString, text);
        QFETCH(int, id);
        MvProfileModel profiles;
        const QModelIndex index = MvProfileLookup::find(&profiles, text);
        // An invalid index gives a null profile, which the comparison below turns into 0.
        const MvProfileItem* profile = profiles.profileByModelIndex(index);
        QCOMPARE(profile ? profile->id() : 0, id);
    }

    void findAllProfiles() {
        MvProfileModel profiles;
        QList<QModelIndex> indexes;
        QString error;
        // With nothing asked for, the result is the default profile alone and not an error.
        QVERIFY(MvProfileLookup::findAll(&profiles, {}, indexes, error));
        QCOMPARE(indexes, QList<QModelIndex>{profiles.defaultIndex()});

        QVERIFY(MvProfileLookup::findAll(&profiles, {"MP3 Audio", "101"}, indexes, error));
        QCOMPARE(indexes.size(), 2);
        // Names and ids may be mixed, and the results keep the order of the request: 301 before
        // 101.
        QCOMPARE(profiles.profileByModelIndex(indexes.at(0))->id(), 301);
        QCOMPARE(profiles.profileByModelIndex(indexes.at(1))->id(), 101);

        // One unknown entry makes the whole request fail, even though 101 exists, and the message
        // quotes the entry.
        QVERIFY(!MvProfileLookup::findAll(&profiles, {"101", "nope"}, indexes, error));
        QVERIFY2(error.contains("\"nope\""), qPrintable(error));
    }

    void listingHasEveryProfile() {
        MvProfileModel profiles;
        const QStringList lines =
            MvProfileLookup::listing(&profiles).split('\n', Qt::SkipEmptyParts);
        // One line for each profile and one more for the heading.
        QCOMPARE(lines.size(), profiles.allProfileIndexes().size() + 1);
        QVERIFY(lines.first().startsWith("ID"));
        const auto line101 = std::find_if(lines.cbegin(), lines.cend(), [](const QString& line) {
            // The blank after the number keeps longer ids that begin with 101 from matching.
            return line.startsWith("101 ");
        });
        QVERIFY(line101 != lines.cend());
        // simplified() turns runs of blanks into one, so the test does not depend on the column
        // widths.
        QCOMPARE(line101->simplified(),
                 QStringLiteral("101 General Video MP4 H.264/AAC Video .mp4"));
    }
};

QTEST_MAIN(TstCommandLine)
#include "tst_commandline.moc"
