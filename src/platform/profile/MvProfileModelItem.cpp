/*
 * A node of the profile tree: either a group, with a name and an icon key, or an entry that owns
 * one MvProfileItem. Nodes own their children and delete them, while the link to the parent is set
 * by appendChild. Pictures are drawn when first asked for and then kept.
 */
#include "MvProfileModelItem.h"

#include "MvProfileIcons.h"
#include "MvProfileItem.h"

MvProfileModelItem::MvProfileModelItem(int id, const QString& name, const QString& iconKey)
    : m_id(id)
    , m_kind(Group)
    , m_name(name)
    , m_iconKey(iconKey) {}

// Id and name are copied here, so later changes to the profile do not reach the entry by
// themselves.
MvProfileModelItem::MvProfileModelItem(MvProfileItem* profile, const QString& iconKey)
    : m_id(profile ? profile->id() : 0)
    , m_kind(Profile)
    , m_name(profile ? profile->name() : QString())
    , m_iconKey(iconKey)
    , m_profile(profile) {}

MvProfileModelItem::~MvProfileModelItem() {
    qDeleteAll(m_children);
}

int MvProfileModelItem::id() const {
    return m_id;
}

int MvProfileModelItem::kind() const {
    return m_kind;
}

QString MvProfileModelItem::name() const {
    return m_name;
}

// Leaves the owned profile's name alone; the caller has to set that too.
void MvProfileModelItem::setName(const QString& name) {
    m_name = name;
}

QString MvProfileModelItem::description() const {
    return m_profile ? m_profile->description() : QString();
}

QString MvProfileModelItem::iconKey() const {
    return m_iconKey;
}

QPixmap MvProfileModelItem::icon() const {
    if (m_icon.isNull())
        m_icon = MvProfileIcons::draw(m_iconKey, MvProfileIcons::Small);
    return m_icon;
}

QPixmap MvProfileModelItem::iconLarge() const {
    if (m_iconLarge.isNull())
        m_iconLarge = MvProfileIcons::draw(m_iconKey, MvProfileIcons::Large);
    return m_iconLarge;
}

MvProfileItem* MvProfileModelItem::profile() const {
    return m_profile.get();
}

MvProfileModelItem* MvProfileModelItem::parentItem() const {
    return m_parent;
}

// Searches the parent's list on each call, so the row stays right after a sibling is removed. An
// item without a parent reports 0.
int MvProfileModelItem::row() const {
    return m_parent ? int(m_parent->m_children.indexOf(const_cast<MvProfileModelItem*>(this))) : 0;
}

int MvProfileModelItem::childCount() const {
    return int(m_children.size());
}

MvProfileModelItem* MvProfileModelItem::child(int row) const {
    return (row >= 0 && row < m_children.size()) ? m_children.at(row) : nullptr;
}

// Takes ownership: the child must come from `new` and have no other parent.
void MvProfileModelItem::appendChild(MvProfileModelItem* child) {
    if (!child)
        return;
    child->m_parent = this;
    m_children.append(child);
}

void MvProfileModelItem::removeChild(int row) {
    if (row < 0 || row >= m_children.size())
        return;
    // Deletes the child with everything below it.
    delete m_children.takeAt(row);
}
