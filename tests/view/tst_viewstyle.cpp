// The task list's style properties: how image lists, borders and type images are parsed and
// loaded, the nine-patch drawing, and the shipped default style sheet.
#include "LxResourceMgr.h"
#include "MvNinePatch.h"
#include "MvTestSupport.h"
#include "MvVideoView.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Exposes the protected background lists.
class StyleProbe : public MvVideoView {
public:
    using MvVideoView::itemBgImageBorderRect;
    using MvVideoView::itemBgImageList;
    using MvVideoView::itemBranchOpenImageList;
};

} // namespace

class TstViewStyle : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void imageList_data();
    void imageList();
    void rowStatePicture();
    void borders_data();
    void borders();
    void ninePatch_data();
    void ninePatch();
    void defaultTypeImages();
    void defaultStyleSheetNamesExistingImages();
    void defaultStyleSheetAppliesEveryProperty_data();
    void defaultStyleSheetAppliesEveryProperty();
    void hostSheetWins_data();
    void hostSheetWins();
    void defaultColoursWithoutSheet();

private:
    // A picture file of the given size; the size tells which file a pixmap came from.
    QString picture(int side);
    QTemporaryDir m_dir;
};

void TstViewStyle::initTestCase() {
    mvtest::enterTestMode();
    QVERIFY(m_dir.isValid());
}

void TstViewStyle::cleanup() {
    LxResourceMgr::instance()->setZoomDPI(0);
}

QString TstViewStyle::picture(int side) {
    const QString path = m_dir.filePath(QStringLiteral("p%1.png").arg(side));
    if (!QFile::exists(path)) {
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(Qt::red);
        image.save(path);
    }
    return path;
}

void TstViewStyle::imageList_data() {
    QTest::addColumn<QString>("property");
    QTest::addColumn<QList<int>>("parts");
    // Sizes of the normal, hover, selected and inactive pictures afterwards (0 = null); every
    // case starts from a list that loaded 1, 2, 3 and 4 (where the property has that many).
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("background, two parts keep the previous pictures")
        << "itemBgImage" << QList<int>{10, 11} << QList<int>{1, 2, 3, 4};
    QTest::newRow("background, three parts load N H S and keep I")
        << "itemBgImage" << QList<int>{10, 11, 12} << QList<int>{10, 11, 12, 4};
    QTest::newRow("background, four parts also load I")
        << "itemBgImage" << QList<int>{10, 11, 12, 13} << QList<int>{10, 11, 12, 13};
    QTest::newRow("branch, four parts load nothing")
        << "itemBranchOpenImage" << QList<int>{10, 11, 12, 13} << QList<int>{1, 2, 3, 0};
    QTest::newRow("branch, exactly three parts load")
        << "itemBranchOpenImage" << QList<int>{10, 11, 12} << QList<int>{10, 11, 12, 0};
}

void TstViewStyle::imageList() {
    QFETCH(QString, property);
    QFETCH(QList<int>, parts);
    QFETCH(QList<int>, expected);
    StyleProbe view;
    view.setStyleSheet(QString());
    const bool background = property == QLatin1String("itemBgImage");
    const QList<int> first = background ? QList<int>{1, 2, 3, 4} : QList<int>{1, 2, 3};
    auto join = [this](const QList<int>& sides) {
        QStringList paths;
        for (int side : sides)
            paths << picture(side);
        return paths.join(QLatin1Char('*'));
    };
    QVERIFY(view.setProperty(property.toLatin1(), join(first)));
    const QString value = join(parts);
    QVERIFY(view.setProperty(property.toLatin1(), value));
    // The string is stored as set, whether or not it loaded anything.
    QCOMPARE(view.property(property.toLatin1()).toString(), value);
    const MvStyleImageList& list =
        background ? view.itemBgImageList() : view.itemBranchOpenImageList();
    const QPixmap* pixmaps[] = {&list.normal(), &list.hover(), &list.selected(), &list.inactive()};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(pixmaps[i]->width(), expected.at(i));
}

void TstViewStyle::rowStatePicture() {
    MvStyleImageList list(3, MvStyleImageList::AtLeastInactive);
    list.setText(QStringList{picture(10), picture(11), picture(12)}.join(QLatin1Char('*')));
    // Selected in an inactive window without an inactive picture: the selected one.
    QCOMPARE(list.forState(true, false, false).width(), 12);
    QCOMPARE(list.forState(true, true, true).width(), 12);
    QCOMPARE(list.forState(false, true, true).width(), 11);
    QCOMPARE(list.forState(false, false, false).width(), 10);
    list.setText(
        QStringList{picture(10), picture(11), picture(12), picture(13)}.join(QLatin1Char('*')));
    QCOMPARE(list.forState(true, false, false).width(), 13);
    QCOMPARE(list.forState(true, true, false).width(), 12);
}

void TstViewStyle::borders_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("readBack");
    QTest::addColumn<QRect>("stored"); // left, top, right, bottom as coordinates
    const QRect previous(QPoint(1, 2), QPoint(3, 4));
    QTest::newRow("four numbers") << "4,6,4,6"
                                  << "4,6,4,6" << QRect(QPoint(6, 4), QPoint(6, 4));
    QTest::newRow("all different") << "1,2,3,4"
                                   << "1,2,3,4" << QRect(QPoint(4, 1), QPoint(2, 3));
    QTest::newRow("three numbers keep the borders") << "4,6,4"
                                                    << "2,3,4,1" << previous;
    QTest::newRow("empty keeps the borders") << ""
                                             << "2,3,4,1" << previous;
}

void TstViewStyle::borders() {
    QFETCH(QString, value);
    QFETCH(QString, readBack);
    QFETCH(QRect, stored);
    StyleProbe view;
    view.setStyleSheet(QString());
    view.setItemBgImageBorder(QStringLiteral("2,3,4,1"));
    view.setItemBgImageBorder(value);
    QCOMPARE(view.itemBgImageBorder(), readBack);
    QCOMPARE(view.itemBgImageBorderRect().left(), stored.left());
    QCOMPARE(view.itemBgImageBorderRect().top(), stored.top());
    QCOMPARE(view.itemBgImageBorderRect().right(), stored.right());
    QCOMPARE(view.itemBgImageBorderRect().bottom(), stored.bottom());

    // The strip that closes a group is as high as the bottom border of its picture.
    view.setOpenItemBgBottomImageBorder(QStringLiteral("0,8,10,8"));
    QCOMPARE(view.openItemBottomHeight(), 10);
}

void TstViewStyle::ninePatch_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("border");
    QTest::newRow("plain pixmap, borders 10") << 1.0 << 10;
    QTest::newRow("high-density pixmap, borders 10") << 2.0 << 10;
    QTest::newRow("borders 0 stretch the whole picture") << 1.0 << 0;
}

void TstViewStyle::ninePatch() {
    QFETCH(qreal, ratio);
    QFETCH(int, border);
    // A 30x30 picture (logical) of nine 10x10 blocks, each in its own colour.
    const QColor colours[3][3] = {{Qt::red, Qt::green, Qt::blue},
                                  {Qt::cyan, Qt::magenta, Qt::yellow},
                                  {Qt::black, Qt::white, Qt::gray}};
    QImage source(int(30 * ratio), int(30 * ratio), QImage::Format_RGB32);
    {
        QPainter painter(&source);
        const int block = int(10 * ratio);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                painter.fillRect(col * block, row * block, block, block, colours[row][col]);
    }
    QPixmap pixmap = QPixmap::fromImage(source);
    pixmap.setDevicePixelRatio(ratio);

    QImage target(120, 70, QImage::Format_RGB32);
    target.fill(Qt::darkRed);
    {
        QPainter painter(&target);
        QRect borders;
        borders.setCoords(border, border, border, border);
        MvNinePatch::paint(&painter, QRect(5, 5, 110, 60), pixmap, borders);
    }
    if (border == 0) {
        // Only the centre has an area: the whole picture is stretched over the target.
        QCOMPARE(target.pixelColor(6, 6), colours[0][0]);
        QCOMPARE(target.pixelColor(113, 63), colours[2][2]);
        QCOMPARE(target.pixelColor(60, 35), colours[1][1]);
        QCOMPARE(target.pixelColor(2, 2), QColor(Qt::darkRed));
        return;
    }
    // Corners keep their 10x10 size, edges stretch along one axis, the centre along both.
    const int xs[3] = {9, 60, 110};
    const int ys[3] = {9, 35, 60};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            QCOMPARE(target.pixelColor(xs[col], ys[row]), colours[row][col]);
    // Exact piece edges: the top-left corner ends at 14, the top edge starts at 15.
    QCOMPARE(target.pixelColor(14, 14), colours[0][0]);
    QCOMPARE(target.pixelColor(15, 6), colours[0][1]);
    QCOMPARE(target.pixelColor(105, 55), colours[2][2]);
    QCOMPARE(target.pixelColor(4, 4), QColor(Qt::darkRed));
}

void TstViewStyle::defaultTypeImages() {
    // The style base alone: no shipped value is set.
    MvVideoViewStyle view;
    const QImage video(QStringLiteral(":/MvVideoEditor/video.png"));
    QVERIFY(!video.isNull());
    QCOMPARE(view.imgThumbVideoImage(), video);
    QCOMPARE(view.imgThumbVideoImageSmall(), video);
    QCOMPARE(view.imgThumbTrimMergeImage(), QImage(QStringLiteral(":/MvVideoEditor/merge.png")));
    QCOMPARE(view.imgThumbDVDImage(), QImage(QStringLiteral(":/MvVideoEditor/DVD.png")));
    QCOMPARE(view.imgThumbBDImageSmall(), QImage(QStringLiteral(":/MvVideoEditor/BD.png")));
    QCOMPARE(view.imgThumbCueImage(), QImage(QStringLiteral(":/MvVideoEditor/cue.png")));
    QVERIFY(view.imgThumbChapterImage().isNull());
    QVERIFY(view.imgThumbOutput2DImage().isNull());
    QVERIFY(view.imgThumbOutputAudioImageSmall().isNull());

    // A set path wins over the default; the path reads back as set.
    const QString path = picture(20);
    view.setThumbVideoImage(path);
    QCOMPARE(view.thumbVideoImage(), path);
    QCOMPARE(view.imgThumbVideoImage().size(), QSize(20, 20));
}

void TstViewStyle::defaultStyleSheetNamesExistingImages() {
    const QString sheet = MvVideoView::defaultStyleSheet();
    QVERIFY(!sheet.isEmpty());
    const QRegularExpression pathPattern(QStringLiteral(R"(:/MvVideoEditor/[^*";\s]+)"));
    int count = 0;
    for (auto it = pathPattern.globalMatch(sheet); it.hasNext();) {
        const QString path = it.next().captured(0);
        QVERIFY2(!QImage(path).isNull(), qPrintable(path));
        ++count;
    }
    QVERIFY(count > 60);
}

void TstViewStyle::defaultStyleSheetAppliesEveryProperty_data() {
    QTest::addColumn<double>("zoom");
    QTest::newRow("zoom 1.0") << 1.0;
    QTest::newRow("zoom 1.5") << 1.5;
}

void TstViewStyle::defaultStyleSheetAppliesEveryProperty() {
    QFETCH(double, zoom);
    LxResourceMgr::instance()->setZoomDPI(zoom);
    StyleProbe view;
    view.ensurePolished();

    // MvVideoView adds no property of its own: all 61 come from its style base.
    const QMetaObject* meta = view.metaObject();
    const QMetaObject* style = meta->superClass();
    QCOMPARE(meta->propertyOffset(), meta->propertyCount());
    QCOMPARE(style->propertyCount() - style->propertyOffset(), 61);

    // Every string property but the tiled viewport brush (left out on purpose) was set by the
    // sheet, and every picture it names loaded.
    int strings = 0;
    for (int i = style->propertyOffset(); i < style->propertyCount(); ++i) {
        const QMetaProperty property = style->property(i);
        if (property.typeId() != QMetaType::QString)
            continue;
        ++strings;
        if (qstrcmp(property.name(), "viewBgBrush") != 0)
            QVERIFY2(!property.read(&view).toString().isEmpty(), property.name());
    }
    QCOMPARE(strings, 47);

    const QPixmap pixmaps[] = {view.imgListItemPlayImage(),
                               view.imgListItemPlayImageH(),
                               view.imgReportItemPauseImage(),
                               view.imgProfileSettingImageH(),
                               view.imgDeleteImage(),
                               view.imgMoveUpImageD(),
                               view.imgMoveDownImageH(),
                               view.imgItemSeperatorLineS(),
                               view.itemBgImageList().inactive(),
                               view.itemBranchOpenImageList().selected()};
    for (const QPixmap& pixmap : pixmaps)
        QVERIFY(!pixmap.isNull());
    QVERIFY(!view.imgThumbChapterImage().isNull());
    QVERIFY(!view.imgThumbOutput3DImageSmall().isNull());
    QCOMPARE(view.itemBgImageBorder(), QStringLiteral("8,8,8,8"));

    // Above zoom 1 the high-density renderings are used: sharper, same logical size.
    const QPixmap play = view.imgListItemPlayImage();
    QCOMPARE(play.deviceIndependentSize().toSize(), QSize(32, 32));
    QCOMPARE(play.devicePixelRatio(), zoom > 1.0 ? 2.0 : 1.0);
}

void TstViewStyle::hostSheetWins_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("application") << "application";
    QTest::newRow("parent") << "parent";
    QTest::newRow("view") << "view";
}

// A host's sheet sets some properties; they win over the shipped values, which stay for the
// rest. (The shipped values must not come as the view's own sheet, which would outrank the
// application's and the parent's.)
void TstViewStyle::hostSheetWins() {
    QFETCH(QString, where);
    const QString sheet =
        QStringLiteral("MvVideoView { qproperty-itemOffsetY: 7; qproperty-itemFontColor: #ff0000; "
                       "qproperty-itemBgImageBorder: \"1,2,3,4\"; background-color: #102030; }");
    QWidget parent;
    auto* view = new MvVideoView(&parent);
    if (where == QLatin1String("application"))
        qApp->setStyleSheet(sheet);
    else if (where == QLatin1String("parent"))
        parent.setStyleSheet(sheet);
    else
        view->setStyleSheet(sheet);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    view->ensurePolished();
    QCOMPARE(view->itemOffsetY(), 7);
    QCOMPARE(view->itemFontColor(), QColor(Qt::red));
    QCOMPARE(view->itemBgImageBorder(), QStringLiteral("1,2,3,4"));
    // Untouched by the host: the shipped values.
    QCOMPARE(view->openItemBgTopImageBorder(), QStringLiteral("8,8,8,8"));
    QVERIFY(!view->imgListItemPlayImage().isNull());
    qApp->setStyleSheet(QString());
}

// Without any sheet the shipped colours reach the palette.
void TstViewStyle::defaultColoursWithoutSheet() {
    MvVideoView view;
    QCOMPARE(view.palette().color(QPalette::Base), QColor(QStringLiteral("#eaedf1")));
    QCOMPARE(view.palette().color(QPalette::Highlight), QColor(QStringLiteral("#cfe2fa")));
}

QTEST_MAIN(TstViewStyle)
#include "tst_viewstyle.moc"
