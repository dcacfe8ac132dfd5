#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class MvMediaOutputItem;
class MvVideoModel;
class MvVideoModelItem;

// The output file names (base name + extension) of every output that the root's
// checkOutputFileNameUsablity walk reaches, kept up to date from the model's row
// notifications and the items' "Output Name" reports. It answers exactly what that walk would
// answer for the numbered candidates of a unique output name, without walking the tree: a
// count per name, and per base name and suffix the number below which every candidate is
// known to be taken, so that the thousandth "clip" costs what the first did.
// GUI thread only: loaders build their items without a model and never ask.
class MvOutputNameIndex : public QObject {
    Q_OBJECT

public:
    explicit MvOutputNameIndex(MvVideoModel* model);
    ~MvOutputNameIndex() override;

    // The first of baseName, "baseName(1)", "baseName(2)" ... that, joined with `suffix`, no
    // output in the tree has, the outputs below `exclude` not counted.
    QString usableBaseName(const MvVideoModelItem* exclude, const QString& baseName,
                           const QString& suffix);

    // An item reported a new output name: outputs of the index below it take their new names.
    void outputNameChanged(MvVideoModelItem* item);
    // Forgets everything and reads the whole tree again.
    void rebuild();

    // How many outputs in the tree have that file name (for tests).
    int useCount(const QString& fileName) const;

private slots:
    void onRowsInserted(const QModelIndex& parent, int first, int last);
    void onRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
    void onRowsRemoved(const QModelIndex& parent, int first, int last);

private:
    // Outputs below `item` that the root's name walk reaches, or (reachableOnly false) every
    // output item below it, hidden ones included.
    static void collectOutputs(const MvVideoModelItem* item, bool reachableOnly,
                               QList<const MvMediaOutputItem*>& outputs);
    static QString fileNameOf(const MvMediaOutputItem* output);

    MvVideoModelItem* itemOf(const QModelIndex& index) const;
    // The first-level item that holds `item`, null for the root.
    MvVideoModelItem* firstLevelAncestor(MvVideoModelItem* item) const;
    // Drops every output below `item` and takes the reachable ones again.
    void refreshSubtree(MvVideoModelItem* item);

    void add(const MvMediaOutputItem* output);
    void remove(const MvMediaOutputItem* output);
    bool taken(const QString& fileName, const QHash<QString, int>& own) const;

    MvVideoModel* m_model = nullptr;
    QHash<const MvMediaOutputItem*, QString> m_nameOf;
    QHash<QString, int> m_useCount;
    // Key base + '\n' + suffix: every numbered candidate below the value is taken.
    QHash<QString, int> m_takenBelow;
};
