#pragma once

#include <QElapsedTimer>
#include <QModelIndex>
#include <QPointer>
#include <QStringList>
#include <QThread>

#include "MvDiscRefusals.h"
#include "MvProfileChoice.h"
#include "QFFDVDInfoWrapper.h"

#include <atomic>

class MvDVDItem;

// The worker of one DVD load. It reads the disc's structure through the reader the model
// created (and keeps), probes every title (and chapter) through the engine and builds one
// disc item with its titles and chapters. It knows no model: the items are built from a copied
// profile, with no model, no type pictures and the output names they ask for; they are moved
// to the thread that set the worker up and handed over by loadDVDItem (queued). The receiver
// gives them their model, pictures and unique output names.
class MvLoadDVDThread : public QThread {
    Q_OBJECT

public:
    explicit MvLoadDVDThread(QObject* parent = nullptr);
    ~MvLoadDVDThread() override;

    // Call before start(), on the thread that takes the items.
    void setLoadParams(const QString& discRoot, int parseMode, const QStringList& ifoPaths,
                       QFFDVDInfoWrapper* reader, const MvProfileChoice& profile);

    // Read by the model once the worker has finished.
    bool isSucceeded() const { return m_succeeded; }
    QString errorText() const;
    bool isReaderKept() const { return m_readerKept; }
    bool isDiscEncrypted() const { return m_encrypted; }
    // The titles that could not be read, with the reasons.
    const MvDiscRefusals& refusals() const { return m_refusals; }

public slots:
    void userCanceled();

signals:
    void loadDVDItem(MvDVDItem* pMvDVDItem, QString strDVDPath);
    void dvdParserInfo(QString strInfo);

protected:
    void run() override;

private slots:
    void dvdParserMenu(int nCur, int nTotal);

private:
    void writeLog(int titlesFound, QList<QPair<double, QString>> lines);

    QString m_discRoot;
    QStringList m_ifoPaths;
    QPointer<QFFDVDInfoWrapper> m_reader;
    std::atomic<bool> m_cancelled{false};
    int m_parseMode = 1;
    QThread* m_handOverThread = nullptr;
    MvProfileChoice m_profile;
    bool m_succeeded = true;
    QString m_errorText;
    QElapsedTimer m_timer;
    QString m_logFolder;
    bool m_logging = false;
    bool m_readerKept = false;
    bool m_encrypted = false;
    MvDiscRefusals m_refusals;
    // Settings and product parameters, read on the thread that set the worker up.
    bool m_useRegisterMode = false;
    int m_registerMode = 1;
    bool m_titleThumbnails = false;
    bool m_chapterThumbnails = false;
};
