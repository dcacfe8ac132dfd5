/*
 * Runs the trim dialog for a list row and puts its result into the model. The action's trigger
 * goes to trimCurrent() and from there to trimIndex(), which asks the model whether the row may be
 * trimmed, gets a profile from profileFor(), lets the dialog build the new item and then appends
 * it or swaps it for the edited one. update() has to be called when the current row or the
 * conversion state changes, since the action does not follow them by itself.
 */
#include "MvTrimAction.h"

#include "LxMessageBox.h"
#include "MvTrimEditDialog.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "MvVideoView.h"

#include <QAction>
#include <QIcon>
#include <QItemSelectionModel>
#include <QWidget>

MvTrimAction::MvTrimAction(QWidget* owner, MvVideoModel* model, MvVideoView* view,
                           ProfileSource profile)
    : QObject(owner)
    , m_owner(owner)
    , m_model(model)
    , m_view(view)
    , m_profile(std::move(profile)) {
    m_action = new QAction(owner);
    m_action->setObjectName(QStringLiteral("actionTrim"));
    m_action->setIcon(QIcon::fromTheme(QStringLiteral("edit-cut")));
    m_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    m_action->setShortcutContext(Qt::WindowShortcut);
    owner->addAction(m_action);
    connect(m_action, &QAction::triggered, this, &MvTrimAction::trimCurrent);
    retranslate();
    update(false);
}

void MvTrimAction::retranslate() {
    m_action->setText(tr("Trim…"));
    m_action->setToolTip(tr("Cut the current row into segments"));
}

void MvTrimAction::update(bool converting) {
    const QModelIndex current = m_view ? m_view->currentItem() : QModelIndex();
    m_action->setEnabled(!converting && m_model && current.isValid() &&
                         m_model->isTrimCanPerformed(current));
}

void MvTrimAction::trimCurrent() {
    // Disabled while a conversion runs; trimIndex() checks the row itself.
    if (m_view && m_action->isEnabled())
        trimIndex(m_view->currentItem());
}

// Looks for a profile in three places: the row itself, the segments of its trimmed row, and the
// ProfileSource. For a segment without one, the search goes up to its parent and takes the first
// sibling with a valid profile. The result is invalid when no source was given either.
QModelIndex MvTrimAction::profileFor(MvVideoModelItem* item) const {
    if (item) {
        if (item->profileIndex().isValid())
            return item->profileIndex();
        // A separate trimmed row has no profile of its own; its segments have.
        MvVideoModelItem* trim =
            item->itemType() == MvVideoModelItem::Type_TrimMediaItem ? item->parentItem() : item;
        if (trim && trim->itemType() == MvVideoModelItem::Type_TrimItem)
            for (int i = 0; i < trim->itemCount(); ++i)
                if (trim->item(i)->profileIndex().isValid())
                    return trim->item(i)->profileIndex();
    }
    return m_profile ? m_profile() : QModelIndex();
}

bool MvTrimAction::trimIndex(const QModelIndex& index) {
    if (!m_model || !m_model->isTrimCanPerformed(index))
        return false;
    MvVideoModelItem* item = m_model->itemByModelIndex(index);
    const QModelIndex profile = profileFor(item);

    MvVideoModelItem* result = nullptr;
    MvVideoModelItem* replaced = nullptr;
    bool isEdit = false;
    {
        // The dialog lives only in this block and is gone before the list changes; result,
        // replaced and isEdit carry its outcome out.
        MvTrimEditDialog dialog(m_owner);
        if (!dialog.init(index) || dialog.exec() != QDialog::Accepted)
            return false;
        // An edited trimmed row accepted as it was stays the row it is.
        if (dialog.editTrimItem() && !dialog.isModified(true))
            return false;
        if (!dialog.createNewTrimItem(&result, isEdit, profile)) {
            LxMessageBox::warning(m_owner, tr("Trim"),
                                  tr("The segments of \"%1\" could not be made.")
                                      .arg(item ? item->name() : QString()));
            return false;
        }
        replaced = dialog.editTrimItem();
    }

    const bool inserted =
        isEdit ? m_model->editTrimItem(replaced, result) : m_model->appendTrimItem(result);
    if (!inserted) {
        // A refused item did not enter the list, so it still belongs to this method and is freed
        // here.
        delete result;
        LxMessageBox::warning(m_owner, tr("Trim"),
                              tr("The trimmed row could not be put into the list."));
        return false;
    }
    // The model hands the replaced row back to its caller.
    if (isEdit)
        replaced->deleteLater();
    if (m_view) {
        // The index is looked up after the insertion, when the item has its place in the model.
        // Rows extends the selection over all columns, and ClearAndSelect leaves the new row as
        // the single one selected.
        const QModelIndex row = m_model->itemIndex(result);
        m_view->setCurrentIndex(row);
        m_view->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
    }
    return true;
}
