#pragma once

#include "MvAppOptions.h"
#include "MvTaskActions.h"

#include <QMainWindow>
#include <QStringList>

#include <functional>

class MvConvertPanel;
class MvDiscActions;
class MvFileInputFilter;
class MvPlayerPane;
class MvProfileBox;
class MvProfileModel;
class MvTrimAction;
class MvEditActions;
class MvRowContextMenu;
class MvRemovalUndo;
class MvRunNotifier;
class MvTaskListStore;
class MvVideoModel;
class MvVideoModelItem;
class MvVideoView;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QTimer;
class QToolBar;
class QToolButton;

// The window a person works in: the task list with its commands, the profile for new items,
// the output folder, Convert and the conversion panel. It is the library's host: it wires the
// model, the view and the converter together and answers the view's row requests.
class MvMainWindow : public QMainWindow {
    Q_OBJECT

public:
    // Before the program ends on a stop signal (SIGTERM, a closed terminal, ...): cancels a
    // running conversion (its unfinished file is removed) and keeps the settings and the
    // task list, asking nothing.
    void stopForExit();
    // Ask the user for files to add (a file dialog by default); tests put their own answer in.
    using FileChooser = std::function<QStringList(QWidget* parent, const QString& startFolder,
                                                  const QString& filter)>;
    // Ask the user for a folder (a folder dialog by default); empty = cancelled.
    using FolderChooser =
        std::function<QString(QWidget* parent, const QString& title, const QString& startFolder)>;

    // Ask for a task list file to write (`save`) or to read; empty = cancelled.
    using ListFileChooser =
        std::function<QString(QWidget* parent, bool save, const QString& startFolder)>;

    explicit MvMainWindow(QWidget* parent = nullptr);
    ~MvMainWindow() override;

    // Takes the command line's profile, output folder, audio requirement and paths (added
    // once the event loop runs). False with `error` for a profile that is not in the catalogue.
    bool applyOptions(const MvAppOptions& options, QString& error);

    void setFileChooser(FileChooser chooser);
    void setFolderChooser(FolderChooser chooser);
    void setListFileChooser(ListFileChooser chooser);

    // Keeps the task list in `path` across runs: restores it now and saves every change.
    void useSavedTaskList(const QString& path);
    MvTaskListStore* taskListStore() const { return m_listStore; }
    MvRemovalUndo* removalUndo() const { return m_undo; }
    MvRunNotifier* runNotifier() const { return m_notifier; }

    MvVideoModel* model() const { return m_model; }
    MvVideoView* view() const { return m_view; }
    MvConvertPanel* panel() const { return m_panel; }
    MvPlayerPane* playerPane() const { return m_playerPane; }
    MvProfileModel* profileModel() const { return m_profiles; }
    MvProfileBox* profileBox() const { return m_profileBox; }
    QAction* action(MvTaskActions::Id id) const { return m_actions->action(id); }
    MvTrimAction* trimAction() const { return m_trim; }
    MvDiscActions* discActions() const { return m_discs; }
    // The menu of a row under the cursor; commands that act on one row register here.
    MvRowContextMenu* rowContextMenu() const { return m_rowMenu; }

    QString outputFolder() const;
    void setOutputFolder(const QString& folder);

    // Adds files and folders through the model's add request, with the chosen profile.
    void addPaths(const QStringList& paths);

    // Puts a pane into the row beside the task list, after the others. Panes beside the list
    // can be shrunk or collapsed, and scroll when the screen is low; the list keeps its room.
    void addSidePane(QWidget* pane);
    QSplitter* splitter() const { return m_splitter; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void onAddFiles();
    void onAddFolder();
    void onRemove();
    void onRemoveAll();
    void onUndo();
    void onUndoFinished(int firstRow, const QString& message);
    void onAddRequestFinished(int added);
    void onMoveUp();
    void onMoveDown();
    void onMoveTop();
    void onMoveBottom();
    void onMerge();
    void onAddOutput();
    void onApplyProfileToAll();
    void onOpenOutputFolder();
    void onConvert();
    void onBrowseOutputFolder();
    void onCurItemProfileSetting();
    void onCurItemDelete();
    void onViewContextMenu(const QPoint& position);
    void onProperties();
    void showProperties(const QModelIndex& index);
    void onOpenContainingFolder();
    void onSaveListAs();
    void onOpenList();
    void onTaskListRestored(const QString& message);
    void onViewModeChosen();
    void onRunFinished(bool cancelled);
    void showRowResult(int statusRow);
    void scheduleUpdateActions();
    void updateActions();

private:
    void buildWidgets();
    static QWidget* sidePaneArea(QWidget* pane);
    void buildMenusAndToolBar();
    void connectSignals();
    void restoreSettings();
    void saveSettings();
    void retranslate();
    // Moves the current item with one of the model's move operations and keeps it current.
    void moveCurrent(int (MvVideoModel::*move)(const QModelIndex&));
    void selectItemAfterRemoval(MvVideoModelItem* next);

    MvProfileModel* m_profiles = nullptr;
    MvFileInputFilter* m_filter = nullptr;
    MvVideoModel* m_model = nullptr;
    MvVideoView* m_view = nullptr;
    MvConvertPanel* m_panel = nullptr;
    MvPlayerPane* m_playerPane = nullptr;
    MvTaskActions* m_actions = nullptr;
    MvTrimAction* m_trim = nullptr;
    MvDiscActions* m_discs = nullptr;
    MvEditActions* m_edit = nullptr;
    MvRowContextMenu* m_rowMenu = nullptr;
    MvTaskListStore* m_listStore = nullptr;
    MvRemovalUndo* m_undo = nullptr;
    MvRunNotifier* m_notifier = nullptr;
    MvProfileBox* m_profileBox = nullptr;
    QLabel* m_lblProfile = nullptr;
    QToolButton* m_btnApplyToAll = nullptr;
    QLabel* m_lblOutput = nullptr;
    QLineEdit* m_edtOutputFolder = nullptr;
    QPushButton* m_btnBrowse = nullptr;
    QPushButton* m_btnConvert = nullptr;
    QSplitter* m_splitter = nullptr;
    QTimer* m_updateTimer = nullptr;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_editMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
    QMenu* m_convertMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
    QAction* m_aboutAction = nullptr;
    QToolBar* m_toolBar = nullptr;
    bool m_requireAudio = false;
    bool m_exiting = false; // the program is ending: nothing more is asked or told

    FileChooser m_fileChooser;
    FolderChooser m_folderChooser;
    ListFileChooser m_listFileChooser;
};
