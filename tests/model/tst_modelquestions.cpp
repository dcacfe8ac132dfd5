// The model and its items ask what they need to know through the questions they are given:
// a test answers directly and no dialog runs.
#include "LxModalHook.h"
#include "LxSettings.h"
#include "MvAddDVDProcessingDlg.h"
#include "MvDVDItem.h"
#include "MvEditorTestSupport.h"
#include "MvMediaOutputItem.h"
#include "MvQuestions.h"
#include "MvTestSupport.h"
#include "MvVideoItem.h"
#include "MvVideoModelItemContainer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Answers from the test, with a record of what was asked.
class Answers : public MvQuestions {
public:
    // The answers a test may change before it acts; asked then lists the questions in the order
    // they came.
    Overwrite overwrite = Overwrite::Rename;
    int mode = 1;
    QStringList asked;

    Overwrite askOverwrite(QWidget*, const QString& path) override {
        asked << QStringLiteral("overwrite ") + path;
        return overwrite;
    }
    // The proposed mode is logged before it is overwritten. With 1 proposed and mode set to 2, the
    // log reads "mode 1" and the caller gets 2.
    bool askDvdParseMode(QWidget*, int& proposed, bool& showAgain) override {
        asked << QStringLiteral("mode %1").arg(proposed);
        proposed = mode;
        showAgain = false;
        return true;
    }
    // Keeps only the names, joined by commas, as in "refused a,b".
    void showRefusedRows(QWidget*, const QString&, const QString&, const QStringList& names,
                         const QStringList&) override {
        asked << QStringLiteral("refused ") + names.join(QLatin1Char(','));
    }
    // Agrees to whatever is asked; only the title is kept to tell one question from another.
    bool askYesNo(QWidget*, const QString& title, const QString&, bool) override {
        asked << QStringLiteral("yes/no ") + title;
        return true;
    }
    void tell(QWidget*, Severity, const QString& title, const QString& text) override {
        asked << QStringLiteral("tell %1: %2").arg(title, text);
    }
    // Declines the offered action, so only the fact that it was offered is recorded.
    bool offerAction(QWidget*, const QString& title, const QString&, const QString&) override {
        asked << QStringLiteral("offer ") + title;
        return false;
    }
};

} // namespace

// Each test gets a new model and new answers. Questions end up in the answers' log and stray
// dialogs in m_dialogs, so a test can check both that it was asked and that nothing opened.
class TstModelQuestions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dvdParseModeIsAskedThroughTheQuestions();
    void overwriteIsAskedThroughTheQuestions_data();
    void overwriteIsAskedThroughTheQuestions();

private:
    std::unique_ptr<MvProfileModel> m_profiles;
    std::unique_ptr<MvVideoModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    std::unique_ptr<Answers> m_answers;
    QStringList m_dialogs;
};

void TstModelQuestions::initTestCase() {
    mvtest::enterTestMode();
    m_profiles = std::make_unique<MvProfileModel>();
}

void TstModelQuestions::init() {
    m_model = mvtest::makeTaskModel(m_profiles.get(), mvtest::itemColumns(false));
    m_tester = mvtest::watchModel(m_model.get());
    m_answers = std::make_unique<Answers>();
    // The model gets a plain pointer, so the answers have to stay in place for as long as the
    // model may ask.
    m_model->setQuestions(m_answers.get());
    m_dialogs.clear();
    // Only the disc's progress dialog may run; every question goes to the answers.
    LxModalHook::setDialogAnswer([this](LxDialogBase* dialog) -> int {
        if (qobject_cast<MvAddDVDProcessingDlg*>(dialog))
            return QDialog::Accepted;
        // The class name is kept so that a failed comparison shows which dialog came up.
        m_dialogs << dialog->metaObject()->className();
        return QDialog::Rejected;
    });
}

void TstModelQuestions::cleanup() {
    LxModalHook::clear();
    m_tester.reset();
    // Only the model is dropped here. The answers stay until the next init() replaces them, by
    // which time no model points to them.
    m_model.reset();
}

void TstModelQuestions::dvdParseModeIsAskedThroughTheQuestions() {
    // Differs from the 1 proposed below, so a stored 2 can only have come from the answer.
    m_answers->mode = 2;
    QVERIFY(m_model->appendDVD(mvtest::fixture(QStringLiteral("discs/dvd")), false,
                               m_profiles->defaultIndex(), nullptr, true, 1));
    QCOMPARE(m_dialogs, QStringList());
    // The whole list is compared, so a second question would fail the test too.
    QCOMPARE(m_answers->asked, QStringList{QStringLiteral("mode 1")});
    LxSettings* settings = LxSettings::instance();
    // Both parts of the answer are stored: the chosen mode, and showAgain false as 0.
    QCOMPARE(settings->applicationParam(QStringLiteral("DVD/DVDLoadingMode")).toInt(), 2);
    QCOMPARE(settings->applicationParam(QStringLiteral("DVD/ShowModeSel")).toUInt(), 0u);
    QVERIFY(m_model->getDVDItem());

    // A second disc asks whether the first may go; the answer here is yes.
    QVERIFY(m_model->appendDVD(mvtest::fixture(QStringLiteral("discs/dvd")), false,
                               m_profiles->defaultIndex(), nullptr, false, 1));
    QCOMPARE(m_answers->asked.last(), QStringLiteral("yes/no Warning"));
    // The new disc took the place of the first one; it did not become a second row.
    QCOMPARE(m_model->rowCount(), 1);
    QCOMPARE(m_dialogs, QStringList());
}

// One row for each answer: whether preparing succeeds, the base name afterwards, and whether the
// existing file may be replaced.
void TstModelQuestions::overwriteIsAskedThroughTheQuestions_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("prepared");
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<bool>("replaceAllowed");
    // The name is taken, so the output moves to "clip(1)" and the old file is not released for
    // replacing.
    QTest::newRow("rename") << int(MvQuestions::Overwrite::Rename) << true << "clip(1)" << false;
    QTest::newRow("replace") << int(MvQuestions::Overwrite::Replace) << true << "clip" << true;
    QTest::newRow("replace all") << int(MvQuestions::Overwrite::ReplaceAll) << true << "clip"
                                 << true;
    // Cancel stops the preparation and leaves the name as it was.
    QTest::newRow("cancel") << int(MvQuestions::Overwrite::Cancel) << false << "clip" << false;
}

void TstModelQuestions::overwriteIsAskedThroughTheQuestions() {
    QFETCH(int, answer);
    QFETCH(bool, prepared);
    QFETCH(QString, baseName);
    QFETCH(bool, replaceAllowed);
    m_answers->overwrite = MvQuestions::Overwrite(answer);
    MvVideoItem* item = mvtest::loadVideoItem(
        m_model.get(), mvtest::fixture(QStringLiteral("clip.mp4")), m_profiles->defaultIndex());
    QVERIFY(item);
    m_model->rootItem()->insertChild(item, -1);
    MvMediaOutputItem* output = item->outputItem(0);
    QVERIFY(output);
    QTemporaryDir folder;
    // Built from the output's own extension so that it meets the path the output is about to use.
    const QString target = folder.filePath(QStringLiteral("clip") + output->extension());
    QFile existing(target);
    // An empty file is enough, as its existence alone raises the question.
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();

    QCOMPARE(output->prepareConvert(folder.path(), nullptr), prepared);
    // Exactly one question, and it names the full path of the file in the way.
    QCOMPARE(m_answers->asked, QStringList{QStringLiteral("overwrite ") + target});
    QCOMPARE(m_dialogs, QStringList());
    QCOMPARE(output->baseName(), baseName);
    QCOMPARE(m_model->isReplacingOutputAllowed(target), replaceAllowed);
    bool overwriteAll = false;
    // Only ReplaceAll becomes a method for later conflicts too. Replace allows this one path and
    // leaves the next conflict to be asked about.
    QCOMPARE(m_model->useGlobalOutputConflictMethod(overwriteAll),
             answer == int(MvQuestions::Overwrite::ReplaceAll));
}

QTEST_MAIN(TstModelQuestions)
#include "tst_modelquestions.moc"
