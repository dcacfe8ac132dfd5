/*
 * Draws a style-native check box in one header section and turns clicks on it into check state
 * changes. One helper works out the box rectangle, and hit testing, section sizing and painting
 * all go through it, so the drawn box and the clickable area coincide. A press on the box is
 * remembered until the release, which decides whether the state toggles. The column name beside
 * the box is painted here too, from the model of the attached view.
 */
#include "MvCheckBoxHeaderView.h"

#include "MvVideoModel.h"
#include "MvVideoView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

MvCheckBoxHeaderView::MvCheckBoxHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent) {
    setMouseTracking(true);
}

MvCheckBoxHeaderView::~MvCheckBoxHeaderView() = default;

void MvCheckBoxHeaderView::setCheckState(int state) {
    // The view answers checkStateChanged by setting the state back, so this early return is what
    // ends that round trip. The field is stored before the signal goes out, so a nested call
    // compares against the new state.
    if (state == m_checkState)
        return;
    m_checkState = state;
    viewport()->update();
    emit checkStateChanged(state);
}

void MvCheckBoxHeaderView::setCheckSection(int section) {
    if (section == m_checkSection)
        return;
    m_checkSection = section;
    viewport()->update();
}

void MvCheckBoxHeaderView::setSectionFontColor(const QColor& color) {
    m_sectionFontColor = color;
    viewport()->update();
}

// The style places the indicator. When it sits flush with the section's left edge, it is moved in
// by the focus margin plus one. With a margin of 3 and a box 16 wide, the box shifts by 4 and the
// reported width is 16 + 6 + 2 = 24, which leaves a gap before the name.
QRect MvCheckBoxHeaderView::checkRectInSection(const QRect& section, int* takenWidth) const {
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = section;
    QRect box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this);
    if (box.left() == section.left())
        box.translate(margin + 1, 0);
    if (takenWidth)
        *takenWidth = box.width() + 2 * margin + 2;
    return box;
}

bool MvCheckBoxHeaderView::isCheckSectionVisible() const {
    if (m_checkSection < 0 || m_checkSection >= count() || isSectionHidden(m_checkSection))
        return false;
    // A section scrolled partly off either edge still counts as visible; one that ends exactly at
    // 0 or starts at the viewport's width does not.
    const int position = sectionViewportPosition(m_checkSection);
    return position + sectionSize(m_checkSection) > 0 && position < viewport()->width();
}

QRect MvCheckBoxHeaderView::checkBoxRect() const {
    if (!isCheckSectionVisible())
        return QRect();
    const QRect section(sectionViewportPosition(m_checkSection), 0, sectionSize(m_checkSection),
                        viewport()->height());
    return checkRectInSection(section);
}

void MvCheckBoxHeaderView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isCheckSectionVisible() &&
        checkBoxRect().contains(event->position().toPoint()))
        m_pressedOnCheck = true;
    QHeaderView::mousePressEvent(event);
}

void MvCheckBoxHeaderView::mouseReleaseEvent(QMouseEvent* event) {
    if (m_pressedOnCheck) {
        // The state toggles only when both press and release hit the box, so dragging off it
        // cancels the click. A partially checked box becomes checked.
        if (isCheckSectionVisible() && checkBoxRect().contains(event->position().toPoint()))
            setCheckState(m_checkState == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        m_pressedOnCheck = false;
        // Repaints even when nothing toggled, because the box may still be drawn sunken.
        viewport()->update();
    }
    QHeaderView::mouseReleaseEvent(event);
}

QSize MvCheckBoxHeaderView::sectionSizeFromContents(int logicalIndex) const {
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    if (logicalIndex == m_checkSection) {
        int taken = 0;
        // The box's room does not depend on the section's own extent.
        checkRectInSection(QRect(0, 0, qMax(size.width(), 64), qMax(size.height(), 32)), &taken);
        // Widens the section by the same amount that paintSection later shifts the name, so an
        // automatically sized column fits both.
        size.rwidth() += taken;
    }
    return size;
}

void MvCheckBoxHeaderView::paintSection(QPainter* painter, const QRect& rect,
                                        int logicalIndex) const {
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (logicalIndex != m_checkSection)
        return;

    painter->save();
    // Keeps the box and the name from spilling into the neighbouring section when the column is
    // narrow.
    painter->setClipRect(rect);
    int taken = 0;
    const QRect box = checkRectInSection(rect, &taken);
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = box;
    option.state = QStyle::State_Enabled;
    if (window()->isActiveWindow())
        option.state |= QStyle::State_Active;
    // The hover state is read from the cursor at each paint rather than stored.
    const QPoint cursor = viewport()->mapFromGlobal(QCursor::pos());
    if (box.contains(cursor)) {
        option.state |= QStyle::State_MouseOver;
        if (m_pressedOnCheck)
            option.state |= QStyle::State_Sunken;
    }
    switch (m_checkState) {
    case Qt::Unchecked:
        option.state |= QStyle::State_Off;
        break;
    case Qt::PartiallyChecked:
        option.state |= QStyle::State_NoChange;
        break;
    default:
        option.state |= QStyle::State_On;
        break;
    }
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter, this);

    MvVideoModel* model = m_view ? m_view->mvVideoModel() : nullptr;
    if (model) {
        const QRect textRect = rect.adjusted(taken, 0, 0, 0);
        const QVariant alignment =
            model->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole);
        const int flags =
            alignment.isValid() ? alignment.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
        painter->setPen(m_sectionFontColor);
        painter->drawText(textRect, flags, model->headerName(logicalIndex));
    }
    painter->restore();
}
