// Discs in the model on the generated fixtures: loading a DVD and a Blu-ray (folders and
// images) behind the disc dialog, the questions and the mode dialog, the two Blu-ray
// presentations in one row, readable failures, cancelling, and removal releasing the reader.
#include "LxModalHook.h"
#include "LxSettings.h"
#include "MvAddDVDProcessingDlg.h"
#include "MvBDItem.h"
#include "MvDVDChapterItemContainer.h"
#include "MvDVDItem.h"
#include "MvDVDParserModeDlg.h"
#include "MvDVDTitleItem.h"
#include "MvMediaInputItem.h"
#include "MvMediaItem.h"
#include "MvMediaOutputItem.h"
#include "MvProfileModel.h"
#include "MvTestSupport.h"
#include "MvVideoModel.h"
#include "MvVideoModelItemContainer.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A null item gives an empty list, so a failed lookup ends in a failed comparison and not in a
// crash.
QStringList childNames(MvVideoModelItem* item) {
    QStringList names;
    for (int row = 0; item && row < item->itemCount(); ++row)
        names << item->item(row)->name();
    return names;
}

// Message boxes shown while a test runs, answered with `answer`.
struct Boxes {
    QStringList titles;
    QStringList texts;
    QDialogButtonBox::StandardButton answer = QDialogButtonBox::Ok;
};

// Open file descriptors of this process that point at path.
int handlesOn(const QString& path) {
    // Each entry of /proc/self/fd is a link to what the descriptor has open, which ties this to
    // Linux. The path must still exist when this is called: canonicalFilePath() is empty for a
    // missing file, so callers count before they remove the image.
    int n = 0;
    const QString target = QFileInfo(path).canonicalFilePath();
    for (const QFileInfo& fd :
         QDir(QStringLiteral("/proc/self/fd"))
             .entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        if (fd.symLinkTarget() == target)
            ++n;
    }
    return n;
}

// setBDReportFunction() is given a plain function, which cannot capture the test object, so its
// answer and its call count live in globals. init() sets both back to 0 before each row.
int g_reportAnswer = 0;
int g_reports = 0;
int fakeReport(const QString&, const QString&, const char*) {
    ++g_reports;
    return g_reportAnswer;
}

} // namespace

// The profiles are made once for the whole run; the model, its tester and the recorded boxes are
// new for each row. Messages and dialogs go through the hooks set in init(): a test steers them by
// setting m_boxes.answer and m_dialogs before it loads, and reads m_boxes afterwards.
class TstDiscModel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadDvd_data();
    void loadDvd();
    void secondDvdAnsweredNoKeepsTheFirst();
    void modeDialogChoosesAndStores();
    void modeDialogCancelledChangesNothing();
    void cancelWhileLoading();
    void folderWithoutVideoTsShowsNothing();
    void badDiscsGiveOneMessage_data();
    void badDiscsGiveOneMessage();
    void removingTheDiscReleasesTheImage();
    void protectedTitlesAreFlagged();
    void loadBluRayAndSwitchPresentations_data();
    void loadBluRayAndSwitchPresentations();
    void bluRayCancelSaysSo_data();
    void bluRayCancelSaysSo();
    void protectedBluRaySaysSo();
    void bluRayReportAnswers_data();
    void bluRayReportAnswers();

private:
    // Shared by all rows, so tests that write here use names of their own or remove what is left
    // over first.
    QTemporaryDir m_dir;
    std::unique_ptr<MvProfileModel> m_profiles;
    std::unique_ptr<MvVideoModel> m_model;
    // Watches m_model and therefore has to go first. Being declared after it, it is also destroyed
    // before it.
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    Boxes m_boxes;
    // A test's own answer to dialogs; while it is empty, the default in init() applies.
    std::function<int(LxDialogBase*)> m_dialogs;
};

void TstDiscModel::initTestCase() {
    mvtest::enterTestMode();
    QVERIFY(m_dir.isValid());
    m_profiles = std::make_unique<MvProfileModel>();
}

void TstDiscModel::init() {
    m_model = std::make_unique<MvVideoModel>();
    m_model->setProfileModel(m_profiles.get());
    // The nullptr ends the list. Being static, the array stays valid after init() returns.
    static const char* const columns[] = {MvVideoModelItem::mvvideo_column_name,
                                          MvVideoModelItem::mvvideo_column_output, nullptr};
    m_model->setShownColumns(columns);
    // Checks the model's signals and indexes while a test works on it. With this mode a wrong row
    // insertion or removal fails the test that caused it.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_boxes = Boxes();
    m_dialogs = {};
    // The answer is read when the box comes up, not now, so a test can change it between two
    // loads.
    LxModalHook::setMessageAnswer([this](const LxModalHook::Message& m) {
        m_boxes.titles << m.title;
        m_boxes.texts << m.text;
        return m_boxes.answer;
    });
    // The disc dialog needs no loop of its own: the model waits for its worker.
    LxModalHook::setDialogAnswer([this](LxDialogBase* dialog) -> int {
        if (m_dialogs)
            return m_dialogs(dialog);
        // By default only the loading dialog is accepted. Another dialog that comes up unasked is
        // rejected, as if the user had cancelled it.
        return qobject_cast<MvAddDVDProcessingDlg*>(dialog) ? int(QDialog::Accepted)
                                                            : int(QDialog::Rejected);
    });
    g_reportAnswer = 0;
    g_reports = 0;
}

void TstDiscModel::cleanup() {
    LxModalHook::clear();
    // The report function is set on the class, not on the model object, so it would stay in place
    // for the rows that follow.
    MvVideoModel::setBDReportFunction(nullptr);
    // The tester goes before the model it watches.
    m_tester.reset();
    m_model.reset();
}

void TstDiscModel::loadDvd_data() {
    QTest::addColumn<QString>("disc");
    QTest::addColumn<QString>("name");
    // A folder gives its own name to the disc; an image gives the name stored in it, not its file
    // name.
    QTest::newRow("folder") << "discs/dvd"
                            << "dvd";
    QTest::newRow("image") << "discs/dvd.iso"
                           << "MYDVD";
}

void TstDiscModel::loadDvd() {
    QFETCH(QString, disc);
    QFETCH(QString, name);
    const QString root = mvtest::fixture(disc);
    QVERIFY(m_model->appendDVD(root, false, m_profiles->defaultIndex(), nullptr, false, 1));
    QVERIFY(m_boxes.titles.isEmpty());
    QCOMPARE(m_model->rowCount(), 1);
    MvDVDItem* dvd = m_model->getDVDItem();
    QVERIFY(dvd);
    QVERIFY(m_model->hasDVDItem());
    QCOMPARE(dvd->name(), name);
    QCOMPARE(dvd->discPath(), QDir::toNativeSeparators(root));
    QCOMPARE(childNames(dvd), (QStringList{"Title_1", "Title_2"})); // longest first
    auto* title = qobject_cast<MvDVDTitleItem*>(dvd->item(0));
    QVERIFY(title && title->hasChapters());
    // The first number is the title's, the second the chapter's. Three chapters of about 2 s make
    // up the 6 s checked below.
    QCOMPARE(childNames(title->chapters()),
             (QStringList{"Chapter_1_1", "Chapter_1_2", "Chapter_1_3"}));
    QVERIFY(qAbs(title->input()->mediaInfo.duration - 6.0) < 0.3);
    auto* chapter = qobject_cast<MvMediaItem*>(title->chapters()->item(1));
    QVERIFY(qAbs(chapter->input()->mediaInfo.duration - 2.0) < 0.3);
    QCOMPARE(title->outputItem(0)->baseName(), name + "_Title_1");
    QCOMPARE(title->input()->mediaInfo.audioCount, 2);
    // The map is walked in the order of its keys, so the languages come out in track order and the
    // list compares both content and order.
    QMap<int, CI_AudioInfo>* audio = nullptr;
    title->getAudioInputsEx(&audio);
    QVERIFY(audio);
    QCOMPARE(audio->size(), 2);
    QStringList languages;
    for (const CI_AudioInfo& a : std::as_const(*audio))
        languages << QString::fromLatin1(a.language);
    QCOMPARE(languages, (QStringList{"en", "de"}));
    // Title 2 has no chapter level, so code that walks the tree has to ask hasChapters() before it
    // uses chapters().
    QVERIFY(!qobject_cast<MvDVDTitleItem*>(dvd->item(1))->hasChapters());
    QVERIFY(!m_model->isDVDEncrypted());
}

// The question whether to replace the loaded disc has to come before any loading. No leaves the
// same item in place, and the count of 0 dialogs shows that the second disc was not even opened
// behind the dialog.
void TstDiscModel::secondDvdAnsweredNoKeepsTheFirst() {
    QVERIFY(m_model->appendDVD(mvtest::fixture("discs/dvd"), false, m_profiles->defaultIndex(),
                               nullptr, false, 1));
    MvDVDItem* first = m_model->getDVDItem();
    m_boxes.answer = QDialogButtonBox::No;
    int dialogs = 0;
    m_dialogs = [&dialogs](LxDialogBase*) {
        ++dialogs;
        return int(QDialog::Accepted);
    };
    QVERIFY(!m_model->appendDVD(mvtest::fixture("discs/dvd.iso"), false, m_profiles->defaultIndex(),
                                nullptr, false, 1));
    QCOMPARE(m_boxes.titles, QStringList{"Warning"});
    QCOMPARE(dialogs, 0);
    QCOMPARE(m_model->rowCount(), 1);
    QCOMPARE(m_model->getDVDItem(), first);

    // Yes replaces it.
    m_boxes = Boxes();
    // Boxes() has just set the answer back to Ok, so Yes must be set after it.
    m_boxes.answer = QDialogButtonBox::Yes;
    QVERIFY(m_model->appendDVD(mvtest::fixture("discs/dvd.iso"), false, m_profiles->defaultIndex(),
                               nullptr, false, 1));
    QCOMPARE(m_model->rowCount(), 1);
    QCOMPARE(m_model->getDVDItem()->name(), QStringLiteral("MYDVD"));
}

void TstDiscModel::modeDialogChoosesAndStores() {
    // The hook gets the dialog in place of a user: it sets the controls first and then returns the
    // result the dialog is to end with.
    m_dialogs = [](LxDialogBase* dialog) -> int {
        if (auto* mode = qobject_cast<MvDVDParserModeDlg*>(dialog)) {
            mode->findChild<QRadioButton*>("radParserMode")->setChecked(true);
            // click() and not setChecked(): it also emits clicked(), as a user's click would.
            mode->findChild<QCheckBox*>("chkBoxHide")->click();
            return QDialog::Accepted;
        }
        return QDialog::Accepted;
    };
    QVERIFY(m_model->appendDVD(mvtest::fixture("discs/dvd"), false, m_profiles->defaultIndex(),
                               nullptr, true, 1));
    LxSettings* settings = LxSettings::instance();
    // Accepting stores the choice: 2 for the parser mode, and 0 so that the mode question is
    // hidden from now on.
    QCOMPARE(settings->applicationParam("DVD/DVDLoadingMode").toInt(), 2);
    QCOMPARE(settings->applicationParam("DVD/ShowModeSel").toUInt(), 0u);
    // Parser mode orders the titles by number.
    QCOMPARE(childNames(m_model->getDVDItem()), (QStringList{"Title_1", "Title_2"}));
}

void TstDiscModel::modeDialogCancelledChangesNothing() {
    LxSettings* settings = LxSettings::instance();
    // A value other than the 2 that parser mode stores, so a write by the cancelled dialog would
    // show in the check at the end.
    settings->setApplicationParam("DVD/DVDLoadingMode", 7);
    QVERIFY(m_model->appendDVD(mvtest::fixture("discs/dvd"), false, m_profiles->defaultIndex(),
                               nullptr, false, 1));
    MvDVDItem* first = m_model->getDVDItem();
    // Yes to replacing the disc, so the load gets as far as the mode dialog, which is then
    // rejected.
    m_boxes.answer = QDialogButtonBox::Yes;
    m_dialogs = [](LxDialogBase* dialog) -> int {
        return qobject_cast<MvDVDParserModeDlg*>(dialog) ? int(QDialog::Rejected)
                                                         : int(QDialog::Accepted);
    };
    QVERIFY(!m_model->appendDVD(mvtest::fixture("discs/dvd"), false, m_profiles->defaultIndex(),
                                nullptr, true, 1));
    // Agreeing to the replacement does not remove the old disc yet: after a cancel in the mode
    // dialog, the first item is still the one in the model.
    QCOMPARE(m_model->getDVDItem(), first);
    QCOMPARE(settings->applicationParam("DVD/DVDLoadingMode").toInt(), 7);
}

void TstDiscModel::cancelWhileLoading() {
    m_dialogs = [](LxDialogBase* dialog) -> int {
        if (auto* progress = qobject_cast<MvAddDVDProcessingDlg*>(dialog))
            progress->reject(); // the Cancel of the dialog: it stays open, the load stops
        return QDialog::Accepted;
    };
    // A cancelled DVD load returns true although no row was added, and shows no box. Blu-ray
    // differs: bluRayCancelSaysSo() expects false and a message. A caller that wants to know
    // whether a disc is there has to look at the model.
    QVERIFY(m_model->appendDVD(mvtest::fixture("discs/dvd"), false, m_profiles->defaultIndex(),
                               nullptr, false, 1));
    QCOMPARE(m_model->rowCount(), 0);
    QVERIFY(m_boxes.titles.isEmpty());
}

void TstDiscModel::folderWithoutVideoTsShowsNothing() {
    const QString plain = m_dir.filePath("plain");
    QVERIFY(QDir().mkpath(plain + "/sub"));
    int dialogs = 0;
    m_dialogs = [&dialogs](LxDialogBase*) {
        ++dialogs;
        return int(QDialog::Accepted);
    };
    // The call asks for the mode dialog as modeDialogChoosesAndStores() does, yet no dialog may
    // come up: the folder has to be turned down before that point.
    QVERIFY(!m_model->appendDVDFolder(plain, false, m_profiles->defaultIndex(), nullptr, true, 1));
    QCOMPARE(dialogs, 0);
    QVERIFY(m_boxes.titles.isEmpty());
    QCOMPARE(m_model->rowCount(), 0);
}

void TstDiscModel::badDiscsGiveOneMessage_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("bluRay");
    QTest::newRow("empty DVD image") << "empty" << false;
    QTest::newRow("truncated DVD image") << "truncated" << false;
    QTest::newRow("damaged IFO") << "damaged" << false;
    QTest::newRow("folder without BDMV") << "plain" << true;
    QTest::newRow("empty Blu-ray image") << "empty" << true;
    QTest::newRow("truncated Blu-ray image") << "truncated" << true;
    QTest::newRow("damaged MPLS") << "damaged" << true;
}

// Each kind prepares its own bad disc at path, then one load is tried. Whatever is wrong with it,
// the load must return false, leave no row behind and show exactly one box with a text.
void TstDiscModel::badDiscsGiveOneMessage() {
    QFETCH(QString, kind);
    QFETCH(bool, bluRay);
    QTemporaryDir dir;
    QString path = dir.filePath("disc.iso");
    if (kind == "empty") {
        // Opening for writing creates the file, and the temporary QFile closes it at once, which
        // leaves 0 bytes.
        QFile(path).open(QIODevice::WriteOnly);
    } else if (kind == "truncated") {
        QFile in(mvtest::fixture(bluRay ? "discs/bluray.iso" : "discs/dvd.iso"));
        QVERIFY(in.open(QIODevice::ReadOnly));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The first eighth of the image. Both files are local to this branch, so the copy is
        // flushed and closed before the load reads it.
        out.write(in.read(in.size() / 8));
    } else if (kind == "plain") {
        path = dir.filePath("plain");
        QVERIFY(QDir().mkpath(path + "/sub"));
    } else if (kind == "damaged" && bluRay) {
        // Every playlist and its backup overwritten with noise.
        path = dir.filePath("bd");
        const QString from = mvtest::fixture("discs/bluray");
        // The folders are named one by one because entryInfoList(QDir::Files) does not go down
        // into subfolders.
        for (const char* sub : {"BDMV", "BDMV/STREAM", "BDMV/PLAYLIST", "BDMV/CLIPINF",
                                "BDMV/BACKUP", "BDMV/BACKUP/PLAYLIST", "BDMV/BACKUP/CLIPINF"}) {
            QVERIFY(QDir().mkpath(path + "/" + QLatin1String(sub)));
            for (const QFileInfo& f :
                 QDir(from + "/" + QLatin1String(sub)).entryInfoList(QDir::Files))
                QVERIFY(QFile::copy(f.filePath(),
                                    path + "/" + QLatin1String(sub) + "/" + f.fileName()));
        }
        // The backup playlists are overwritten too, or the disc could still be read from them.
        for (const char* sub : {"/BDMV/PLAYLIST", "/BDMV/BACKUP/PLAYLIST"}) {
            for (const QFileInfo& f : QDir(path + sub).entryInfoList(QDir::Files)) {
                QFile mpls(f.filePath());
                // ReadWrite keeps the content, so size() is still the full length and the noise
                // covers the whole file. WriteOnly would cut the file to 0 bytes first and leave
                // it empty.
                QVERIFY(mpls.open(QIODevice::ReadWrite));
                mpls.write(QByteArray(int(mpls.size()), '\x5a'));
            }
        }
    } else if (kind == "damaged") {
        path = dir.filePath("dvd");
        QVERIFY(QDir().mkpath(path + "/VIDEO_TS"));
        const QString from = mvtest::fixture("discs/dvd/VIDEO_TS");
        for (const QFileInfo& f : QDir(from).entryInfoList(QDir::Files))
            QVERIFY(QFile::copy(f.filePath(), path + "/VIDEO_TS/" + f.fileName()));
        // Only the IFO of the whole disc and its backup are damaged; the files of the title sets
        // stay as they were copied.
        for (const char* name : {"VIDEO_TS.IFO", "VIDEO_TS.BUP"}) {
            QFile ifo(path + "/VIDEO_TS/" + name);
            QVERIFY(ifo.open(QIODevice::ReadWrite));
            ifo.write(QByteArray(int(ifo.size()), '\x5a'));
        }
    }
    const bool loaded =
        bluRay
            ? m_model->appendBD(path, false, m_profiles->defaultIndex(), nullptr, 1, true, nullptr)
            : m_model->appendDVD(path, false, m_profiles->defaultIndex(), nullptr, false, 1);
    QVERIFY(!loaded);
    QCOMPARE(m_model->rowCount(), 0);
    // Exactly one box: a failure reported both by the reader and by the model would count as two.
    QCOMPARE(m_boxes.titles.size(), 1);
    QCOMPARE(m_boxes.titles.first(),
             bluRay ? QStringLiteral("Load Blu-ray") : QStringLiteral("Load DVD Failed"));
    QVERIFY(!m_boxes.texts.first().isEmpty());
}

void TstDiscModel::removingTheDiscReleasesTheImage() {
    const QString image = m_dir.filePath("release.iso");
    QFile::remove(image);
    QVERIFY(QFile::copy(mvtest::fixture("discs/dvd.iso"), image));
    QVERIFY(m_model->appendDVD(image, false, m_profiles->defaultIndex(), nullptr, false, 1));
    QCOMPARE(m_model->rowCount(), 1);
    // Its tables were read by the disc reader helper: nothing here holds the image open.
    QCOMPARE(handlesOn(image), 0);
    MvVideoModelItem* focus = nullptr;
    QVERIFY(m_model->removeIndexes({m_model->index(0, 0)}, focus));
    QCOMPARE(m_model->rowCount(), 0);
    QVERIFY(!m_model->hasDVDItem());
    // This count is the real check. On Linux a file can be removed while it is still open, so the
    // successful remove below would not prove that it was released.
    QCOMPARE(handlesOn(image), 0);
    QVERIFY(QFile::remove(image));

    // removeAll releases it too, and so does the Blu-ray's cache.
    QVERIFY(QFile::copy(mvtest::fixture("discs/dvd.iso"), image));
    QVERIFY(m_model->appendDVD(image, false, m_profiles->defaultIndex(), nullptr, false, 1));
    const QString bdImage = m_dir.filePath("release_bd.iso");
    QFile::remove(bdImage);
    QVERIFY(QFile::copy(mvtest::fixture("discs/bluray.iso"), bdImage));
    QVERIFY(
        m_model->appendBD(bdImage, false, m_profiles->defaultIndex(), nullptr, 1, true, nullptr));
    // The DVD and the Blu-ray have a row each, so removeAll() has to let go of both.
    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(handlesOn(bdImage), 0);
    QVERIFY(m_model->removeAll());
    QCOMPARE(handlesOn(image), 0);
    QVERIFY(QFile::remove(image));
    QVERIFY(QFile::remove(bdImage));
}

void TstDiscModel::protectedTitlesAreFlagged() {
    // A copy of the DVD whose titles' picture and sound packets carry the scrambled mark, as
    // a protected disc read without decryption does: title 2 only, then both.
    const QString root = m_dir.filePath("css");
    for (int round = 0; round < 2; ++round) {
        // Starts from a fresh copy, because QFile::copy refuses to overwrite the files of the
        // first round.
        QDir(root).removeRecursively();
        QVERIFY(QDir().mkpath(root + "/VIDEO_TS"));
        const QString from = mvtest::fixture("discs/dvd/VIDEO_TS");
        for (const QFileInfo& f : QDir(from).entryInfoList(QDir::Files))
            QVERIFY(QFile::copy(f.filePath(), root + "/VIDEO_TS/" + f.fileName()));
        QStringList scrambled{"VTS_02_1.VOB"};
        if (round == 1)
            scrambled << "VTS_01_1.VOB";
        for (const QString& name : scrambled) {
            QFile vob(root + "/VIDEO_TS/" + name);
            QVERIFY(vob.open(QIODevice::ReadWrite));
            QByteArray data = vob.readAll();
            // A VOB is made of sectors of 2048 bytes, each starting with a pack header. The loop
            // marks the first packet after that header in each sector; a shorter rest at the end
            // is left alone.
            for (qsizetype at = 0; at + 2048 <= data.size(); at += 2048) {
                char* p = data.data() + at;
                // The fourth byte of the start code 00 00 01 BA; a sector that does not begin with
                // a pack is skipped.
                if (uchar(p[3]) != 0xBA)
                    continue;
                // The pack header has 14 bytes, and the low three bits of its last byte count the
                // stuffing after it: 0xF8 puts the packet at 14, 0xFA at 16.
                const int pes = 14 + (uchar(p[13]) & 7);
                const int id = uchar(p[pes + 3]);
                // 0xBD and 0xC0 to 0xEF are the sound and picture streams; navigation and padding
                // packets have other ids. The top bits 10 show that the header has a flag byte
                // here, whose bits 5 and 4 tell the scrambling. Setting 0x10 turns 0x80 into 0x90,
                // marked as scrambled, while the payload stays unchanged.
                if ((id == 0xBD || (id >= 0xC0 && id <= 0xEF)) &&
                    (uchar(p[pes + 6]) & 0xC0) == 0x80)
                    p[pes + 6] = char(uchar(p[pes + 6]) | 0x10);
            }
            // readAll() left the position at the end; without the seek the changed data would be
            // appended.
            vob.seek(0);
            vob.write(data);
        }
        m_boxes = Boxes();
        // The model is not renewed between the rounds, so the second load meets the disc of the
        // first one and may have to ask about replacing it. That is also why the failure is looked
        // for in the last box and not in the first.
        m_boxes.answer = QDialogButtonBox::Yes;
        const bool loaded =
            m_model->appendDVD(root, false, m_profiles->defaultIndex(), nullptr, false, 1);
        if (round == 0) {
            QVERIFY(loaded);
            QVERIFY(m_model->isDVDEncrypted());
            // The scrambled title is left out and the other one loads, so a partly protected disc
            // still gives a row.
            QCOMPARE(childNames(m_model->getDVDItem()), QStringList{"Title_1"});
            QVERIFY(m_model->isAnyDVDEncryption());
        } else {
            // Nothing loaded: the message says why.
            QVERIFY(!loaded);
            QCOMPARE(m_boxes.titles.last(), QStringLiteral("Load DVD Failed"));
            QVERIFY2(m_boxes.texts.last().contains("encrypted"), qPrintable(m_boxes.texts.last()));
        }
    }
}

void TstDiscModel::loadBluRayAndSwitchPresentations_data() {
    QTest::addColumn<QString>("disc");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("folder") << "discs/bluray" << QStringList{"m2ts_1", "m2ts_2", "m2ts_3"};
    // An image lists the stream files its playlists play.
    QTest::newRow("image") << "discs/bluray.iso" << QStringList{"m2ts_1", "m2ts_2", "m2ts_3"};
}

void TstDiscModel::loadBluRayAndSwitchPresentations() {
    QFETCH(QString, disc);
    QFETCH(QStringList, files);
    const QString path = mvtest::fixture(disc);
    // The DVD comes first, so the Blu-ray is row 1 and the test can see that a switch keeps that
    // row and leaves the DVD alone.
    QVERIFY(m_model->appendDVD(mvtest::fixture("discs/dvd"), false, m_profiles->defaultIndex(),
                               nullptr, false, 1));
    QVERIFY(m_model->appendBD(path, false, m_profiles->defaultIndex(), nullptr, 1, true, nullptr));
    QVERIFY(m_boxes.titles.isEmpty());
    QCOMPARE(m_model->rowCount(), 2);
    MvBDItem* playlists = m_model->getBDItem();
    QVERIFY(playlists);
    // 00002 lasts 9.9 s: not listed. Longest first.
    QCOMPARE(childNames(playlists), (QStringList{"Playlist_1", "Playlist_0"}));
    auto* longest = qobject_cast<MvMediaItem*>(playlists->item(0));
    QVERIFY(qAbs(longest->input()->mediaInfo.duration - 12.0) < 0.2);
    QMap<int, CI_AudioInfo>* audio = nullptr;
    longest->getAudioInputsEx(&audio);
    QCOMPARE(audio->size(), 2);
    // Key 2 is the second sound track. The Blu-ray gives three-letter language codes where the DVD
    // gives two letters. value() returns a default entry for a missing key, which fails the
    // comparison instead of crashing.
    QCOMPARE(QByteArray(audio->value(2).language), QByteArray("deu"));

    // Stream files in the same row; the 0.8 s file is skipped.
    QVERIFY(m_model->changeLoadBDMode(0));
    QCOMPARE(m_model->rowCount(), 2);
    MvBDItem* streams = m_model->getBDItem();
    QVERIFY(streams != playlists);
    QCOMPARE(m_model->index(1, 0).data().toString(), streams->name());
    QCOMPARE(childNames(streams), files);
    // Asking for the presentation already shown changes nothing and returns false.
    QVERIFY(!m_model->changeLoadBDMode(0));
    // Back without loading.
    QVERIFY(m_model->changeLoadBDMode(1));
    // The same object as before: the playlists' item lives on while the stream files are shown, so
    // its pointer stays valid across both switches.
    QCOMPARE(m_model->getBDItem(), playlists);
    QCOMPARE(m_model->rowCount(), 2);

    MvVideoModelItem* focus = nullptr;
    // Takes the Blu-ray out and leaves the DVD's row.
    QVERIFY(m_model->clearBDModel(focus));
    QCOMPARE(m_model->rowCount(), 1);
    QVERIFY(!m_model->hasBDItem());
    QVERIFY(m_model->hasDVDItem());
}

void TstDiscModel::bluRayCancelSaysSo_data() {
    QTest::addColumn<QString>("disc");
    QTest::newRow("folder") << "discs/bluray";
    QTest::newRow("image") << "discs/bluray.iso";
}

void TstDiscModel::bluRayCancelSaysSo() {
    QFETCH(QString, disc);
    bool busy = false;
    m_dialogs = [&busy](LxDialogBase* dialog) -> int {
        if (auto* progress = qobject_cast<MvAddDVDProcessingDlg*>(dialog)) {
            // Read before the cancel, while the dialog is still in its starting state, where it
            // shows a busy indicator.
            busy = progress->showsBusyIndicator();
            progress->reject(); // Cancel before the first entry
        }
        return QDialog::Accepted;
    };
    QVERIFY(!m_model->appendBD(mvtest::fixture(disc), false, m_profiles->defaultIndex(), nullptr, 1,
                               true, nullptr));
    QVERIFY(busy);
    QCOMPARE(m_model->rowCount(), 0);
    QVERIFY(!m_model->hasBDItem());
    QCOMPARE(m_boxes.texts, QStringList{QStringLiteral("User canceled.")});
}

void TstDiscModel::protectedBluRaySaysSo() {
    // A copy of the Blu-ray with the key file of an AACS-protected disc, which this machine
    // cannot use.
    QTemporaryDir dir;
    const QString root = dir.filePath("aacs");
    const QString from = mvtest::fixture("discs/bluray");
    // The last folder is in the list so that mkpath() creates it for the key file; the file loop
    // copies nothing for it if the fixture has no such folder.
    for (const char* sub : {"BDMV", "BDMV/STREAM", "BDMV/PLAYLIST", "BDMV/CLIPINF", "BDMV/BACKUP",
                            "BDMV/BACKUP/PLAYLIST", "BDMV/BACKUP/CLIPINF", "AACS"}) {
        QVERIFY(QDir().mkpath(root + "/" + QLatin1String(sub)));
        for (const QFileInfo& f : QDir(from + "/" + QLatin1String(sub)).entryInfoList(QDir::Files))
            QVERIFY(
                QFile::copy(f.filePath(), root + "/" + QLatin1String(sub) + "/" + f.fileName()));
    }
    QFile keys(root + "/AACS/Unit_Key_RO.inf");
    QVERIFY(keys.open(QIODevice::WriteOnly));
    keys.write(QByteArray(2048, '\x11'));
    // Closed before the load, so that the bytes are on disk when the disc is opened.
    keys.close();
    QVERIFY(!m_model->appendBD(root, false, m_profiles->defaultIndex(), nullptr, 1, true, nullptr));
    QCOMPARE(m_model->rowCount(), 0);
    QCOMPARE(m_boxes.texts.size(), 1);
    QVERIFY2(m_boxes.texts.first().contains("copy-protected"), qPrintable(m_boxes.texts.first()));
    QVERIFY(!m_boxes.texts.first().contains("support"));
}

void TstDiscModel::bluRayReportAnswers_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QStringList>("boxes");
    // Each row gives the report's answer, whether the disc is loaded, and the titles of the boxes
    // shown. Only -200 both shows a box and loads.
    QTest::newRow("0 loads") << 0 << true << QStringList{};
    QTest::newRow("-200 warns, then loads") << -200 << true << QStringList{"Load Blu-ray"};
    QTest::newRow("-201 asks to update") << -201 << false << QStringList{"Load Blu-ray"};
    QTest::newRow("-1 ends quietly") << -1 << false << QStringList{};
}

void TstDiscModel::bluRayReportAnswers() {
    QFETCH(int, answer);
    QFETCH(bool, loaded);
    QFETCH(QStringList, boxes);
    MvVideoModel::setBDReportFunction(&fakeReport);
    g_reportAnswer = answer;
    // No to whatever is asked. The -200 row loads all the same, so its box is a notice and not a
    // question that can stop the load.
    m_boxes.answer = QDialogButtonBox::No;
    QCOMPARE(m_model->appendBD(mvtest::fixture("discs/bluray"), false, m_profiles->defaultIndex(),
                               nullptr, 1, true, nullptr),
             loaded);
    // Once for a load, also where the answer ends it.
    QCOMPARE(g_reports, 1);
    QCOMPARE(m_boxes.titles, boxes);
    QCOMPARE(m_model->rowCount(), loaded ? 1 : 0);
    // A switch of presentation is no fresh load: no report.
    if (loaded) {
        QVERIFY(m_model->changeLoadBDMode(0));
        QCOMPARE(g_reports, 1);
    }
}

QTEST_MAIN(TstDiscModel)
#include "tst_discmodel.moc"
