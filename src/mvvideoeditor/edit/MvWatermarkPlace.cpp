#include "MvWatermarkPlace.h"

#include "LxVideoOperationViewer.h"
#include "MvCropEditRules.h"

#include <QSpinBox>

MvWatermarkPlace::MvWatermarkPlace(const MvCropPage::Controls& controls, const bool* guard)
    : m_controls(controls)
    , m_guard(guard) {}

void MvWatermarkPlace::edgeEdited(Edge edge, int value, AVWaterMark& mark, const QSize& space,
                                  const std::function<void()>& apply) {
    if (m_guard && *m_guard)
        return;
    int* stored = &mark.height;
    QSpinBox* spin = m_controls.height;
    bool fits = false;
    switch (edge) {
    case Edge::Left:
        stored = &mark.left;
        spin = m_controls.left;
        fits = MvCropEditRules::watermarkLeftFits(value, mark, space);
        break;
    case Edge::Top:
        stored = &mark.top;
        spin = m_controls.top;
        fits = MvCropEditRules::watermarkTopFits(value, mark, space);
        break;
    case Edge::Width:
        stored = &mark.width;
        spin = m_controls.width;
        fits = MvCropEditRules::watermarkWidthFits(value, mark, space);
        break;
    case Edge::Height:
        fits = MvCropEditRules::watermarkHeightFits(value, mark, space);
        break;
    }
    if (value == *stored)
        return;
    if (!fits) {
        spin->setValue(*stored);
        return;
    }
    *stored = value;
    apply();
    LxVideoOperationViewer* viewer = m_controls.viewer;
    switch (edge) {
    case Edge::Left:
        viewer->onFocusLeftChanged(value);
        break;
    case Edge::Top:
        viewer->onFocusTopChanged(value);
        break;
    case Edge::Width:
        viewer->onFocusWidthChanged(value);
        break;
    case Edge::Height:
        viewer->onFocusHeightChanged(value);
        break;
    }
}
