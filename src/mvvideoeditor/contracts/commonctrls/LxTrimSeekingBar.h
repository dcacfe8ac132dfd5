#pragma once

#include "MvPlatformExport.h"

#include <QAbstractSlider>
#include <QWidget>

// A bar with a play position and two trim handles, all in whole seconds.
//
// The user drags the position (or clicks the groove, or uses the arrow, Page and Home/End
// keys): actionTriggered() comes first, then valueChanged(). Dragging a trim handle emits
// trimStartChanged() or trimEndChanged() for each new value; the handles never cross and
// stay at least the minimum distance apart. The onTrim...Changed() setters move the handles
// without emitting.
class LX_COMMONCTRLS_EXPORT LxTrimSeekingBar : public QWidget {
    Q_OBJECT
public:
    explicit LxTrimSeekingBar(QWidget* parent = nullptr);
    ~LxTrimSeekingBar() override;

    void setRange(int min, int max);
    int minimum() const;
    int maximum() const;

    // Places both handles; minDistance is the smallest distance kept between them (1 or
    // more). Does not emit.
    void setTrimStartEnd(int start, int end, int minDistance);
    int trimStart() const;
    int trimEnd() const;

    int value() const;
    int pageStep() const;
    bool isSliderDown() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    // The play position; emits valueChanged() when it changes.
    void setValue(int value);
    void onTrimStartChanged(int start);
    void onTrimEndChanged(int end);
    // Moves the end handle to start + length.
    void onTrimLengthChanged(int length);

signals:
    void trimStartChanged(int value);
    void trimEndChanged(int value);
    void actionTriggered(int action);
    void valueChanged(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum Part { PartNone, PartPosition, PartTrimStart, PartTrimEnd };

    QRect grooveRect() const;
    int xOf(int value) const;
    int valueAt(int x) const;
    Part partAt(const QPoint& pos) const;
    void userMovePosition(int value, QAbstractSlider::SliderAction action);
    void userMoveStart(int value);
    void userMoveEnd(int value);

    int m_min = 0;
    int m_max = 100;
    int m_value = 0;
    int m_start = 0;
    int m_end = 100;
    int m_minDistance = 1;
    Part m_drag = PartNone;
};
