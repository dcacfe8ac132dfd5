/*
 * Shows and edits the output profile of a row. At rest the cell shows the profile; when hot and
 * editable, it is drawn like a combo box without creating a widget. A real MvProfileBox appears
 * when the view starts editing: createEditor connects it, setEditorData remembers the row's item
 * and fills the box, and a choice goes through applyProfile straight into that item. Painted look
 * and real editor use the same height rules, so that opening the editor does not make the cell
 * jump. Indexes of the profile catalogue are compared by their masked ids, not by position.
 */
#include "MvVideoItemProfileDelegate.h"

#include "MvProfileBox.h"
#include "MvProfileModel.h"
#include "MvProfileModelItem.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "MvVideoView.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionComboBox>

namespace {

// Falls back to the application style when the option names no widget.
QStyle* styleOf(const QStyleOptionViewItem& option) {
    return option.widget ? option.widget->style() : QApplication::style();
}

// Text and highlighted text get the same colour, so a selected cell keeps its profile colour. The
// view must not be null.
void setProfilePalette(QPalette& palette, MvVideoView* view) {
    palette.setBrush(QPalette::Active, QPalette::Text, view->profileFontColor());
    palette.setBrush(QPalette::Active, QPalette::HighlightedText, view->profileFontColor());
    palette.setBrush(QPalette::Inactive, QPalette::Text, view->profileFontColorI());
    palette.setBrush(QPalette::Inactive, QPalette::HighlightedText, view->profileFontColorI());
}

QString profileKey() {
    return QString::fromLatin1(MvVideoModelItem::mvvideo_column_profile);
}

} // namespace

MvVideoItemProfileDelegate::MvVideoItemProfileDelegate(QObject* parent)
    : MvVideoItemDelegate(parent)
    , m_box(new MvProfileBox()) {}

MvVideoItemProfileDelegate::~MvVideoItemProfileDelegate() {
    delete m_box;
}

// Two invalid indexes count as the same, one invalid index as different. The remaining id bits are
// masked off: ids 0x10005 and 0x20005 name the same profile, since both end in 0x0005.
bool MvVideoItemProfileDelegate::isSameProfile(const QModelIndex& first,
                                               const QModelIndex& second) {
    if (first.isValid() != second.isValid())
        return false;
    if (!first.isValid())
        return true;
    return (first.internalId() & MvProfileModel::IdMask) ==
           (second.internalId() & MvProfileModel::IdMask);
}

MvProfileModelItem* MvVideoItemProfileDelegate::profileEntry(const QModelIndex& index) const {
    MvVideoModel* model = videoModel();
    MvVideoModelItem* item = itemOf(index);
    if (!model || !item || !model->profileModel())
        return nullptr;
    const QModelIndex profile = item->profileIndex();
    if (!profile.isValid())
        return nullptr;
    // The entry is looked up by the id held in the index. A missing entry or a group gives null,
    // and callers then draw no profile.
    MvProfileModelItem* entry =
        model->profileModel()->modelItemByModelIndexID(profile.internalId());
    return (entry && entry->kind() == MvProfileModelItem::Profile) ? entry : nullptr;
}

void MvVideoItemProfileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    MvVideoView* view = videoView();
    MvVideoModel* model = videoModel();
    MvVideoModelItem* item = itemOf(index);
    MvProfileModelItem* entry = profileEntry(index);
    const bool hot = isHot(option);
    painter->save();
    if (view && isListMode()) {
        QStyleOptionViewItem panel(option);
        initStyleOption(&panel, index);
        // The row background is already painted in list mode, so the panel is drawn without
        // highlight, text or icon.
        panel.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver);
        panel.features &= ~(QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasDisplay);
        panel.icon = QIcon();
        panel.text.clear();
        styleOf(option)->drawControl(QStyle::CE_ItemViewItem, &panel, painter, option.widget);
        // Skipped in a hot cell, where paintComboLook puts the same icon beside the arrow; two
        // copies would overlap.
        if (!hot && entry) {
            const QPixmap icon = entry->iconLarge();
            QRect target(QPoint(0, 0), icon.deviceIndependentSize().toSize());
            target.moveCenter(option.rect.center());
            painter->drawPixmap(target.translated(0, offsetY(index)), icon);
        }
    } else if (hot) {
        // In report mode the highlight stays, but text and icon are removed because the combo look
        // writes its own over this panel.
        QStyleOptionViewItem panel(option);
        initStyleOption(&panel, index);
        panel.features &= ~(QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasDisplay);
        panel.icon = QIcon();
        panel.text.clear();
        styleOf(option)->drawControl(QStyle::CE_ItemViewItem, &panel, painter, option.widget);
    } else {
        QStyledItemDelegate::paint(painter, option, index);
    }
    // The combo look promises that a click opens an editor, so it depends on the profile being
    // editable. This test also guarantees the view that paintComboLook uses unchecked.
    if (hot && view && model && model->profileModel() && item &&
        (item->flags(profileKey()) & Qt::ItemIsEditable))
        paintComboLook(painter, option, index, entry);
    painter->restore();
}

// Fills a combo-box option by hand and lets the style draw it, with the hidden box as the widget
// argument, so style rules for that class of widget can apply.
void MvVideoItemProfileDelegate::paintComboLook(QPainter* painter,
                                                const QStyleOptionViewItem& option,
                                                const QModelIndex& index,
                                                MvProfileModelItem* entry) const {
    MvVideoView* view = videoView();
    const bool list = isListMode();
    QStyle* style = styleOf(option);

    QStyleOptionComboBox combo;
    combo.state = option.state;
    combo.direction = option.direction;
    combo.fontMetrics = option.fontMetrics;
    combo.editable = false;
    combo.frame = true;
    combo.subControls =
        QStyle::SC_ComboBoxFrame | QStyle::SC_ComboBoxEditField | QStyle::SC_ComboBoxArrow;
    combo.palette = option.palette;
    setProfilePalette(combo.palette, view);
    if (entry) {
        const QPixmap icon = entry->icon();
        combo.currentIcon = QIcon(icon);
        combo.iconSize = icon.deviceIndependentSize().toSize();
        combo.currentText = entry->name();
    }

    const QRect& cell = option.rect;
    // updateEditorGeometry uses the same heights, 48 zoomed in list mode and the box's size hint
    // in report mode.
    const int height = list ? zoomed(48) : m_box->sizeHint().height();
    combo.rect =
        QRect(cell.left(), (cell.top() + cell.bottom()) / 2 - height / 2, cell.width(), height);

    const QPoint cursor = cursorInViewport();
    const QRect arrow =
        style->subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxArrow, m_box);
    combo.activeSubControls = arrow.contains(cursor) ? QStyle::SC_ComboBoxArrow : QStyle::SC_None;
    // Highlight follows the cursor over the combo itself, not the row's selected or hovered state.
    if (combo.rect.contains(cursor))
        combo.state |= QStyle::State_Selected | QStyle::State_MouseOver;
    else
        combo.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver);
    if (list)
        combo.rect.translate(0, offsetY(index));

    style->drawComplexControl(QStyle::CC_ComboBox, &combo, painter, m_box);
    if (!list) {
        style->drawControl(QStyle::CE_ComboBoxLabel, &combo, painter, m_box);
    } else if (entry) {
        const QPixmap icon = entry->iconLarge();
        // The arrow's width is all that is needed here, so the shift of combo.rect above does no
        // harm. A combo 100 wide with an arrow of 20 leaves 80, and the icon is centred in those.
        const QRect free = combo.rect.adjusted(0, 0, -arrow.width(), 0);
        QRect target(QPoint(0, 0), icon.deviceIndependentSize().toSize());
        target.moveCenter(free.center());
        painter->drawPixmap(target, icon);
    }
}

QWidget* MvVideoItemProfileDelegate::createEditor(QWidget* parent,
                                                  const QStyleOptionViewItem& option,
                                                  const QModelIndex& index) const {
    auto* box = new MvProfileBox(parent);
    if (MvVideoView* view = videoView()) {
        QPalette palette = box->palette();
        setProfilePalette(palette, view);
        box->setPalette(palette);
        box->setShowMode(view->viewMode() == MvVideoView::Mode_Report ? MvProfileBox::ReportMode
                                                                      : MvProfileBox::ListMode);
    }
    // Lets a choice take effect at once, without waiting for the editor to close and setModelData
    // to run.
    connect(box, &MvProfileBox::currentItemIndexChanged, this,
            &MvVideoItemProfileDelegate::onProfileItemChanged);
    return box;
}

void MvVideoItemProfileDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* box = qobject_cast<MvProfileBox*>(editor);
    MvVideoModel* model = videoModel();
    MvVideoModelItem* item = itemOf(index);
    // Set before the box is filled: should the box signal a change meanwhile, applyProfile
    // compares it with this row's item and not with the one edited before.
    m_editedItem = item;
    if (box && model && item)
        box->setProfileModel(model->profileModel(), item->profileIndex());
}

// Both the change signal and setModelData end here, so the same choice can arrive twice; the
// comparison stops the second one. If the item was deleted while the editor was open, the guarded
// pointer is null and nothing is written.
void MvVideoItemProfileDelegate::applyProfile(const QModelIndex& profileIndex) const {
    if (!m_editedItem || !profileIndex.isValid() ||
        isSameProfile(profileIndex, m_editedItem->profileIndex()))
        return;
    // A refused profile leaves the item as it was; the item says why where it must.
    QString message;
    m_editedItem->setProfileIndex(profileIndex, nullptr, false, false, message);
}

// Writes to the remembered item; the model and index passed in are not used.
void MvVideoItemProfileDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                              const QModelIndex& index) const {
    auto* box = qobject_cast<MvProfileBox*>(editor);
    if (box)
        applyProfile(box->currentItemIndex());
}

void MvVideoItemProfileDelegate::onProfileItemChanged(QModelIndex idxProfile) {
    applyProfile(idxProfile);
}

void MvVideoItemProfileDelegate::updateEditorGeometry(QWidget* editor,
                                                      const QStyleOptionViewItem& option,
                                                      const QModelIndex& index) const {
    auto* box = qobject_cast<MvProfileBox*>(editor);
    const QRect& cell = option.rect;
    MvVideoView* view = videoView();
    if (!view || view->viewMode() == MvVideoView::Mode_Report) {
        const int height = editor->sizeHint().height();
        editor->setGeometry(cell.left(), (cell.top() + cell.bottom()) / 2 - height / 2,
                            cell.width(), height);
        if (box && box->showMode() != MvProfileBox::ReportMode)
            box->setShowMode(MvProfileBox::ReportMode);
        return;
    }
    // The editor gets the full row rectangle, but painting leaves out the strip that closes a
    // group. With a cell from 0 to 99, a strip of 20 and a height of 48, the bottom becomes 79 and
    // the top 39 - 24 = 15, just where the combo look was painted.
    int bottom = cell.bottom();
    if (view->isItemVisibleGroupLastItem(index))
        bottom -= view->openItemBottomHeight();
    const int height = zoomed(48);
    const QRect rect(cell.left(), (cell.top() + bottom) / 2 - height / 2, cell.width(), height);
    editor->setGeometry(rect.translated(0, offsetY(index)));
    if (box && box->showMode() != MvProfileBox::ListMode)
        box->setShowMode(MvProfileBox::ListMode);
}
