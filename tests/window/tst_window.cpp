// The window a new user meets, on a real screen size: it stays on the screen through a run with
// a very long file name and when restored from a larger screen, it says how to begin, names
// itself in Help > About, has tool tips on the row buttons, says what to do without a file
// manager, shows each row's result after a run in both modes, and speaks German in a German
// locale. Run at scale 1.0 on 1366 x 768 and at scale 1.5 on 1280 x 800 (see CMakeLists.txt).
#include "LxDialogBase.h"
#include "LxModalHook.h"
#include "LxSettings.h"
#include "MvAboutBox.h"
#include "MvAppSettings.h"
#include "MvConvertPanel.h"
#include "MvConvertRun.h"
#include "MvConvertStatusModel.h"
#include "MvDialogQuestion.h"
#include "MvMainWindow.h"
#include "MvTestSupport.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "MvVideoView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QTranslator>

#include <memory>

namespace {

constexpr int kAddTimeoutMs = 30000;
constexpr int kConvertTimeoutMs = 120000;

// Dialogs of the libraries run on their own (progress) or are read and closed; message boxes
// are recorded and acknowledged.
class Answers {
public:
    Answers() {
        LxModalHook::setMessageAnswer([this](const LxModalHook::Message& message) {
            messages.append(message.title + QStringLiteral(": ") + message.text);
            return QDialogButtonBox::Ok;
        });
        LxModalHook::setDialogAnswer([this](LxDialogBase* dialog) -> int {
            // An existing output file is kept; the new one gets a numbered name.
            if (MvDialogQuestion::kind(dialog) == MvDialogQuestion::Overwrite)
                return QDialogButtonBox::No;
            if (MvDialogQuestion::kind(dialog) == MvDialogQuestion::AddResult) {
                dialogTitles.append(dialog->windowTitle());
                for (const QLabel* label : dialog->findChildren<QLabel*>())
                    dialogTexts.append(label->text());
            }
            return QDialog::Accepted;
        });
    }
    ~Answers() { LxModalHook::clear(); }

    QStringList messages;
    QStringList dialogTitles;
    QStringList dialogTexts;
};

QString scaleName() {
    return qFuzzyCompare(qApp->devicePixelRatio(), 1.5) ? QStringLiteral("scale1.5")
                                                        : QStringLiteral("scale1.0");
}

void saveScreenshot(QWidget* widget, const QString& name) {
    QDir().mkpath(QStringLiteral(MV_SCREENSHOT_DIR));
    widget->grab().save(QStringLiteral(MV_SCREENSHOT_DIR "/") + name + QLatin1Char('-') +
                        scaleName() + QStringLiteral(".png"));
}

// The window's frame lies within the screen's free area.
bool onScreen(QWidget* window, QString& why) {
    const QRect free = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (free.contains(frame))
        return true;
    why = QStringLiteral("window %1,%2 %3x%4 outside the screen %5,%6 %7x%8")
              .arg(frame.x())
              .arg(frame.y())
              .arg(frame.width())
              .arg(frame.height())
              .arg(free.x())
              .arg(free.y())
              .arg(free.width())
              .arg(free.height());
    return false;
}

} // namespace

class TstWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void emptyWindowFits();
    void restoredGeometryFitted();
    void runWithLongNameStaysOnScreen();
    void firstStartExplains();
    void noFileManager();
    void germanWindow();

private:
    std::unique_ptr<MvMainWindow> makeWindow(const QString& output);
    QString newFolder(const QString& name);

    QTemporaryDir m_dir;
};

void TstWindow::initTestCase() {
    mvtest::enterTestMode();
    QVERIFY(m_dir.isValid());
    // The screen the test was started for (the offscreen platform's configuration).
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size() *
                         QGuiApplication::primaryScreen()->devicePixelRatio();
    QVERIFY2(screen == QSize(1366, 768) || screen == QSize(1280, 800),
             qPrintable(QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height())));
}

void TstWindow::init() {
    LxSettings::instance()->removeApplicationParam(QStringLiteral("App"));
}

void TstWindow::cleanup() {
    LxModalHook::clear();
}

QString TstWindow::newFolder(const QString& name) {
    const QString path = m_dir.filePath(name);
    QDir(path).removeRecursively();
    return path;
}

std::unique_ptr<MvMainWindow> TstWindow::makeWindow(const QString& output) {
    auto window = std::make_unique<MvMainWindow>();
    window->setOutputFolder(output);
    window->show();
    return window;
}

// A first start: the window, and everything it needs at least, fit the screen.
void TstWindow::emptyWindowFits() {
    auto window = makeWindow(newFolder("out-empty"));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QString why;
    QVERIFY2(onScreen(window.get(), why), qPrintable(why));
    const QSize free = window->screen()->availableGeometry().size();
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    QVERIFY2(least.width() <= free.width() && least.height() <= free.height(),
             qPrintable(QStringLiteral("needs %1x%2").arg(least.width()).arg(least.height())));
    saveScreenshot(window.get(), QStringLiteral("window-empty"));
}

// Geometry saved on a larger screen comes back within this one.
void TstWindow::restoredGeometryFitted() {
    {
        QWidget big;
        big.setGeometry(2400, 1500, 2600, 1800);
        MvAppSettings::setWindowGeometry(big.saveGeometry());
    }
    auto window = makeWindow(newFolder("out-restored"));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QString why;
    QVERIFY2(onScreen(window.get(), why), qPrintable(why));
}

// A run over a file with a 250-character name: the window stays on the screen while the
// name is shown and after, the panel can be shrunk and collapsed, and each row says how its
// conversion went, in both modes.
void TstWindow::runWithLongNameStaysOnScreen() {
    Answers answers;
    const QString source = m_dir.filePath(QString(246, QLatin1Char('n')) + QStringLiteral(".mp4"));
    QVERIFY(QFile::copy(mvtest::fixture("clip.mp4"), source));
    const QString second = m_dir.filePath(QStringLiteral("second.mp4"));
    QVERIFY(QFile::copy(mvtest::fixture("clip10s.mp4"), second));
    const QString out = newFolder("out-long");
    auto window = makeWindow(out);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    MvVideoModel* model = window->model();
    window->addPaths({source});
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 1, kAddTimeoutMs);
    QTRY_VERIFY(window->action(MvTaskActions::Convert)->isEnabled());

    QSignalSpy started(window->panel()->run(), &MvConvertRun::entryStarted);
    QSignalSpy finished(window->panel(), &MvConvertPanel::runFinished);
    window->action(MvTaskActions::Convert)->trigger();
    QVERIFY(started.wait(kAddTimeoutMs));
    QString why;
    QVERIFY2(onScreen(window.get(), why), qPrintable(why));
    QVERIFY(finished.wait(kConvertTimeoutMs));
    QApplication::processEvents();
    QVERIFY2(onScreen(window.get(), why), qPrintable(why));
    MvVideoModelItem* item = model->itemByModelIndex(model->index(0, 0));
    QCOMPARE(window->view()->rowResult(item), MvVideoView::RowResult_Done);

    // The panel beside the list gives way; the list keeps its room.
    QSplitter* splitter = window->splitter();
    const int whole = splitter->width();
    splitter->setSizes({whole, 0});
    QCOMPARE(splitter->sizes().at(1), 0);
    QVERIFY(splitter->sizes().at(0) >= whole - splitter->handleWidth() - 1);
    splitter->setSizes({whole / 2, whole / 2});

    saveScreenshot(window.get(), QStringLiteral("window-run-list"));
    window->view()->setViewMode(MvVideoView::Mode_Report);
    QCOMPARE(window->view()->rowResult(item), MvVideoView::RowResult_Done);
    saveScreenshot(window.get(), QStringLiteral("window-run-report"));
    window->view()->setViewMode(MvVideoView::Mode_List);

    // A run cancelled in its first item: that one reads cancelled, the next one not started,
    // in the list as in the panel; a row removed since leaves the panel's table.
    window->addPaths({second});
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 2, kAddTimeoutMs);
    QTRY_VERIFY(window->action(MvTaskActions::Convert)->isEnabled());
    MvAppSettings::setParallelJobs(1);
    started.clear();
    finished.clear();
    window->action(MvTaskActions::Convert)->trigger();
    QVERIFY(started.wait(kAddTimeoutMs));
    window->panel()->cancel();
    QVERIFY(finished.wait(kConvertTimeoutMs));
    MvVideoModelItem* first = model->itemByModelIndex(model->index(0, 0));
    MvVideoModelItem* last = model->itemByModelIndex(model->index(1, 0));
    QCOMPARE(window->view()->rowResult(first), MvVideoView::RowResult_Cancelled);
    QCOMPARE(window->view()->rowResult(last), MvVideoView::RowResult_NotStarted);
    const MvConvertStatusModel* status = window->panel()->statusModel();
    QCOMPARE(status->count(), 2);
    QCOMPARE(status->entry(1).state, MvConvertStatusModel::NotStarted);
    MvVideoModelItem* next = nullptr;
    QVERIFY(model->removeIndex(model->index(1, 0), next));
    QTRY_COMPARE(status->count(), 1);
    QVERIFY2(onScreen(window.get(), why), qPrintable(why));
}

// The empty list says how to begin; About names the program, its version and its libraries;
// the row buttons and the type pictures explain themselves.
void TstWindow::firstStartExplains() {
    Answers answers;
    auto window = makeWindow(newFolder("out-first"));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* hint = window->view()->viewport()->findChild<QLabel*>("lblEmptyListHint");
    QVERIFY(hint);
    QVERIFY(hint->isVisible());
    QVERIFY(hint->text().contains(QLatin1String("Add Files")));
    QVERIFY(hint->text().contains(QLatin1String("drop")));

    auto* about = window->findChild<QAction*>("actionAbout");
    QVERIFY(about);
    about->trigger();
    QCOMPARE(answers.messages.size(), 1);
    const QString text = answers.messages.first();
    QVERIFY(text.startsWith(QLatin1String("About mvconvert: ")));
    QVERIFY(text.contains(QLatin1String("mvconvert " MVCONVERT_VERSION)));
    QVERIFY(text.contains(QLatin1String("Qt ")));
    QVERIFY(text.contains(QLatin1String("libavcodec ")));

    window->addPaths({mvtest::fixture("clip.mp4")});
    QTRY_COMPARE_WITH_TIMEOUT(window->model()->rowCount(), 1, kAddTimeoutMs);
    QTRY_VERIFY(!hint->isVisible());

    // Every row button and the output's type picture answers a tool-tip request.
    MvVideoView* view = window->view();
    MvVideoModel* model = window->model();
    const QModelIndex row = model->index(0, 0);
    for (const char* key :
         {MvVideoModelItem::mvvideo_column_operation, MvVideoModelItem::mvvideo_column_3dflags}) {
        const QRect cell = view->visualRect(row.siblingAtColumn(model->keyColumn(key)));
        QVERIFY(cell.isValid());
        bool answered = false;
        // Look for a spot of the cell that has a tool tip (a button or the picture).
        for (int y = cell.top() + 2; y < cell.bottom() && !answered; y += 4) {
            for (int x = cell.left() + 2; x < cell.right() && !answered; x += 4) {
                QHelpEvent help(QEvent::ToolTip, QPoint(x, y),
                                view->viewport()->mapToGlobal(QPoint(x, y)));
                QApplication::sendEvent(view->viewport(), &help);
                answered =
                    help.isAccepted() && QToolTip::isVisible() && !QToolTip::text().isEmpty();
                QToolTip::hideText();
            }
        }
        QVERIFY2(answered, key);
    }
}

// Without a file manager, Open Output Folder says where the files are and what to do.
void TstWindow::noFileManager() {
    Answers answers;
    const QString out = newFolder("out-nofm");
    auto window = makeWindow(out);
    // The offscreen platform opens no folders, as a desktop without a file manager.
    window->action(MvTaskActions::OpenOutputFolder)->trigger();
    QCOMPARE(answers.messages.size(), 1);
    QVERIFY(answers.messages.first().contains(QDir::toNativeSeparators(out)));
    QVERIFY(answers.messages.first().contains(QLatin1String("file manager")));
}

// In a German locale the window, the list's headers and the library's dialogs speak German.
void TstWindow::germanWindow() {
    QList<QTranslator*> installed;
    const QDir qm(QStringLiteral(MV_QM_DIR));
    for (const QString& file : qm.entryList({QStringLiteral("*_de.qm")})) {
        auto* translator = new QTranslator(this);
        QVERIFY(translator->load(qm.filePath(file)));
        QCoreApplication::installTranslator(translator);
        installed << translator;
    }
    QVERIFY(installed.size() >= 3);
    Answers answers;
    auto window = makeWindow(newFolder("out-de"));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    MvVideoModel* model = window->model();
    const int name = model->keyColumn(MvVideoModelItem::mvvideo_column_name);
    QCOMPARE(model->headerName(name), QStringLiteral("Dateiname"));
    const int profile = model->keyColumn(MvVideoModelItem::mvvideo_column_profile);
    QCOMPARE(model->headerData(profile, Qt::Horizontal).toString(), QStringLiteral("Profil"));
    QCOMPARE(window->action(MvTaskActions::Convert)->text(), QStringLiteral("&Umwandeln"));

    // A file that cannot be added: the library's result dialog in German.
    const QString broken = m_dir.filePath(QStringLiteral("kaputt.mp4"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a video");
    file.close();
    window->addPaths({broken, mvtest::fixture("clip.mp4")});
    QTRY_COMPARE_WITH_TIMEOUT(answers.dialogTitles.size(), 1, kAddTimeoutMs);
    QCOMPARE(answers.dialogTitles.first(), QStringLiteral("Datei hinzufügen"));
    QVERIFY2(answers.dialogTexts.join(QLatin1Char('|')).contains(QLatin1String("Fehlgeschlagen")),
             qPrintable(answers.dialogTexts.join(QLatin1Char('|'))));
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 1, kAddTimeoutMs);
    saveScreenshot(window.get(), QStringLiteral("window-german"));

    window.reset();
    for (QTranslator* translator : std::as_const(installed))
        QCoreApplication::removeTranslator(translator);
    qDeleteAll(installed);
}

QTEST_MAIN(TstWindow)
#include "tst_window.moc"
