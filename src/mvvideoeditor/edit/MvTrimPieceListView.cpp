/*
 * Keeps a scrolling column of rows in two parallel orders, the layout's and m_pieces', and changes
 * both together on insert, move and remove. A row's click signal ends in procItemClicked, which
 * closes the old current row, opens the new one and emits currentItemChanged. Scrolling to a row
 * needs its final geometry, so the row is remembered in m_revealRow and a short timer reveals it
 * after the layout pass. Names are derived from positions and have to be renewed whenever
 * positions shift.
 */
#include "MvTrimPieceListView.h"

#include "MvTrimPieceWidget.h"

#include <QApplication>
#include <QFrame>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

MvTrimPieceListView::MvTrimPieceListView(QWidget* parent)
    : QScrollArea(parent) {
    setWidgetResizable(true);
    m_content = new QFrame(this);
    m_content->setObjectName(QStringLiteral("smsListContent"));
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setAutoFillBackground(false);
    m_layout = new QVBoxLayout(m_content);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // The stretch stays the last layout item. It pushes the rows to the top when they do not fill
    // the view, and with nothing in front of the rows, layout index i equals list index i.
    m_layout->addStretch();
    setWidget(m_content);
}

MvTrimPieceListView::~MvTrimPieceListView() {
    m_current = nullptr;
    // Deleting a row also takes it out of the layout and out of m_content's children, so the base
    // class does not delete it a second time.
    while (!m_pieces.isEmpty())
        delete m_pieces.takeLast();
}

MvTrimPieceWidget* MvTrimPieceListView::pieceAt(int i) const {
    return i >= 0 && i < m_pieces.size() ? m_pieces.at(i) : nullptr;
}

int MvTrimPieceListView::indexOfPiece(const MvTrimPieceWidget* row) const {
    if (!row)
        return -1;
    // Only addresses are compared, so the cast changes nothing in the row.
    return int(m_pieces.indexOf(const_cast<MvTrimPieceWidget*>(row)));
}

bool MvTrimPieceListView::containsPiece(const MvTrimPieceWidget* row) const {
    return indexOfPiece(row) >= 0;
}

int MvTrimPieceListView::totalDuration() const {
    int total = 0;
    for (const MvTrimPieceWidget* row : m_pieces)
        total += row->trimEnd() - row->trimStart();
    return total;
}

MvTrimPieceWidget* MvTrimPieceListView::appendPiece(int maximum, int start, int end,
                                                    int minimumLength,
                                                    MvTrimMediaItem* segmentItem) {
    return insertPieceAt(int(m_pieces.size()), maximum, start, end, minimumLength, segmentItem);
}

MvTrimPieceWidget* MvTrimPieceListView::insertPieceAfter(MvTrimPieceWidget* row, int maximum,
                                                         int start, int end, int minimumLength,
                                                         MvTrimMediaItem* segmentItem) {
    // An unknown row gives -1 and the new row goes to the top; a row at index 1 puts the new one
    // at 2.
    const int at = indexOfPiece(row);
    MvTrimPieceWidget* piece =
        insertPieceAt(at < 0 ? 0 : at + 1, maximum, start, end, minimumLength, segmentItem);
    // insertPieceAt names the row after the row count, which is wrong anywhere but at the end, and
    // the rows behind it have moved down by one.
    renumberPieces();
    return piece;
}

MvTrimPieceWidget* MvTrimPieceListView::insertPieceAt(int position, int maximum, int start, int end,
                                                      int minimumLength,
                                                      MvTrimMediaItem* segmentItem) {
    auto* piece = new MvTrimPieceWidget(m_content);
    // The count is read before the row enters the list: with three rows present the new one
    // becomes "Segment 4".
    piece->setupPiece(pieceName(int(m_pieces.size()) + 1), maximum, start, end, minimumLength,
                      segmentItem);
    connect(piece, &MvTrimPieceWidget::itemClicked, this, &MvTrimPieceListView::procItemClicked);
    m_layout->insertWidget(position, piece);
    m_pieces.insert(position, piece);
    // A child created under a parent that is already visible stays hidden until it is shown.
    piece->show();
    return piece;
}

bool MvTrimPieceListView::removePiece(MvTrimPieceWidget* row, bool selectNeighbour) {
    const int at = indexOfPiece(row);
    if (at < 0)
        return false;
    // Found before the removal shifts the indexes. The last row takes the one above; for the only
    // row pieceAt(-1) gives null, so selecting the neighbour then means no current row.
    MvTrimPieceWidget* neighbour = at < m_pieces.size() - 1 ? pieceAt(at + 1) : pieceAt(at - 1);
    m_layout->removeWidget(row);
    m_pieces.removeAt(at);
    // Must come before the delete, because procItemClicked still switches the old current row back
    // to labels. Receivers of currentItemChanged already see the list without the row.
    if (selectNeighbour)
        procItemClicked(neighbour);
    if (m_current == row) // not handed on: the list has no current row any more
        procItemClicked(nullptr);
    delete row;
    renumberPieces();
    return true;
}

bool MvTrimPieceListView::movePieceUp(MvTrimPieceWidget* row) {
    return movePiece(row, -1);
}

bool MvTrimPieceListView::movePieceDown(MvTrimPieceWidget* row) {
    return movePiece(row, +1);
}

bool MvTrimPieceListView::movePiece(MvTrimPieceWidget* row, int offset) {
    const int at = indexOfPiece(row);
    const int to = at + offset;
    // The test of `at` is needed beside that of `to`: an unknown row moved down has at = -1 and to
    // = 0, which looks like a valid target.
    if (at < 0 || to < 0 || to >= m_pieces.size())
        return false;
    m_layout->removeWidget(row);
    m_pieces.removeAt(at);
    // The target index counts places after the removal. With A, B, C, moving A down leaves B, C,
    // and inserting at 1 gives B, A, C.
    m_layout->insertWidget(to, row);
    m_pieces.insert(to, row);
    // The layout places the row on the next pass; reveal it after that.
    m_revealRow = row;
    QTimer::singleShot(1, this, &MvTrimPieceListView::procEnsureMoveItemVisible);
    renumberPieces();
    return true;
}

void MvTrimPieceListView::renumberPieces() {
    for (int i = 0; i < m_pieces.size(); ++i)
        m_pieces.at(i)->setPieceName(pieceName(i + 1));
}

// A second click on the current row stops at the first test, so receivers get no repeated signal.
// m_current is set before the signal, so currentPiece() already returns the new row inside a
// connected slot.
void MvTrimPieceListView::procItemClicked(MvTrimPieceWidget* pItem) {
    if (pItem == m_current)
        return;
    if (m_current)
        markCurrent(m_current, false);
    m_current = pItem;
    if (m_current)
        markCurrent(m_current, true);
    emit currentItemChanged(pItem);
    if (pItem) {
        // Enough for a row that already has its place; the timer below repeats it for one that has
        // not.
        revealPiece(pItem);
        // A row inserted just now has its place only after the next layout pass.
        m_revealRow = pItem;
        QTimer::singleShot(1, this, &MvTrimPieceListView::procEnsureMoveItemVisible);
    }
}

void MvTrimPieceListView::markCurrent(MvTrimPieceWidget* row, bool current) {
    row->setEditable(current);
    row->setProperty("currentSel", current ? QStringLiteral("1") : QString());
    // The default look; a host's style sheet may restyle the property.
    row->setAutoFillBackground(current);
    row->setBackgroundRole(current ? QPalette::Midlight : QPalette::Window);
    // Polishing the row with its children is skipped when no sheet could react to the property.
    if (isStyledBySheet())
        repolish(row);
    row->update();
}

bool MvTrimPieceListView::isStyledBySheet() const {
    if (qApp && !qApp->styleSheet().isEmpty())
        return true;
    // The walk starts at the list itself and goes up through its parents.
    for (const QWidget* w = this; w; w = w->parentWidget())
        if (!w->styleSheet().isEmpty())
            return true;
    return false;
}

void MvTrimPieceListView::repolish(QWidget* widget) {
    // Style rules on a dynamic property are evaluated when a widget is polished: polish the
    // row and what it holds again (cheaper than setting a sheet on the whole list).
    QStyle* style = widget->style();
    style->unpolish(widget);
    style->polish(widget);
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        child->style()->unpolish(child);
        child->style()->polish(child);
    }
}

void MvTrimPieceListView::procEnsureMoveItemVisible() {
    // Taken and cleared first, so when two timers are pending the first reveals the newest row and
    // the second finds null. The QPointer turns null if the row was deleted in the meantime, and
    // containsPiece covers a row no longer in the list.
    MvTrimPieceWidget* row = m_revealRow;
    m_revealRow = nullptr;
    if (row && containsPiece(row))
        revealPiece(row);
}

// Row geometry and scroll value share the content's coordinates. With a view 200 high scrolled to
// 100, a row at 40 scrolls to 40. A row at 280 that is 60 high ends below 300, so its top is made
// visible with a margin of 60, which scrolls to about 140. A row fully in view moves nothing.
void MvTrimPieceListView::revealPiece(MvTrimPieceWidget* row) {
    const QRect area = row->geometry();
    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();
    if (area.top() < top)
        verticalScrollBar()->setValue(area.top());
    else if (area.bottom() > bottom)
        ensureVisible(0, area.top(), 0, area.height());
}

QString MvTrimPieceListView::pieceName(int position) {
    return tr("Segment %1").arg(position);
}
