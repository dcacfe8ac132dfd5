/*
 * Keeps three forms of one crop in step: the caller's record, the four spin boxes and the viewer's
 * rectangle. A typed value passes the edit rules, then the viewer, and what the viewer settles on
 * is stored. A dragged rectangle goes into the record first and from there into the spin boxes.
 * While spin boxes are set from here a flag marks the writes as the page's own, because setValue()
 * can run the edit handlers again. A result of true means that this call wrote the record.
 */
#include "MvCropPage.h"

#include "LxVideoOperationViewer.h"
#include "MvCropEditRules.h"

#include <QSpinBox>

namespace {

// What a viewer answers is taken only while it is a rectangle inside the picture; anything
// else (a viewer without a picture yet) falls back on the value the rules allowed.
bool isUsableCrop(const QRect& rect, const QSize& source) {
    // QRect::right() is left + width - 1, hence the strict comparison: a full-width crop of a 1920
    // wide source has right 1919 and passes.
    return rect.isValid() && rect.left() >= 0 && rect.top() >= 0 && rect.right() < source.width() &&
           rect.bottom() < source.height();
}

// Returns a reference so that edgeEdited() can both compare and overwrite the chosen field.
int& field(CICrop& crop, MvCropPage::Edge edge) {
    switch (edge) {
    case MvCropPage::Edge::Left:
        return crop.left;
    case MvCropPage::Edge::Top:
        return crop.top;
    case MvCropPage::Edge::Width:
        return crop.width;
    case MvCropPage::Edge::Height:
        break;
    }
    return crop.height;
}

int field(const QRect& rect, MvCropPage::Edge edge) {
    switch (edge) {
    case MvCropPage::Edge::Left:
        return rect.left();
    case MvCropPage::Edge::Top:
        return rect.top();
    case MvCropPage::Edge::Width:
        return rect.width();
    case MvCropPage::Edge::Height:
        break;
    }
    return rect.height();
}

} // namespace

MvCropPage::MvCropPage(const Controls& controls, QSize smallest, OwnWrites writes, bool& flag)
    : m_controls(controls)
    , m_smallest(smallest)
    , m_writes(writes)
    , m_flag(flag) {}

// The two modes use the flag with opposite meanings: under SyncFlag false means the page is
// writing, under PageGuard true does. setWriting() is the matching inverse, so both must change
// together.
bool MvCropPage::isWriting() const {
    return m_writes == OwnWrites::SyncFlag ? !m_flag : m_flag;
}

void MvCropPage::setWriting(bool writing) {
    m_flag = m_writes == OwnWrites::SyncFlag ? !writing : writing;
}

QSpinBox* MvCropPage::spin(Edge edge) const {
    switch (edge) {
    case Edge::Left:
        return m_controls.left;
    case Edge::Top:
        return m_controls.top;
    case Edge::Width:
        return m_controls.width;
    case Edge::Height:
        break;
    }
    return m_controls.height;
}

bool MvCropPage::edgeEdited(Edge edge, int value, CICrop& crop, const QSize& source) {
    // PageGuard drops nested edits outright; SyncFlag lets them go on to the clamping step below.
    if (m_writes == OwnWrites::PageGuard && isWriting())
        return false;
    MvCropStep step;
    switch (edge) {
    case Edge::Left:
        step = MvCropEditRules::leftEdited(value, crop, source);
        break;
    case Edge::Top:
        step = MvCropEditRules::topEdited(value, crop, source);
        break;
    case Edge::Width:
        step = MvCropEditRules::widthEdited(value, crop, source, m_smallest);
        break;
    case Edge::Height:
        step = MvCropEditRules::heightEdited(value, crop, source, m_smallest);
        break;
    }
    if (step.kind == MvCropStep::Ignore)
        return false;
    if (step.kind == MvCropStep::SetSpin) {
        // The handler started by setValue() stores the corrected value, so this outer call reports
        // no change of its own.
        spin(edge)->setValue(step.value);
        return false;
    }
    // The video editor's own writes still clamp, but leave the viewer alone.
    if (isWriting())
        return false;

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
    // The viewer's answer wins over the typed value: if 500 is typed and the viewer settles on
    // 480, then 480 is stored.
    const QRect rect = viewer->focusRect();
    const bool usable = isUsableCrop(rect, source);
    const int accepted = usable ? field(rect, edge) : value;
    int& stored = field(crop, edge);
    if (accepted == stored) {
        spin(edge)->setValue(stored); // the viewer refused
        return false;
    }
    stored = accepted;

    // The old flag value is saved and put back, not simply set to false, because its resting value
    // differs between the modes.
    const bool before = m_flag;
    setWriting(true);
    if (m_writes == OwnWrites::PageGuard && accepted != value)
        spin(edge)->setValue(accepted);
    // A viewer that keeps the aspect ratio changed the other side too.
    if (usable && edge == Edge::Width && rect.height() != crop.height) {
        // With a kept 16:9 ratio, typing width 640 makes the height 360 and may move the top. Both
        // fields are stored before either spin box is set, since under SyncFlag the nested
        // handlers still clamp against the record.
        crop.height = rect.height();
        crop.top = rect.top();
        m_controls.height->setValue(crop.height);
        m_controls.top->setValue(crop.top);
    } else if (usable && edge == Edge::Height && rect.width() != crop.width) {
        crop.width = rect.width();
        crop.left = rect.left();
        m_controls.width->setValue(crop.width);
        m_controls.left->setValue(crop.left);
    }
    m_flag = before;
    return true;
}

bool MvCropPage::rectDragged(const QRect& rect, CICrop& crop, const QSize& source) {
    if (m_writes == OwnWrites::PageGuard && isWriting())
        return false;
    MvCropEditRules::setCropFromRect(crop, rect);
    // The rectangle is clamped before the spin boxes are set, so they receive values that fit the
    // source and the smallest size.
    crop = MvCropEditRules::clampedCrop(crop, source, m_smallest);
    const bool before = m_flag;
    setWriting(true);
    m_controls.left->setValue(crop.left);
    m_controls.top->setValue(crop.top);
    m_controls.width->setValue(crop.width);
    m_controls.height->setValue(crop.height);
    m_flag = before;
    return true;
}

bool MvCropPage::keepAspectRatio(bool keep, int mode, CICrop& crop, const QSize& source,
                                 bool init) {
    LxVideoOperationViewer* viewer = m_controls.viewer;
    // Mode 0 takes the ratio of the source, mode 1 that of the current crop, and modes 2 and 3 are
    // fixed at 16:9 and 4:3. Any other mode leaves the viewer untouched.
    switch (mode) {
    case 0:
        viewer->setFocusZoneKeepAspectRatioByLogic(keep, source.width(), source.height(), init);
        break;
    case 1:
        viewer->setFocusZoneKeepAspectRatioByLogic(keep, crop.width, crop.height, init);
        break;
    case 2:
        viewer->setFocusZoneKeepAspectRatioByView(keep, 16, 9, init);
        break;
    case 3:
        viewer->setFocusZoneKeepAspectRatioByView(keep, 4, 3, init);
        break;
    default:
        return false;
    }
    // During initialisation only the viewer is set up; the record stays as it was.
    if (init)
        return false;
    // Keeping a new ratio may have reshaped the rectangle: the record follows the viewer.
    const QRect rect = viewer->focusRect();
    // An unchanged rectangle is not written again, so the caller gets true only for a real change.
    if (!isUsableCrop(rect, source) || rect == MvCropEditRules::cropRect(crop))
        return false;
    // Taking the drag path gives the new rectangle the same clamping and spin box update as a drag
    // by the user.
    return rectDragged(rect, crop, source);
}
