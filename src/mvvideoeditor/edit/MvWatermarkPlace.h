#pragma once

#include "FFRecords.h"
#include "MvCropPage.h"

#include <QSize>

#include <functional>

class LxVideoOperationViewer;
class QSpinBox;
class QWidget;

// The watermark's place as both editors edit it: a spin box value is taken when the watermark
// stays inside the output frame (else the spin box goes back), applied, and the output
// viewer's rectangle follows. The editor's page guard, when it has one, stops it all.
class MvWatermarkPlace {
public:
    using Edge = MvCropPage::Edge;

    // `guard` null: the editor has no guard for its own writes to the watermark controls.
    MvWatermarkPlace(const MvCropPage::Controls& controls, const bool* guard);

    // `apply` runs once the record took the value, before the viewer moves.
    void edgeEdited(Edge edge, int value, AVWaterMark& mark, const QSize& space,
                    const std::function<void()>& apply);

private:
    MvCropPage::Controls m_controls;
    const bool* m_guard;
};

// Enables the watermark controls of an editor's form (both forms name them alike) by the
// enable check box and the text or picture choice.
void mvUpdateWatermarkUsability(QWidget* form);
