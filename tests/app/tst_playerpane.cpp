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
};

QTEST_MAIN(tst_PlayerPane)
#include "tst_playerpane.moc"
