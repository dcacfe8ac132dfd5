#pragma once

#include "LxDialogBase.h"
#include "MvVideoEditorExport.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QItemSelection>
#include <QModelIndex>

class MvVideoModel;
class MvVideoEditorEx;
class QTimer;

namespace Ui {
class MvVideoEditDialog;
}

// The modal dialog in which the user edits the task items one after another: the list of
// items on the left, the tabbed editor of the selected one on the right. Changes reach an
// item only with Apply, or when the user answers Yes to the save question on leaving it.
//
// When the framework's test output folder exists, the preview engine's log lines are appended
// to "edit_log.txt" there.
class MVVIDEOEDITOR_EXPORT MvVideoEditDialog : public LxDialogBase {
    Q_OBJECT

public:
    explicit MvVideoEditDialog(QWidget* parent = nullptr);
    ~MvVideoEditDialog() override;

    // Shows the model's items and, once the event loop runs, opens `index` on the page of
    // type `page` (1 3D, 2 crop, 3 effect, 4 watermark, 5 audio). False without model.
    bool init(MvVideoModel* model, const QModelIndex& index, int page);
    // The row selected last, or the index given to init() when none is selected.
    QModelIndex lastEditItem() const;
    // The type of the page shown.
    int showPage() const;
    bool previewVolume(int& value) const;
    void setPreviewVolume(bool soundOn, int value);

    MvVideoEditorEx* editor() const;

public slots:
    void reject() override;
    void onItemChangeAotuPlay();

protected:
    bool initVideoItemView(MvVideoModel* model);
    QDialogButtonBox::StandardButton querySavingModification();
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

protected slots:
    void postInit();
    void onViewSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void onBtnRestoreAllClicked();
    void onBtnApplyClicked();
    void onBtnCloseClicked();
    void onGotOutputLog(const QString& strLog);
    void onEditSettingChanged();

private:
    bool isAutoPreview() const;
    void updateRestoreAll();
    void selectRow(const QModelIndex& index);
    // The list's row of the item the editor holds; invalid without one.
    QModelIndex editedRow() const;
    // Writes the editor's settings into its item and lets the list show the result.
    void writeBack();

    Ui::MvVideoEditDialog* m_ui = nullptr;
    MvVideoModel* m_model = nullptr;
    QModelIndex m_firstIndex;
    int m_firstPage = 1;
    QTimer* m_autoPlayTimer = nullptr;
    QFile m_logFile;
    bool m_selectionConnected = false;
};
