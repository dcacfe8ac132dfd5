/*
 * Offers the profiles to Qt views as a tree of two levels, groups and the profiles in them, built
 * from a read-only catalogue and a file of user profiles. m_root owns the items, while m_byId
 * finds them by id; both must change together. An index carries a kind and an id instead of a
 * pointer, so each access goes through m_byId and an id that is gone yields null. Adding, renaming
 * and deleting write the user file as part of the change, and a failed write leaves the tree as it
 * was with the reason in m_lastError.
 */
#include "MvProfileModel.h"

#include "MvProfileItem.h"
#include "MvProfileJson.h"
#include "MvProfileModelItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcProfile, "mv.profile")

namespace {

// Must fit in 16 bits, because internalIdOf puts the kind above them, and must stay clear of the
// catalogue groups, which count up from FirstGroupId.
constexpr int kUserGroupId = 0xFFFE;
// No profile or group may use 0: the lookup by index treats it as "no item", and catalogue loading
// refuses ids of 0 or less.
constexpr int kRootId = 0;
const QString kShippedCatalogue = QStringLiteral(":/profile/catalogue.json");

// The id sits in the low bits and the kind from bit 16 up: a kind of 1 with id 101 gives 65536 +
// 101 = 65637. modelItemByModelIndexID masks the kind off again.
quintptr internalIdOf(const MvProfileModelItem* item) {
    return (quintptr(item->kind()) << 16) | (quintptr(item->id()) & MvProfileModel::IdMask);
}

// Used when a user profile has no icon key of its own and none can be taken from the profile it
// was copied from.
QString fallbackIconKey(const MvProfileItem& profile) {
    return profile.soundOnly ? QStringLiteral("audio:User:#607d8b")
                             : QStringLiteral("film:User:#607d8b");
}

} // namespace

MvProfileModel::MvProfileModel(QObject* parent)
    : MvProfileModel(defaultCatalogueFilePath(), defaultUserProfileFilePath(), parent) {}

// Loading happens here and reports no failure to the caller: the model then exists with whatever
// could be read, at least the empty user group, and lastError tells why.
MvProfileModel::MvProfileModel(const QString& catalogueFile, const QString& userProfileFile,
                               QObject* parent)
    : QAbstractItemModel(parent)
    , m_catalogueFile(catalogueFile)
    , m_userProfileFile(userProfileFile) {
    load();
}

MvProfileModel::~MvProfileModel() = default;

QString MvProfileModel::defaultCatalogueFilePath() {
    return kShippedCatalogue;
}

// The folder need not exist yet; writeUserProfiles creates it before the first save.
QString MvProfileModel::defaultUserProfileFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/userprofiles.json");
}

QString MvProfileModel::catalogueFilePath() const {
    return m_catalogueFile;
}

QString MvProfileModel::userProfileFilePath() const {
    return m_userProfileFile;
}

QString MvProfileModel::lastError() const {
    return m_lastError;
}

// The order matters. The catalogue comes first, so that its ids are taken before user profiles are
// checked against m_byId and the user group ends up as the last row. The group must be in m_byId
// before loadUserProfiles asks for it through userGroup(). No reset signals are sent, which suits
// the call from the constructor, when no view is attached yet.
void MvProfileModel::load() {
    m_root = std::make_unique<MvProfileModelItem>(kRootId, QString(), QString());
    m_byId.clear();
    m_defaultId = 0;
    loadCatalogue();
    auto* users = new MvProfileModelItem(kUserGroupId, tr("User Profiles"),
                                         QStringLiteral("group:User:#607d8b"));
    m_root->appendChild(users);
    m_byId.insert(kUserGroupId, users);
    loadUserProfiles();
}

// On false no catalogue group was added; load() goes on regardless, so the user profiles stay
// available.
bool MvProfileModel::loadCatalogue() {
    QFile file(m_catalogueFile);
    if (!file.open(QIODevice::ReadOnly)) {
        m_lastError = tr("Cannot read the profile catalogue %1: %2")
                          .arg(QDir::toNativeSeparators(m_catalogueFile), file.errorString());
        qCWarning(lcProfile).noquote() << m_lastError;
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    // True both for text that does not parse and for valid JSON whose top level is not an object,
    // such as an array.
    if (!doc.isObject()) {
        m_lastError = tr("The profile catalogue %1 is damaged: %2")
                          .arg(QDir::toNativeSeparators(m_catalogueFile), parseError.errorString());
        qCWarning(lcProfile).noquote() << m_lastError;
        return false;
    }
    const QJsonObject catalogue = doc.object();
    // A missing "default" gives 0, which matches no profile, and defaultIndex then falls back to
    // the first one.
    m_defaultId = catalogue.value(QStringLiteral("default")).toInt();
    const QJsonArray groups = catalogue.value(QStringLiteral("groups")).toArray();
    int groupId = FirstGroupId;
    for (const QJsonValue& groupValue : groups) {
        const QJsonObject group = groupValue.toObject();
        const QString groupName = group.value(QStringLiteral("name")).toString();
        // Group ids follow the position in the file, the first being FirstGroupId + 1, so they
        // change when groups are reordered and should not be stored.
        auto* groupItem = new MvProfileModelItem(++groupId, groupName,
                                                 group.value(QStringLiteral("icon")).toString());
        m_root->appendChild(groupItem);
        m_byId.insert(groupItem->id(), groupItem);
        const QJsonArray profiles = group.value(QStringLiteral("profiles")).toArray();
        for (const QJsonValue& profileValue : profiles) {
            // Held by a unique_ptr until it is accepted, so that each `continue` below frees the
            // profile.
            auto profile = std::make_unique<MvProfileItem>();
            QString iconKey;
            MvProfileJson::read(profileValue.toObject(), *profile, &iconKey);
            const int id = profile->id();
            // Catalogue ids run from 1 to FirstUserProfileId - 1, which keeps them apart from
            // those given to user profiles. Of two entries with the same id the first one stays.
            if (id <= 0 || id >= FirstUserProfileId || m_byId.contains(id)) {
                qCWarning(lcProfile)
                    << "catalogue profile skipped, bad or repeated id" << id << profile->name();
                continue;
            }
            if (!MvProfileJson::isPlainExtension(profile->extension)) {
                qCWarning(lcProfile) << "catalogue profile skipped, bad extension"
                                     << profile->extension << profile->name();
                continue;
            }
            if (const QString why = MvProfileJson::problemOf(*profile); !why.isEmpty()) {
                qCWarning(lcProfile) << "catalogue profile skipped:" << why << profile->name();
                continue;
            }
            profile->setGroupName(groupName);
            profile->setUserProfile(false);
            // The entry takes over the profile and copies its id and name while it is constructed,
            // so both have to be set before this line.
            auto* entry = new MvProfileModelItem(profile.release(), iconKey);
            groupItem->appendChild(entry);
            m_byId.insert(id, entry);
        }
    }
    return true;
}

// A missing file is normal, no user profile having been saved yet, and leaves m_lastError alone. A
// faulty entry costs only itself, whereas a file that cannot be opened or parsed yields no user
// profiles at all.
void MvProfileModel::loadUserProfiles() {
    QFile file(m_userProfileFile);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        m_lastError = tr("Cannot read the user profiles %1: %2")
                          .arg(QDir::toNativeSeparators(m_userProfileFile), file.errorString());
        qCWarning(lcProfile).noquote() << m_lastError;
        // An unreadable file is treated like a damaged one: the next save must first copy it
        // aside, and is refused if that copy fails.
        m_userFileDamaged = true;
        return;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!doc.isObject()) {
        m_lastError =
            tr("The user profiles %1 are damaged: %2")
                .arg(QDir::toNativeSeparators(m_userProfileFile), parseError.errorString());
        qCWarning(lcProfile).noquote() << m_lastError;
        m_userFileDamaged = true;
        return;
    }
    MvProfileModelItem* users = userGroup();
    const QJsonArray profiles = doc.object().value(QStringLiteral("profiles")).toArray();
    for (const QJsonValue& value : profiles) {
        auto profile = std::make_unique<MvProfileItem>();
        QString iconKey;
        MvProfileJson::read(value.toObject(), *profile, &iconKey);
        const int id = profile->id();
        // User ids lie from FirstUserProfileId up to, but not including, FirstGroupId. m_byId
        // already holds the catalogue and the groups, so a clash with those is caught as well.
        if (id < FirstUserProfileId || id >= FirstGroupId || m_byId.contains(id) ||
            profile->name().isEmpty()) {
            qCWarning(lcProfile) << "user profile skipped, bad or repeated id" << id;
            continue;
        }
        const QString problem = MvProfileJson::problemOf(*profile);
        if (!MvProfileJson::isPlainExtension(profile->extension) || !problem.isEmpty()) {
            // Its files could land outside the output folder, or its values cannot be
            // encoded: refused, the others still load.
            const QString why =
                problem.isEmpty()
                    ? tr("The user profile \"%1\" is left out: its extension \"%2\" "
                         "is not a plain file extension such as \".mp4\".")
                          .arg(profile->name(), profile->extension)
                    : tr("The user profile \"%1\" is left out: %2.").arg(profile->name(), problem);
            qCWarning(lcProfile).noquote() << why;
            // Reasons are collected one per line, so an earlier message, such as one about the
            // catalogue, is not overwritten.
            m_lastError = m_lastError.isEmpty() ? why : m_lastError + QLatin1Char('\n') + why;
            // Kept as it was in the file, so that saving the others does not lose it.
            m_refusedUserProfiles.append(value);
            // The id stays reserved: the entry goes back into the file on each save, and
            // addUserProfile must not give its id to another profile.
            m_refusedIds.insert(id);
            continue;
        }
        profile->setGroupName(users->name());
        // This flag is what renameUserProfile and deleteUserProfile test before they change
        // anything.
        profile->setUserProfile(true);
        if (iconKey.isEmpty())
            iconKey = fallbackIconKey(*profile);
        auto* entry = new MvProfileModelItem(profile.release(), iconKey);
        users->appendChild(entry);
        m_byId.insert(id, entry);
    }
}

MvProfileModelItem* MvProfileModel::userGroup() const {
    return m_byId.value(kUserGroupId);
}

// The upper bound of `row` is checked by child(), which returns null past the end. An invalid
// parent stands for the hidden root, whose children are the groups.
QModelIndex MvProfileModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0)
        return {};
    const MvProfileModelItem* parentItem =
        parent.isValid() ? modelItemByIndex(parent) : m_root.get();
    if (!parentItem)
        return {};
    const MvProfileModelItem* item = parentItem->child(row);
    return item ? createIndex(row, 0, internalIdOf(item)) : QModelIndex();
}

// A group's parent is the root, which views never see, so groups report an invalid parent. For a
// profile, the row in the result is the group's own row among the groups, not the profile's.
QModelIndex MvProfileModel::parent(const QModelIndex& child) const {
    const MvProfileModelItem* item = modelItemByIndex(child);
    if (!item)
        return {};
    const MvProfileModelItem* parentItem = item->parentItem();
    if (!parentItem || parentItem == m_root.get())
        return {};
    return createIndex(parentItem->row(), 0, internalIdOf(parentItem));
}

// Follows Qt's convention that only column 0 has children. An invalid parent gives the number of
// groups, a profile gives 0.
int MvProfileModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0)
        return 0;
    const MvProfileModelItem* item = parent.isValid() ? modelItemByIndex(parent) : m_root.get();
    return item ? item->childCount() : 0;
}

int MvProfileModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant MvProfileModel::data(const QModelIndex& index, int role) const {
    const MvProfileModelItem* item = modelItemByIndex(index);
    if (!item)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return item->name();
    case Qt::DecorationRole:
        return item->icon();
    case Qt::ToolTipRole:
        return item->kind() == MvProfileModelItem::Profile ? item->description() : item->name();
    case IdRole:
        return item->id();
    case KindRole:
        return item->kind();
    default:
        return {};
    }
}

// Groups can be expanded but not selected, so a selection in a view lands on profiles alone.
Qt::ItemFlags MvProfileModel::flags(const QModelIndex& index) const {
    const MvProfileModelItem* item = modelItemByIndex(index);
    if (!item)
        return Qt::NoItemFlags;
    if (item->kind() == MvProfileModelItem::Group)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

// The index of a deleted profile gives null here, but only until addUserProfile hands out the same
// id again, as it takes the lowest free one.
MvProfileModelItem* MvProfileModel::modelItemByModelIndexID(quintptr id) const {
    const int key = int(id & IdMask);
    return key == kRootId ? nullptr : m_byId.value(key);
}

// Indexes of another model, a proxy on top of this one included, are refused; the caller has to
// map them to this model first.
MvProfileModelItem* MvProfileModel::modelItemByIndex(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return modelItemByModelIndexID(index.internalId());
}

// Null for a group. The model keeps ownership, and the pointer ends with the profile when
// deleteUserProfile removes it.
MvProfileItem* MvProfileModel::profileByModelIndex(const QModelIndex& index) const {
    const MvProfileModelItem* item = modelItemByIndex(index);
    return item ? item->profile() : nullptr;
}

// The root gives an invalid index, which is how Qt names the top level.
QModelIndex MvProfileModel::indexOfItem(MvProfileModelItem* item) const {
    if (!item || item == m_root.get())
        return {};
    return createIndex(item->row(), 0, internalIdOf(item));
}

// Falls back to the first profile in tree order when the catalogue names no default or that
// profile was skipped; invalid only when there are no profiles.
QModelIndex MvProfileModel::defaultIndex() const {
    const QModelIndex chosen = indexOfProfileId(m_defaultId);
    if (chosen.isValid())
        return chosen;
    const QList<QModelIndex> all = allProfileIndexes();
    return all.isEmpty() ? QModelIndex() : all.first();
}

QModelIndex MvProfileModel::indexOfProfileId(int id) const {
    MvProfileModelItem* item = m_byId.value(id);
    if (!item || item->kind() != MvProfileModelItem::Profile)
        return {};
    return indexOfItem(item);
}

// Ignores case and outer blanks in `name`. The first match in tree order wins, so a catalogue
// profile hides a user profile of the same name, the user group being last.
QModelIndex MvProfileModel::indexOfProfileName(const QString& name) const {
    const QString wanted = name.trimmed();
    for (int g = 0; g < m_root->childCount(); ++g) {
        MvProfileModelItem* group = m_root->child(g);
        for (int p = 0; p < group->childCount(); ++p) {
            MvProfileModelItem* item = group->child(p);
            if (item->name().compare(wanted, Qt::CaseInsensitive) == 0)
                return indexOfItem(item);
        }
    }
    return {};
}

QList<QModelIndex> MvProfileModel::allProfileIndexes() const {
    QList<QModelIndex> result;
    for (int g = 0; g < m_root->childCount(); ++g) {
        MvProfileModelItem* group = m_root->child(g);
        for (int p = 0; p < group->childCount(); ++p)
            result.append(indexOfItem(group->child(p)));
    }
    return result;
}

// Writes the user profiles as they would stand with `extra` added (may be null) and the
// profile `skipId` left out; the file is replaced only when it was written completely.
bool MvProfileModel::writeUserProfiles(const MvProfileItem* extra, const QString& extraIcon,
                                       int skipId, QString* error) const {
    // Starting from the refused entries puts them back unchanged, ahead of the others.
    QJsonArray profiles = m_refusedUserProfiles;
    const MvProfileModelItem* users = userGroup();
    for (int i = 0; users && i < users->childCount(); ++i) {
        const MvProfileModelItem* entry = users->child(i);
        if (entry->id() != skipId)
            profiles.append(MvProfileJson::write(*entry->profile(), entry->iconKey()));
    }
    if (extra)
        profiles.append(MvProfileJson::write(*extra, extraIcon));
    QJsonObject root;
    // Written for the file's sake; loadUserProfiles does not look at it.
    root.insert(QStringLiteral("version"), 1);
    root.insert(QStringLiteral("profiles"), profiles);

    const QString folder = QFileInfo(m_userProfileFile).absolutePath();
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = tr("Cannot save the user profiles: the folder %1 cannot be created.")
                         .arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // A damaged file is kept aside before it is first replaced, so nothing in it is lost.
    if (m_userFileDamaged) {
        const QString aside = m_userProfileFile + QStringLiteral(".damaged");
        // QFile::copy does not overwrite, so an older ".damaged" file has to go first. If the copy
        // fails, saving stops here with the damaged file still in place.
        QFile::remove(aside);
        if (!QFile::copy(m_userProfileFile, aside)) {
            if (error)
                *error = tr("Cannot keep the damaged user profiles as %1.")
                             .arg(QDir::toNativeSeparators(aside));
            return false;
        }
        // Cleared once the copy exists; otherwise the next save would replace that copy with the
        // good file written below.
        m_userFileDamaged = false;
    }
    // QSaveFile writes to a temporary file and puts it in place in commit(), so a failure at any
    // of the three steps leaves the previous file intact.
    QSaveFile file(m_userProfileFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(root).toJson()) < 0 ||
        !file.commit()) {
        if (error)
            *error = tr("Cannot save the user profiles to %1: %2")
                         .arg(QDir::toNativeSeparators(m_userProfileFile), file.errorString());
        return false;
    }
    return true;
}

// Returns the new entry's index, or an invalid one with the reason in m_lastError. The passed
// profile is not changed; a copy gets the new id, name, group and flag.
QModelIndex MvProfileModel::addUserProfile(const MvProfileItem& profile, const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        m_lastError = tr("Please enter a name for the profile.");
        return {};
    }
    // Takes the lowest free id, so gaps left by deleted profiles are filled: with the first and
    // third ids in use, the second is chosen. Reaching FirstGroupId means the range is full.
    int id = FirstUserProfileId;
    while (id < FirstGroupId && (m_byId.contains(id) || m_refusedIds.contains(id)))
        ++id;
    if (id >= FirstGroupId) {
        m_lastError = tr("There is no room for another user profile.");
        return {};
    }

    // The picture of the profile it was made from, when that is in the catalogue.
    QString iconKey = fallbackIconKey(profile);
    // `profile` still carries the id of the one it came from. That id may also belong to a group
    // or to nothing, hence the test of the kind.
    if (const MvProfileModelItem* origin = m_byId.value(profile.id())) {
        if (origin->kind() == MvProfileModelItem::Profile && !origin->iconKey().isEmpty())
            iconKey = origin->iconKey();
    }
    MvProfileModelItem* users = userGroup();
    auto copy = std::make_unique<MvProfileItem>(&profile);
    copy->setId(id);
    copy->setName(trimmed);
    copy->setGroupName(users->name());
    copy->setUserProfile(true);
    QString error;
    // Saved before the tree is touched, so a failure needs no undoing and views get no signal. -1
    // means that no entry is left out.
    if (!writeUserProfiles(copy.get(), iconKey, -1, &error)) {
        m_lastError = error;
        qCWarning(lcProfile).noquote() << error;
        return {};
    }

    const QModelIndex groupIndex = indexOfItem(users);
    const int row = users->childCount();
    // The new row goes to the end: with two user profiles present it is row 2. Qt requires the
    // tree to change between beginInsertRows and endInsertRows, not before.
    beginInsertRows(groupIndex, row, row);
    auto* entry = new MvProfileModelItem(copy.release(), iconKey);
    users->appendChild(entry);
    m_byId.insert(id, entry);
    endInsertRows();
    m_lastError.clear();
    return indexOfItem(entry);
}

bool MvProfileModel::renameUserProfile(const QModelIndex& index, const QString& name) {
    MvProfileModelItem* entry = modelItemByIndex(index);
    if (!entry || entry->kind() != MvProfileModelItem::Profile ||
        !entry->profile()->isUserProfile()) {
        m_lastError = tr("Only user profiles can be renamed.");
        return false;
    }
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        m_lastError = tr("Please enter a name for the profile.");
        return false;
    }
    const QString before = entry->profile()->name();
    // The name is kept twice, in the profile, which is what gets written, and in the entry, which
    // is what data() shows. Both change before the write because writeUserProfiles reads the tree,
    // and both are put back if it fails.
    entry->profile()->setName(trimmed);
    entry->setName(trimmed);
    QString error;
    if (!writeUserProfiles(nullptr, QString(), -1, &error)) {
        entry->profile()->setName(before);
        entry->setName(before);
        m_lastError = error;
        qCWarning(lcProfile).noquote() << error;
        return false;
    }
    const QModelIndex at = indexOfItem(entry);
    emit dataChanged(at, at);
    m_lastError.clear();
    return true;
}

bool MvProfileModel::deleteUserProfile(const QModelIndex& index) {
    MvProfileModelItem* entry = modelItemByIndex(index);
    if (!entry || entry->kind() != MvProfileModelItem::Profile ||
        !entry->profile()->isUserProfile()) {
        m_lastError = tr("Only user profiles can be deleted.");
        return false;
    }
    const int id = entry->id();
    QString error;
    // The file is written without this profile while the tree still has it, so a failed write
    // leaves everything in place.
    if (!writeUserProfiles(nullptr, QString(), id, &error)) {
        m_lastError = error;
        qCWarning(lcProfile).noquote() << error;
        return false;
    }
    // Receivers compare the index while the profile still exists.
    emit userprofileDelete(index);
    // Looked up again because a receiver of the signal may have changed the model; if the profile
    // is already gone, the work is done.
    entry = m_byId.value(id);
    if (!entry)
        return true;
    MvProfileModelItem* group = entry->parentItem();
    const int row = entry->row();
    beginRemoveRows(indexOfItem(group), row, row);
    // Taken out of m_byId before removeChild deletes the entry, so that the map never holds a
    // dangling pointer. Both belong between beginRemoveRows and endRemoveRows.
    m_byId.remove(id);
    group->removeChild(row);
    endRemoveRows();
    m_lastError.clear();
    return true;
}
