/*
 * Loads fixture media into a task model and checks that a video item, its sub items and the
 * model's cells tell the same story. The profile catalogue is built once for the run, while the
 * model and the tester watching it are made afresh for each run of a test. Edits go in through the
 * item, its outputs or the model, and are read back from the item, from the cells or from the
 * dataChanged signal. The central rule is that a row with a single output answers for that output,
 * while a row with several leaves profile, name and status to child rows below an "Outputs" row.
 */
#include "ItemsTestSupport.h"
#include "LxModalHook.h"
#include "LxResourceMgr.h"
#include "LxSettings.h"
#include "MvMediaInputItem.h"
#include "MvMediaOutputItem.h"
#include "MvMediaOutputItemContainer.h"
#include "MvTestSupport.h"
#include "MvVideoItem.h"
#include "MvVideoModelItemContainer.h"

#include <QAbstractItemModelTester>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

using namespace itemstest;

namespace {

// The item's data(), setData() and flags() are called with QString keys, while keyColumn() is
// given the plain character constants, so the keys used for the former are converted once here.
const QString kName = QString::fromLatin1(MvVideoModelItem::mvvideo_column_name);
const QString kProfile = QString::fromLatin1(MvVideoModelItem::mvvideo_column_profile);
const QString kOutputName = QString::fromLatin1(MvVideoModelItem::mvvideo_column_output);

// Columns of `item` that the model reported as changed.
QSet<int> changedColumns(const QSignalSpy& spy, const MvVideoModelItem* item) {
    // dataChanged carries the two corners of the changed range. The internal pointer of an index
    // is the item of its row, which is how reports about other rows are dropped. A set is enough
    // because a column may be reported several times.
    QSet<int> columns;
    for (const QList<QVariant>& args : spy) {
        const QModelIndex topLeft = args.at(0).toModelIndex();
        const QModelIndex bottomRight = args.at(1).toModelIndex();
        if (topLeft.internalPointer() == item) {
            // Both corners belong to the range: a report from column 3 to column 5 adds 3, 4 and
            // 5.
            for (int c = topLeft.column(); c <= bottomRight.column(); ++c)
                columns.insert(c);
        }
    }
    return columns;
}

} // namespace

// Media and video items: the tree shape with one and several outputs, the columns they
// forward, check states, profiles and output names.
class TstMediaItem : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newItemShape();
    void columns_data();
    void columns();
    void severalOutputs();
    void checkStates();
    void outputNameEditReachesTheRow();
    void profileAssignment();
    void updateNotifiesTypeColumn();
    void watermarkToAllUsesTheOutputSize();
    void convertReadiness();
    void outputNames_data();
    void outputNames();
    void textPictureGoesWithTheItem();
    void moveToThreadCarriesSubItems();

private:
    // Returns null when the file can't be loaded, so callers verify the pointer first. Once
    // inserted, the item belongs to the tree and is not deleted by the test, unless it has been
    // taken out with removeChild() before.
    MvVideoItem* addSource(const QString& fixture, int profile = Mp4);
    int column(const char* key) const { return m_model->keyColumn(key); }

    // Members are destroyed from the last to the first, so the tester goes before the model it
    // watches, and the model before the catalogue it was made from.
    std::unique_ptr<TestCatalogue> m_catalogue;
    std::unique_ptr<MvVideoModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

// Runs once, before the first test. The test mode and the fixed zoom are set before any model or
// item exists.
void TstMediaItem::initTestCase() {
    mvtest::enterTestMode();
    LxResourceMgr::instance()->setZoomDPI(1.0);
    m_catalogue = std::make_unique<TestCatalogue>();
}

// Qt Test calls this before each data row too, not just before each function. Every row thus
// starts with an empty list, which is why the tests can address their first source as row 0.
void TstMediaItem::init() {
    m_model = mvtest::makeTaskModel(m_catalogue->model(), shownColumns());
    m_tester = mvtest::watchModel(m_model.get());
}

// Called after a failed check as well. Dialog answers are dropped here so that they can't reach
// the next test, and the tester has to go before the model it observes.
void TstMediaItem::cleanup() {
    LxModalHook::clear();
    m_tester.reset();
    m_model.reset();
}

// The item is loaded with its profile first and joins the tree afterwards, so the model sees one
// insertion of a finished item.
MvVideoItem* TstMediaItem::addSource(const QString& fixture, int profile) {
    MvVideoItem* item =
        loadVideoItem(m_model.get(), mvtest::fixture(fixture), m_catalogue->index(profile));
    if (item)
        m_model->rootItem()->insertChild(item, -1);
    return item;
}

// The item stands alone on the stack and never joins the tree. itemCount() is the number of child
// rows to show and is 0 with one output, yet item(0) already returns the output container: the
// structure exists before it becomes visible.
void TstMediaItem::newItemShape() {
    MvVideoItem item(m_model.get());
    QCOMPARE(item.itemType(), MvVideoModelItem::Type_VideoItem);
    QCOMPARE(item.outputCount(false), 1);
    QCOMPARE(item.itemCount(), 0);
    QVERIFY(item.item(0));
    QCOMPARE(item.item(0), item.outputContainer());
    QCOMPARE(item.item(0)->itemType(), MvVideoModelItem::Type_MediaOutputItemContainer);
    QCOMPARE(item.itemIndex(item.outputContainer()), 0);
    // The input item has the video item as its parent but no place among the children, hence -1
    // instead of a row number.
    QCOMPARE(item.itemIndex(item.inputItem()), -1);
    QVERIFY(!item.item(1));
    QCOMPARE(item.inputItem()->parentItem(), &item);
    QCOMPARE(item.outputContainer()->parentItem(), &item);
    QCOMPARE(item.outputItem(0)->owner(), &item);
    QCOMPARE(item.outputItem(0)->itemType(), MvVideoModelItem::Type_MediaOutput);
    // Nothing loaded and no profile: conversion is refused with its reason.
    QString message;
    QVERIFY(!item.isConvertExecutable(message));
    QCOMPARE(message, QStringLiteral("Output profile is empty."));
}

// The flags depend on the key alone, so the rows for one key repeat the same flags whatever their
// role. An invalid QVariant as expected value means that the cell is empty.
void TstMediaItem::columns_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<int>("flags");
    const int align = int(Qt::AlignLeft | Qt::AlignVCenter);
    const int editable = int(Qt::ItemIsEditable);
    QTest::newRow("name") << "File Name" << int(Qt::DisplayRole) << QVariant(QStringLiteral("clip"))
                          << int(Qt::ItemIsUserCheckable);
    QTest::newRow("check box") << "File Name" << int(Qt::CheckStateRole)
                               << QVariant(int(Qt::Checked)) << int(Qt::ItemIsUserCheckable);
    // The full path is known only at run time, so the table holds the marker "<path>", which
    // columns() replaces with the fixture's path.
    QTest::newRow("name tool tip")
        << "File Name" << int(Qt::ToolTipRole) << QVariant(QStringLiteral("<path>"))
        << int(Qt::ItemIsUserCheckable);
    QTest::newRow("resolution") << "Resolution" << int(Qt::DisplayRole)
                                << QVariant(QStringLiteral("320*240")) << 0;
    QTest::newRow("original length")
        << "Original Length" << int(Qt::DisplayRole) << QVariant(QStringLiteral("00:00:02")) << 0;
    QTest::newRow("duration") << "Duration" << int(Qt::TextAlignmentRole) << QVariant(align) << 0;
    QTest::newRow("file path") << "File Path" << int(Qt::DisplayRole)
                               << QVariant(QStringLiteral("<path>")) << 0;
    QTest::newRow("profile") << "Profile" << int(Qt::DisplayRole)
                             << QVariant(QStringLiteral("MP4 Test")) << editable;
    QTest::newRow("status") << "Status" << int(Qt::DisplayRole) << QVariant(36) << 0;
    QTest::newRow("output name") << "Output Name" << int(Qt::DisplayRole)
                                 << QVariant(QStringLiteral("clip.mp4")) << editable;
    // The display text carries the extension and the edit text doesn't: the cell shows "clip.mp4",
    // while an editor opened on it starts with "clip". The extension follows the profile.
    QTest::newRow("output name edit")
        << "Output Name" << int(Qt::EditRole) << QVariant(QStringLiteral("clip")) << editable;
    QTest::newRow("type") << "Type" << int(Qt::DisplayRole) << QVariant() << 0;
    QTest::newRow("index") << "Index" << int(Qt::DisplayRole) << QVariant() << 0;
    QTest::newRow("estimated size") << "Estimated Size" << int(Qt::DisplayRole) << QVariant() << 0;
}

// Each value is asked for twice, from the item by key and from the model by column, so a wrong
// mapping between keys and columns shows up as well as a wrong value.
void TstMediaItem::columns() {
    QFETCH(QString, key);
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    QFETCH(int, flags);
    MvVideoItem* item = addSource(QStringLiteral("clip.mp4"));
    QVERIFY(item);
    if (expected == QVariant(QStringLiteral("<path>")))
        expected = mvtest::fixture(QStringLiteral("clip.mp4"));
    QCOMPARE(item->data(key, role), expected);
    QCOMPARE(int(item->flags(key)), flags);
    // Through the model, where the key is shown.
    const int c = m_model->keyColumn(key.toLatin1().constData());
    // A key that isn't among the shown columns gives a negative column number and can only be
    // checked on the item.
    if (c >= 0 && role != Qt::SizeHintRole)
        QCOMPARE(m_model->index(0, c).data(role), expected);
}

// Follows one row from one output to two. The extra output adds a container row below the item,
// and from then on the item refuses to read or write what belongs to one output.
void TstMediaItem::severalOutputs() {
    MvVideoItem* item = addSource(QStringLiteral("clip.mp4"));
    QVERIFY(item);
    // The item is passed as the one asking, so the name its own single output already holds does
    // not count as taken.
    QVERIFY(item->checkOutputFileNameUsablity(item, QStringLiteral("clip.mp4")));
    QVERIFY(item->addOutput());
    // One child row but two outputs: the child is the container, and the outputs are rows below
    // it.
    QCOMPARE(item->itemCount(), 1);
    QCOMPARE(item->outputCount(false), 2);
    QVERIFY(!item->outputItem(1)->profileIndex().isValid());
    // The row no longer speaks for one output.
    for (const QString& key : {kProfile, kOutputName, QStringLiteral("Status")}) {
        QCOMPARE(item->data(key, Qt::DisplayRole), QVariant());
        QCOMPARE(item->flags(key), Qt::ItemFlags());
    }
    QVERIFY(!item->profileIndex().isValid());
    QVERIFY(!item->setData(kOutputName, QStringLiteral("x"), Qt::EditRole));
    QString message;
    // Refused as a whole: the first output keeps its ".mp4", so the profile has not been passed on
    // to some of the outputs.
    QVERIFY(!item->setProfileIndex(m_catalogue->index(Mkv), nullptr, false, true, message));
    QCOMPARE(item->outputItem(0)->extension(), QStringLiteral(".mp4"));
    // Several outputs are prepared one by one as their own rows.
    QVERIFY(item->prepareConvert(QStringLiteral("/nonexistent"), nullptr));
    QVERIFY(item->checkOutputFileNameUsablity(nullptr, QStringLiteral("other.mp4")));
    // The same question as at the start, now answered with no: with several outputs, naming the
    // media item as the one asking no longer excuses a name that one of those outputs holds.
    QVERIFY(!item->checkOutputFileNameUsablity(item, QStringLiteral("clip.mp4")));

    // The inner index is the media row and the outer one its first child, the container.
    const QModelIndex container = m_model->index(0, 0, m_model->index(0, 0));
    QCOMPARE(container.data().toString(), QStringLiteral("Outputs"));
    QCOMPARE(m_model->rowCount(container), 2);
    QCOMPARE(m_model->index(0, column("Output Name"), container).data().toString(),
             QStringLiteral("clip.mp4"));
}

// Check marks travel both ways. Changing one output turns its container and the item partially
// checked; changing the item sets its outputs and reaches up to the root.
void TstMediaItem::checkStates() {
    MvVideoItem* item = addSource(QStringLiteral("clip.mp4"));
    QVERIFY(item && item->addOutput());
    MvMediaOutputItem* first = item->outputItem(0);
    MvMediaOutputItem* second = item->outputItem(1);

    QVERIFY(second->setData(kName, int(Qt::Unchecked), Qt::CheckStateRole));
    QCOMPARE(item->checkState(), Qt::PartiallyChecked);
    QCOMPARE(item->outputContainer()->checkState(), Qt::PartiallyChecked);
    QCOMPARE(item->outputCount(true), 1);
    // With true, the position counts checked outputs only. The second output is unchecked, so
    // position 0 is the first output's record and position 1 is null, while the unfiltered
    // positions still reach both. Pointers are compared, so it must be the same record and not a
    // copy.
    QCOMPARE(item->output(0, true), first->output(0, false));
    QVERIFY(!item->output(1, true));
    QCOMPARE(item->output(1, false), second->output(0, false));

    QVERIFY(item->setData(kName, int(Qt::Unchecked), Qt::CheckStateRole));
    QCOMPARE(first->checkState(), Qt::Unchecked);
    QCOMPARE(item->outputCount(true), 0);
    QCOMPARE(m_model->rootItem()->checkState(), Qt::Unchecked);
    QVERIFY(item->setData(kName, int(Qt::Checked), Qt::CheckStateRole));
    QCOMPARE(second->checkState(), Qt::Checked);
    QCOMPARE(item->outputCount(true), 2);
}

// The name belongs to the output but is shown on the media row. The edit therefore has to be
// announced for the row's own cell, and the cell adds the extension: "holiday" reads as
// "holiday.mp4".
void TstMediaItem::outputNameEditReachesTheRow() {
    MvVideoItem* item = addSource(QStringLiteral("clip.mp4"));
    QVERIFY(item);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    QVERIFY(item->setData(kOutputName, QStringLiteral("holiday"), Qt::EditRole));
    QVERIFY(changedColumns(changed, item).contains(column("Output Name")));
    QCOMPARE(m_model->index(0, column("Output Name")).data().toString(),
             QStringLiteral("holiday.mp4"));
    QVERIFY(item->outputItem(0)->isNameLocked());
    // Editing through the model takes the same road.
    QVERIFY(m_model->setData(m_model->index(0, column("Output Name")), QStringLiteral("trip"),
                             Qt::EditRole));
    QCOMPARE(item->outputItem(0)->baseName(), QStringLiteral("trip"));
}

void TstMediaItem::profileAssignment() {
    MvVideoItem* item = addSource(QStringLiteral("clip.mp4"));
    QVERIFY(item);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    QString message;
    QVERIFY(item->setProfileIndex(m_catalogue->index(Sbs3D), nullptr, false, true, message));
    QCOMPARE(item->profileIndex(), m_catalogue->index(Sbs3D));
    // A 3D profile also writes to the source's input record. The mask picks out the one bit of
    // interest, so other edit bits may be set without failing the check.
    QCOMPARE(item->input()->editFlags & 0x20, 0x20);
    QCOMPARE(item->input()->video3D.type, 2);
    // One assignment touches three cells: the profile, the output name with its extension, and the
    // type, which depends on the 3D setting.
    const QSet<int> columns = changedColumns(changed, item);
    QVERIFY(columns.contains(column("Profile")));
    QVERIFY(columns.contains(column("Output Name")));
    QVERIFY(columns.contains(column("Type")));
    QCOMPARE(m_model->index(0, column("Profile")).data().toString(),
             QStringLiteral("3D Side by Side"));

    // A profile the source cannot take is refused with the reason, and nothing changes.
    MvVideoItem* sound = addSource(QStringLiteral("audio.mp3"));
    QVERIFY(sound);
    message.clear();
    QVERIFY(!sound->setProfileIndex(m_catalogue->index(Dv), nullptr, false, true, message));
    QCOMPARE(message, QStringLiteral("The file \"audio\" doesn't have video stream, DV Profile "
                                     "needs video stream exsiting, so it can't be converted."));
    QCOMPARE(sound->profileIndex(), m_catalogue->index(Mp4));
    // The 5.1 output takes the first 5.1 track when the selected one has fewer channels,
    // with or without automatic selection.
    MvVideoItem* mixed = addSource(QStringLiteral("items/stereo_51.mkv"));
    QVERIFY(mixed);
    QVERIFY(mixed->setProfileIndex(m_catalogue->index(Ac3_51), nullptr, false, true, message));
    QCOMPARE(mixed->input()->audioStream, 2);
    MvProfileItem* six = m_catalogue->model()->profileByModelIndex(m_catalogue->index(Ac3_51));
    // The matching track has been picked by now, so a further check of the same profile must leave
    // the choice at 2.
    QVERIFY(mixed->checkProfileUsablity(six, true, false, message));
    QCOMPARE(mixed->input()->audioStream, 2);
}

// The Type cell has to be announced when the 3D setting changes and left alone when just the
// volume does.
void TstMediaItem::updateNotifiesTypeColumn() {
    MvVideoItem* item = addSource(QStringLiteral("clip.mp4"));
    QVERIFY(item);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    // The edit is made on a copy, so the item's own record can change only through
    // updateInputData().
    auto edited = std::make_unique<CIInput>(*item->input());
    edited->editFlags = 0x02;
    edited->effect.volume = 128;
    QVERIFY(item->updateInputData(edited.get(), nullptr, nullptr));
    QCOMPARE(item->input()->effect.volume, 128);
    // The spy keeps all earlier signals, so this check has to come before the 3D edit; afterwards
    // the Type column would be in the list.
    QVERIFY(!changedColumns(changed, item).contains(column("Type")));
    edited->editFlags = 0x20;
    edited->video3D.type = 1;
    QVERIFY(item->updateInputData(edited.get(), nullptr, nullptr));
    QVERIFY(changedColumns(changed, item).contains(column("Type")));
    QVERIFY(!item->updateInputData(nullptr, nullptr, nullptr));
}

// The watermark size is a share of the output picture, worked out per item. Half of the 640 wide
// profile is 320, while the item whose profile sets no size uses its source, and half of 320 is
// 160.
void TstMediaItem::watermarkToAllUsesTheOutputSize() {
    QTemporaryDir dir;
    QImage logo(8, 8, QImage::Format_ARGB32);
    logo.fill(Qt::white);
    const QString picture = dir.filePath(QStringLiteral("logo.png"));
    QVERIFY(logo.save(picture));
    MvVideoItem* wide = addSource(QStringLiteral("clip.mp4"), Wide640);
    MvVideoItem* asSource = addSource(QStringLiteral("silent.mp4"), Mp4);
    QVERIFY(wide && asSource);
    auto in = std::make_unique<CIInput>(*wide->input());
    in->watermark.transparency = 20;
    MvWatermarkHelper watermark;
    watermark.enabled = true;
    watermark.textMode = false;
    watermark.picturePath = picture;
    watermark.widthRatio = 0.5;
    watermark.heightRatio = 0.5;
    // The record supplies settings such as the transparency of 20, the helper the picture and the
    // ratios. Both items have to receive them, though the record was copied from the first one.
    m_model->rootItem()->onApplyWatermark2All(in.get(), &watermark);
    QCOMPARE(wide->input()->watermark.width, 320);
    QCOMPARE(wide->input()->watermark.height, 180);
    QCOMPARE(asSource->input()->watermark.width, 160);
    QCOMPARE(asSource->input()->watermark.transparency, 20);
    QCOMPARE(QString::fromUtf8(asSource->input()->watermark.file), picture);
}

// Without a trim length the convert time is the whole duration of the source; once a trim length
// is set, that length counts.
void TstMediaItem::convertReadiness() {
    MvVideoItem* clip = addSource(QStringLiteral("clip.mp4"));
    QVERIFY(clip);
    QString message;
    QVERIFY(clip->isConvertExecutable(message));
    QVERIFY(message.isEmpty());
    QCOMPARE(clip->calcConvertTime(), double(clip->input()->mediaInfo.duration));
    clip->input()->trimLength = 1.25;
    QCOMPARE(clip->calcConvertTime(), 1.25);

    MvVideoItem* sound = addSource(QStringLiteral("audio.mp3"));
    QVERIFY(sound);
    // This way of assigning a profile doesn't turn down an unsuitable one as setProfileIndex()
    // does, so the readiness check before conversion has to find it.
    sound->outputItem(0)->setOutputNameAndProfile(m_catalogue->index(Psp), QStringLiteral("a"));
    QVERIFY(!sound->isConvertExecutable(message));
    QCOMPARE(message, QStringLiteral("\"audio\" doesn't have a video stream or audio stream, so it "
                                     "can't be converted with PSP/PS3 mp4 profiles."));
}

// The name is what stands between the last slash and the last dot, so earlier dots stay. Paths
// starting with "apple:", in either case, are treated alike, and the profile's name is added on
// request.
void TstMediaItem::outputNames_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("withProfile");
    QTest::addColumn<QString>("name");
    QTest::newRow("file") << "/v/clip.avi" << false << "clip";
    QTest::newRow("file with profile") << "/v/clip.avi" << true << "clip-iPod(mpeg4-aac)";
    QTest::newRow("several dots") << "/v/my.holiday.2019.mov" << false << "my.holiday.2019";
    QTest::newRow("apple") << "apple:/Music/Band/song.m4a" << false << "song";
    QTest::newRow("apple with profile")
        << "Apple:/Music/Band/song.m4a" << true << "song-iPod(mpeg4-aac)";
}

// No file is loaded: the name is worked out from the text of the path and the profile alone.
void TstMediaItem::outputNames() {
    QFETCH(QString, path);
    QFETCH(bool, withProfile);
    QFETCH(QString, name);
    MvVideoItem item(m_model.get());
    item.setOutputNameWithProfileName(withProfile);
    QCOMPARE(item.outputName(path, m_catalogue->index(IPod)), name);
}

// The item keeps its own copy of the rendered text picture in the output temp folder. That copy
// lives as long as the item, and the picture handed in stays untouched.
void TstMediaItem::textPictureGoesWithTheItem() {
    QTemporaryDir dir;
    QImage text(40, 20, QImage::Format_ARGB32);
    text.fill(Qt::black);
    const QString rendered = dir.filePath(QStringLiteral("text.png"));
    QVERIFY(text.save(rendered));
    MvVideoItem* item = addSource(QStringLiteral("clip.mp4"));
    QVERIFY(item);
    auto edited = std::make_unique<CIInput>(*item->input());
    edited->editFlags = 0x10;
    MvWatermarkHelper watermark;
    watermark.enabled = true;
    watermark.text = QStringLiteral("(c) 2024");
    watermark.textImagePath = rendered;
    QVERIFY(item->updateInputData(edited.get(), nullptr, &watermark));
    const QString picture = item->mvWatermarkHelper()->textImagePath;
    QVERIFY(QFileInfo::exists(picture));
    QVERIFY(picture.startsWith(LxSettings::instance()->outputTempDir()));

    // Removing an item from the tree doesn't delete it. The caller owns it from here on, and the
    // copy must survive until the item itself is deleted.
    QVERIFY(m_model->rootItem()->removeChild(item));
    QVERIFY(QFileInfo::exists(picture));
    delete item;
    QVERIFY(!QFileInfo::exists(picture));
    QVERIFY(QFileInfo::exists(rendered));
}

void TstMediaItem::moveToThreadCarriesSubItems() {
    // Loaders build items on their own thread, without a model and from a copied profile, and
    // hand them to the model's thread.
    MvVideoItem* built = nullptr;
    // Taken before the loader starts, because inside the lambda the current thread would be the
    // loader itself.
    QThread* mainThread = QThread::currentThread();
    const MvProfileChoice profile =
        MvProfileChoice::fromCatalogue(m_catalogue->model(), m_catalogue->index(Mp4));
    // The lambda writes to a local variable through a reference, which holds because the test
    // waits for the thread to end before it leaves or reads the pointer.
    std::unique_ptr<QThread> loader(QThread::create([&built, mainThread, &profile] {
        built = new MvVideoItem(nullptr);
        QString message;
        built->loadFile(mvtest::fixture(QStringLiteral("clip.mp4")), message, false, profile);
        built->moveToThread(mainThread);
    }));
    loader->start();
    QVERIFY(loader->wait(20000));
    // No model has taken the item, so the test has to delete it.
    std::unique_ptr<MvVideoItem> item(built);
    QVERIFY(item);
    QCOMPARE(item->thread(), mainThread);
    // The sub items are asked one by one: any left on the ended loader thread would no longer get
    // their queued events.
    QCOMPARE(item->inputItem()->thread(), mainThread);
    QCOMPARE(item->outputContainer()->thread(), mainThread);
    QCOMPARE(item->outputItem(0)->thread(), mainThread);
    QCOMPARE(item->outputItem(0)->baseName(), QStringLiteral("clip"));
}

QTEST_MAIN(TstMediaItem)
#include "tst_mediaitem.moc"
