#pragma once

#include "MvPlatformExport.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QSet>

#include <memory>

class MvProfileItem;
class MvProfileModelItem;

// The output-profile catalogue: groups at the top level, profiles below them; one column.
// Every index's internal id carries the entry's identifier in its low 16 bits (IdMask), so
// two indexes name the same entry when those bits are equal. The shipped catalogue comes from
// the resources; user profiles live in a "User Profiles" group (always the last) and are kept
// in "userprofiles.json" in the user's config location.
//
// Roles: display = name, decoration = icon(), tool tip = description, Qt::UserRole = the
// identifier, Qt::UserRole + 1 = the kind (1 group, 2 profile).
class MV_PROFILE_EXPORT MvProfileModel : public QAbstractItemModel {
    Q_OBJECT
public:
    static constexpr quintptr IdMask = 0xFFFF;
    static constexpr int IdRole = Qt::UserRole;
    static constexpr int KindRole = Qt::UserRole + 1;
    // Identifier ranges: shipped profiles below FirstUserProfileId, user profiles from it,
    // groups from FirstGroupId.
    static constexpr int FirstUserProfileId = 0x4000;
    static constexpr int FirstGroupId = 0xF000;

    explicit MvProfileModel(QObject* parent = nullptr);
    // A catalogue from a given catalogue file and user-profile file (tests, other products).
    MvProfileModel(const QString& catalogueFile, const QString& userProfileFile,
                   QObject* parent = nullptr);
    ~MvProfileModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The profile of a catalogue index; null for an invalid index or a group.
    MvProfileItem* profileByModelIndex(const QModelIndex& index) const;
    // The default profile (MP4 H.264/AAC).
    QModelIndex defaultIndex() const;
    // The entry whose identifier is the low 16 bits of `id`; null when there is none.
    MvProfileModelItem* modelItemByModelIndexID(quintptr id) const;
    MvProfileModelItem* modelItemByIndex(const QModelIndex& index) const;
    QModelIndex indexOfProfileId(int id) const;
    // Case-insensitive; the first profile of that name.
    QModelIndex indexOfProfileName(const QString& name) const;
    QList<QModelIndex> allProfileIndexes() const;

    // Adds a user profile with the values of `profile` under `name` and saves the user
    // profiles. Invalid index (lastError() says why) for an empty name or when saving failed.
    QModelIndex addUserProfile(const MvProfileItem& profile, const QString& name);
    // Deletes a user profile: emits userprofileDelete(index) first, then removes the row and
    // saves. False (lastError() says why) for anything but a user profile, or when saving
    // failed (the profile is then kept).
    bool deleteUserProfile(const QModelIndex& index);
    // Renames a user profile and saves. False (lastError() says why) for anything but a user
    // profile, an empty name, or when saving failed (the old name is then kept).
    bool renameUserProfile(const QModelIndex& index, const QString& name);
    QString lastError() const;

    QString catalogueFilePath() const;
    QString userProfileFilePath() const;
    static QString defaultCatalogueFilePath();
    static QString defaultUserProfileFilePath();

signals:
    // A user profile is about to go; `index` is still valid while receivers run.
    void userprofileDelete(const QModelIndex& index);

private:
    void load();
    bool loadCatalogue();
    void loadUserProfiles();
    bool writeUserProfiles(const MvProfileItem* extra, const QString& extraIcon, int skipId,
                           QString* error) const;
    QModelIndex indexOfItem(MvProfileModelItem* item) const;
    MvProfileModelItem* userGroup() const;

    QString m_catalogueFile;
    QString m_userProfileFile;
    std::unique_ptr<MvProfileModelItem> m_root;
    QHash<int, MvProfileModelItem*> m_byId;
    int m_defaultId = 0;
    QString m_lastError;
    // User profiles refused when read (an unsafe extension), written back unchanged.
    QJsonArray m_refusedUserProfiles;
    QSet<int> m_refusedIds;
    mutable bool m_userFileDamaged = false;
};
