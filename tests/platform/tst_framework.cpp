/*
 * Checks the base layer that the dialogs and settings rest on: stored settings and their
 * fallbacks, product parameters, resource paths and zoom, dialogs and message boxes, the waiting
 * bar and disc detection. The settings, product and resource objects are shared by the whole run,
 * so tests put back what they change and the first step removes files left by an earlier run.
 * Modal windows are handled in two ways: an installed answer replies in their place, or a timer
 * set beforehand presses a button once the real box is open. Answers are cleared after each test,
 * because the tests with real boxes need none installed.
 */
#include "LxDialogBase.h"
#include "LxFileUtils.h"
#include "LxMessageBox.h"
#include "LxModalHook.h"
#include "LxProductInfo.h"
#include "LxResourceMgr.h"
#include "LxSettings.h"
#include "LxWaitingBar.h"
#include "MvTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <sys/stat.h>

using Buttons = QDialogButtonBox;

namespace {

// A dialog built the way the library's dialogs are: a form with a layout on the dialog itself,
// then the framework's frame around it.
class FormDialog : public LxDialogBase {
public:
    // The order matters: the form is complete before the frame is put around it. The widgets are
    // children of the dialog, so Qt deletes them with it.
    explicit FormDialog(QWidget* parent = nullptr)
        : LxDialogBase(parent) {
        auto* layout = new QVBoxLayout(this);
        option = new QCheckBox(QStringLiteral("Apply to following"), this);
        option->setObjectName(QStringLiteral("chkOption"));
        buttons = new QDialogButtonBox(Buttons::Ok | Buttons::Cancel, this);
        layout->addWidget(option);
        layout->addWidget(buttons);
        // Placed without a layout, as a form with absolute geometry does.
        loose = new QLabel(QStringLiteral("loose"), this);
        loose->setGeometry(5, 200, 60, 20);
        // Lets a click on Ok or Cancel end the dialog with Accepted or Rejected, which is what a
        // test reads from exec().
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        // Comes last because it moves what the form already holds into the frame;
        // dialogFrameKeepsForm() checks the outcome.
        postCreateDerivedDialog(true, false, nullptr);
    }
    QCheckBox* option = nullptr;
    QDialogButtonBox* buttons = nullptr;
    QLabel* loose = nullptr;
};

// Goes from the direct parent outwards. A window without a name adds an empty string, so the list
// for a form dialog ends with one.
QStringList ancestorNames(QWidget* widget) {
    QStringList names;
    for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
        names.append(w->objectName());
    return names;
}

// Presses `which` in the modal message box that is open once the event loop runs.
void pressInNextModal(Buttons::StandardButton which) {
    // The timer can fire only when an event loop runs, which is the loop of the box itself. It
    // therefore has to be set before the call that opens the box.
    QTimer::singleShot(0, [which] {
        auto* box = qobject_cast<LxMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // NoButton stands for closing the box without pressing anything.
        if (which == Buttons::NoButton)
            box->reject();
        else if (QPushButton* button = box->button(which))
            button->click();
    });
}

} // namespace

class TstFramework : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void settingsRoundTrip();
    void settingsFolders();
    void productParamDefaults_data();
    void productParamDefaults();
    void productOverrideFile();
    void resources();
    void zoomFactor();
    void settingsFileThatIsAPipe();
    void testOutputDir();

    void staticMessageAnswered_data();
    void staticMessageAnswered();
    void instanceMessageAnswered();
    void messageBoxDrivenAsDialog();
    void dialogExecAnsweredByClick();
    void dialogFrameKeepsForm();
    void realModalBoxWithoutHook_data();
    void realModalBoxWithoutHook();
    void longMessageScrollsOnTheScreen_data();
    void longMessageScrollsOnTheScreen();

    void waitingBarAnimatesWhileVisible();
    void opticalMounts_data();
    void opticalMounts();
    void plainFolderIsNoDisc();
};

void TstFramework::initTestCase() {
    mvtest::enterTestMode();
    // Settings from an earlier run would hide the fallbacks that the tests below expect.
    QFile::remove(LxSettings::instance()->settingsFilePath());
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                  QStringLiteral("/product.ini"));
    // Needed after the removal, so that no value read from the old file stays in memory.
    LxProductInfo::instance()->reload();
}

void TstFramework::cleanup() {
    // Also removes an answer that a test installed without a scope, or left behind when it failed
    // halfway.
    LxModalHook::clear();
}

void TstFramework::settingsRoundTrip() {
    LxSettings* settings = LxSettings::instance();
    QVERIFY(settings->settingsFilePath().startsWith(
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)));
    // Nothing is stored under this key, so the fallback given with the call comes back.
    QCOMPARE(settings->applicationParam(QStringLiteral("DVD/RegisterDVDLoadingMode"), 1).toInt(),
             1);
    QCOMPARE(settings->applicationParam(QStringLiteral("Conversion/CUDAEnabled"), true).toBool(),
             true);
    // With neither a stored value nor a fallback the result is an invalid variant, which differs
    // from a stored 0.
    QVERIFY(!settings->applicationParam(QStringLiteral("DVD/DVDLoadingMode")).isValid());

    settings->setApplicationParam(QStringLiteral("DVD/DVDLoadingMode"), 3);
    settings->setApplicationParam(QStringLiteral("Edit/OverwriteDlgShowApplyToFollowing"), false);
    // The stored 3 wins over the fallback 1.
    QCOMPARE(settings->applicationParam(QStringLiteral("DVD/DVDLoadingMode"), 1).toInt(), 3);
    // The second reader below sees only what has reached the file, so the write has to be done
    // first.
    QVERIFY(settings->sync());

    // What another process reads from the file.
    QSettings file(settings->settingsFilePath(), QSettings::IniFormat);
    QCOMPARE(file.value(QStringLiteral("DVD/DVDLoadingMode")).toInt(), 3);
    QCOMPARE(file.value(QStringLiteral("Edit/OverwriteDlgShowApplyToFollowing")).toBool(), false);

    settings->removeApplicationParam(QStringLiteral("DVD/DVDLoadingMode"));
    // With the entry gone the fallback counts again, here 7 and not the earlier 3.
    QCOMPARE(settings->applicationParam(QStringLiteral("DVD/DVDLoadingMode"), 7).toInt(), 7);
}

void TstFramework::settingsFolders() {
    LxSettings* settings = LxSettings::instance();
    const QString temp = settings->outputTempDir();
    QVERIFY(temp.startsWith(QStandardPaths::writableLocation(QStandardPaths::TempLocation)));
    QVERIFY(QFileInfo(temp).isDir());
    // Callers can then add "/" and a name without doubling the slash.
    QVERIFY(!temp.endsWith(QLatin1Char('/')));
    QVERIFY(QFileInfo(settings->ffpresetDir()).isDir());
    const QString snapshots = settings->snapshotDir();
    QVERIFY(
        snapshots.startsWith(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)));
    QVERIFY(QFileInfo(snapshots).isDir());
    QCOMPARE(settings->snapshotFormat(), QStringLiteral("PNG"));

    // A folder moved by its setting is created on first use.
    QTemporaryDir dir;
    // Two levels are missing, so creating only the last folder would not be enough.
    const QString moved = dir.path() + QStringLiteral("/snaps/deeper");
    settings->setApplicationParam(QStringLiteral("Folders/SnapshotDir"), moved);
    settings->setApplicationParam(QStringLiteral("Snapshot/Format"), QStringLiteral("JPG"));
    QCOMPARE(settings->snapshotDir(), moved);
    QVERIFY(QFileInfo(moved).isDir());
    QCOMPARE(settings->snapshotFormat(), QStringLiteral("JPG"));
    // The settings object is shared, so later tests would otherwise work with this temporary
    // folder.
    settings->removeApplicationParam(QStringLiteral("Folders/SnapshotDir"));
    settings->removeApplicationParam(QStringLiteral("Snapshot/Format"));
}

void TstFramework::productParamDefaults_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");
    QTest::newRow("isCUEFileUnsupported") << QStringLiteral("isCUEFileUnsupported") << 0;
    QTest::newRow("isShowTitleThumbnail") << QStringLiteral("isShowTitleThumbnail") << 0;
    QTest::newRow("isShowChapterThumbnail") << QStringLiteral("isShowChapterThumbnail") << 0;
    QTest::newRow("isShowBDThumbnail") << QStringLiteral("isShowBDThumbnail") << 0;
    QTest::newRow("DVDLoadingModeType") << QStringLiteral("DVDLoadingModeType") << 1;
    QTest::newRow("showCUDAControls") << QStringLiteral("showCUDAControls") << 0;
    QTest::newRow("showATIControls") << QStringLiteral("showATIControls") << 0;
    QTest::newRow("isEditDialogAutoPreview") << QStringLiteral("isEditDialogAutoPreview") << 0;
}

void TstFramework::productParamDefaults() {
    QFETCH(QString, name);
    QFETCH(int, value);
    const QString text = LxProductInfo::instance()->extendParam(name);
    bool ok = false;
    // An empty or unreadable text also converts to 0, the value most rows expect. The ok flag,
    // checked next, tells a real "0" from that.
    QCOMPARE(text.toInt(&ok), value);
    QVERIFY2(ok, qPrintable(QStringLiteral("not an integer: '%1'").arg(text)));
}

void TstFramework::productOverrideFile() {
    LxProductInfo* info = LxProductInfo::instance();
    QVERIFY(QUrl(info->productUrl()).isValid());
    // A text such as "page" is a valid relative address to QUrl, so the scheme is checked
    // separately.
    QVERIFY(!QUrl(info->productUrl()).scheme().isEmpty());
    QVERIFY(!QUrl(info->supportUrl()).scheme().isEmpty());
    QVERIFY(!info->productName().isEmpty());
    // An unknown name gives an empty text, not a made-up number.
    QVERIFY(info->extendParam(QStringLiteral("noSuchParameter")).isEmpty());

    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                         QStringLiteral("/product.ini");
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    {
        // The inner block closes the file, so its text is on disk before reload() reads it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
        file.write("[ExtendParams]\nisShowBDThumbnail=1\n");
    }
    info->reload();
    QCOMPARE(info->extendParam(QStringLiteral("isShowBDThumbnail")), QStringLiteral("1"));
    // Values the override file leaves out keep the shipped default.
    QCOMPARE(info->extendParam(QStringLiteral("DVDLoadingModeType")), QStringLiteral("1"));

    // A value set by code counts at once without touching the file, and the reload further down
    // drops it again.
    info->setExtendParam(QStringLiteral("isCUEFileUnsupported"), QStringLiteral("1"));
    QCOMPARE(info->extendParam(QStringLiteral("isCUEFileUnsupported")), QStringLiteral("1"));

    QVERIFY(QFile::remove(path));
    info->reload();
    // Both sources are gone now, the file and the value set by code, so both parameters are back
    // at 0.
    QCOMPARE(info->extendParam(QStringLiteral("isShowBDThumbnail")), QStringLiteral("0"));
    QCOMPARE(info->extendParam(QStringLiteral("isCUEFileUnsupported")), QStringLiteral("0"));
}

void TstFramework::resources() {
    LxResourceMgr* mgr = LxResourceMgr::instance();
    QCOMPARE(mgr->productResourceRoot(), QStringLiteral(":"));
    for (const QString& path : {mgr->previewInitPictruePath(), mgr->previewAudioPicturePath()}) {
        // A missing resource or an unknown format gives a null image, so this checks the path and
        // the picture together.
        const QImage picture(path);
        QVERIFY2(!picture.isNull(), qPrintable(path));
        QVERIFY(picture.width() >= 100 && picture.height() >= 100);
    }
}

void TstFramework::zoomFactor() {
    LxResourceMgr* mgr = LxResourceMgr::instance();
    LxSettings* settings = LxSettings::instance();
    settings->removeApplicationParam(QStringLiteral("UI/ZoomDPI"));
    // Zero means that no zoom is set by code. With the setting removed as well, only the screen is
    // left to decide.
    mgr->setZoomDPI(0);
    QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    // 96 dots per inch count as zoom 1, so a screen with 120 gives 1.25.
    QCOMPARE(mgr->getZoomDPI(), screen->logicalDotsPerInch() / 96.0);

    settings->setApplicationParam(QStringLiteral("UI/ZoomDPI"), 1.25);
    QCOMPARE(mgr->getZoomDPI(), 1.25);
    mgr->setZoomDPI(2.0);
    // A zoom set by code goes before the stored 1.25.
    QCOMPARE(mgr->getZoomDPI(), 2.0);
    mgr->setZoomDPI(0);
    // Taking it back with 0 brings the stored value into force again.
    QCOMPARE(mgr->getZoomDPI(), 1.25);
    settings->setApplicationParam(QStringLiteral("UI/ZoomDPI"), QStringLiteral("nonsense"));
    // Text that is not a number is treated as if nothing were stored.
    QCOMPARE(mgr->getZoomDPI(), screen->logicalDotsPerInch() / 96.0);
    // Values a settings file may hold that no screen has: kept within 0.5 to 4.
    const QList<QPair<QString, double>> bounded{{QStringLiteral("1e308"), 4.0},
                                                {QStringLiteral("1e6"), 4.0},
                                                {QStringLiteral("inf"), 4.0},
                                                {QStringLiteral("0.01"), 0.5}};
    for (const auto& [text, zoom] : bounded) {
        settings->setApplicationParam(QStringLiteral("UI/ZoomDPI"), text);
        QCOMPARE(mgr->getZoomDPI(), zoom);
    }
    // Not-a-number compares false with both limits, so limiting alone would let it through. It has
    // to be handled as no value.
    settings->setApplicationParam(QStringLiteral("UI/ZoomDPI"), QStringLiteral("nan"));
    QCOMPARE(mgr->getZoomDPI(), screen->logicalDotsPerInch() / 96.0);
    mgr->setZoomDPI(1e9);
    // The limits hold for a zoom set by code as well as for a stored one.
    QCOMPARE(mgr->getZoomDPI(), 4.0);
    mgr->setZoomDPI(0);
    settings->removeApplicationParam(QStringLiteral("UI/ZoomDPI"));
}

void TstFramework::settingsFileThatIsAPipe() {
    // A named pipe where the settings file belongs would block the first read for ever. The
    // application is renamed so that the settings start afresh, as at a start of the program.
    const QString name = QCoreApplication::applicationName();
    // The application name is part of the configuration path, so the new name leads to a folder of
    // its own.
    QCoreApplication::setApplicationName(name + QStringLiteral("-pipe"));
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                         QStringLiteral("/mvconvert.ini");
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    // A pipe left by an earlier run would make mkfifo() fail, because it does not replace an
    // existing entry.
    QFile::remove(path);
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    LxSettings* settings = LxSettings::instance();
    // Comes back with the fallback and without waiting for a writer on the pipe.
    QCOMPARE(settings->applicationParam(QStringLiteral("UI/Anything"), 7).toInt(), 7);
    settings->setApplicationParam(QStringLiteral("UI/Anything"), 8);
    QCOMPARE(settings->applicationParam(QStringLiteral("UI/Anything")).toInt(), 8);
    // The settings still work, but from another file.
    QVERIFY(settings->settingsFilePath() != path);
    // isFile() is true only for regular files, so existing without being one means the pipe is
    // still there.
    QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile()); // left as it was
    // Noted while the changed name is in force; once the old name is back, the settings name a
    // different file.
    const QString fallback = settings->settingsFilePath();
    QCoreApplication::setApplicationName(name);
    QVERIFY(settings->settingsFilePath() != fallback);
    QFile::remove(path);
    QFile::remove(fallback);
}

void TstFramework::testOutputDir() {
    LxResourceMgr* mgr = LxResourceMgr::instance();
    // The variable may be inherited from the shell that started the tests, and it would decide the
    // result.
    qunsetenv("MV_TEST_OUTPUT_DIR");
    LxSettings::instance()->removeApplicationParam(QStringLiteral("Debug/TestOutputDir"));
    // By default it names a folder that does not exist, so nothing gets logged.
    const QString fallback = mgr->testOutputDir();
    QVERIFY(!fallback.isEmpty());
    QVERIFY(!QDir(fallback).exists());

    LxSettings::instance()->setApplicationParam(QStringLiteral("Debug/TestOutputDir"),
                                                QStringLiteral("/tmp/from-setting"));
    QCOMPARE(mgr->testOutputDir(), QStringLiteral("/tmp/from-setting"));
    qputenv("MV_TEST_OUTPUT_DIR", "/tmp/from-env");
    // The environment goes before the setting, which still holds the other path at this point.
    QCOMPARE(mgr->testOutputDir(), QStringLiteral("/tmp/from-env"));
    qunsetenv("MV_TEST_OUTPUT_DIR");
    LxSettings::instance()->removeApplicationParam(QStringLiteral("Debug/TestOutputDir"));
}

void TstFramework::staticMessageAnswered_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("information") << int(LxModalHook::Information);
    QTest::newRow("question") << int(LxModalHook::Question);
    QTest::newRow("warning") << int(LxModalHook::Warning);
    QTest::newRow("critical") << int(LxModalHook::Critical);
}

void TstFramework::staticMessageAnswered() {
    QFETCH(int, kind);
    QWidget parent;
    QList<LxModalHook::Message> seen;
    // Answers No although the default button is Yes, so the result can only have come from here.
    LxScopedModalAnswer answer([&seen](const LxModalHook::Message& message) {
        seen.append(message);
        return Buttons::No;
    });
    const QString title = QStringLiteral("Warning");
    const QString text = QStringLiteral("Are you sure to continue?");
    const Buttons::StandardButtons buttons = Buttons::Yes | Buttons::No;
    Buttons::StandardButton result = Buttons::NoButton;
    switch (kind) {
    case LxModalHook::Information:
        result = LxMessageBox::information(&parent, title, text, buttons, Buttons::Yes);
        break;
    case LxModalHook::Question:
        // Only the question form is given an escape button here; the other three calls end with
        // the default button.
        result =
            LxMessageBox::question(&parent, title, text, buttons, Buttons::Yes, Buttons::Cancel);
        break;
    case LxModalHook::Warning:
        result = LxMessageBox::warning(&parent, title, text, buttons, Buttons::Yes);
        break;
    // Stands for the critical row, the one kind not named above.
    default:
        result = LxMessageBox::critical(&parent, title, text, buttons, Buttons::Yes);
        break;
    }
    QCOMPARE(result, Buttons::No);
    // One call must ask exactly once.
    QCOMPARE(seen.size(), 1);
    QCOMPARE(int(seen[0].kind), kind);
    QCOMPARE(seen[0].parent, &parent);
    QCOMPARE(seen[0].title, title);
    QCOMPARE(seen[0].text, text);
    QCOMPARE(seen[0].buttons, buttons);
    QCOMPARE(seen[0].defaultButton, Buttons::Yes);
}

void TstFramework::instanceMessageAnswered() {
    // Starts with another kind, so that reading Instance afterwards proves the answer was called.
    LxModalHook::Message seen{LxModalHook::Information, nullptr, {}, {}, {}, {}};
    {
        LxScopedModalAnswer answer([&seen](const LxModalHook::Message& message) {
            seen = message;
            return Buttons::Ok;
        });
        LxMessageBox box;
        box.setMsgTitle(QStringLiteral("Load Blu-ray"));
        box.setLabelInfo(QStringLiteral("Failed to load Blu-ray."));
        box.setIcon(1);
        box.setButtons(Buttons::Ok | Buttons::Cancel);
        // Changes only the label. The button still counts as Ok for the default button and for the
        // result.
        box.button(Buttons::Ok)->setText(QStringLiteral("Contact Us"));
        box.setDefaultButton(Buttons::Ok);
        QCOMPARE(box.exec(), int(Buttons::Ok));
    }
    QCOMPARE(int(seen.kind), int(LxModalHook::Instance));
    QCOMPARE(seen.title, QStringLiteral("Load Blu-ray"));
    QCOMPARE(seen.text, QStringLiteral("Failed to load Blu-ray."));
    QCOMPARE(seen.buttons, Buttons::Ok | Buttons::Cancel);
    QCOMPARE(seen.defaultButton, Buttons::Ok);
    // The answer was removed at the end of the block, so boxes opened later are real again.
    QVERIFY(!LxModalHook::hasMessageAnswer());
}

// Without a message answer a message box is an ordinary dialog for the dialog answer: it can
// be inspected and its (relabelled) buttons clicked.
void TstFramework::messageBoxDrivenAsDialog() {
    QString shownText;
    // The message answer is empty, which is what sends the box on to the dialog answer. The
    // returns in the lambda must have one type, hence the int() around Rejected.
    LxScopedModalAnswer answer(nullptr, [&shownText](LxDialogBase* dialog) {
        auto* box = qobject_cast<LxMessageBox*>(dialog);
        if (!box)
            return int(QDialog::Rejected);
        shownText = box->labelInfo();
        // The button is looked up by the text a user would see, so the changed label is tested
        // along with the click.
        for (QPushButton* button : box->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("Contact Us"))
                button->click();
        }
        // Passes on the result of the dialog itself: Ok after the click. The Yes/No box further
        // down has no button with this text, so nothing is clicked and NoButton comes back.
        return LxModalHook::UseDialogResult;
    });
    LxMessageBox box;
    box.setLabelInfo(QStringLiteral("Please contact our support team."));
    box.setButtons(Buttons::Ok | Buttons::Cancel);
    box.button(Buttons::Ok)->setText(QStringLiteral("Contact Us"));
    // A message box returns the pressed button, not Accepted or Rejected.
    QCOMPARE(box.exec(), int(Buttons::Ok));
    QCOMPARE(shownText, QStringLiteral("Please contact our support team."));

    // The static forms reach the dialog answer the same way.
    QCOMPARE(LxMessageBox::question(nullptr, QStringLiteral("Edit"), QStringLiteral("Sure?"),
                                    Buttons::Yes | Buttons::No),
             Buttons::NoButton);
}

void TstFramework::dialogExecAnsweredByClick() {
    FormDialog dialog;
    int calls = 0;
    LxScopedModalAnswer answer(nullptr, [&calls](LxDialogBase* shown) {
        ++calls;
        auto* box = shown->findChild<QCheckBox*>(QStringLiteral("chkOption"));
        // Finds the widgets through the dialog, which works only if the frame kept them among its
        // descendants.
        auto* buttons = shown->findChild<QDialogButtonBox*>();
        if (!box || !buttons)
            return int(QDialog::Rejected);
        QTest::mouseClick(box, Qt::LeftButton);
        // The click runs accept(), and the Accepted it leaves behind is what exec() returns
        // through UseDialogResult.
        QTest::mouseClick(buttons->button(Buttons::Ok), Qt::LeftButton);
        return LxModalHook::UseDialogResult;
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(calls, 1);
    QVERIFY(dialog.option->isChecked());
    // The dialog must not stay open after exec() has returned.
    QVERIFY(!dialog.isVisible());

    // An answer's own return value is what exec() returns.
    LxModalHook::setDialogAnswer([](LxDialogBase*) { return 42; });
    QCOMPARE(dialog.exec(), 42);
}

void TstFramework::dialogFrameKeepsForm() {
    FormDialog dialog;
    QVERIFY(dialog.isDerivedDialogCreated());
    QFrame* content = dialog.findChild<QFrame*>(QStringLiteral("frmContent"));
    QVERIFY(content);
    // The frame found by its name and the one the dialog reports must be the same object.
    QCOMPARE(content, dialog.contentFrame());
    QVERIFY(dialog.findChild<QFrame*>(QStringLiteral("frmContentContainer")));
    QVERIFY(dialog.findChild<QFrame*>(QStringLiteral("lxDialogExClient")));
    // From the inside out; the empty name at the end is the dialog itself, which has none.
    const QStringList expected = {QStringLiteral("frmContent"),
                                  QStringLiteral("frmContentContainer"),
                                  QStringLiteral("lxDialogExClient"), QString()};
    QCOMPARE(ancestorNames(dialog.option), expected);
    // The label belongs to no layout, so it would be left behind if only the layout's widgets were
    // moved.
    QCOMPARE(ancestorNames(dialog.loose), expected);
    // The move must not shift it: its place counts from the new parent exactly as it did from the
    // dialog.
    QCOMPARE(dialog.loose->geometry(), QRect(5, 200, 60, 20));

    // The form's layout still lays its widgets out inside the frame.
    dialog.resize(300, 260);
    dialog.show();
    // The layout gets its final sizes when the window is shown, so the measurements below wait for
    // that.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.option->isVisible());
    // Both rectangles are in the coordinates of the content frame, because the button box is its
    // direct child.
    QVERIFY(content->rect().contains(dialog.buttons->geometry()));
    // In a dialog 300 wide, a box wider than 100 shows that the layout stretched it.
    QVERIFY(dialog.buttons->width() > 100);
    dialog.hide();

    // A window flag change without a type keeps the dialog a window.
    dialog.setWindowFlags(Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QVERIFY(dialog.isWindow());
}

void TstFramework::realModalBoxWithoutHook_data() {
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("expected");
    QTest::newRow("button No") << int(Buttons::No) << int(Buttons::No);
    QTest::newRow("button Yes") << int(Buttons::Yes) << int(Buttons::Yes);
    // Closing the box gives the escape button, here Cancel, although the box shows only Yes and
    // No.
    QTest::newRow("closed: escape button") << int(Buttons::NoButton) << int(Buttons::Cancel);
}

void TstFramework::realModalBoxWithoutHook() {
    QFETCH(int, press);
    QFETCH(int, expected);
    // An installed answer would reply in place of the box, and nothing would be left to press.
    QVERIFY(!LxModalHook::hasMessageAnswer() && !LxModalHook::hasDialogAnswer());
    // Set up first, because the call below returns only after the box has been closed.
    pressInNextModal(Buttons::StandardButton(press));
    const Buttons::StandardButton result =
        LxMessageBox::question(nullptr, QStringLiteral("Edit"), QStringLiteral("Save?"),
                               Buttons::Yes | Buttons::No, Buttons::Yes, Buttons::Cancel);
    QCOMPARE(int(result), expected);
}

void TstFramework::longMessageScrollsOnTheScreen_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("one line") << 1 << false;
    QTest::newRow("three hundred rows") << 300 << true;
}

// A message that lists many rows (a restore's rows not restored) opens as the application
// opens it, no taller than the smallest screen, its text scrolling; a short one does not.
void TstFramework::longMessageScrollsOnTheScreen() {
    QFETCH(int, lines);
    QFETCH(bool, scrolls);
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text.append(QStringLiteral("clip %1.mp4: /videos/clip %1.mp4: The file is gone.").arg(i));
    // A default size is invalid, so a valid one afterwards proves that the timer found an open
    // box.
    QSize shown;
    // Stays at -1 if the box has no scroll area, which then counts as not scrolling.
    int scrollRange = -1;
    QTimer::singleShot(0, [&shown, &scrollRange] {
        auto* box = qobject_cast<LxMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Taken with the window frame, since title bar and borders need room on the screen too.
        shown = box->frameGeometry().size();
        if (auto* area = box->findChild<QScrollArea*>(QStringLiteral("scrollInfo")))
            scrollRange = area->verticalScrollBar()->maximum();
        // Without this click the box would stay open and information() would not return.
        box->button(Buttons::Ok)->click();
    });
    LxMessageBox::information(nullptr, QStringLiteral("Task List"), text.join('\n'));
    QVERIFY(shown.isValid());
    QVERIFY2(shown.height() <= 768 && shown.width() <= 1366,
             qPrintable(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())));
    // A scroll bar with a maximum above 0 has text out of view. One line must give none, and three
    // hundred must give some.
    QCOMPARE(scrollRange > 0, scrolls);
}

void TstFramework::waitingBarAnimatesWhileVisible() {
    LxWaitingBar bar;
    // A short interval keeps the wait for the next phase brief.
    bar.setInterval(10);
    QVERIFY(!bar.isAnimating());
    bar.resize(200, 20);
    bar.show();
    // Showing the bar starts the animation; no separate call is needed.
    QVERIFY(bar.isAnimating());
    const int start = bar.phase();
    // The phase moves only while events are processed, which this macro does as it waits.
    QTRY_VERIFY(bar.phase() != start);
    QVERIFY(!bar.grab().isNull());
    bar.hide();
    // Hiding stops it again, so a bar out of view does no work.
    QVERIFY(!bar.isAnimating());
}

void TstFramework::opticalMounts_data() {
    QTest::addColumn<QByteArray>("device");
    QTest::addColumn<QByteArray>("fs");
    QTest::addColumn<bool>("optical");
    QTest::newRow("sr0 udf") << QByteArray("/dev/sr0") << QByteArray("udf") << true;
    // The device name alone is enough when the file system is not known.
    QTest::newRow("sr1 no fs") << QByteArray("/dev/sr1") << QByteArray() << true;
    // Here the name says nothing about a disc, so the file system decides.
    QTest::newRow("iso image on loop") << QByteArray("/dev/loop3") << QByteArray("iso9660") << true;
    QTest::newRow("cdrom link") << QByteArray("/dev/cdrom") << QByteArray() << true;
    QTest::newRow("disk partition") << QByteArray("/dev/sda1") << QByteArray("ext4") << false;
    // Starting with "sr" is not enough: a letter follows where a drive has its number.
    QTest::newRow("srv-like name") << QByteArray("/dev/srx") << QByteArray("ext4") << false;
    QTest::newRow("nvme") << QByteArray("/dev/nvme0n1p2") << QByteArray("btrfs") << false;
    QTest::newRow("tmpfs") << QByteArray("tmpfs") << QByteArray("tmpfs") << false;
}

void TstFramework::opticalMounts() {
    QFETCH(QByteArray, device);
    QFETCH(QByteArray, fs);
    QFETCH(bool, optical);
    QCOMPARE(LxFileUtils::isOpticalMount(device, fs), optical);
}

// A DVD or Blu-ray folder on a hard disk is a folder, not a drive with a disc.
void TstFramework::plainFolderIsNoDisc() {
    QTemporaryDir dir;
    // Both disc folders are present, so a check that went by folder names alone would report a
    // disc here.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("VIDEO_TS")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("BDMV")));
    QVERIFY(!LxFileUtils::isCDDriver(dir.path()));
    QVERIFY(!LxFileUtils::isDVDDiscInDriver(dir.path()));
    QVERIFY(!LxFileUtils::isBDDiscInDriver(dir.path()));
    // Without a disc the volume name is empty; the name of the folder does not take its place.
    QVERIFY(LxFileUtils::getCDVolumeName(dir.path()).isEmpty());
    // An empty path and a path that does not exist give the plain answer no.
    QVERIFY(!LxFileUtils::isCDDriver(QString()));
    QVERIFY(!LxFileUtils::isCDDriver(dir.path() + QStringLiteral("/missing")));
}

// Provides the application object that the widgets and dialogs above need before they can be
// created.
QTEST_MAIN(TstFramework)
#include "tst_framework.moc"
