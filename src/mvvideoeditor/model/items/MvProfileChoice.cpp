/*
 * Copies a profile and its entry's name out of the catalogue into a choice that can be used
 * without it.
 */
#include "MvProfileChoice.h"

#include "MvProfileItem.h"
#include "MvProfileModel.h"
#include "MvProfileModelItem.h"

MvProfileChoice MvProfileChoice::fromCatalogue(const MvProfileModel* catalogue,
                                               const QModelIndex& index) {
    MvProfileChoice choice;
    // Stored before any lookup, so a choice without a profile still carries its index.
    choice.m_index = index;
    if (!catalogue)
        return choice;
    const MvProfileItem* profile = catalogue->profileByModelIndex(index);
    if (!profile)
        return choice;
    auto* copy = new MvProfileItem(profile);
    // The copy belongs to no thread: whichever thread drops the last choice deletes it.
    copy->moveToThread(nullptr);
    choice.m_profile.reset(copy);
    // When no entry is found the name stays empty, but the profile copy is kept.
    if (const MvProfileModelItem* entry = catalogue->modelItemByModelIndexID(index.internalId()))
        choice.m_entryName = entry->name();
    return choice;
}

QList<MvProfileChoice> MvProfileChoice::fromCatalogue(const MvProfileModel* catalogue,
                                                      const QList<QModelIndex>& indexes) {
    QList<MvProfileChoice> choices;
    choices.reserve(indexes.size());
    // Indexes without a profile are appended too, so choice n belongs to index n.
    for (const QModelIndex& index : indexes)
        choices.append(fromCatalogue(catalogue, index));
    return choices;
}
