#pragma once

#include <QHash>
#include <QObject>
#include <QRect>
#include <QString>

class MvVideoModelItem;
class MvVideoView;
class QModelIndex;
class QPainter;

// How the last conversion went for each row, as the host reports it: a small badge ("Done",
// "Failed", "Cancelled", "Not started") drawn at the right of the row's output cell in both
// modes, with the reason of a failure as its tool tip. A row's result goes with its item.
class MvRowResults : public QObject {
    Q_OBJECT

public:
    // Same values as MvVideoView::RowResult.
    enum Result { None = 0, Done = 1, Failed = 2, Cancelled = 3, NotStarted = 4 };

    explicit MvRowResults(QObject* parent = nullptr);

    void set(const MvVideoModelItem* item, Result result, const QString& toolTip);
    void clear();
    Result result(const MvVideoModelItem* item) const;
    QString toolTip(const MvVideoModelItem* item) const;
    bool isEmpty() const { return m_results.isEmpty(); }

    // The badge of a row (any column of it) in viewport coordinates; invalid without one.
    QRect badgeRect(const MvVideoView* view, const QModelIndex& index) const;
    void paint(QPainter* painter, const MvVideoView* view, const QModelIndex& index) const;

    static QString text(Result result);

private:
    struct Entry {
        Result result = None;
        QString toolTip;
    };
    const Entry* entryOf(const MvVideoView* view, const QModelIndex& index) const;

    QHash<const QObject*, Entry> m_results;
};
