/*
 * Opens the two editing dialogs for the view's current row, through actions enabled only while
 * that row can be edited. update() sets the enabled state, and the triggered slots check it before
 * passing the current index to editIndex or quickEditIndex. Those test the row again, run their
 * dialog modally and then refresh the rows. The preview's sound state and volume are shared, so
 * what one dialog leaves behind is used by the other.
 */
#include "MvEditActions.h"

#include "MvQuickEditDialog.h"
#include "MvVideoEditDialog.h"
#include "MvVideoEditor.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "MvVideoView.h"

#include <QAction>
#include <QIcon>
#include <QItemSelectionModel>
#include <QWidget>

#include <functional>

MvEditActions::MvEditActions(QWidget* owner, MvVideoModel* model, MvVideoView* view)
    : QObject(owner)
    , m_owner(owner)
    , m_model(model)
    , m_view(view) {
    m_edit = new QAction(owner);
    m_edit->setObjectName(QStringLiteral("actionEdit"));
    m_edit->setIcon(QIcon::fromTheme(QStringLiteral("document-edit")));
    m_edit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    m_edit->setShortcutContext(Qt::WindowShortcut);
    // Adding the action to the owner makes its shortcut work even when no menu or toolbar shows
    // it.
    owner->addAction(m_edit);
    connect(m_edit, &QAction::triggered, this, &MvEditActions::editCurrent);

    m_quickEdit = new QAction(owner);
    m_quickEdit->setObjectName(QStringLiteral("actionQuickEdit"));
    m_quickEdit->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    m_quickEdit->setShortcutContext(Qt::WindowShortcut);
    owner->addAction(m_quickEdit);
    connect(m_quickEdit, &QAction::triggered, this, &MvEditActions::quickEditCurrent);
    retranslate();
    update(false);
}

void MvEditActions::retranslate() {
    m_edit->setText(tr("Edit…"));
    m_edit->setToolTip(tr("Crop, colours, watermark, 3D and volume of the current row"));
    m_quickEdit->setText(tr("Quick Edit…"));
    m_quickEdit->setToolTip(tr("Trim, colours, crop and watermark of the current row"));
}

bool MvEditActions::isEditable(const QModelIndex& index) const {
    MvVideoModelItem* item =
        m_model && index.isValid() ? m_model->itemByModelIndex(index) : nullptr;
    return item && (m_model->is3DEditCanPerformed(item) || m_model->isVideoEditCanPerformed(item) ||
                    m_model->isAudioEditCanPerformed(item));
}

bool MvEditActions::isQuickEditable(const QModelIndex& index) const {
    MvVideoModelItem* item =
        m_model && index.isValid() ? m_model->itemByModelIndex(index) : nullptr;
    if (!item || !item->input() || !item->mvCropHelper() || !item->mvWatermarkHelper())
        return false;
    // An item without outputs of its own can still be edited when its parent has a first output.
    const bool ownOutput = item->outputCount(false) != 0;
    return ownOutput || (item->parentItem() && item->parentItem()->output(0, false));
}

// The result holds for the row current at the time of the call, so a new current row needs another
// call. Without a view both actions are disabled.
void MvEditActions::update(bool converting) {
    const QModelIndex current = m_view ? m_view->currentItem() : QModelIndex();
    m_edit->setEnabled(!converting && isEditable(current));
    m_quickEdit->setEnabled(!converting && isQuickEditable(current));
}

void MvEditActions::editCurrent() {
    // Also stops a direct call of the slot after update(true) has disabled the action.
    if (m_view && m_edit->isEnabled())
        editIndex(m_view->currentItem());
}

void MvEditActions::quickEditCurrent() {
    if (m_view && m_quickEdit->isEnabled())
        quickEditIndex(m_view->currentItem());
}

void MvEditActions::refreshRows() {
    if (!m_model)
        return;
    const QModelIndex top = m_model->index(0, 0);
    if (!top.isValid())
        return;
    // A row's item change reaches all its cells; the children follow their row.
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < m_model->rowCount(parent); ++row) {
            const QModelIndex index = m_model->index(row, 0, parent);
            if (MvVideoModelItem* item = m_model->itemByModelIndex(index))
                m_model->itemChanged(item);
            // A row without children has a row count of 0, which ends the recursion.
            walk(index);
        }
    };
    // The invalid index stands for the root, so the walk starts at the top-level rows and reaches
    // a parent before its children.
    walk(QModelIndex());
}

bool MvEditActions::editIndex(const QModelIndex& index) {
    if (!isEditable(index))
        return false;
    QModelIndex last;
    int result = QDialog::Rejected;
    {
        MvVideoEditDialog dialog(m_owner);
        dialog.setPreviewVolume(m_soundOn, m_previewVolume);
        // A failed init leaves the remembered page, sound and volume as they were.
        if (!dialog.init(m_model, index, m_lastPage))
            return false;
        result = dialog.exec();
        // Read before the block ends and destroys the dialog. Page and sound are remembered after
        // a cancel too.
        last = dialog.lastEditItem();
        m_lastPage = dialog.showPage();
        m_soundOn = dialog.previewVolume(m_previewVolume);
    }
    refreshRows();
    // The view follows the dialog to the row it reports as last edited, selecting that whole row
    // in place of the earlier selection.
    if (m_view && last.isValid()) {
        m_view->setCurrentIndex(last);
        m_view->selectionModel()->select(last, QItemSelectionModel::ClearAndSelect |
                                                   QItemSelectionModel::Rows);
    }
    return result == QDialog::Accepted;
}

bool MvEditActions::quickEditIndex(const QModelIndex& index) {
    if (!isQuickEditable(index))
        return false;
    MvQuickEditDialog dialog(m_owner);
    dialog.editor()->setPreviewVolume(m_soundOn, m_previewVolume);
    // exec() runs only after init succeeded. Unlike in editIndex, a dialog that is not accepted
    // ends here, with neither the sound state nor the rows touched.
    if (!dialog.init(index, 0) || dialog.exec() != QDialog::Accepted)
        return false;
    m_soundOn = dialog.editor()->previewVolume(m_previewVolume);
    bool applyToAll = false;
    if (!dialog.takeSettings(applyToAll))
        return false;
    if (applyToAll) {
        // Looked up only now, because the modal dialog has run an event loop since the first
        // check.
        MvVideoModelItem* item = m_model->itemByModelIndex(index);
        if (item && item->input())
            m_model->applyEffect2All(item->input(), false);
    }
    refreshRows();
    return true;
}
