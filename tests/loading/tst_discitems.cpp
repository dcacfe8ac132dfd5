/*
 * Exercises the DVD, Blu-ray and CUE items of the video model by building small trees from made-up
 * probe records and comparing rows, names, check states, cells and sort order with expected
 * values. Each test starts with a fresh profile model, video model and model tester from init(),
 * which cleanup() takes down again. Trees are put together detached and then hooked in with one
 * insertChild() on the root item; later changes are checked on the items and, in some tests,
 * through the model's signals and indexes. Items that stay outside the model are held by the test
 * itself. Tests with a _data partner run once per row of its table.
 */
#include "MvBDItem.h"
#include "MvBDMediaItem.h"
#include "MvCUEItem.h"
#include "MvCUEMediaItem.h"
#include "MvDVDChapterItem.h"
#include "MvDVDChapterItemContainer.h"
#include "MvDVDItem.h"
#include "MvDVDTitleItem.h"
#include "MvMediaOutputItem.h"
#include "MvMediaOutputItemContainer.h"
#include "MvProfileModel.h"
#include "MvTestSupport.h"
#include "MvVideoModel.h"
#include "MvVideoModelItemContainer.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Items take the column by its name, while the model's indexes use a number, so direct calls to
// data(), flags() and setData() need this key.
const QString kName = QString::fromLatin1(MvVideoModelItem::mvvideo_column_name);

// A probe record as the engine would give it for a short PAL title.
AVFileMediaInfo probeRecord(double duration) {
    // The empty braces zero the fields that are not set below, so no stray stack contents reach an
    // item.
    AVFileMediaInfo info{};
    info.duration = duration;
    info.hasVideo = 1;
    info.width = 720;
    info.height = 576;
    // The rate is a fraction: 25/1 is 25 frames per second.
    info.frameRateNum = 25;
    info.frameRateDen = 1;
    info.audioCount = 1;
    info.audio[0].id = 1;
    info.audio[0].channels = 2;
    info.audio[0].sampleRate = 48000;
    return info;
}

// Output 0 is used without a check, so the item must have been initialised from a record first.
QString firstOutputName(MvMediaItem* item) {
    return item->outputItem(0)->baseName();
}

} // namespace

// The disc and CUE items: tree shapes, names, check states, cells and sorting, in a real model.
class TstDiscItems : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once, ahead of the first init(), so test mode is on before any model is
    // built.
    void initTestCase() { mvtest::enterTestMode(); }

    // Runs before each test function and again for each row of a data table, so no case sees items
    // left by another.
    void init() {
        m_profiles = std::make_unique<MvProfileModel>();
        m_model = std::make_unique<MvVideoModel>();
        m_model->setProfileModel(m_profiles.get());
        // The list ends in nullptr because setShownColumns() is given no length. Being static, it
        // stays valid after init() returns. The name comes first, as titleRows() expects to read
        // it in column 0.
        static const char* const columns[] = {MvVideoModelItem::mvvideo_column_name,
                                              MvVideoModelItem::mvvideo_column_output, nullptr};
        m_model->setShownColumns(columns);
        // Attached while the model is still empty, so that each later insertion and data change is
        // checked for consistency. In QtTest mode a broken model rule fails the running test.
        m_tester = std::make_unique<QAbstractItemModelTester>(
            m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    void cleanup() {
        // The order matters: the tester watches the model, and the model was given a bare pointer
        // to the profiles, so each object goes before the one it refers to.
        m_tester.reset();
        m_model.reset();
        m_profiles.reset();
    }

    // A title's rows: the chapters come last, the outputs row appears first with a second
    // output; the view hears of both.
    void titleRows() {
        auto* disc = new MvDVDItem(m_model.get());
        auto* title = makeTitle(disc, QStringLiteral("/disc"), 1, 3);
        QCOMPARE(title->itemCount(), 1);
        QCOMPARE(title->item(0), title->chapters());
        // Asking for a row past the end gives nullptr.
        QCOMPARE(title->item(1), nullptr);
        QCOMPARE(title->itemIndex(title->chapters()), 0);
        QVERIFY(m_model->rootItem()->insertChild(disc, -1));

        const QModelIndex titleIndex = m_model->itemIndex(title);
        QCOMPARE(m_model->rowCount(titleIndex), 1);
        // Set up after the disc went in, so that the count covers only what addOutput() causes.
        QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
        QVERIFY(title->addOutput());
        QCOMPARE(inserted.count(), 1);
        // The signal's arguments are parent, first row and last row. The new row must be announced
        // under the title at row 0, which moves the chapters from row 0 to row 1.
        QCOMPARE(inserted.at(0).at(0).value<QModelIndex>(), titleIndex);
        QCOMPARE(inserted.at(0).at(1).toInt(), 0);
        QCOMPARE(title->itemCount(), 2);
        QCOMPARE(title->item(0), title->outputContainer());
        QCOMPARE(title->item(1), title->chapters());
        QCOMPARE(title->itemIndex(title->chapters()), 1);
        QCOMPARE(title->itemIndex(title->outputContainer()), 0);
        // The same shape again, now read through model indexes, which have to agree with the
        // items.
        QCOMPARE(m_model->rowCount(titleIndex), 2);
        QCOMPARE(m_model->index(1, 0, titleIndex).data().toString(), QStringLiteral("Chapters"));
        QCOMPARE(m_model->rowCount(m_model->index(1, 0, titleIndex)), 3);
    }

    // Chapters made after the title is shown appear as a new last row.
    void chaptersOfShownTitle() {
        auto* disc = new MvDVDItem(m_model.get());
        auto* title = makeTitle(disc, QStringLiteral("/disc"), 2, 0);
        QVERIFY(m_model->rootItem()->insertChild(disc, -1));
        QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
        // makeTitle() with 0 chapters never calls chapters(), so this first call makes the
        // container and must follow the spy. The second call returns the same object and adds no
        // row, which keeps the count at 1.
        MvDVDChapterItemContainer* chapters = title->chapters();
        QCOMPARE(title->chapters(), chapters);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.at(0).at(0).value<QModelIndex>(), m_model->itemIndex(title));
        QCOMPARE(chapters->parentItem(), title);
    }

    // States travel both ways: a parent's state is worked out from its children, and a state set
    // on a parent is handed down. Title 1 has three chapters and two outputs; title 2 has no
    // chapters and keeps the disc mixed while title 1 changes.
    void checkStates() {
        auto* disc = new MvDVDItem(m_model.get());
        auto* title = makeTitle(disc, QStringLiteral("/disc"), 1, 3);
        auto* other = makeTitle(disc, QStringLiteral("/disc"), 2, 0);
        QVERIFY(title->addOutput());
        QVERIFY(m_model->rootItem()->insertChild(disc, -1));
        MvDVDChapterItemContainer* chapters = title->chapters();

        // One unchecked chapter out of three makes the chapters row partial, and that climbs to
        // the title and on to the disc.
        chapters->item(1)->setCheckState(Qt::Unchecked);
        QCOMPARE(chapters->checkState(), Qt::PartiallyChecked);
        QCOMPARE(title->checkState(), Qt::PartiallyChecked);
        QCOMPARE(disc->checkState(), Qt::PartiallyChecked);
        // A partial title leaves its outputs alone.
        QCOMPARE(title->outputItem(0)->checkState(), Qt::Checked);

        // The other two chapters unchecked: the title and its outputs follow.
        chapters->item(0)->setCheckState(Qt::Unchecked);
        chapters->item(2)->setCheckState(Qt::Unchecked);
        QCOMPARE(chapters->checkState(), Qt::Unchecked);
        QCOMPARE(title->checkState(), Qt::Unchecked);
        QCOMPARE(title->outputItem(1)->checkState(), Qt::Unchecked);
        // Title 2 is still checked, so the disc is mixed and not unchecked.
        QCOMPARE(disc->checkState(), Qt::PartiallyChecked);

        // An output's own change does not reach the title.
        title->outputItem(0)->setCheckState(Qt::Checked);
        QCOMPARE(title->checkState(), Qt::Unchecked);

        // The disc pushes its state through titles, chapters and outputs.
        disc->setCheckState(Qt::Checked);
        QCOMPARE(other->checkState(), Qt::Checked);
        QCOMPARE(title->checkState(), Qt::Checked);
        for (int row = 0; row < 3; ++row)
            QCOMPARE(chapters->item(row)->checkState(), Qt::Checked);
        // Output 1 was unchecked along with the title, so finding it checked shows that the push
        // reached the outputs. Output 0 was checked by hand above and would prove nothing here.
        QCOMPARE(title->outputItem(1)->checkState(), Qt::Checked);
        disc->setCheckState(Qt::Unchecked);
        QCOMPARE(title->checkState(), Qt::Unchecked);
        QCOMPARE(chapters->item(2)->checkState(), Qt::Unchecked);
        QCOMPARE(title->outputItem(0)->checkState(), Qt::Unchecked);
    }

    void blurayCheckStates() {
        auto* disc = new MvBDItem(m_model.get());
        QList<MvBDMediaItem*> playlists;
        for (int number : {5, 6}) {
            auto* playlist = new MvBDMediaItem(m_model.get());
            const AVFileMediaInfo info = probeRecord(60);
            QVERIFY(playlist->initFromProbe(QStringLiteral("MOVIE"),
                                            QStringLiteral("ubd:/bd/%1").arg(number),
                                            m_profiles->defaultIndex(), &info, QImage(), false));
            disc->appendItem(playlist);
            playlists << playlist;
        }
        // Gives the loop below a playlist with more than one output to visit.
        QVERIFY(playlists.at(1)->addOutput());
        QVERIFY(m_model->rootItem()->insertChild(disc, -1));
        // A plain index can be kept to the end of the test because only check states change from
        // here on, not rows.
        QModelIndex discIndex = m_model->itemIndex(disc);
        // Goes in through the model, as a click in a view would, and not through setCheckState()
        // on the item.
        QVERIFY(m_model->setData(discIndex, Qt::Unchecked, Qt::CheckStateRole));
        for (MvBDMediaItem* playlist : playlists) {
            QCOMPARE(playlist->checkState(), Qt::Unchecked);
            for (int n = 0; n < playlist->outputCount(false); ++n)
                QCOMPARE(playlist->outputItem(n)->checkState(), Qt::Unchecked);
        }
        // One checked playlist out of two makes the disc partial, and the item and the model's
        // role value must both say so.
        playlists.at(0)->setCheckState(Qt::Checked);
        QCOMPARE(disc->checkState(), Qt::PartiallyChecked);
        QCOMPARE(discIndex.data(Qt::CheckStateRole).toInt(), int(Qt::PartiallyChecked));
    }

    void outputBaseNames_data() {
        // Picks the class to build: 0 is a DVD title, 1 a DVD chapter, and 2 a Blu-ray source.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("prefix");
        // The name follows from the scheme and the end of the path: udvd:/media/MYDISC/3 gives
        // Title_3. The output name puts the prefix and an underscore before it, giving
        // MYDISC_Title_3.
        QTest::addColumn<QString>("itemPath");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("output");
        QTest::newRow("DVD title") << 0 << "MYDISC"
                                   << "udvd:/media/MYDISC/3"
                                   << "Title_3"
                                   << "MYDISC_Title_3";
        // An empty prefix takes its underscore with it, so the output is Title_3 and not _Title_3.
        QTest::newRow("DVD title, no prefix") << 0 << ""
                                              << "udvd:/media/MYDISC/3"
                                              << "Title_3"
                                              << "Title_3";
        // The part after the colon is the chapter, so 3:7 becomes 3_7 in the name.
        QTest::newRow("DVD chapter") << 1 << "MYDISC"
                                     << "udvd:/media/MYDISC/3:7"
                                     << "Chapter_3_7"
                                     << "MYDISC_Chapter_3_7";
        QTest::newRow("Blu-ray playlist") << 2 << "MOVIE"
                                          << "ubd:/media/MOVIE/5"
                                          << "Playlist_5"
                                          << "MOVIE_Playlist_5";
        // Same class as the playlist; the ubf scheme alone leads to the other name. The number is
        // kept as text, so 00012 does not shrink to 12.
        QTest::newRow("Blu-ray stream file") << 2 << "MOVIE"
                                             << "ubf:/media/MOVIE/00012"
                                             << "m2ts_00012"
                                             << "MOVIE_m2ts_00012";
    }

    void outputBaseNames() {
        QFETCH(int, kind);
        QFETCH(QString, prefix);
        QFETCH(QString, itemPath);
        QFETCH(QString, name);
        QFETCH(QString, output);
        const AVFileMediaInfo info = probeRecord(30);
        // Set in each branch before initFromProbe() runs, so the item is released even if a check
        // below ends the test early. The typed pointers are kept for the initialising call.
        std::unique_ptr<MvMediaItem> item;
        bool ok = false;
        const QModelIndex profile = m_profiles->defaultIndex();
        if (kind == 0) {
            auto* title = new MvDVDTitleItem(m_model.get());
            item.reset(title);
            ok = title->initFromProbe(prefix, itemPath, profile, &info, QImage(), false);
        } else if (kind == 1) {
            auto* chapter = new MvDVDChapterItem(m_model.get());
            item.reset(chapter);
            ok = chapter->initFromProbe(prefix, itemPath, profile, &info, QImage(), false);
        } else {
            auto* source = new MvBDMediaItem(m_model.get());
            item.reset(source);
            ok = source->initFromProbe(prefix, itemPath, profile, &info, QImage(), false);
        }
        QVERIFY(ok);
        QCOMPARE(item->name(), name);
        QCOMPARE(firstOutputName(item.get()), output);
        QCOMPARE(item->profileIndex(), profile);
        // Only the names are shortened; the stored path keeps its scheme and full text.
        QCOMPARE(QString::fromUtf8(ffRecordText(item->input()->path)), itemPath);
    }

    void cueTrack_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("output");
        QTest::newRow("titled") << "Intro"
                                << "Intro"
                                << "Intro";
        // Without a title, both names fall back to album, the stem of the audio path that the test
        // passes in.
        QTest::newRow("untitled") << ""
                                  << "album"
                                  << "album";
        // The shown name keeps the title as it was written, but nothing in it can serve as a file
        // name, so the output alone falls back to album.
        QTest::newRow("only forbidden characters") << "?*: /"
                                                   << "?*: /"
                                                   << "album";
    }

    void cueTrack() {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QFETCH(QString, output);
        AVFileMediaInfo info = probeRecord(3);
        // The picture size and frame rate from probeRecord() stay in the record, so this flag is
        // what says that the track has no video.
        info.hasVideo = 0;
        auto* sheet = new MvCUEItem(m_model.get());
        sheet->setName(QStringLiteral("album.cue"));
        auto* track = new MvCUEMediaItem(m_model.get());
        QVERIFY(track->initFromCueTrack(title, QStringLiteral("/music/album.flac"),
                                        m_profiles->defaultIndex(), &info, QImage(), false));
        sheet->appendItem(track);
        QVERIFY(m_model->rootItem()->insertChild(sheet, -1));
        QCOMPARE(track->itemType(), MvVideoModelItem::Type_CUEMediaItem);
        QCOMPARE(track->name(), name);
        QCOMPARE(firstOutputName(track), output);
        QCOMPARE(track->data(kName, Qt::ToolTipRole).toString(), name);
        QCOMPARE(track->data(kName, Qt::DisplayRole).toString(), name);
        // The track was given a bare path; the stored one has gained the ufile: scheme.
        QCOMPARE(QString::fromUtf8(ffRecordText(track->input()->path)),
                 QStringLiteral("ufile:/music/album.flac"));
        track->setCheckState(Qt::Unchecked);
        QCOMPARE(track->data(kName, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // The sheet has a single track, so it becomes fully unchecked, not partial.
        QCOMPARE(sheet->checkState(), Qt::Unchecked);
    }

    // The one cell a disc or sheet row has: name, picture, tool tip, three-state check box.
    void discRowCells_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("DVD") << 0 << "/media/MYDISC";
        QTest::newRow("Blu-ray") << 1 << "/media/MOVIE";
        // No path is set on the sheet in the test, so its tool tip is its name, while the discs
        // show their path.
        QTest::newRow("CUE sheet") << 2 << "album.cue";
    }

    void discRowCells() {
        QFETCH(int, kind);
        QFETCH(QString, toolTip);
        std::unique_ptr<MvVideoModelItemContainer> item;
        if (kind == 0) {
            auto* dvd = new MvDVDItem(m_model.get());
            dvd->setDiscPath(toolTip);
            item.reset(dvd);
            QCOMPARE(dvd->itemType(), MvVideoModelItem::Type_DVDItem);
            // The disc has no children yet, so these answers come from the item's own kind and not
            // from its contents.
            QVERIFY(dvd->isContainDVDItem());
            QVERIFY(!dvd->isContainBDItem());
        } else if (kind == 1) {
            auto* bd = new MvBDItem(m_model.get());
            bd->setDiscPath(toolTip);
            item.reset(bd);
            QCOMPARE(bd->itemType(), MvVideoModelItem::Type_BDItem);
            QVERIFY(bd->isContainBDItem());
            QVERIFY(!bd->isContainDVDItem());
        } else {
            item = std::make_unique<MvCUEItem>(m_model.get());
            QCOMPARE(item->itemType(), MvVideoModelItem::Type_CUEItem);
        }
        // The discs get a name that differs from their path, so display text and tool tip cannot
        // be mixed up unnoticed.
        item->setName(kind == 2 ? QStringLiteral("album.cue") : QStringLiteral("DISC"));
        QImage picture(48, 36, QImage::Format_RGB32);
        picture.fill(Qt::red);
        item->setDecorationThumbnail(picture);

        QCOMPARE(item->data(kName, Qt::ToolTipRole).toString(), toolTip);
        QCOMPARE(item->data(kName, Qt::DisplayRole).toString(), item->name());
        // The picture is one solid colour, so a single pixel tells whether it came back.
        QCOMPARE(item->data(kName, Qt::DecorationRole).value<QImage>().pixel(2, 2),
                 QColor(Qt::red).rgb());
        QCOMPARE(item->data(kName, Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // An exact comparison: a further flag such as Qt::ItemIsEnabled coming from the item would
        // fail it.
        QCOMPARE(item->flags(kName), Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        QVERIFY(!item->data(kName, Qt::EditRole).isValid());
        QVERIFY(!item->data(QStringLiteral("Duration"), Qt::DisplayRole).isValid());
        QCOMPARE(item->flags(QStringLiteral("Profile")), Qt::NoItemFlags);
        QVERIFY(!item->setData(kName, QStringLiteral("renamed"), Qt::EditRole));
        // The value 2 is Qt::Checked and the role is the right one, so the refusal must come from
        // the column.
        QVERIFY(!item->setData(QStringLiteral("Profile"), 2, Qt::CheckStateRole));
        QVERIFY(item->setData(kName, int(Qt::Unchecked), Qt::CheckStateRole));
        QCOMPARE(item->checkState(), Qt::Unchecked);
    }

    void chapterContainerCells() {
        MvDVDChapterItemContainer chapters(m_model.get());
        QCOMPARE(chapters.itemType(), MvVideoModelItem::Type_DVDChapterItemContainer);
        QVERIFY(chapters.isContainDVDItem());
        QCOMPARE(chapters.data(kName, Qt::DisplayRole).toString(), QStringLiteral("Chapters"));
        QVERIFY(!chapters.data(kName, Qt::CheckStateRole).isValid());
        QVERIFY(!chapters.data(kName, Qt::ToolTipRole).isValid());
        QCOMPARE(chapters.flags(kName), Qt::NoItemFlags);
        // The row offers no check box in its data or flags, yet it still accepts a state, as it
        // takes part in the title's check state.
        QVERIFY(chapters.setData(kName, int(Qt::Unchecked), Qt::CheckStateRole));
        QCOMPARE(chapters.checkState(), Qt::Unchecked);
    }

    void sortByNumber_data() {
        QTest::addColumn<bool>("bluray");
        QTest::newRow("DVD titles") << false;
        QTest::newRow("Blu-ray playlists") << true;
    }

    void sortByNumber() {
        QFETCH(bool, bluray);
        std::unique_ptr<MvVideoModelItemContainer> disc;
        if (bluray)
            disc = std::make_unique<MvBDItem>(m_model.get());
        else
            disc = std::make_unique<MvDVDItem>(m_model.get());
        const QString scheme = bluray ? QStringLiteral("ubd:") : QStringLiteral("udvd:");
        // Durations chosen so that the two sorts disagree.
        const QList<QPair<int, double>> sources = {{10, 20.0}, {2, 90.0}, {1, 45.0}};
        for (const auto& source : sources) {
            // Both kinds of disc are filled with the same item class, so the children differ only
            // in the scheme of their path.
            auto* item = new MvBDMediaItem(m_model.get());
            const AVFileMediaInfo info = probeRecord(source.second);
            // An empty prefix and an invalid profile index must not make the initialisation fail.
            QVERIFY(item->initFromProbe(QString(),
                                        scheme + QStringLiteral("/d/%1").arg(source.first),
                                        QModelIndex(), &info, QImage(), false));
            disc->appendItem(item);
        }
        // Lists the number after the last slash of each child's path, so ubd:/d/10 gives 10. It
        // reads the rows afresh on each call and can therefore be used after both sorts.
        const auto numbers = [&disc] {
            QList<qint64> list;
            for (int row = 0; row < disc->itemCount(); ++row) {
                const QString path =
                    QString::fromUtf8(ffRecordText(disc->item(row)->input()->path));
                list << path.section(QLatin1Char('/'), -1).toLongLong();
            }
            return list;
        };
        // The sort methods are called on the concrete class, so the cast has to follow the same
        // flag that chose the class above.
        if (bluray)
            static_cast<MvBDItem*>(disc.get())->sortByNumber();
        else
            static_cast<MvDVDItem*>(disc.get())->sortByNumber();
        // Compared as numbers; as text, 10 would come before 2.
        QCOMPARE(numbers(), (QList<qint64>{1, 2, 10}));
        if (bluray)
            static_cast<MvBDItem*>(disc.get())->sortByDuration();
        else
            static_cast<MvDVDItem*>(disc.get())->sortByDuration();
        // Longest first: 90 for number 2, 45 for number 1 and 20 for number 10.
        QCOMPARE(numbers(), (QList<qint64>{2, 1, 10}));
    }

private:
    // Builds a title and appends it to the disc, which the callers insert into the model
    // afterwards. With /disc, 1 and 3 the title's path is udvd:/disc/1 and its chapters run from
    // udvd:/disc/1:1 to udvd:/disc/1:3.
    MvDVDTitleItem* makeTitle(MvDVDItem* disc, const QString& discPath, int number, int chapters) {
        auto* title = new MvDVDTitleItem(m_model.get());
        const AVFileMediaInfo info = probeRecord(120);
        const QString path = QStringLiteral("udvd:%1/%2").arg(discPath).arg(number);
        if (!title->initFromProbe(QStringLiteral("DISC"), path, m_profiles->defaultIndex(), &info,
                                  QImage(), false))
            return title;
        for (int chapter = 1; chapter <= chapters; ++chapter) {
            auto* item = new MvDVDChapterItem(m_model.get());
            item->initFromProbe(QStringLiteral("DISC"), path + QStringLiteral(":%1").arg(chapter),
                                m_profiles->defaultIndex(), &info, QImage(), false);
            // The container comes into being on the first pass, so a title asked for with 0
            // chapters is left without one.
            title->chapters()->appendItem(item);
        }
        disc->appendItem(title);
        return title;
    }

    // Declared in order of dependence. Members are destroyed in reverse, which matches the order
    // in cleanup().
    std::unique_ptr<MvProfileModel> m_profiles;
    std::unique_ptr<MvVideoModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

// The include after this is needed because a Q_OBJECT class declared in a .cpp file has its
// meta-object code in the .moc file, and Qt Test finds the test slots through that code.
QTEST_MAIN(TstDiscItems)
#include "tst_discitems.moc"
