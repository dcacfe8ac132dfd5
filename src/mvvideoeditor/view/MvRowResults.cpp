/*
 * Remembers how each task item ended and paints that outcome as a rounded badge on the item's row.
 * Results are keyed by item pointer, so they follow an item when its row moves. Painting looks up
 * the entry through the view's model, places the badge in the output column and fills it by
 * outcome. Setting or clearing a result does not repaint here; that is left to the caller.
 */
#include "MvRowResults.h"

#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "MvVideoView.h"

#include <QPainter>
#include <QPainterPath>

MvRowResults::MvRowResults(QObject* parent)
    : QObject(parent) {}

void MvRowResults::set(const MvVideoModelItem* item, Result result, const QString& toolTip) {
    if (!item)
        return;
    if (result == None) {
        m_results.remove(item);
        return;
    }
    if (!m_results.contains(item)) {
        // Drops the entry together with the item; otherwise a new item allocated at the same
        // address would inherit the old result.
        connect(item, &QObject::destroyed, this, [this](QObject* gone) { m_results.remove(gone); });
    }
    m_results.insert(item, {result, toolTip});
}

void MvRowResults::clear() {
    // The keys are dereferenced here, which relies on destroyed items having removed themselves
    // already.
    for (auto it = m_results.constBegin(); it != m_results.constEnd(); ++it)
        disconnect(it.key(), &QObject::destroyed, this, nullptr);
    m_results.clear();
}

MvRowResults::Result MvRowResults::result(const MvVideoModelItem* item) const {
    // An item without an entry yields a default-constructed Entry.
    return m_results.value(item).result;
}

QString MvRowResults::toolTip(const MvVideoModelItem* item) const {
    return m_results.value(item).toolTip;
}

QString MvRowResults::text(Result result) {
    switch (result) {
    case Done:
        return tr("Done");
    case Failed:
        return tr("Failed");
    case Cancelled:
        return tr("Cancelled");
    case NotStarted:
        return tr("Not started");
    default:
        return QString();
    }
}

// Any column of a row finds the same entry, because the lookup goes through column 0. The returned
// pointer lasts only until m_results is next changed.
const MvRowResults::Entry* MvRowResults::entryOf(const MvVideoView* view,
                                                 const QModelIndex& index) const {
    const MvVideoModel* model = view ? qobject_cast<const MvVideoModel*>(view->model()) : nullptr;
    if (!model || !index.isValid() || m_results.isEmpty())
        return nullptr;
    const auto found = m_results.constFind(model->itemByModelIndex(index.siblingAtColumn(0)));
    return found == m_results.constEnd() ? nullptr : &found.value();
}

QRect MvRowResults::badgeRect(const MvVideoView* view, const QModelIndex& index) const {
    const Entry* entry = entryOf(view, index);
    if (!entry)
        return QRect();
    // The cast holds because entryOf returned an entry only after checking the model's type.
    const auto* model = static_cast<const MvVideoModel*>(view->model());
    int column = model->keyColumn(MvVideoModelItem::mvvideo_column_output);
    if (column < 0)
        column = 0;
    const QRect cell = view->visualRect(index.siblingAtColumn(column));
    if (!cell.isValid())
        return QRect();
    const QFontMetrics metrics(view->font());
    const int height = metrics.height() + 4;
    // The 14 extra pixels pad the text, and the cap keeps the badge inside the cell. Text 30 wide
    // gives 44, but a cell 40 wide limits it to 36.
    const int width =
        qMin(metrics.horizontalAdvance(text(entry->result)) + 14, qMax(0, cell.width() - 4));
    QRect badge(0, 0, width, height);
    // For a badge 20 high, list mode needs a cell over 60 high and leaves 10 below the badge;
    // otherwise it is centred, 5 from the top of a cell 30 high.
    badge.moveRight(cell.right() - 4);
    // In list mode the name sits in the middle of the tall cell: the badge goes below it.
    if (view->viewMode() == MvVideoView::Mode_List && cell.height() > 3 * height)
        badge.moveBottom(cell.bottom() - height / 2);
    else
        badge.moveTop(cell.top() + (cell.height() - height) / 2);
    return badge;
}

void MvRowResults::paint(QPainter* painter, const MvVideoView* view,
                         const QModelIndex& index) const {
    const Entry* entry = entryOf(view, index);
    const QRect badge = badgeRect(view, index);
    // A badge under 8 pixels wide has no room for readable text, so none is drawn.
    if (!entry || !badge.isValid() || badge.width() < 8)
        return;
    QColor fill;
    switch (entry->result) {
    case Done:
        fill = QColor(0x2e, 0x7d, 0x32);
        break;
    case Failed:
        fill = QColor(0xc6, 0x28, 0x28);
        break;
    // Cancelled and not started share the neutral colour.
    default:
        fill = QColor(0x6b, 0x72, 0x80);
        break;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // A radius of half the height makes the ends semicircular.
    path.addRoundedRect(QRectF(badge), badge.height() / 2.0, badge.height() / 2.0);
    painter->fillPath(path, fill);
    painter->setPen(Qt::white);
    // badgeRect measured with the view's font, so the text must be drawn with it.
    painter->setFont(view->font());
    painter->drawText(
        badge, Qt::AlignCenter,
        view->fontMetrics().elidedText(text(entry->result), Qt::ElideRight, badge.width() - 6));
    painter->restore();
}
