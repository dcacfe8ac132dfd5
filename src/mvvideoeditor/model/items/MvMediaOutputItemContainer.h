#pragma once

#include "MvVideoModelItemContainer.h"

#include <QModelIndex>

class MvMediaOutputItem;
class MvProfileItem;
class QWidget;
struct COOutput;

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

    // The outputs of `owner` (a media, merged or trimmed item): the container and its first
    // output both take `owner` as Qt parent, so that they follow it between threads.
    static MvMediaOutputItemContainer* createFor(MvVideoModel* model, MvVideoModelItem* owner);
    // Appends one more output (without a profile). With the second output the container row
    // appears under the owner at `ownRow`.
    void appendOutput(int ownRow);
    // The n-th output item, null when there is none.
    MvMediaOutputItem* outputItem(int n) const;
    // Whether the container row shows (two or more outputs, or one of them moving).
    bool showsRow() const { return itemCount() >= 2 || m_moving; }
    // The outputs, or only the checked ones.
    int countOutputs(bool checkedOnly) const;
    // The n-th output record, or the n-th checked one; null when there is none.
    COOutput* nthOutput(int n, bool checkedOnly) const;

    // The owner's row shows its only output in the output columns; with two or more outputs
    // these answer nothing.
    static bool isOutputKey(const QString& key);
    QModelIndex singleProfileIndex() const;
    // Sets the profile of the only output; false with two or more outputs.
    bool setSingleProfileIndex(const QModelIndex& profileIndex, const MvProfileItem* profile,
                               bool skipOwnerCheck, bool quiet, QString& message);
    // The owner's profile, output and 3D columns changed.
    void notifyOwnerProfileChanged();
    QVariant singleOutputData(const QString& key, int role) const;
    // Profile and output name of the only output; a new output name repaints the owner's cell.
    bool setSingleOutputData(const QString& key, const QVariant& value, int role);
    Qt::ItemFlags singleOutputFlags(const QString& key) const;
    // A name the owner itself holds in its only output stays usable for the owner.
    bool isOwnerFileNameUsable(MvVideoModelItem* exclude, const QString& fileName) const;
    // Prepares the only output; nothing to do with two or more.
    bool prepareSingleConvert(const QString& outputDir, QWidget* parent);

private:
    // Sets `moving` for the lifetime of one move.
    class MovingScope;

    bool m_moving = false;
};
