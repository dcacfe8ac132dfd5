// The preview player in the window: beside the task list while nothing converts, following
// the list's selection, answering the rows' play buttons, double clicks, Space and F11, and
// giving its place to the conversion panel while the list converts.

#include "LxModalHook.h"
#include "LxVideoFullScreenViewer.h"
#include "LxVideoViewer.h"
#include "MvConvertPanel.h"
#include "MvMainWindow.h"
#include "MvPlayerPane.h"
#include "MvTestSupport.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "MvVideoPlayer.h"
#include "MvVideoView.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMenuBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr int kTimeoutMs = 30000;

class DialogAnswers {
public:
    DialogAnswers() {
        LxModalHook::setMessageAnswer(
            [](const LxModalHook::Message&) { return QDialogButtonBox::Ok; });
        LxModalHook::setDialogAnswer([](LxDialogBase*) { return int(QDialog::Accepted); });
    }
    ~DialogAnswers() { LxModalHook::clear(); }
};

[[maybe_unused]] LxVideoFullScreenViewer* fullScreenViewer() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* viewer = qobject_cast<LxVideoFullScreenViewer*>(widget))
            return viewer;
    }
    return nullptr;
}

} // namespace

class tst_PlayerPane : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<MvMainWindow> m_window;
    DialogAnswers* m_answers = nullptr;

    MvPlayerPane* pane() const { return m_window->playerPane(); }
    MvVideoPlayer* player() const { return pane()->player(); }
    MvVideoModel* model() const { return m_window->model(); }
    MvVideoView* view() const { return m_window->view(); }
    MvVideoModelItem* itemAt(int row) const {
        return model()->itemByModelIndex(model()->index(row, 0));
    }
    LxVideoViewer* render() const {
        return player()->findChild<LxVideoViewer*>(QStringLiteral("wdgRender"));
    }

    bool waitForPlayState(int row, MvVideoModelItem::PlayState state) {
        return QTest::qWaitFor([&] { return itemAt(row)->playState() == state; }, kTimeoutMs);
    }

private slots:
    void initTestCase() {
        mvtest::enterTestMode();
        QVERIFY(m_dir.isValid());
    }

    void init() {
        m_answers = new DialogAnswers;
        m_window = std::make_unique<MvMainWindow>();
        m_window->setOutputFolder(m_dir.filePath(QStringLiteral("out")));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->addPaths({mvtest::fixture(QStringLiteral("player_frames.mp4")),
                            mvtest::fixture(QStringLiteral("clip.mp4"))});
        QTRY_COMPARE_WITH_TIMEOUT(model()->rowCount(), 2, kTimeoutMs);
        // The add dialogs took the activation; the keys below go to the window again.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void cleanup() {
        m_window.reset();
        delete m_answers;
        m_answers = nullptr;
    }

    // The pane sits beside the list, shows the player and follows the selection.
    void besideTheList() {
        auto* splitter = m_window->findChild<QSplitter*>(QStringLiteral("splitter"));
        QVERIFY(splitter);
        QCOMPARE(splitter->indexOf(view()), 0);
        QCOMPARE(splitter->indexOf(pane()), 1);
        QCOMPARE(pane()->currentWidget(), player());
        QVERIFY(player()->isVisible());

        view()->setCurrentItem(model()->index(1, 0));
        QCOMPARE(player()->currentItem(), itemAt(1));
        view()->setCurrentItem(model()->index(0, 0));
        QCOMPARE(player()->currentItem(), itemAt(0));

        QCOMPARE(pane()->playAction()->shortcut(), QKeySequence(Qt::Key_Space));
        QCOMPARE(pane()->fullScreenAction()->shortcut(), QKeySequence(Qt::Key_F11));
        bool inMenu = false;
        for (QAction* menu : m_window->menuBar()->actions()) {
            if (menu->menu() && menu->menu()->actions().contains(pane()->playAction()))
                inMenu = true;
        }
        QVERIFY(inMenu);
    }

    // The row's play button plays, the same button on the playing row pauses, Space goes on
    // and pauses again.
    void rowButtonAndSpace() {
        const QModelIndex first = model()->index(0, 0);
        view()->triggerItemPlayEvent(first);
        QVERIFY(waitForPlayState(0, MvVideoModelItem::PlayState_Playing));
        QCOMPARE(player()->currentItem(), itemAt(0));
        QTRY_VERIFY_WITH_TIMEOUT(!render()->currentFrame().isNull(), kTimeoutMs);
        QVERIFY(pane()->fullScreenAction()->isEnabled());

        // A picture of the window with the player showing a frame, for review.
        QDir().mkpath(QStringLiteral(MV_SCREENSHOT_DIR));
        m_window->grab().save(QStringLiteral(MV_SCREENSHOT_DIR "/mainwindow-player.png"));

        view()->triggerItemPlayEvent(first);
        QVERIFY(waitForPlayState(0, MvVideoModelItem::PlayState_Paused));

        view()->setFocus();
        QTest::keyClick(view(), Qt::Key_Space);

        QVERIFY(waitForPlayState(0, MvVideoModelItem::PlayState_Playing));
        QTest::keyClick(view(), Qt::Key_Space);
        QVERIFY(waitForPlayState(0, MvVideoModelItem::PlayState_Paused));

        // The play button of another row plays that one; the first row shows stopped.
        view()->triggerItemPlayEvent(model()->index(1, 0));
        QVERIFY(waitForPlayState(1, MvVideoModelItem::PlayState_Playing));
        QCOMPARE(itemAt(0)->playState(), MvVideoModelItem::PlayState_Stopped);
        QCOMPARE(view()->currentItem(), model()->index(1, 0));
    }

    // A double click on a row plays it; F11 shows the rendered picture over the screen.
    void doubleClickAndFullScreen() {
        const QModelIndex name = model()->index(1, 0);
        view()->scrollTo(name);
        const QRect cell = view()->visualRect(name);
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(waitForPlayState(1, MvVideoModelItem::PlayState_Playing));
        QCOMPARE(player()->currentItem(), itemAt(1));

        pane()->fullScreenAction()->trigger();
        QVERIFY(player()->isFullScreenShown());
        LxVideoFullScreenViewer* viewer = fullScreenViewer();
        QVERIFY(viewer);
        QTRY_VERIFY_WITH_TIMEOUT(!viewer->currentFrame().isNull(), kTimeoutMs);
        QTest::keyClick(viewer, Qt::Key_Escape);
        QTRY_VERIFY(!player()->isFullScreenShown());
    }

    // Converting stops the player and shows the panel in its place; after the run the panel
    // keeps its results until the user turns to the list again.
    void convertingTakesThePlace() {
        view()->triggerItemPlayEvent(model()->index(1, 0));
        QVERIFY(waitForPlayState(1, MvVideoModelItem::PlayState_Playing));

        QSignalSpy finished(m_window->panel(), &MvConvertPanel::runFinished);
        m_window->action(MvTaskActions::Convert)->trigger();
        QVERIFY(m_window->panel()->isRunning());
        QCOMPARE(pane()->currentWidget(), m_window->panel());
        QCOMPARE(itemAt(1)->playState(), MvVideoModelItem::PlayState_Stopped);
        QCOMPARE(player()->playerState(), MvVideoPlayer::PlayerState_Stopped);
        QVERIFY(!pane()->playAction()->isEnabled());
        QVERIFY(finished.wait(120000));
        QCOMPARE(itemAt(0)->playState(), MvVideoModelItem::PlayState_Stopped);
        QCOMPARE(pane()->currentWidget(), m_window->panel());

        view()->setCurrentItem(model()->index(0, 0));
        QCOMPARE(pane()->currentWidget(), player());
        QCOMPARE(player()->currentItem(), itemAt(0));
        QVERIFY(pane()->playAction()->isEnabled());
    }
};

QTEST_MAIN(tst_PlayerPane)
#include "tst_playerpane.moc"
