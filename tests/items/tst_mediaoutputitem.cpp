/*
 * Checks outputs from the assignment of a profile to the moment a target path stands in the record
 * handed to the conversion. A profile fills the output's record and extension, names are cleaned
 * and made unique, and prepareConvert() then settles clashes with existing files, source files and
 * other outputs before it writes the path. Questions to the user are answered by a hook that
 * presses the real dialog's buttons, so nothing waits for input. Tests that prepare a conversion
 * and need a source work on copies in a temporary folder made for each run of a test. The last
 * tests follow the container row as outputs come, go and change places.
 */
#include "ItemsTestSupport.h"
#include "LxModalHook.h"
#include "LxProductInfo.h"
#include "LxResourceMgr.h"
#include "LxSettings.h"
#include "MvConvertFileOverwriteDlg.h"
#include "MvHardwareEncodingSwitches.h"
#include "MvMediaOutputItem.h"
#include "MvMediaOutputItemContainer.h"
#include "MvTestSupport.h"
#include "MvVideoItem.h"
#include "MvVideoModelItemContainer.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

using namespace itemstest;

namespace {

const QString kOutputName = QString::fromLatin1(MvVideoModelItem::mvvideo_column_output);
// The content of files that already stand at a target, so that an overwritten one is recognised by
// its bytes.
const QByteArray kOld = QByteArrayLiteral("an earlier conversion");

// qFail() only records the failure; it doesn't leave the calling test, which runs on to its next
// check.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        QTest::qFail(qPrintable(QStringLiteral("cannot write %1").arg(path)), __FILE__, __LINE__);
}

// A file that can't be opened reads as empty, which then differs from the non-empty content the
// tests expect.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The path field stays empty until prepareConvert() succeeds. So an empty string here proves that
// a refused conversion left no target behind, and a prepared one starts with "ufile:".
QString recordTarget(MvMediaOutputItem* output) {
    return QString::fromUtf8(ffRecordText(output->output(0, false)->path));
}

// Answers the overwrite question the way a user would: ticks the box or not, then presses a
// button (NoButton: closes the window).
struct OverwriteUser {
    QDialogButtonBox::StandardButton button = QDialogButtonBox::Yes;
    bool tick = false;
    int asked = 0;
    QString message;
    bool boxShown = false;

    // The lambda keeps a pointer to this object. The user therefore has to be declared before the
    // scoped answer that holds the lambda, and a test may change button or tick between two
    // questions and have the change take effect.
    LxModalHook::DialogAnswer answer() {
        return [this](LxDialogBase* dialog) -> int {
            auto* overwrite = qobject_cast<MvConvertFileOverwriteDlg*>(dialog);
            if (!overwrite) {
                // Any other dialog fails the test and is turned away at once; otherwise the run
                // would hang in its event loop.
                QTest::qFail("an unexpected dialog opened", __FILE__, __LINE__);
                return QDialog::Rejected;
            }
            ++asked;
            message = overwrite->message();
            auto* box = overwrite->findChild<QCheckBox*>(QStringLiteral("chkApplyToFollowing"));
            // isHidden() tells whether the box was hidden on purpose. isVisible() would also be
            // false while the window around it isn't on screen, and so couldn't tell the two
            // apart.
            boxShown = box && !box->isHidden();
            // The tick is set even on a hidden box, which lets the tests show that such a tick has
            // no effect.
            if (box)
                box->setChecked(tick);
            // Stands for closing the window: no button is clicked, and the dialog counts as
            // rejected.
            if (button == QDialogButtonBox::NoButton)
                return QDialog::Rejected;
            // Clicking the real button runs the dialog's own handling of it. The return value then
            // asks the hook to take the result this produced instead of one chosen here.
            overwrite->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                ->button(button)
                ->click();
            return LxModalHook::UseDialogResult;
        };
    }
};

// The list is held by reference and has to outlive the returned function, so tests declare it
// before the scoped answer.
LxModalHook::MessageAnswer collect(QList<LxModalHook::Message>& shown) {
    return [&shown](const LxModalHook::Message& m) {
        shown.append(m);
        return QDialogButtonBox::Ok;
    };
}

} // namespace

// Outputs: profile assignment, names, the container row, and preparing the target file with
// the overwrite question answered through the framework's dialog hook.
class TstMediaOutputItem : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void profileFillsRecord_data();
    void profileFillsRecord();
    void columns_data();
    void columns();
    void assignmentReachesTheRow();
    void forbiddenCharacters_data();
    void forbiddenCharacters();
    void namesLeftEmpty_data();
    void namesLeftEmpty();
    void userNameLocksAutomaticRenames();
    void uniqueNames();
    void copyFrom();

    void overwriteQuestion_data();
    void overwriteQuestion();
    void answerForAll_data();
    void answerForAll();
    void sourceTargetsAreRenamed_data();
    void sourceTargetsAreRenamed();
    void outputsSharingANameGetTwoFiles();
    void targetTooLong();
    void withoutProfile();
    void extraParamsAtConversion();
    void hardwareSwitches_data();
    void hardwareSwitches();

    void containerRowFollowsOutputs();
    void movesKeepTheContainerRow();

private:
    MvVideoItem* addSource(const QString& path, int profile = Mp4);
    // Copies the clip fixture to a path below the temporary folder, so that tests about
    // overwriting never aim at the fixture itself.
    QString copySource(const QString& relative);

    // Destruction runs from the bottom up: tester, model, folder, catalogue. The folder still
    // exists while the model's items are being deleted.
    std::unique_ptr<TestCatalogue> m_catalogue;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MvVideoModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void TstMediaOutputItem::initTestCase() {
    mvtest::enterTestMode();
    LxResourceMgr::instance()->setZoomDPI(1.0);
    m_catalogue = std::make_unique<TestCatalogue>();
}

void TstMediaOutputItem::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_model = mvtest::makeTaskModel(m_catalogue->model(), shownColumns());
    m_tester = mvtest::watchModel(m_model.get());
}

// Undoes what a test may have changed outside its model: the dialog answers, the setting for the
// check box and the extended product parameters, which the reload brings back to their normal
// values. The tester goes first, then the model, and the folder with the sources last.
void TstMediaOutputItem::cleanup() {
    LxModalHook::clear();
    LxSettings::instance()->removeApplicationParam(
        QStringLiteral("Edit/OverwriteDlgShowApplyToFollowing"));
    LxProductInfo::instance()->reload();
    m_tester.reset();
    m_model.reset();
    m_dir.reset();
}

// A failed load is passed on as null, and the tree is left alone in that case.
MvVideoItem* TstMediaOutputItem::addSource(const QString& path, int profile) {
    MvVideoItem* item = loadVideoItem(m_model.get(), path, m_catalogue->index(profile));
    if (item)
        m_model->rootItem()->insertChild(item, -1);
    return item;
}

// The folder is made first because QFile::copy() doesn't create one. It doesn't replace an
// existing file either, so each test needs its own relative path.
QString TstMediaOutputItem::copySource(const QString& relative) {
    const QString path = m_dir->filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!QFile::copy(mvtest::fixture(QStringLiteral("clip.mp4")), path))
        QTest::qFail(qPrintable(QStringLiteral("cannot copy to %1").arg(path)), __FILE__, __LINE__);
    return path;
}

// Frame rates are in thousandths, so 29970 is 29.97 and 25000 is 25 frames per second; -1 stands
// for a profile that sets none. A width and height of 0 mean that the profile gives no size.
void TstMediaOutputItem::profileFillsRecord_data() {
    QTest::addColumn<int>("profile");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("videoCodec");
    QTest::addColumn<QByteArray>("audioCodec");
    QTest::addColumn<QList<int>>("values"); // audioOnly width height frameRate videoParam
                                            // aspectNum aspectDen audioParam1 channels
                                            // audioParam2
    QTest::newRow("psp") << int(Psp) << ".mp4" << QByteArray("psp") << QByteArray("libx264")
                         << QByteArray("aac")
                         << QList<int>{0, 320, 240, 29970, 768, 4, 3, 44100, 2, 96};
    QTest::newRow("sound only") << int(Mp3) << ".mp3" << QByteArray("mp3") << QByteArray()
                                << QByteArray("libmp3lame")
                                << QList<int>{1, 0, 0, -1, 0, 0, 0, 48000, 2, 128};
    QTest::newRow("dv") << int(Dv) << ".dv" << QByteArray("dv") << QByteArray("dvvideo")
                        << QByteArray("pcm_s16le")
                        << QList<int>{0, 720, 576, 25000, 0, 0, 0, 48000, 2, 128};
    QTest::newRow("5.1") << int(Ac3_51) << ".mp4" << QByteArray("mp4") << QByteArray("libx264")
                         << QByteArray("ac3") << QList<int>{0, 0, 0, -1, 0, 0, 0, 48000, 6, 128};
}

// The numbers are gathered in a list in the order of the table's comment, so both have to be
// changed together. A failed comparison then reports the first position that differs.
void TstMediaOutputItem::profileFillsRecord() {
    QFETCH(int, profile);
    QFETCH(QString, extension);
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, videoCodec);
    QFETCH(QByteArray, audioCodec);
    QFETCH(QList<int>, values);
    MvMediaOutputItem output(m_model.get());
    QString message;
    QVERIFY(output.setProfileIndex(m_catalogue->index(profile), nullptr, false, true, message));
    QCOMPARE(output.profileIndex(), m_catalogue->index(profile));
    QCOMPARE(output.extension(), extension);
    const COOutput& r = *output.output(0, false);
    QCOMPARE(ffRecordText(r.format), format);
    QCOMPARE(ffRecordText(r.videoCodec), videoCodec);
    QCOMPARE(ffRecordText(r.audioCodec), audioCodec);
    const QList<int> actual{r.audioOnly, r.width,     r.height,      r.frameRate, r.videoParam,
                            r.aspectNum, r.aspectDen, r.audioParam1, r.channels,  r.audioParam2};
    QCOMPARE(actual, values);
    // The path and the parameters are only written before conversion.
    QCOMPARE(r.path[0], '\0');
    QCOMPARE(r.extraParams[0], '\0');
    // An invalid index is refused and the profile assigned before stays in place, so there is no
    // way back to an output without a profile by this call.
    QVERIFY(!output.setProfileIndex(QModelIndex(), nullptr, false, true, message));
    QCOMPARE(output.profileIndex(), m_catalogue->index(profile));
}

// Duration and file path belong to the source, so an output's cells are empty there. The
// resolution is shown only if the profile sets one: PSP gives "320*240", while the MP4 profile
// leaves it empty.
void TstMediaOutputItem::columns_data() {
    QTest::addColumn<int>("profile");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");
    const int align = int(Qt::AlignLeft | Qt::AlignVCenter);
    QTest::newRow("check box") << int(Mp4) << "File Name" << int(Qt::CheckStateRole)
                               << QVariant(int(Qt::Checked));
    QTest::newRow("name alignment")
        << int(Mp4) << "File Name" << int(Qt::TextAlignmentRole) << QVariant(align);
    QTest::newRow("resolution of a sized profile")
        << int(Psp) << "Resolution" << int(Qt::DisplayRole) << QVariant(QStringLiteral("320*240"));
    QTest::newRow("resolution as the source")
        << int(Mp4) << "Resolution" << int(Qt::DisplayRole) << QVariant();
    QTest::newRow("profile name") << int(Psp) << "Profile" << int(Qt::DisplayRole)
                                  << QVariant(QStringLiteral("PSP Video"));
    QTest::newRow("status") << int(Mp4) << "Status" << int(Qt::DisplayRole) << QVariant(36);
    QTest::newRow("status tool tip") << int(Mp4) << "Status" << int(Qt::ToolTipRole) << QVariant();
    QTest::newRow("status alignment")
        << int(Mp4) << "Status" << int(Qt::TextAlignmentRole) << QVariant(align);
    QTest::newRow("output name") << int(Mp4) << "Output Name" << int(Qt::DisplayRole)
                                 << QVariant(QStringLiteral("clip.mp4"));
    QTest::newRow("output name tool tip") << int(Mkv) << "Output Name" << int(Qt::ToolTipRole)
                                          << QVariant(QStringLiteral("clip.mkv"));
    QTest::newRow("output name edit")
        << int(Mp4) << "Output Name" << int(Qt::EditRole) << QVariant(QStringLiteral("clip"));
    QTest::newRow("duration") << int(Mp4) << "Duration" << int(Qt::DisplayRole) << QVariant();
    QTest::newRow("file path") << int(Mp4) << "File Path" << int(Qt::DisplayRole) << QVariant();
}

// The output has no owner and stands outside the tree, so these answers can't come from a media
// row. The flags and the check mark don't depend on the profile and are checked again for each
// data row.
void TstMediaOutputItem::columns() {
    QFETCH(int, profile);
    QFETCH(QString, key);
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    MvMediaOutputItem output(m_model.get());
    output.setOutputNameAndProfile(m_catalogue->index(profile), QStringLiteral("clip"));
    QCOMPARE(output.data(key, role), expected);

    QCOMPARE(output.flags(QStringLiteral("File Name")), Qt::ItemFlags(Qt::ItemIsUserCheckable));
    QCOMPARE(output.flags(QStringLiteral("Profile")), Qt::ItemFlags(Qt::ItemIsEditable));
    QCOMPARE(output.flags(QStringLiteral("Output Name")), Qt::ItemFlags(Qt::ItemIsEditable));
    QCOMPARE(output.flags(QStringLiteral("Status")), Qt::ItemFlags());
    // An unchecked output still exists. It drops out when checked outputs are asked for, so
    // position 0 is null there, but it remains in the unfiltered count.
    QVERIFY(output.setData(QStringLiteral("File Name"), int(Qt::Unchecked), Qt::CheckStateRole));
    QCOMPARE(output.outputCount(true), 0);
    QVERIFY(!output.output(0, true));
    QCOMPARE(output.outputCount(false), 1);
    QVERIFY(!output.output(1, false));
    // The cell is marked editable, but a plain value can't set the profile; that takes
    // setProfileIndex().
    QVERIFY(!output.setData(QStringLiteral("Profile"), 1, Qt::EditRole));
}

// A change made on the output has to be announced on the media row that shows it. The columns are
// compared as a whole, so an unneeded report about a further column fails the test too.
void TstMediaOutputItem::assignmentReachesTheRow() {
    MvVideoItem* item = addSource(mvtest::fixture(QStringLiteral("clip.mp4")));
    QVERIFY(item);
    MvMediaOutputItem* output = item->outputItem(0);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    QString message;
    // Through the output itself: the media row shows it, so the row must hear of it.
    QVERIFY(output->setProfileIndex(m_catalogue->index(Mkv), nullptr, false, true, message));
    QSet<int> columns;
    for (const QList<QVariant>& args : changed) {
        const QModelIndex index = args.at(0).toModelIndex();
        // Just the left column of each report is noted, so the comparison below also expects a
        // separate report for each column.
        if (index.internalPointer() == item)
            columns.insert(index.column());
    }
    const QSet<int> expected{m_model->keyColumn(MvVideoModelItem::mvvideo_column_profile),
                             m_model->keyColumn(MvVideoModelItem::mvvideo_column_output),
                             m_model->keyColumn(MvVideoModelItem::mvvideo_column_3dflags)};
    QCOMPARE(columns, expected);
    const QModelIndex nameCell = m_model->itemIndex(item, m_model->keyColumn("Output Name"));
    QCOMPARE(nameCell.data().toString(), QStringLiteral("clip.mkv"));
}

// Cleaning takes out nine forbidden characters, the control characters and any leading dots, and
// then cuts the rest to at most 230 bytes of UTF-8, never within a character. The limit counts
// bytes and not characters: 230 letters "a" fit, but only 115 of the two-byte ones.
void TstMediaOutputItem::forbiddenCharacters_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cleaned");
    QTest::newRow("every forbidden character")
        << QStringLiteral("a?b\\c/d:e\"f|g*h<i>j") << QStringLiteral("abcdefghij");
    // Without its slashes the name would read "....etcx"; the dots now at its head go as well,
    // which leaves "etcx" and no way into a parent folder.
    QTest::newRow("parent folder") << QStringLiteral("../../etc/x") << QStringLiteral("etcx");
    QTest::newRow("leading dots") << QStringLiteral("..hidden.take")
                                  << QStringLiteral("hidden.take");
    // The literal is split after \x01 because a hexadecimal escape takes in all the hex digits
    // that follow, and the letter f is one of them.
    QTest::newRow("control characters") << QStringLiteral("a\x1b[31mb\rc\nd\te\x01"
                                                          "f\x7fg")
                                        << QStringLiteral("a[31mbcdefg");
    // 300 two-byte characters: cut between characters, leaving room for extension and counter.
    QTest::newRow("longer than a file name")
        << QString(300, QChar(0xe9)) << QString(115, QChar(0xe9));
    // 57 characters of four bytes make 228 bytes, and one more would make 232 and pass the limit
    // of 230. In a QString each of them is a pair of code units, so a cut at any odd unit would
    // leave half a character.
    QTest::newRow("four-byte characters kept whole")
        << QString::fromUcs4(std::u32string(100, U'\U0001F600').c_str())
        << QString::fromUcs4(std::u32string(57, U'\U0001F600').c_str());
    // A damaged list or a pasted text: the name is cut in one pass, not character by
    // character over the whole text.
    QTest::newRow("ten mebibytes")
        << QString(10 * 1024 * 1024, QLatin1Char('a')) << QString(230, QLatin1Char('a'));
    // Shows the order of the steps. Cutting before cleaning would keep nothing but slashes and
    // lose the name behind them.
    QTest::newRow("forbidden characters before the cut")
        << QString(4 * 1024 * 1024, QLatin1Char('/')) + QStringLiteral("..name")
        << QStringLiteral("name");
    QTest::newRow("allowed punctuation")
        << QStringLiteral("my clip (v2) - final.cut") << QStringLiteral("my clip (v2) - final.cut");
}

// The three ways a name can reach an output, on creation, by an automatic rename and by the user's
// edit, have to give the same cleaned name.
void TstMediaOutputItem::forbiddenCharacters() {
    QFETCH(QString, name);
    QFETCH(QString, cleaned);
    MvMediaOutputItem first(m_model.get());
    first.setOutputNameAndProfile(m_catalogue->index(Mp4), name);
    QCOMPARE(first.baseName(), cleaned);
    MvMediaOutputItem renamed(m_model.get());
    renamed.setOutputNameAndProfile(m_catalogue->index(Mkv), QStringLiteral("start"));
    QVERIFY(renamed.setOutputName(name));
    QCOMPARE(renamed.baseName(), cleaned);
    // A name the user types becomes part of a path too.
    MvMediaOutputItem edited(m_model.get());
    edited.setOutputNameAndProfile(m_catalogue->index(Dv), QStringLiteral("start"));
    QVERIFY(edited.setData(kOutputName, name, Qt::EditRole));
    QCOMPARE(edited.baseName(), cleaned);
    // Common file systems allow 255 bytes for a file name. The longest cleaned name has 230 and
    // the longest addition expected here 11, so 241 bytes leave room to spare.
    QVERIFY((cleaned + QStringLiteral(".webm(9999)")).toUtf8().size() <= 255);
}

void TstMediaOutputItem::namesLeftEmpty_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("dot") << QStringLiteral(".");
    QTest::newRow("two dots") << QStringLiteral("..");
    QTest::newRow("control characters only") << QStringLiteral("\x1b\r\n");
}

void TstMediaOutputItem::namesLeftEmpty() {
    // Nothing of the name is left for a file: a new output gets a name of its own, a rename
    // is refused and the old name stays; never a hidden ".mp4".
    QFETCH(QString, name);
    MvMediaOutputItem fresh(m_model.get());
    fresh.setOutputNameAndProfile(m_catalogue->index(Mp4), name);
    QCOMPARE(fresh.baseName(), QStringLiteral("Output"));
    MvMediaOutputItem renamed(m_model.get());
    renamed.setOutputNameAndProfile(m_catalogue->index(Mp4), QStringLiteral("start"));
    QVERIFY(!renamed.setOutputName(name));
    QVERIFY(!renamed.setData(kOutputName, name, Qt::EditRole));
    QCOMPARE(renamed.baseName(), QStringLiteral("start"));
}

// Renames by the program work until the user types a different name. From then on the name is
// locked and only further edits by the user change it.
void TstMediaOutputItem::userNameLocksAutomaticRenames() {
    MvMediaOutputItem output(m_model.get());
    output.setOutputNameAndProfile(m_catalogue->index(Mp4), QStringLiteral("clip"));
    QVERIFY(output.setOutputName(QStringLiteral("auto")));
    QCOMPARE(output.baseName(), QStringLiteral("auto"));
    QVERIFY(!output.isNameLocked());
    QVERIFY(output.setData(kOutputName, QStringLiteral("auto"), Qt::EditRole));
    QVERIFY(!output.isNameLocked()); // the same name is no edit
    QVERIFY(output.setData(kOutputName, QStringLiteral("mine"), Qt::EditRole));
    QVERIFY(output.isNameLocked());
    // The call reports success although the name stays: a locked name isn't an error for code that
    // renames automatically.
    QVERIFY(output.setOutputName(QStringLiteral("automatic again")));
    QCOMPARE(output.baseName(), QStringLiteral("mine"));
    // A name with nothing left after cleaning is refused.
    QVERIFY(!output.setData(kOutputName, QStringLiteral("//:"), Qt::EditRole));
    QCOMPARE(output.baseName(), QStringLiteral("mine"));
}

// Names are compared with their extension, and the first free counter is added to the base name.
// With clip.mp4 and clip(1).mp4 taken, the third item can be "clip" as long as it makes an mkv,
// and becomes "clip(2)" when its profile changes to mp4.
void TstMediaOutputItem::uniqueNames() {
    MvVideoItem* first = addSource(mvtest::fixture(QStringLiteral("clip.mp4")));
    MvVideoItem* second = addSource(mvtest::fixture(QStringLiteral("clip.mp4")));
    QVERIFY(first && second);
    QCOMPARE(first->outputItem(0)->baseName(), QStringLiteral("clip"));
    QCOMPARE(second->outputItem(0)->baseName(), QStringLiteral("clip(1)"));
    // Another extension is another file name.
    MvVideoItem* third = addSource(mvtest::fixture(QStringLiteral("clip.mp4")), Mkv);
    QCOMPARE(third->outputItem(0)->baseName(), QStringLiteral("clip"));
    // The user's name is made unique as well.
    QString message;
    QVERIFY(third->outputItem(0)->setProfileIndex(m_catalogue->index(Mp4), nullptr, false, true,
                                                  message));
    QCOMPARE(third->outputItem(0)->baseName(), QStringLiteral("clip(2)"));
    // The edit is accepted, but "clip" belongs to the first item. The second item's own old name
    // doesn't count against it, so the counter ends at 1 again.
    QVERIFY(second->setData(kOutputName, QStringLiteral("clip"), Qt::EditRole));
    QCOMPARE(second->outputItem(0)->baseName(), QStringLiteral("clip(1)"));
}

// A copy takes over the profile, the name with its lock and the whole record, but not the owner:
// it belongs to no item until it is put somewhere.
void TstMediaOutputItem::copyFrom() {
    MvVideoItem* item = addSource(mvtest::fixture(QStringLiteral("clip.mp4")), Psp);
    MvMediaOutputItem* source = item->outputItem(0);
    QVERIFY(source->setData(kOutputName, QStringLiteral("named"), Qt::EditRole));
    MvMediaOutputItem copy(m_model.get());
    QVERIFY(copy.copyFrom(source));
    QCOMPARE(copy.profileIndex(), source->profileIndex());
    QCOMPARE(copy.baseName(), QStringLiteral("named"));
    QCOMPARE(copy.extension(), QStringLiteral(".mp4"));
    QVERIFY(copy.isNameLocked());
    // Comparing the raw memory also covers the bytes no field uses, so the record has to be copied
    // as one block.
    QCOMPARE(std::memcmp(copy.output(0, false), source->output(0, false), sizeof(COOutput)), 0);
    QVERIFY(!copy.owner());
    QVERIFY(!copy.copyFrom(nullptr));
}

// "prepared" is the result of prepareConvert(); "forAll" and "overwriteAll" are the decision the
// model should remember afterwards. "No to all" gives true and false: the question is settled, and
// the answer is to rename.
void TstMediaOutputItem::overwriteQuestion_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<bool>("boxSetting");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<bool>("prepared");
    QTest::addColumn<QString>("outputName");
    QTest::addColumn<bool>("forAll");
    QTest::addColumn<bool>("overwriteAll");
    const QStringList one{QStringLiteral("clip.mp4")};
    const QStringList two{QStringLiteral("clip.mp4"), QStringLiteral("clip(1).mp4")};
    QTest::newRow("Yes") << int(QDialogButtonBox::Yes) << false << true << one << true << "clip.mp4"
                         << false << false;
    QTest::newRow("Yes to all") << int(QDialogButtonBox::Yes) << true << true << one << true
                                << "clip.mp4" << true << true;
    // Both clip.mp4 and clip(1).mp4 exist, so the rename has to go on counting until it reaches a
    // free name, clip(2).mp4.
    QTest::newRow("No, clip(1) taken") << int(QDialogButtonBox::No) << false << true << two << true
                                       << "clip(2).mp4" << false << false;
    QTest::newRow("No to all") << int(QDialogButtonBox::No) << true << true << one << true
                               << "clip(1).mp4" << true << false;
    QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << false << true << two << false
                            << "clip.mp4" << false << false;
    // Cancelling decides nothing for later files, even with the box ticked.
    QTest::newRow("Cancel, box ticked") << int(QDialogButtonBox::Cancel) << true << true << one
                                        << false << "clip.mp4" << false << false;
    QTest::newRow("window closed") << int(QDialogButtonBox::NoButton) << false << true << one
                                   << false << "clip.mp4" << false << false;
    // While the setting hides the box, its tick must not count, so the answer holds for this one
    // file.
    QTest::newRow("hidden box, Yes") << int(QDialogButtonBox::Yes) << true << false << one << true
                                     << "clip.mp4" << false << false;
    QTest::newRow("hidden box, No") << int(QDialogButtonBox::No) << true << false << one << true
                                    << "clip(1).mp4" << false << false;
}

// Runs one conversion against a folder that already holds the target, then checks everything the
// answer may touch: the result, the name, the record, the remembered decision, the row and the
// files on disk.
void TstMediaOutputItem::overwriteQuestion() {
    QFETCH(int, button);
    QFETCH(bool, tick);
    QFETCH(bool, boxSetting);
    QFETCH(QStringList, existing);
    QFETCH(bool, prepared);
    QFETCH(QString, outputName);
    QFETCH(bool, forAll);
    QFETCH(bool, overwriteAll);
    // Read when the question is asked, so it has to be set before prepareConvert() is called.
    LxSettings::instance()->setApplicationParam(
        QStringLiteral("Edit/OverwriteDlgShowApplyToFollowing"), boxSetting);
    const QString source = copySource(QStringLiteral("src/clip.mp4"));
    const QString outDir = m_dir->filePath(QStringLiteral("out"));
    // Each file's name is part of its content, so files swapped with each other would be noticed
    // as well.
    for (const QString& name : existing)
        writeFile(outDir + QLatin1Char('/') + name, kOld + name.toUtf8());
    MvVideoItem* item = addSource(source);
    QVERIFY(item);
    MvMediaOutputItem* output = item->outputItem(0);

    OverwriteUser user;
    user.button = QDialogButtonBox::StandardButton(button);
    user.tick = tick;
    QList<LxModalHook::Message> boxes;
    LxScopedModalAnswer answers(collect(boxes), user.answer());
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);

    QCOMPARE(item->prepareConvert(outDir, nullptr), prepared);
    QCOMPARE(user.asked, 1);
    // The overwrite dialog is the one window allowed; a message box on top of it would land in
    // this list.
    QVERIFY(boxes.isEmpty());
    QCOMPARE(
        user.message,
        QStringLiteral("File \"%1/clip.mp4\" exists, Would you like to replace it?").arg(outDir));
    QCOMPARE(user.boxShown, boxSetting);
    QCOMPARE(output->data(kOutputName, Qt::DisplayRole).toString(), outputName);
    // The path goes into the record only after the answer allows the conversion. On a refusal it
    // stays empty and the name shown remains the old one.
    if (prepared)
        QCOMPARE(recordTarget(output),
                 QStringLiteral("ufile:") + outDir + QLatin1Char('/') + outputName);
    else
        QCOMPARE(recordTarget(output), QString());
    bool overwrite = false;
    QCOMPARE(m_model->useGlobalOutputConflictMethod(overwrite), forAll);
    QCOMPARE(overwrite, overwriteAll);

    // A rename is shown on the item's row.
    const bool renamed = outputName != QLatin1String("clip.mp4");
    // The cell has to be announced exactly when the name changed: an answer of "Yes" or "Cancel"
    // keeps the name and must cause no report.
    const QModelIndex cell = m_model->itemIndex(item, m_model->keyColumn("Output Name"));
    bool cellChanged = false;
    for (const QList<QVariant>& args : changed)
        cellChanged = cellChanged || args.at(0).toModelIndex() == cell;
    QCOMPARE(cellChanged, renamed);
    QCOMPARE(cell.data().toString(), outputName);

    // Preparing never writes a file: whatever was there is still there, unchanged.
    for (const QString& name : existing)
        QCOMPARE(readFile(outDir + QLatin1Char('/') + name), kOld + name.toUtf8());
    // The count shows that no empty target or leftover file was created along the way.
    QCOMPARE(QDir(outDir).entryList(QDir::Files).size(), existing.size());
    QCOMPARE(readFile(source), readFile(mvtest::fixture(QStringLiteral("clip.mp4"))));
}

void TstMediaOutputItem::answerForAll_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("secondName");
    QTest::newRow("Yes to all overwrites the next") << int(QDialogButtonBox::Yes) << "b.mp4";
    QTest::newRow("No to all renames the next") << int(QDialogButtonBox::No) << "b(1).mp4";
}

// The first clash asks the question, the second follows the stored answer, and the third item has
// no clash. One question for three items proves that the decision was remembered.
void TstMediaOutputItem::answerForAll() {
    QFETCH(int, button);
    QFETCH(QString, secondName);
    const QString outDir = m_dir->filePath(QStringLiteral("out"));
    writeFile(outDir + QStringLiteral("/a.mp4"), kOld);
    writeFile(outDir + QStringLiteral("/b.mp4"), kOld);
    MvVideoItem* a = addSource(copySource(QStringLiteral("src/a.mp4")));
    MvVideoItem* b = addSource(copySource(QStringLiteral("src/b.mp4")));
    MvVideoItem* c = addSource(copySource(QStringLiteral("src/c.mp4")));
    QVERIFY(a && b && c);
    OverwriteUser user;
    user.button = QDialogButtonBox::StandardButton(button);
    user.tick = true;
    // Message boxes aren't the subject here and are simply confirmed.
    LxScopedModalAnswer answers(LxModalHook::answerWith(QDialogButtonBox::Ok), user.answer());

    QVERIFY(a->prepareConvert(outDir, nullptr));
    QVERIFY(b->prepareConvert(outDir, nullptr));
    QVERIFY(c->prepareConvert(outDir, nullptr)); // no clash at all
    QCOMPARE(user.asked, 1);
    QCOMPARE(recordTarget(b->outputItem(0)),
             QStringLiteral("ufile:") + outDir + QLatin1Char('/') + secondName);
    QCOMPARE(recordTarget(c->outputItem(0)), QStringLiteral("ufile:") + outDir + "/c.mp4");

    // Once the decision is reset, the question comes back.
    m_model->setGlobalOutputConflictMethod(false, false);
    // Preparing wrote no file, so the clash has to be made by hand. The item's present name is
    // used because it differs between the rows: a.mp4 after "Yes", a(1).mp4 after "No".
    writeFile(outDir + QLatin1Char('/') +
                  a->outputItem(0)->data(kOutputName, Qt::DisplayRole).toString(),
              kOld);
    // The hook reads these fields when the dialog opens, so the answer already installed now
    // cancels.
    user.tick = false;
    user.button = QDialogButtonBox::Cancel;
    QVERIFY(!a->prepareConvert(outDir, nullptr));
    QCOMPARE(user.asked, 2);
}

// A target that is really a source file is renamed without a question. The rows with
// "overwriteAll" show that a standing "Yes to all" doesn't cover source files.
void TstMediaOutputItem::sourceTargetsAreRenamed_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("overwriteAll");
    QTest::newRow("output folder is the source's") << "same folder" << false;
    QTest::newRow("... even after Yes to all") << "same folder" << true;
    QTest::newRow("target is a symbolic link to the source") << "file link" << true;
    QTest::newRow("folder reached through a link") << "folder link" << false;
    QTest::newRow("folder with dot segments") << "dot segments" << true;
    QTest::newRow("target is a hard link to the source") << "hard link" << true;
    QTest::newRow("target is another item's source") << "other item" << true;
}

// Each layout reaches a source by another road, then the same checks run: no question, a counted
// name, an unchanged source.
void TstMediaOutputItem::sourceTargetsAreRenamed() {
    QFETCH(QString, layout);
    QFETCH(bool, overwriteAll);
    const QString source = copySource(QStringLiteral("src/clip.mp4"));
    const QString srcDir = QFileInfo(source).absolutePath();
    const QString outDir = m_dir->filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(outDir));
    QString targetDir = srcDir;
    QString expected = QStringLiteral("clip(1).mp4");
    MvVideoItem* item = addSource(source);
    QVERIFY(item);
    if (layout == QLatin1String("file link")) {
        // QFile::link() takes the existing file first and the link's name second.
        QVERIFY(QFile::link(source, outDir + QStringLiteral("/clip.mp4")));
        targetDir = outDir;
    } else if (layout == QLatin1String("folder link")) {
        targetDir = m_dir->filePath(QStringLiteral("linked"));
        QVERIFY(QFile::link(srcDir, targetDir));
    } else if (layout == QLatin1String("dot segments")) {
        // The same folder as the source's, spelled differently, so comparing the path texts would
        // not find the match.
        targetDir = srcDir + QStringLiteral("/../src/.");
    } else if (layout == QLatin1String("hard link")) {
        // A hard link has a path of its own and nothing to resolve, so even fully resolved paths
        // differ. Only the identity of the file on disk shows that both names are the same file.
        QCOMPARE(::link(QFile::encodeName(source).constData(),
                        QFile::encodeName(outDir + QStringLiteral("/clip.mp4")).constData()),
                 0);
        targetDir = outDir;
    } else if (layout == QLatin1String("other item")) {
        // This item's output is named after the other item's source, in that source's folder.
        const QString other = copySource(QStringLiteral("src/other.mp4"));
        // The other item makes an mkv, so its own output is other.mkv and doesn't claim other.mp4.
        // The counter in the expected name can therefore come only from its source file.
        QVERIFY(addSource(other, Mkv));
        QVERIFY(item->setData(kOutputName, QStringLiteral("other"), Qt::EditRole));
        expected = QStringLiteral("other(1).mp4");
    }
    // Both true is a stored "Yes to all"; both false means that nothing is decided and a normal
    // clash would ask.
    m_model->setGlobalOutputConflictMethod(overwriteAll, overwriteAll);
    OverwriteUser user;
    LxScopedModalAnswer answers(LxModalHook::answerWith(QDialogButtonBox::Ok), user.answer());

    QVERIFY(item->prepareConvert(targetDir, nullptr));
    QCOMPARE(user.asked, 0);
    QCOMPARE(item->outputItem(0)->data(kOutputName, Qt::DisplayRole).toString(), expected);
    // The record keeps the folder as it was passed in, with its link or dot segments; resolving is
    // needed for the comparison only.
    QCOMPARE(recordTarget(item->outputItem(0)),
             QStringLiteral("ufile:") + targetDir + QLatin1Char('/') + expected);
    QCOMPARE(readFile(source), readFile(mvtest::fixture(QStringLiteral("clip.mp4"))));
}

void TstMediaOutputItem::outputsSharingANameGetTwoFiles() {
    // Items named while they were loaded, before they joined the list, can share a name.
    auto* first = loadVideoItem(m_model.get(), copySource(QStringLiteral("one/clip.mp4")),
                                m_catalogue->index(Mp4));
    // insertChildren() adds both items as they are, so the two equal names are still there when
    // the conversion is prepared.
    auto* second = loadVideoItem(m_model.get(), copySource(QStringLiteral("two/clip.mp4")),
                                 m_catalogue->index(Mp4));
    QVERIFY(first && second);
    QVERIFY(m_model->rootItem()->insertChildren({first, second}, -1));
    QCOMPARE(second->outputItem(0)->baseName(), first->outputItem(0)->baseName());
    const QString outDir = m_dir->filePath(QStringLiteral("out"));
    OverwriteUser user;
    LxScopedModalAnswer answers(LxModalHook::answerWith(QDialogButtonBox::Ok), user.answer());
    QVERIFY(first->prepareConvert(outDir, nullptr));
    // The first item's file doesn't exist yet, so looking at the disk can't reveal this clash. It
    // has to be found from the first output's target, and it is solved by a rename without asking.
    QVERIFY(second->prepareConvert(outDir, nullptr));
    QCOMPARE(user.asked, 0);
    QVERIFY(recordTarget(first->outputItem(0)) != recordTarget(second->outputItem(0)));
}

// Each folder name of 250 characters would be allowed by itself. Together with "/clip.mp4" the
// path has 510 characters even before the temporary folder's part, which is more than can be
// prepared.
void TstMediaOutputItem::targetTooLong() {
    MvVideoItem* item = addSource(copySource(QStringLiteral("src/clip.mp4")));
    QVERIFY(item);
    const QString outDir = m_dir->filePath(QString(250, QLatin1Char('d')) + QLatin1Char('/') +
                                           QString(250, QLatin1Char('e')));
    QList<LxModalHook::Message> boxes;
    OverwriteUser user;
    LxScopedModalAnswer answers(collect(boxes), user.answer());
    QVERIFY(!item->prepareConvert(outDir, nullptr));
    QCOMPARE(boxes.size(), 1);
    // The refusal is one critical message that names the full path. It comes before any overwrite
    // question, and the record stays empty.
    QCOMPARE(boxes.at(0).kind, LxModalHook::Critical);
    QVERIFY2(boxes.at(0).text.contains(outDir + QStringLiteral("/clip.mp4")),
             qPrintable(boxes.at(0).text));
    QCOMPARE(recordTarget(item->outputItem(0)), QString());
    QCOMPARE(user.asked, 0);
}

// An output without a profile has no extension and so no target. prepareConvert() explains this in
// a message and stops before it writes to the record.
void TstMediaOutputItem::withoutProfile() {
    MvMediaOutputItem output(m_model.get());
    QList<LxModalHook::Message> boxes;
    LxScopedModalAnswer answers(collect(boxes));
    QVERIFY(!output.prepareConvert(m_dir->path(), nullptr));
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).kind, LxModalHook::Critical);
    QCOMPARE(boxes.at(0).title, QStringLiteral("Profile"));
    QCOMPARE(boxes.at(0).text, QStringLiteral("There are items without profile specified. Please "
                                              "specify profile(s) for them."));
    QCOMPARE(recordTarget(&output), QString());
}

void TstMediaOutputItem::extraParamsAtConversion() {
    MvVideoItem* item = addSource(copySource(QStringLiteral("src/clip.mp4")));
    QVERIFY(item);
    // The product shows the hardware switches, but this machine has no such encoder.
    LxProductInfo::instance()->setExtendParam(QStringLiteral("showCUDAControls"),
                                              QStringLiteral("1"));
    LxProductInfo::instance()->setExtendParam(QStringLiteral("showATIControls"),
                                              QStringLiteral("1"));
    const QString outDir = m_dir->filePath(QStringLiteral("out"));
    QVERIFY(item->prepareConvert(outDir, nullptr));
    const COOutput* record = item->output(0, false);
    const bool hardware = MvHardwareEncodingSwitches::thisMachine().hasCUDA() ||
                          MvHardwareEncodingSwitches::thisMachine().hasATI();
    // On a machine with such an encoder further switches may be added, so the exact text is
    // checked only where there is none. The profile's own parameters enter the record during
    // preparation; assigning the profile left them empty.
    if (!hardware)
        QCOMPARE(ffRecordText(record->extraParams), QByteArray("-preset veryfast"));
    QCOMPARE(recordTarget(item->outputItem(0)), QStringLiteral("ufile:") + outDir + "/clip.mp4");
}

// Rates are in thousandths of a frame per second. The profile's rate decides, and where it is -1
// the source's rate takes its place. CUDA is considered before ATI, and each needs the hardware
// and the product's switch.
void TstMediaOutputItem::hardwareSwitches_data() {
    QTest::addColumn<bool>("cuda");
    QTest::addColumn<bool>("ati");
    QTest::addColumn<QString>("showCuda");
    QTest::addColumn<QString>("showAti");
    QTest::addColumn<bool>("cudaEnabled");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<int>("frameRate");
    QTest::addColumn<int>("sourceRate");
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("expected");
    const QString on = QStringLiteral("1");
    const QString off = QStringLiteral("0");
    QTest::newRow("cuda, empty parameters")
        << true << true << on << on << true << "libx264" << 25000 << 0 << ""
        << "-flags2 cudae";
    QTest::newRow("cuda after parameters")
        << true << false << on << off << true << "libx265" << -1 << 0 << "-crf 20"
        << "-crf 20 -flags2 cudae";
    // CUDA is available and turned on, but it doesn't take this codec. ATI is not tried as a
    // substitute then, so the parameters come back unchanged.
    QTest::newRow("cuda applies, codec refused: no ati")
        << true << true << on << on << true << "mpeg4" << 25000 << 0 << "-q 3"
        << "-q 3";
    QTest::newRow("ati at 25 fps")
        << false << true << on << on << true << "libx264" << 25000 << 0 << "-preset fast"
        << "-preset fast -flags2 +atie";
    QTest::newRow("ati at 15 fps")
        << false << true << on << on << true << "libx264" << 15000 << 0 << "-preset fast"
        << "-preset fast";
    // The two source rates mark the limit for ATI: 23976 gets the switch, 23975 no longer does.
    QTest::newRow("ati, source 23.976")
        << false << true << off << on << true << "libx264" << -1 << 23976 << ""
        << "-flags2 +atie";
    QTest::newRow("ati, source 23.975")
        << false << true << off << on << true << "libx264" << -1 << 23975 << ""
        << "";
    // With CUDA turned off in the settings the choice moves on to ATI, unlike the case above where
    // CUDA was chosen and then refused the codec.
    QTest::newRow("cuda switched off by the user")
        << true << true << on << on << false << "libx264" << 25000 << 0 << ""
        << "-flags2 +atie";
    QTest::newRow("product shows neither")
        << true << true << off << off << true << "libx264" << 25000 << 0 << ""
        << "";
    // The 500 characters and the 14 of " -flags2 cudae" make 514, more than the 511 allowed by the
    // test. The switch is left out as a whole instead of being cut off.
    QTest::newRow("no room left") << true << false << on << off << true << "libx264" << 25000 << 0
                                  << QString(500, QLatin1Char('x'))
                                  << QString(500, QLatin1Char('x'));
}

void TstMediaOutputItem::hardwareSwitches() {
    QFETCH(bool, cuda);
    QFETCH(bool, ati);
    QFETCH(QString, showCuda);
    QFETCH(QString, showAti);
    QFETCH(bool, cudaEnabled);
    QFETCH(QString, codec);
    QFETCH(int, frameRate);
    QFETCH(int, sourceRate);
    QFETCH(QString, params);
    QFETCH(QString, expected);
    LxProductInfo::instance()->setExtendParam(QStringLiteral("showCUDAControls"), showCuda);
    LxProductInfo::instance()->setExtendParam(QStringLiteral("showATIControls"), showAti);
    LxSettings::instance()->setApplicationParam(QStringLiteral("Conversion/CUDAEnabled"),
                                                cudaEnabled);
    // The hardware itself is what the tests cannot have: it is answered here.
    const MvHardwareEncodingSwitches::Machine machine{[cuda] { return cuda; },
                                                      [ati] { return ati; }};
    // The fifth argument is the longest result allowed. The text comes back as the return value,
    // so the same call can be checked with any pair of hardware answers.
    QCOMPARE(MvHardwareEncodingSwitches::apply(params, codec, frameRate, sourceRate, 511, machine),
             expected);
    LxSettings::instance()->removeApplicationParam(QStringLiteral("Conversion/CUDAEnabled"));
}

// Follows the rows from one output to three and back to one. The signals show which level changed:
// below the media row it is the container that comes or goes, below the container it is a single
// output.
void TstMediaOutputItem::containerRowFollowsOutputs() {
    MvVideoItem* item = addSource(mvtest::fixture(QStringLiteral("clip.mp4")));
    QVERIFY(item);
    MvMediaOutputItemContainer* outputs = item->outputContainer();
    const QModelIndex itemIndex = m_model->itemIndex(item);
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsRemoved);

    QVERIFY(item->addOutput());
    // The step from one output to two is a single insertion below the media row: the container
    // arrives with both outputs already in it.
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.at(0).at(0).toModelIndex(), itemIndex);
    QCOMPARE(m_model->rowCount(itemIndex), 1);
    const QModelIndex containerIndex = m_model->index(0, 0, itemIndex);
    QCOMPARE(containerIndex.data().toString(), QStringLiteral("Outputs"));
    QCOMPARE(m_model->rowCount(containerIndex), 2);
    QVERIFY(item->addOutput());
    QCOMPARE(inserted.size(), 2);
    QCOMPARE(inserted.at(1).at(0).toModelIndex(), containerIndex);
    // Outputs are numbered from 0, so the third one comes in at row 2 of the container.
    QCOMPARE(inserted.at(1).at(1).toInt(), 2);

    // Three to two: an output row goes; two to one: the container row goes.
    MvVideoModelItem* third = outputs->item(2);
    // removeChild() hands the output back to the caller, who has to delete it.
    QVERIFY(outputs->removeChild(third));
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.at(0).at(0).toModelIndex(), containerIndex);
    delete third;
    MvVideoModelItem* second = outputs->item(1);
    QVERIFY(outputs->removeChild(second));
    QCOMPARE(removed.size(), 2);
    QCOMPARE(removed.at(1).at(0).toModelIndex(), itemIndex);
    QCOMPARE(removed.at(1).at(1).toInt(), 0);
    delete second;
    QCOMPARE(m_model->rowCount(itemIndex), 0);
    QCOMPARE(item->itemCount(), 0);
    // With one output left the media row speaks for it again, so its name cell is filled although
    // the child rows are gone.
    QCOMPARE(m_model->itemIndex(item, m_model->keyColumn("Output Name")).data().toString(),
             QStringLiteral("clip.mp4"));

    // The last output stays; a stranger is refused.
    MvMediaOutputItem stranger(m_model.get());
    // An item keeps at least one output. Refusing the last one and a foreign one must also leave
    // the rows alone, which the unchanged number of signals confirms.
    QVERIFY(!outputs->removeChild(outputs->item(0)));
    QVERIFY(!outputs->removeChild(&stranger));
    QCOMPARE(outputs->itemCount(), 1);
    QCOMPARE(removed.size(), 2);
}

// Moving outputs must never look like losing one: the container row has to stay, although taking
// an output out to put it back elsewhere would leave just one for a moment.
void TstMediaOutputItem::movesKeepTheContainerRow() {
    MvVideoItem* item = addSource(mvtest::fixture(QStringLiteral("clip.mp4")));
    QVERIFY(item && item->addOutput());
    MvMediaOutputItemContainer* outputs = item->outputContainer();
    MvVideoModelItem* first = outputs->item(0);
    MvVideoModelItem* second = outputs->item(1);
    const QModelIndex itemIndex = m_model->itemIndex(item);
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsRemoved);

    // A move returns the new position, or -1 at the edge. The first output goes to 1, to 0 with
    // "top", to 1 with "bottom" and up to 0, where a further step up is refused; the second, now
    // last, can't go down.
    QCOMPARE(outputs->moveChildDown(first), 1);
    QCOMPARE(outputs->item(0), second);
    QCOMPARE(outputs->moveChildTop(first), 0);
    QCOMPARE(outputs->moveChildBottom(first), 1);
    QCOMPARE(outputs->moveChildUp(first), 0);
    QCOMPARE(outputs->moveChildUp(first), -1);
    QCOMPARE(outputs->moveChildDown(second), -1);
    // Removals below the container are acceptable during a move, but none may be reported directly
    // below the media row.
    for (const QList<QVariant>& args : removed)
        QVERIFY(args.at(0).toModelIndex() != itemIndex);
    QCOMPARE(m_model->rowCount(itemIndex), 1);
    QCOMPARE(outputs->itemCount(), 2);
    // The moving state has to end with the move.
    QVERIFY(!outputs->isMoving());
}

QTEST_MAIN(TstMediaOutputItem)
#include "tst_mediaoutputitem.moc"
