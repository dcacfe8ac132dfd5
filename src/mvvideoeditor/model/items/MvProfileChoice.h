#pragma once

#include <QList>
#include <QModelIndex>
#include <QString>

#include <memory>

class MvProfileItem;
class MvProfileModel;

// A profile of the catalogue as an item being built needs it: the catalogue index the item
// keeps, and a copy of the profile's values and of its entry's name. Taken on the GUI thread,
// so that a loader thread builds items from it without ever reading the catalogue (which the
// user may change meanwhile). Copies share the profile copy; it is never changed.
class MvProfileChoice {
public:
    MvProfileChoice() = default;

    // GUI thread. A choice without profile when `catalogue` is null or `index` names none.
    static MvProfileChoice fromCatalogue(const MvProfileModel* catalogue, const QModelIndex& index);
    static QList<MvProfileChoice> fromCatalogue(const MvProfileModel* catalogue,
                                                const QList<QModelIndex>& indexes);

    // Stored by the item as it stands; never dereferenced off the GUI thread.
    QModelIndex index() const { return m_index; }
    // The copied values, null when there is no profile.
    const MvProfileItem* profile() const { return m_profile.get(); }
    // The name of the catalogue entry.
    QString entryName() const { return m_entryName; }

private:
    QModelIndex m_index;
    std::shared_ptr<const MvProfileItem> m_profile;
    QString m_entryName;
};
