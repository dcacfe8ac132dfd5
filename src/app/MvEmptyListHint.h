#pragma once

#include <QLabel>

class QAbstractItemModel;
class QAbstractItemView;

// Says how to begin while the task list is empty: a text over the middle of the list that
// lets clicks and drops through to the list, and goes away with the first row.
class MvEmptyListHint : public QLabel {
    Q_OBJECT

public:
    explicit MvEmptyListHint(QAbstractItemView* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void follow();

    QAbstractItemView* m_view;
};
