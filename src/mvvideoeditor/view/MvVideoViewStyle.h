/*
 * Declares a tree view whose appearance is held in Qt properties, so that a style sheet can fill
 * it in by name while a derived view does the drawing. A value arrives at a setter, is turned into
 * pictures, borders or plain numbers in a member, and triggers a repaint; painting code then reads
 * it through the picture accessors, public or protected. The properties have no change signal, so
 * other code sees a new value only by reading it again. A new property needs its Q_PROPERTY entry,
 * the accessor declarations, a member called m_<name> and a line in the matching table of the
 * source file.
 */
#pragma once

#include "MvStyleImageList.h"
#include "MvVideoEditorExport.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QTreeView>

// A forward declaration is enough, since a painter is only passed by pointer here.
class QPainter;

// The look of the task list: the style properties through which a style sheet supplies the
// pictures, colours and distances of MvVideoView (qproperty-<name>), how each value is parsed
// and kept, and the nine-patch painting of row backgrounds. MvVideoView adds the behaviour.
//
// Value formats: a single path; an image list (paths joined by '*': normal, hover, selected
// or disabled, selected in an inactive window); a border "top,right,bottom,left"; colours and
// integers. Every string starts empty, every colour opaque black, every integer 0. Setting a
// new value repaints the list; setting the value it has does nothing. GUI thread only.
class MVVIDEOEDITOR_EXPORT MvVideoViewStyle : public QTreeView {
    Q_OBJECT
    Q_PROPERTY(QString itemBgImage READ itemBgImage WRITE setItemBgImage
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString openItemBgTopImage READ openItemBgTopImage WRITE setOpenItemBgTopImage
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString openItemBgBottomImage READ openItemBgBottomImage WRITE
                   setOpenItemBgBottomImage DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString subItemBgImage READ subItemBgImage WRITE setSubItemBgImage
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString firstSubItemBgImage READ firstSubItemBgImage WRITE setFirstSubItemBgImage
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString itemBranchOpenImage READ itemBranchOpenImage WRITE setItemBranchOpenImage
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString itemBranchCloseImage READ itemBranchCloseImage WRITE setItemBranchCloseImage
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString itemSeperatorLine READ itemSeperatorLine WRITE setItemSeperatorLine
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString listItemPlayImage READ listItemPlayImage WRITE setListItemPlayImage
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString reportItemPlayImage READ reportItemPlayImage WRITE setReportItemPlayImage
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString listItemPauseImage READ listItemPauseImage WRITE setListItemPauseImage
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString reportItemPauseImage READ reportItemPauseImage WRITE setReportItemPauseImage
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString itemProfileSettingImage READ itemProfileSettingImage WRITE
                   setItemProfileSettingImage DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString itemDeleteImage READ itemDeleteImage WRITE setItemDeleteImage
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString itemMoveUpImage READ itemMoveUpImage WRITE setItemMoveUpImage
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString itemMoveDownImage READ itemMoveDownImage WRITE setItemMoveDownImage
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString viewBgImage READ viewBgImage WRITE setViewBgImage
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString viewBgBrush READ viewBgBrush WRITE setViewBgBrush
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString itemBgImageBorder READ itemBgImageBorder WRITE setItemBgImageBorder
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString openItemBgTopImageBorder READ openItemBgTopImageBorder WRITE
                   setOpenItemBgTopImageBorder DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString openItemBgBottomImageBorder READ openItemBgBottomImageBorder WRITE
                   setOpenItemBgBottomImageBorder DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString subItemBgImageBorder READ subItemBgImageBorder WRITE setSubItemBgImageBorder
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString firstSubItemBgImageBorder READ firstSubItemBgImageBorder WRITE
                   setFirstSubItemBgImageBorder DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString thumbVideoImage READ thumbVideoImage WRITE setThumbVideoImage
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString thumbVideoImageSmall READ thumbVideoImageSmall WRITE setThumbVideoImageSmall
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString thumbAudioImage READ thumbAudioImage WRITE setThumbAudioImage
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString thumbAudioImageSmall READ thumbAudioImageSmall WRITE setThumbAudioImageSmall
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString thumbMergeImage READ thumbMergeImage WRITE setThumbMergeImage
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString thumbMergeImageSmall READ thumbMergeImageSmall WRITE setThumbMergeImageSmall
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString thumbTrimImage READ thumbTrimImage WRITE setThumbTrimImage
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString thumbTrimImageSmall READ thumbTrimImageSmall WRITE setThumbTrimImageSmall
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString thumbTrimMergeImage READ thumbTrimMergeImage WRITE setThumbTrimMergeImage
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString thumbTrimMergeImageSmall READ thumbTrimMergeImageSmall WRITE
                   setThumbTrimMergeImageSmall DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString thumbDVDImage READ thumbDVDImage WRITE setThumbDVDImage
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString thumbDVDImageSmall READ thumbDVDImageSmall WRITE setThumbDVDImageSmall
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString thumbBDImage READ thumbBDImage WRITE setThumbBDImage
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString thumbBDImageSmall READ thumbBDImageSmall WRITE setThumbBDImageSmall
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString thumbCueImage READ thumbCueImage WRITE setThumbCueImage
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString thumbCueImageSmall READ thumbCueImageSmall WRITE setThumbCueImageSmall
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString thumbChapterImage READ thumbChapterImage WRITE setThumbChapterImage
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString thumbChapterImageSmall READ thumbChapterImageSmall WRITE
                   setThumbChapterImageSmall DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString thumbOutput2DImage READ thumbOutput2DImage WRITE setThumbOutput2DImage
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString thumbOutput2DImageSmall READ thumbOutput2DImageSmall WRITE
                   setThumbOutput2DImageSmall DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString thumbOutput3DImage READ thumbOutput3DImage WRITE setThumbOutput3DImage
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString thumbOutput3DImageSmall READ thumbOutput3DImageSmall WRITE
                   setThumbOutput3DImageSmall DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString thumbOutputAudioImage READ thumbOutputAudioImage WRITE
                   setThumbOutputAudioImage DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString thumbOutputAudioImageSmall READ thumbOutputAudioImageSmall WRITE
                   setThumbOutputAudioImageSmall DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QColor itemFontColor READ itemFontColor WRITE setItemFontColor
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QColor itemFontColorH READ itemFontColorH WRITE setItemFontColorH
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QColor itemFontColorS READ itemFontColorS WRITE setItemFontColorS
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QColor itemFontColorI READ itemFontColorI WRITE setItemFontColorI
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QColor reportItemFontColor READ reportItemFontColor WRITE setReportItemFontColor
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QColor reportItemFontColorH READ reportItemFontColorH WRITE setReportItemFontColorH
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QColor reportItemFontColorS READ reportItemFontColorS WRITE setReportItemFontColorS
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QColor reportItemFontColorI READ reportItemFontColorI WRITE setReportItemFontColorI
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QColor profileFontColor READ profileFontColor WRITE setProfileFontColor
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QColor profileFontColorI READ profileFontColorI WRITE setProfileFontColorI
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(int itemOffsetY READ itemOffsetY WRITE setItemOffsetY
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(int subItemOffsetY READ subItemOffsetY WRITE setSubItemOffsetY
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(int itemSeperatorMargin READ itemSeperatorMargin WRITE setItemSeperatorMargin
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(int subItemSeperatorMargin READ subItemSeperatorMargin WRITE
                   setSubItemSeperatorMargin DESIGNABLE true SCRIPTABLE true STORED true)

public:
    // With no parent the view is a top-level widget and its creator has to delete it; with one,
    // the parent does.
    explicit MvVideoViewStyle(QWidget* parent = nullptr);
    ~MvVideoViewStyle() override;

    // ---- property accessors ----

    QString itemBgImage() const;
    // Takes an image list: "a.png*b.png*c.png" names a.png for the normal row, b.png for hover and
    // c.png for the selected one. The text is compared literally, so another spelling of the same
    // paths counts as a change and goes through setText again.
    void setItemBgImage(const QString& value);
    // Like the other image list getters, it returns the text held by the list and not the state of
    // the pictures, so it does not tell whether a file was found.
    QString openItemBgTopImage() const;
    void setOpenItemBgTopImage(const QString& value);
    QString openItemBgBottomImage() const;
    // Sets only the pictures. The height of the closing strip comes from
    // openItemBgBottomImageBorder, so a new picture with a different edge needs that property set
    // as well.
    void setOpenItemBgBottomImage(const QString& value);
    QString subItemBgImage() const;
    void setSubItemBgImage(const QString& value);
    QString firstSubItemBgImage() const;
    void setFirstSubItemBgImage(const QString& value);
    // The two branch lists are declared with the mode Exactly, unlike the other image lists, so
    // the number of paths matters more here than for the backgrounds.
    QString itemBranchOpenImage() const;
    void setItemBranchOpenImage(const QString& value);
    QString itemBranchCloseImage() const;
    void setItemBranchCloseImage(const QString& value);
    // This spelling is the one the style sheet has to use in qproperty-itemSeperatorLine, and the
    // accessor macros paste it into the member name too. Property, accessors, member and table
    // line can therefore only be renamed together, along with the style sheets.
    QString itemSeperatorLine() const;
    void setItemSeperatorLine(const QString& value);
    // List rows and report rows have separate play and pause pictures; setting one of the four
    // lists does not change another.
    QString listItemPlayImage() const;
    void setListItemPlayImage(const QString& value);
    QString reportItemPlayImage() const;
    void setReportItemPlayImage(const QString& value);
    QString listItemPauseImage() const;
    void setListItemPauseImage(const QString& value);
    QString reportItemPauseImage() const;
    void setReportItemPauseImage(const QString& value);
    QString itemProfileSettingImage() const;
    void setItemProfileSettingImage(const QString& value);
    QString itemDeleteImage() const;
    void setItemDeleteImage(const QString& value);
    // The move lists are declared with a count of 3, against 2 for the delete and profile lists,
    // because their third path supplies the disabled picture.
    QString itemMoveUpImage() const;
    void setItemMoveUpImage(const QString& value);
    QString itemMoveDownImage() const;
    void setItemMoveDownImage(const QString& value);
    QString viewBgImage() const;
    // Takes one path, not a list: a '*' has no special meaning for this setter, which passes the
    // whole string to the pixmap loader.
    void setViewBgImage(const QString& value);
    // Returns the path; the picture loaded from it is available to derived classes as
    // viewBgBrushPixmap().
    QString viewBgBrush() const;
    void setViewBgBrush(const QString& value);
    // The text is rebuilt from the stored rectangle, so it can differ in form from the string that
    // was set, and it reads as four zero widths before the first set.
    QString itemBgImageBorder() const;
    // The text order is top, right, bottom, left, which is not the order of the QRect coordinates.
    // "3,4,5,6" therefore ends up as left 6, top 3, right 4, bottom 5. Text in another form keeps
    // the previous borders and causes no repaint.
    void setItemBgImageBorder(const QString& value);
    QString openItemBgTopImageBorder() const;
    void setOpenItemBgTopImageBorder(const QString& value);
    QString openItemBgBottomImageBorder() const;
    // Also decides openItemBottomHeight(), so a change here affects more than how the picture is
    // stretched.
    void setOpenItemBgBottomImageBorder(const QString& value);
    QString subItemBgImageBorder() const;
    void setSubItemBgImageBorder(const QString& value);
    QString firstSubItemBgImageBorder() const;
    void setFirstSubItemBgImageBorder(const QString& value);
    // Returns the path as set. It stays empty while the default picture is in use, so an empty
    // result does not mean that imgThumbVideoImage() is null.
    QString thumbVideoImage() const;
    // Loads the picture immediately. Setting a non-empty path that is already stored does nothing,
    // whereas an empty path always replaces the image and asks for a repaint, even if the path was
    // empty before.
    void setThumbVideoImage(const QString& value);
    QString thumbVideoImageSmall() const;
    // The small image has a path and a cache of its own; it is not scaled down from the large one,
    // and setting the large one leaves it as it is.
    void setThumbVideoImageSmall(const QString& value);
    QString thumbAudioImage() const;
    void setThumbAudioImage(const QString& value);
    QString thumbAudioImageSmall() const;
    void setThumbAudioImageSmall(const QString& value);
    QString thumbMergeImage() const;
    void setThumbMergeImage(const QString& value);
    QString thumbMergeImageSmall() const;
    void setThumbMergeImageSmall(const QString& value);
    QString thumbTrimImage() const;
    void setThumbTrimImage(const QString& value);
    QString thumbTrimImageSmall() const;
    void setThumbTrimImageSmall(const QString& value);
    // This pair shares its default file with the merge pair but not its path: setting
    // thumbMergeImage leaves the trim-merge image as it was.
    QString thumbTrimMergeImage() const;
    void setThumbTrimMergeImage(const QString& value);
    QString thumbTrimMergeImageSmall() const;
    void setThumbTrimMergeImageSmall(const QString& value);
    QString thumbDVDImage() const;
    void setThumbDVDImage(const QString& value);
    QString thumbDVDImageSmall() const;
    void setThumbDVDImageSmall(const QString& value);
    QString thumbBDImage() const;
    void setThumbBDImage(const QString& value);
    QString thumbBDImageSmall() const;
    void setThumbBDImageSmall(const QString& value);
    QString thumbCueImage() const;
    void setThumbCueImage(const QString& value);
    QString thumbCueImageSmall() const;
    void setThumbCueImageSmall(const QString& value);
    // From here to the output images there is no default picture, so an empty path really means
    // that nothing was configured.
    QString thumbChapterImage() const;
    void setThumbChapterImage(const QString& value);
    QString thumbChapterImageSmall() const;
    void setThumbChapterImageSmall(const QString& value);
    QString thumbOutput2DImage() const;
    void setThumbOutput2DImage(const QString& value);
    QString thumbOutput2DImageSmall() const;
    void setThumbOutput2DImageSmall(const QString& value);
    QString thumbOutput3DImage() const;
    void setThumbOutput3DImage(const QString& value);
    QString thumbOutput3DImageSmall() const;
    void setThumbOutput3DImageSmall(const QString& value);
    QString thumbOutputAudioImage() const;
    void setThumbOutputAudioImage(const QString& value);
    QString thumbOutputAudioImageSmall() const;
    void setThumbOutputAudioImageSmall(const QString& value);
    // Returned by value: changing the result has no effect on the view, which has to go through
    // the setter to store and repaint.
    QColor itemFontColor() const;
    // An invalid QColor is stored like another value, without falling back to black, because the
    // setter only checks for a difference.
    void setItemFontColor(const QColor& value);
    QColor itemFontColorH() const;
    void setItemFontColorH(const QColor& value);
    QColor itemFontColorS() const;
    void setItemFontColorS(const QColor& value);
    QColor itemFontColorI() const;
    void setItemFontColorI(const QColor& value);
    // The report colours are independent of the item colours; leaving them unset gives opaque
    // black, not the corresponding item colour.
    QColor reportItemFontColor() const;
    void setReportItemFontColor(const QColor& value);
    QColor reportItemFontColorH() const;
    void setReportItemFontColorH(const QColor& value);
    QColor reportItemFontColorS() const;
    void setReportItemFontColorS(const QColor& value);
    QColor reportItemFontColorI() const;
    void setReportItemFontColorI(const QColor& value);
    // The profile text has two colours where item and report text have four, so a derived view has
    // no H or S variant to ask for here.
    QColor profileFontColor() const;
    void setProfileFontColor(const QColor& value);
    QColor profileFontColorI() const;
    void setProfileFontColorI(const QColor& value);
    int itemOffsetY() const;
    // Stores the number without limits and repaints, but does not start a new layout of the rows.
    void setItemOffsetY(int value);
    int subItemOffsetY() const;
    void setSubItemOffsetY(int value);
    // Item and sub-item margins are separate values, and neither is used as a fallback for the
    // other.
    int itemSeperatorMargin() const;
    void setItemSeperatorMargin(int value);
    int subItemSeperatorMargin() const;
    void setSubItemSeperatorMargin(int value);

    // ---- loaded pictures ----

    const QPixmap& imgListItemPlayImage() const { return m_listItemPlayImage.normal(); }
    // These accessors pick one state out of a list for the caller. They hand out a reference, so
    // fetch the picture again for each painting instead of keeping the reference across a change
    // of the property.
    const QPixmap& imgListItemPlayImageH() const { return m_listItemPlayImage.hover(); }
    const QPixmap& imgReportItemPlayImage() const { return m_reportItemPlayImage.normal(); }
    const QPixmap& imgReportItemPlayImageH() const { return m_reportItemPlayImage.hover(); }
    const QPixmap& imgListItemPauseImage() const { return m_listItemPauseImage.normal(); }
    const QPixmap& imgListItemPauseImageH() const { return m_listItemPauseImage.hover(); }
    const QPixmap& imgReportItemPauseImage() const { return m_reportItemPauseImage.normal(); }
    const QPixmap& imgReportItemPauseImageH() const { return m_reportItemPauseImage.hover(); }
    // The accessor name drops the word Item of the property: itemProfileSettingImage is read here
    // as imgProfileSettingImage. The delete and move pictures follow the same pattern.
    const QPixmap& imgProfileSettingImage() const { return m_itemProfileSettingImage.normal(); }
    const QPixmap& imgProfileSettingImageH() const { return m_itemProfileSettingImage.hover(); }
    const QPixmap& imgDeleteImage() const { return m_itemDeleteImage.normal(); }
    const QPixmap& imgDeleteImageH() const { return m_itemDeleteImage.hover(); }
    const QPixmap& imgMoveUpImage() const { return m_itemMoveUpImage.normal(); }
    const QPixmap& imgMoveUpImageH() const { return m_itemMoveUpImage.hover(); }
    // Comes from the third position of the list, which for the move pictures means disabled; the
    // separator line reads its third position as selected instead.
    const QPixmap& imgMoveUpImageD() const { return m_itemMoveUpImage.disabled(); }
    const QPixmap& imgMoveDownImage() const { return m_itemMoveDownImage.normal(); }
    const QPixmap& imgMoveDownImageH() const { return m_itemMoveDownImage.hover(); }
    const QPixmap& imgMoveDownImageD() const { return m_itemMoveDownImage.disabled(); }
    const QPixmap& imgItemSeperatorLine() const { return m_itemSeperatorLine.normal(); }
    const QPixmap& imgItemSeperatorLineH() const { return m_itemSeperatorLine.hover(); }
    // There is no accessor for the fourth position, the selected picture in an inactive window, so
    // the separator line offers three states only.
    const QPixmap& imgItemSeperatorLineS() const { return m_itemSeperatorLine.selected(); }

    // Type images. Those with a default (video, audio, merge, trim, trim-merge, DVD, Blu-ray,
    // CUE, large and small) load "<productResourceRoot>/MvVideoEditor/<name>.png" on the first
    // read that finds them null; chapter and output images are null until set.
    QImage imgThumbVideoImage() const;
    // These reads are const but may load a file and store it in the thumbnail, so the first one
    // can be slow. They return QImage by value, which shares the pixels with the cached image
    // until one side is modified.
    QImage imgThumbVideoImageSmall() const;
    QImage imgThumbAudioImage() const;
    QImage imgThumbAudioImageSmall() const;
    QImage imgThumbMergeImage() const;
    QImage imgThumbMergeImageSmall() const;
    QImage imgThumbTrimImage() const;
    QImage imgThumbTrimImageSmall() const;
    QImage imgThumbTrimMergeImage() const;
    // Without a picture of its own it loads merge.png, separately from the merge thumbnails, since
    // each property caches its own image.
    QImage imgThumbTrimMergeImageSmall() const;
    QImage imgThumbDVDImage() const;
    QImage imgThumbDVDImageSmall() const;
    QImage imgThumbBDImage() const;
    QImage imgThumbBDImageSmall() const;
    QImage imgThumbCueImage() const;
    QImage imgThumbCueImageSmall() const;
    // Can return a null image, also after a path was set whose picture failed to load, so check
    // isNull() before relying on its size.
    QImage imgThumbChapterImage() const;
    QImage imgThumbChapterImageSmall() const;
    QImage imgThumbOutput2DImage() const;
    QImage imgThumbOutput2DImageSmall() const;
    QImage imgThumbOutput3DImage() const;
    QImage imgThumbOutput3DImageSmall() const;
    QImage imgThumbOutputAudioImage() const;
    QImage imgThumbOutputAudioImageSmall() const;

    // Height of the strip that closes an expanded group: the bottom width of
    // openItemBgBottomImageBorder.
    int openItemBottomHeight() const;

protected:
    // Background image lists and their borders, for the row painting.
    const MvStyleImageList& itemBgImageList() const { return m_itemBgImage; }
    // The row painting gets the whole list rather than one picture, because the state of the row,
    // including an inactive window, is known only while painting.
    const MvStyleImageList& openItemBgTopImageList() const { return m_openItemBgTopImage; }
    const MvStyleImageList& openItemBgBottomImageList() const { return m_openItemBgBottomImage; }
    const MvStyleImageList& subItemBgImageList() const { return m_subItemBgImage; }
    const MvStyleImageList& firstSubItemBgImageList() const { return m_firstSubItemBgImage; }
    // The branch lists have no border rectangle among the members, in contrast to the five
    // background lists above.
    const MvStyleImageList& itemBranchOpenImageList() const { return m_itemBranchOpenImage; }
    const MvStyleImageList& itemBranchCloseImageList() const { return m_itemBranchCloseImage; }
    // Read this with left(), top(), right() and bottom() only. width() and height() treat the
    // numbers as corners: with all borders 0 they return 1, not 0.
    const QRect& itemBgImageBorderRect() const { return m_itemBgImageBorder; }
    const QRect& openItemBgTopImageBorderRect() const { return m_openItemBgTopImageBorder; }
    // Its bottom coordinate is the value returned by openItemBottomHeight(), so painting and
    // height stay consistent as long as both read this one rectangle.
    const QRect& openItemBgBottomImageBorderRect() const { return m_openItemBgBottomImageBorder; }
    const QRect& subItemBgImageBorderRect() const { return m_subItemBgImageBorder; }
    const QRect& firstSubItemBgImageBorderRect() const { return m_firstSubItemBgImageBorder; }
    // Null until a path is set, and also when the loader returns no picture, so isNull() tells
    // whether there is something to draw.
    const QPixmap& viewBgImagePixmap() const { return m_viewBgImagePixmap; }
    const QPixmap& viewBgBrushPixmap() const { return m_viewBgBrushPixmap; }

    // Nine-patch drawing of `pixmap` over `target` with the borders (left, top, right,
    // bottom kept as the rectangle's coordinates).
    void paintItemBackground(QPainter* painter, const QRect& target, const QPixmap& pixmap,
                             const QRect& borders) const;
    // "top,right,bottom,left" of the borders.
    QString imageBorderReadHelper(const QRect* borders) const;
    // Parses "top,right,bottom,left"; other values leave the borders unchanged.
    void imageBorderWriteHelper(QRect* borders, const QString& text);

private:
    // Pairs the configured path with the picture in use. The two need not match: with an empty
    // path, or one that could not be loaded, the image may be the default, so the path must not be
    // used to judge what the image shows.
    struct Thumb {
        QString path;
        // Mutable so that thumbImage can cache the default through a const reference. Without it
        // the const image getters could not keep the result and would load the file on each read.
        mutable QImage image;
    };
    // The image of a thumbnail property, loading `defaultName` from the product resources on
    // a read that finds it null (when a default exists).
    QImage thumbImage(const Thumb& thumb, const char* defaultName) const;
    // Used instead of setIfChanged because here an equal value is not always a reason to stop: an
    // empty path has to replace an image that thumbImage filled in on its own.
    void setThumb(Thumb& thumb, const QString& path);
    // Call it after the new state is stored. It does not say which property changed and redraws
    // the whole visible area.
    void styleChanged();
    // The one way a property changes: `apply` runs, and the list repaints, only when `value`
    // differs from `current`.
    template <typename T, typename Apply>
    void setIfChanged(const T& current, const T& value, Apply apply) {
        // The comparison has to come first: current usually refers to the very member that apply
        // overwrites, so afterwards the old value is gone. Both arguments share the type T, which
        // keeps a setter from comparing through an implicit conversion.
        if (current == value)
            return;
        // The callable does the storing and any loading, so an expensive picture load is avoided
        // when the value is the same.
        apply();
        styleChanged();
    }

    // The five row backgrounds share one count and one mode. Keep them alike, because the row
    // painting hands them out through the same kind of accessor and they follow one value format.
    MvStyleImageList m_itemBgImage{3, MvStyleImageList::AtLeastInactive};
    MvStyleImageList m_openItemBgTopImage{3, MvStyleImageList::AtLeastInactive};
    MvStyleImageList m_openItemBgBottomImage{3, MvStyleImageList::AtLeastInactive};
    MvStyleImageList m_subItemBgImage{3, MvStyleImageList::AtLeastInactive};
    MvStyleImageList m_firstSubItemBgImage{3, MvStyleImageList::AtLeastInactive};
    // The mode Exactly sets the branch lists apart from the rest; changing it alters which texts
    // from a style sheet are accepted.
    MvStyleImageList m_itemBranchOpenImage{3, MvStyleImageList::Exactly};
    MvStyleImageList m_itemBranchCloseImage{3, MvStyleImageList::Exactly};
    // The count 3 goes with the three accessors that read the normal, hover and selected line.
    MvStyleImageList m_itemSeperatorLine{3, MvStyleImageList::AtLeast};
    // The button lists from here to m_itemDeleteImage use 2, since only their normal and hover
    // pictures have accessors.
    MvStyleImageList m_listItemPlayImage{2, MvStyleImageList::AtLeast};
    MvStyleImageList m_reportItemPlayImage{2, MvStyleImageList::AtLeast};
    MvStyleImageList m_listItemPauseImage{2, MvStyleImageList::AtLeast};
    MvStyleImageList m_reportItemPauseImage{2, MvStyleImageList::AtLeast};
    MvStyleImageList m_itemProfileSettingImage{2, MvStyleImageList::AtLeast};
    MvStyleImageList m_itemDeleteImage{2, MvStyleImageList::AtLeast};
    // Raised to 3 because imgMoveUpImageD and imgMoveDownImageD read a third picture.
    MvStyleImageList m_itemMoveUpImage{3, MvStyleImageList::AtLeast};
    MvStyleImageList m_itemMoveDownImage{3, MvStyleImageList::AtLeast};
    // The path is kept next to the pixmap because a QPixmap does not remember its file, and both
    // the getter and the check for a change need it.
    QString m_viewBgImage;
    QString m_viewBgBrush;
    // Written only by the setter of m_viewBgImage, right after the path, so the two always belong
    // to the same set operation.
    QPixmap m_viewBgImagePixmap;
    QPixmap m_viewBgBrushPixmap;
    // The two-point form is needed for four zeros: a default-constructed QRect has right and
    // bottom at -1, which would be read as border widths of -1.
    QRect m_itemBgImageBorder{QPoint(0, 0), QPoint(0, 0)};
    QRect m_openItemBgTopImageBorder{QPoint(0, 0), QPoint(0, 0)};
    QRect m_openItemBgBottomImageBorder{QPoint(0, 0), QPoint(0, 0)};
    QRect m_subItemBgImageBorder{QPoint(0, 0), QPoint(0, 0)};
    QRect m_firstSubItemBgImageBorder{QPoint(0, 0), QPoint(0, 0)};
    // Starts with an empty path and a null image; the first image read then loads the default, so
    // an unused thumbnail costs no file access.
    Thumb m_thumbVideoImage;
    Thumb m_thumbVideoImageSmall;
    Thumb m_thumbAudioImage;
    Thumb m_thumbAudioImageSmall;
    Thumb m_thumbMergeImage;
    Thumb m_thumbMergeImageSmall;
    Thumb m_thumbTrimImage;
    Thumb m_thumbTrimImageSmall;
    Thumb m_thumbTrimMergeImage;
    Thumb m_thumbTrimMergeImageSmall;
    Thumb m_thumbDVDImage;
    Thumb m_thumbDVDImageSmall;
    Thumb m_thumbBDImage;
    Thumb m_thumbBDImageSmall;
    Thumb m_thumbCueImage;
    Thumb m_thumbCueImageSmall;
    // From here on the thumbnails have no default, so their image changes only through setThumb.
    Thumb m_thumbChapterImage;
    Thumb m_thumbChapterImageSmall;
    Thumb m_thumbOutput2DImage;
    Thumb m_thumbOutput2DImageSmall;
    Thumb m_thumbOutput3DImage;
    Thumb m_thumbOutput3DImageSmall;
    Thumb m_thumbOutputAudioImage;
    Thumb m_thumbOutputAudioImageSmall;
    // Opaque black is spelled out because a default-constructed QColor is invalid. The getters
    // thus give a usable colour even before a style sheet is applied, and setting plain RGB black
    // at first is no change.
    QColor m_itemFontColor{0, 0, 0, 255};
    QColor m_itemFontColorH{0, 0, 0, 255};
    QColor m_itemFontColorS{0, 0, 0, 255};
    QColor m_itemFontColorI{0, 0, 0, 255};
    QColor m_reportItemFontColor{0, 0, 0, 255};
    QColor m_reportItemFontColorH{0, 0, 0, 255};
    QColor m_reportItemFontColorS{0, 0, 0, 255};
    QColor m_reportItemFontColorI{0, 0, 0, 255};
    QColor m_profileFontColor{0, 0, 0, 255};
    QColor m_profileFontColorI{0, 0, 0, 255};
    // Zero is both the start value and a valid setting, so the getters cannot tell an unset
    // distance from one set to 0.
    int m_itemOffsetY = 0;
    int m_subItemOffsetY = 0;
    int m_itemSeperatorMargin = 0;
    int m_subItemSeperatorMargin = 0;
};
