#pragma once

#include <QModelIndex>
#include <QObject>

class MvVideoView;

// Watches the task list for a left double-click on the File Name cell of a row in report
// mode, on the name after the cell's check box and thumbnail (which act on their own), and
// reports the row once the view has handled the click.
class MvNameCellDoubleClick : public QObject {
    Q_OBJECT

public:
    explicit MvNameCellDoubleClick(MvVideoView* view);

signals:
    // The row (column 0) that was double-clicked.
    void activated(QModelIndex index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isOnNameText(const QModelIndex& cell, const QPoint& position) const;

    MvVideoView* m_view;
    QObject* m_viewport;
};
