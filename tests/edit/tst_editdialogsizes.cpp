// Edit, Quick Edit and Trim as the window opens them, on a 1366 x 768 screen (run at scale 1.0
// and 1.5, see CMakeLists.txt): each opens at a size that shows its pictures, its pages and
// its buttons and lies within the screen, and opens again at the size the user gave it.

#include "EditTestSupport.h"
#include "MvTestSupport.h"

#include "LxModalHook.h"
#include "LxSettings.h"
#include "LxVideoViewer.h"
#include "MvEditActions.h"
#include "MvQuickEditDialog.h"
#include "MvTrimAction.h"
#include "MvTrimEditDialog.h"
#include "MvVideoEditDialog.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "MvVideoView.h"

#include <QAbstractButton>
#include <QDir>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>

using namespace edittest;

namespace {

// Measures the three dialogs as the window's own actions open them. A test calls open() with a
// Which value and a callback; open() triggers the matching action, waits until the dialog is shown
// and loaded, runs the callback on it and ends the dialog with the callback's result. Callbacks
// gather faults, sizes or a flag into the test's locals, which are checked after open() has
// returned. init() removes the stored sizes, so a size is carried over only between two open()
// calls of the same test.
enum Which { Edit, QuickEdit, Trim };

// A 300 by 200 rectangle at 10,20 gives "10,20 300x200".
QString describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The widgets whose height shows whether the dialog's content has room.
QStringList viewerNames(Which which) {
    switch (which) {
    case Edit:
        return {QStringLiteral("frmOutVideoViewer")};
    case QuickEdit:
        return {QStringLiteral("wdgOrgVideo"), QStringLiteral("wdgOutVideo")};
    case Trim:
        return {QStringLiteral("wdgOrgVideo")};
    }
    // Each enumerator returns above; only an int cast from outside the enum gets here, and then no
    // viewer is checked.
    return {};
}

// True when the dialog's first content (its editor's item, the trim rows) is loaded.
bool loaded(QDialog* dialog, Which which) {
    // The cast is unchecked: which must name the dialog that is really open, as open() sees to by
    // using one value for both. A negative index means that no trim row is selected yet.
    if (which == Trim)
        return static_cast<MvTrimEditDialog*>(dialog)->currentSelItemIndex() >= 0;
    // Both editors have this slider and enable it with their item. A missing slider counts as not
    // loaded, so the wait runs out instead of crashing.
    auto* slider = dialog->findChild<QSlider*>(QStringLiteral("sliderBrightness"));
    return slider && slider->isEnabled();
}

// Every reason the dialog as shown hides part of its content; empty when it shows it all.
QStringList faultsOf(QDialog* dialog, Which which) {
    QStringList faults;
    // The available area leaves out task bars and the like, and the frame geometry includes the
    // title bar, so the decorated window has to fit into what is really free.
    const QRect free = dialog->screen()->availableGeometry();
    if (!free.contains(dialog->frameGeometry()))
        faults << QStringLiteral("dialog %1 outside the screen %2")
                      .arg(describe(dialog->frameGeometry()), describe(free));
    // Compared with the dialog's inner size, since width() and height() leave the window frame
    // out.
    const QSize needed = dialog->layout()->totalMinimumSize();
    if (dialog->width() < needed.width() || dialog->height() < needed.height())
        faults << QStringLiteral("dialog %1x%2 below what its layout needs, %3x%4")
                      .arg(dialog->width())
                      .arg(dialog->height())
                      .arg(needed.width())
                      .arg(needed.height());
    for (const QString& name : viewerNames(which)) {
        // A viewer that is missing or hidden is reported as 0 px high, so it fails in the same way
        // as one below 120 px.
        QWidget* viewer = dialog->findChild<QWidget*>(name);
        if (!viewer || !viewer->isVisible() || viewer->height() < 120)
            faults << QStringLiteral("%1 has %2 px height")
                          .arg(name)
                          .arg(viewer && viewer->isVisible() ? viewer->height() : 0);
    }
    // The shown page of the settings has the room its controls need.
    QWidget* page = nullptr;
    // The settings pages sit in a stack or in tabs. Should a dialog have both, the tabs win; with
    // neither, page stays null and the check is skipped.
    if (auto* stack = dialog->findChild<QStackedWidget*>(QStringLiteral("stackedWidget")))
        page = stack->currentWidget();
    if (auto* tabs = dialog->findChild<QTabWidget*>(QStringLiteral("tabVideoEdit")))
        page = tabs->currentWidget();
    // Only the height is judged: a page 200 px high whose hint is 230 is reported, a narrow one is
    // not.
    if (page && (!page->isVisible() || page->height() < page->minimumSizeHint().height()))
        faults << QStringLiteral("page %1 is %2 px high, needs %3")
                      .arg(page->objectName())
                      .arg(page->isVisible() ? page->height() : 0)
                      .arg(page->minimumSizeHint().height());
    // No two visible buttons of one row lie over each other.
    QList<QAbstractButton*> buttons;
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        if (button->isVisible() && !button->objectName().isEmpty())
            buttons << button;
    // Starting j after i takes each pair once and never a button with itself: four buttons make
    // six pairs.
    for (int i = 0; i < buttons.size(); ++i)
        for (int j = i + 1; j < buttons.size(); ++j) {
            QAbstractButton* a = buttons[i];
            QAbstractButton* b = buttons[j];
            // geometry() is relative to the parent, so only rectangles of siblings can be
            // compared. Buttons that merely touch, one ending at x 99 and the next starting at
            // 100, do not intersect.
            if (a->parentWidget() != b->parentWidget() || a->isAncestorOf(b))
                continue;
            if (a->geometry().intersects(b->geometry()))
                faults << QStringLiteral("%1 %2 overlaps %3 %4")
                              .arg(a->objectName(), describe(a->geometry()), b->objectName(),
                                   describe(b->geometry()));
        }
    return faults;
}

// Saves what the dialog shows into the build tree's screenshot folder, named by the scale.
void saveScreenshot(QWidget* widget, const QString& name) {
    // Keeps the pictures of the two scale runs apart; any ratio other than 1.5 is filed as 1.0.
    const QString scale = qFuzzyCompare(qApp->devicePixelRatio(), 1.5) ? QStringLiteral("1.5")
                                                                       : QStringLiteral("1.0");
    widget->grab().save(screenshotDir() + QLatin1Char('/') + name + QStringLiteral("-scale") +
                        scale + QStringLiteral(".png"));
}

} // namespace

class tst_EditDialogSizes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensShowingItsContent_data();
    void opensShowingItsContent();
    void remembersTheUserSize_data();
    void remembersTheUserSize();
    void quickEditClosesWithEscape();

private:
    // Opens the dialog as the window does and runs `act` on it once it is shown and loaded.
    void open(Which which, const std::function<int(QDialog*)>& act);
    // Not a slot, because Qt Test would run a private slot as a test of its own.
    void table();

    std::unique_ptr<TaskList> m_list;
    std::unique_ptr<QMainWindow> m_window;
    MvVideoView* m_view = nullptr;
    MvEditActions* m_edit = nullptr;
    MvTrimAction* m_trim = nullptr;
};

void tst_EditDialogSizes::initTestCase() {
    mvtest::enterTestMode();
    // Qt reports logical pixels, so they are multiplied back. At 1.5 a width of 1366 becomes 910
    // or 911 logical pixels and returns as 1365 or 1367, hence the tolerance of one. If this check
    // fails, Qt Test runs none of the test functions.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size() *
                         QGuiApplication::primaryScreen()->devicePixelRatio();
    // Within a pixel: 1366 is no whole multiple of 1.5.
    QVERIFY2(qAbs(screen.width() - 1366) <= 1 && qAbs(screen.height() - 768) <= 1,
             qPrintable(QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height())));
}

void tst_EditDialogSizes::init() {
    // Without this, a size stored by an earlier test or data row would decide how the dialog
    // opens.
    for (const char* key :
         {"Edit/EditDialogSize", "Edit/TrimDialogSize", "Edit/QuickEditDialogSize"})
        LxSettings::instance()->removeApplicationParam(QString::fromLatin1(key));
    m_list = std::make_unique<TaskList>();
    m_window = std::make_unique<QMainWindow>();
    m_view = new MvVideoView(m_window.get());
    m_view->setModel(m_list->model.get());
    m_list->model->setMvVideoView(m_view);
    m_window->setCentralWidget(m_view);
    m_edit = new MvEditActions(m_window.get(), m_list->model.get(), m_view);
    // The profile is fetched when the callback is called, not now, so m_list has to outlive the
    // trim action's use of it.
    m_trim = new MvTrimAction(m_window.get(), m_list->model.get(), m_view,
                              [this] { return m_list->profile(converttest::Mp4); });
    m_window->show();
    MvVideoModelItem* item = m_list->add(QStringLiteral("quadrants.mp4"));
    m_view->setCurrentIndex(m_list->indexOf(item));
    // Both actions were created while the list was empty, so they have to be told about the new
    // current row before they can be triggered.
    m_edit->update(false);
    m_trim->update(false);
}

void tst_EditDialogSizes::cleanup() {
    LxModalHook::clear();
    // The view points to the list's model and the trim callback reads m_list, so the window goes
    // first.
    m_window.reset();
    m_list.reset();
}

void tst_EditDialogSizes::open(Which which, const std::function<int(QDialog*)>& act) {
    int opened = 0;
    LxScopedModalAnswer hook(LxModalHook::answerWith(QDialogButtonBox::No),
                             [&](LxDialogBase* dialog) -> int {
                                 ++opened;
                                 // Geometry is meaningful only once the window is on screen, so
                                 // the dialog is shown and waited for before act measures it.
                                 dialog->show();
                                 if (!QTest::qWaitForWindowExposed(dialog) ||
                                     !QTest::qWaitFor([&] { return loaded(dialog, which); }))
                                     return QDialog::Rejected;
                                 return act(dialog);
                             });
    switch (which) {
    case Edit:
        m_edit->editAction()->trigger();
        break;
    case QuickEdit:
        m_edit->quickEditAction()->trigger();
        break;
    case Trim:
        m_trim->action()->trigger();
        break;
    }
    QCOMPARE(opened, 1);
}

void tst_EditDialogSizes::table() {
    QTest::addColumn<int>("which");
    // Stored as int, the type the tests fetch with QFETCH and cast back to Which.
    QTest::newRow("edit") << int(Edit);
    QTest::newRow("quick edit") << int(QuickEdit);
    QTest::newRow("trim") << int(Trim);
}

void tst_EditDialogSizes::opensShowingItsContent_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("german");
    // Gives six rows, the three dialogs first with the built-in texts and then with the suffix
    // "-de".
    for (const bool german : {false, true}) {
        const char* language = german ? "-de" : "";
        QTest::addRow("edit%s", language) << int(Edit) << german;
        QTest::addRow("quick-edit%s", language) << int(QuickEdit) << german;
        QTest::addRow("trim%s", language) << int(Trim) << german;
    }
}

// The German catalogues for the rest of the test function.
class GermanTexts {
public:
    GermanTexts() {
        const QDir qm(QStringLiteral(MV_QM_DIR));
        for (const QString& file : qm.entryList({QStringLiteral("*_de.qm")})) {
            // The application does not take ownership of a translator. One that fails to load or
            // install is freed at the end of this pass; the others move to m_installed.
            auto translator = std::make_unique<QTranslator>();
            if (translator->load(qm.filePath(file)) &&
                QCoreApplication::installTranslator(translator.get()))
                m_installed.push_back(std::move(translator));
        }
    }
    // The body runs before m_installed is destroyed, so each translator leaves the application
    // while it still exists.
    ~GermanTexts() {
        for (const auto& translator : m_installed)
            QCoreApplication::removeTranslator(translator.get());
    }
    size_t count() const { return m_installed.size(); }

private:
    std::vector<std::unique_ptr<QTranslator>> m_installed;
};

void tst_EditDialogSizes::opensShowingItsContent() {
    QFETCH(int, which);
    QFETCH(bool, german);
    // Declared outside the if so that the German texts last through open() and are removed on
    // every way out, a failed check included.
    std::unique_ptr<GermanTexts> texts;
    if (german) {
        texts = std::make_unique<GermanTexts>();
        // Stops a German row from measuring untranslated texts when catalogues were not found.
        QVERIFY(texts->count() >= 3);
    }
    QStringList faults;
    open(Which(which), [&](QDialog* dialog) {
        // Only collected here: QVERIFY returns without a value, which a callback returning int
        // cannot do.
        faults = faultsOf(dialog, Which(which));
        // The row "edit-de" at scale 1.5 is saved as "open-edit-de-scale1.5.png".
        saveScreenshot(dialog, QStringLiteral("open-%1").arg(
                                   QString::fromLatin1(QTest::currentDataTag())
                                       .replace(QLatin1Char(' '), QLatin1Char('-'))));
        return int(QDialog::Rejected);
    });
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void tst_EditDialogSizes::remembersTheUserSize_data() {
    table();
}

void tst_EditDialogSizes::remembersTheUserSize() {
    QFETCH(int, which);
    QSize given;
    open(Which(which), [&](QDialog* dialog) {
        // The user drags the corner: a little smaller than it opened, still room for all.
        const QSize needed = dialog->layout()->totalMinimumSize();
        // Never below what the layout needs: a 900x600 dialog needing 880x500 is set to 880x570,
        // as 860 would be too narrow.
        given = QSize(qMax(needed.width(), dialog->width() - 40),
                      qMax(needed.height(), dialog->height() - 30));
        // The dialog is then rejected, so the size has to be kept on Cancel too.
        dialog->resize(given);
        return int(QDialog::Rejected);
    });
    QSize again;
    open(Which(which), [&](QDialog* dialog) {
        // Read without resizing, so it shows the size the dialog chose for itself on opening.
        again = dialog->size();
        return int(QDialog::Rejected);
    });
    QCOMPARE(again, given);
}

void tst_EditDialogSizes::quickEditClosesWithEscape() {
    bool closed = false;
    open(QuickEdit, [&](QDialog* dialog) {
        dialog->activateWindow();
        // Keyboard focus needs an active window. Returning early leaves closed false, which fails
        // the test.
        if (!QTest::qWaitForWindowActive(dialog))
            return int(QDialog::Accepted);
        // Wherever the focus is when the user presses Escape: a preview, the text field.
        for (const char* name : {"wdgOrgVideo", "edtWatermarkText"}) {
            auto* target = dialog->findChild<QWidget*>(QString::fromLatin1(name));
            // Neither Accepted nor Rejected, so finding Rejected afterwards shows that this key
            // press set it.
            dialog->setResult(-1);
            // Escape hid the dialog in the previous pass, so it has to be shown again for the next
            // target.
            dialog->show();
            target->setFocus();
            // Sent to the child, not to the dialog: the child must let the key pass up to the
            // dialog, which rejects on Escape.
            QTest::keyClick(target, Qt::Key_Escape);
            if (dialog->result() != QDialog::Rejected || dialog->isVisible())
                return int(QDialog::Accepted);
        }
        // Reached only when Escape closed the dialog from both targets.
        closed = true;
        return int(QDialog::Rejected);
    });
    QVERIFY(closed);
}

QTEST_MAIN(tst_EditDialogSizes)
#include "tst_editdialogsizes.moc"
