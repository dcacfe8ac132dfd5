#pragma once

#include "MvVideoModelItemContainer.h"

// A loaded DVD disc or VIDEO_TS folder: its sources are the children. The name is given by the
// loader; the disc's root path is the tool tip of the name cell.
class MvDVDItem : public MvVideoModelItemContainer {
    Q_OBJECT

public:
    explicit MvDVDItem(MvVideoModel* model, QObject* parent = nullptr);

    ItemType itemType() const override;
    bool isContainDVDItem() override;
    QVariant data(const QString& key, int role) override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) override;

    QString discPath() const { return m_discPath; }
    void setDiscPath(const QString& path) { m_discPath = path; }

    // Reorder the sources without telling the model (the disc is not in the tree yet):
    // longest first, or by the number that ends each item path.
    void sortByDuration();
    void sortByNumber();

private:
    QString m_discPath;
};
