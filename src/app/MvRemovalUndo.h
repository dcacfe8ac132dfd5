#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QPointer>

class MvTaskListRestore;
class MvVideoModel;
class MvVideoModelItem;
class QWidget;

// Removes rows of the task list so that the last few removals can be undone. Before a removal
// it keeps the saved form of every first-level row the removal touches (the task list's own
// records: sources, outputs, check states, edits and trims); Undo takes out what is left of
// those rows and restores the records at their old places, loading their sources again as a
// restart does. GUI thread only.
class MvRemovalUndo : public QObject {
    Q_OBJECT

public:
    // How many removals are kept for Undo.
    static constexpr int kDepth = 10;

    explicit MvRemovalUndo(MvVideoModel* model, QObject* parent = nullptr);
    ~MvRemovalUndo() override;

    // The model's removeIndexes, remembered for Undo.
    bool remove(const QList<QModelIndex>& indexes, MvVideoModelItem*& nextFocus);
    // The model's removeAll, remembered for Undo.
    bool removeAll();

    bool canUndo() const;
    bool isUndoing() const;
    // Puts the rows of the last removal back; finished() follows. False when there is nothing
    // to undo or an undo is running.
    bool undo(QWidget* dialogParent);
    void clear();

signals:
    void canUndoChanged(bool canUndo);
    // The undo has ended: `firstRow` is the first row put back (-1 when none could be),
    // `message` says which rows could not be put back and why (empty when all were).
    void finished(int firstRow, const QString& message);

private:
    struct Removal {
        QList<int> rows;    // first-level rows before the removal, ascending
        QJsonArray records; // their saved form, in the same order
        QList<QPointer<MvVideoModelItem>> remaining; // those rows still in the list after it
        QJsonObject header;                          // the saved form's format and version
    };

    Removal capture(const QList<int>& rows) const;
    void push(Removal removal);
    void onRestoreFinished();

    MvVideoModel* m_model;
    MvTaskListRestore* m_restore = nullptr;
    QList<Removal> m_removals;
    Removal m_undoing;
    int m_rowsBefore = 0;
};
