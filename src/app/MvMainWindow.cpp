/*
 * Builds the converter's main window and routes commands between the video list, its model, the
 * side pane and the settings. Paths from the dialogs, from drops and from a single-profile command
 * line meet in addPaths(), which hands them to the model with the profile chosen in the box.
 * onConvert() passes the model and the output folder to the panel; its run reports back entry by
 * entry to showRowResult() and at the end to onRunFinished(). Changes of the list, the selection
 * or the run state lead to updateActions(), which sets what can be used. The constructor's build
 * order and the destructor's delete order both matter, because the helpers hold pointers to the
 * model, the view and each other's actions.
 */
#include "MvMainWindow.h"

#include "LxMessageBox.h"
#include "MvAboutBox.h"
#include "MvAppSettings.h"
#include "MvChunksMenu.h"
#include "MvConvertPanel.h"
#include "MvConvertRun.h"
#include "MvConvertStatusModel.h"
#include "MvDiscActions.h"
#include "MvEditActions.h"
#include "MvEmptyListHint.h"
#include "MvFileInputFilter.h"
#include "MvNameCellDoubleClick.h"
#include "MvParallelJobsMenu.h"
#include "MvPlayerPane.h"
#include "MvProfileBox.h"
#include "MvProfileItem.h"
#include "MvProfileLookup.h"
#include "MvProfileModel.h"
#include "MvRemovalUndo.h"
#include "MvRowContextMenu.h"
#include "MvRunNotifier.h"
#include "MvSourceFolder.h"
#include "MvTaskListStore.h"
#include "MvTrackMenus.h"
#include "MvTrimAction.h"
#include "MvVideoItemPropertyDlg.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "MvVideoPlayer.h"
#include "MvVideoView.h"
#include "MvWindowPlacement.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

// The steps depend on each other. buildWidgets() needs the actions and the row menu, the undo,
// trim, disc and edit helpers need the model or the view, and buildMenusAndToolBar() puts the
// actions of those helpers into the menus. connectSignals() needs all of them. Widgets and menus
// are made without texts, so retranslate() has to run before the window is shown.
MvMainWindow::MvMainWindow(QWidget* parent)
    : QMainWindow(parent) {
    setObjectName(QStringLiteral("MvMainWindow"));
    setAcceptDrops(true);

    m_profiles = new MvProfileModel(this);
    // Made without a parent, unlike the two models beside it, so the destructor deletes it by
    // hand.
    m_filter = new MvFileInputFilter;
    m_model = new MvVideoModel(this);
    m_model->setProfileModel(m_profiles);
    m_model->setFileInputFilter(m_filter);

    // The choosers are callables so that a caller can replace the dialogs through the setters
    // below. A cancelled dialog gives an empty result, which the handlers take as "do nothing".
    m_fileChooser = [](QWidget* parentWidget, const QString& startFolder, const QString& filter) {
        return QFileDialog::getOpenFileNames(parentWidget, MvMainWindow::tr("Add Files"),
                                             startFolder, filter);
    };
    m_folderChooser = [](QWidget* parentWidget, const QString& title, const QString& startFolder) {
        return QFileDialog::getExistingDirectory(parentWidget, title, startFolder);
    };

    // One callable serves both commands: the save flag picks the dialog, and the handlers pass
    // true for Save List As and false for Open List.
    m_listFileChooser = [](QWidget* parentWidget, bool save, const QString& startFolder) {
        const QString filter = MvMainWindow::tr("Task lists (*.json)");
        return save ? QFileDialog::getSaveFileName(parentWidget, MvMainWindow::tr("Save List As"),
                                                   startFolder, filter)
                    : QFileDialog::getOpenFileName(parentWidget, MvMainWindow::tr("Open List"),
                                                   startFolder, filter);
    };

    m_actions = new MvTaskActions(this);
    m_rowMenu = new MvRowContextMenu(this);
    using A = MvTaskActions;
    m_rowMenu->setAction(MvRowContextMenu::Properties, action(A::Properties));
    m_rowMenu->setAction(MvRowContextMenu::AddOutput, action(A::AddOutput));
    m_rowMenu->setAction(MvRowContextMenu::Remove, action(A::Remove));
    m_rowMenu->setAction(MvRowContextMenu::OpenContainingFolder, action(A::OpenContainingFolder));
    // Single shot with interval 0: it fires once control is back in the event loop. Starting it
    // again while it is pending does not add a second shot, so a burst of changes costs one
    // update.
    m_updateTimer = new QTimer(this);
    m_updateTimer->setSingleShot(true);
    m_updateTimer->setInterval(0);

    buildWidgets();
    // Gives the list commands a store from the start. useSavedTaskList() deletes this one and puts
    // an auto-saving store in its place, so no other object should keep this pointer.
    m_listStore = new MvTaskListStore(m_model, MvTaskListStore::defaultPath(), this);
    m_undo = new MvRemovalUndo(m_model, this);
    m_notifier = new MvRunNotifier(this);
    // The lambda asks the profile box at the moment of use, so a profile chosen later counts.
    // Copying the index here would freeze the choice made at start.
    m_trim = new MvTrimAction(this, m_model, m_view,
                              [this] { return m_profileBox->currentItemIndex(); });
    m_rowMenu->setAction(MvRowContextMenu::Trim, m_trim->action());
    m_discs = new MvDiscActions(this, m_model, [this] { return m_profileBox->currentItemIndex(); });
    m_edit = new MvEditActions(this, m_model, m_view);
    m_rowMenu->setAction(MvRowContextMenu::Edit, m_edit->editAction());
    m_rowMenu->setAction(MvRowContextMenu::QuickEdit, m_edit->quickEditAction());
    buildMenusAndToolBar();
    connectSignals();
    retranslate();
    restoreSettings();
    updateActions();
}

MvMainWindow::~MvMainWindow() {
    // The panel goes first: a conversion still running is stopped (its unfinished file
    // removed) while the items it reads still exist.
    delete m_panel;
    // updateActions() tests this pointer, so an update that comes during the teardown takes the
    // run as ended instead of asking a deleted panel.
    m_panel = nullptr;
    // The store was given the model, so it goes before the model does.
    delete m_listStore;
    m_listStore = nullptr;
    delete m_view;
    m_view = nullptr;
    // The model is a child of the window and would otherwise go later, with the other children.
    // Deleting it here takes it off the parent's list, so it is not deleted twice, and keeps the
    // filter it was given alive until it is gone.
    delete m_model;
    m_model = nullptr;
    delete m_filter;
}

// Most widgets are made without a parent: the layouts and the splitter give them one when they are
// put into the central widget. The captions stay empty here and come from retranslate().
void MvMainWindow::buildWidgets() {
    m_view = new MvVideoView;
    m_view->setObjectName(QStringLiteral("mvVideoView"));
    // The link goes both ways: the view shows the model, and the model is told its view on the
    // next line.
    m_view->setModel(m_model);
    m_model->setMvVideoView(m_view);
    m_view->setMinimumWidth(240);
    new MvEmptyListHint(m_view);

    m_panel = new MvConvertPanel;

    m_lblProfile = new QLabel;
    m_profileBox = new MvProfileBox;
    m_profileBox->setObjectName(QStringLiteral("cmbProfile"));
    m_profileBox->setMinimumWidth(160);
    // The saved profile is set before connectSignals() connects the box, so showing it here does
    // not write it back to the settings.
    const QModelIndex saved = m_profiles->indexOfProfileId(MvAppSettings::profileId());
    m_profileBox->setProfileModel(m_profiles, saved);
    m_lblProfile->setBuddy(m_profileBox);
    m_btnApplyToAll = new QToolButton;
    // A tool button with a default action takes over its text, icon and enabled state, so
    // updateActions() need not handle this button itself.
    m_btnApplyToAll->setDefaultAction(action(MvTaskActions::ApplyProfileToAll));
    m_btnApplyToAll->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    m_lblOutput = new QLabel;
    m_edtOutputFolder = new QLineEdit;
    m_edtOutputFolder->setObjectName(QStringLiteral("edtOutputFolder"));
    m_edtOutputFolder->setText(QDir::toNativeSeparators(MvAppSettings::outputFolder()));
    m_lblOutput->setBuddy(m_edtOutputFolder);
    m_btnBrowse = new QPushButton;
    m_btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    auto* btnOpen = new QToolButton;
    btnOpen->setDefaultAction(action(MvTaskActions::OpenOutputFolder));
    // QPushButton has no default action. Its icon is therefore copied here, connectSignals() turns
    // a click into the action's trigger, and updateActions() copies the enabled state.
    m_btnConvert = new QPushButton;
    m_btnConvert->setObjectName(QStringLiteral("btnConvert"));
    m_btnConvert->setIcon(action(MvTaskActions::Convert)->icon());
    m_btnConvert->setMinimumHeight(36);

    auto* profileRow = new QHBoxLayout;
    profileRow->addWidget(m_lblProfile);
    profileRow->addWidget(m_profileBox, 1);
    profileRow->addWidget(m_btnApplyToAll);
    // The trailing stretch has the same factor as the profile box, which keeps the box from
    // filling the whole row.
    profileRow->addStretch(1);

    auto* outputRow = new QHBoxLayout;
    outputRow->addWidget(m_lblOutput);
    outputRow->addWidget(m_edtOutputFolder, 1);
    outputRow->addWidget(m_btnBrowse);
    outputRow->addWidget(btnOpen);
    outputRow->addSpacing(12);
    outputRow->addWidget(m_btnConvert);

    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->addWidget(m_view);
    // Beside the list: the preview player, or the conversion panel while the list converts.
    m_playerPane = new MvPlayerPane(m_view, m_panel, this);
    m_rowMenu->setAction(MvRowContextMenu::Play, m_playerPane->playAction());
    m_splitter->addWidget(sidePaneArea(m_playerPane));
    // With factors 1 and 0, the width gained by enlarging the window goes to the list while the
    // side pane keeps its own.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    // The panel beside the list shrinks and collapses; the list never does.
    m_splitter->setCollapsible(0, false);
    m_splitter->setCollapsible(1, true);
    // Starting sizes for a window without a saved splitter state. The splitter fits them to its
    // real width; restoreSettings() replaces them when a state was saved.
    m_splitter->setSizes({760, 340});

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addLayout(profileRow);
    layout->addWidget(m_splitter, 1);
    layout->addLayout(outputRow);
    setCentralWidget(central);
    // The first call creates the status bar. Doing it now reserves its height, so the first
    // message does not push the layout up.
    statusBar();
}

// Menus, tool bar, buttons and context menu share the same QAction objects, so a text, a shortcut
// or an enabled state set once shows in each place. The titles are empty until retranslate() fills
// them, so a new menu needs a line there too.
void MvMainWindow::buildMenusAndToolBar() {
    using A = MvTaskActions;
    m_fileMenu = menuBar()->addMenu(QString());
    m_fileMenu->addAction(action(A::AddFiles));
    m_fileMenu->addAction(action(A::AddFolder));
    // The disc commands belong to their own helper, which inserts them at this point of the menu;
    // moving the call moves the entries.
    m_discs->addTo(m_fileMenu);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(action(A::OpenOutputFolder));
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(action(A::OpenList));
    m_fileMenu->addAction(action(A::SaveListAs));
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(action(A::Quit));

    m_editMenu = menuBar()->addMenu(QString());
    m_editMenu->addAction(action(A::Undo));
    m_editMenu->addSeparator();
    for (A::Id id : {A::Remove, A::RemoveAll})
        m_editMenu->addAction(action(id));
    m_editMenu->addSeparator();
    for (A::Id id : {A::MoveTop, A::MoveUp, A::MoveDown, A::MoveBottom})
        m_editMenu->addAction(action(id));
    m_editMenu->addSeparator();
    for (A::Id id : {A::Merge, A::AddOutput, A::ApplyProfileToAll})
        m_editMenu->addAction(action(id));
    m_editMenu->addAction(m_edit->editAction());
    m_editMenu->addAction(m_edit->quickEditAction());
    m_editMenu->addAction(m_trim->action());
    m_editMenu->addSeparator();
    for (A::Id id : {A::CheckAll, A::CheckNone})
        m_editMenu->addAction(action(id));
    m_editMenu->addSeparator();
    m_editMenu->addAction(action(A::Properties));

    m_viewMenu = menuBar()->addMenu(QString());
    m_viewMenu->addAction(action(A::ListMode));
    m_viewMenu->addAction(action(A::ReportMode));
    m_viewMenu->addSeparator();
    m_viewMenu->addAction(m_playerPane->playAction());
    m_viewMenu->addAction(m_playerPane->fullScreenAction());

    m_convertMenu = menuBar()->addMenu(QString());
    m_convertMenu->addAction(action(A::Convert));
    // addMenu() does not take ownership of a menu passed to it, which is why both submenus are
    // given a parent when they are made.
    m_convertMenu->addMenu(new MvParallelJobsMenu(this));
    m_convertMenu->addMenu(new MvChunksMenu(m_convertMenu));

    m_helpMenu = menuBar()->addMenu(QString());
    m_aboutAction = m_helpMenu->addAction(QString());
    m_aboutAction->setObjectName(QStringLiteral("actionAbout"));
    // On macOS this role moves the entry into the application menu.
    m_aboutAction->setMenuRole(QAction::AboutRole);
    connect(m_aboutAction, &QAction::triggered, this, [this] { MvAboutBox::show(this); });

    m_toolBar = addToolBar(QString());
    // saveState() and restoreState() recognise a tool bar by its object name. Changing the name
    // loses the position a user has saved.
    m_toolBar->setObjectName(QStringLiteral("mainToolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (A::Id id : {A::AddFiles, A::AddFolder, A::Remove, A::RemoveAll})
        m_toolBar->addAction(action(id));
    m_toolBar->addSeparator();
    for (A::Id id : {A::MoveUp, A::MoveDown, A::Merge, A::AddOutput})
        m_toolBar->addAction(action(id));
    m_toolBar->addSeparator();
    for (A::Id id : {A::ListMode, A::ReportMode})
        m_toolBar->addAction(action(id));
    m_toolBar->addSeparator();
    m_toolBar->addAction(action(A::Convert));
}

// Runs once, after everything it connects has been built. The task list store is the exception to
// "once": useSavedTaskList() replaces it and has to repeat its connection.
void MvMainWindow::connectSignals() {
    using A = MvTaskActions;
    connect(action(A::AddFiles), &QAction::triggered, this, &MvMainWindow::onAddFiles);
    connect(action(A::AddFolder), &QAction::triggered, this, &MvMainWindow::onAddFolder);
    connect(action(A::Remove), &QAction::triggered, this, &MvMainWindow::onRemove);
    connect(action(A::RemoveAll), &QAction::triggered, this, &MvMainWindow::onRemoveAll);
    connect(action(A::Undo), &QAction::triggered, this, &MvMainWindow::onUndo);
    connect(m_undo, &MvRemovalUndo::canUndoChanged, this, &MvMainWindow::scheduleUpdateActions);
    connect(m_undo, &MvRemovalUndo::finished, this, &MvMainWindow::onUndoFinished);
    connect(m_notifier, &MvRunNotifier::openOutputFolderRequested, this,
            &MvMainWindow::onOpenOutputFolder);
    connect(m_panel, &MvConvertPanel::openOutputFolderRequested, this,
            &MvMainWindow::onOpenOutputFolder);
    connect(m_model, &MvVideoModel::addRequestFinished, this,
            [this](int added) { onAddRequestFinished(added); });
    connect(action(A::MoveUp), &QAction::triggered, this, &MvMainWindow::onMoveUp);
    connect(action(A::MoveDown), &QAction::triggered, this, &MvMainWindow::onMoveDown);
    connect(action(A::MoveTop), &QAction::triggered, this, &MvMainWindow::onMoveTop);
    connect(action(A::MoveBottom), &QAction::triggered, this, &MvMainWindow::onMoveBottom);
    connect(action(A::Merge), &QAction::triggered, this, &MvMainWindow::onMerge);
    connect(action(A::AddOutput), &QAction::triggered, this, &MvMainWindow::onAddOutput);
    connect(action(A::ApplyProfileToAll), &QAction::triggered, this,
            &MvMainWindow::onApplyProfileToAll);
    // Check All and Check None go straight to the model and have no handler here; the commands
    // follow through the model's change signals below.
    connect(action(A::CheckAll), &QAction::triggered, m_model, &MvVideoModel::checkAll);
    connect(action(A::CheckNone), &QAction::triggered, m_model, &MvVideoModel::uncheckAll);
    connect(action(A::OpenOutputFolder), &QAction::triggered, this,
            &MvMainWindow::onOpenOutputFolder);
    connect(action(A::Convert), &QAction::triggered, this, &MvMainWindow::onConvert);
    // Both modes share one slot, which reads the check mark to learn which of them was chosen.
    connect(action(A::ListMode), &QAction::triggered, this, &MvMainWindow::onViewModeChosen);
    connect(action(A::ReportMode), &QAction::triggered, this, &MvMainWindow::onViewModeChosen);
    // Quit closes the window rather than the program, so closeEvent() gets to ask about a running
    // conversion and to save the settings.
    connect(action(A::Quit), &QAction::triggered, this, &QWidget::close);
    // The click goes through the action rather than to onConvert(), because a disabled action
    // ignores trigger(). Button, menu and tool bar thus obey one enabled state.
    connect(m_btnConvert, &QPushButton::clicked, action(A::Convert), &QAction::trigger);
    connect(m_btnBrowse, &QPushButton::clicked, this, &MvMainWindow::onBrowseOutputFolder);
    // Typed text is saved when Return is pressed or the field loses the focus, not on each key.
    connect(m_edtOutputFolder, &QLineEdit::editingFinished, this,
            [this] { MvAppSettings::setOutputFolder(outputFolder()); });
    connect(m_profileBox, &MvProfileBox::currentItemIndexChanged, this,
            [this](const QModelIndex& index) {
                // An index with no profile behind it leaves the saved id as it was.
                if (const MvProfileItem* profile = m_profiles->profileByModelIndex(index))
                    MvAppSettings::setProfileId(profile->id());
            });

    // The view's requests, answered on its current item.
    connect(m_view, &MvVideoView::fileDropped, this, &MvMainWindow::addPaths);
    // These requests call the slots directly, without passing an action, so a disabled command
    // does not stop them. The slots check for themselves whether a conversion runs.
    connect(m_view, &MvVideoView::triggerCurItemDelete, this, &MvMainWindow::onCurItemDelete);
    connect(m_view, &MvVideoView::triggerCurItemMoveUp, this, &MvMainWindow::onMoveUp);
    connect(m_view, &MvVideoView::triggerCurItemMoveDown, this, &MvMainWindow::onMoveDown);
    connect(m_view, &MvVideoView::triggerCurItemProfileSetting, this,
            &MvMainWindow::onCurItemProfileSetting);
    connect(m_view, &QWidget::customContextMenuRequested, this, &MvMainWindow::onViewContextMenu);
    connect(action(A::Properties), &QAction::triggered, this, &MvMainWindow::onProperties);
    connect(action(A::SaveListAs), &QAction::triggered, this, &MvMainWindow::onSaveListAs);
    connect(action(A::OpenList), &QAction::triggered, this, &MvMainWindow::onOpenList);
    connect(m_listStore, &MvTaskListStore::restoreFinished, this,
            &MvMainWindow::onTaskListRestored);
    connect(action(A::OpenContainingFolder), &QAction::triggered, this,
            &MvMainWindow::onOpenContainingFolder);
    connect(new MvNameCellDoubleClick(m_view), &MvNameCellDoubleClick::activated, this,
            &MvMainWindow::showProperties);

    // Commands follow the list, the selection and the conversion.
    connect(m_updateTimer, &QTimer::timeout, this, &MvMainWindow::updateActions);
    // A new selection updates the commands at once, so that a shortcut right after a click
    // acts with the commands of that selection.
    connect(m_view, &MvVideoView::selectedItemsChanged, this, &MvMainWindow::updateActions);
    // The model's signals can come in large numbers, so they go through the timer: if 100 rows are
    // inserted one by one before the event loop runs again, updateActions() still runs once.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &MvMainWindow::scheduleUpdateActions);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &MvMainWindow::scheduleUpdateActions);
    connect(m_model, &QAbstractItemModel::rowsMoved, this, &MvMainWindow::scheduleUpdateActions);
    connect(m_model, &QAbstractItemModel::modelReset, this, &MvMainWindow::scheduleUpdateActions);
    connect(m_model, &QAbstractItemModel::layoutChanged, this,
            &MvMainWindow::scheduleUpdateActions);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &MvMainWindow::scheduleUpdateActions);
    connect(m_model, &QAbstractItemModel::headerDataChanged, this,
            &MvMainWindow::scheduleUpdateActions);
    connect(m_panel, &MvConvertPanel::runningChanged, this, &MvMainWindow::scheduleUpdateActions);
    connect(m_panel, &MvConvertPanel::runFinished, this, &MvMainWindow::onRunFinished);
    // Each row of the list says how its conversion went.
    connect(m_panel->run(), &MvConvertRun::started, m_view, &MvVideoView::clearRowResults);
    connect(m_panel->run(), &MvConvertRun::entryFinished, this, &MvMainWindow::showRowResult);
}

// The row counts the entries of the run, which need not match the rows of the list, so the item
// stored in the entry says which line of the list gets the result. A row outside the status model
// is ignored.
void MvMainWindow::showRowResult(int row) {
    const MvConvertStatusModel* status = m_panel->statusModel();
    if (row < 0 || row >= status->count())
        return;
    const MvConvertStatusModel::Entry& entry = status->entry(row);
    const auto* item = qobject_cast<const MvVideoModelItem*>(entry.item.data());
    switch (entry.state) {
    case MvConvertStatusModel::Done:
        m_view->setRowResult(item, MvVideoView::RowResult_Done,
                             tr("Converted to %1").arg(QDir::toNativeSeparators(entry.output)));
        break;
    case MvConvertStatusModel::Failed:
        m_view->setRowResult(item, MvVideoView::RowResult_Failed, entry.reason);
        break;
    case MvConvertStatusModel::Cancelled:
        m_view->setRowResult(item, MvVideoView::RowResult_Cancelled);
        break;
    case MvConvertStatusModel::NotStarted:
        m_view->setRowResult(item, MvVideoView::RowResult_NotStarted);
        break;
    // The remaining states are not results, so the mark in the list stays as it is.
    default:
        break;
    }
}

// The profile names are looked up before anything is changed: if one is unknown, the function
// returns false with the error text set and the window is as it was. Profile, output folder and
// audio rule are then set before the paths are added, because addPaths() reads the profile box and
// m_requireAudio. True means that the options were accepted, not that each path could be added.
bool MvMainWindow::applyOptions(const MvAppOptions& options, QString& error) {
    QList<QModelIndex> profiles;
    if (!options.profiles.isEmpty()) {
        if (!MvProfileLookup::findAll(m_profiles, options.profiles, profiles, error))
            return false;
        m_profileBox->setCurrentItemIndex(profiles.first());
    }
    if (!options.outputDir.isEmpty())
        setOutputFolder(options.outputDir);
    m_requireAudio = options.requireAudio;
    m_discs->setRequireAudio(m_requireAudio);
    // What comes back are the paths to add now; the discs are left to the helper, which needs the
    // audio rule set just before.
    const QStringList paths = m_discs->loadDiscsLater(options.paths);
    // A single profile is already in the box, so addPaths() covers that case as well as none. With
    // two profiles and three files, this branch asks the model for six items. The test for empty
    // paths also protects paths.first() below.
    if (profiles.size() > 1 && !paths.isEmpty()) {
        // One item per profile for every path, as on the command line.
        MvAppSettings::setLastAddFolder(QFileInfo(paths.first()).absolutePath());
        m_model->appendFilesWithProfiles(paths, m_requireAudio, profiles, false, false, this,
                                         false);
    } else {
        addPaths(paths);
    }
    return true;
}

// An empty callable is allowed: onAddFiles() tests for it and then does nothing. The two setters
// below follow the same rule.
void MvMainWindow::setFileChooser(FileChooser chooser) {
    m_fileChooser = std::move(chooser);
}

void MvMainWindow::setFolderChooser(FolderChooser chooser) {
    m_folderChooser = std::move(chooser);
}

void MvMainWindow::setListFileChooser(ListFileChooser chooser) {
    m_listFileChooser = std::move(chooser);
}

// Deleting the old store drops its connection too, so the new one is connected again, and before
// restore() starts so that its closing message is not missed. From here on the list at this path
// is kept up to date by the store.
void MvMainWindow::useSavedTaskList(const QString& path) {
    delete m_listStore;
    m_listStore = new MvTaskListStore(m_model, path, this);
    connect(m_listStore, &MvTaskListStore::restoreFinished, this,
            &MvMainWindow::onTaskListRestored);
    m_listStore->setAutoSave(true);
    m_listStore->restore(this);
}

// Unlike Open List, this stays possible while a conversion runs.
void MvMainWindow::onSaveListAs() {
    if (!m_listFileChooser)
        return;
    QString path = m_listFileChooser(this, true, MvAppSettings::lastAddFolder());
    if (path.isEmpty())
        return;
    // Open List shows ".json" files only: a name typed without it gets it. The file dialog
    // asked about replacing the name typed, not this one, so a file of that name is asked about.
    if (!path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive)) {
        // For example "films" becomes "films.json", while "films.JSON" passes the test above and
        // keeps its name.
        path += QStringLiteral(".json");
        if (QFileInfo::exists(path) &&
            LxMessageBox::question(this, tr("Save List As"),
                                   tr("\"%1\" exists already. Do you want to replace it?")
                                       .arg(QDir::toNativeSeparators(path)),
                                   QDialogButtonBox::Yes | QDialogButtonBox::No,
                                   QDialogButtonBox::No,
                                   QDialogButtonBox::No) != QDialogButtonBox::Yes)
            return;
    }
    // On failure the store fills in the text, which is shown as it is.
    QString error;
    if (!m_listStore->saveTo(path, error))
        LxMessageBox::warning(this, tr("Save List As"), error);
}

// Refused while a conversion runs, because the run reads the items of the list. The path is asked
// for with the same chooser as for saving, and a cancelled dialog leaves the list alone.
void MvMainWindow::onOpenList() {
    if (!m_listFileChooser || m_panel->isRunning())
        return;
    const QString path = m_listFileChooser(this, false, MvAppSettings::lastAddFolder());
    if (path.isEmpty())
        return;
    QString error;
    if (!m_listStore->load(path, this, error))
        LxMessageBox::warning(this, tr("Open List"), error);
}

// An empty message means there is nothing to tell. During an exit the box is left out:
// stopForExit() sets m_exiting before it stops a restore, and a modal box would hold the exit up
// until somebody answered it.
void MvMainWindow::onTaskListRestored(const QString& message) {
    if (!message.isEmpty() && !m_exiting)
        LxMessageBox::information(this, tr("Task List"), message);
}

// The rest of the class takes the folder from here and not from the field, so that it gets one
// normal form: " /home/me/out/../films/ " becomes "/home/me/films". A blank field gives an empty
// string, which callers have to expect.
QString MvMainWindow::outputFolder() const {
    const QString text = m_edtOutputFolder->text().trimmed();
    return text.isEmpty() ? QString() : QDir::cleanPath(QDir::fromNativeSeparators(text));
}

// setText() does not emit editingFinished, so the setting is written here. Reading the folder back
// through outputFolder() stores the same form as after typing.
void MvMainWindow::setOutputFolder(const QString& folder) {
    m_edtOutputFolder->setText(QDir::toNativeSeparators(QDir::cleanPath(folder)));
    MvAppSettings::setOutputFolder(outputFolder());
}

// Blank entries are dropped and the others made absolute and cleaned: with /home/me as the current
// directory, "clips/../a.mp4" becomes "/home/me/a.mp4". If nothing is left, as after a cancelled
// dialog, neither the list nor the remembered folder changes.
void MvMainWindow::addPaths(const QStringList& paths) {
    QStringList wanted;
    for (const QString& path : paths) {
        if (!path.trimmed().isEmpty())
            wanted.append(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    }
    if (wanted.isEmpty())
        return;
    // The first path decides where the next dialog opens: a folder is remembered itself, a file by
    // the folder it lies in.
    const QFileInfo first(wanted.first());
    MvAppSettings::setLastAddFolder(first.isDir() ? first.absoluteFilePath()
                                                  : first.absolutePath());
    m_model->appendFiles(wanted, m_requireAudio, m_profileBox->currentItemIndex(), this);
}

// The scroll area takes ownership of the pane, and the caller has to put the area into the
// splitter, which then owns it. The pane follows the width of the area, so there is no horizontal
// scroll bar.
QWidget* MvMainWindow::sidePaneArea(QWidget* pane) {
    // A pane taller than a small screen scrolls instead of making the window taller.
    auto* area = new QScrollArea;
    area->setObjectName(pane->objectName() + QStringLiteral("Area"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(pane);
    // Caps the minimum width at 200, so a wide pane cannot force the window wide: a pane asking
    // for 320 gets 200, one asking for 150 keeps 150.
    area->setMinimumWidth(qMin(pane->minimumSizeHint().width(), 200));
    return area;
}

// The new pane goes to the right end, so its index is the last one. It collapses and keeps its
// width like the first side pane; a null pane is ignored.
void MvMainWindow::addSidePane(QWidget* pane) {
    if (!pane)
        return;
    m_splitter->addWidget(sidePaneArea(pane));
    const int index = m_splitter->count() - 1;
    m_splitter->setCollapsible(index, true);
    m_splitter->setStretchFactor(index, 0);
}

void MvMainWindow::onAddFiles() {
    if (!m_fileChooser)
        return;
    addPaths(m_fileChooser(this, MvAppSettings::lastAddFolder(), m_filter->fileDialogFilter()));
}

void MvMainWindow::onAddFolder() {
    if (!m_folderChooser)
        return;
    const QString folder = m_folderChooser(this, tr("Add Folder"), MvAppSettings::lastAddFolder());
    if (!folder.isEmpty())
        addPaths({folder});
}

// Takes an item and not an index, because removing rows shifts the row numbers; the index is
// looked up once the rows are gone. Without a next item, or with one the model does not know, the
// selection is left alone.
void MvMainWindow::selectItemAfterRemoval(MvVideoModelItem* next) {
    const QModelIndex index = next ? m_model->itemIndex(next) : QModelIndex();
    if (index.isValid())
        m_view->setCurrentItem(index);
}

// The run is checked here although the commands follow it too: they do so through the timer, a
// moment later. The undo object does the removal, so that Undo can put the rows back, and names
// the item to select next.
void MvMainWindow::onRemove() {
    if (m_panel->isRunning())
        return;
    MvVideoModelItem* next = nullptr;
    if (m_undo->remove(m_view->selectedItems(), next))
        selectItemAfterRemoval(next);
}

// Removes the current item alone, where onRemove() takes the whole selection: with three rows
// selected and the middle one current, the other two stay.
void MvMainWindow::onCurItemDelete() {
    if (m_panel->isRunning())
        return;
    const QModelIndex current = m_view->currentItem();
    MvVideoModelItem* next = nullptr;
    if (current.isValid() && m_undo->remove({current}, next))
        selectItemAfterRemoval(next);
}

// The number in the question counts top-level rows, so further outputs below an item are not
// included. The removal goes through the undo object, as the question promises.
void MvMainWindow::onRemoveAll() {
    if (m_panel->isRunning() || m_model->rowCount() == 0)
        return;
    const auto answer = LxMessageBox::question(
        this, tr("Remove All"),
        tr("Remove all %1 items from the list? Edit > Undo Remove (Ctrl+Z) puts them back.")
            .arg(m_model->rowCount()),
        QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::No, QDialogButtonBox::No);
    if (answer == QDialogButtonBox::Yes)
        m_undo->removeAll();
}

void MvMainWindow::onAddRequestFinished(int added) {
    // The rows of a request are appended at the end: the first of them comes into sight,
    // selected. An undo selects the rows it puts back itself, once they are in place.
    if (added <= 0 || m_undo->isUndoing())
        return;
    // With 7 rows after a request that added 3, the first new row is 7 - 3 = 4. A negative result
    // would mean that the list has since become shorter than the number reported, and nothing is
    // selected.
    const int first = m_model->rowCount() - added;
    if (first >= 0)
        m_view->setCurrentItem(m_model->index(first, 0));
}

// The outcome arrives in onUndoFinished(), not as a return value here.
void MvMainWindow::onUndo() {
    if (!m_panel->isRunning())
        m_undo->undo(this);
}

// A negative row means there is no row to select, and an empty message that there is nothing to
// warn about. The two are independent, so a partly successful undo can both select rows and warn.
void MvMainWindow::onUndoFinished(int firstRow, const QString& message) {
    if (firstRow >= 0)
        m_view->setCurrentItem(m_model->index(firstRow, 0));
    if (!message.isEmpty())
        LxMessageBox::warning(this, tr("Undo Remove"), message);
    updateActions();
}

// Shared by the four move commands, which differ in the model method they pass. The method returns
// the new row, or a negative number when there is none to select.
void MvMainWindow::moveCurrent(int (MvVideoModel::*move)(const QModelIndex&)) {
    if (m_panel->isRunning())
        return;
    const QModelIndex current = m_view->currentItem();
    if (!current.isValid() || !m_model->isMoveCanPerformed(current))
        return;
    // Taken before the move, because afterwards the old index need not name the same item. The new
    // row is counted below this parent, so an output below an item is found again among its
    // siblings and not at the top level.
    const QModelIndex parent = current.parent();
    const int row = (m_model->*move)(current);
    if (row >= 0)
        m_view->setCurrentItem(m_model->index(row, 0, parent));
}

void MvMainWindow::onMoveUp() {
    moveCurrent(&MvVideoModel::moveUp);
}

void MvMainWindow::onMoveDown() {
    moveCurrent(&MvVideoModel::moveDown);
}

void MvMainWindow::onMoveTop() {
    moveCurrent(&MvVideoModel::moveTop);
}

void MvMainWindow::onMoveBottom() {
    moveCurrent(&MvVideoModel::moveBottom);
}

// A selection that cannot be merged ends silently, since the command should not have been offered;
// the warning is for a merge that was tried and refused by the model.
void MvMainWindow::onMerge() {
    if (m_panel->isRunning())
        return;
    const QList<QModelIndex> selected = m_view->selectedItems();
    if (!m_model->isMergeCanPerformed(selected))
        return;
    // The merged item is appended, so it is the last row.
    if (m_model->appendMergedItem(selected))
        m_view->setCurrentItem(m_model->index(m_model->rowCount() - 1, 0));
    else
        LxMessageBox::warning(this, tr("Merge"), tr("The selected items cannot be merged."));
}

// The new output is a row below the item. Expanding the item brings it into sight, as it would
// stay hidden under a collapsed one.
void MvMainWindow::onAddOutput() {
    if (m_panel->isRunning())
        return;
    const QModelIndex current = m_view->currentItem();
    if (current.isValid() && m_model->addItemOutput(current))
        m_view->expand(current);
}

void MvMainWindow::onApplyProfileToAll() {
    if (m_panel->isRunning())
        return;
    m_model->applyProfile2All(m_profileBox->currentItemIndex(), nullptr, this);
}

// Opens the profile list of the current row without a click into the cell. The column is looked up
// by its key because its position is not fixed here, and a negative number means there is no such
// column. There is no test for a running conversion: whether the cell can be edited is up to the
// model's flags.
void MvMainWindow::onCurItemProfileSetting() {
    const QModelIndex current = m_view->currentItem();
    const int column = m_model->keyColumn(MvVideoModelItem::mvvideo_column_profile);
    if (!current.isValid() || column < 0)
        return;
    const QModelIndex cell = current.sibling(current.row(), column);
    if (!(m_model->flags(cell) & Qt::ItemIsEditable))
        return;
    // edit() creates the editor for the cell, and indexWidget() then finds it. If the editor is
    // something other than a profile box, the cell is simply left in editing.
    m_view->edit(cell);
    if (auto* box = qobject_cast<MvProfileBox*>(m_view->indexWidget(cell)))
        box->showPopup();
}

// Updates the commands at once instead of through the timer, since the menu opens right away and
// would show the states of the previous selection.
void MvMainWindow::onViewContextMenu(const QPoint& position) {
    // The view has made the row under the cursor the selection already.
    updateActions();
    using A = MvTaskActions;
    QMenu menu(this);
    if (m_view->indexAt(position).isValid()) {
        // A row: what acts on it, then the list's own commands.
        // The row's own sound tracks and subtitles, after its commands.
        QMenu tracks;
        // The track entries are built on this local menu, so it has to live until exec() has
        // returned. Declaring it in a narrower block than the exec() call would leave the open
        // menu with deleted entries.
        const QList<QAction*> trackMenus =
            MvTrackMenus::add(&tracks, model(), m_view->indexAt(position), this);
        m_rowMenu->fill(&menu, {trackMenus,
                                {action(A::MoveTop), action(A::MoveUp), action(A::MoveDown),
                                 action(A::MoveBottom)},
                                {action(A::Merge), action(A::ApplyProfileToAll)},
                                {action(A::CheckAll), action(A::CheckNone)}});
        // The position is in coordinates of the viewport, not of the view with its header, so the
        // viewport does the mapping.
        menu.exec(m_view->viewport()->mapToGlobal(position));
        return;
    }
    // The click was below the rows: adding files comes first, and what belongs to a single row,
    // such as Properties, is left out.
    for (A::Id id : {A::AddFiles, A::AddFolder})
        menu.addAction(action(id));
    menu.addSeparator();
    for (A::Id id : {A::Remove, A::RemoveAll})
        menu.addAction(action(id));
    menu.addSeparator();
    for (A::Id id : {A::MoveTop, A::MoveUp, A::MoveDown, A::MoveBottom})
        menu.addAction(action(id));
    menu.addSeparator();
    for (A::Id id : {A::Merge, A::AddOutput, A::ApplyProfileToAll})
        menu.addAction(action(id));
    menu.addSeparator();
    for (A::Id id : {A::CheckAll, A::CheckNone})
        menu.addAction(action(id));
    menu.exec(m_view->viewport()->mapToGlobal(position));
}

void MvMainWindow::onProperties() {
    showProperties(m_view->currentItem());
}

// init() decides whether there is something to show for the index; when it returns false, no
// dialog opens. A double click on a name comes here with its own index, the menu command with the
// current one.
void MvMainWindow::showProperties(const QModelIndex& index) {
    MvVideoItemPropertyDlg dialog(this);
    if (dialog.init(index))
        dialog.exec();
}

// The folder is looked up now and not when the file was added, so it may have been moved or
// deleted since, which gets its own message. An item without a folder ends silently.
void MvMainWindow::onOpenContainingFolder() {
    const QString folder = MvSourceFolder::ofItem(m_model->itemByModelIndex(m_view->currentItem()));
    if (folder.isEmpty())
        return;
    if (!QDir(folder).exists()) {
        LxMessageBox::warning(
            this, tr("Open Containing Folder"),
            tr("The folder \"%1\" does not exist any more.").arg(QDir::toNativeSeparators(folder)));
        return;
    }
    // Less important than a missing folder, so the message goes to the status bar and disappears
    // after 5 seconds.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        statusBar()->showMessage(
            tr("No file manager could show \"%1\".").arg(QDir::toNativeSeparators(folder)), 5000);
}

// mkpath() creates missing parent folders and also succeeds when the folder exists, so a new
// output folder can be opened before the first conversion. The empty name is tested first, as
// there is nothing to create for it.
void MvMainWindow::onOpenOutputFolder() {
    const QString folder = outputFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        LxMessageBox::warning(this, tr("Output Folder"),
                              tr("The output folder \"%1\" cannot be created.").arg(folder));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder))) {
        LxMessageBox::information(
            this, tr("Output Folder"),
            tr("No file manager is set up to show folders on this computer. The converted "
               "files are in:\n%1\n\nOpen that folder yourself, or install a file manager "
               "and open it again from here.")
                .arg(QDir::toNativeSeparators(folder)));
    }
}

// Uses the same chooser as Add Folder, with its own title and starting at the present output
// folder. Cancelling keeps the field as it was.
void MvMainWindow::onBrowseOutputFolder() {
    if (!m_folderChooser)
        return;
    const QString folder = m_folderChooser(this, tr("Output Folder"), outputFolder());
    if (!folder.isEmpty())
        setOutputFolder(folder);
}

void MvMainWindow::onConvert() {
    if (m_panel->isRunning())
        return;
    const QString folder = outputFolder();
    // Saved here as well, because a shortcut can start the conversion while the cursor is still in
    // the field, before editingFinished has come.
    MvAppSettings::setOutputFolder(folder);
    // The result of the previous run is shown without a time limit, so it has to be removed here.
    statusBar()->clearMessage();
    m_panel->start(m_model, folder);
}

// A cancelled run is reported as such even if some entries failed. With 5 entries, 3 converted and
// 1 failed, the text says "3 of 5 converted, 1 failed"; after a cancel it says "3 of 5 converted".
void MvMainWindow::onRunFinished(bool cancelled) {
    const MvConvertStatusModel* status = m_panel->statusModel();
    const int done = status->countIn(MvConvertStatusModel::Done);
    const int failed = status->countIn(MvConvertStatusModel::Failed);
    // Chained arg() calls replace the lowest marker left, also inside text already inserted. The
    // folder therefore comes last: a folder name containing "%1" would otherwise swallow a number.
    QString text;
    if (cancelled)
        text = tr("Conversion cancelled: %1 of %2 converted.").arg(done).arg(status->count());
    else if (failed > 0)
        text = tr("Conversion finished: %1 of %2 converted, %3 failed (see the tool tips).")
                   .arg(done)
                   .arg(status->count())
                   .arg(failed);
    else
        text = tr("Conversion finished: %1 of %2 converted into %3.")
                   .arg(done)
                   .arg(status->count())
                   .arg(QDir::toNativeSeparators(outputFolder()));
    statusBar()->showMessage(text);
    // A long run that ended while the user looked elsewhere is announced on the desktop.
    m_notifier->runEnded(m_panel->run()->elapsedSeconds(), isActiveWindow(),
                         cancelled ? tr("Conversion cancelled") : tr("Conversion finished"), text);
    // Updates at once, without waiting for the timer that runningChanged starts.
    updateActions();
}

void MvMainWindow::onViewModeChosen() {
    // The check mark has already changed when triggered arrives, so one look at ReportMode tells
    // the mode for both actions.
    const bool report = action(MvTaskActions::ReportMode)->isChecked();
    const MvVideoView::ViewMode mode = report ? MvVideoView::Mode_Report : MvVideoView::Mode_List;
    m_view->setViewMode(mode);
    MvAppSettings::setViewMode(mode);
}

void MvMainWindow::scheduleUpdateActions() {
    // Restarts the timer when it is already pending, so calling this often is cheap.
    m_updateTimer->start();
}

// Sets the enabled states in one place. A null panel, as during the teardown, counts as not
// running.
void MvMainWindow::updateActions() {
    const bool running = m_panel && m_panel->isRunning();
    m_actions->update(m_model, m_view, running);
    // The general update is not given the undo object, so the state of Undo is set here, after it.
    action(MvTaskActions::Undo)->setEnabled(!running && m_undo && m_undo->canUndo());
    m_trim->update(running);
    m_discs->update(running);
    m_edit->update(running);
    m_btnConvert->setEnabled(action(MvTaskActions::Convert)->isEnabled());
    // Read-only rather than disabled, so the path can still be selected and copied. It must not be
    // edited during a run, because onRunFinished() reads the field again to say where the files
    // went.
    m_edtOutputFolder->setReadOnly(running);
    m_btnBrowse->setEnabled(!running);
}

// Needs the finished widgets: a state can only be applied to a tool bar and a splitter that exist.
// Geometry that is missing or cannot be read gives the default size.
void MvMainWindow::restoreSettings() {
    const QByteArray geometry = MvAppSettings::windowGeometry();
    if (geometry.isEmpty() || !restoreGeometry(geometry))
        resize(1180, 760);
    // Saved on a larger screen or at another scale, or larger than this screen at first start.
    MvWindowPlacement::fitToScreen(this);
    // With nothing saved, this call and the next one change nothing, and the arrangement made by
    // the build methods stays.
    restoreState(MvAppSettings::windowState());
    m_splitter->restoreState(MvAppSettings::splitterState());
    const bool report = MvAppSettings::viewMode() == MvVideoView::Mode_Report;
    // setChecked() does not emit triggered, so onViewModeChosen() does not run and the view is set
    // on the next line.
    action(report ? MvTaskActions::ReportMode : MvTaskActions::ListMode)->setChecked(true);
    m_view->setViewMode(report ? MvVideoView::Mode_Report : MvVideoView::Mode_List);
    m_panel->setPreviewShown(MvAppSettings::previewShown());
    // A negative volume leaves the player with the volume it has.
    if (const int volume = MvAppSettings::previewVolume(); volume >= 0)
        m_playerPane->player()->setPreviewVolume(MvAppSettings::previewSoundOn(), volume);
}

// Called on both ways out, closeEvent() and stopForExit(). The profile is missing here because it
// is saved whenever it changes.
void MvMainWindow::saveSettings() {
    MvAppSettings::setWindowGeometry(saveGeometry());
    MvAppSettings::setWindowState(saveState());
    MvAppSettings::setSplitterState(m_splitter->saveState());
    MvAppSettings::setViewMode(m_view->viewMode());
    MvAppSettings::setOutputFolder(outputFolder());
    MvAppSettings::setPreviewShown(m_panel->isPreviewShown());
    // previewVolume() returns whether the sound is on and writes the volume into its argument.
    // Mind the order: the settings take the volume first, the player in restoreSettings() takes
    // the sound flag first.
    int volume = 0;
    const bool soundOn = m_playerPane->player()->previewVolume(volume);
    MvAppSettings::setPreviewVolume(volume, soundOn);
}

// Ends the work without asking anything, unlike closeEvent(). m_exiting is set first, so that
// stopping a restore below does not open a message box.
void MvMainWindow::stopForExit() {
    m_exiting = true;
    if (m_panel->isRunning())
        m_panel->cancel();
    // A restore still loading stops; the rows it did not reach stay in the saved list, which
    // it writes when it has ended.
    if (m_listStore->isRestoring())
        m_listStore->stopRestore();
    saveSettings();
    // A store without auto-save writes nothing here, so a list the user opened or saved by hand is
    // not changed by leaving.
    if (m_listStore->isAutoSave())
        m_listStore->saveNow();
}

// The question comes before anything is saved or stopped, so answering No leaves the window and
// the run as they were. After Yes the run is cancelled first, then settings and list are saved.
void MvMainWindow::closeEvent(QCloseEvent* event) {
    if (m_panel->isRunning()) {
        const auto answer = LxMessageBox::question(
            this, tr("Quit"),
            tr("A conversion is running. Do you want to stop it and close the window? The file "
               "being written is removed."),
            QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::No,
            QDialogButtonBox::No);
        if (answer != QDialogButtonBox::Yes) {
            event->ignore();
            return;
        }
        m_panel->cancel();
    }
    saveSettings();
    if (m_listStore->isAutoSave())
        m_listStore->saveNow();
    event->accept();
}

// Without accepting here, no drop event would follow. Links of any kind pass at this point;
// dropEvent() sorts out the local files.
void MvMainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MvMainWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    // A drop holding nothing but web links is not accepted. In a mixed drop the local files are
    // added and the rest is skipped.
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    addPaths(paths);
}

// Runs once from the constructor and again on each change of language, so a text set elsewhere
// would stay in the old language. The helpers translate their own actions. A message already in
// the status bar is not redone.
void MvMainWindow::retranslate() {
    setWindowTitle(tr("mvconvert"));
    m_lblProfile->setText(tr("&Profile:"));
    m_lblOutput->setText(tr("&Output folder:"));
    m_btnBrowse->setText(tr("&Browse..."));
    m_btnConvert->setText(tr("Convert"));
    m_fileMenu->setTitle(tr("&File"));
    m_editMenu->setTitle(tr("&Edit"));
    m_viewMenu->setTitle(tr("&View"));
    m_convertMenu->setTitle(tr("&Convert"));
    m_helpMenu->setTitle(tr("&Help"));
    m_aboutAction->setText(tr("&About mvconvert"));
    m_aboutAction->setToolTip(tr("The program's version and the libraries it uses"));
    m_toolBar->setWindowTitle(tr("Commands"));
    m_actions->retranslate();
    m_playerPane->retranslate();
    m_trim->retranslate();
    m_discs->retranslate();
    m_edit->retranslate();
}

void MvMainWindow::changeEvent(QEvent* event) {
    // The test for the menu skips a language change that comes before the menus exist, when
    // retranslate() would use null pointers; the constructor calls it later anyway.
    if (event->type() == QEvent::LanguageChange && m_fileMenu)
        retranslate();
    QMainWindow::changeEvent(event);
}
