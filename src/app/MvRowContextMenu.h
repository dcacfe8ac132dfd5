#pragma once

#include <QList>
#include <QObject>
#include <QVector>

class QAction;
class QMenu;

// The menu of one row of the task list: the commands that act on a single row, in a fixed
// order and grouped. The window registers the actions it has; an entry without an action is
// simply not in the menu, so a command joins the menu by being registered.
class MvRowContextMenu : public QObject {
    Q_OBJECT

public:
    enum Entry {
        Play,
        Edit,
        QuickEdit,
        Trim,
        Properties,
        AddOutput,
        Remove,
        OpenContainingFolder,
        EntryCount
    };

    explicit MvRowContextMenu(QObject* parent = nullptr);

    // Registers (or, with null, withdraws) the action of an entry. The menu does not own it.
    void setAction(Entry entry, QAction* action);
    QAction* action(Entry entry) const;

    // Adds the registered entries to `menu` in their order, then the groups of `more` (the
    // list's own commands); a separator between groups, none around an empty one.
    void fill(QMenu* menu, const QList<QList<QAction*>>& more = {}) const;

private:
    QVector<QAction*> m_actions;
};
