// Loading as the GUI thread's business: disc workers build items without the model, the GUI
// thread gives them their pictures, names and rows; an add request waits for a disc load that
// runs; a worker that reaches the model anyway stops the process.
#include "LxModalHook.h"
#include "MvAddDVDProcessingDlg.h"
#include "MvAddFileProcessingDlg.h"
#include "MvDVDChapterItemContainer.h"
#include "MvDVDItem.h"
#include "MvDVDTitleItem.h"
#include "MvMediaInputItem.h"
#include "MvMediaItem.h"
#include "MvProfileModel.h"
#include "MvTestSupport.h"
#include "MvThreadCheck.h"
#include "MvVideoModel.h"
#include "MvVideoModelItemContainer.h"
#include "MvVideoView.h"

#include <QAbstractItemModelTester>
#include <QEventLoop>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <thread>

namespace {

// Set in the child process that plays the stray worker: the entry point it calls.
const char kStrayEntry[] = "MV_TEST_STRAY_ENTRY";

} // namespace

// The profile model is made once for the whole run, while the view, the model and the tester are
// made anew for each test. The members are declared in the order they depend on each other, so
// destruction runs from the tester back to the profiles.
class TstLoaderService : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dvdRowsTakeTheViewsPictures();
    void fileAddDuringADvdLoadWaitsForIt();
    void aWorkerReachingTheModelIsStopped_data();
    void aWorkerReachingTheModelIsStopped();

private:
    std::unique_ptr<MvProfileModel> m_profiles;
    std::unique_ptr<MvVideoView> m_view;
    std::unique_ptr<MvVideoModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    QStringList m_messages;
};

void TstLoaderService::initTestCase() {
    mvtest::enterTestMode();
    m_profiles = std::make_unique<MvProfileModel>();
}

void TstLoaderService::init() {
    // The view and the profiles exist before the model is given plain pointers to them.
    m_view = std::make_unique<MvVideoView>();
    m_model = std::make_unique<MvVideoModel>();
    m_model->setProfileModel(m_profiles.get());
    m_model->setMvVideoView(m_view.get());
    m_view->setModel(m_model.get());
    // Attached while the model is still empty, so the rows a test adds are checked as they arrive.
    // The QtTest mode turns a broken model rule into a test failure.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_messages.clear();
    // Message boxes are answered with Ok without opening. Their texts are kept so that a test can
    // demand that none came up.
    LxModalHook::setMessageAnswer([this](const LxModalHook::Message& m) {
        m_messages << m.text;
        return QDialogButtonBox::Ok;
    });
    // The disc progress dialog counts as accepted at once. Any other dialog is rejected, so an
    // unexpected one cannot hold the test in a modal loop.
    LxModalHook::setDialogAnswer([](LxDialogBase* dialog) -> int {
        return qobject_cast<MvAddDVDProcessingDlg*>(dialog) ? int(QDialog::Accepted)
                                                            : int(QDialog::Rejected);
    });
}

void TstLoaderService::cleanup() {
    // The answers capture this fixture, so they go first. The tester then goes before the model it
    // watches, and the model before the view it points to.
    LxModalHook::clear();
    m_tester.reset();
    m_model.reset();
    m_view.reset();
}

void TstLoaderService::dvdRowsTakeTheViewsPictures() {
    QVERIFY(m_model->appendDVD(mvtest::fixture(QStringLiteral("discs/dvd")), false,
                               m_profiles->defaultIndex(), nullptr, false, 1));
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
    MvDVDItem* dvd = m_model->getDVDItem();
    QVERIFY(dvd);
    // The expected picture is read from the view itself, so the comparison holds whatever picture
    // the view supplies.
    QCOMPARE(dvd->thumbnail(), m_view->imgThumbDVDImage());
    auto* title = qobject_cast<MvDVDTitleItem*>(dvd->item(0));
    QVERIFY(title && title->hasChapters());
    // Titles without a picture of their own show the video picture, chapters the chapter one.
    QCOMPARE(title->inputItem()->thumbnail(), m_view->imgThumbVideoImage());
    MvDVDChapterItemContainer* chapters = title->chapters();
    // With a single chapter the loop would say nothing about the rows after the first.
    QVERIFY(chapters->itemCount() > 1);
    for (int k = 0; k < chapters->itemCount(); ++k) {
        auto* chapter = qobject_cast<MvMediaItem*>(chapters->item(k));
        QVERIFY(chapter);
        QCOMPARE(chapter->inputItem()->thumbnail(), m_view->imgThumbChapterImage());
        QCOMPARE(chapter->model(), m_model.get());
    }
}

void TstLoaderService::fileAddDuringADvdLoadWaitsForIt() {
    QSignalSpy finished(m_model.get(), &MvVideoModel::addRequestFinished);
    quint64 fileRequest = 0;
    bool dvdLoading = false;
    bool dvdInWhenFilesStarted = false;
    int fileRuns = 0;
    // Replaces the answer from init(): here the disc dialog becomes the moment at which the second
    // request arrives.
    LxModalHook::setDialogAnswer([&](LxDialogBase* dialog) -> int {
        if (qobject_cast<MvAddDVDProcessingDlg*>(dialog)) {
            // A file add arrives while the disc is read, and its timer fires at once.
            m_model->appendFiles({mvtest::fixture(QStringLiteral("clip.mp4"))}, false,
                                 m_profiles->defaultIndex(), nullptr);
            // Read directly after appendFiles(), while the last request is still this one. The
            // finished signal is matched against it below.
            fileRequest = m_model->lastAddRequestId();
            m_model->appendFilesImpl();
            return QDialog::Accepted;
        }
        if (auto* progress = qobject_cast<MvAddFileProcessingDlg*>(dialog)) {
            ++fileRuns;
            // dvdLoading turns false only after appendDVD() has returned, so this is true only if
            // the file run began after the disc load and found the disc in the model.
            dvdInWhenFilesStarted = !dvdLoading && m_model->getDVDItem() != nullptr;
            QEventLoop loop;
            connect(progress, &QDialog::finished, &loop, &QEventLoop::quit);
            // A dialog that has already closed would send no further finished signal, and the loop
            // would never quit.
            if (progress->isVisible())
                loop.exec();
            return LxModalHook::UseDialogResult;
        }
        return QDialog::Rejected;
    });
    dvdLoading = true;
    QVERIFY(m_model->appendDVD(mvtest::fixture(QStringLiteral("discs/dvd")), false,
                               m_profiles->defaultIndex(), nullptr, false, 1));
    dvdLoading = false;
    // Nothing of the file request may have run inside appendDVD(): no file dialog and no second
    // row.
    QCOMPARE(fileRuns, 0);
    QCOMPARE(m_model->rowCount(), 1);
    // The id starts at 0, so another value shows that the disc dialog was reached and the request
    // was registered.
    QVERIFY(fileRequest != 0);

    // Runs the event loop until the waiting request has finished, for up to a minute.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QCOMPARE(fileRuns, 1);
    QVERIFY(dvdInWhenFilesStarted);
    QCOMPARE(finished.at(0).at(0).toInt(), 1);
    QCOMPARE(finished.at(0).at(3).toULongLong(), fileRequest);
    QCOMPARE(m_model->rowCount(), 2);
    MvDVDItem* dvd = m_model->getDVDItem();
    QVERIFY(dvd);
    // The disc keeps row 0 and the file goes behind it, in the order of the requests.
    QCOMPARE(m_model->itemIndex(dvd).row(), 0);
    QCOMPARE(dvd->itemCount(), 2);
    MvVideoModelItem* clip = m_model->itemByModelIndex(m_model->index(1, 0));
    QVERIFY(clip);
    QCOMPARE(clip->name(), QStringLiteral("clip"));
    QVERIFY(qobject_cast<MvMediaItem*>(clip));
    QCOMPARE(qobject_cast<MvMediaItem*>(clip)->inputItem()->thumbnail().isNull(), false);
}

// The entry both selects the call in the child and must appear in the child's output. The row
// names may differ from it: "item renamed" calls itemDataChanged.
void TstLoaderService::aWorkerReachingTheModelIsStopped_data() {
    QTest::addColumn<QString>("entry");
    QTest::newRow("rowCount") << "rowCount";
    QTest::newRow("data") << "data";
    QTest::newRow("appendFile") << "appendFile";
    QTest::newRow("item renamed") << "itemDataChanged";
    QTest::newRow("output name") << "buildUsableOutputBaseName";
    QTest::newRow("type picture") << "imgThumbChapterImage";
}

// The expected outcome is a crash, so the test starts its own program again for the same row. The
// environment variable decides which half of the function runs.
void TstLoaderService::aWorkerReachingTheModelIsStopped() {
#if defined(QT_NO_DEBUG) && !defined(MV_THREAD_CHECKS)
    QSKIP("This build does not check threads.");
#endif
    QFETCH(QString, entry);
    const QByteArray stray = qgetenv(kStrayEntry);
    if (!stray.isEmpty()) {
        // The child: one call from a thread of its own, which must not return.
        MvVideoModel* model = m_model.get();
        std::thread worker([model, stray] {
            if (stray == "rowCount")
                model->rowCount();
            else if (stray == "data")
                model->data(model->index(0, 0));
            else if (stray == "appendFile")
                model->appendFile(QStringLiteral("/nonexistent.mp4"), false, QModelIndex(),
                                  nullptr);
            else if (stray == "itemDataChanged")
                model->itemDataChanged(model->rootItem(), 0);
            else if (stray == "buildUsableOutputBaseName")
                model->buildUsableOutputBaseName(nullptr, QStringLiteral("clip"),
                                                 QStringLiteral(".mp4"));
            else if (stray == "imgThumbChapterImage")
                model->imgThumbChapterImage();
        });
        // The model must outlive the call. Destroying a thread that was not joined would also end
        // the process, and that could pass for the expected stop.
        worker.join();
        // Reached only if the call came back; the parent demands that this text is absent.
        qInfo("the stray call returned");
        return;
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Set only in the copy handed to the child, so the parent does not take the child's branch.
    env.insert(QString::fromLatin1(kStrayEntry), entry);
    child.setProcessEnvironment(env);
    // One buffer then holds the output, whichever channel it was written to.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // QtTest takes "function:row" and runs that row alone. The list passes it as one argument, so
    // the space in "item renamed" needs no quoting.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("aWorkerReachingTheModelIsStopped:") +
                 QString::fromLatin1(QTest::currentDataTag())});
    QVERIFY(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    // An ordinary test failure ends with a normal exit, so it does not count as being stopped.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QVERIFY2(output.contains(QLatin1String("called from a thread the object does not live on")),
             qPrintable(output));
    // The output must name the entry as well, or a stop caused by some other call would pass.
    QVERIFY2(output.contains(entry), qPrintable(output));
    QVERIFY(!output.contains(QLatin1String("the stray call returned")));
}

QTEST_MAIN(TstLoaderService)
#include "tst_loaderservice.moc"
