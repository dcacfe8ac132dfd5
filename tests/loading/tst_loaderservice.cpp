// Loading as the GUI thread's business: disc workers build items without the model, the GUI
// thread gives them their pictures, names and rows.
#include "LxModalHook.h"
#include "MvAddDVDProcessingDlg.h"
#include "MvDVDChapterItemContainer.h"
#include "MvDVDItem.h"
#include "MvDVDTitleItem.h"
#include "MvMediaInputItem.h"
#include "MvMediaItem.h"
#include "MvProfileModel.h"
#include "MvTestSupport.h"
#include "MvVideoModel.h"
#include "MvVideoView.h"

#include <QAbstractItemModelTester>
#include <QTest>

#include <memory>

class TstLoaderService : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dvdRowsTakeTheViewsPictures();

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
    m_view = std::make_unique<MvVideoView>();
    m_model = std::make_unique<MvVideoModel>();
    m_model->setProfileModel(m_profiles.get());
    m_model->setMvVideoView(m_view.get());
    m_view->setModel(m_model.get());
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_messages.clear();
    LxModalHook::setMessageAnswer([this](const LxModalHook::Message& m) {
        m_messages << m.text;
        return QDialogButtonBox::Ok;
    });
    LxModalHook::setDialogAnswer([](LxDialogBase* dialog) -> int {
        return qobject_cast<MvAddDVDProcessingDlg*>(dialog) ? int(QDialog::Accepted)
                                                            : int(QDialog::Rejected);
    });
}

void TstLoaderService::cleanup() {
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
    QCOMPARE(dvd->thumbnail(), m_view->imgThumbDVDImage());
    auto* title = qobject_cast<MvDVDTitleItem*>(dvd->item(0));
    QVERIFY(title && title->hasChapters());
    // Titles without a picture of their own show the video picture, chapters the chapter one.
    QCOMPARE(title->inputItem()->thumbnail(), m_view->imgThumbVideoImage());
    MvDVDChapterItemContainer* chapters = title->chapters();
    QVERIFY(chapters->itemCount() > 1);
    for (int k = 0; k < chapters->itemCount(); ++k) {
        auto* chapter = qobject_cast<MvMediaItem*>(chapters->item(k));
        QVERIFY(chapter);
        QCOMPARE(chapter->inputItem()->thumbnail(), m_view->imgThumbChapterImage());
        QCOMPARE(chapter->model(), m_model.get());
    }
}

QTEST_MAIN(TstLoaderService)
#include "tst_loaderservice.moc"
