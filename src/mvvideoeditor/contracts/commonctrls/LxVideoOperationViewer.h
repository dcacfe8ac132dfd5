#pragma once

#include "LxVideoViewer.h"
#include "MvPlatformExport.h"

#include <QRect>
#include <QSize>

// A video viewer with a focus rectangle drawn over the frame: the crop rectangle on an
// original picture, the watermark rectangle on a rendered one.
//
// The rectangle lives in the logical coordinates given by setLogicVideo() (source or output
// pixels), stays inside the logical frame and is never smaller than the smallest focus size.
// The user moves it by dragging its inside, resizes it by dragging an edge or a corner, and
// moves it by one logical pixel with the arrow keys; each such change emits
// focusRectChanged(). The onFocus...Changed() setters move it from the program's side, may
// clamp or adjust the value (to keep an aspect ratio) and never emit; focusRect() answers what
// they accepted. A null rectangle (corners (0, 0) and (-1, -1)) means none: nothing is drawn
// until the setters give it a width and a height.
class LX_COMMONCTRLS_EXPORT LxVideoOperationViewer : public LxVideoViewer {
    Q_OBJECT
public:
    explicit LxVideoOperationViewer(QWidget* parent = nullptr);
    ~LxVideoOperationViewer() override;

    // The logical frame (its size and display aspect aspectNum:aspectDen, the size's own
    // when either is not positive), the focus rectangle in it and the smallest focus size.
    void setLogicVideo(const QSize& logicalSize, int aspectNum, int aspectDen,
                       const QRect& focusRect, const QSize& smallestFocus);
    QSize logicSize() const;
    QSize smallestFocus() const;

    // Whether the focus rectangle is drawn and can be dragged.
    void setShowFocusZone(bool on);
    bool isShowFocusZone() const;
    // Whether the frame outside the focus rectangle is darkened.
    void setMaskUnfocusZone(bool on);
    bool isMaskUnfocusZone() const;

    // The focus rectangle as it now stands, in logical coordinates.
    QRect focusRect() const;

    // Keep the focus rectangle at w:h in logical pixels (ByLogic) or as shown on the screen,
    // display aspect applied (ByView). With init false and keep on, the rectangle is fitted to
    // the ratio at once (around its centre, inside the frame) and focusRectChanged() follows
    // when it changed; with init true the rectangle is left as it stands.
    void setFocusZoneKeepAspectRatioByLogic(bool keep, int w, int h, bool init);
    void setFocusZoneKeepAspectRatioByView(bool keep, int w, int h, bool init);
    bool isKeepAspectRatio() const;
    // The kept ratio as logical width / logical height; 0 while the ratio is not kept.
    double keptLogicalRatio() const;

    // How a 3D frame is packed; the view size stays as it is.
    void update3DInput(bool is3D, bool topBottom, bool half);

    // Back to the state of a new viewer: no frame, no logical frame, no rectangle.
    void reset();

    // The logical rectangle as drawn in widget coordinates, and the logical point under a
    // widget position (both empty or (-1, -1) without a logical frame).
    QRect focusRectOnWidget() const;
    QPoint logicPointAt(const QPoint& widgetPos) const;

public slots:
    void onFocusLeftChanged(int left);
    void onFocusTopChanged(int top);
    void onFocusWidthChanged(int width);
    void onFocusHeightChanged(int height);
    void onFocusRectChanged(const QRect& rect);

signals:
    void focusRectChanged(const QRect& rect);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    enum Grip {
        GripNone = 0,
        GripLeft = 1,
        GripTop = 2,
        GripRight = 4,
        GripBottom = 8,
        GripMove = 16
    };

    QRect frameArea() const;
    int gripAt(const QPoint& widgetPos) const;
    void updateCursor(int grip);
    QRect clampedMove(const QRect& rect) const;
    QRect resized(const QRect& start, int grip, const QPoint& logicPos) const;
    QRect fittedToRatio(const QRect& rect) const;
    void setKeepRatio(bool keep, double logicalRatio, bool init);
    void commitUserRect(const QRect& rect);

    QSize m_logicSize;
    int m_aspectNum = 0;
    int m_aspectDen = 0;
    QRect m_focus;
    QSize m_smallest{1, 1};
    bool m_showFocus = false;
    bool m_maskUnfocus = false;
    double m_keepRatio = 0.0;

    int m_dragGrip = GripNone;
    QPoint m_dragStartLogic;
    QRect m_dragStartRect;
};
