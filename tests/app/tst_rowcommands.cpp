// What the window offers for one row: the row's context menu, the properties dialog (menu,
// Alt+Return, double-click on the name in report mode) and the source's folder.

#include "FFRecords.h"
#include "LxModalHook.h"
#include "LxSettings.h"
#include "MvDialogQuestion.h"
#include "MvMainWindow.h"
#include "MvRowContextMenu.h"
#include "MvSourceFolder.h"
#include "MvTestSupport.h"
#include "MvVideoItemPropertyDlg.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "MvVideoView.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

// Drives a real main window as a user would, through its context menu, actions, keys and mouse,
// and checks what comes out: menu entries, opened dialogs, changes in a row's input record and
// addresses sent to the desktop. A new window is built before each test and destroyed after it.
// Tests that add files first create an object that answers the dialogs, because adding opens some,
// and later read the lists it filled. Menus are inspected from a zero timer queued before the
// request, since the menu keeps control until it is closed. Menu filling and path parsing are also
// tested directly, without going through the window.
constexpr int kAddTimeoutMs = 30000;

// Runs the add dialogs on their own and records which property dialogs were opened, with
// the encoder they showed.
class Answers {
public:
    // Both hooks capture this object, so it has to stay alive as long as they are installed.
    // Create it before adding files, or the add dialogs have nobody to answer them.
    Answers() {
        LxModalHook::setMessageAnswer([this](const LxModalHook::Message& message) {
            messages.append(message.title + QStringLiteral(": ") + message.text);
            return QDialogButtonBox::Ok;
        });
        LxModalHook::setDialogAnswer([this](LxDialogBase* dialog) -> int {
            const MvDialogQuestion::Kind kind = MvDialogQuestion::kind(dialog);
            // The add dialogs are accepted without being recorded, which lets a test demand that
            // the unexpected list is empty even though it added files.
            if (kind == MvDialogQuestion::AddProgress || kind == MvDialogQuestion::AddResult)
                return QDialog::Accepted;
            if (qobject_cast<MvVideoItemPropertyDlg*>(dialog)) {
                const auto* codec = dialog->findChild<QLabel*>(QStringLiteral("lblVideoCodec"));
                // A missing codec label still appends an empty string, so the size of the list
                // equals the number of properties dialogs opened.
                shown.append(codec ? codec->text() : QString());
                return QDialog::Accepted;
            }
            // An unplanned dialog is rejected rather than left waiting, and its class name is kept
            // so that the test can fail on it afterwards.
            unexpected.append(dialog->metaObject()->className());
            return QDialog::Rejected;
        });
    }
    // The hooks go before the lists they write to, as a destructor's body runs ahead of the
    // destruction of the members.
    ~Answers() { LxModalHook::clear(); }

    QStringList messages;
    QStringList shown;
    QStringList unexpected;
};

// Receives the addresses the window asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // The handler is registered for the whole process and found by the method's name, so the
    // string has to match the slot below. While it is set, file addresses land in the list instead
    // of opening a file manager.
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};

// Flattens a menu in display order, with a bar for each separator, so that order and grouping can
// be compared as one list.
QStringList names(const QMenu& menu) {
    QStringList list;
    for (const QAction* act : menu.actions())
        list.append(act->isSeparator() ? QStringLiteral("|") : act->objectName());
    return list;
}

} // namespace

class TstRowCommands : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MvMainWindow> m_window;

    MvVideoModel* model() const { return m_window->model(); }
    MvVideoView* view() const { return m_window->view(); }

    // The wait compares the total row count with the number of paths, so this fits a window whose
    // list is still empty.
    void addToWindow(const QStringList& paths) {
        m_window->addPaths(paths);
        QTRY_COMPARE_WITH_TIMEOUT(model()->rowCount(), paths.size(), kAddTimeoutMs);
    }

    // The object names of the context menu the view's request opens at the row's name cell.
    QStringList contextMenuAt(const QModelIndex& index) {
        QStringList seen;
        // Queued before the request below, because the menu runs its own event loop inside that
        // emit. The timer fires in that loop, copies the names and closes the menu, which lets the
        // emit return. If no popup is open, the list stays empty.
        QTimer::singleShot(0, this, [&seen] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                seen = names(*menu);
                menu->close();
            }
        });
        emit view()->customContextMenuRequested(view()->visualRect(index).center());
        return seen;
    }

    // A point near the right end of the name cell, away from the check box at its left. For a cell
    // starting at 0 and 200 wide, right() is 199 and the point lies at x 195.
    QPoint nameTextPoint(const QModelIndex& row) const {
        const int column = model()->keyColumn(MvVideoModelItem::mvvideo_column_name);
        const QRect cell = view()->visualRect(row.siblingAtColumn(column));
        return QPoint(cell.right() - 4, cell.center().y());
    }

private slots:
    void initTestCase() { mvtest::enterTestMode(); }

    void init() {
        // Cleared before the window is built, so that settings stored by an earlier test cannot
        // shape the new one.
        LxSettings::instance()->removeApplicationParam(QStringLiteral("App"));
        m_window = std::make_unique<MvMainWindow>();
        m_window->show();
        m_window->activateWindow();
        // Key presses and shortcuts need an active window, so a test starts after activation has
        // arrived.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void cleanup() {
        m_window.reset();
        LxModalHook::clear();
    }

    // Registered entries in their fixed order and groups; absent ones leave no trace.
    void menuOrderAndGroups() {
        MvRowContextMenu rows;
        QAction play(QStringLiteral("Play"));
        QAction trim(QStringLiteral("Trim"));
        QAction props(QStringLiteral("Properties"));
        QAction remove(QStringLiteral("Remove"));
        QAction folder(QStringLiteral("Folder"));
        QAction move(QStringLiteral("Move"));
        for (QAction* act : {&play, &trim, &props, &remove, &folder, &move})
            act->setObjectName(act->text());
        // Registered out of order on purpose.
        rows.setAction(MvRowContextMenu::OpenContainingFolder, &folder);
        rows.setAction(MvRowContextMenu::Remove, &remove);
        rows.setAction(MvRowContextMenu::Trim, &trim);
        rows.setAction(MvRowContextMenu::Properties, &props);
        rows.setAction(MvRowContextMenu::Play, &play);
        QMenu menu;
        // The first extra group is empty and must not produce a separator of its own: six actions
        // give exactly five bars.
        rows.fill(&menu, {{}, {&move}});
        QCOMPARE(names(menu), (QStringList{"Play", "|", "Trim", "|", "Properties", "|", "Remove",
                                           "|", "Folder", "|", "Move"}));

        // Setting null takes an entry out again. The menu must then start with Properties, with no
        // leading bar left by the two missing entries.
        rows.setAction(MvRowContextMenu::Play, nullptr);
        rows.setAction(MvRowContextMenu::Trim, nullptr);
        QMenu fewer;
        rows.fill(&fewer);
        QCOMPARE(names(fewer), (QStringList{"Properties", "|", "Remove", "|", "Folder"}));
    }

    // The row's menu carries what acts on one row before the list's commands; empty space
    // gets the list's menu without them.
    void rowContextMenu() {
        Answers answers;
        addToWindow({mvtest::fixture("clip.mp4"), mvtest::fixture("audio.mp3")});
        const QModelIndex first = model()->index(0, 0);
        view()->setCurrentItem(first);
        const QStringList menu = contextMenuAt(first);
        const QStringList rowEntries = {"actionProperties", "actionAddOutput", "actionRemove",
                                        "actionOpenContainingFolder"};
        // indexOf gives -1 for a missing entry, so starting at -1 makes one comparison check both
        // presence and order: a missing first entry fails as -1 > -1.
        int last = -1;
        for (const QString& entry : rowEntries) {
            const int at = menu.indexOf(entry);
            QVERIFY2(at > last, qPrintable(menu.join(QLatin1Char(' '))));
            last = at;
        }
        QVERIFY(menu.indexOf(QStringLiteral("actionMoveUp")) > last);
        QVERIFY(!menu.contains(QStringLiteral("actionAddFiles")));

        // Below the last row: the list's own menu.
        const QRect lastRow = view()->visualRect(model()->index(1, 0));
        QStringList empty;
        QTimer::singleShot(0, this, [&empty] {
            if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                empty = names(*popup);
                popup->close();
            }
        });
        // Forty pixels under the second and last row, where no row lies.
        emit view()->customContextMenuRequested(QPoint(4, lastRow.bottom() + 40));
        QVERIFY(empty.contains(QStringLiteral("actionAddFiles")));
        QVERIFY(!empty.contains(QStringLiteral("actionProperties")));
        QVERIFY(answers.unexpected.isEmpty());
    }

    // The row's sound tracks and subtitles are chosen from its menu; each choice lands in the
    // row's input record at once, and the menu shows it the next time.
    void trackChoicesFromTheMenu() {
        Answers answers;
        addToWindow({mvtest::fixture("kept/full.mkv")});
        const QModelIndex row = model()->index(0, 0);
        view()->setCurrentItem(row);
        // The checks below keep reading through this one pointer, so a choice has to change the
        // record in place.
        const CIInput* input = model()->itemByModelIndex(row)->input();
        QCOMPARE(input->keepAudio, 0);
        QCOMPARE(input->keepSubtitle, 0);

        // Triggers an entry of a submenu of the row's menu; answers whether it was checked.
        const auto choose = [&](const char* submenu, const char* entry) {
            bool wasChecked = false;
            bool found = false;
            // Runs inside the menu's own event loop, while the locals it captures by reference are
            // still alive.
            QTimer::singleShot(0, this, [&] {
                auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!popup)
                    return;
                for (QAction* act : popup->actions()) {
                    QMenu* sub = act->menu();
                    if (!sub || sub->objectName() != QLatin1String(submenu))
                        continue;
                    if (auto* target = sub->findChild<QAction*>(QLatin1String(entry))) {
                        found = true;
                        // Read before triggering, since the trigger may change the check mark.
                        wasChecked = target->isChecked();
                        target->trigger();
                    }
                }
                // Triggering an action from code does not close the popup, and the emit below
                // would not return while it is open.
                popup->close();
            });
            emit view()->customContextMenuRequested(view()->visualRect(row).center());
            // Three results: -1 for an entry not found, 0 for unchecked, 1 for checked. Comparing
            // with 0 therefore also proves that the entry exists.
            return found ? (wasChecked ? 1 : 0) : -1;
        };

        QCOMPARE(choose("menuSoundTracks", "actionSoundTrack2"), 0);
        // Entry names count from 1 and the stream list from 0, so track 2 is audio[1].
        QCOMPARE(input->audioStream, input->mediaInfo.audio[1].id);
        QCOMPARE(input->keepAudio, 1);
        QCOMPARE(choose("menuSoundTracks", "actionSoundTrack2"), 1);

        QCOMPARE(choose("menuSubtitles", "actionKeepSubtitle2"), 0);
        // The kept subtitle is stored as its stream id plus one, because 0 means that all are
        // kept. A stream with id 3 is stored as 4, and one with id 0 as 1, distinct from "all".
        QCOMPARE(input->keepSubtitle, input->mediaInfo.subtitles[1].id + 1);
        QCOMPARE(input->subtitleStream, -1);
        QCOMPARE(choose("menuSubtitles", "actionBurnSubtitle1"), 0);
        QCOMPARE(input->subtitleStream, input->mediaInfo.subtitles[0].id);
        QCOMPARE(choose("menuSubtitles", "actionBurnSubtitle1"), 1);
        QCOMPARE(choose("menuSubtitles", "actionAllSubtitles"), 0);
        // Choosing all subtitles also withdraws the burned one: -1 means that no stream is burned
        // in.
        QCOMPARE(input->subtitleStream, -1);
        QCOMPARE(input->keepSubtitle, 0);
        QCOMPARE(choose("menuSoundTracks", "actionAllSoundTracks"), 0);
        QCOMPARE(input->keepAudio, 0);
        QVERIFY(answers.unexpected.isEmpty());
    }

    // Properties through its command and Alt+Return, for the current row only; a merged row
    // has no input record of its own, so the command is off and no dialog opens.
    void propertiesCommandAndShortcut() {
        Answers answers;
        addToWindow({mvtest::fixture("twoaudio_subs.mkv"), mvtest::fixture("audio.mp3")});
        QAction* properties = m_window->action(MvTaskActions::Properties);
        QCOMPARE(properties->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Return));

        view()->setCurrentItem(model()->index(0, 0));
        QTRY_VERIFY(properties->isEnabled());
        properties->trigger();
        // Compared without waiting: the dialog has to open and be answered within trigger().
        QCOMPARE(answers.shown, QStringList{"h264"});

        view()->setCurrentItem(model()->index(1, 0));
        QTRY_VERIFY(properties->isEnabled());
        // The shortcut reaches the window from the list, as it has the focus.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        view()->setFocus();
        QTest::keyClick(view(), Qt::Key_Return, Qt::AltModifier);
        // The second row is a sound file, so its dialog shows N/A as the video codec.
        QTRY_COMPARE(answers.shown, (QStringList{"h264", "N/A"}));

        view()->selectionModel()->clearSelection();
        // Selects both rows through the selection model, as setting the current item would name
        // just one. Properties must be off for two rows.
        view()->selectionModel()->select(QItemSelection(model()->index(0, 0), model()->index(1, 0)),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTRY_VERIFY(!properties->isEnabled());
        QVERIFY(model()->appendMergedItem({model()->index(0, 0), model()->index(1, 0)}));
        view()->setCurrentItem(model()->index(model()->rowCount() - 1, 0));
        QTRY_VERIFY(!properties->isEnabled());
        properties->trigger();
        // Still the two dialogs from before; the merged row added none.
        QCOMPARE(answers.shown.size(), 2);
        QVERIFY(answers.unexpected.isEmpty());
    }

    // In report mode a double-click on the name opens the properties; on the check box it
    // does not, nor in list mode.
    void doubleClickOnTheName() {
        Answers answers;
        addToWindow({mvtest::fixture("clip.mp4")});
        m_window->action(MvTaskActions::ReportMode)->trigger();
        QCOMPARE(view()->viewMode(), MvVideoView::Mode_Report);
        const QModelIndex row = model()->index(0, 0);

        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, nameTextPoint(row));
        QTRY_COMPARE(answers.shown, QStringList{"h264"});

        const int column = model()->keyColumn(MvVideoModelItem::mvvideo_column_name);
        const QRect cell = view()->visualRect(row.siblingAtColumn(column));
        const QPoint check(cell.left() + 6, cell.center().y());
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, check);
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, check);
        // A wait for an unchanged count would succeed at once. Handling the pending events first
        // gives a wrongly opened dialog the chance to show up in the count.
        QCoreApplication::processEvents();
        QCOMPARE(answers.shown.size(), 1);

        m_window->action(MvTaskActions::ListMode)->trigger();
        // The point is worked out again here, because the cell may lie elsewhere after the change
        // of mode.
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, nameTextPoint(row));
        QCoreApplication::processEvents();
        QCOMPARE(answers.shown.size(), 1);
        QVERIFY(answers.unexpected.isEmpty());
    }

    // The folder of the current row's source reaches the desktop; a folder that is gone is
    // told instead.
    void openContainingFolder() {
        Answers answers;
        UrlCatcher catcher;
        addToWindow({mvtest::fixture("clip.mp4")});
        view()->setCurrentItem(model()->index(0, 0));
        QAction* open = m_window->action(MvTaskActions::OpenContainingFolder);
        QTRY_VERIFY(open->isEnabled());
        open->trigger();
        // Comparing the whole list proves that exactly one address was opened, and that it is the
        // folder, not the file.
        QCOMPARE(catcher.urls,
                 QList<QUrl>{QUrl::fromLocalFile(QFileInfo(mvtest::fixture("clip.mp4")).path())});
        QVERIFY(answers.messages.isEmpty());
    }

    // Item paths with the folder expected for each. Title, chapter and playlist parts are dropped,
    // so "udvd:/discs/MOVIE/3:2" gives "/discs/MOVIE". The space and the "%1" check that such
    // characters do not disturb the parsing. An empty path or an unknown prefix gives an empty
    // folder.
    void folderOfItemPaths_data() {
        QTest::addColumn<QString>("itemPath");
        QTest::addColumn<QString>("folder");
        QTest::newRow("file") << "ufile:/media/a b/%1 clip.mp4"
                              << "/media/a b";
        QTest::newRow("dvd title") << "udvd:/discs/MOVIE/3"
                                   << "/discs/MOVIE";
        QTest::newRow("dvd chapter") << "udvd:/discs/MOVIE/3:2"
                                     << "/discs/MOVIE";
        QTest::newRow("blu-ray playlist") << "ubd:/discs/BD/00001"
                                          << "/discs/BD";
        QTest::newRow("stream file") << "ubf:/discs/BD/00002"
                                     << "/discs/BD";
        QTest::newRow("empty file") << "ufile:"
                                    << "";
        QTest::newRow("unknown") << "apple:/x/y"
                                 << "";
    }

    // Runs once for each data row and needs no files on disk, as the result is compared as plain
    // text.
    void folderOfItemPaths() {
        QFETCH(QString, itemPath);
        QFETCH(QString, folder);
        QCOMPARE(MvSourceFolder::ofItemPath(itemPath), folder);
    }
};

QTEST_MAIN(TstRowCommands)
#include "tst_rowcommands.moc"
