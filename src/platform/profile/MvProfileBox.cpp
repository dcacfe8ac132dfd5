/*
 * Lets the user choose a profile from a model of groups with profiles below them; a group itself
 * cannot be chosen. The closed combo box shows one group's rows, while its popup is a separate
 * tree with a button for the profile dialog. Choices from the combo, the tree and the dialog meet
 * in setCurrentItemIndex, which announces a change, whereas showIndex only updates the display. A
 * model must be set through setProfileModel before anything can be chosen.
 */
#include "MvProfileBox.h"

#include "LxResourceMgr.h"
#include "MvProfileDialog.h"
#include "MvProfileModel.h"
#include "MvProfileModelItem.h"

#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>

MvProfileBox::MvProfileBox(QWidget* parent)
    : QComboBox(parent) {
    // The width follows a fixed number of characters, not the longest profile name.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(16);
    connect(this, qOverload<int>(&QComboBox::activated), this, &MvProfileBox::onComboActivated);
    applyShowMode();
}

MvProfileBox::~MvProfileBox() {
    // Deleted while the box is still whole. Left to QObject, the tree would outlive this class's
    // part, which is its event filter.
    delete m_popup;
}

// Fails only without a model. An index that is invalid, from another model or a group is replaced
// by the model's default, and no change is announced.
bool MvProfileBox::setProfileModel(MvProfileModel* model, const QModelIndex& current) {
    if (!model)
        return false;
    if (m_model != model) {
        if (m_model)
            disconnect(m_model, nullptr, this, nullptr);
        m_model = model;
        setModel(model);
        connect(model, &QAbstractItemModel::modelReset, this, &MvProfileBox::onModelReset);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &MvProfileBox::onModelReset);
        if (m_tree)
            m_tree->setModel(model);
    }
    // The model is compared first, so that profileByModelIndex is not asked about a foreign index.
    const bool usable = current.isValid() && current.model() == model &&
                        model->profileByModelIndex(current) != nullptr;
    showIndex(usable ? current : model->defaultIndex());
    return true;
}

MvProfileModel* MvProfileBox::profileModel() const {
    return m_model;
}

void MvProfileBox::setShowMode(int mode) {
    const int wanted = (mode == ListMode) ? ListMode : ReportMode;
    if (wanted == m_showMode)
        return;
    m_showMode = wanted;
    applyShowMode();
}

int MvProfileBox::showMode() const {
    return m_showMode;
}

void MvProfileBox::applyShowMode() {
    const double zoom = LxResourceMgr::instance()->getZoomDPI();
    // The fraction is cut off: at zoom 1.1 the small icon is 17, not 17.6.
    const int extent = int((m_showMode == ListMode ? 32 : 16) * zoom);
    setIconSize(QSize(extent, extent));
    if (m_tree)
        m_tree->setIconSize(QSize(extent, extent));
    updateGeometry();
}

QModelIndex MvProfileBox::currentItemIndex() const {
    return m_current;
}

// True means that the index is now the chosen one, also when it was before; the signal is sent
// only for a real change.
bool MvProfileBox::setCurrentItemIndex(const QModelIndex& index) {
    if (!m_model || index.model() != m_model.data() || !m_model->profileByModelIndex(index))
        return false;
    if (QModelIndex(m_current) == index)
        return true;
    showIndex(index);
    emit currentItemIndexChanged(index);
    return true;
}

void MvProfileBox::showIndex(const QModelIndex& index) {
    m_current = index;
    if (!index.isValid())
        return;
    // A combo box shows the children of one parent, so the group becomes the root before the row
    // is set within it. The blocker keeps the combo's own signals from reporting this as a user's
    // choice.
    const QSignalBlocker block(this);
    setRootModelIndex(index.parent());
    setCurrentIndex(index.row());
}

void MvProfileBox::onComboActivated(int row) {
    if (!m_model)
        return;
    // The row counts within the current group, so keys and wheel on the closed box do not leave
    // that group.
    setCurrentItemIndex(m_model->index(row, 0, rootModelIndex()));
}

// Acts only if the current profile itself is gone; removing other rows leaves it valid. No signal
// is sent from here.
void MvProfileBox::onModelReset() {
    if (m_model && !m_current.isValid())
        showIndex(m_model->defaultIndex());
}

void MvProfileBox::ensurePopup() {
    if (m_popup)
        return;
    m_popup = new QFrame(this, Qt::Popup);
    m_popup->setObjectName(QStringLiteral("frmProfilePopup"));
    m_popup->setFrameShape(QFrame::StyledPanel);
    m_tree = new QTreeView(m_popup);
    m_tree->setObjectName(QStringLiteral("treeProfiles"));
    m_tree->setHeaderHidden(true);
    m_tree->setUniformRowHeights(true);
    m_tree->setMouseTracking(true);
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setModel(m_model);
    m_tree->installEventFilter(this);
    auto* layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_tree);
    m_customize = new QPushButton(tr("Customize…"), m_popup);
    m_customize->setObjectName(QStringLiteral("btnCustomize"));
    // The list keeps the focus; leaving the popup commits the choice as before.
    m_customize->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_customize);
    connect(m_tree, &QTreeView::clicked, this, &MvProfileBox::onPopupActivated);
    connect(m_customize, &QPushButton::clicked, this, &MvProfileBox::customize);
    // The tree did not exist when the icon size was last applied.
    applyShowMode();
}

void MvProfileBox::showPopup() {
    if (!m_model)
        return;
    ensurePopup();
    m_tree->expandAll();
    if (m_current.isValid()) {
        m_tree->setCurrentIndex(m_current);
        m_tree->scrollTo(m_current, QAbstractItemView::PositionAtCenter);
    }
    // The icon height is the fallback when the tree has no usable hint for its first row.
    const int rowHeight = qMax(m_tree->sizeHintForRow(0), iconSize().height() + 4);
    int rows = 0;
    // One row for each group plus its profiles: 3 groups of 4 make 15 rows. Beyond 20 the tree
    // scrolls.
    for (int g = 0; g < m_model->rowCount(); ++g)
        rows += 1 + m_model->rowCount(m_model->index(g, 0));
    // The cast is needed because QTreeView makes sizeHintForColumn protected, while the base class
    // has it public.
    const int width =
        qMax(this->width(), static_cast<QAbstractItemView*>(m_tree)->sizeHintForColumn(0) + 40);
    int height = qMin(rows, 20) * rowHeight + 4 + m_customize->sizeHint().height() + 4;

    QPoint below = mapToGlobal(QPoint(0, this->height()));
    if (const QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        height = qMin(height, available.height());
        // Opens upwards if there is no room below. With the screen's bottom at 1039, a box from
        // 900 to 930 and a height of 300, 930 + 300 is too far down, so the popup starts at 600.
        if (below.y() + height > available.bottom()) {
            const QPoint above = mapToGlobal(QPoint(0, 0)) - QPoint(0, height);
            below.setY(qMax(available.top(), above.y()));
        }
        below.setX(qBound(available.left(), below.x(), available.right() - width));
    }
    m_popup->setGeometry(QRect(below, QSize(width, height)));
    m_popup->show();
    m_tree->setFocus();
}

void MvProfileBox::hidePopup() {
    if (m_popup && m_popup->isVisible())
        m_popup->hide();
    QComboBox::hidePopup();
}

// Null until the popup has been opened for the first time.
QTreeView* MvProfileBox::popupView() const {
    return m_tree;
}

bool MvProfileBox::isPopupVisible() const {
    return m_popup && m_popup->isVisible();
}

void MvProfileBox::onPopupActivated(const QModelIndex& index) {
    if (!m_model || !index.isValid())
        return;
    if (!m_model->profileByModelIndex(index)) {
        // A group: open or close it.
        m_tree->setExpanded(index, !m_tree->isExpanded(index));
        return;
    }
    // Closed first, so that receivers of the change signal run without the popup on screen.
    hidePopup();
    setCurrentItemIndex(index);
}

// Handles Escape and Enter before the tree sees them; returning true keeps the tree from acting on
// them too.
bool MvProfileBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            hidePopup();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            onPopupActivated(m_tree->currentIndex());
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void MvProfileBox::customize() {
    if (!m_model)
        return;
    // An open popup grabs mouse and keyboard, which the modal dialog needs.
    hidePopup();
    MvProfileDialog dialog(m_model, m_current, window());
    // Persistent, because the dialog can change the model: it follows its row and turns invalid if
    // the row is removed. Comparing it afterwards reveals a replacement that onModelReset made
    // silently.
    const QPersistentModelIndex before = m_current;
    if (dialog.exec() == QDialog::Accepted && dialog.savedIndex().isValid()) {
        const QModelIndex saved = dialog.savedIndex();
        if (saved == QModelIndex(before))
            showIndex(saved); // renamed: the box shows the new name
        else
            setCurrentItemIndex(saved);
    } else if (QModelIndex(m_current) != QModelIndex(before)) {
        // The chosen user profile was deleted: the default took its place.
        emit currentItemIndexChanged(m_current);
    }
}
