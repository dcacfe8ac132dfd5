/*
 * Carries one edited edge of the watermark rectangle from its spin box to the stored record and on
 * to the viewer, and switches a form's watermark controls on or off. An edit passes the guard, the
 * comparison with the stored value and the fit check, in that order, before the record is written.
 * The form function keeps no state and reads the buttons afresh on each call.
 */
#include "MvWatermarkPlace.h"

#include "LxVideoOperationViewer.h"
#include "MvCropEditRules.h"

#include <QAbstractButton>
#include <QSpinBox>
#include <QWidget>

MvWatermarkPlace::MvWatermarkPlace(const MvCropPage::Controls& controls, const bool* guard)
    : m_controls(controls)
    , m_guard(guard) {}

void MvWatermarkPlace::edgeEdited(Edge edge, int value, AVWaterMark& mark, const QSize& space,
                                  const std::function<void()>& apply) {
    // Read through the pointer on every call, so the flag must outlive this object.
    if (m_guard && *m_guard)
        return;
    // Starts out as the height case; the other three edges replace both pointers, which is why
    // Edge::Height sets only `fits`.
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
    // Also ends a second call made when the setValue() below comes back here through the spin
    // box's signal: the value then equals the stored one.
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

void mvUpdateWatermarkUsability(QWidget* form) {
    // Controls are looked up by object name, so one renamed in the form must be renamed here too.
    const auto button = [form](const char* name) {
        return form->findChild<QAbstractButton*>(QLatin1String(name));
    };
    const auto widget = [form](const char* name) {
        return form->findChild<QWidget*>(QLatin1String(name));
    };
    const bool enabled = button("chkWatermarkEnable")->isChecked();
    const bool text = button("radioWatermarkText")->isChecked();
    const bool picture = button("radioWatermarkPic")->isChecked();
    for (const char* name :
         {"radioWatermarkText", "radioWatermarkPic", "spinWatermarkLeft", "spinWatermarkTop",
          "spinWatermarkWidth", "spinWatermarkHeight", "spinWatermarkTransparent"})
        widget(name)->setEnabled(enabled);
    for (const char* name : {"edtWatermarkText", "btnWatermarkTextFont", "btnWatermarkTextColor"})
        widget(name)->setEnabled(enabled && text);
    for (const char* name : {"edtWatermarkPic", "btnWatermarkPicSel"})
        widget(name)->setEnabled(enabled && picture);
}
