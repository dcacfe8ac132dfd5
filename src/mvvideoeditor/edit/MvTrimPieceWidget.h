#pragma once

#include "MvVideoEditorExport.h"

#include <QFrame>
#include <QImage>
#include <QTime>

#include <memory>

namespace Ui {
class MvTrimPieceWidget;
}

class MvTrimMediaItem;
class QTimeEdit;

// One row of the trim dialog's segment list: the picture of the segment's first frame, its
// name, its start, end and duration (editable time fields while the row is current, plain
// labels otherwise) and a bar that marks the segment within the whole source.
//
// Times are whole seconds. Edits through the time fields keep 0 <= start and
// start + minimum length <= end <= maximum: a value out of bounds puts the field back to the
// nearest allowed one. Only edits by the user are signalled; the setters below are silent.
class MVVIDEOEDITOR_EXPORT MvTrimPieceWidget : public QFrame {
    Q_OBJECT

public:
    explicit MvTrimPieceWidget(QWidget* parent = nullptr);
    ~MvTrimPieceWidget() override;

    // Stores the values, names the row, gives the time fields and the bar the range
    // 0 ... maximum and shows start and end.
    void setupPiece(const QString& name, int maximum, int start, int end, int minimumLength,
                    MvTrimMediaItem* segmentItem);
    void setPieceName(const QString& text);
    QString pieceName() const;

    // The picture painted into the row; `realFrame` tells a decoded frame of the source from
    // a placeholder.
    void setThumbnail(const QImage& image, bool realFrame);
    QImage thumbnail() const { return m_thumbnail; }
    bool isRealFrame() const { return m_realFrame; }

    int maximum() const { return m_maximum; }
    int trimStart() const { return m_start; }
    int trimEnd() const { return m_end; }
    int minimumLength() const { return m_minimumLength; }
    // The segment of the edited trimmed item this row stands for; null for a new row.
    MvTrimMediaItem* segmentItem() const { return m_segmentItem; }

    // True: the time fields replace the labels (the current row).
    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }

public slots:
    // Silent setters used when the dialog moves the range (bar handles, buttons).
    void onTrimStartChanged(int value);
    void onTrimEndChanged(int value);

    void onTimeTrimStartChanged(const QTime& time);
    void onTimeTrimEndChanged(const QTime& time);
    void onTimeTrimDurationChanged(const QTime& time);

signals:
    void trimStartChanged(int value);
    void trimEndChanged(int value);
    void itemClicked(MvTrimPieceWidget* pItem);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refreshStart();
    void refreshEnd();
    void refreshDuration();
    // Shows `seconds` in a time field without reacting to it as an edit.
    void showTime(QTimeEdit* edit, int seconds);
    void setFieldTime(QTimeEdit* edit, int seconds);
    bool paintThumbnail();

    std::unique_ptr<Ui::MvTrimPieceWidget> ui;
    int m_maximum = 0;
    int m_start = 0;
    int m_end = 0;
    int m_minimumLength = 1;
    bool m_realFrame = false;
    bool m_editable = false;
    bool m_filling = false;
    QImage m_thumbnail;
    MvTrimMediaItem* m_segmentItem = nullptr;
};
