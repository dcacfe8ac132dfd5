/*
 * Builds the context menu of one row from actions registered per entry. setAction() fills
 * m_actions, one slot per Entry that starts as null, and fill() walks groups() in its fixed order,
 * hands the slots to addGroup() and then does the same with the caller's own groups. An
 * unregistered entry travels along as null and is dropped in addGroup().
 */
#include "MvRowContextMenu.h"

#include <QAction>
#include <QMenu>

namespace {

// Entries that belong together: playing; editing; information; the row's place in the list;
// the file behind it.
const QList<QList<MvRowContextMenu::Entry>>& groups() {
    using E = MvRowContextMenu;
    static const QList<QList<MvRowContextMenu::Entry>> all = {
        {E::Play},
        {E::Edit, E::QuickEdit, E::Trim},
        {E::Properties},
        {E::AddOutput, E::Remove},
        {E::OpenContainingFolder},
    };
    return all;
}

} // namespace

MvRowContextMenu::MvRowContextMenu(QObject* parent)
    : QObject(parent)
    , m_actions(EntryCount, nullptr) {}

void MvRowContextMenu::setAction(Entry entry, QAction* action) {
    if (entry >= 0 && entry < EntryCount)
        m_actions[entry] = action;
}

QAction* MvRowContextMenu::action(Entry entry) const {
    return entry >= 0 && entry < EntryCount ? m_actions.at(entry) : nullptr;
}

namespace {

void addGroup(QMenu* menu, const QList<QAction*>& group) {
    bool started = false;
    for (QAction* act : group) {
        if (!act)
            continue;
        // Waits for the group's first real action, so {null, Trim} in a filled menu gives one
        // separator and then Trim, while {null, null} adds nothing.
        if (!started && !menu->isEmpty())
            menu->addSeparator();
        started = true;
        menu->addAction(act);
    }
}

} // namespace

void MvRowContextMenu::fill(QMenu* menu, const QList<QList<QAction*>>& more) const {
    if (!menu)
        return;
    for (const QList<Entry>& group : groups()) {
        QList<QAction*> actions;
        for (Entry entry : group)
            actions.append(m_actions.at(entry));
        addGroup(menu, actions);
    }
    for (const QList<QAction*>& group : more)
        addGroup(menu, group);
}
