#include "MvVideoViewStyle.h"

#include "LxResourceMgr.h"
#include "MvNinePatch.h"
#include "MvStyleImageLoader.h"

#include <QPainter>

MvVideoViewStyle::MvVideoViewStyle(QWidget* parent)
    : QTreeView(parent) {}

MvVideoViewStyle::~MvVideoViewStyle() = default;

void MvVideoViewStyle::styleChanged() {
    viewport()->update();
}

void MvVideoViewStyle::paintItemBackground(QPainter* painter, const QRect& target,
                                           const QPixmap& pixmap, const QRect& borders) const {
    MvNinePatch::paint(painter, target, pixmap, borders);
}

QString MvVideoViewStyle::imageBorderReadHelper(const QRect* borders) const {
    return borders ? MvNinePatch::bordersToText(*borders) : QString();
}

void MvVideoViewStyle::imageBorderWriteHelper(QRect* borders, const QString& text) {
    MvNinePatch::bordersFromText(borders, text);
}

int MvVideoViewStyle::openItemBottomHeight() const {
    return m_openItemBgBottomImageBorder.bottom();
}

QImage MvVideoViewStyle::thumbImage(const Thumb& thumb, const char* defaultName) const {
    if (thumb.image.isNull() && defaultName) {
        thumb.image = MvStyleImageLoader::loadImage(
            LxResourceMgr::instance()->productResourceRoot() +
            QStringLiteral("/MvVideoEditor/%1.png").arg(QLatin1String(defaultName)));
    }
    return thumb.image;
}

void MvVideoViewStyle::setThumb(Thumb& thumb, const QString& path) {
    thumb.path = path;
    thumb.image = MvStyleImageLoader::loadImage(path);
    styleChanged();
}

// ---- image lists ----

QString MvVideoViewStyle::itemBgImage() const {
    return m_itemBgImage.text();
}

void MvVideoViewStyle::setItemBgImage(const QString& value) {
    m_itemBgImage.setText(value);
    styleChanged();
}

QString MvVideoViewStyle::openItemBgTopImage() const {
    return m_openItemBgTopImage.text();
}

void MvVideoViewStyle::setOpenItemBgTopImage(const QString& value) {
    m_openItemBgTopImage.setText(value);
    styleChanged();
}

QString MvVideoViewStyle::openItemBgBottomImage() const {
    return m_openItemBgBottomImage.text();
}

void MvVideoViewStyle::setOpenItemBgBottomImage(const QString& value) {
    m_openItemBgBottomImage.setText(value);
    styleChanged();
}

QString MvVideoViewStyle::subItemBgImage() const {
    return m_subItemBgImage.text();
}

void MvVideoViewStyle::setSubItemBgImage(const QString& value) {
    m_subItemBgImage.setText(value);
    styleChanged();
}

QString MvVideoViewStyle::firstSubItemBgImage() const {
    return m_firstSubItemBgImage.text();
}

void MvVideoViewStyle::setFirstSubItemBgImage(const QString& value) {
    m_firstSubItemBgImage.setText(value);
    styleChanged();
}

QString MvVideoViewStyle::itemBranchOpenImage() const {
    return m_itemBranchOpenImage.text();
}

void MvVideoViewStyle::setItemBranchOpenImage(const QString& value) {
    m_itemBranchOpenImage.setText(value);
    styleChanged();
}

QString MvVideoViewStyle::itemBranchCloseImage() const {
    return m_itemBranchCloseImage.text();
}

void MvVideoViewStyle::setItemBranchCloseImage(const QString& value) {
    m_itemBranchCloseImage.setText(value);
    styleChanged();
}

QString MvVideoViewStyle::itemSeperatorLine() const {
    return m_itemSeperatorLine.text();
}

void MvVideoViewStyle::setItemSeperatorLine(const QString& value) {
    m_itemSeperatorLine.setText(value);
    styleChanged();
}

QString MvVideoViewStyle::listItemPlayImage() const {
    return m_listItemPlayImage.text();
}

void MvVideoViewStyle::setListItemPlayImage(const QString& value) {
    m_listItemPlayImage.setText(value);
    styleChanged();
}

QString MvVideoViewStyle::reportItemPlayImage() const {
    return m_reportItemPlayImage.text();
}

void MvVideoViewStyle::setReportItemPlayImage(const QString& value) {
    m_reportItemPlayImage.setText(value);
    styleChanged();
}

QString MvVideoViewStyle::listItemPauseImage() const {
    return m_listItemPauseImage.text();
}

void MvVideoViewStyle::setListItemPauseImage(const QString& value) {
    m_listItemPauseImage.setText(value);
    styleChanged();
}

QString MvVideoViewStyle::reportItemPauseImage() const {
    return m_reportItemPauseImage.text();
}

void MvVideoViewStyle::setReportItemPauseImage(const QString& value) {
    m_reportItemPauseImage.setText(value);
    styleChanged();
}

QString MvVideoViewStyle::itemProfileSettingImage() const {
    return m_itemProfileSettingImage.text();
}

void MvVideoViewStyle::setItemProfileSettingImage(const QString& value) {
    m_itemProfileSettingImage.setText(value);
    styleChanged();
}

QString MvVideoViewStyle::itemDeleteImage() const {
    return m_itemDeleteImage.text();
}

void MvVideoViewStyle::setItemDeleteImage(const QString& value) {
    m_itemDeleteImage.setText(value);
    styleChanged();
}

QString MvVideoViewStyle::itemMoveUpImage() const {
    return m_itemMoveUpImage.text();
}

void MvVideoViewStyle::setItemMoveUpImage(const QString& value) {
    m_itemMoveUpImage.setText(value);
    styleChanged();
}

QString MvVideoViewStyle::itemMoveDownImage() const {
    return m_itemMoveDownImage.text();
}

void MvVideoViewStyle::setItemMoveDownImage(const QString& value) {
    m_itemMoveDownImage.setText(value);
    styleChanged();
}

// ---- viewport pictures ----

QString MvVideoViewStyle::viewBgImage() const {
    return m_viewBgImage;
}

void MvVideoViewStyle::setViewBgImage(const QString& value) {
    m_viewBgImage = value;
    m_viewBgImagePixmap = MvStyleImageLoader::loadPixmap(value);
    styleChanged();
}

QString MvVideoViewStyle::viewBgBrush() const {
    return m_viewBgBrush;
}

void MvVideoViewStyle::setViewBgBrush(const QString& value) {
    m_viewBgBrush = value;
    m_viewBgBrushPixmap = MvStyleImageLoader::loadPixmap(value);
    styleChanged();
}

// ---- borders ----

QString MvVideoViewStyle::itemBgImageBorder() const {
    return imageBorderReadHelper(&m_itemBgImageBorder);
}

void MvVideoViewStyle::setItemBgImageBorder(const QString& value) {
    imageBorderWriteHelper(&m_itemBgImageBorder, value);
    styleChanged();
}

QString MvVideoViewStyle::openItemBgTopImageBorder() const {
    return imageBorderReadHelper(&m_openItemBgTopImageBorder);
}

void MvVideoViewStyle::setOpenItemBgTopImageBorder(const QString& value) {
    imageBorderWriteHelper(&m_openItemBgTopImageBorder, value);
    styleChanged();
}

QString MvVideoViewStyle::openItemBgBottomImageBorder() const {
    return imageBorderReadHelper(&m_openItemBgBottomImageBorder);
}

void MvVideoViewStyle::setOpenItemBgBottomImageBorder(const QString& value) {
    imageBorderWriteHelper(&m_openItemBgBottomImageBorder, value);
    styleChanged();
}

QString MvVideoViewStyle::subItemBgImageBorder() const {
    return imageBorderReadHelper(&m_subItemBgImageBorder);
}

void MvVideoViewStyle::setSubItemBgImageBorder(const QString& value) {
    imageBorderWriteHelper(&m_subItemBgImageBorder, value);
    styleChanged();
}

QString MvVideoViewStyle::firstSubItemBgImageBorder() const {
    return imageBorderReadHelper(&m_firstSubItemBgImageBorder);
}

void MvVideoViewStyle::setFirstSubItemBgImageBorder(const QString& value) {
    imageBorderWriteHelper(&m_firstSubItemBgImageBorder, value);
    styleChanged();
}

// ---- type images ----

QString MvVideoViewStyle::thumbVideoImage() const {
    return m_thumbVideoImage.path;
}

void MvVideoViewStyle::setThumbVideoImage(const QString& value) {
    setThumb(m_thumbVideoImage, value);
}

QImage MvVideoViewStyle::imgThumbVideoImage() const {
    return thumbImage(m_thumbVideoImage, "video");
}

QString MvVideoViewStyle::thumbVideoImageSmall() const {
    return m_thumbVideoImageSmall.path;
}

void MvVideoViewStyle::setThumbVideoImageSmall(const QString& value) {
    setThumb(m_thumbVideoImageSmall, value);
}

QImage MvVideoViewStyle::imgThumbVideoImageSmall() const {
    return thumbImage(m_thumbVideoImageSmall, "video");
}

QString MvVideoViewStyle::thumbAudioImage() const {
    return m_thumbAudioImage.path;
}

void MvVideoViewStyle::setThumbAudioImage(const QString& value) {
    setThumb(m_thumbAudioImage, value);
}

QImage MvVideoViewStyle::imgThumbAudioImage() const {
    return thumbImage(m_thumbAudioImage, "audio");
}

QString MvVideoViewStyle::thumbAudioImageSmall() const {
    return m_thumbAudioImageSmall.path;
}

void MvVideoViewStyle::setThumbAudioImageSmall(const QString& value) {
    setThumb(m_thumbAudioImageSmall, value);
}

QImage MvVideoViewStyle::imgThumbAudioImageSmall() const {
    return thumbImage(m_thumbAudioImageSmall, "audio");
}

QString MvVideoViewStyle::thumbMergeImage() const {
    return m_thumbMergeImage.path;
}

void MvVideoViewStyle::setThumbMergeImage(const QString& value) {
    setThumb(m_thumbMergeImage, value);
}

QImage MvVideoViewStyle::imgThumbMergeImage() const {
    return thumbImage(m_thumbMergeImage, "merge");
}

QString MvVideoViewStyle::thumbMergeImageSmall() const {
    return m_thumbMergeImageSmall.path;
}

void MvVideoViewStyle::setThumbMergeImageSmall(const QString& value) {
    setThumb(m_thumbMergeImageSmall, value);
}

QImage MvVideoViewStyle::imgThumbMergeImageSmall() const {
    return thumbImage(m_thumbMergeImageSmall, "merge");
}

QString MvVideoViewStyle::thumbTrimImage() const {
    return m_thumbTrimImage.path;
}

void MvVideoViewStyle::setThumbTrimImage(const QString& value) {
    setThumb(m_thumbTrimImage, value);
}

QImage MvVideoViewStyle::imgThumbTrimImage() const {
    return thumbImage(m_thumbTrimImage, "trim");
}

QString MvVideoViewStyle::thumbTrimImageSmall() const {
    return m_thumbTrimImageSmall.path;
}

void MvVideoViewStyle::setThumbTrimImageSmall(const QString& value) {
    setThumb(m_thumbTrimImageSmall, value);
}

QImage MvVideoViewStyle::imgThumbTrimImageSmall() const {
    return thumbImage(m_thumbTrimImageSmall, "trim");
}

QString MvVideoViewStyle::thumbTrimMergeImage() const {
    return m_thumbTrimMergeImage.path;
}

void MvVideoViewStyle::setThumbTrimMergeImage(const QString& value) {
    setThumb(m_thumbTrimMergeImage, value);
}

QImage MvVideoViewStyle::imgThumbTrimMergeImage() const {
    return thumbImage(m_thumbTrimMergeImage, "merge");
}

QString MvVideoViewStyle::thumbTrimMergeImageSmall() const {
    return m_thumbTrimMergeImageSmall.path;
}

void MvVideoViewStyle::setThumbTrimMergeImageSmall(const QString& value) {
    setThumb(m_thumbTrimMergeImageSmall, value);
}

QImage MvVideoViewStyle::imgThumbTrimMergeImageSmall() const {
    return thumbImage(m_thumbTrimMergeImageSmall, "merge");
}

QString MvVideoViewStyle::thumbDVDImage() const {
    return m_thumbDVDImage.path;
}

void MvVideoViewStyle::setThumbDVDImage(const QString& value) {
    setThumb(m_thumbDVDImage, value);
}

QImage MvVideoViewStyle::imgThumbDVDImage() const {
    return thumbImage(m_thumbDVDImage, "DVD");
}

QString MvVideoViewStyle::thumbDVDImageSmall() const {
    return m_thumbDVDImageSmall.path;
}

void MvVideoViewStyle::setThumbDVDImageSmall(const QString& value) {
    setThumb(m_thumbDVDImageSmall, value);
}

QImage MvVideoViewStyle::imgThumbDVDImageSmall() const {
    return thumbImage(m_thumbDVDImageSmall, "DVD");
}

QString MvVideoViewStyle::thumbBDImage() const {
    return m_thumbBDImage.path;
}

void MvVideoViewStyle::setThumbBDImage(const QString& value) {
    setThumb(m_thumbBDImage, value);
}

QImage MvVideoViewStyle::imgThumbBDImage() const {
    return thumbImage(m_thumbBDImage, "BD");
}

QString MvVideoViewStyle::thumbBDImageSmall() const {
    return m_thumbBDImageSmall.path;
}

void MvVideoViewStyle::setThumbBDImageSmall(const QString& value) {
    setThumb(m_thumbBDImageSmall, value);
}

QImage MvVideoViewStyle::imgThumbBDImageSmall() const {
    return thumbImage(m_thumbBDImageSmall, "BD");
}

QString MvVideoViewStyle::thumbCueImage() const {
    return m_thumbCueImage.path;
}

void MvVideoViewStyle::setThumbCueImage(const QString& value) {
    setThumb(m_thumbCueImage, value);
}

QImage MvVideoViewStyle::imgThumbCueImage() const {
    return thumbImage(m_thumbCueImage, "cue");
}

QString MvVideoViewStyle::thumbCueImageSmall() const {
    return m_thumbCueImageSmall.path;
}

void MvVideoViewStyle::setThumbCueImageSmall(const QString& value) {
    setThumb(m_thumbCueImageSmall, value);
}

QImage MvVideoViewStyle::imgThumbCueImageSmall() const {
    return thumbImage(m_thumbCueImageSmall, "cue");
}

QString MvVideoViewStyle::thumbChapterImage() const {
    return m_thumbChapterImage.path;
}

void MvVideoViewStyle::setThumbChapterImage(const QString& value) {
    setThumb(m_thumbChapterImage, value);
}

QImage MvVideoViewStyle::imgThumbChapterImage() const {
    return thumbImage(m_thumbChapterImage, nullptr);
}

QString MvVideoViewStyle::thumbChapterImageSmall() const {
    return m_thumbChapterImageSmall.path;
}

void MvVideoViewStyle::setThumbChapterImageSmall(const QString& value) {
    setThumb(m_thumbChapterImageSmall, value);
}

QImage MvVideoViewStyle::imgThumbChapterImageSmall() const {
    return thumbImage(m_thumbChapterImageSmall, nullptr);
}

QString MvVideoViewStyle::thumbOutput2DImage() const {
    return m_thumbOutput2DImage.path;
}

void MvVideoViewStyle::setThumbOutput2DImage(const QString& value) {
    setThumb(m_thumbOutput2DImage, value);
}

QImage MvVideoViewStyle::imgThumbOutput2DImage() const {
    return thumbImage(m_thumbOutput2DImage, nullptr);
}

QString MvVideoViewStyle::thumbOutput2DImageSmall() const {
    return m_thumbOutput2DImageSmall.path;
}

void MvVideoViewStyle::setThumbOutput2DImageSmall(const QString& value) {
    setThumb(m_thumbOutput2DImageSmall, value);
}

QImage MvVideoViewStyle::imgThumbOutput2DImageSmall() const {
    return thumbImage(m_thumbOutput2DImageSmall, nullptr);
}

QString MvVideoViewStyle::thumbOutput3DImage() const {
    return m_thumbOutput3DImage.path;
}

void MvVideoViewStyle::setThumbOutput3DImage(const QString& value) {
    setThumb(m_thumbOutput3DImage, value);
}

QImage MvVideoViewStyle::imgThumbOutput3DImage() const {
    return thumbImage(m_thumbOutput3DImage, nullptr);
}

QString MvVideoViewStyle::thumbOutput3DImageSmall() const {
    return m_thumbOutput3DImageSmall.path;
}

void MvVideoViewStyle::setThumbOutput3DImageSmall(const QString& value) {
    setThumb(m_thumbOutput3DImageSmall, value);
}

QImage MvVideoViewStyle::imgThumbOutput3DImageSmall() const {
    return thumbImage(m_thumbOutput3DImageSmall, nullptr);
}

QString MvVideoViewStyle::thumbOutputAudioImage() const {
    return m_thumbOutputAudioImage.path;
}

void MvVideoViewStyle::setThumbOutputAudioImage(const QString& value) {
    setThumb(m_thumbOutputAudioImage, value);
}

QImage MvVideoViewStyle::imgThumbOutputAudioImage() const {
    return thumbImage(m_thumbOutputAudioImage, nullptr);
}

QString MvVideoViewStyle::thumbOutputAudioImageSmall() const {
    return m_thumbOutputAudioImageSmall.path;
}

void MvVideoViewStyle::setThumbOutputAudioImageSmall(const QString& value) {
    setThumb(m_thumbOutputAudioImageSmall, value);
}

QImage MvVideoViewStyle::imgThumbOutputAudioImageSmall() const {
    return thumbImage(m_thumbOutputAudioImageSmall, nullptr);
}

// ---- colours ----

QColor MvVideoViewStyle::itemFontColor() const {
    return m_itemFontColor;
}

void MvVideoViewStyle::setItemFontColor(const QColor& value) {
    m_itemFontColor = value;
    styleChanged();
}

QColor MvVideoViewStyle::itemFontColorH() const {
    return m_itemFontColorH;
}

void MvVideoViewStyle::setItemFontColorH(const QColor& value) {
    m_itemFontColorH = value;
    styleChanged();
}

QColor MvVideoViewStyle::itemFontColorS() const {
    return m_itemFontColorS;
}

void MvVideoViewStyle::setItemFontColorS(const QColor& value) {
    m_itemFontColorS = value;
    styleChanged();
}

QColor MvVideoViewStyle::itemFontColorI() const {
    return m_itemFontColorI;
}

void MvVideoViewStyle::setItemFontColorI(const QColor& value) {
    m_itemFontColorI = value;
    styleChanged();
}

QColor MvVideoViewStyle::reportItemFontColor() const {
    return m_reportItemFontColor;
}

void MvVideoViewStyle::setReportItemFontColor(const QColor& value) {
    m_reportItemFontColor = value;
    styleChanged();
}

QColor MvVideoViewStyle::reportItemFontColorH() const {
    return m_reportItemFontColorH;
}

void MvVideoViewStyle::setReportItemFontColorH(const QColor& value) {
    m_reportItemFontColorH = value;
    styleChanged();
}

QColor MvVideoViewStyle::reportItemFontColorS() const {
    return m_reportItemFontColorS;
}

void MvVideoViewStyle::setReportItemFontColorS(const QColor& value) {
    m_reportItemFontColorS = value;
    styleChanged();
}

QColor MvVideoViewStyle::reportItemFontColorI() const {
    return m_reportItemFontColorI;
}

void MvVideoViewStyle::setReportItemFontColorI(const QColor& value) {
    m_reportItemFontColorI = value;
    styleChanged();
}

QColor MvVideoViewStyle::profileFontColor() const {
    return m_profileFontColor;
}

void MvVideoViewStyle::setProfileFontColor(const QColor& value) {
    m_profileFontColor = value;
    styleChanged();
}

QColor MvVideoViewStyle::profileFontColorI() const {
    return m_profileFontColorI;
}

void MvVideoViewStyle::setProfileFontColorI(const QColor& value) {
    m_profileFontColorI = value;
    styleChanged();
}

// ---- distances ----

int MvVideoViewStyle::itemOffsetY() const {
    return m_itemOffsetY;
}

void MvVideoViewStyle::setItemOffsetY(int value) {
    m_itemOffsetY = value;
    styleChanged();
}

int MvVideoViewStyle::subItemOffsetY() const {
    return m_subItemOffsetY;
}

void MvVideoViewStyle::setSubItemOffsetY(int value) {
    m_subItemOffsetY = value;
    styleChanged();
}

int MvVideoViewStyle::itemSeperatorMargin() const {
    return m_itemSeperatorMargin;
}

void MvVideoViewStyle::setItemSeperatorMargin(int value) {
    m_itemSeperatorMargin = value;
    styleChanged();
}

int MvVideoViewStyle::subItemSeperatorMargin() const {
    return m_subItemSeperatorMargin;
}

void MvVideoViewStyle::setSubItemSeperatorMargin(int value) {
    m_subItemSeperatorMargin = value;
    styleChanged();
}
