#pragma once

#include <QWidget>

class MvConvertRun;
class MvConvertStatusModel;
class MvElidedLabel;
class MvVideoConverter;
class MvVideoModel;
class QCheckBox;
class QLabel;
class QProgressBar;
class QStackedWidget;
class QPushButton;
class QTimer;
class QTreeView;

// The conversion panel of the window: the converter's preview (with a switch to hide it),
// the item shown (the first one being converted: its name, progress and picture), how many
// entries run and have ended, the progress of the whole run, elapsed time and time left,
// Pause/Continue, Skip Item and Cancel, the state of every entry of the run (its menu skips
// one entry), and Open Output Folder. It shrinks to a narrow
// column beside the task list: long texts are cut, and a hidden preview takes no room.
class MvConvertPanel : public QWidget {
    Q_OBJECT

public:
    explicit MvConvertPanel(QWidget* parent = nullptr);
    ~MvConvertPanel() override;

    MvVideoConverter* converter() const { return m_converter; }
    MvConvertRun* run() const { return m_run; }
    MvConvertStatusModel* statusModel() const;
    bool isRunning() const;

    // Starts converting the checked items of `model` into `outputFolder`; a reason not to is
    // shown to the user (the model's own dialogs already said why when an item refused).
    bool start(MvVideoModel* model, const QString& outputFolder);

    bool isPreviewShown() const;
    void setPreviewShown(bool shown);

    // "hh:mm:ss"; "--:--:--" for a negative value.
    static QString formatSeconds(int seconds);

public slots:
    void pauseOrContinue();
    void cancel();
    // Ends the item shown alone; the run goes on with the others.
    void skipCurrent();

signals:
    void runningChanged(bool running);
    // The run ended; `cancelled` when the user stopped it.
    void runFinished(bool cancelled);
    void previewShownChanged(bool shown);
    // The user wants to see the converted files.
    void openOutputFolderRequested();

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void onStarted();
    void onEntryChanged();
    void onStatusContextMenu(const QPoint& position);
    void onTotalProgress(int percent);
    void onPausedChanged(bool paused);
    void onFinished(bool cancelled);
    void updateTimes();

private:
    void retranslate();
    void updateButtons();
    // The header, the item's bar and the counts, from the entry shown.
    void updateCurrent();

    MvVideoConverter* m_converter = nullptr;
    MvConvertRun* m_run = nullptr;
    QStackedWidget* m_previews = nullptr;
    QCheckBox* m_chkShowPreview = nullptr;
    MvElidedLabel* m_lblCurrent = nullptr;
    QLabel* m_lblCounts = nullptr;
    QLabel* m_lblItem = nullptr;
    QLabel* m_lblTotal = nullptr;
    QProgressBar* m_prgItem = nullptr;
    QProgressBar* m_prgTotal = nullptr;
    QLabel* m_lblElapsed = nullptr;
    QLabel* m_lblTimeLeft = nullptr;
    QPushButton* m_btnPause = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnSkip = nullptr;
    QPushButton* m_btnOpenFolder = nullptr;
    QTreeView* m_tblStatus = nullptr;
    QTimer* m_clock = nullptr;
};
