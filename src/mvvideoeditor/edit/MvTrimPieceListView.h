#pragma once

#include "MvVideoEditorExport.h"

#include <QList>
#include <QPointer>
#include <QScrollArea>

class MvTrimMediaItem;
class MvTrimPieceWidget;
class QFrame;
class QVBoxLayout;

// The trim dialog's vertical list of segment rows. It owns the rows; their order in the layout
// always equals the list order, and their names follow their positions ("Segment 1" at the
// top). At most one row is current: it alone shows editable time fields.
class MVVIDEOEDITOR_EXPORT MvTrimPieceListView : public QScrollArea {
    Q_OBJECT

public:
    explicit MvTrimPieceListView(QWidget* parent = nullptr);
    ~MvTrimPieceListView() override;

    int pieceCount() const { return int(m_pieces.size()); }
    // Null outside 0 ... count - 1.
    MvTrimPieceWidget* pieceAt(int i) const;
    // -1 when the row is not in the list.
    int indexOfPiece(const MvTrimPieceWidget* row) const;
    bool containsPiece(const MvTrimPieceWidget* row) const;
    MvTrimPieceWidget* currentPiece() const { return m_current; }
    // Sum of end - start over all rows.
    int totalDuration() const;

    // A new row at the end, named after the new row count.
    MvTrimPieceWidget* appendPiece(int maximum, int start, int end, int minimumLength,
                                   MvTrimMediaItem* segmentItem);
    // A new row right after `row` (at the top when `row` is null or not in the list); the rows
    // are numbered again.
    MvTrimPieceWidget* insertPieceAfter(MvTrimPieceWidget* row, int maximum, int start, int end,
                                        int minimumLength, MvTrimMediaItem* segmentItem);
    // Removes and deletes the row; with `selectNeighbour` the next row (the previous one for
    // the last row) becomes current first. False when the row is not in the list.
    bool removePiece(MvTrimPieceWidget* row, bool selectNeighbour);
    // One place up or down; false at the top or bottom or when the row is not in the list.
    bool movePieceUp(MvTrimPieceWidget* row);
    bool movePieceDown(MvTrimPieceWidget* row);
    // Every row is named "Segment <position from 1>".
    void renumberPieces();

public slots:
    // Makes the row current (null: none) and emits currentItemChanged; nothing when it is
    // current already.
    void procItemClicked(MvTrimPieceWidget* pItem);
    // Scrolls the row moved last into view and forgets it.
    void procEnsureMoveItemVisible();

signals:
    void currentItemChanged(MvTrimPieceWidget* pItem);

private:
    MvTrimPieceWidget* insertPieceAt(int position, int maximum, int start, int end,
                                     int minimumLength, MvTrimMediaItem* segmentItem);
    bool movePiece(MvTrimPieceWidget* row, int offset);
    void markCurrent(MvTrimPieceWidget* row, bool current);
    // Whether a style sheet (the application's or an ancestor's) styles the rows.
    bool isStyledBySheet() const;
    static void repolish(QWidget* widget);
    void revealPiece(MvTrimPieceWidget* row);
    static QString pieceName(int position);

    QFrame* m_content = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QList<MvTrimPieceWidget*> m_pieces;
    MvTrimPieceWidget* m_current = nullptr;
    QPointer<MvTrimPieceWidget> m_revealRow;
};
