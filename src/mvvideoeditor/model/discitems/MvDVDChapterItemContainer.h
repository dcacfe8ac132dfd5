#pragma once

#include "MvVideoModelItemContainer.h"

// The "Chapters" row under a DVD title: holds one chapter item per chapter. The row shows its
// name only, without a check box; its state follows the chapters and is reported to the title.
class MvDVDChapterItemContainer : public MvVideoModelItemContainer {
    Q_OBJECT

public:
    explicit MvDVDChapterItemContainer(MvVideoModel* model, QObject* parent = nullptr);

    ItemType itemType() const override;
    bool isContainDVDItem() override;
    // The translated "Chapters".
    QString name() const override;
    QVariant data(const QString& key, int role) override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) override;
};
