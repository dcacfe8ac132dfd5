/*
 * Turns style values into loaded pictures, parsed borders, colours and distances, and has the list
 * repaint when one of them changes. A setter compares the new value with the stored one, converts
 * it, stores the result and ends in styleChanged, which schedules the painting that reads the
 * values back. The property accessors come from tables: a line supplies the name in two spellings,
 * and a defining macro pastes them into the getter, the setter and the member m_<name>. Thumbnails
 * take their own route through setThumb and thumbImage, because their default pictures are loaded
 * only on demand.
 */
#include "MvVideoViewStyle.h"

#include "LxResourceMgr.h"
#include "MvNinePatch.h"
#include "MvStyleImageLoader.h"

#include <QPainter>

// The body is empty because the members get their start values in the class definition; the parent
// goes straight to QTreeView, which gives the widget the usual Qt ownership.
MvVideoViewStyle::MvVideoViewStyle(QWidget* parent)
    : QTreeView(parent) {}

MvVideoViewStyle::~MvVideoViewStyle() = default;

void MvVideoViewStyle::styleChanged() {
    // QTreeView draws its rows on the viewport, so update() on the view itself would not redraw
    // them. The call only posts a paint request and Qt merges pending ones, so a style sheet that
    // sets dozens of properties in a row does not paint once for each. Row sizes are not
    // recalculated here.
    viewport()->update();
}

void MvVideoViewStyle::paintItemBackground(QPainter* painter, const QRect& target,
                                           const QPixmap& pixmap, const QRect& borders) const {
    // The coordinates of borders are four edge widths, not an area of the pixmap, so the rectangle
    // has to come from a border property.
    MvNinePatch::paint(painter, target, pixmap, borders);
}

QString MvVideoViewStyle::imageBorderReadHelper(const QRect* borders) const {
    // A null pointer is answered with a null QString and never dereferenced. The border getters
    // pass the address of a member, so they do not take that branch.
    return borders ? MvNinePatch::bordersToText(*borders) : QString();
}

void MvVideoViewStyle::imageBorderWriteHelper(QRect* borders, const QString& text) {
    // Rejected text leaves *borders as it was, so the caller has to fill it beforehand. The border
    // setters pass a copy of the current member: after a rejected text the copy still equals the
    // member, setIfChanged sees no difference and no repaint follows.
    MvNinePatch::bordersFromText(borders, text);
}

int MvVideoViewStyle::openItemBottomHeight() const {
    // bottom() reads the stored width directly. The border text "3,4,5,6" gives top 3, right 4,
    // bottom 5 and left 6, so the result is 5; height() would give 5 - 3 + 1 = 3, which is not a
    // border width.
    return m_openItemBgBottomImageBorder.bottom();
}

QImage MvVideoViewStyle::thumbImage(const Thumb& thumb, const char* defaultName) const {
    // Only the image is tested, so the default stands in both for a path that was never set and
    // for one whose picture came out null. A null defaultName skips the load and the null image is
    // returned as it is.
    if (thumb.image.isNull() && defaultName) {
        // The result stays in the mutable image, so a successful load happens once; if it is null,
        // the next read tries again. thumb.path is untouched, so the property still reports what
        // was set. For "video" the file is <root>/MvVideoEditor/video.png; arg() runs before the
        // root is prepended, so a percent sequence in the root is left alone.
        thumb.image = MvStyleImageLoader::loadImage(
            LxResourceMgr::instance()->productResourceRoot() +
            QStringLiteral("/MvVideoEditor/%1.png").arg(QLatin1String(defaultName)));
    }
    // QImage is implicitly shared: returning it by value copies no pixels, and a caller that edits
    // its copy does not alter the cached one.
    return thumb.image;
}

void MvVideoViewStyle::setThumb(Thumb& thumb, const QString& path) {
    // An unchanged path is skipped without looking at the file, so a picture replaced on disk
    // under the same name is not reloaded. The empty path is kept out of this shortcut because it
    // says nothing about the image: thumbImage may have put the default there while the path
    // stayed empty.
    if (thumb.path == path && !path.isEmpty())
        return;
    thumb.path = path;
    // The old image is overwritten even when the load yields null; for a property with a default,
    // the next thumbImage call then fills the gap.
    thumb.image = MvStyleImageLoader::loadImage(path);
    styleChanged();
}

// ---- the 61 style properties ----
//
// One line per property; the getters, the setters and the picture accessors below are made
// from these tables. Every setter goes through setIfChanged: an unchanged value neither
// reloads pictures nor repaints.

#define MV_IMAGE_LIST_PROPERTIES(X)                                                                \
    X(itemBgImage, ItemBgImage)                                                                    \
    X(openItemBgTopImage, OpenItemBgTopImage)                                                      \
    X(openItemBgBottomImage, OpenItemBgBottomImage)                                                \
    X(subItemBgImage, SubItemBgImage)                                                              \
    X(firstSubItemBgImage, FirstSubItemBgImage)                                                    \
    X(itemBranchOpenImage, ItemBranchOpenImage)                                                    \
    X(itemBranchCloseImage, ItemBranchCloseImage)                                                  \
    X(itemSeperatorLine, ItemSeperatorLine)                                                        \
    X(listItemPlayImage, ListItemPlayImage)                                                        \
    X(reportItemPlayImage, ReportItemPlayImage)                                                    \
    X(listItemPauseImage, ListItemPauseImage)                                                      \
    X(reportItemPauseImage, ReportItemPauseImage)                                                  \
    X(itemProfileSettingImage, ItemProfileSettingImage)                                            \
    X(itemDeleteImage, ItemDeleteImage)                                                            \
    X(itemMoveUpImage, ItemMoveUpImage)                                                            \
    X(itemMoveDownImage, ItemMoveDownImage)
// Each of these keeps two members, the path and a pixmap. The path is stored even if the pixmap
// comes out null, so setting the same path again does not retry the load; another value has to
// come in between.
#define MV_PIXMAP_PROPERTIES(X)                                                                    \
    X(viewBgImage, ViewBgImage)                                                                    \
    X(viewBgBrush, ViewBgBrush)
// Each name is that of an image list plus Border, yet the two properties are independent: they can
// be set in either order, and neither setter looks at the other.
#define MV_BORDER_PROPERTIES(X)                                                                    \
    X(itemBgImageBorder, ItemBgImageBorder)                                                        \
    X(openItemBgTopImageBorder, OpenItemBgTopImageBorder)                                          \
    X(openItemBgBottomImageBorder, OpenItemBgBottomImageBorder)                                    \
    X(subItemBgImageBorder, SubItemBgImageBorder)                                                  \
    X(firstSubItemBgImageBorder, FirstSubItemBgImageBorder)
// The third column is the file stem of the default picture, used with the case written here. The
// large and the small property of a pair share one file, and trim-merge borrows that of merge, so
// thumbTrimMergeImageSmall falls back to merge.png. nullptr means that there is no default.
#define MV_THUMB_PROPERTIES(X)                                                                     \
    X(thumbVideoImage, ThumbVideoImage, "video")                                                   \
    X(thumbVideoImageSmall, ThumbVideoImageSmall, "video")                                         \
    X(thumbAudioImage, ThumbAudioImage, "audio")                                                   \
    X(thumbAudioImageSmall, ThumbAudioImageSmall, "audio")                                         \
    X(thumbMergeImage, ThumbMergeImage, "merge")                                                   \
    X(thumbMergeImageSmall, ThumbMergeImageSmall, "merge")                                         \
    X(thumbTrimImage, ThumbTrimImage, "trim")                                                      \
    X(thumbTrimImageSmall, ThumbTrimImageSmall, "trim")                                            \
    X(thumbTrimMergeImage, ThumbTrimMergeImage, "merge")                                           \
    X(thumbTrimMergeImageSmall, ThumbTrimMergeImageSmall, "merge")                                 \
    X(thumbDVDImage, ThumbDVDImage, "DVD")                                                         \
    X(thumbDVDImageSmall, ThumbDVDImageSmall, "DVD")                                               \
    X(thumbBDImage, ThumbBDImage, "BD")                                                            \
    X(thumbBDImageSmall, ThumbBDImageSmall, "BD")                                                  \
    X(thumbCueImage, ThumbCueImage, "cue")                                                         \
    X(thumbCueImageSmall, ThumbCueImageSmall, "cue")                                               \
    X(thumbChapterImage, ThumbChapterImage, nullptr)                                               \
    X(thumbChapterImageSmall, ThumbChapterImageSmall, nullptr)                                     \
    X(thumbOutput2DImage, ThumbOutput2DImage, nullptr)                                             \
    X(thumbOutput2DImageSmall, ThumbOutput2DImageSmall, nullptr)                                   \
    X(thumbOutput3DImage, ThumbOutput3DImage, nullptr)                                             \
    X(thumbOutput3DImageSmall, ThumbOutput3DImageSmall, nullptr)                                   \
    X(thumbOutputAudioImage, ThumbOutputAudioImage, nullptr)                                       \
    X(thumbOutputAudioImageSmall, ThumbOutputAudioImageSmall, nullptr)
// QColor compares the colour model and alpha too, so a colour given as HSV counts as a change from
// the same shade given as RGB.
#define MV_COLOR_PROPERTIES(X)                                                                     \
    X(itemFontColor, ItemFontColor)                                                                \
    X(itemFontColorH, ItemFontColorH)                                                              \
    X(itemFontColorS, ItemFontColorS)                                                              \
    X(itemFontColorI, ItemFontColorI)                                                              \
    X(reportItemFontColor, ReportItemFontColor)                                                    \
    X(reportItemFontColorH, ReportItemFontColorH)                                                  \
    X(reportItemFontColorS, ReportItemFontColorS)                                                  \
    X(reportItemFontColorI, ReportItemFontColorI)                                                  \
    X(profileFontColor, ProfileFontColor)                                                          \
    X(profileFontColorI, ProfileFontColorI)
// Distances are not range-checked: a negative number is stored and handed back as it is.
#define MV_INT_PROPERTIES(X)                                                                       \
    X(itemOffsetY, ItemOffsetY)                                                                    \
    X(subItemOffsetY, SubItemOffsetY)                                                              \
    X(itemSeperatorMargin, ItemSeperatorMargin)                                                    \
    X(subItemSeperatorMargin, SubItemSeperatorMargin)

// Image lists: the text as set; the pictures it names are loaded by the list.
#define MV_DEFINE_IMAGE_LIST(name, Name)                                                           \
    QString MvVideoViewStyle::name() const {                                                       \
        return m_##name.text();                                                                    \
    }                                                                                              \
    void MvVideoViewStyle::set##Name(const QString& value) {                                       \
        setIfChanged(m_##name.text(), value, [&] { m_##name.setText(value); });                    \
    }
// The text is compared as a whole, so going from "a.png*b.png" to "a.png*c.png" hands the full new
// text to setText, not just the second path. The lambda may capture by reference because
// setIfChanged runs it before returning.
MV_IMAGE_LIST_PROPERTIES(MV_DEFINE_IMAGE_LIST)

// Viewport pictures: one path, loaded as a pixmap.
#define MV_DEFINE_PIXMAP(name, Name)                                                               \
    QString MvVideoViewStyle::name() const {                                                       \
        return m_##name;                                                                           \
    }                                                                                              \
    void MvVideoViewStyle::set##Name(const QString& value) {                                       \
        setIfChanged(m_##name, value, [&] {                                                        \
            m_##name = value;                                                                      \
            m_##name##Pixmap = MvStyleImageLoader::loadPixmap(value);                              \
        });                                                                                        \
    }
MV_PIXMAP_PROPERTIES(MV_DEFINE_PIXMAP)

// Borders: "top,right,bottom,left"; another value leaves them as they are.
#define MV_DEFINE_BORDER(name, Name)                                                               \
    QString MvVideoViewStyle::name() const {                                                       \
        return imageBorderReadHelper(&m_##name);                                                   \
    }                                                                                              \
    void MvVideoViewStyle::set##Name(const QString& value) {                                       \
        QRect borders = m_##name;                                                                  \
        imageBorderWriteHelper(&borders, value);                                                   \
        setIfChanged(m_##name, borders, [&] { m_##name = borders; });                              \
    }
MV_BORDER_PROPERTIES(MV_DEFINE_BORDER)

// Type images: the path as set, and the image (with its default, where there is one).
#define MV_DEFINE_THUMB(name, Name, defaultName)                                                   \
    QString MvVideoViewStyle::name() const {                                                       \
        return m_##name.path;                                                                      \
    }                                                                                              \
    void MvVideoViewStyle::set##Name(const QString& value) {                                       \
        setThumb(m_##name, value);                                                                 \
    }                                                                                              \
    QImage MvVideoViewStyle::img##Name() const {                                                   \
        return thumbImage(m_##name, defaultName);                                                  \
    }
MV_THUMB_PROPERTIES(MV_DEFINE_THUMB)

// Colours and distances, kept as they are set.
#define MV_DEFINE_VALUE(Type, Param, name, Name)                                                   \
    Type MvVideoViewStyle::name() const {                                                          \
        return m_##name;                                                                           \
    }                                                                                              \
    void MvVideoViewStyle::set##Name(Param value) {                                                \
        setIfChanged(m_##name, value, [&] { m_##name = value; });                                  \
    }
#define MV_DEFINE_COLOR(name, Name) MV_DEFINE_VALUE(QColor, const QColor&, name, Name)
#define MV_DEFINE_INT(name, Name) MV_DEFINE_VALUE(int, int, name, Name)
MV_COLOR_PROPERTIES(MV_DEFINE_COLOR)
MV_INT_PROPERTIES(MV_DEFINE_INT)
