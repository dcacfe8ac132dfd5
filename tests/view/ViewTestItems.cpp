#include "ViewTestItems.h"

#include "MvVideoModel.h"

#include <cstring>

ViewTestItem::ViewTestItem(MvVideoModel* model, const QString& name)
    : MvVideoModelItemContainer(model)
    , m_outputName(name + QStringLiteral(".mp4"))
    , m_resolution(QStringLiteral("320*240")) {
    setName(name);
    const QByteArray path = QByteArray("ufile:/media/") + name.toUtf8();
    // One byte less than the array is copied. m_input starts zeroed, so the last byte stays 0 and
    // a name too long for the field is cut but still terminated.
    std::strncpy(m_input.path, path.constData(), sizeof(m_input.path) - 1);
    m_output.width = 1280;
    m_output.height = 720;
}

ViewTestItem::~ViewTestItem() = default;

void ViewTestItem::setOutputSize(int width, int height) {
    m_output.width = width;
    m_output.height = height;
}

QVariant ViewTestItem::data(const QString& key, int role) {
    // The name cell is settled completely in this block, since it is the one that also answers the
    // check state. The cells below share the role test that follows.
    if (key == QLatin1String(mvvideo_column_name)) {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return name();
        if (role == Qt::CheckStateRole)
            return int(checkState());
        return QVariant();
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    if (key == QLatin1String(mvvideo_column_resolution))
        return m_resolution;
    if (key == QLatin1String(mvvideo_column_duration))
        return QStringLiteral("00:00:02");
    if (key == QLatin1String(mvvideo_column_trimmed_length))
        return QStringLiteral("00:00:02");
    if (key == QLatin1String(mvvideo_column_output))
        return m_outputName;
    if (key == QLatin1String(mvvideo_column_profile))
        return QStringLiteral("Test profile");
    return QVariant();
}

bool ViewTestItem::setData(const QString& key, const QVariant& value, int role) {
    if (key == QLatin1String(mvvideo_column_name) && role == Qt::CheckStateRole) {
        setCheckState(Qt::CheckState(value.toInt()));
        return true;
    }
    // An edit of the name column's text matches neither branch and returns false.
    if (key == QLatin1String(mvvideo_column_output) && role == Qt::EditRole) {
        m_outputName = value.toString();
        if (model())
            model()->itemDataChanged(this, mvvideo_column_output);
        return true;
    }
    return false;
}

Qt::ItemFlags ViewTestItem::flags(const QString& key) {
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (key == QLatin1String(mvvideo_column_name))
        result |= Qt::ItemIsUserCheckable;
    if (key == QLatin1String(mvvideo_column_output))
        result |= Qt::ItemIsEditable;
    if (key == QLatin1String(mvvideo_column_profile) && m_profileEditable)
        result |= Qt::ItemIsEditable;
    return result;
}

CIInput* ViewTestItem::input() {
    return m_playable ? &m_input : nullptr;
}

QModelIndex ViewTestItem::profileIndex() const {
    return m_profileIndex;
}

bool ViewTestItem::setProfileIndex(const QModelIndex& profileIndex, const MvProfileItem*, bool,
                                   bool, QString&) {
    // Counted even when the index equals the stored one, so a test can tell a repeated call from
    // none. setStoredProfileIndex() sets the start value without counting.
    ++m_setProfileCalls;
    m_profileIndex = profileIndex;
    if (model())
        model()->itemDataChanged(this, mvvideo_column_profile);
    return true;
}

int ViewTestItem::outputCount(bool) const {
    return m_hasOutput ? 1 : 0;
}

COOutput* ViewTestItem::output(int n, bool) {
    // One output at most: n = 1 gives null even when m_hasOutput is set, in step with
    // outputCount().
    return (m_hasOutput && n == 0) ? &m_output : nullptr;
}

namespace viewtest {

QImage thumbnail(const QColor& color) {
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

QList<ViewTestItem*> fillModel(MvVideoModel* model, int count, int withChildrenEvery,
                               int childCount) {
    QList<ViewTestItem*> rows;
    QList<MvVideoModelItem*> items;
    rows.reserve(count);
    items.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto* row = new ViewTestItem(model, QStringLiteral("row %1").arg(i));
        // Steps of 37 degrees keep neighbouring hues apart: rows 0, 1 and 2 get 0, 37 and 74, and
        // row 10 wraps from 370 to 10.
        row->setThumbnail(thumbnail(QColor::fromHsv((i * 37) % 360, 120, 200)));
        // The test for > 0 comes first because a remainder by 0 is undefined. With 2, rows 0, 2, 4
        // and so on get children.
        if (withChildrenEvery > 0 && i % withChildrenEvery == 0) {
            for (int c = 0; c < childCount; ++c) {
                auto* child = new ViewTestItem(model, QStringLiteral("row %1.%2").arg(i).arg(c));
                child->setThumbnail(thumbnail(Qt::darkCyan));
                row->appendItem(child);
            }
        }
        rows << row;
        items << row;
    }
    // Children are already attached here, so whole subtrees enter the model together; -1 appends
    // after the existing rows.
    model->rootItem()->insertChildren(items, -1);
    return rows;
}

} // namespace viewtest
