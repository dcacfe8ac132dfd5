#pragma once

#include "MvVideoModelItemContainer.h"

#include <QString>

// A loaded CUE sheet: its tracks are the children; its name is the sheet's file name.
class MvCUEItem : public MvVideoModelItemContainer {
    Q_OBJECT

public:
    explicit MvCUEItem(MvVideoModel* model, QObject* parent = nullptr);

    ItemType itemType() const override;
    // "File Name" shows the sheet's name as text and as tool tip, with the decoration picture
    // and a three-state check box; nothing else answers.
    QVariant data(const QString& key, int role) override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) override;

    // The absolute path of the sheet the tracks were read from.
    QString sheetPath() const { return m_sheetPath; }
    void setSheetPath(const QString& path) { m_sheetPath = path; }

private:
    QString m_sheetPath;
};
