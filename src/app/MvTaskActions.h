#pragma once

#include <QObject>
#include <QVector>

class MvVideoModel;
class MvVideoView;
class QAction;
class QActionGroup;
class QWidget;

// The commands of the main window, with their texts, shortcuts and icons, enabled from the
// task model's predicates for the view's selection.
class MvTaskActions : public QObject {
    Q_OBJECT

public:
    enum Id {
        AddFiles,
        AddFolder,
        Remove,
        RemoveAll,
        MoveUp,
        MoveDown,
        MoveTop,
        MoveBottom,
        Merge,
        AddOutput,
        ApplyProfileToAll,
        CheckAll,
        CheckNone,
        OpenOutputFolder,
        Convert,
        ListMode,
        ReportMode,
        Quit,
        Properties,
        OpenContainingFolder,
        SaveListAs,
        OpenList,
        Undo,
        Count
    };

    // The actions are children of `owner` (the window), so their shortcuts work there.
    explicit MvTaskActions(QWidget* owner);

    QAction* action(Id id) const { return m_actions.at(id); }

    // Enables each action for the model's state and the view's selection; while a conversion
    // runs (`converting`), the commands that change the list are off.
    void update(MvVideoModel* model, MvVideoView* view, bool converting);

    // (Re)sets the texts and tool tips in the current language.
    void retranslate();

private:
    QAction* make(Id id, const char* objectName, const QString& iconName, int standardIcon);

    QVector<QAction*> m_actions;
    QActionGroup* m_modeGroup = nullptr;
};
