/*
 * Runs Qt Test cases over the profile catalogue model, its profile items, the profile combo box
 * and the input file filter, using their public calls. A test that needs a catalogue builds its
 * own model from the shipped catalogue and the path in m_userFile, which init() sets and clears
 * before the test function and before each of its data rows. Whether something was saved is
 * checked by building another model on the same path or by reading the JSON back. A slot ending in
 * _data supplies the rows that the slot of the same name fetches by column name, so column names
 * and types must agree between the two.
 */
#include "FFRecords.h"
#include "MvFileInputFilter.h"
#include "MvProfileBox.h"
#include "MvProfileItem.h"
#include "MvProfileModel.h"
#include "MvProfileModelItem.h"
#include "MvTestSupport.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <cstring>
#include <functional>
#include <memory>

namespace {

using Check = std::function<bool(const MvProfileItem&)>;

// The pointers come straight from the model and the list does not own them, so use them only while
// the model lives. Callers dereference them without a check, which relies on allProfileIndexes()
// giving indexes of profiles and not of groups.
QList<MvProfileItem*> profilesOf(const MvProfileModel& model) {
    QList<MvProfileItem*> result;
    for (const QModelIndex& index : model.allProfileIndexes())
        result.append(model.profileByModelIndex(index));
    return result;
}

// strncpy writes no terminator when the text fills the space it is given, so the last byte is set
// by hand. With size 8 and "matroska", seven characters are copied and field[7] becomes the
// terminator. The size must be at least 1, because size - 1 would wrap around at 0.
void copyText(char* field, std::size_t size, const char* text) {
    std::strncpy(field, text, size - 1);
    field[size - 1] = '\0';
}

} // namespace

// addColumn<Check> and QFETCH store the predicate in the Qt meta-type system, which needs this
// declaration before their first use. It has to stand outside the unnamed namespace, because the
// macro specialises a Qt template.
Q_DECLARE_METATYPE(Check)

class TstProfile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void modelPassesTester();
    void internalIdsNameEntries();
    void defaultIsMp4H264Aac();
    void catalogueHasRequiredProfiles_data();
    void catalogueHasRequiredProfiles();
    void userProfilePersistsAndDeletes();
    void userProfileRefusals();
    void damagedUserFileKeepsCatalogue();
    void unsafeExtensionsAreRefused_data();
    void unsafeExtensionsAreRefused();

    void unusableValuesAreRefused_data();
    void unusableValuesAreRefused();
    void copyConstructorCopiesEverything();
    void adjustByOutputTakesOutputSettings();
    void hardwareCodecs_data();
    void hardwareCodecs();

    void boxChoosingEmits();
    void boxShowModes();

    void inputFilter_data();
    void inputFilter();

private:
    // The folder and what the tests leave in it are removed when the test object is destroyed.
    QTemporaryDir m_dir;
    // Holds the path for the running test only; init() replaces it, so no test may rely on a value
    // from an earlier one.
    QString m_userFile;
};

// Runs once before the test functions. If the folder could not be made, the failed check here
// keeps Qt Test from running any of them, as they would have no place for their files.
void TstProfile::initTestCase() {
    mvtest::enterTestMode();
    QVERIFY(m_dir.isValid());
}

void TstProfile::init() {
    // Rows of one data-driven test get the same function name and so the same path, for example
    // "inputFilter.json". Removing the file is what keeps a row from loading profiles saved by the
    // row before it; that there may be nothing to remove is fine.
    m_userFile = m_dir.filePath(QStringLiteral("%1.json").arg(QTest::currentTestFunction()));
    QFile::remove(m_userFile);
}

void TstProfile::modelPassesTester() {
    MvProfileModel model(MvProfileModel::defaultCatalogueFilePath(), m_userFile);
    // The tester listens to the model's signals and checks its structure on each change, so it
    // must exist before the first profile is added. In QtTest mode a broken rule is reported as a
    // failure of this test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QModelIndex added = model.addUserProfile(*model.profileByModelIndex(model.defaultIndex()),
                                                   QStringLiteral("Mine"));
    QVERIFY(added.isValid());
    // The second profile is copied from a user profile instead of a shipped one. The index in
    // added is a plain QModelIndex, which Qt does not update when rows are inserted, so the delete
    // below relies on this insertion leaving it usable.
    model.addUserProfile(*model.profileByModelIndex(added), QStringLiteral("Mine too"));
    QVERIFY(model.deleteUserProfile(added));
}

void TstProfile::internalIdsNameEntries() {
    MvProfileModel model(MvProfileModel::defaultCatalogueFilePath(), m_userFile);
    // Groups and profiles put their identifiers into the same set, so a group may not share a
    // number with a profile, nor may two groups or two profiles share one.
    QSet<quintptr> seen;
    for (int g = 0; g < model.rowCount(); ++g) {
        const QModelIndex group = model.index(g, 0);
        MvProfileModelItem* groupEntry = model.modelItemByModelIndexID(group.internalId());
        QVERIFY(groupEntry);
        // Kind 1 marks a group entry and kind 2, checked further down, a profile entry.
        QCOMPARE(groupEntry->kind(), 1);
        // Only the low 16 bits of the internal id carry the identifier, so both sides are compared
        // after masking. The higher bits may differ without breaking this test.
        QCOMPARE(quintptr(groupEntry->id()), group.internalId() & 0xFFFF);
        QVERIFY(!model.profileByModelIndex(group));
        QVERIFY(!seen.contains(group.internalId() & 0xFFFF));
        seen.insert(group.internalId() & 0xFFFF);
        for (int p = 0; p < model.rowCount(group); ++p) {
            const QModelIndex index = model.index(p, 0, group);
            const quintptr id = index.internalId() & 0xFFFF;
            QVERIFY2(!seen.contains(id), "identifiers are unique");
            seen.insert(id);
            MvProfileModelItem* entry = model.modelItemByModelIndexID(index.internalId());
            QVERIFY(entry);
            QCOMPARE(entry->kind(), 2);
            QCOMPARE(quintptr(entry->id()), id);
            QCOMPARE(entry->name(), index.data().toString());
            QVERIFY(!entry->icon().isNull());
            QVERIFY(entry->iconLarge().width() > entry->icon().width());
            MvProfileItem* profile = model.profileByModelIndex(index);
            QVERIFY(profile);
            QCOMPARE(entry->profile(), profile);
            QCOMPARE(quintptr(profile->id()), id);
            // Only the low 16 bits matter; lookups by id and by name come back to the index.
            QCOMPARE(model.modelItemByModelIndexID(id), entry);
            QCOMPARE(model.indexOfProfileId(profile->id()), index);
            // The upper-case name must lead back to the same index, so two profiles whose names
            // differ only in case could not both pass here.
            QCOMPARE(model.indexOfProfileName(profile->name().toUpper()), index);
        }
    }
    QVERIFY(!model.profileByModelIndex(QModelIndex()));
    // This number stands for an identifier that no entry has; the lookup must then give null and
    // not some nearby entry.
    QVERIFY(!model.modelItemByModelIndexID(0x7FFF));
    QVERIFY(!model.indexOfProfileName(QStringLiteral("no such profile")).isValid());
    // A lower bound, so profiles can be added to the catalogue without touching this test.
    QVERIFY(model.allProfileIndexes().size() >= 17);
}

void TstProfile::defaultIsMp4H264Aac() {
    MvProfileModel model(MvProfileModel::defaultCatalogueFilePath(), m_userFile);
    const QModelIndex index = model.defaultIndex();
    MvProfileItem* profile = model.profileByModelIndex(index);
    QVERIFY(profile);
    QCOMPARE(profile->extension, QStringLiteral(".mp4"));
    QCOMPARE(profile->formatName, QStringLiteral("mp4"));
    QCOMPARE(profile->videoCodec, QStringLiteral("libx264"));
    QCOMPARE(profile->audioCodec, QStringLiteral("aac"));
    QCOMPARE(profile->soundOnly, 0);
    QCOMPARE(profile->default3DType, 0);
    QCOMPARE(model.modelItemByModelIndexID(index.internalId())->kind(), 2);
}

// Each row is a predicate over the settings and not a profile name, so renaming a catalogue entry
// does not break the test, while changing its codec or container does.
void TstProfile::catalogueHasRequiredProfiles_data() {
    QTest::addColumn<Check>("check");
    // The returned predicate runs after this function has ended. Copying the char pointers is
    // enough because the callers pass string literals, which live as long as the program; a
    // pointer to a local buffer would dangle.
    auto video = [](const char* ext, const char* format, const char* vcodec, const char* acodec) {
        return Check([=](const MvProfileItem& p) {
            return p.extension == QLatin1String(ext) && p.formatName == QLatin1String(format) &&
                   p.videoCodec == QLatin1String(vcodec) && p.audioCodec == QLatin1String(acodec) &&
                   p.soundOnly == 0;
        });
    };
    // An audio profile must have its sound-only mark set and its video codec empty. The container
    // name is not compared, so a row ties down only the extension and the audio codec.
    auto audio = [](const char* ext, const char* acodec) {
        return Check([=](const MvProfileItem& p) {
            return p.extension == QLatin1String(ext) && p.audioCodec == QLatin1String(acodec) &&
                   p.soundOnly != 0 && p.videoCodec.isEmpty();
        });
    };
    QTest::newRow("MKV H.265/AAC") << video(".mkv", "matroska", "libx265", "aac");
    QTest::newRow("WebM VP9/Opus") << video(".webm", "webm", "libvpx-vp9", "libopus");
    QTest::newRow("AVI MPEG-4/MP3") << video(".avi", "avi", "mpeg4", "libmp3lame");
    QTest::newRow("MPEG-2 PS") << video(".mpg", "vob", "mpeg2video", "mp2");
    QTest::newRow("PSP 320x240") << Check([](const MvProfileItem& p) {
        return p.formatName == QLatin1String("psp") && p.width == 320 && p.height == 240;
    });
    QTest::newRow("iPod") << Check([](const MvProfileItem& p) {
        return p.formatName == QLatin1String("ipod") && !p.soundOnly;
    });
    QTest::newRow("DV PAL") << Check([](const MvProfileItem& p) {
        return p.extension == QLatin1String(".dv") && p.formatName == QLatin1String("dv") &&
               p.videoCodec == QLatin1String("dvvideo") && p.width == 720 && p.height == 576 &&
               p.frameRate == 25000 && p.audioCodec == QLatin1String("pcm_s16le") &&
               p.audioSampleRate == 48000 && p.channels == 2;
    });
    QTest::newRow("MP3") << audio(".mp3", "libmp3lame");
    QTest::newRow("AAC in M4A") << audio(".m4a", "aac");
    QTest::newRow("FLAC") << audio(".flac", "flac");
    QTest::newRow("WAV") << audio(".wav", "pcm_s16le");
    QTest::newRow("Opus") << audio(".opus", "libopus");
    QTest::newRow("3D side by side") << Check([](const MvProfileItem& p) {
        return p.extension == QLatin1String(".mp4") && p.default3DType == 1 && p.depth3D > 0;
    });
    // The whole range from 10 to 19 is accepted, both ends included, so the row does not insist on
    // one type. The side by side row, in contrast, wants exactly 1.
    QTest::newRow("3D anaglyph") << Check([](const MvProfileItem& p) {
        return p.extension == QLatin1String(".mp4") && p.default3DType >= 10 &&
               p.default3DType <= 19 && p.depth3D > 0;
    });
    QTest::newRow("6 channels") << Check([](const MvProfileItem& p) { return p.channels == 6; });
}

void TstProfile::catalogueHasRequiredProfiles() {
    QFETCH(Check, check);
    MvProfileModel model(MvProfileModel::defaultCatalogueFilePath(), m_userFile);
    int matches = 0;
    for (MvProfileItem* profile : profilesOf(model))
        matches += check(*profile) ? 1 : 0;
    // Several profiles may satisfy one predicate, for instance any with six channels, so the count
    // is only required not to be zero.
    QVERIFY(matches >= 1);
}

void TstProfile::userProfilePersistsAndDeletes() {
    // Kept outside the blocks so that the identifier given by the first model can be compared with
    // the one the second model loads.
    int userId = 0;
    {
        MvProfileModel model(MvProfileModel::defaultCatalogueFilePath(), m_userFile);
        // A separate copy is changed here, so the shipped profile in the model keeps its own size
        // and bitrate.
        MvProfileItem custom(model.profileByModelIndex(
            model.indexOfProfileName(QStringLiteral("MKV H.265/AAC Video"))));
        custom.width = 1280;
        custom.height = 720;
        custom.audioBitrate = 96;
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        // The blanks around the name are there to be trimmed; the stored name is compared without
        // them further down.
        const QModelIndex index = model.addUserProfile(custom, QStringLiteral("  My HEVC 720p "));
        QVERIFY2(index.isValid(), qPrintable(model.lastError()));
        // Exactly one signal is allowed, so an add that announced its rows in two steps would fail
        // here, even if the profile itself were stored correctly.
        QCOMPARE(inserted.count(), 1);
        MvProfileItem* stored = model.profileByModelIndex(index);
        QVERIFY(stored->isUserProfile());
        QCOMPARE(stored->name(), QStringLiteral("My HEVC 720p"));
        QVERIFY(stored->id() >= MvProfileModel::FirstUserProfileId);
        QVERIFY(stored->sameSettings(custom));
        userId = stored->id();
    }
    {
        // The first model is gone by now, so what this one knows about the user profile can only
        // come from the file.
        MvProfileModel model(MvProfileModel::defaultCatalogueFilePath(), m_userFile);
        const QModelIndex index = model.indexOfProfileName(QStringLiteral("my hevc 720P"));
        QVERIFY(index.isValid());
        MvProfileItem* stored = model.profileByModelIndex(index);
        QCOMPARE(stored->id(), userId);
        QCOMPARE(stored->width, 1280);
        QCOMPARE(stored->audioBitrate, 96);
        // The codec was never set on the copy; it shows that settings taken over from the source
        // profile are saved along with the changed ones.
        QCOMPARE(stored->videoCodec, QStringLiteral("libx265"));
        QVERIFY(stored->isUserProfile());

        // Receivers get the index while the profile is still there.
        int seenId = -1;
        bool stillThere = false;
        // The lambda holds references to locals of this block and runs inside deleteUserProfile().
        // The model is destroyed at the end of the same block, which ends the connection before
        // those references could go stale.
        connect(&model, &MvProfileModel::userprofileDelete, this, [&](const QModelIndex& gone) {
            seenId = int(gone.internalId() & 0xFFFF);
            stillThere = model.profileByModelIndex(gone) != nullptr;
        });
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QVERIFY(model.deleteUserProfile(index));
        QCOMPARE(seenId, userId);
        QVERIFY(stillThere);
        QCOMPARE(removed.count(), 1);
        QVERIFY(!model.indexOfProfileId(userId).isValid());
    }
    // A third model shows that the deletion reached the file and not just the rows of the model
    // that carried it out.
    MvProfileModel model(MvProfileModel::defaultCatalogueFilePath(), m_userFile);
    QVERIFY(!model.indexOfProfileName(QStringLiteral("My HEVC 720p")).isValid());
}

// Refused calls must leave the model as it was: no deletion signal, no new row, and a text in
// lastError() where the test asks for one. A shipped profile, a group and an invalid index are
// each tried for deletion.
void TstProfile::userProfileRefusals() {
    MvProfileModel model(MvProfileModel::defaultCatalogueFilePath(), m_userFile);
    QSignalSpy deleted(&model, &MvProfileModel::userprofileDelete);
    const QModelIndex shipped = model.defaultIndex();
    QVERIFY(!model.deleteUserProfile(shipped));
    QVERIFY(!model.lastError().isEmpty());
    QVERIFY(!model.deleteUserProfile(shipped.parent()));
    QVERIFY(!model.deleteUserProfile(QModelIndex()));
    QCOMPARE(deleted.count(), 0);
    QVERIFY(model.defaultIndex().isValid());

    // A name of nothing but blanks is empty once trimmed, so it counts as no name.
    QVERIFY(!model.addUserProfile(*model.profileByModelIndex(shipped), QStringLiteral("   "))
                 .isValid());

    // A user-profile file that cannot be written: nothing is added, the reason is told.
    QFile blocker(m_dir.filePath(QStringLiteral("not-a-folder")));
    // Opening for writing creates the file, and its path is then used as if it were a folder. That
    // makes writing below it fail whatever rights the user has, while a read-only folder would not
    // stop an administrator.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    MvProfileModel unwritable(MvProfileModel::defaultCatalogueFilePath(),
                              blocker.fileName() + QStringLiteral("/userprofiles.json"));
    // Counted before the attempt, so that the comparison at the end shows a failed save leaves no
    // row behind in memory.
    const int rows = unwritable.allProfileIndexes().size();
    QVERIFY(!unwritable
                 .addUserProfile(*unwritable.profileByModelIndex(unwritable.defaultIndex()),
                                 QStringLiteral("Mine"))
                 .isValid());
    QVERIFY(!unwritable.lastError().isEmpty());
    QCOMPARE(unwritable.allProfileIndexes().size(), rows);
}

void TstProfile::damagedUserFileKeepsCatalogue() {
    QFile file(m_userFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The opening brace is followed by a bare word instead of a quoted key, so the JSON parser
    // must fail. The text is compared byte for byte with the copy set aside.
    file.write("{ this is not json");
    file.close();
    MvProfileModel model(MvProfileModel::defaultCatalogueFilePath(), m_userFile);
    // The error is already set by the constructor, and the shipped profiles are still expected to
    // be there beside it.
    QVERIFY(!model.lastError().isEmpty());
    QVERIFY(model.defaultIndex().isValid());
    QVERIFY(model.allProfileIndexes().size() >= 17);

    // Saving a new user profile keeps the damaged file aside instead of losing it.
    QVERIFY(model
                .addUserProfile(*model.profileByModelIndex(model.defaultIndex()),
                                QStringLiteral("Mine"))
                .isValid());
    QFile aside(m_userFile + QStringLiteral(".damaged"));
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), QByteArray("{ this is not json"));
    // A fresh model proves that the file written in place of the damaged one can be read again.
    MvProfileModel reloaded(MvProfileModel::defaultCatalogueFilePath(), m_userFile);
    QVERIFY(reloaded.indexOfProfileName(QStringLiteral("Mine")).isValid());
}

void TstProfile::unsafeExtensionsAreRefused_data() {
    QTest::addColumn<QString>("extension");
    QTest::newRow("separator") << QStringLiteral("/../../evil.mp4");
    // It begins with a dot, so a check for the leading dot alone would let it through.
    QTest::newRow("parent folder") << QStringLiteral("..");
    QTest::newRow("no leading dot") << QStringLiteral("mp4");
    QTest::newRow("backslash") << QStringLiteral(".mp4\\x");
    QTest::newRow("inner separator") << QStringLiteral(".a/b");
    // A null QString becomes an empty string in the JSON file. The later comparison with the saved
    // value still holds, because QString treats null and empty as equal.
    QTest::newRow("empty") << QString();
}

void TstProfile::unsafeExtensionsAreRefused() {
    // One bad user profile among good ones: it is refused with a message, the others load,
    // and saving later keeps the refused one in the file as it was.
    QFETCH(QString, extension);
    QJsonArray profiles;
    const QList<QPair<QString, QString>> entries{
        {QStringLiteral("Good One"), QStringLiteral(".mp4")},
        {QStringLiteral("Bad"), extension},
        {QStringLiteral("Good Two"), QStringLiteral(".mkv")}};
    // The three records get consecutive identifiers: "Good One" has FirstUserProfileId, "Bad" the
    // next and "Good Two" the one after that.
    int id = MvProfileModel::FirstUserProfileId;
    for (const auto& entry : entries) {
        QJsonObject o;
        o.insert(QStringLiteral("id"), id++);
        o.insert(QStringLiteral("name"), entry.first);
        o.insert(QStringLiteral("extension"), entry.second);
        o.insert(QStringLiteral("formatName"), QStringLiteral("mp4"));
        o.insert(QStringLiteral("videoCodec"), QStringLiteral("libx264"));
        o.insert(QStringLiteral("audioCodec"), QStringLiteral("aac"));
        profiles.append(o);
    }
    QJsonObject root;
    root.insert(QStringLiteral("version"), 1);
    root.insert(QStringLiteral("profiles"), profiles);
    QFile file(m_userFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(root).toJson());
    // Closing flushes the buffered bytes; without it the model could read an incomplete file.
    file.close();

    MvProfileModel model(MvProfileModel::defaultCatalogueFilePath(), m_userFile);
    QVERIFY(model.indexOfProfileName(QStringLiteral("Good One")).isValid());
    QVERIFY(model.indexOfProfileName(QStringLiteral("Good Two")).isValid());
    QVERIFY(!model.indexOfProfileName(QStringLiteral("Bad")).isValid());
    // The message must give the profile's name in quotes, so the user can tell which entry was
    // left out.
    QVERIFY2(model.lastError().contains(QLatin1String("\"Bad\"")), qPrintable(model.lastError()));

    const QModelIndex added = model.addUserProfile(*model.profileByModelIndex(model.defaultIndex()),
                                                   QStringLiteral("Mine"));
    QVERIFY(added.isValid());
    // FirstUserProfileId + 1 belongs to the refused record. No loaded profile uses it, but the
    // record stays in the file, so giving the number to a new profile would put the same
    // identifier there twice.
    QVERIFY(model.profileByModelIndex(added)->id() != MvProfileModel::FirstUserProfileId + 1);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray saved =
        QJsonDocument::fromJson(file.readAll()).object().value("profiles").toArray();
    // Four records are the three written above plus "Mine".
    QCOMPARE(saved.size(), 4);
    bool badKept = false;
    for (const QJsonValue& v : saved)
        badKept = badKept || (v.toObject().value("name").toString() == QLatin1String("Bad") &&
                              v.toObject().value("extension").toString() == extension);
    QVERIFY(badKept);
}

// The third column is a piece of text that the error message must contain, in the same case. It
// ties each row to its own cause, so a refusal for another reason does not pass.
void TstProfile::unusableValuesAreRefused_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("reason");
    QTest::newRow("huge width") << "width" << QJsonValue(100000) << "size";
    // The base record has no width, so this one addition leaves a size with only one side given.
    QTest::newRow("height alone") << "height" << QJsonValue(720) << "size";
    QTest::newRow("frame rate") << "frameRate" << QJsonValue(5) << "frame rate";
    QTest::newRow("channels") << "channels" << QJsonValue(99) << "channel";
    QTest::newRow("sample rate") << "audioSampleRate" << QJsonValue(12) << "sample rate";
    QTest::newRow("encoder name") << "videoCodec" << QJsonValue("x264 -f null") << "encoder";
    QTest::newRow("no container") << "formatName" << QJsonValue("") << "container";
}

void TstProfile::unusableValuesAreRefused() {
    // Values no encoder takes are refused on load like an unsafe extension; the others load.
    QFETCH(QString, field);
    QFETCH(QJsonValue, value);
    QFETCH(QString, reason);
    QJsonArray profiles;
    for (int i = 0; i < 2; ++i) {
        QJsonObject o{{"id", MvProfileModel::FirstUserProfileId + i},
                      {"name", i == 0 ? "Good" : "Bad"},
                      {"extension", ".mp4"},
                      {"formatName", "mp4"},
                      {"videoCodec", "libx264"},
                      {"audioCodec", "aac"}};
        // insert() replaces a key that exists, such as videoCodec, and adds one that does not,
        // such as width. The "Good" record lacks only this change, so its loading shows that the
        // refusal of "Bad" comes from the one field.
        if (i == 1)
            o.insert(field, value);
        profiles.append(o);
    }
    QFile file(m_userFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{"version", 1}, {"profiles", profiles}}).toJson());
    file.close();
    MvProfileModel model(MvProfileModel::defaultCatalogueFilePath(), m_userFile);
    QVERIFY(model.indexOfProfileName(QStringLiteral("Good")).isValid());
    QVERIFY(!model.indexOfProfileName(QStringLiteral("Bad")).isValid());
    QVERIFY2(model.lastError().contains(reason), qPrintable(model.lastError()));
}

void TstProfile::copyConstructorCopiesEverything() {
    MvProfileModel model(MvProfileModel::defaultCatalogueFilePath(), m_userFile);
    for (MvProfileItem* original : profilesOf(model)) {
        MvProfileItem copy(original);
        QVERIFY(copy.sameSettings(*original));
        QCOMPARE(copy.id(), original->id());
        QCOMPARE(copy.name(), original->name());
        QCOMPARE(copy.groupName(), original->groupName());
        // A copy must not take over the parent of its original; other tests make such copies on
        // the stack and change them.
        QVERIFY(!copy.parent());
    }
    // The cast gives the null pointer a type and so selects the constructor that takes a profile
    // pointer. The result is expected to hold default settings instead of failing.
    MvProfileItem empty(static_cast<const MvProfileItem*>(nullptr));
    QCOMPARE(empty.frameRate, -1);
    QVERIFY(empty.videoCodec.isEmpty());
}

void TstProfile::adjustByOutputTakesOutputSettings() {
    MvProfileModel model(MvProfileModel::defaultCatalogueFilePath(), m_userFile);
    MvProfileItem copy(model.profileByModelIndex(model.defaultIndex()));
    const QString extra = copy.extraParams;

    auto input = std::make_unique<CIInput>();
    auto output = std::make_unique<COOutput>();
    // Both records start out uninitialised. Zeroing them gives the fields not set below a known
    // value.
    std::memset(input.get(), 0, sizeof(CIInput));
    std::memset(output.get(), 0, sizeof(COOutput));
    QVERIFY(!copy.adjustByOutput(nullptr, output.get()));
    QVERIFY(!copy.adjustByOutput(input.get(), nullptr));
    // A refused call must leave the profile unchanged, so the codec of the default profile is
    // still in place.
    QCOMPARE(copy.videoCodec, QStringLiteral("libx264"));

    copyText(output->format, sizeof(output->format), "matroska");
    copyText(output->videoCodec, sizeof(output->videoCodec), "libx265");
    copyText(output->audioCodec, sizeof(output->audioCodec), "ac3");
    copyText(output->extraParams, sizeof(output->extraParams), "-flags2 cudae");
    output->width = 1280;
    output->height = 720;
    output->frameRate = 25000;
    // The output record names some values differently from the profile: videoParam arrives as
    // videoBitrate (3000), audioParam1 as audioSampleRate (44100) and audioParam2 as audioBitrate
    // (384). Different numbers are used so that a mix-up would show.
    output->videoParam = 3000;
    output->aspectNum = 16;
    output->aspectDen = 9;
    output->audioParam1 = 44100;
    output->audioParam2 = 384;
    output->channels = 6;
    input->editFlags = CIEditFlag_Default | CIEditFlag_Video3D;
    input->video3D.type = 12;
    input->video3D.depth = 33;
    input->video3D.switchLeftRight = 1;
    QVERIFY(copy.adjustByOutput(input.get(), output.get()));
    QCOMPARE(copy.formatName, QStringLiteral("matroska"));
    QCOMPARE(copy.videoCodec, QStringLiteral("libx265"));
    QCOMPARE(copy.audioCodec, QStringLiteral("ac3"));
    QCOMPARE(copy.width, 1280);
    QCOMPARE(copy.height, 720);
    QCOMPARE(copy.frameRate, 25000);
    QCOMPARE(copy.videoBitrate, 3000);
    QCOMPARE(copy.aspectNum, 16);
    QCOMPARE(copy.aspectDen, 9);
    QCOMPARE(copy.audioSampleRate, 44100);
    QCOMPARE(copy.audioBitrate, 384);
    QCOMPARE(copy.channels, 6);
    QCOMPARE(copy.default3DType, 12);
    QCOMPARE(copy.depth3D, 33);
    QVERIFY(copy.switchLeftRight);
    // Switches appended for one conversion are not part of the profile.
    QCOMPARE(copy.extraParams, extra);

    // The video3D record still holds type 12, but its flag is now cleared. The profile must go
    // back to type 0, so the flag decides and not the values left in the record.
    input->editFlags = CIEditFlag_Default;
    QVERIFY(copy.adjustByOutput(input.get(), output.get()));
    QCOMPARE(copy.default3DType, 0);
}

void TstProfile::hardwareCodecs_data() {
    QTest::addColumn<QString>("codec");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("libx264") << QStringLiteral("libx264") << true;
    QTest::newRow("libx265") << QStringLiteral("libx265") << true;
    QTest::newRow("h264_nvenc") << QStringLiteral("h264_nvenc") << true;
    // Case and surrounding blanks must not matter: " LIBX264 " is treated like libx264.
    QTest::newRow("upper case, blanks") << QStringLiteral(" LIBX264 ") << true;
    QTest::newRow("mpeg4") << QStringLiteral("mpeg4") << false;
    QTest::newRow("vp9") << QStringLiteral("libvpx-vp9") << false;
    QTest::newRow("dvvideo") << QStringLiteral("dvvideo") << false;
    QTest::newRow("empty") << QString() << false;
}

void TstProfile::hardwareCodecs() {
    QFETCH(QString, codec);
    QFETCH(bool, accepted);
    // Both checks share one expected value, so a codec that only one of them accepts would need a
    // column of its own.
    QCOMPARE(MvProfileItem::isCUDASupportVideoCodec(codec), accepted);
    QCOMPARE(MvProfileItem::isATISupportVideoCodec(codec), accepted);
}

void TstProfile::boxChoosingEmits() {
    MvProfileModel model(MvProfileModel::defaultCatalogueFilePath(), m_userFile);
    MvProfileBox box;
    QSignalSpy spy(&box, &MvProfileBox::currentItemIndexChanged);
    QVERIFY(!box.setProfileModel(nullptr, QModelIndex()));
    const QModelIndex mkv = model.indexOfProfileName(QStringLiteral("MKV H.265/AAC Video"));
    QVERIFY(box.setProfileModel(&model, mkv));
    QCOMPARE(box.currentItemIndex(), mkv);
    QCOMPARE(box.currentText(), QStringLiteral("MKV H.265/AAC Video"));
    // Setting the model and its first profile is not a choice by the user, so no signal may come
    // from it. The counts further down start from this zero.
    QCOMPARE(spy.count(), 0);
    // Not a profile of this catalogue: the default is chosen.
    QVERIFY(box.setProfileModel(&model, mkv.parent()));
    QCOMPARE(box.currentItemIndex(), model.defaultIndex());
    QCOMPARE(spy.count(), 0);

    box.resize(260, 28);
    box.show();
    // The popup and the clicks below depend on real window geometry, which is settled only once
    // the box is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.showPopup();
    QTreeView* tree = box.popupView();
    QVERIFY(tree);
    QVERIFY(box.isPopupVisible());
    const QModelIndex flac = model.indexOfProfileName(QStringLiteral("FLAC Audio"));
    QVERIFY(tree->isExpanded(flac.parent()));

    // A group row only opens or closes its group.
    tree->scrollTo(flac.parent());
    // visualRect() gives viewport coordinates, so the click goes to the viewport and not to the
    // tree. The row has to be scrolled into view first, or the point could lie outside the visible
    // area.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualRect(flac.parent()).center());
    QVERIFY(!tree->isExpanded(flac.parent()));
    QCOMPARE(spy.count(), 0);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualRect(flac.parent()).center());
    QVERIFY(tree->isExpanded(flac.parent()));

    // Closing and opening the group has changed the layout, so the view is scrolled again before
    // the position of the profile row is taken.
    tree->scrollTo(flac);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(flac).center());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<QModelIndex>(), flac);
    QCOMPARE(box.currentItemIndex(), flac);
    QCOMPARE(box.currentText(), QStringLiteral("FLAC Audio"));
    QVERIFY(!box.isPopupVisible());

    // Choosing the same profile again changes nothing.
    QVERIFY(box.setCurrentItemIndex(flac));
    QCOMPARE(spy.count(), 1);
    // Stepping with the keyboard in the closed box moves within the group.
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(box.currentItemIndex().parent(), flac.parent());
    // This needs at least one more profile below "FLAC Audio" in its group; if it became the last
    // one there, the step would have nowhere to go.
    QCOMPARE(box.currentItemIndex().row(), flac.row() + 1);
}

void TstProfile::boxShowModes() {
    MvProfileBox box;
    QCOMPARE(box.showMode(), 1);
    // Remembered to show that going to mode 2 and back restores the very same icon size.
    const QSize reportIcons = box.iconSize();
    box.setShowMode(2);
    QCOMPARE(box.showMode(), 2);
    QVERIFY(box.iconSize().height() > reportIcons.height());
    box.setShowMode(1);
    QCOMPARE(box.iconSize(), reportIcons);
    // 7 is not a mode the box takes; it must still report 1, the mode it had before the call.
    box.setShowMode(7);
    QCOMPARE(box.showMode(), 1);
}

void TstProfile::inputFilter_data() {
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("supported");
    QTest::newRow("mp4") << QStringLiteral("mp4") << true;
    QTest::newRow("upper MKV") << QStringLiteral("MKV") << true;
    QTest::newRow("with dot") << QStringLiteral(".mpg") << true;
    QTest::newRow("mxf") << QStringLiteral("mxf") << true;
    QTest::newRow("mp3") << QStringLiteral("mp3") << true;
    QTest::newRow("flac") << QStringLiteral("Flac") << true;
    QTest::newRow("vob") << QStringLiteral("vob") << true;
    QTest::newRow("cue") << QStringLiteral("cue") << true;
    QTest::newRow("text") << QStringLiteral("txt") << false;
    QTest::newRow("picture") << QStringLiteral("jpg") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("only a dot") << QStringLiteral(".") << false;
}

void TstProfile::inputFilter() {
    QFETCH(QString, suffix);
    QFETCH(bool, supported);
    MvFileInputFilter filter;
    QCOMPARE(filter.isInputFileExtSupported(suffix), supported);
    const QString dialogFilter = filter.fileDialogFilter();
    // The pattern is built in the form the dialog filter uses: ".mpg" gives "*.mpg" and "MKV"
    // gives "*.mkv". Unsupported rows are left out because an empty suffix or a lone dot would
    // shrink to "*.", which is part of every such pattern.
    if (supported)
        QVERIFY(dialogFilter.contains(QStringLiteral("*.") +
                                      suffix.toLower().remove(QLatin1Char('.'))));
    QVERIFY(filter.supportedExtensions().contains(QStringLiteral("cue")));
}

// In a build with Qt Widgets this creates a QApplication, which the combo box tests need. The moc
// file is included below it because the class with Q_OBJECT is defined in a source file and not in
// a header.
QTEST_MAIN(TstProfile)
#include "tst_profile.moc"
