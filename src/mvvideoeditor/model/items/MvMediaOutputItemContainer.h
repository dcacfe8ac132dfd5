#pragma once

#include "MvVideoModelItemContainer.h"

// The outputs of one media item. Its row ("Outputs") shows under the media item only while
// there are two or more outputs; removing the second-last output therefore removes the
// container row, and moves never hide it.
class MvMediaOutputItemContainer : public MvVideoModelItemContainer {
    Q_OBJECT

public:
    explicit MvMediaOutputItemContainer(MvVideoModel* model, QObject* parent = nullptr);
    ~MvMediaOutputItemContainer() override;

    ItemType itemType() const override;
    // The translated "Outputs".
    QString name() const override;
    QVariant data(const QString& key, int role) override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) override;

    // False for a stranger and for the only output.
    bool removeChild(MvVideoModelItem* item) override;
    int moveChildTop(MvVideoModelItem* item) override;
    int moveChildUp(MvVideoModelItem* item) override;
    int moveChildDown(MvVideoModelItem* item) override;
    int moveChildBottom(MvVideoModelItem* item) override;

    // True while one of the moves runs (between its remove and its re-insert).
    bool isMoving() const { return m_moving; }

private:
    // Sets `moving` for the lifetime of one move.
    class MovingScope;

    bool m_moving = false;
};
