/*
 * Creates one action for each command of the window, keeps them in a table indexed by Id, and
 * switches them on and off from the state of model and view. The constructor needs its order:
 * make() fills the table, then shortcuts, the mode group and retranslate() reach the actions
 * through action(), which would hand out null for an Id not made yet. Nothing here listens to the
 * model or the view, so update() has to be called after a change of rows, selection, check states
 * or conversion state, and retranslate() after a change of language.
 */
#include "MvTaskActions.h"

#include "MvSourceFolder.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "MvVideoView.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QStyle>
#include <QWidget>

namespace {

// Items that can take one more output: media and video items and merged items.
bool canTakeOutput(const MvVideoModelItem* item) {
    // update() passes null here when there is no current row.
    if (!item)
        return false;
    const int type = item->itemType();
    return type == MvVideoModelItem::Type_MediaItem || type == MvVideoModelItem::Type_VideoItem ||
           type == MvVideoModelItem::Type_MergedItem;
}

} // namespace

// The table starts with a null for each Id. A new Id needs a make() call here and a row in
// retranslate(); without the first, the loop there would call through null.
MvTaskActions::MvTaskActions(QWidget* owner)
    : QObject(owner)
    , m_actions(Count, nullptr) {
    make(AddFiles, "actionAddFiles", QStringLiteral("list-add"), QStyle::SP_FileIcon);
    make(AddFolder, "actionAddFolder", QStringLiteral("folder-new"), QStyle::SP_DirIcon);
    make(Remove, "actionRemove", QStringLiteral("list-remove"), QStyle::SP_DialogDiscardButton);
    make(RemoveAll, "actionRemoveAll", QStringLiteral("edit-clear"), QStyle::SP_TrashIcon);
    make(MoveUp, "actionMoveUp", QStringLiteral("go-up"), QStyle::SP_ArrowUp);
    make(MoveDown, "actionMoveDown", QStringLiteral("go-down"), QStyle::SP_ArrowDown);
    make(MoveTop, "actionMoveTop", QStringLiteral("go-top"), QStyle::SP_MediaSkipBackward);
    make(MoveBottom, "actionMoveBottom", QStringLiteral("go-bottom"), QStyle::SP_MediaSkipForward);
    make(Merge, "actionMerge", QStringLiteral("insert-link"), QStyle::SP_TitleBarNormalButton);
    make(AddOutput, "actionAddOutput", QStringLiteral("document-new"),
         QStyle::SP_FileDialogNewFolder);
    make(ApplyProfileToAll, "actionApplyProfileToAll", QStringLiteral("edit-select-all"),
         QStyle::SP_DialogApplyButton);
    make(CheckAll, "actionCheckAll", QString(), QStyle::SP_DialogApplyButton);
    make(CheckNone, "actionCheckNone", QString(), QStyle::SP_DialogCancelButton);
    make(OpenOutputFolder, "actionOpenOutputFolder", QStringLiteral("folder-open"),
         QStyle::SP_DirOpenIcon);
    make(Convert, "actionConvert", QStringLiteral("media-playback-start"), QStyle::SP_MediaPlay);
    make(ListMode, "actionListMode", QStringLiteral("view-list-details"),
         QStyle::SP_FileDialogListView);
    make(ReportMode, "actionReportMode", QStringLiteral("view-list-text"),
         QStyle::SP_FileDialogDetailedView);
    make(Quit, "actionQuit", QStringLiteral("application-exit"), QStyle::SP_DialogCloseButton);
    make(Properties, "actionProperties", QStringLiteral("document-properties"),
         QStyle::SP_FileDialogInfoView);
    make(OpenContainingFolder, "actionOpenContainingFolder", QStringLiteral("folder-open"),
         QStyle::SP_DirOpenIcon);
    make(SaveListAs, "actionSaveListAs", QStringLiteral("document-save-as"),
         QStyle::SP_DialogSaveButton);
    make(OpenList, "actionOpenList", QStringLiteral("document-open"), QStyle::SP_DialogOpenButton);
    make(Undo, "actionUndo", QStringLiteral("edit-undo"), QStyle::SP_ArrowBack);

    // Standard keys such as Open, Delete and Undo follow the platform's own binding. Shortcuts
    // have to stay distinct within the window: Qt reports two enabled actions with the same key as
    // ambiguous and triggers neither. OpenContainingFolder is the one command without a shortcut.
    action(AddFiles)->setShortcut(QKeySequence::Open);
    action(AddFolder)->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    action(Remove)->setShortcut(QKeySequence::Delete);
    action(RemoveAll)->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete));
    action(MoveUp)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    action(MoveDown)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    action(MoveTop)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home));
    action(MoveBottom)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_End));
    action(Merge)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    action(AddOutput)->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    action(ApplyProfileToAll)->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    action(CheckAll)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    action(CheckNone)->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    action(OpenOutputFolder)->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    // Key_Return is the main keyboard's key; the keypad's Enter is a different key to Qt and does
    // not start a conversion.
    action(Convert)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    action(ListMode)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
    action(ReportMode)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_2));
    action(Quit)->setShortcut(QKeySequence::Quit);
    action(Properties)->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Return));
    action(SaveListAs)->setShortcut(QKeySequence::SaveAs);
    action(OpenList)->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O));
    action(Undo)->setShortcut(QKeySequence::Undo);

    // The exclusive group makes the two modes behave like radio buttons: checking one unchecks the
    // other, and a click on the checked one leaves it checked.
    m_modeGroup = new QActionGroup(this);
    m_modeGroup->setExclusive(true);
    for (Id mode : {ListMode, ReportMode}) {
        action(mode)->setCheckable(true);
        m_modeGroup->addAction(action(mode));
    }
    // Runs before code outside can connect to the action, so this first toggled signal reaches no
    // one; whoever shows the list has to start in list mode itself.
    action(ListMode)->setChecked(true);
    retranslate();
}

// Creates the action of one Id and enters it in the table. The action belongs to the window, not
// to this object, and the cast relies on the parent still being the widget given to the
// constructor.
QAction* MvTaskActions::make(Id id, const char* objectName, const QString& iconName,
                             int standardIcon) {
    auto* owner = static_cast<QWidget*>(parent());
    auto* act = new QAction(owner);
    act->setObjectName(QString::fromLatin1(objectName));
    QIcon fallback;
    // A negative standardIcon means no fallback icon; the style's icon is looked up from the
    // window's own style.
    if (standardIcon >= 0)
        fallback = owner->style()->standardIcon(QStyle::StandardPixmap(standardIcon));
    // The theme's icon wins and the style's stands in where the theme has none. Commands without a
    // theme name, such as CheckAll, go straight to the style's icon.
    act->setIcon(iconName.isEmpty() ? fallback : QIcon::fromTheme(iconName, fallback));
    // Shortcuts reach the window from every child, the task list included.
    act->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works only while its action is attached to a widget; adding it to the window
    // keeps the key alive even if no menu or tool bar shows the command.
    owner->addAction(act);
    m_actions[id] = act;
    return act;
}

void MvTaskActions::retranslate() {
    // Built anew at each call, so tr() uses the language in force at that moment. The rows are
    // found by id, so their order is free. The "&" marks the key that picks the entry in an open
    // menu.
    const struct {
        Id id;
        QString text;
        QString tip;
    } texts[] = {
        {AddFiles, tr("Add &Files..."), tr("Add video and audio files to the list")},
        {AddFolder, tr("Add F&older..."), tr("Add every file of a folder and its subfolders")},
        {Remove, tr("&Remove"), tr("Remove the selected items from the list")},
        {RemoveAll, tr("Remove &All"), tr("Remove every item from the list")},
        {MoveUp, tr("Move &Up"), tr("Move the current item up")},
        {MoveDown, tr("Move &Down"), tr("Move the current item down")},
        {MoveTop, tr("Move to &Top"), tr("Move the current item to the top")},
        {MoveBottom, tr("Move to &Bottom"), tr("Move the current item to the bottom")},
        {Merge, tr("&Merge"), tr("Join the selected items into one output file")},
        {AddOutput, tr("Add Out&put"), tr("Give the current item one more output")},
        {ApplyProfileToAll, tr("Apply Profile to A&ll"),
         tr("Give every item the profile chosen in the profile box")},
        {CheckAll, tr("&Check All"), tr("Check every item for conversion")},
        {CheckNone, tr("Check &None"), tr("Uncheck every item")},
        {OpenOutputFolder, tr("Open Output F&older"),
         tr("Show the output folder in the file manager")},
        {Convert, tr("&Convert"), tr("Convert the checked items into the output folder")},
        {ListMode, tr("&List"), tr("Show the list with large thumbnails")},
        {ReportMode, tr("&Report"), tr("Show the list as a table")},
        {Quit, tr("&Quit"), tr("Close the window")},
        {Properties, tr("Pr&operties..."),
         tr("Show the video and audio properties of the current item")},
        {OpenContainingFolder, tr("Open Containing &Folder"),
         tr("Show the folder of the current item's source in the file manager")},
        {SaveListAs, tr("&Save List As..."),
         tr("Write the task list with its settings to a file of your choice")},
        {OpenList, tr("Open &List..."),
         tr("Add the items of a saved task list after those in the list")},
        {Undo, tr("&Undo Remove"),
         tr("Put the items removed last back into the list, with their settings")},
    };
    for (const auto& entry : texts) {
        action(entry.id)->setText(entry.text);
        action(entry.id)->setToolTip(entry.tip);
        action(entry.id)->setStatusTip(entry.tip);
    }
}

// Works out a few conditions first and derives the single actions from them. OpenOutputFolder,
// ListMode, ReportMode, Quit and Undo are not touched here and keep the state they were given
// elsewhere.
void MvTaskActions::update(MvVideoModel* model, MvVideoView* view, bool converting) {
    // False without a model, so the tests below that begin with hasRows can call the model without
    // a check of their own.
    const bool hasRows = model && model->rowCount() > 0;
    // Without a view nothing is selected and the current index is invalid, which leaves the
    // commands for selected or current rows to the model's answers for empty input.
    const QList<QModelIndex> selected = view ? view->selectedItems() : QList<QModelIndex>();
    const QModelIndex current = view ? view->currentItem() : QModelIndex();
    MvVideoModelItem* currentItem = model ? model->itemByModelIndex(current) : nullptr;
    // The list may be changed: there is a model and no conversion is running.
    const bool editable = model && !converting;
    // The order of the tests matters: the model is asked only once editable has shown that it
    // exists.
    const bool movable = editable && currentItem && model->isMoveCanPerformed(current);
    // first and last count only for a row that can move. A row without siblings is both, so all
    // four move commands go off; a row in the middle is neither, so all four are on.
    const bool first = movable && model->isItemFirstChild(current);
    const bool last = movable && model->isItemLastChild(current);

    // Adding needs a model but not an idle one: files and folders can still be added while a
    // conversion runs.
    action(AddFiles)->setEnabled(model != nullptr);
    action(AddFolder)->setEnabled(model != nullptr);
    action(Remove)->setEnabled(editable && model->isRemoveCanPerformed(selected));
    action(RemoveAll)->setEnabled(editable && hasRows);
    action(MoveUp)->setEnabled(movable && !first);
    action(MoveTop)->setEnabled(movable && !first);
    action(MoveDown)->setEnabled(movable && !last);
    action(MoveBottom)->setEnabled(movable && !last);
    action(Merge)->setEnabled(editable && model->isMergeCanPerformed(selected));
    action(AddOutput)->setEnabled(editable && canTakeOutput(currentItem));
    action(ApplyProfileToAll)->setEnabled(editable && hasRows);
    // Depends on hasRows, not on editable, so a running conversion does not switch it off. It goes
    // off once everything is checked, as CheckNone does once nothing is; with a mixed list both
    // are on.
    action(CheckAll)->setEnabled(hasRows && !model->isVirtualRootChecked());
    action(CheckNone)->setEnabled(hasRows && !model->isVirtualRootUnchecked());
    // Off during a run through editable, so a second conversion cannot be started from here.
    action(Convert)->setEnabled(editable && model->canPerformConvert());
    // Saving a copy only reads the list, so it stays available during a conversion.
    action(SaveListAs)->setEnabled(hasRows);
    // Needs no rows: a saved list can also be opened into an empty one.
    action(OpenList)->setEnabled(editable);
    // A current row without an input record has no properties to show.
    action(Properties)->setEnabled(currentItem && currentItem->input());
    action(OpenContainingFolder)
        ->setEnabled(currentItem && !MvSourceFolder::ofItem(currentItem).isEmpty());
}
