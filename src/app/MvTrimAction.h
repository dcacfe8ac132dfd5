#pragma once

#include <QModelIndex>
#include <QObject>

#include <functional>

class MvVideoModel;
class MvVideoModelItem;
class MvVideoView;
class QAction;
class QWidget;

// The window's "Trim…" command: opens the trim dialog on the list's current row and puts the
// result into the list, a new trimmed row for a plain source, or the rebuilt trimmed row in
// place of the one edited (also when a segment of it was current).
class MvTrimAction : public QObject {
    Q_OBJECT

public:
    // The profile new segment outputs take when the row has none of its own.
    using ProfileSource = std::function<QModelIndex()>;

    // The action is a child of `owner` (the window), so its shortcut works there.
    MvTrimAction(QWidget* owner, MvVideoModel* model, MvVideoView* view, ProfileSource profile);

    QAction* action() const { return m_action; }

    // Enabled when the current row may be trimmed and no conversion runs.
    void update(bool converting);
    void retranslate();

    // Opens the dialog on `index` and applies what the user accepted; false when nothing
    // changed in the list.
    bool trimIndex(const QModelIndex& index);

public slots:
    // Trims the view's current row.
    void trimCurrent();

private:
    QModelIndex profileFor(MvVideoModelItem* item) const;

    QWidget* m_owner = nullptr;
    MvVideoModel* m_model = nullptr;
    MvVideoView* m_view = nullptr;
    ProfileSource m_profile;
    QAction* m_action = nullptr;
};
