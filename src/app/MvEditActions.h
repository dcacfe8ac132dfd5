#pragma once

#include <QModelIndex>
#include <QObject>

class MvVideoModel;
class MvVideoView;
class QAction;
class QWidget;

// The window's "Edit…" and "Quick Edit…" commands on the list's current row. "Edit…" opens
// the edit dialog, where the user may go from row to row; "Quick Edit…" the single-page
// editor in a small dialog. Afterwards the list shows what changed.
class MvEditActions : public QObject {
    Q_OBJECT

public:
    // The actions are children of `owner` (the window), so their shortcuts work there.
    MvEditActions(QWidget* owner, MvVideoModel* model, MvVideoView* view);

    QAction* editAction() const { return m_edit; }
    QAction* quickEditAction() const { return m_quickEdit; }

    // Enabled when the current row can be edited and no conversion runs.
    void update(bool converting);
    void retranslate();

    // Run the dialogs on `index`; true when the user accepted.
    bool editIndex(const QModelIndex& index);
    bool quickEditIndex(const QModelIndex& index);

public slots:
    void editCurrent();
    void quickEditCurrent();

private:
    bool isEditable(const QModelIndex& index) const;
    bool isQuickEditable(const QModelIndex& index) const;
    // Every row's cells again: edits reach the operation icons and sizes of several rows.
    void refreshRows();

    QWidget* m_owner = nullptr;
    MvVideoModel* m_model = nullptr;
    MvVideoView* m_view = nullptr;
    QAction* m_edit = nullptr;
    QAction* m_quickEdit = nullptr;
    // What the user last looked at, offered again the next time.
    int m_lastPage = 2;
    bool m_soundOn = true;
    int m_previewVolume = 50;
};
