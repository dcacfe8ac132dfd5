/*
 * Tests MvMediaInputItem, the source side of a conversion task, by loading real media fixtures and
 * then checking the CIInput record the item fills, the cells it answers and the helpers it keeps.
 * One profile catalogue, task model and model tester are built before the first test and shared by
 * the whole run, while the items under test are created afresh inside each test. Most tests follow
 * the same path: load a fixture, alter the record or hand over an edited copy, then compare the
 * item's record with values worked out beforehand. Tests that may raise a message box install a
 * scoped modal answer first, so that nothing waits for a user.
 */
#include "ItemsTestSupport.h"
#include "LxModalHook.h"
#include "LxResourceMgr.h"
#include "LxSettings.h"
#include "MvMediaInputItem.h"
#include "MvMediaOutputItem.h"
#include "MvProfileItem.h"
#include "MvTestSupport.h"
#include "MvVideoItem.h"
#include "QFFPreviewWrapper.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>

using namespace itemstest;

namespace {

// Key of the name column; the item is asked for cells by column name, not by number.
const QString kName = QString::fromLatin1(MvVideoModelItem::mvvideo_column_name);
// Cast to int because the expected cells are compared as variants, and the row table stores this
// flag combination as a plain number.
const int kAlign = int(Qt::AlignLeft | Qt::AlignVCenter);

// The item has no owner, and audio isn't required, so silent fixtures load too. A failed load is
// recorded as a test failure but doesn't end the function: the caller still gets a non-null item,
// only without a loaded source.
std::unique_ptr<MvMediaInputItem> loadInput(const QString& path) {
    auto item = std::make_unique<MvMediaInputItem>(nullptr);
    QString message;
    if (!item->loadFile(path, message, false))
        QTest::qFail(qPrintable(QStringLiteral("cannot load %1: %2").arg(path, message)), __FILE__,
                     __LINE__);
    return item;
}

// Writes a small PNG and returns its path.
QString writePicture(const QString& path, Qt::GlobalColor color) {
    // The content doesn't matter to the watermark tests; they look at which file the record names
    // and whether its bytes were copied.
    QImage image(32, 16, QImage::Format_ARGB32);
    image.fill(color);
    image.save(path, "PNG");
    return path;
}

// Reads the whole file for a byte comparison. A file that can't be opened gives an empty array,
// the same as an empty file.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The input side of a source, on real files probed by the engine.
class TstMediaInputItem : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds these private slots through the meta-object: initTestCase runs once before the
    // rest, and a slot ending in _data supplies the rows for the test of the same name.
    void initTestCase();
    void cleanup();

    void columns_data();
    void columns();
    void noEditing();
    void loadRefusals_data();
    void loadRefusals();
    void loadDefaults_data();
    void loadDefaults();
    void namesAndRecordPaths_data();
    void namesAndRecordPaths();
    void lengthCells_data();
    void lengthCells();
    void frameRateAndInputList();
    void updateInputData_data();
    void updateInputData();
    void textWatermarkPicture();
    void watermarkForNewOutput_data();
    void watermarkForNewOutput();
    void applyWatermark();
    void profile3DDefaults();
    void profileCheck_data();
    void profileCheck();
    void profileCheckShowsBox();
    void outputCheck_data();
    void outputCheck();
    void audioTrack();
    void subtitleTrack();
    void copyInputFrom();
    void snapshots();

private:
    // The model is built on the catalogue's model and the tester watches the task model, so the
    // order of these members matters: they are destroyed in reverse, tester first and catalogue
    // last.
    std::unique_ptr<TestCatalogue> m_catalogue;
    std::unique_ptr<MvVideoModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

// Test mode is entered before anything else touches settings or resources. The zoom is pinned to
// 1.0 because the decoration sizes compared later, such as 48x36, are scaled by it and would
// otherwise depend on the screen.
void TstMediaInputItem::initTestCase() {
    mvtest::enterTestMode();
    LxResourceMgr::instance()->setZoomDPI(1.0);
    m_catalogue = std::make_unique<TestCatalogue>();
    m_model = mvtest::makeTaskModel(m_catalogue->model(), shownColumns());
    m_tester = mvtest::watchModel(m_model.get());
}

// Runs after each test and after each data row, also when one has failed, so a modal answer left
// over from one row can't reply to a box raised in the next.
void TstMediaInputItem::cleanup() {
    LxModalHook::clear();
}

// Each row asks one cell of a freshly loaded fixture for one role. The output-side columns, such
// as Profile, Status and Estimated Size, are listed too, because an input item has to leave them
// unanswered.
void TstMediaInputItem::columns_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");

    // Stands for the absolute path of the fixture, which is looked up only when the row runs;
    // columns() puts the real path in its place.
    const QString path = QStringLiteral("<path>");
    // An invalid variant, meaning that the item gives no answer for that cell and role.
    const QVariant none;
    struct Row {
        const char* fixture;
        const char* key;
        int role;
        QVariant expected;
    };
    // audio.mp3 has no picture, so its Resolution cell has no text, yet the alignment of the same
    // cell is still answered: the two roles are independent. silent.mp4 shows the opposite case,
    // where a missing sound track takes nothing away from the size or length.
    const Row rows[] = {
        {"clip.mp4", "File Name", Qt::DisplayRole, QStringLiteral("clip")},
        {"clip.mp4", "File Name", Qt::ToolTipRole, path},
        {"clip.mp4", "File Name", Qt::TextAlignmentRole, kAlign},
        {"clip.mp4", "File Name", Qt::CheckStateRole, none},
        {"clip.mp4", "Resolution", Qt::DisplayRole, QStringLiteral("320*240")},
        {"clip.mp4", "Resolution", Qt::ToolTipRole, QStringLiteral("320*240")},
        {"clip.mp4", "Resolution", Qt::TextAlignmentRole, kAlign},
        {"clip.mp4", "Original Length", Qt::DisplayRole, QStringLiteral("00:00:02")},
        {"clip.mp4", "Duration", Qt::ToolTipRole, QStringLiteral("00:00:02")},
        {"clip.mp4", "Duration", Qt::TextAlignmentRole, kAlign},
        {"clip.mp4", "File Path", Qt::DisplayRole, path},
        {"clip.mp4", "File Path", Qt::ToolTipRole, path},
        {"clip.mp4", "Profile", Qt::DisplayRole, none},
        {"clip.mp4", "Status", Qt::DisplayRole, none},
        {"clip.mp4", "Output Name", Qt::DisplayRole, none},
        {"clip.mp4", "Type", Qt::DisplayRole, none},
        {"clip.mp4", "Index", Qt::DisplayRole, none},
        {"clip.mp4", "Estimated Size", Qt::DisplayRole, none},
        {"audio.mp3", "File Name", Qt::DisplayRole, QStringLiteral("audio")},
        {"audio.mp3", "Resolution", Qt::DisplayRole, none},
        {"audio.mp3", "Resolution", Qt::TextAlignmentRole, kAlign},
        {"audio.mp3", "Original Length", Qt::DisplayRole, QStringLiteral("00:00:02")},
        {"silent.mp4", "Resolution", Qt::DisplayRole, QStringLiteral("320*240")},
        {"silent.mp4", "Duration", Qt::DisplayRole, QStringLiteral("00:00:02")},
        {"surround51.mp4", "File Name", Qt::DisplayRole, QStringLiteral("surround51")},
        {"twoaudio_subs.mkv", "Resolution", Qt::DisplayRole, QStringLiteral("320*240")},
        {"twoaudio_subs.mkv", "File Path", Qt::DisplayRole, path},
        {"interlaced.mpg", "Resolution", Qt::DisplayRole, QStringLiteral("720*576")},
    };
    for (const Row& row : rows) {
        // The role number is part of the row name because the same fixture and column occur with
        // several roles; without it those rows couldn't be told apart in the test report.
        QTest::addRow("%s %s role %d", row.fixture, row.key, row.role)
            << QString::fromLatin1(row.fixture) << QString::fromLatin1(row.key) << row.role
            << row.expected;
    }
}

void TstMediaInputItem::columns() {
    QFETCH(QString, fixture);
    QFETCH(QString, key);
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    const QString path = mvtest::fixture(fixture);
    auto item = loadInput(path);
    // Only rows holding the placeholder are changed. Invalid variants and alignment numbers don't
    // equal it and go through as they are.
    if (expected == QVariant(QStringLiteral("<path>")))
        expected = path;
    QCOMPARE(item->data(key, role), expected);
}

// Input rows are display only: no flags on a cell, and setData refuses. The test also covers the
// values that aren't text, namely the thumbnail, the decoration and the raw duration.
void TstMediaInputItem::noEditing() {
    auto item = loadInput(mvtest::fixture(QStringLiteral("clip.mp4")));
    QCOMPARE(item->itemType(), MvVideoModelItem::Type_MediaInput);
    // The decoration is the probed thumbnail at the zoomed decoration size.
    const QImage decoration = item->data(kName, Qt::DecorationRole).value<QImage>();
    // The 160x120 thumbnail shrinks by 0.3 on both sides to 48x36, which keeps its 4:3 shape. This
    // size holds for the zoom of 1.0 set in initTestCase.
    QCOMPARE(decoration.size(), QSize(48, 36));
    QCOMPARE(item->thumbnail().size(), QSize(160, 120));
    // UserRole hands out the plain number of seconds behind the hh:mm:ss text, with its fraction.
    QCOMPARE(item->data(QStringLiteral("Duration"), Qt::UserRole).toDouble(),
             double(item->input()->mediaInfo.duration));
    // The list mixes columns the input answers with columns it leaves empty, since neither kind
    // may become editable.
    for (const char* key : {"File Name", "Resolution", "Profile", "Output Name"}) {
        QCOMPARE(item->flags(QString::fromLatin1(key)), Qt::ItemFlags());
        QVERIFY(!item->setData(QString::fromLatin1(key), QStringLiteral("x"), Qt::EditRole));
    }
}

// The path column has three forms, told apart in loadRefusals(): a "<tmp>/" prefix means a file in
// a temporary folder, "<long>" a path built there to be too long, and anything else the name of a
// fixture.
void TstMediaInputItem::loadRefusals_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("requireAudio");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QStringLiteral("<tmp>/nothing-here.mp4") << false
                             << QStringLiteral("File doesn't exist.");
    QTest::newRow("broken") << QStringLiteral("<tmp>/broken.mp4") << false
                            << QStringLiteral("Load file failed.");
    QTest::newRow("half a second") << QStringLiteral("items/short05.mp4") << false
                                   << QStringLiteral("File duration is less than 1 second.");
    // The one row that demands audio. The same file loads without complaint in loadDefaults(), so
    // the refusal comes from the requireAudio argument and not from the file.
    QTest::newRow("silent, audio required")
        << QStringLiteral("silent.mp4") << true << QStringLiteral("No audio track found.");
    QTest::newRow("12x12") << QStringLiteral("items/tiny12.avi") << false
                           << QStringLiteral("Video width or height is less than 16.");
    // The limit of 505 follows from the record: the stored path carries the 6-character prefix
    // "ufile:", and 511 - 6 = 505 bytes remain for the path itself.
    QTest::newRow("path too long")
        << QStringLiteral("<long>") << false
        << QStringLiteral("File path is too long (more than 505 bytes).");
}

// Builds the bad source each row describes and checks that loadFile() returns false with the exact
// message. The item is constructed directly rather than through loadInput(), which would report
// the expected refusal as a failure.
void TstMediaInputItem::loadRefusals() {
    QFETCH(QString, path);
    QFETCH(bool, requireAudio);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (path == QLatin1String("<long>")) {
        // Three folders of 200 bytes each: the path cannot fit the 511-byte record field.
        const QString folder = dir.filePath(QString(200, QLatin1Char('a')) + QLatin1Char('/') +
                                            QString(200, QLatin1Char('b')) + QLatin1Char('/') +
                                            QString(200, QLatin1Char('c')));
        QVERIFY(QDir().mkpath(folder));
        path = folder + QStringLiteral("/clip.mp4");
        // A good clip is copied to the long path, so neither a missing nor a broken file can be
        // the cause of the refusal.
        QVERIFY(QFile::copy(mvtest::fixture(QStringLiteral("clip.mp4")), path));
    } else if (path.startsWith(QLatin1String("<tmp>/"))) {
        // Cuts off the 6 characters of "<tmp>/", so "<tmp>/broken.mp4" becomes broken.mp4 inside
        // the temporary folder.
        path = dir.filePath(path.mid(6));
        // Only the broken file is created. The other "<tmp>/" row needs its file to be absent.
        if (path.endsWith(QLatin1String("broken.mp4"))) {
            // The file object goes out of scope at the end of this block, which flushes and closes
            // it before the item tries to load it.
            QFile broken(path);
            QVERIFY(broken.open(QIODevice::WriteOnly));
            broken.write(QByteArray(4096, '\x5a'));
        }
    } else {
        path = mvtest::fixture(path);
    }
    MvMediaInputItem item(nullptr);
    QString reason;
    QVERIFY(!item.loadFile(path, reason, requireAudio));
    QCOMPARE(reason, message);
    // A refused source never reaches the record the engine reads.
    QCOMPARE(item.input()->path[0], '\0');
    // Zero, and not the default flags a successful load sets, shows that the refusal came before
    // the defaults were filled in.
    QCOMPARE(item.input()->editFlags, 0);
}

void TstMediaInputItem::loadDefaults_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("videoStream");
    QTest::addColumn<int>("audioStream");
    QTest::addColumn<bool>("deinterlace");
    QTest::newRow("clip.mp4") << QStringLiteral("clip.mp4") << 0 << 1 << false;
    QTest::newRow("audio.mp3") << QStringLiteral("audio.mp3") << -1 << 0 << false;
    QTest::newRow("silent.mp4") << QStringLiteral("silent.mp4") << 0 << -1 << false;
    QTest::newRow("twoaudio_subs.mkv") << QStringLiteral("twoaudio_subs.mkv") << 0 << 1 << false;
    QTest::newRow("interlaced.mpg") << QStringLiteral("interlaced.mpg") << 0 << 1 << true;
}

void TstMediaInputItem::loadDefaults() {
    QFETCH(QString, fixture);
    QFETCH(int, videoStream);
    QFETCH(int, audioStream);
    QFETCH(bool, deinterlace);
    const QString path = mvtest::fixture(fixture);
    auto item = loadInput(path);
    const CIInput& in = *item->input();
    // The record holds the path as UTF-8 with a "ufile:" prefix for the engine, while itemPath()
    // keeps the plain path. Code that needs to open the file must use the latter.
    QCOMPARE(QString::fromUtf8(ffRecordText(in.path)), QStringLiteral("ufile:") + path);
    QCOMPARE(item->itemPath(), path);
    // The default value already contains the bits 0x02, 0x08 and 0x10, which
    // updateInputData_data() uses for effect, crop and watermark, but not 0x20 for 3D. That's why
    // later tests can look at 0x20 alone to see whether 3D was switched on.
    QCOMPARE(in.editFlags, 0x7001E);
    QCOMPARE(in.effect.brightness, 0.0);
    QCOMPARE(in.effect.volume, 256);
    QCOMPARE(in.effect.deinterlace != 0, deinterlace);
    QCOMPARE(in.timeOffset, 0.0);
    QCOMPARE(in.trimStart, 0.0);
    // A fresh item is trimmed to its whole length by an explicit value. A length of 0 would read
    // the same in the cells, as lengthCells() shows.
    QCOMPARE(in.trimLength, double(in.mediaInfo.duration));
    QCOMPARE(in.crop.left, 0);
    // The default crop is the full frame taken from the probed size, so it compares with the
    // record's own media info instead of fixed numbers.
    QCOMPARE(in.crop.width, in.mediaInfo.width);
    QCOMPARE(in.crop.height, in.mediaInfo.height);
    QCOMPARE(in.zoomMode, 1);
    // A null picture pointer is how the record says that there is no watermark. The other
    // watermark fields, such as the transparency of 50, keep their defaults meanwhile.
    QVERIFY(!in.watermark.file);
    QCOMPARE(in.watermark.transparency, 50);
    QCOMPARE(in.video3D.type, 0);
    QCOMPARE(in.videoStream, videoStream);
    QCOMPARE(in.audioStream, audioStream);
    // Subtitles start switched off even for twoaudio_subs.mkv, which has a subtitle stream;
    // subtitleTrack() selects it by hand.
    QCOMPARE(in.subtitleStream, -1);
    QCOMPARE(in.hasExtraAudio, 0);
}

// Shows how the name, tooltip and record path follow from the item path. For discs the name is
// built from the last path part: "3:7" becomes Chapter_3_7, and "3" alone becomes Title_3. The
// tooltip then repeats the name, whereas ordinary files show their path there.
void TstMediaInputItem::namesAndRecordPaths_data() {
    QTest::addColumn<QString>("itemPath");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("recordPath");
    QTest::newRow("dvd chapter") << QStringLiteral("udvd:/media/dvd/3:7") << QString()
                                 << QStringLiteral("Chapter_3_7") << QStringLiteral("Chapter_3_7")
                                 << QStringLiteral("udvd:/media/dvd/3:7");
    QTest::newRow("dvd title") << QStringLiteral("udvd:/media/dvd/3") << QString()
                               << QStringLiteral("Title_3") << QStringLiteral("Title_3")
                               << QStringLiteral("udvd:/media/dvd/3");
    QTest::newRow("playlist") << QStringLiteral("ubd:/media/bd/5") << QString()
                              << QStringLiteral("Playlist_5") << QStringLiteral("Playlist_5")
                              << QStringLiteral("ubd:/media/bd/5");
    QTest::newRow("stream file") << QStringLiteral("UBF:/media/bd/00012") << QString()
                                 << QStringLiteral("m2ts_00012") << QStringLiteral("m2ts_00012")
                                 << QStringLiteral("UBF:/media/bd/00012");
    // The "apple:" prefix is kept in the record path, so no "ufile:" is added. The name still
    // comes from the file name, as for an ordinary file, and the tooltip is the full prefixed
    // path.
    QTest::newRow("apple") << QStringLiteral("apple:/lib/song.m4a") << QString()
                           << QStringLiteral("song") << QStringLiteral("apple:/lib/song.m4a")
                           << QStringLiteral("apple:/lib/song.m4a");
    // Only the last suffix is dropped: movie.part1.avi is shown as movie.part1.
    QTest::newRow("file") << QStringLiteral("/v/movie.part1.avi") << QString()
                          << QStringLiteral("movie.part1") << QStringLiteral("/v/movie.part1.avi")
                          << QStringLiteral("ufile:/v/movie.part1.avi");
    // The two rules treat letter case differently. The name takes "UDVD:" for a disc and gives
    // Title_3, but the record path knows only the lower-case form and so adds "ufile:" as for a
    // file.
    QTest::newRow("upper-case dvd prefix is a file")
        << QStringLiteral("UDVD:/x/3") << QString() << QStringLiteral("Title_3")
        << QStringLiteral("Title_3") << QStringLiteral("ufile:UDVD:/x/3");
    // A stored name replaces the tooltip as well as the name, but it leaves the record path alone.
    QTest::newRow("stored name wins")
        << QStringLiteral("udvd:/media/dvd/3:7") << QStringLiteral("Holiday")
        << QStringLiteral("Holiday") << QStringLiteral("Holiday")
        << QStringLiteral("udvd:/media/dvd/3:7");
}

void TstMediaInputItem::namesAndRecordPaths() {
    QFETCH(QString, itemPath);
    QFETCH(QString, storedName);
    QFETCH(QString, name);
    QFETCH(QString, toolTip);
    QFETCH(QString, recordPath);
    // The item paths in the rows are made up, so the media info is probed from a real clip and
    // passed in. setInputInfo() accepts it without the path having to exist.
    AVFileMediaInfo info;
    QVERIFY(QFFPreviewWrapper::GetFileInfo(mvtest::fixture(QStringLiteral("clip.mp4")), &info));
    MvMediaInputItem item(nullptr);
    QVERIFY(item.setInputInfo(itemPath, &info, QImage(), false));
    // An empty stored name in a row means that setName() isn't called at all, which leaves the
    // derived name in force.
    if (!storedName.isEmpty())
        item.setName(storedName);
    QCOMPARE(item.name(), name);
    QCOMPARE(item.data(kName, Qt::DisplayRole).toString(), name);
    QCOMPARE(item.data(kName, Qt::ToolTipRole).toString(), toolTip);
    QCOMPARE(QString::fromUtf8(ffRecordText(item.input()->path)), recordPath);
}

// Texts cut off the fraction of a second instead of rounding: 90.9 s gives 00:01:30. 3725.99 s is
// 1 h, 2 min and 5.99 s, hence 01:02:05. A trim length of 0 stands for the whole source, but any
// small positive value counts: 0.3 s reads 00:00:00 as text and stays 0.3 as a number.
void TstMediaInputItem::lengthCells_data() {
    QTest::addColumn<double>("duration");
    QTest::addColumn<double>("trimLength");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("converted");
    QTest::addColumn<double>("seconds");
    QTest::newRow("90.9 s whole") << 90.9 << 90.9 << QStringLiteral("00:01:30")
                                  << QStringLiteral("00:01:30") << 90.9;
    QTest::newRow("trim 0 means whole")
        << 61.5 << 0.0 << QStringLiteral("00:01:01") << QStringLiteral("00:01:01") << 61.5;
    QTest::newRow("trim 0.3 counts")
        << 61.5 << 0.3 << QStringLiteral("00:01:01") << QStringLiteral("00:00:00") << 0.3;
    QTest::newRow("trim 0.5 counts")
        << 61.5 << 0.5 << QStringLiteral("00:01:01") << QStringLiteral("00:00:00") << 0.5;
    QTest::newRow("hours") << 3725.99 << 3600.0 << QStringLiteral("01:02:05")
                           << QStringLiteral("01:00:00") << 3600.0;
    QTest::newRow("ten hours") << 36000.0 << 45.0 << QStringLiteral("10:00:00")
                               << QStringLiteral("00:00:45") << 45.0;
}

void TstMediaInputItem::lengthCells() {
    QFETCH(double, duration);
    QFETCH(double, trimLength);
    QFETCH(QString, original);
    QFETCH(QString, converted);
    QFETCH(double, seconds);
    auto item = loadInput(mvtest::fixture(QStringLiteral("clip.mp4")));
    // The record is changed directly behind the item's back. The cells still follow, because they
    // are worked out from the record when asked for.
    item->input()->mediaInfo.duration = duration;
    item->input()->trimLength = trimLength;
    QCOMPARE(item->data(QStringLiteral("Original Length"), Qt::DisplayRole).toString(), original);
    QCOMPARE(item->data(QStringLiteral("Duration"), Qt::DisplayRole).toString(), converted);
    QCOMPARE(item->data(QStringLiteral("Duration"), Qt::UserRole).toDouble(), seconds);
}

void TstMediaInputItem::frameRateAndInputList() {
    auto item = loadInput(mvtest::fixture(QStringLiteral("clip.mp4")));
    // The rate is given in thousandths of a frame per second: 25 fps is 25000, and 30000/1001
    // gives 29970.03, cut to 29970.
    QCOMPARE(item->getKeepOriginalFrameRateValue(), 25000);
    item->input()->mediaInfo.frameRateNum = 30000;
    item->input()->mediaInfo.frameRateDen = 1001;
    QCOMPARE(item->getKeepOriginalFrameRateValue(), 29970);
    // A zero denominator, as an unknown rate may have, must give 0 and not a division by zero.
    item->input()->mediaInfo.frameRateDen = 0;
    QCOMPARE(item->getKeepOriginalFrameRateValue(), 0);

    // inputList() returns the number of records the item has, with or without a buffer. A null
    // buffer is thus a way to ask for the count before allocating.
    QCOMPARE(item->inputList(nullptr, 0), 1);
    auto buffer = std::make_unique<CIInput>();
    // Cleared first so that the empty path checked after the next call proves that a capacity of 0
    // writes nothing.
    std::memset(buffer.get(), 0, sizeof(CIInput));
    QCOMPARE(item->inputList(buffer.get(), 0), 1);
    QCOMPARE(buffer->path[0], '\0');
    QCOMPARE(item->inputList(buffer.get(), 1), 1);
    // Comparing the raw bytes covers each field of the record, including the ones no other test
    // names.
    QCOMPARE(std::memcmp(buffer.get(), item->input(), sizeof(CIInput)), 0);
}

// The flags say which parts of an editor's record are to be taken over: 0x02 effect, 0x08 crop,
// 0x10 watermark and 0x20 3D. "everything" is their sum, 0x3A. On a sound-only source the effect
// hands over its volume but not its picture settings, and a crop is accepted yet changes nothing.
void TstMediaInputItem::updateInputData_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("withHelpers");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("pictureTaken");
    QTest::addColumn<bool>("volumeTaken");
    QTest::addColumn<bool>("cropTaken");
    QTest::addColumn<bool>("threeD");
    QTest::newRow("effect on video")
        << "clip.mp4" << 0x02 << true << true << true << true << false << false;
    QTest::newRow("effect on sound only")
        << "audio.mp3" << 0x02 << true << true << false << true << false << false;
    QTest::newRow("crop on video")
        << "clip.mp4" << 0x08 << true << true << false << false << true << false;
    QTest::newRow("crop on sound only")
        << "audio.mp3" << 0x08 << true << true << false << false << false << false;
    QTest::newRow("3D on") << "clip.mp4" << 0x20 << true << true << false << false << false << true;
    QTest::newRow("everything") << "clip.mp4" << 0x3A << true << true << true << true << true
                                << true;
    // Crop and watermark need their helper, since the record alone doesn't hold all of their
    // settings. Without it the whole call is refused, while the effect row further down passes
    // without helpers.
    QTest::newRow("crop without helper")
        << "clip.mp4" << 0x08 << false << false << false << false << false << false;
    QTest::newRow("watermark without helper")
        << "clip.mp4" << 0x10 << false << false << false << false << false << false;
    QTest::newRow("effect needs no helper")
        << "clip.mp4" << 0x02 << false << true << true << true << false << false;
}

// Hands the item a record in which everything differs from the loaded defaults and checks that
// only the flagged parts arrive. A refused call must leave the item as it was.
void TstMediaInputItem::updateInputData() {
    QFETCH(QString, fixture);
    QFETCH(int, flags);
    QFETCH(bool, withHelpers);
    QFETCH(bool, accepted);
    QFETCH(bool, pictureTaken);
    QFETCH(bool, volumeTaken);
    QFETCH(bool, cropTaken);
    QFETCH(bool, threeD);
    auto item = loadInput(mvtest::fixture(fixture));
    // Kept for comparison because some defaults, such as the deinterlace switch and the tracks,
    // depend on the fixture. The records live on the heap.
    const auto before = std::make_unique<CIInput>(*item->input());

    // An editor's private copy with every setting changed.
    auto edited = std::make_unique<CIInput>(*item->input());
    edited->editFlags = flags;
    // The values differ from the defaults of a load (brightness 0, volume 256), so a part taken
    // without its flag, or a flagged part left out, shows up in the comparisons.
    edited->effect = CIEffect{10.0, -20.0, 30.0, 40.0, 512, 1};
    edited->crop = CICrop{8, 4, 200, 100};
    edited->zoomMode = 4;
    edited->video3D.type = 3;
    edited->video3D.depth = 12;
    edited->video3D.switchLeftRight = 1;
    // From here to the path, the fields belong to the item and not to the editor. They get values
    // that would be wrong for the item, such as stream 99, so that a plain copy of the whole
    // record would be noticed.
    edited->trimStart = 0.5;
    edited->trimLength = 1.0;
    edited->audioStream = 99;
    std::strcpy(edited->path, "ufile:/elsewhere.mp4");
    MvCropHelper crop;
    crop.keepAspectRatio = false;
    crop.aspectMode = 3;
    MvWatermarkHelper watermark;

    QCOMPARE(item->updateInputData(edited.get(), withHelpers ? &crop : nullptr,
                                   withHelpers ? &watermark : nullptr),
             accepted);
    const CIInput& now = *item->input();
    QCOMPARE(now.effect.brightness, pictureTaken ? 10.0 : 0.0);
    QCOMPARE(now.effect.saturation, pictureTaken ? 40.0 : 0.0);
    // Deinterlacing belongs to the picture half of the effect. A sound-only source keeps its
    // earlier value even though it takes the volume from the same structure.
    QCOMPARE(now.effect.deinterlace, pictureTaken ? 1 : before->effect.deinterlace);
    QCOMPARE(now.effect.volume, volumeTaken ? 512 : 256);
    QCOMPARE(now.crop.left, cropTaken ? 8 : 0);
    QCOMPARE(now.zoomMode, cropTaken ? 4 : 1);
    QCOMPARE(item->mvCropHelper()->aspectMode, cropTaken ? 3 : 0);
    QCOMPARE(now.video3D.type, threeD ? 3 : 0);
    // The flag in the item's record has to agree with the 3D type: set when a type was taken over,
    // clear otherwise.
    QCOMPARE((now.editFlags & 0x20) != 0, threeD);
    // Trim values, tracks and the path never come from an editor's record.
    QCOMPARE(now.trimStart, before->trimStart);
    QCOMPARE(now.trimLength, before->trimLength);
    QCOMPARE(now.audioStream, before->audioStream);
    QCOMPARE(QByteArray(now.path), QByteArray(before->path));

    // Switching 3D off again clears the flag.
    if (threeD) {
        // The bit in the edited record only says that its 3D part is to be applied; the type of 0
        // in that part is what switches 3D off. No helpers are needed, as neither crop nor
        // watermark is flagged.
        edited->editFlags = 0x20;
        edited->video3D.type = 0;
        QVERIFY(item->updateInputData(edited.get(), nullptr, nullptr));
        QCOMPARE(item->input()->editFlags & 0x20, 0);
    }
    QVERIFY(!item->updateInputData(nullptr, &crop, &watermark));
}

// Follows the picture of a text watermark from the editor's file to the item's own copy and on to
// its removal. The item owns its copy and deletes it, but it must leave the editor's file alone.
void TstMediaInputItem::textWatermarkPicture() {
    QTemporaryDir editorDir;
    const QString editorPicture =
        writePicture(editorDir.filePath(QStringLiteral("render.png")), Qt::red);
    auto item = loadInput(mvtest::fixture(QStringLiteral("clip.mp4")));

    auto edited = std::make_unique<CIInput>(*item->input());
    // Only the watermark is applied, so the crop helper may be null in the calls below.
    edited->editFlags = 0x10;
    edited->watermark.left = 5;
    edited->watermark.width = 60;
    edited->watermark.transparency = 30;
    MvWatermarkHelper editor;
    editor.enabled = true;
    editor.text = QStringLiteral("Hello");
    editor.textImagePath = editorPicture;
    editor.xRatio = 0.25;
    QVERIFY(item->updateInputData(edited.get(), nullptr, &editor));

    // The item renders from a picture of its own, in the framework's temporary folder.
    MvWatermarkHelper* own = item->mvWatermarkHelper();
    QVERIFY(!own->textImagePath.isEmpty());
    QVERIFY(own->textImagePath != editorPicture);
    QCOMPARE(QFileInfo(own->textImagePath).absolutePath(),
             QFileInfo(LxSettings::instance()->outputTempDir()).absoluteFilePath());
    QCOMPARE(fileBytes(own->textImagePath), fileBytes(editorPicture));
    // Compares addresses, not text: the record doesn't own the file name but points into the
    // helper's byte array. Changing pathBytes without setting the record's pointer again would
    // leave it dangling.
    QCOMPARE(item->input()->watermark.file, own->pathBytes.constData());
    QCOMPARE(QString::fromUtf8(item->input()->watermark.file), own->textImagePath);
    QCOMPARE(item->input()->watermark.transparency, 30);
    QCOMPARE(item->input()->watermark.width, 60);
    QCOMPARE(own->xRatio, 0.25);

    // An editor that starts from a copy of the item's own helper names the same picture:
    // applying it must keep that picture.
    MvWatermarkHelper copy = *own;
    copy.text = QStringLiteral("Hello again");
    QVERIFY(item->updateInputData(edited.get(), nullptr, &copy));
    QVERIFY(QFileInfo::exists(own->textImagePath));
    QCOMPARE(own->text, QStringLiteral("Hello again"));

    // Disabling the watermark leaves the record without a picture.
    copy.enabled = false;
    QVERIFY(item->updateInputData(edited.get(), nullptr, &copy));
    QVERIFY(!item->input()->watermark.file);

    // The path is copied out first, because the helper it comes from is destroyed along with the
    // item.
    const QString ownPicture = own->textImagePath;
    item.reset();
    QVERIFY(!QFileInfo::exists(ownPicture));
    QVERIFY(QFileInfo::exists(editorPicture));
}

// The rectangles are the ratios set in watermarkForNewOutput() (0.1, 0.2, 0.5, 0.25) times the
// output size. 640x360 gives 64, 72, 320 and 90. Where the profile has no picture size of its own,
// the 320x240 of the source is used: 32, 48, 160 and 60.
void TstMediaInputItem::watermarkForNewOutput_data() {
    QTest::addColumn<int>("profile");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("640x360 profile") << int(Wide640) << QRect(64, 72, 320, 90);
    QTest::newRow("sound-only profile uses the source") << int(Mp3) << QRect(32, 48, 160, 60);
    QTest::newRow("profile without size uses the source") << int(Mp4) << QRect(32, 48, 160, 60);
}

void TstMediaInputItem::watermarkForNewOutput() {
    QFETCH(int, profile);
    QFETCH(QRect, rect);
    QTemporaryDir dir;
    auto item = loadInput(mvtest::fixture(QStringLiteral("clip.mp4")));
    auto edited = std::make_unique<CIInput>(*item->input());
    edited->editFlags = 0x10;
    MvWatermarkHelper editor;
    editor.enabled = true;
    // With text mode off the watermark uses the picture the user chose. That file is named in the
    // record as it is, with no private copy as for rendered text.
    editor.textMode = false;
    editor.picturePath = writePicture(dir.filePath(QStringLiteral("logo.png")), Qt::blue);
    editor.xRatio = 0.1;
    editor.yRatio = 0.2;
    editor.widthRatio = 0.5;
    editor.heightRatio = 0.25;
    QVERIFY(item->updateInputData(edited.get(), nullptr, &editor));
    QCOMPARE(QString::fromUtf8(item->input()->watermark.file), editor.picturePath);

    MvMediaOutputItem output(nullptr);
    QString message;
    const MvProfileItem* p = m_catalogue->model()->profileByModelIndex(m_catalogue->index(profile));
    // A new output profile makes the item work out the watermark rectangle again from the stored
    // ratios, so the mark keeps its relative place when the size changes.
    QVERIFY(item->onPrevOutputItemChanged(&output, p, false, true, message));
    const AVWaterMark& w = item->input()->watermark;
    QCOMPARE(QRect(w.left, w.top, w.width, w.height), rect);
    // Without an output or without a profile there's no size to work with, and both calls are
    // refused.
    QVERIFY(!item->onPrevOutputItemChanged(nullptr, p, false, true, message));
    QVERIFY(!item->onPrevOutputItemChanged(&output, nullptr, false, true, message));
}

// Covers a watermark shared by several items: look and place come from outside, while each item
// works out its own rectangle for the given output size.
void TstMediaInputItem::applyWatermark() {
    QTemporaryDir dir;
    auto item = loadInput(mvtest::fixture(QStringLiteral("clip.mp4")));
    auto in = std::make_unique<CIInput>(*item->input());
    // Set to something other than the default of 50 to show that the transparency comes from the
    // passed record and not from the item's own.
    in->watermark.transparency = 70;
    MvWatermarkHelper shared;
    shared.enabled = true;
    shared.textMode = false;
    shared.picturePath = writePicture(dir.filePath(QStringLiteral("logo.png")), Qt::green);
    shared.xRatio = 0.5;
    shared.yRatio = 0.5;
    shared.widthRatio = 0.25;
    shared.heightRatio = 0.1;

    item->applyWatermark(in.get(), &shared, 640, 360);
    // A reference into the item's live record, so it also shows the values of the second call
    // below.
    const AVWaterMark& w = item->input()->watermark;
    // The ratios 0.5, 0.5, 0.25 and 0.1 on 640x360 give 320, 180, 160 and 36.
    QCOMPARE(QRect(w.left, w.top, w.width, w.height), QRect(320, 180, 160, 36));
    QCOMPARE(w.transparency, 70);
    QCOMPARE(QString::fromUtf8(w.file), shared.picturePath);
    // The same text at another address: the item keeps its own copy of the path, so the shared
    // helper can be changed or destroyed afterwards.
    QVERIFY(w.file != shared.pathBytes.constData());

    // A zero output size means the source's; a disabled watermark leaves no picture.
    shared.enabled = false;
    // With 0x0 the 320x240 of the source is used, which gives 160, 120, 80 and 24. The rectangle
    // is updated even though the watermark is disabled; only the picture pointer is cleared.
    item->applyWatermark(in.get(), &shared, 0, 0);
    QCOMPARE(QRect(w.left, w.top, w.width, w.height), QRect(160, 120, 80, 24));
    QVERIFY(!w.file);

    auto sound = loadInput(mvtest::fixture(QStringLiteral("audio.mp3")));
    shared.enabled = true;
    // A source without a picture ignores the call altogether: its transparency stays at 50
    // although the passed record says 70.
    sound->applyWatermark(in.get(), &shared, 640, 360);
    QVERIFY(!sound->input()->watermark.file);
    QCOMPARE(sound->input()->watermark.transparency, 50);
}

void TstMediaInputItem::profile3DDefaults() {
    MvVideoItem owner(m_model.get());
    // The input item belongs to the video item and is only borrowed here.
    MvMediaInputItem* item = owner.inputItem();
    QString message;
    QVERIFY(item->loadFile(mvtest::fixture(QStringLiteral("clip.mp4")), message, false));
    QVERIFY(item->applyProfile3DDefaults(m_catalogue->index(Sbs3D), nullptr));
    QCOMPARE(item->input()->editFlags & 0x20, 0x20);
    QCOMPARE(item->input()->video3D.type, 2);
    QCOMPARE(item->input()->video3D.depth, 20);
    QCOMPARE(item->input()->video3D.switchLeftRight, 1);
    // Applied to the same item on purpose: a profile without 3D must undo what the previous
    // profile set, including the swapped eyes, and not just leave the fields alone.
    QVERIFY(item->applyProfile3DDefaults(m_catalogue->index(Mp4), nullptr));
    QCOMPARE(item->input()->editFlags & 0x20, 0);
    QCOMPARE(item->input()->video3D.type, 0);
    QCOMPARE(item->input()->video3D.switchLeftRight, 0);
    QVERIFY(!item->applyProfile3DDefaults(QModelIndex(), nullptr));
}

void TstMediaInputItem::profileCheck_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("profile");
    QTest::addColumn<bool>("autoSelect");
    QTest::addColumn<bool>("wmaproCodec");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("audioStream");
    const QString ok;
    QTest::newRow("psp, sound only") << "audio.mp3" << int(Psp) << false << false
                                     << "\"audio\" doesn't have a video stream or audio stream, so "
                                        "it cann't be converted with PSP/PS3 mp4 profiles."
                                     << 0;
    QTest::newRow("psp, silent video") << "silent.mp4" << int(Psp) << false << false
                                       << "\"silent\" doesn't have a video stream or audio "
                                          "stream, so it cann't be converted with PSP/PS3 mp4 "
                                          "profiles."
                                       << -1;
    QTest::newRow("psp, video and audio") << "clip.mp4" << int(Psp) << false << false << ok << 1;
    // Differs from the "mono" row only in the codec name that profileCheck() writes into the
    // record, so that name alone decides between refusal and acceptance.
    QTest::newRow("wmapro to mono") << "clip.mp4" << int(Mono) << false << true
                                    << "For \"clip\", its current audio stream codec is wmapro_dmo "
                                       "and its channel is 5.1 Channels, you cannot specify 1 "
                                       "Channel with the profile output audio.Please click "
                                       "\"Settings\" button and make sure the \"Channels\" option "
                                       "is not 1 Channel."
                                    << 1;
    QTest::newRow("mono") << "clip.mp4" << int(Mono) << false << false << ok << 1;
    QTest::newRow("dv, sound only") << "audio.mp3" << int(Dv) << false << false
                                    << "The file \"audio\" doesn't have video stream, DV Profile "
                                       "needs video stream exsiting, so it can't be converted."
                                    << 0;
    QTest::newRow("sound-only profile, silent video")
        << "silent.mp4" << int(Mp3) << false << false
        << "\"silent\" doesn't have a audio stream, so it cann't be converted with a audio output "
           "profile."
        << -1;
    QTest::newRow("5.1 from stereo") << "clip.mp4" << int(Ac3_51) << false << false
                                     << "For \"clip\". Make sure your selected audio track input "
                                        "has the same channels when using 5.1 channels or higher "
                                        "audio output."
                                     << 1;
    QTest::newRow("5.1 from 5.1") << "surround51.mp4" << int(Ac3_51) << false << false << ok << 1;
    // The first sound track of this file is stereo and stream 2 has 5.1 channels. The check moves
    // the selection to stream 2 with auto-select on and, as the next row shows, with it off too.
    QTest::newRow("5.1, auto-select picks the 5.1 track")
        << "items/stereo_51.mkv" << int(Ac3_51) << true << false << ok << 2;
    QTest::newRow("5.1, the selected stereo track gives way to the 5.1 track")
        << "items/stereo_51.mkv" << int(Ac3_51) << false << false << ok << 2;
    // With auto-select on, finding no 5.1 track isn't an error: the profile is accepted and the
    // first track stays selected. With it off, the "5.1 from stereo" row is refused.
    QTest::newRow("5.1, auto-select finds none")
        << "twoaudio_subs.mkv" << int(Ac3_51) << true << false << ok << 1;
    QTest::newRow("5.1, silent video passes")
        << "silent.mp4" << int(Ac3_51) << false << false << ok << -1;
}

void TstMediaInputItem::profileCheck() {
    QFETCH(QString, fixture);
    QFETCH(int, profile);
    QFETCH(bool, autoSelect);
    QFETCH(bool, wmaproCodec);
    QFETCH(QString, message);
    QFETCH(int, audioStream);
    auto item = loadInput(mvtest::fixture(fixture));
    // Entry 0 is the clip's first sound track, the one selected by the load.
    if (wmaproCodec)
        ffSetRecordText(item->input()->mediaInfo.audio[0].codec, QByteArrayLiteral("wmapro_dmo"));
    MvProfileItem* p = m_catalogue->model()->profileByModelIndex(m_catalogue->index(profile));
    QVERIFY(p);
    // No box may open without showMessage.
    LxScopedModalAnswer noBox([](const LxModalHook::Message&) {
        QTest::qFail("unexpected message box", __FILE__, __LINE__);
        return QDialogButtonBox::Ok;
    });
    QString reason;
    QCOMPARE(item->checkProfileUsablity(p, autoSelect, false, reason), message.isEmpty());
    // Also covers accepted profiles, for which the reason has to stay empty.
    QCOMPARE(reason, message);
    QCOMPARE(item->input()->audioStream, audioStream);
}

void TstMediaInputItem::profileCheckShowsBox() {
    auto item = loadInput(mvtest::fixture(QStringLiteral("audio.mp3")));
    // Declared before the answer that fills it by reference, so it's still alive when the answer
    // is taken down.
    QList<LxModalHook::Message> shown;
    LxScopedModalAnswer answer([&shown](const LxModalHook::Message& m) {
        shown.append(m);
        return QDialogButtonBox::Ok;
    });
    QString reason;
    MvProfileItem* dv = m_catalogue->model()->profileByModelIndex(m_catalogue->index(Dv));
    QVERIFY(!item->checkProfileUsablity(dv, false, true, reason));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).kind, LxModalHook::Critical);
    QCOMPARE(shown.at(0).title, QStringLiteral("Profile"));
    QCOMPARE(shown.at(0).text, reason);
    QCOMPARE(shown.at(0).buttons, QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));

    // The owner's check before an output takes a profile shows it unless quiet.
    MvMediaOutputItem output(nullptr);
    // Of the two flags the second one is "quiet": with false the refusal opens another box, with
    // true it's reported only through the return value and the reason.
    QVERIFY(!item->onPrevOutputItemChanged(&output, dv, false, false, reason));
    QCOMPARE(shown.size(), 2);
    QVERIFY(!item->onPrevOutputItemChanged(&output, dv, false, true, reason));
    QCOMPARE(shown.size(), 2);
}

// These are the messages of isConvertibleTo(), which words its refusals slightly differently from
// checkProfileUsablity(), for example "can't" for "cann't" and "make" for "Make". The two sets
// can't be shared.
void TstMediaInputItem::outputCheck_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("profile");
    QTest::addColumn<QString>("message");
    QTest::newRow("psp, sound only")
        << "audio.mp3" << int(Psp)
        << "\"audio\" doesn't have a video stream or audio stream, so it can't be converted with "
           "PSP/PS3 mp4 profiles.";
    QTest::newRow("dv, sound only") << "audio.mp3" << int(Dv)
                                    << "The file \"audio\" doesn't have video stream, DV Profile "
                                       "needs video stream exsiting, so it can't be converted.";
    QTest::newRow("sound-only profile, silent video")
        << "silent.mp4" << int(Mp3)
        << "\"silent\" doesn't have a audio stream, so it can't be converted with a audio output "
           "profile.";
    QTest::newRow("5.1 from stereo") << "clip.mp4" << int(Ac3_51)
                                     << "For \"clip\". make sure your selected audio track input "
                                        "has the same channels when using 5.1 channels or higher "
                                        "audio output.";
    QTest::newRow("5.1 from 5.1") << "surround51.mp4" << int(Ac3_51) << QString();
    // A sound-only source may go to an ordinary video profile; it's the PSP and DV profiles that
    // insist on a picture.
    QTest::newRow("mp4 from sound only") << "audio.mp3" << int(Mp4) << QString();
}

void TstMediaInputItem::outputCheck() {
    QFETCH(QString, fixture);
    QFETCH(int, profile);
    QFETCH(QString, message);
    auto item = loadInput(mvtest::fixture(fixture));
    MvMediaOutputItem output(m_model.get());
    output.setOutputNameAndProfile(m_catalogue->index(profile), QStringLiteral("out"));
    QString reason;
    QCOMPARE(item->isConvertibleTo(&output, reason), message.isEmpty());
    QCOMPARE(reason, message);

    // Anything but an output item is refused without a reason.
    reason.clear();
    QVERIFY(!item->isConvertibleTo(item.get(), reason));
    QVERIFY(!item->isConvertibleTo(nullptr, reason));
    QVERIFY(reason.isEmpty());
}

// Checks what setAudioTrack() returns against what it stores. False has two meanings: either
// nothing was changed, or the track was stored but doesn't suit the output or can't be checked
// against one.
void TstMediaInputItem::audioTrack() {
    QList<LxModalHook::Message> shown;
    LxScopedModalAnswer answer([&shown](const LxModalHook::Message& m) {
        shown.append(m);
        return QDialogButtonBox::Ok;
    });

    // The loader returns a plain pointer, which the test takes over. The item comes with an output
    // using the given profile, and that's what a newly chosen track is checked against.
    std::unique_ptr<MvVideoItem> two(
        loadVideoItem(m_model.get(), mvtest::fixture(QStringLiteral("twoaudio_subs.mkv")),
                      m_catalogue->index(Mp4)));
    QVERIFY(two);
    MvMediaInputItem* input = two->inputItem();
    QCOMPARE(input->input()->audioStream, 1);
    QVERIFY(!input->setAudioTrack(1)); // already selected
    QVERIFY(!input->setAudioTrack(7)); // no such stream
    QVERIFY(!input->setAudioTrack(0)); // the video stream
    QVERIFY(input->setAudioTrack(2));
    QCOMPARE(input->input()->audioStream, 2);
    // -1 switches the sound off and is accepted as a change like any other.
    QVERIFY(input->setAudioTrack(-1));
    QCOMPARE(input->input()->audioStream, -1);
    QVERIFY(shown.isEmpty());

    // A stereo track cannot feed a 5.1 output: a warning, and the choice stays stored.
    std::unique_ptr<MvVideoItem> mixed(
        loadVideoItem(m_model.get(), mvtest::fixture(QStringLiteral("items/stereo_51.mkv")),
                      m_catalogue->index(Ac3_51)));
    QVERIFY(mixed);
    input = mixed->inputItem();
    // Stream 2 is the 5.1 track, so it fits the six-channel output and no box appears.
    QVERIFY(input->setAudioTrack(2));
    QVERIFY(!input->setAudioTrack(1));
    QCOMPARE(input->input()->audioStream, 1);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).kind, LxModalHook::Critical);
    QCOMPARE(shown.at(0).title, QStringLiteral("Warning"));
    QCOMPARE(shown.at(0).text, QStringLiteral("Your current audio output is 5.1 channels or "
                                              "higher, conversion can't be performed."));

    // Without an owner there is no output to check against.
    auto alone = loadInput(mvtest::fixture(QStringLiteral("twoaudio_subs.mkv")));
    // Again false despite the change, this time without a box: callers must read the record to
    // learn which track is selected.
    QVERIFY(!alone->setAudioTrack(2));
    QCOMPARE(alone->input()->audioStream, 2);
}

// Unlike a sound track, a subtitle track needs no output to be checked against, so an item without
// an owner is enough. False means that nothing changed, either because the choice was already in
// force or because the number isn't a subtitle stream.
void TstMediaInputItem::subtitleTrack() {
    auto item = loadInput(mvtest::fixture(QStringLiteral("twoaudio_subs.mkv")));
    // Taken from the probed info instead of a fixed number, as the setter expects the stream id
    // and not the position in the subtitle list.
    const int subtitle = item->input()->mediaInfo.subtitles[0].id;
    QCOMPARE(item->input()->mediaInfo.subtitleCount, 1);
    QVERIFY(!item->setSubtitleTrack(-1)); // already none
    QVERIFY(!item->setSubtitleTrack(1));  // an audio stream
    QVERIFY(item->setSubtitleTrack(subtitle));
    QCOMPARE(item->input()->subtitleStream, subtitle);
    QVERIFY(!item->setSubtitleTrack(subtitle));
    QVERIFY(item->setSubtitleTrack(-1));
    QCOMPARE(item->input()->subtitleStream, -1);
}

// Copies a source with crop, text watermark and an extra audio entry into a second item, then
// destroys the copy to show that the two share nothing that one of them deletes.
void TstMediaInputItem::copyInputFrom() {
    QTemporaryDir dir;
    std::unique_ptr<MvVideoItem> source(loadVideoItem(
        m_model.get(), mvtest::fixture(QStringLiteral("clip.mp4")), m_catalogue->index(Mp4)));
    QVERIFY(source);
    auto edited = std::make_unique<CIInput>(*source->input());
    // Crop (0x08) and watermark (0x10) together, so both helpers have to be passed.
    edited->editFlags = 0x18;
    edited->crop = CICrop{2, 2, 100, 80};
    MvCropHelper crop;
    crop.aspectMode = 2;
    MvWatermarkHelper watermark;
    watermark.enabled = true;
    watermark.text = QStringLiteral("Mark");
    watermark.textImagePath = writePicture(dir.filePath(QStringLiteral("t.png")), Qt::yellow);
    watermark.heightRatio = 0.5;
    QVERIFY(source->updateInputData(edited.get(), &crop, &watermark));
    // The pointer handed back leads to the item's own map, so the entry inserted below becomes
    // part of the source and should turn up in the copy.
    QMap<int, CI_AudioInfo>* tracks = nullptr;
    source->getAudioInputsEx(&tracks);
    QVERIFY(tracks);
    CI_AudioInfo track{};
    track.id = 4352;
    tracks->insert(track.id, track);

    auto copy = std::make_unique<MvMediaInputItem>(nullptr);
    QVERIFY(copy->copyInputFrom(source.get()));
    QCOMPARE(copy->itemPath(), mvtest::fixture(QStringLiteral("clip.mp4")));
    QCOMPARE(copy->name(), QStringLiteral("clip"));
    QCOMPARE(copy->input()->crop.width, 100);
    QCOMPARE(copy->mvCropHelper()->aspectMode, 2);
    // The copy points at a picture of its own, never into the source's helper.
    const MvWatermarkHelper* own = copy->mvWatermarkHelper();
    QVERIFY(own->enabled);
    QCOMPARE(own->text, QStringLiteral("Mark"));
    QCOMPARE(own->heightRatio, 0.5);
    QVERIFY(own->textImagePath != source->mvWatermarkHelper()->textImagePath);
    // If the record were copied byte for byte and left at that, this pointer would still lead into
    // the source's helper and dangle once the source is gone.
    QCOMPARE(copy->input()->watermark.file, own->pathBytes.constData());
    QCOMPARE(QString::fromUtf8(copy->input()->watermark.file), own->textImagePath);
    QCOMPARE(copy->thumbnail().size(), QSize(160, 120));
    QVERIFY(copy->isDecorationThumbnailValid());
    QMap<int, CI_AudioInfo>* copiedTracks = nullptr;
    copy->getAudioInputsEx(&copiedTracks);
    QVERIFY(copiedTracks && copiedTracks->contains(4352));

    // Copied out because the helper goes away with the copy in the next line.
    const QString copyPicture = own->textImagePath;
    copy.reset();
    QVERIFY(!QFileInfo::exists(copyPicture));
    QVERIFY(QFileInfo::exists(source->mvWatermarkHelper()->textImagePath));

    // An output item without an owner has no input behind it, so there's nothing to copy, and the
    // call is refused just as for null.
    MvMediaOutputItem noInput(nullptr);
    MvMediaInputItem target(nullptr);
    QVERIFY(!target.copyInputFrom(&noInput));
    QVERIFY(!target.copyInputFrom(nullptr));
}

void TstMediaInputItem::snapshots() {
    auto item = loadInput(mvtest::fixture(QStringLiteral("clip.mp4")));
    const QString dir = LxSettings::instance()->snapshotDir();
    // Empties the configured snapshot folder so that files from earlier runs don't count. The item
    // has to create the folder again when it saves.
    QDir(dir).removeRecursively();
    QImage frame(64, 48, QImage::Format_RGB32);
    frame.fill(Qt::magenta);
    item->saveSnapshotPicture(frame, false);
    // The same frame again, this time also taken as the item's picture. The two saves follow at
    // once and so usually fall into the same second.
    item->saveSnapshotPicture(frame, true);
    // File names carry the suffix in lower case whatever case the setting uses.
    const QString suffix = LxSettings::instance()->snapshotFormat().toLower();
    const QStringList files = QDir(dir).entryList(QDir::Files, QDir::Name);
    // Two snapshots in the same second are both kept.
    QCOMPARE(files.size(), 2);
    for (const QString& file : files) {
        QVERIFY2(file.startsWith(QLatin1String("clip_")), qPrintable(file));
        QVERIFY2(file.endsWith(QLatin1Char('.') + suffix), qPrintable(file));
    }
    // The 64x48 frame has replaced the 160x120 thumbnail from the load, and the decoration was
    // made anew from it: 64x48 times 0.75 is 48x36.
    QCOMPARE(item->thumbnail().size(), QSize(64, 48));
    QCOMPARE(item->decorationThumbnail().size(), QSize(48, 36));
}

// Supplies main(). The moc output has to be included after it, because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_MAIN(TstMediaInputItem)
#include "tst_mediainputitem.moc"
