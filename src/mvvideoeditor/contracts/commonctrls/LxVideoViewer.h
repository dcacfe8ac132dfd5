#pragma once

#include "MvPlatformExport.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

// Shows video frames with their display aspect kept (black bars around), or a still picture
// while the static mode holds. Frames come from the GUI thread (onUpdateVideo).
//
// Display aspect of a frame, first that applies: setAspectRatio() (1 = 4:3, 2 = 16:9), the
// view size given to setInputVideo(), the frame's own width and height.
class LX_COMMONCTRLS_EXPORT LxVideoViewer : public QWidget {
    Q_OBJECT
public:
    enum AspectRatio { AspectFromSource = 0, Aspect4x3 = 1, Aspect16x9 = 2 };

    explicit LxVideoViewer(QWidget* parent = nullptr);
    ~LxVideoViewer() override;

    // Drops the last frame (the viewer shows black, or the still picture when that is on).
    virtual void clearVideo();
    // On: show the picture at `path` (aspect kept) instead of frames; off: back to frames.
    virtual void setShowStaticPicture(bool on, const QString& path);
    bool isShowStaticPicture() const;
    QString staticPicturePath() const;

    // The size the frames are rendered at and how a 3D frame is packed (side by side or top
    // and bottom, full or half size).
    virtual void setInputVideo(const QSize& viewSize, bool is3D, bool topBottom, bool half);
    QSize inputViewSize() const;
    bool isInput3D() const;
    bool isInputTopBottom() const;
    bool isInputHalf() const;

    // The largest size with the display aspect of a frame (aspectNum:aspectDen when both are
    // positive, else the frame's own) that fits in the viewer as it now stands; the frame size
    // itself when the viewer has no size yet.
    virtual QSize calcVideoHint(const QSize& frameSize, int aspectNum, int aspectDen) const;
    // The size of that display aspect at the given view width.
    virtual QSize calcVideoHint(int width, const QSize& frameSize, int aspectNum,
                                int aspectDen) const;

    // Forces the display aspect: 1 = 4:3, 2 = 16:9, anything else = from the source.
    virtual void setAspectRatio(int ratio);
    int aspectRatio() const;

    // The last frame given (null after clearVideo()).
    QImage currentFrame() const;
    // Where the current frame (or still picture) is drawn, in widget coordinates.
    QRect videoRect() const;

    QSize sizeHint() const override;

public slots:
    virtual void onUpdateVideo(const QImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Draws the frame into `target`; derived viewers add their overlays after it.
    virtual void paintFrame(QPainter& painter, const QImage& frame, const QRect& target);
    // The rectangle with the display aspect of `picture` centred in `area`.
    QRect fitRect(const QSize& picture, const QRect& area, bool staticPicture) const;
    // The display aspect (width / height) used for the current frame; 0 when unknown.
    double displayAspect(const QSize& frameSize) const;

private:
    QImage m_frame;
    QImage m_staticPicture;
    QString m_staticPath;
    bool m_showStatic = false;
    QSize m_viewSize;
    bool m_is3D = false;
    bool m_topBottom = false;
    bool m_half = false;
    int m_aspectRatio = AspectFromSource;
};
