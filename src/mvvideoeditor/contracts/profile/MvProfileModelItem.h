#pragma once

#include "MvPlatformExport.h"

#include <QList>
#include <QPixmap>
#include <QString>

#include <memory>

class MvProfileItem;

// One entry of the profile catalogue: a group (kind 1) or a profile (kind 2). Entries are
// built and owned by MvProfileModel; a group owns its profile entries, a profile entry owns
// its MvProfileItem.
class MV_PROFILE_EXPORT MvProfileModelItem {
public:
    enum Kind { Group = 1, Profile = 2 };

    // A group entry.
    MvProfileModelItem(int id, const QString& name, const QString& iconKey);
    // A profile entry; takes ownership of `profile`.
    explicit MvProfileModelItem(MvProfileItem* profile, const QString& iconKey);
    ~MvProfileModelItem();
    MvProfileModelItem(const MvProfileModelItem&) = delete;
    MvProfileModelItem& operator=(const MvProfileModelItem&) = delete;

    int id() const;
    int kind() const;
    QString name() const;
    void setName(const QString& name);
    QString description() const;
    QString iconKey() const;
    // Small (16x16) and large (48x48) pictures of the entry, scaled by the zoom factor.
    QPixmap icon() const;
    QPixmap iconLarge() const;

    // The profile of a profile entry; null for a group.
    MvProfileItem* profile() const;

    MvProfileModelItem* parentItem() const;
    int row() const;
    int childCount() const;
    MvProfileModelItem* child(int row) const;
    void appendChild(MvProfileModelItem* child);
    // Unlinks and deletes the child at `row`.
    void removeChild(int row);

private:
    int m_id = 0;
    int m_kind = Group;
    QString m_name;
    QString m_iconKey;
    std::unique_ptr<MvProfileItem> m_profile;
    MvProfileModelItem* m_parent = nullptr;
    QList<MvProfileModelItem*> m_children;
    mutable QPixmap m_icon;
    mutable QPixmap m_iconLarge;
};
