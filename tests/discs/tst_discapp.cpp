// mvconvert on discs: the command line converts a DVD or Blu-ray folder or image (every
// title, or the one --title names), and the window's disc commands load discs and switch a
// Blu-ray between its playlists and its stream files.
#include "CraftedDisc.h"
#include "LxModalHook.h"
#include "MvBDItem.h"
#include "MvDiscActions.h"
#include "MvMainWindow.h"
#include "MvTestSupport.h"
#include "MvVideoModel.h"
#include "tst_convertsupport.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// exitCode stays -1 when the program did not start or did not finish in time, and is -2 when it
// crashed. Neither equals a code the tests expect (0, 1 or 2), so both show up as failures.
struct Result {
    int exitCode = -1;
    QString out;
};

// Standard output and error arrive merged in out, so a failed check can print all the program
// said. After a timeout the process is killed and waited for, and out stays empty.
Result run(const QStringList& args) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(MVCONVERT_EXECUTABLE), args);
    Result result;
    if (!process.waitForStarted() || !process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    result.out = QString::fromLocal8Bit(process.readAll());
    return result;
}

// Sorted by name, so the result can be compared with a literal list. A folder that does not exist
// gives an empty list, the same as an empty folder.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TstDiscApp : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        mvtest::enterTestMode();
        QVERIFY(m_dir.isValid());
    }
    // Runs after each row, so the dialog and message answers set by one window test do not reach
    // the next.
    void cleanup() { LxModalHook::clear(); }

    void commandLine_data();
    void commandLine();
    void commandLineUnknownTitleFails();
    void infoAnswersForTheTitles_data();
    void infoAnswersForTheTitles();
    void unreadableTitlesAreRefused_data();
    void unreadableTitlesAreRefused();
    void windowLoadsDiscsAndSwitches();
    void windowTakesDiscsFromItsCommandLine();

private:
    // One folder for the whole run: each test that writes here needs an output folder of its own,
    // or filesIn() would also list the files of another row.
    QTemporaryDir m_dir;
};

void TstDiscApp::commandLine_data() {
    QTest::addColumn<QString>("disc");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("outputs");
    QTest::addColumn<double>("duration"); // of the first output
    QTest::addColumn<int>("soundTracks"); // of the first output: every track of the title
    // Output names start with the folder's name for a folder (dvd) and with a name from the disc
    // itself for an image (MYDVD, although the file is dvd.iso).
    QTest::newRow("DVD folder, title 2") << "discs/dvd"
                                         << "2" << QStringList{"dvd_Title_2.mp4"} << 3.0 << 1;
    QTest::newRow("DVD image, every title")
        << "discs/dvd.iso"
        << "" << QStringList{"MYDVD_Title_1.mp4", "MYDVD_Title_2.mp4"} << 6.0 << 2;
    QTest::newRow("Blu-ray folder, playlist 0")
        << "discs/bluray"
        << "0" << QStringList{"bluray_Playlist_0.mp4"} << 11.0 << 2;
    QTest::newRow("Blu-ray image, playlist 1")
        << "discs/bluray.iso"
        << "1" << QStringList{"MYBD_Playlist_1.mp4"} << 12.0 << 2;
}

void TstDiscApp::commandLine() {
    QFETCH(QString, disc);
    QFETCH(QString, title);
    QFETCH(QStringList, outputs);
    QFETCH(double, duration);
    QFETCH(int, soundTracks);
    // The row's tag becomes the folder name: "DVD folder, title 2" gives DVD_folder_title_2.
    const QString out = m_dir.filePath(
        QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_').replace(',', ""));
    QStringList args{"--convert", mvtest::fixture(disc), "--output-dir", out};
    if (!title.isEmpty())
        args << "--title" << title;
    const Result result = run(args);
    QVERIFY2(result.exitCode == 0, qPrintable(result.out));
    QCOMPARE(filesIn(out), outputs);
    const convtest::MediaFacts facts = convtest::inspect(out + "/" + outputs.first());
    QVERIFY(facts.ok);
    QCOMPARE(facts.audioStreams, soundTracks);
    // The length may be off by 0.3 s plus one frame: at 25 frames per second that is 0.34 s.
    // Without a known frame rate, 0.04 s stands in for the frame.
    const double frame = facts.frameRate > 0 ? 1.0 / facts.frameRate : 0.04;
    QVERIFY2(qAbs(facts.videoDuration - duration) <= 0.3 + frame,
             qPrintable(QString::number(facts.videoDuration)));
}

void TstDiscApp::commandLineUnknownTitleFails() {
    const QString out = m_dir.filePath("unknown");
    const Result result =
        run({"--convert", mvtest::fixture("discs/dvd"), "--output-dir", out, "--title", "9"});
    // A title the disc does not have is a command line that cannot be used.
    QCOMPARE(result.exitCode, 2);
    // The exit code alone would not tell this from another bad argument, so the message has to
    // name the title asked for.
    QVERIFY2(result.out.contains("no title or playlist 9"), qPrintable(result.out));
    QVERIFY(filesIn(out).isEmpty());
}

void TstDiscApp::infoAnswersForTheTitles_data() {
    QTest::addColumn<QString>("disc");
    QTest::addColumn<int>("titles");
    QTest::addColumn<double>("duration"); // of one of the titles
    QTest::newRow("DVD folder") << "discs/dvd" << 2 << 6.0;
    QTest::newRow("DVD image") << "discs/dvd.iso" << 2 << 6.0;
    QTest::newRow("Blu-ray folder") << "discs/bluray" << 2 << 11.0;
}

// --info on a disc describes its titles as --convert takes them, not the folder or the image
// as one file.
void TstDiscApp::infoAnswersForTheTitles() {
    QFETCH(QString, disc);
    QFETCH(int, titles);
    QFETCH(double, duration);
    QProcess process;
    process.start(QStringLiteral(MVCONVERT_EXECUTABLE), {"--info", mvtest::fixture(disc)});
    QVERIFY(process.waitForFinished(120000));
    // Standard output is read apart from standard error here, unlike in run(): a warning mixed
    // into the text would break the JSON parsing.
    const QByteArray out = process.readAllStandardOutput();
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             process.readAllStandardError().constData());
    const QJsonObject info = QJsonDocument::fromJson(out).object();
    const QJsonArray found = info.value("titles").toArray();
    QVERIFY2(found.size() >= titles, out.constData());
    bool matched = false;
    // Each title must have video, but the expected length has to turn up just once, so the test
    // does not depend on the order of the titles.
    for (const QJsonValue& title : found) {
        QVERIFY(title.toObject().value("hasVideo").toBool());
        matched = matched || qAbs(title.toObject().value("duration").toDouble() - duration) <= 0.5;
    }
    QVERIFY2(matched, out.constData());
}

void TstDiscApp::unreadableTitlesAreRefused_data() {
    QTest::addColumn<QString>("disc");
    QTest::addColumn<QString>("mutation");
    QTest::addColumn<bool>("image");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("outputs");
    QTest::addColumn<QString>("refused"); // the refused entry, as the summary lists it
    QTest::addColumn<QString>("reason");  // a part of its reason
    // The BUP gets the same bytes as the IFO. With an intact backup the title set could still be
    // read, and nothing would be refused.
    const QString vts1 = "poke VIDEO_TS/VTS_01_0.IFO|VIDEO_TS/VTS_01_0.BUP 4096 0100";
    // 20480 bytes are 10 sectors of 2048. The IFO files stay whole, so the title is still listed
    // and the lack of data has to be noticed in the VOB.
    const QString cutVob = "cut VIDEO_TS/VTS_01_1.VOB 20480";
    // Sets the two-byte count of play items to 0, in the playlist and in its backup.
    const QString list1 =
        "poke BDMV/PLAYLIST/00001.mpls|BDMV/BACKUP/PLAYLIST/00001.mpls @items 0000";
    QTest::newRow("DVD title set damaged")
        << "dvd" << vts1 << false << "" << QStringList{"dvd_Title_2.mp4"} << "/1"
        << "VTS_01_0.IFO";
    // Asking for the damaged title by number leaves nothing to convert: no output, and still one
    // refused entry.
    QTest::newRow("DVD title set damaged, --title of it")
        << "dvd" << vts1 << false << "1" << QStringList{} << "/1"
        << "VTS_01_0.IFO";
    QTest::newRow("DVD folder, VOB cut to 20 KB")
        << "dvd" << cutVob << false << "" << QStringList{"dvd_Title_2.mp4"} << "/1"
        << "cut short";
    // The same cut as in the row above, read through an image. The output is now named after
    // CRAFTED, the volume name crafted::make() gives its images.
    QTest::newRow("DVD image, VOB cut to 20 KB")
        << "dvd" << cutVob << true << "" << QStringList{"CRAFTED_Title_2.mp4"} << "/1"
        << "cut short";
    QTest::newRow("Blu-ray playlist without play items")
        << "bluray" << list1 << false << "" << QStringList{"bluray_Playlist_0.mp4"} << "/1"
        << "00001.mpls";
}

void TstDiscApp::unreadableTitlesAreRefused() {
    QFETCH(QString, disc);
    QFETCH(QString, mutation);
    QFETCH(bool, image);
    QFETCH(QString, title);
    QFETCH(QStringList, outputs);
    QFETCH(QString, refused);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString error;
    const QString path =
        crafted::make(mvtest::fixture("discs/" + disc), mutation, image, dir.path(), &error);
    QVERIFY2(!path.isEmpty(), qPrintable(error));
    // Next to the disc's copy and not inside it, so the output does not become part of the disc
    // being read.
    const QString out = dir.filePath("out");
    QStringList args{"--convert", path, "--output-dir", out};
    if (!title.isEmpty())
        args << "--title" << title;
    const Result result = run(args);
    // One refused title is enough for exit code 1, even where the other title was converted.
    QVERIFY2(result.exitCode == 1, qPrintable(result.out));
    QCOMPARE(filesIn(out), outputs);
    // Only the text after the first "Summary:" counts; the same words in the progress output
    // before it do not satisfy the checks.
    const QString summary = result.out.section("Summary:", 1);
    QVERIFY2(summary.contains(QString("%1 converted, 0 failed, 1 refused").arg(outputs.size())),
             qPrintable(result.out));
    // For a DVD the entry reads "udvd:", the path, "/1: " and then the reason. Without such an
    // entry line is empty, and the check of the reason fails.
    const QString prefix = (disc == "dvd" ? "udvd:" : "ubd:") + path + refused + ": ";
    const QString line = summary.section(prefix, 1).section('\n', 0, 0);
    QVERIFY2(line.contains(reason), qPrintable(result.out));
    // A title that is there but cannot be read must not be reported as one the disc lacks.
    QVERIFY2(!result.out.contains("no title or playlist"), qPrintable(result.out));
}

void TstDiscApp::windowLoadsDiscsAndSwitches() {
    // The disc dialog needs no loop of its own; the model waits for its worker.
    LxModalHook::setDialogAnswer([](LxDialogBase*) { return int(QDialog::Accepted); });
    LxModalHook::setMessageAnswer(LxModalHook::answerWith(QDialogButtonBox::Yes));
    MvMainWindow window;
    MvDiscActions* discs = window.discActions();
    QVERIFY(discs);
    QVERIFY(!discs->switchAction()->isEnabled());
    // Stands in for the file dialog. It returns a file inside the disc's folder, so the load has
    // to find the disc from there.
    discs->setChooser([](QWidget*, bool bluRay) {
        return mvtest::fixture(bluRay ? "discs/bluray/BDMV/index.bdmv"
                                      : "discs/dvd/VIDEO_TS/VIDEO_TS.IFO");
    });
    discs->loadDvdAction()->trigger();
    QCOMPARE(window.model()->rowCount(), 1);
    QVERIFY(window.model()->getDVDItem());
    discs->loadBluRayAction()->trigger();
    QCOMPARE(window.model()->rowCount(), 2);
    QVERIFY(discs->switchAction()->isEnabled());
    QCOMPARE(discs->switchAction()->text(), QStringLiteral("Show stream files"));
    // Kept to compare by address: the switch to stream files must show another item, and the
    // switch back must bring this same one, not a newly loaded copy.
    MvBDItem* playlists = window.model()->getBDItem();
    discs->switchAction()->trigger();
    QVERIFY(window.model()->getBDItem() != playlists);
    QCOMPARE(discs->switchAction()->text(), QStringLiteral("Show playlists"));
    discs->switchAction()->trigger();
    QCOMPARE(window.model()->getBDItem(), playlists);
    QCOMPARE(window.model()->rowCount(), 2);
}

void TstDiscApp::windowTakesDiscsFromItsCommandLine() {
    LxModalHook::setDialogAnswer([](LxDialogBase*) { return int(QDialog::Accepted); });
    LxModalHook::setMessageAnswer(LxModalHook::answerWith(QDialogButtonBox::Ok));
    MvMainWindow window;
    MvAppOptions options;
    options.paths = {mvtest::fixture("discs/dvd.iso"), mvtest::fixture("discs/bluray")};
    QString error;
    QVERIFY(window.applyOptions(options, error));
    // The rows may appear after applyOptions() has returned, so this keeps the event loop running
    // until both are there or the wait runs out.
    QTRY_COMPARE(window.model()->rowCount(), 2);
    QVERIFY(window.model()->getDVDItem());
    QVERIFY(window.model()->getBDItem());
}

QTEST_MAIN(TstDiscApp)
#include "tst_discapp.moc"
