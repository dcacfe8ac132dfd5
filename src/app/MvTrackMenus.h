#pragma once

#include <QCoreApplication>
#include <QList>
#include <QModelIndex>

class MvVideoModel;
class QAction;
class QMenu;
class QWidget;

// The sound-track and subtitle choices of one row, as two submenus of its context menu:
// every sound track or one only, and every subtitle stream, none, one kept or one burned
// into the picture. A choice is made at once through the row's task edits; a refusal is
// shown with its reason.
class MvTrackMenus {
    Q_DECLARE_TR_FUNCTIONS(MvTrackMenus)

public:
    // Adds the submenus to menu for row and answers their menu actions (none when the row
    // has no source of its own). parent: the window the refusals are shown over.
    static QList<QAction*> add(QMenu* menu, MvVideoModel* model, const QModelIndex& row,
                               QWidget* parent);
};
