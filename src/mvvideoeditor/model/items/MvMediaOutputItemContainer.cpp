#include "MvMediaOutputItemContainer.h"

#include "MvVideoModel.h"

class MvMediaOutputItemContainer::MovingScope {
public:
    explicit MovingScope(bool& moving)
        : m_moving(moving) {
        m_moving = true;
    }
    ~MovingScope() { m_moving = false; }
    MovingScope(const MovingScope&) = delete;
    MovingScope& operator=(const MovingScope&) = delete;

private:
    bool& m_moving;
};

MvMediaOutputItemContainer::MvMediaOutputItemContainer(MvVideoModel* model, QObject* parent)
    : MvVideoModelItemContainer(model, parent) {}

MvMediaOutputItemContainer::~MvMediaOutputItemContainer() = default;

MvVideoModelItem::ItemType MvMediaOutputItemContainer::itemType() const {
    return Type_MediaOutputItemContainer;
}

QString MvMediaOutputItemContainer::name() const {
    return tr("Outputs");
}

QVariant MvMediaOutputItemContainer::data(const QString& key, int role) {
    if (key != QLatin1String(mvvideo_column_name))
        return {};
    if (role == Qt::DisplayRole)
        return name();
    if (role == Qt::CheckStateRole)
        return int(checkState());
    return {};
}

bool MvMediaOutputItemContainer::setData(const QString&, const QVariant&, int) {
    return false;
}

Qt::ItemFlags MvMediaOutputItemContainer::flags(const QString&) {
    return Qt::NoItemFlags;
}

bool MvMediaOutputItemContainer::removeChild(MvVideoModelItem* item) {
    const int row = itemIndex(item);
    if (row < 0 || itemCount() < 2)
        return false;
    if (itemCount() != 2 || m_moving)
        return MvVideoModelItemContainer::removeChild(item);

    // The second-last output goes: the container row disappears from under its media item,
    // whose own row then shows the remaining output.
    MvVideoModelItem* mediaItem = parentItem();
    const int ownRow = index();
    modelBeginRemoveRows(mediaItem, ownRow, ownRow);
    removeItem(item);
    modelEndRemoveRows();
    updateCheckStateFromChildren();
    if (mediaItem && model())
        model()->itemChanged(mediaItem);
    return true;
}

int MvMediaOutputItemContainer::moveChildTop(MvVideoModelItem* item) {
    MovingScope scope(m_moving);
    return MvVideoModelItemContainer::moveChildTop(item);
}

int MvMediaOutputItemContainer::moveChildUp(MvVideoModelItem* item) {
    MovingScope scope(m_moving);
    return MvVideoModelItemContainer::moveChildUp(item);
}

int MvMediaOutputItemContainer::moveChildDown(MvVideoModelItem* item) {
    MovingScope scope(m_moving);
    return MvVideoModelItemContainer::moveChildDown(item);
}

int MvMediaOutputItemContainer::moveChildBottom(MvVideoModelItem* item) {
    MovingScope scope(m_moving);
    return MvVideoModelItemContainer::moveChildBottom(item);
}
