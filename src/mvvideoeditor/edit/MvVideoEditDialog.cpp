/*
 * Edits the effects of one model item at a time, with the model's rows listed beside an editor
 * that holds the pending settings. init() fills the list and defers the rest to postInit(), which
 * loads the first item and only then listens to selection changes. Selecting another row, closing
 * the window and rejecting the dialog each ask first about unsaved settings; writeBack() is the
 * one path by which they reach the item. The editor's current item, not the list's selection,
 * decides what is saved.
 */
#include "MvVideoEditDialog.h"

#include "LxMessageBox.h"
#include "LxProductInfo.h"
#include "LxResourceMgr.h"
#include "MvEditDialogVideoView.h"
#include "MvVideoEditItemDelegate.h"
#include "MvVideoEditorEx.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "ui_MvVideoEditDialog.h"

#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QTimer>

MvVideoEditDialog::MvVideoEditDialog(QWidget* parent)
    : LxDialogBase(parent)
    , m_ui(new Ui::MvVideoEditDialog) {
    m_ui->setupUi(this);
    const double zoom = LxResourceMgr::instance()->getZoomDPI();
    // Sizes are given for zoom 1 and scaled: at 1.5 the minimum becomes 809 x 288.
    setMinimumSize(qRound(539 * zoom), qRound(192 * zoom));
    // The editor, not the list, takes the room the user gives the dialog.
    m_ui->layoutDialogInner->setStretchFactor(m_ui->frmMainZone, 1);
    m_ui->btnApply->setEnabled(false);

    const QString logDir = LxResourceMgr::instance()->testOutputDir();
    // Logging is on only when the test output directory is set and exists; otherwise the file
    // stays closed and onGotOutputLog() drops its text.
    if (!logDir.isEmpty() && QDir(logDir).exists()) {
        m_logFile.setFileName(logDir + QStringLiteral("/edit_log.txt"));
        if (!m_logFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            qWarning("Edit log %s cannot be opened: %s", qPrintable(m_logFile.fileName()),
                     qPrintable(m_logFile.errorString()));
    }

    connect(m_ui->btnRestoreAll, &QPushButton::clicked, this,
            &MvVideoEditDialog::onBtnRestoreAllClicked);
    connect(m_ui->btnApply, &QPushButton::clicked, this, &MvVideoEditDialog::onBtnApplyClicked);
    connect(m_ui->btnClose, &QPushButton::clicked, this, &MvVideoEditDialog::onBtnCloseClicked);
    connect(m_ui->frmEditor, &MvVideoEditorEx::gotOutputLog, this,
            &MvVideoEditDialog::onGotOutputLog);
    connect(m_ui->frmEditor, &MvVideoEditorEx::editSettingChanged, this,
            &MvVideoEditDialog::onEditSettingChanged);

    // The timer repeats by nature; onItemChangeAotuPlay() stops it at the first tick, so each
    // start gives one preview.
    m_autoPlayTimer = new QTimer(this);
    m_autoPlayTimer->setInterval(1000);
    connect(m_autoPlayTimer, &QTimer::timeout, this, &MvVideoEditDialog::onItemChangeAotuPlay);

    postCreateDerivedDialog(true, false, nullptr);
    // The form's design size shows neither pictures nor pages: open big enough for both.
    setRememberedSize(QStringLiteral("Edit/EditDialogSize"),
                      QSize(qRound(1000 * zoom), qRound(700 * zoom)));
}

MvVideoEditDialog::~MvVideoEditDialog() {
    m_logFile.close();
    // This frees only the struct of pointers; the widgets themselves are children of the dialog
    // and go with it.
    delete m_ui;
}

MvVideoEditorEx* MvVideoEditDialog::editor() const {
    return m_ui->frmEditor;
}

bool MvVideoEditDialog::init(MvVideoModel* model, const QModelIndex& index, int page) {
    if (!model)
        return false;
    initVideoItemView(model);
    m_model = model;
    m_firstIndex = index;
    m_firstPage = page;
    // The first item is loaded from the event loop, after init() has returned to its caller. A
    // true result therefore means that a model was given, not that the item is already in the
    // editor.
    QTimer::singleShot(1, this, &MvVideoEditDialog::postInit);
    return true;
}

bool MvVideoEditDialog::initVideoItemView(MvVideoModel* model) {
    if (!model)
        return false;
    MvEditDialogVideoView* view = m_ui->videoItemView;
    view->header()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setModel(model);
    const int nameColumn = model->keyColumn(MvVideoModelItem::mvvideo_column_name);
    view->setItemDelegateForColumn(nameColumn, new MvVideoEditItemDelegate(view, this));
    // Only the name column stays visible, wherever the model places it.
    for (int column = 0; column < model->columnCount(); ++column)
        view->setColumnHidden(column, column != nameColumn);
    // Top-level rows are opened and deeper levels stay closed, so the list starts with two levels
    // in view.
    view->collapseAll();
    for (int row = 0; row < model->rowCount(); ++row)
        view->expand(model->index(row, 0));
    return true;
}

bool MvVideoEditDialog::isAutoPreview() const {
    return LxProductInfo::instance()
               ->extendParam(QStringLiteral("isEditDialogAutoPreview"))
               .toInt() == 1;
}

void MvVideoEditDialog::updateRestoreAll() {
    MvVideoModelItem* item = m_ui->frmEditor->editItem();
    // One permitted kind of edit is enough: an item that allows audio edits alone still enables
    // the button.
    const bool editable =
        m_model && item &&
        (m_model->is3DEditCanPerformed(item) || m_model->isVideoEditCanPerformed(item) ||
         m_model->isAudioEditCanPerformed(item));
    m_ui->btnRestoreAll->setEnabled(editable);
}

void MvVideoEditDialog::selectRow(const QModelIndex& index) {
    QItemSelectionModel* selection = m_ui->videoItemView->selectionModel();
    if (!selection || !index.isValid())
        return;
    selection->setCurrentIndex(index,
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QModelIndex MvVideoEditDialog::editedRow() const {
    MvVideoModelItem* item = m_ui->frmEditor->editItem();
    // The item is checked against the model before its index is asked for, as it may have left the
    // model while the editor still held it.
    if (!m_model || !item || !m_model->isItemValid(item))
        return QModelIndex();
    return m_model->itemIndex(item, m_model->keyColumn(MvVideoModelItem::mvvideo_column_name));
}

void MvVideoEditDialog::postInit() {
    if (!m_model)
        return;
    m_ui->videoItemView->scrollTo(m_firstIndex, QAbstractItemView::EnsureVisible);
    m_ui->frmEditor->setEditItem(m_model->itemByModelIndex(m_firstIndex));
    if (isAutoPreview())
        m_autoPlayTimer->start(1000);
    updateRestoreAll();
    m_ui->btnApply->setEnabled(false);
    // Done before the connection below, so that this first selection does not run
    // onViewSelectionChanged(). The flag keeps a repeated postInit() from connecting the slot
    // twice, which would handle each change twice.
    selectRow(m_firstIndex);
    if (!m_selectionConnected && m_ui->videoItemView->selectionModel()) {
        connect(m_ui->videoItemView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &MvVideoEditDialog::onViewSelectionChanged);
        m_selectionConnected = true;
    }
    if (m_ui->frmEditor->isPageEnabled(m_firstPage))
        m_ui->frmEditor->setCurrentPage(m_firstPage);
}

void MvVideoEditDialog::onViewSelectionChanged(const QItemSelection& selected,
                                               const QItemSelection& deselected) {
    if (selected.indexes().isEmpty() || !m_model)
        return;
    const QModelIndex current = selected.indexes().constFirst();
    const QModelIndex previous =
        deselected.indexes().isEmpty() ? QModelIndex() : deselected.indexes().constFirst();
    MvVideoModelItem* item = m_model->itemByModelIndex(current);
    // Ends the round trip after Cancel: putting the selection back on the edited row triggers this
    // slot again, and without this test the user would be asked a second time.
    if (item == m_ui->frmEditor->editItem())
        return;
    // Asked while the editor still holds the old item, because writeBack() saves whatever item the
    // editor has at that moment. The new item may be loaded only after this.
    switch (querySavingModification()) {
    case QDialogButtonBox::Yes:
        writeBack();
        break;
    case QDialogButtonBox::No:
        break;
    default:
        // Back to the row being edited, also when none was selected before.
        selectRow(previous.isValid() ? previous : editedRow());
        return;
    }
    m_ui->frmEditor->closePreview();
    m_ui->frmEditor->setEditItem(item);
    // Starting a running timer begins its second anew, so quick browsing does not start a preview
    // per row: rows chosen at 0 s and 0.6 s give one preview, at 1.6 s.
    if (isAutoPreview())
        m_autoPlayTimer->start(1000);
    updateRestoreAll();
    m_ui->btnApply->setEnabled(false);
}

QDialogButtonBox::StandardButton MvVideoEditDialog::querySavingModification() {
    // Unchanged settings count as No, so callers go on without a question and need no case of
    // their own for it.
    if (!m_ui->frmEditor->isParamsChanged())
        return QDialogButtonBox::No;
    return LxMessageBox::question(
        this, tr("Edit"), tr("You have changed some settings, do you want to save?"),
        QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel,
        QDialogButtonBox::Yes, QDialogButtonBox::Cancel);
}

void MvVideoEditDialog::writeBack() {
    MvVideoModelItem* item = m_ui->frmEditor->editItem();
    m_ui->frmEditor->applyEditParams();
    if (m_model && item && m_model->isItemValid(item)) {
        m_model->itemChanged(item);
        // The ancestors are announced too, so that views can refresh what they show for them. An
        // item with a parent and a grandparent gives up to three itemChanged() calls; ancestors
        // the model does not accept as valid are passed over.
        for (MvVideoModelItem* up = item->parentItem(); up; up = up->parentItem()) {
            if (m_model->isItemValid(up))
                m_model->itemChanged(up);
        }
    }
}

void MvVideoEditDialog::onEditSettingChanged() {
    // The state is compared afresh at each signal, so the button can also go back to disabled once
    // the settings no longer count as changed.
    m_ui->btnApply->setEnabled(m_ui->frmEditor->isParamsChanged());
}

void MvVideoEditDialog::onBtnApplyClicked() {
    if (!m_ui->frmEditor->isParamsChanged())
        return;
    writeBack();
    m_ui->btnApply->setEnabled(false);
}

void MvVideoEditDialog::onBtnRestoreAllClicked() {
    m_ui->frmEditor->onAllSettingReset();
}

void MvVideoEditDialog::onBtnCloseClicked() {
    // Goes through the override below, so the button asks the same question as the Escape key.
    reject();
}

void MvVideoEditDialog::reject() {
    switch (querySavingModification()) {
    case QDialogButtonBox::Yes:
        writeBack();
        // Saved changes end the dialog as accepted, which lets the host tell them from discarded
        // ones. On Cancel nothing is called and the dialog stays open.
        accept();
        break;
    case QDialogButtonBox::No:
        m_ui->frmEditor->closePreview();
        LxDialogBase::reject();
        break;
    default:
        break;
    }
}

void MvVideoEditDialog::closeEvent(QCloseEvent* event) {
    switch (querySavingModification()) {
    case QDialogButtonBox::Yes:
        writeBack();
        // The close event is refused because accept() ends the dialog itself, with the accepted
        // result; passing the event on to the base class would lead to reject() instead.
        event->ignore();
        accept();
        break;
    case QDialogButtonBox::No:
        event->accept();
        // The base class would ask again through reject(): end the dialog directly.
        m_ui->frmEditor->closePreview();
        LxDialogBase::reject();
        break;
    default:
        event->ignore();
        break;
    }
}

void MvVideoEditDialog::onItemChangeAotuPlay() {
    if (m_autoPlayTimer->isActive())
        m_autoPlayTimer->stop();
    m_ui->frmEditor->startPreview();
}

void MvVideoEditDialog::onGotOutputLog(const QString& strLog) {
    if (!m_logFile.isOpen() || !m_logFile.isWritable())
        return;
    m_logFile.write(strLog.toLocal8Bit());
    // Flushed at each message, so the text has left the program's buffer even if the process ends
    // abruptly afterwards.
    m_logFile.flush();
}

QModelIndex MvVideoEditDialog::lastEditItem() const {
    QItemSelectionModel* selection = m_ui->videoItemView->selectionModel();
    if (selection) {
        // selectedRows() reports only rows selected in full, so single selected cells are the
        // second choice. With no selection at all, the index given to init() is returned.
        const QModelIndexList rows = selection->selectedRows();
        if (!rows.isEmpty())
            return rows.constFirst();
        const QModelIndexList indexes = selection->selectedIndexes();
        if (!indexes.isEmpty())
            return indexes.constFirst();
    }
    return m_firstIndex;
}

int MvVideoEditDialog::showPage() const {
    return m_ui->frmEditor->currentPageType();
}

bool MvVideoEditDialog::previewVolume(int& value) const {
    return m_ui->frmEditor->previewVolume(value);
}

void MvVideoEditDialog::setPreviewVolume(bool soundOn, int value) {
    m_ui->frmEditor->setPreviewVolume(soundOn, value);
}

void MvVideoEditDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    LxDialogBase::changeEvent(event);
}
