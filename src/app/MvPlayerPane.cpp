/*
 * Switches one place in the window between the preview player and the conversion panel, and keeps
 * the play and full screen commands in step with both. Signals from the list arrive here, are
 * dropped where a running conversion forbids them, and otherwise make the list's current row the
 * player's item before playback starts. Before rows leave the model or it is reset, the player is
 * made to release an item that is about to go.
 */
#include "MvPlayerPane.h"

#include "MvConvertPanel.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "MvVideoPlayer.h"
#include "MvVideoView.h"

#include <QAction>
#include <QIcon>
#include <QStyle>

MvPlayerPane::MvPlayerPane(MvVideoView* view, MvConvertPanel* panel, QWidget* window,
                           QWidget* parent)
    : QStackedWidget(parent)
    , m_view(view)
    , m_panel(panel) {
    setObjectName(QStringLiteral("playerPane"));
    // Created without a parent because addWidget makes the stack its parent; the same call takes
    // over the panel passed in.
    m_player = new MvVideoPlayer;
    m_player->setObjectName(QStringLiteral("mvVideoPlayer"));
    addWidget(m_player);
    addWidget(panel);
    setCurrentWidget(m_player);

    m_play = new QAction(window);
    m_play->setObjectName(QStringLiteral("actionPlay"));
    m_play->setIcon(QIcon::fromTheme(QStringLiteral("media-playback-start"),
                                     style()->standardIcon(QStyle::SP_MediaPlay)));
    m_play->setShortcut(QKeySequence(Qt::Key_Space));
    // Space plays where the list or the player has the focus; elsewhere it stays the key that
    // presses a button or types a blank.
    m_play->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_view->addAction(m_play);
    m_player->addAction(m_play);

    m_fullScreen = new QAction(window);
    m_fullScreen->setObjectName(QStringLiteral("actionFullScreen"));
    m_fullScreen->setIcon(QIcon::fromTheme(QStringLiteral("view-fullscreen"),
                                           style()->standardIcon(QStyle::SP_TitleBarMaxButton)));
    m_fullScreen->setShortcut(QKeySequence(Qt::Key_F11));
    m_fullScreen->setShortcutContext(Qt::WindowShortcut);
    // A window shortcut works only through a widget the action has been added to, and being a
    // child of the window is not enough for that.
    window->addAction(m_fullScreen);

    connect(m_play, &QAction::triggered, this, &MvPlayerPane::onPlayTriggered);
    connect(m_fullScreen, &QAction::triggered, this, &MvPlayerPane::onFullScreenTriggered);
    connect(m_view, &MvVideoView::selectedItemsChanged, this, &MvPlayerPane::onSelectionChanged);
    connect(m_view, &MvVideoView::triggerCurItemPlay, this, &MvPlayerPane::onCurItemPlay);
    connect(m_view, &MvVideoView::triggerCurItemPause, this, &MvPlayerPane::onCurItemPause);
    connect(m_view, &MvVideoView::triggerCurItemStop, this, &MvPlayerPane::onCurItemStop);
    connect(m_view, &QAbstractItemView::doubleClicked, this, &MvPlayerPane::onDoubleClicked);
    connect(panel, &MvConvertPanel::runningChanged, this, &MvPlayerPane::onRunningChanged);
    // Only the model the view has at this moment is connected. The signals sent before the change
    // are used because the item must still be reachable when the player lets go of it.
    if (MvVideoModel* model = m_view->mvVideoModel()) {
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                &MvPlayerPane::onRowsAboutToBeRemoved);
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
                &MvPlayerPane::onModelAboutToBeReset);
    }
    connect(m_player, &MvVideoPlayer::previewStarted, this, &MvPlayerPane::updateActions);
    connect(m_player, &MvVideoPlayer::previewPaused, this, &MvPlayerPane::updateActions);
    connect(m_player, &MvVideoPlayer::previewStopped, this, &MvPlayerPane::updateActions);

    // Both calls use the actions and the player, so they come after everything has been created.
    retranslate();
    updateActions();
}

MvPlayerPane::~MvPlayerPane() = default;

void MvPlayerPane::retranslate() {
    m_play->setText(tr("&Play"));
    const QString playTip = tr("Play or pause the current item in the preview");
    m_play->setToolTip(playTip);
    m_play->setStatusTip(playTip);
    m_fullScreen->setText(tr("&Full Screen"));
    const QString fullTip = tr("Show the playing preview over the whole screen");
    m_fullScreen->setToolTip(fullTip);
    m_fullScreen->setStatusTip(fullTip);
}

bool MvPlayerPane::isConverting() const {
    // The pointer turns null when the panel is destroyed, which then counts as not converting.
    return m_panel && m_panel->isRunning();
}

void MvPlayerPane::followCurrentRow() {
    const QModelIndex current = m_view->currentItem();
    MvVideoModel* model = m_view->mvVideoModel();
    if (!current.isValid() || !model)
        return;
    // Items are compared rather than indexes, so selecting another cell of the same row does not
    // set the item again.
    if (model->itemByModelIndex(current) != m_player->currentItem())
        m_player->setCurrentItem(current);
}

void MvPlayerPane::showPlayer() {
    // The page is switched before the row is followed. With no current row the player comes back
    // with the item it had.
    if (currentWidget() != m_player)
        setCurrentWidget(m_player);
    followCurrentRow();
}

void MvPlayerPane::onSelectionChanged() {
    // With several rows or none selected, the player keeps the item it has.
    if (!isConverting())
        showPlayer();
    updateActions();
}

// Common path for the row's play button, the Play command and a double click. The player must have
// the current row as its item before the preview starts, hence showPlayer first.
void MvPlayerPane::onCurItemPlay() {
    if (isConverting())
        return;
    showPlayer();
    m_player->startPreview();
}

void MvPlayerPane::onCurItemPause() {
    m_player->pausePreview();
}

void MvPlayerPane::onCurItemStop() {
    m_player->stopPreview();
}

void MvPlayerPane::onPlayTriggered() {
    if (isConverting())
        return;
    // Pauses only when the playing item is also the list's current one, or when the list has no
    // current row. If item A plays while row B is current, the call falls through and B is played
    // instead.
    if (m_player->playerState() == MvVideoPlayer::PlayerState_Playing &&
        (!m_view->currentItem().isValid() ||
         m_view->mvVideoModel()->itemByModelIndex(m_view->currentItem()) ==
             m_player->currentItem())) {
        m_player->pausePreview();
        return;
    }
    onCurItemPlay();
}

void MvPlayerPane::onFullScreenTriggered() {
    if (isConverting() || m_player->playerState() == MvVideoPlayer::PlayerState_Stopped)
        return;
    m_player->showRenderVideoFullScreen();
}

void MvPlayerPane::onDoubleClicked(const QModelIndex& index) {
    MvVideoModel* model = m_view->mvVideoModel();
    // A double click on a cell that edits (the output name) edits it; on the name of a row in
    // report mode it opens the row's properties.
    if (!model || isConverting() || (model->flags(index) & Qt::ItemIsEditable))
        return;
    if (m_view->viewMode() == MvVideoView::Mode_Report &&
        index.column() == model->keyColumn(MvVideoModelItem::mvvideo_column_name))
        return;
    MvVideoModelItem* item = model->itemByModelIndex(index);
    if (!item || !item->input())
        return;
    // The click may land in any column, while the row is addressed by its column 0 cell, so the
    // index is normalised before it is compared and made current. onCurItemPlay then picks the row
    // up from the view.
    const QModelIndex row = index.sibling(index.row(), 0);
    if (m_view->currentItem() != row)
        m_view->setCurrentItem(row);
    onCurItemPlay();
}

void MvPlayerPane::onRunningChanged(bool running) {
    // The preview is stopped before its page is hidden, so nothing goes on playing behind the
    // panel during the run.
    if (running) {
        m_player->stopPreview();
        if (m_panel)
            setCurrentWidget(m_panel);
    }
    // After the run the panel keeps showing its results until the user selects a row or
    // plays one.
    updateActions();
}

// Walks from the player's item up through its parents, since removing a parent row takes its
// children along. If top-level rows 2 to 4 go and the item is a child of row 3, the first step
// does not match but the second, row 3 itself, does.
void MvPlayerPane::onRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last) {
    MvVideoModel* model = m_view->mvVideoModel();
    MvVideoModelItem* item = m_player->currentItem();
    if (!model || !item)
        return;
    // The player lets go of its item (and stops playing it) before the item leaves the list.
    for (QModelIndex index = model->itemIndex(item); index.isValid(); index = index.parent()) {
        if (index.parent() == parent && index.row() >= first && index.row() <= last) {
            m_player->setCurrentItem(QModelIndex());
            updateActions();
            return;
        }
    }
}

void MvPlayerPane::onModelAboutToBeReset() {
    // An invalid index takes the item away from the player, as every item may disappear in a
    // reset.
    m_player->setCurrentItem(QModelIndex());
    updateActions();
}

// Play is available when either the list's current item or the player's own item has an input, so
// it stays usable with no row selected. Full screen needs a preview that is playing or paused.
void MvPlayerPane::updateActions() {
    const bool converting = isConverting();
    MvVideoModel* model = m_view->mvVideoModel();
    MvVideoModelItem* selected = model ? model->itemByModelIndex(m_view->currentItem()) : nullptr;
    MvVideoModelItem* playing = m_player->currentItem();
    const bool playable = (selected && selected->input()) || (playing && playing->input());
    m_play->setEnabled(!converting && playable);
    m_fullScreen->setEnabled(!converting &&
                             m_player->playerState() != MvVideoPlayer::PlayerState_Stopped);
}
