/*
 * Exercises two dialogs through their child widgets, found by object name, and checks texts,
 * layout and results. Where a dialog runs with exec, a scoped modal answer steps in: its callback
 * gets the dialog, clicks or types, and returns either a code of its own or UseDialogResult to
 * pass on what the dialog decided. The overwrite answers also depend on a stored setting, which
 * cleanup removes again. The export tests swap the file question for a canned answer and read the
 * written file back.
 */
#include "LxModalHook.h"
#include "LxSettings.h"
#include "MvConvertFileOverwriteDlg.h"
#include "MvFileCannotConvertDlg.h"
#include "MvTestSupport.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kShowApply = QStringLiteral("Edit/OverwriteDlgShowApplyToFollowing");

// An unreadable file gives an empty array, the same as an empty file, so a caller has to check the
// content itself.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A cannot-convert dialog whose save-file question is answered by the test.
class ExportingDialog : public MvFileCannotConvertDlg {
public:
    using MvFileCannotConvertDlg::MvFileCannotConvertDlg;
    // Left null, it stands for a question that the user cancelled.
    QString answer;
    int asked = 0;

protected:
    // Counting the calls lets a test tell a cancelled question from a button that did nothing.
    QString askExportFileName() override {
        ++asked;
        return answer;
    }
};

} // namespace

// The overwrite question and the list of files that cannot be converted.
class TstItemDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { mvtest::enterTestMode(); }
    // QTest runs this after each data row as well, so a setting stored by one row of
    // overwriteAnswers can't reach the next row or another test.
    void cleanup() {
        LxModalHook::clear();
        LxSettings::instance()->removeApplicationParam(kShowApply);
    }

    void overwriteForm();
    void overwriteAnswers_data();
    void overwriteAnswers();
    void overwriteEnterMeansYes();
    void overwriteClosedIsRejected();
    void cannotConvertTable();
    void cannotConvertExport();
    void cannotConvertExportCancelled();
    void cannotConvertExportFails();
};

void TstItemDialogs::overwriteForm() {
    MvConvertFileOverwriteDlg dialog(nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("MvConvertFileOverwriteDlg"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Confirm File Replace"));
    // Qt 5 can add this hint to dialogs by default, so its absence has to be checked.
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    for (const char* frame :
         {"lxDialogExClient", "frmContentContainer", "frmContent", "frmButtonBoxBackGround"})
        QVERIFY2(dialog.findChild<QFrame*>(QString::fromLatin1(frame)), frame);
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("labelMessage"));
    QVERIFY(label && label->wordWrap());
    dialog.setMessage(QStringLiteral("File \"x\" exists"));
    QCOMPARE(label->text(), QStringLiteral("File \"x\" exists"));
    auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("chkApplyToFollowing"));
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("Apply to followings"));
    QVERIFY(!box->isChecked());
    // The dialog isn't on screen, so isVisible would be false for a box that is offered; isHidden
    // reports just an explicit hide.
    QVERIFY(!box->isHidden());
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QCOMPARE(buttons->standardButtons(),
             QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    QVERIFY(buttons->button(QDialogButtonBox::Yes)->isDefault());
}

// The tick moves the answer to Qt's "to all" value: Yes 0x4000 becomes YesToAll 0x8000, and No
// 0x10000 becomes NoToAll 0x20000. Cancel stays 0x400000 with or without it.
void TstItemDialogs::overwriteAnswers_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<bool>("showBox");
    QTest::addColumn<int>("result");
    QTest::newRow("Yes") << int(QDialogButtonBox::Yes) << false << true << 0x4000;
    QTest::newRow("Yes, ticked") << int(QDialogButtonBox::Yes) << true << true << 0x8000;
    QTest::newRow("No") << int(QDialogButtonBox::No) << false << true << 0x10000;
    QTest::newRow("No, ticked") << int(QDialogButtonBox::No) << true << true << 0x20000;
    QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << false << true << 0x400000;
    QTest::newRow("Cancel, ticked") << int(QDialogButtonBox::Cancel) << true << true << 0x400000;
    // The box is ticked here although it is hidden, and the tick must not count: Yes gives 0x4000,
    // not 0x8000.
    QTest::newRow("box hidden, Yes") << int(QDialogButtonBox::Yes) << true << false << 0x4000;
    QTest::newRow("box hidden, No") << int(QDialogButtonBox::No) << true << false << 0x10000;
}

void TstItemDialogs::overwriteAnswers() {
    QFETCH(int, button);
    QFETCH(bool, tick);
    QFETCH(bool, showBox);
    QFETCH(int, result);
    LxSettings::instance()->setApplicationParam(kShowApply, showBox);
    // Starts as the opposite of the expected value, so the comparison after exec fails if the
    // callback never ran.
    bool boxShown = !showBox;
    // Runs inside exec, which is why the setting is stored and the locals are set before the
    // dialog is created.
    LxScopedModalAnswer answer({}, [&](LxDialogBase* dialog) {
        auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("chkApplyToFollowing"));
        boxShown = !box->isHidden();
        box->setChecked(tick);
        dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::StandardButton(button))
            ->click();
        return LxModalHook::UseDialogResult;
    });
    MvConvertFileOverwriteDlg dialog(nullptr);
    QCOMPARE(dialog.exec(), result);
    QCOMPARE(boxShown, showBox);
    // The dialog only reads the setting.
    QCOMPARE(LxSettings::instance()->applicationParam(kShowApply).toBool(), showBox);
}

void TstItemDialogs::overwriteEnterMeansYes() {
    LxScopedModalAnswer answer({}, [](LxDialogBase* dialog) {
        // QDialog lets Return click a default button only while that button is visible, so the
        // dialog must be shown before the key is sent.
        dialog->show();
        QTest::keyClick(dialog, Qt::Key_Return);
        return LxModalHook::UseDialogResult;
    });
    MvConvertFileOverwriteDlg dialog(nullptr);
    QCOMPARE(dialog.exec(), int(QDialogButtonBox::Yes));
}

void TstItemDialogs::overwriteClosedIsRejected() {
    LxScopedModalAnswer answer({}, [](LxDialogBase* dialog) {
        dialog->show();
        // Escape goes through reject, so exec returns Rejected, which is 0 and differs from the
        // 0x400000 of the Cancel button.
        QTest::keyClick(dialog, Qt::Key_Escape);
        return LxModalHook::UseDialogResult;
    });
    MvConvertFileOverwriteDlg dialog(nullptr);
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
}

void TstItemDialogs::cannotConvertTable() {
    MvFileCannotConvertDlg dialog(nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("MvFileCannotConvertDlg"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Conversion"));
    QVERIFY(dialog.minimumWidth() >= 500 && dialog.minimumHeight() >= 300);
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("label"));
    QCOMPARE(label->text(),
             QStringLiteral("Could not perform conversion for the following file(s):"));
    dialog.setMessage(QStringLiteral("Failed to set profile for the following file(s):"));
    QCOMPARE(label->text(), QStringLiteral("Failed to set profile for the following file(s):"));

    // Names and reasons are matched by position: row 1 shows "audio" with "No video".
    const QStringList files{QStringLiteral("clip"), QStringLiteral("audio"),
                            QStringLiteral("a very long name that needs a tool tip")};
    const QStringList reasons{QStringLiteral("Output profile is empty."),
                              QStringLiteral("No video"), QStringLiteral("Too short")};
    dialog.setFileList(files, reasons);
    auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("tableErrorFiles"));
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->columnCount(), 2);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("File Name"));
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Reason"));
    QCOMPARE(table->columnWidth(0), 200);
    QVERIFY(table->horizontalHeader()->stretchLastSection());
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(table->item(row, 0)->text(), files.at(row));
        QCOMPARE(table->item(row, 0)->toolTip(), files.at(row));
        QCOMPARE(table->item(row, 1)->text(), reasons.at(row));
        QCOMPARE(table->item(row, 1)->toolTip(), reasons.at(row));
    }
    // A second list replaces the first.
    dialog.setFileList({QStringLiteral("only")}, {QStringLiteral("why")});
    // The table pointer found earlier is used again, so the dialog has to refill that same widget.
    QCOMPARE(table->rowCount(), 1);

    LxScopedModalAnswer answer({}, [](LxDialogBase* d) {
        d->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        return LxModalHook::UseDialogResult;
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
}

void TstItemDialogs::cannotConvertExport() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("CannotConvert.txt"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // Old content exposes an export that appends: the split further down would then give five
    // pieces instead of four.
    old.write("earlier content that must go\n");
    old.close();
    ExportingDialog dialog(nullptr);
    dialog.answer = path;
    dialog.setFileList(
        {QStringLiteral("a.mp4"), QStringLiteral("b c.avi"), QStringLiteral("d")},
        {QStringLiteral("first reason"), QStringLiteral("second"), QStringLiteral("third")});
    dialog.findChild<QPushButton*>(QStringLiteral("btnExport"))->click();
    QCOMPARE(dialog.asked, 1);
    // Three entries that each end in a newline split into three lines and one empty last piece,
    // hence four.
    const QList<QByteArray> lines = readFile(path).split('\n');
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines.last().isEmpty());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(lines.at(i).count('\t'), 1);
    // A single tab parts name from reason, and the blank inside the name stays as it is.
    QCOMPARE(lines.at(1), QByteArray("b c.avi\tsecond"));
}

void TstItemDialogs::cannotConvertExportCancelled() {
    LxScopedModalAnswer answer({}, [](LxDialogBase* d) {
        // The cast holds because the one dialog run under this answer is an ExportingDialog.
        auto* self = static_cast<ExportingDialog*>(d);
        self->findChild<QPushButton*>(QStringLiteral("btnExport"))->click();
        // Still open: nothing closed the dialog.
        return self->result() == 0 && self->asked == 1 ? 42 : -1;
    });
    ExportingDialog dialog(nullptr);
    dialog.setFileList({QStringLiteral("a")}, {QStringLiteral("b")});
    QCOMPARE(dialog.exec(), 42);
}

void TstItemDialogs::cannotConvertExportFails() {
    QTemporaryDir dir;
    // Declared before the answer whose callback refers to it, so it is destroyed after that
    // answer.
    QList<LxModalHook::Message> shown;
    LxScopedModalAnswer answer([&shown](const LxModalHook::Message& m) {
        shown.append(m);
        return QDialogButtonBox::Ok;
    });
    ExportingDialog dialog(nullptr);
    // The parent folders don't exist, so the file can't be created and the export has to report
    // the failure in a message that names the path.
    dialog.answer = dir.filePath(QStringLiteral("missing/folder/list.txt"));
    dialog.setFileList({QStringLiteral("a")}, {QStringLiteral("b")});
    dialog.findChild<QPushButton*>(QStringLiteral("btnExport"))->click();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.at(0).text.contains(dialog.answer));
}

QTEST_MAIN(TstItemDialogs)
#include "tst_itemdialogs.moc"
