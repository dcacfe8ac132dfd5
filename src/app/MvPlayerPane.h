#pragma once

#include <QPointer>
#include <QStackedWidget>

class MvConvertPanel;
class MvVideoPlayer;
class MvVideoView;
class QAction;
class QModelIndex;

// The place beside the task list: the preview player while no conversion runs, the conversion
// panel while one does (and after it, with its results, until the user turns to the list
// again). The player's current item follows the list's selection; the pane answers the rows'
// play buttons, double clicks and its own "Play" (Space) and "Full Screen" (F11) commands.
class MvPlayerPane : public QStackedWidget {
    Q_OBJECT

public:
    // `panel` becomes a page of the pane; the commands are offered to `window`'s shortcuts.
    MvPlayerPane(MvVideoView* view, MvConvertPanel* panel, QWidget* window,
                 QWidget* parent = nullptr);
    ~MvPlayerPane() override;

    MvVideoPlayer* player() const { return m_player; }
    QAction* playAction() const { return m_play; }
    QAction* fullScreenAction() const { return m_fullScreen; }

    // Texts of the commands in the current language.
    void retranslate();

private slots:
    void onSelectionChanged();
    void onCurItemPlay();
    void onCurItemPause();
    void onCurItemStop();
    void onPlayTriggered();
    void onFullScreenTriggered();
    void onDoubleClicked(const QModelIndex& index);
    void onRunningChanged(bool running);
    void onRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
    void onModelAboutToBeReset();
    void updateActions();

private:
    bool isConverting() const;
    // Brings the player back and makes the list's current row its item.
    void showPlayer();
    // Makes the list's current row the player's item unless it already is.
    void followCurrentRow();

    MvVideoView* m_view = nullptr;
    QPointer<MvConvertPanel> m_panel;
    MvVideoPlayer* m_player = nullptr;
    QAction* m_play = nullptr;
    QAction* m_fullScreen = nullptr;
};
