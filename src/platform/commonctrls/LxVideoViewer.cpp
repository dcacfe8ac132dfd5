/*
 * Paints the latest decoded frame, or a still picture in its place, centred on black at its
 * display shape. The setters store their values and ask for a repaint; paintEvent then works out
 * the target through videoRect and fitRect afresh, so no rectangle is kept that could go stale. An
 * aspect of 0.0 means "unknown" throughout and leads to an empty rectangle or a fallback size. The
 * calcVideoHint overloads answer a caller's question about sizes from their arguments and do not
 * look at the stored ratio or input size.
 */
#include "LxVideoViewer.h"

#include "LxResourceMgr.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {

double aspectOf(const QSize& size) {
    return (size.width() > 0 && size.height() > 0) ? double(size.width()) / size.height() : 0.0;
}

// An explicit ratio wins over the pixel shape when both of its parts are positive: 720x576 with
// 16:9 gives 1.78, with 0:0 it gives 1.25.
double aspectOf(const QSize& frameSize, int aspectNum, int aspectDen) {
    if (aspectNum > 0 && aspectDen > 0)
        return double(aspectNum) / aspectDen;
    return aspectOf(frameSize);
}

int atLeastOne(double value) {
    return qMax(1, int(std::lround(value)));
}

} // namespace

LxVideoViewer::LxVideoViewer(QWidget* parent)
    : QWidget(parent) {
    // Qt no longer clears the widget before painting, so paintEvent has to cover the whole exposed
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

LxVideoViewer::~LxVideoViewer() = default;

void LxVideoViewer::onUpdateVideo(const QImage& image) {
    // The frame is kept even while the still picture is shown, so switching that off brings up the
    // newest frame at once.
    m_frame = image;
    if (!m_showStatic)
        update();
}

void LxVideoViewer::clearVideo() {
    m_frame = QImage();
    update();
}

void LxVideoViewer::setShowStaticPicture(bool on, const QString& path) {
    m_showStatic = on;
    m_staticPath = on ? path : QString();
    // A file that cannot be loaded gives a null image while the mode stays on; the widget is then
    // plain black, not the video.
    m_staticPicture = on && !path.isEmpty() ? QImage(path) : QImage();
    update();
}

bool LxVideoViewer::isShowStaticPicture() const {
    return m_showStatic;
}

QString LxVideoViewer::staticPicturePath() const {
    return m_staticPath;
}

void LxVideoViewer::setInputVideo(const QSize& viewSize, bool is3D, bool topBottom, bool half) {
    m_viewSize = viewSize;
    m_is3D = is3D;
    // The layout flags mean something only for 3D input, so they are dropped for 2D whatever the
    // caller passed.
    m_topBottom = is3D && topBottom;
    m_half = is3D && half;
    update();
}

QSize LxVideoViewer::inputViewSize() const {
    return m_viewSize;
}

bool LxVideoViewer::isInput3D() const {
    return m_is3D;
}

bool LxVideoViewer::isInputTopBottom() const {
    return m_topBottom;
}

bool LxVideoViewer::isInputHalf() const {
    return m_half;
}

QSize LxVideoViewer::calcVideoHint(const QSize& frameSize, int aspectNum, int aspectDen) const {
    const double aspect = aspectOf(frameSize, aspectNum, aspectDen);
    const QSize area = contentsRect().size();
    if (aspect <= 0.0)
        return area.isEmpty() ? frameSize : area;
    if (area.isEmpty()) {
        // No size yet: the frame's height at its display aspect.
        if (frameSize.height() <= 0)
            return frameSize;
        // For example 720x576 at 16:9 gives 1024x576.
        return QSize(atLeastOne(frameSize.height() * aspect), frameSize.height());
    }
    // An area wider than the picture is limited by its height: 1000x600 at 4:3 gives 800x600.
    // Otherwise the width limits: 800x600 at 16:9 gives 800x450.
    if (area.width() / double(area.height()) > aspect)
        return QSize(atLeastOne(area.height() * aspect), area.height());
    return QSize(area.width(), atLeastOne(area.width() / aspect));
}

QSize LxVideoViewer::calcVideoHint(int width, const QSize& frameSize, int aspectNum,
                                   int aspectDen) const {
    const double aspect = aspectOf(frameSize, aspectNum, aspectDen);
    if (width <= 0 || aspect <= 0.0)
        return QSize(qMax(0, width), frameSize.height() > 0 ? frameSize.height() : 0);
    return QSize(width, atLeastOne(width / aspect));
}

void LxVideoViewer::setAspectRatio(int ratio) {
    // Any value other than the two fixed ratios falls back to the source's own shape.
    m_aspectRatio = (ratio == Aspect4x3 || ratio == Aspect16x9) ? ratio : AspectFromSource;
    update();
}

int LxVideoViewer::aspectRatio() const {
    return m_aspectRatio;
}

QImage LxVideoViewer::currentFrame() const {
    return m_frame;
}

double LxVideoViewer::displayAspect(const QSize& frameSize) const {
    if (m_aspectRatio == Aspect4x3)
        return 4.0 / 3.0;
    if (m_aspectRatio == Aspect16x9)
        return 16.0 / 9.0;
    // Without a fixed ratio the input's view size decides, and the frame's pixels count only when
    // that size is unset.
    const double view = aspectOf(m_viewSize);
    return view > 0.0 ? view : aspectOf(frameSize);
}

QRect LxVideoViewer::fitRect(const QSize& picture, const QRect& area, bool staticPicture) const {
    // A still picture keeps its own shape; the chosen ratio and the input's view size apply to
    // video alone.
    const double aspect = staticPicture ? aspectOf(picture) : displayAspect(picture);
    if (aspect <= 0.0 || area.isEmpty())
        return QRect();
    QSize size;
    if (area.width() / double(area.height()) > aspect)
        size = QSize(atLeastOne(area.height() * aspect), area.height());
    else
        size = QSize(area.width(), atLeastOne(area.width() / aspect));
    // A still picture is never blown up beyond its own size.
    if (staticPicture && size.width() > picture.width())
        size = picture;
    // Half of the spare room goes on each side; an odd pixel ends up at the right or bottom.
    const QPoint topLeft(area.left() + (area.width() - size.width()) / 2,
                         area.top() + (area.height() - size.height()) / 2);
    return QRect(topLeft, size);
}

QRect LxVideoViewer::videoRect() const {
    if (m_showStatic)
        return m_staticPicture.isNull() ? QRect()
                                        : fitRect(m_staticPicture.size(), contentsRect(), true);
    return m_frame.isNull() ? QRect() : fitRect(m_frame.size(), contentsRect(), false);
}

QSize LxVideoViewer::sizeHint() const {
    const double zoom = LxResourceMgr::instance()->getZoomDPI();
    return QSize(int(320 * zoom), int(240 * zoom));
}

void LxVideoViewer::paintFrame(QPainter& painter, const QImage& frame, const QRect& target) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, frame);
}

void LxVideoViewer::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The black fill comes first because it also forms the bars around the picture, and is all
    // that is seen when there is nothing to draw.
    painter.fillRect(event->rect(), Qt::black);
    const QRect target = videoRect();
    if (target.isEmpty())
        return;
    if (m_showStatic)
        painter.drawImage(target, m_staticPicture);
    else
        paintFrame(painter, m_frame, target);
}
