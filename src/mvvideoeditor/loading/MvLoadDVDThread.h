#pragma once

#include <QElapsedTimer>
#include <QModelIndex>
#include <QPointer>
#include <QStringList>
#include <QThread>

#include "QFFDVDInfoWrapper.h"

#include <atomic>

class MvDVDItem;
class MvVideoModel;

// The worker of one DVD load. It reads the disc's structure through the reader the model
// created (and keeps), probes every title (and chapter) through the engine and builds one
// disc item with its titles and chapters. The items are created on this thread, moved to the
// model's thread and handed over by loadDVDItem (queued); the worker never touches the task
// tree or reads the model.
class MvLoadDVDThread : public QThread {
    Q_OBJECT

public:
    explicit MvLoadDVDThread(MvVideoModel* model);
    ~MvLoadDVDThread() override;

    // Call before start(), on the model's thread.
    void setLoadParams(const QString& discRoot, int parseMode, const QStringList& ifoPaths,
                       QFFDVDInfoWrapper* reader, MvVideoModel* model,
                       const QModelIndex& profileIndex);

    // Read by the model once the worker has finished.
    bool isSucceeded() const { return m_succeeded; }
    QString errorText() const;
    bool isReaderKept() const { return m_readerKept; }
    bool isDiscEncrypted() const { return m_encrypted; }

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
    MvVideoModel* m_model = nullptr;
    QThread* m_modelThread = nullptr;
    QModelIndex m_profileIndex;
    bool m_succeeded = true;
    QString m_errorText;
    QElapsedTimer m_timer;
    QString m_logFolder;
    bool m_logging = false;
    bool m_readerKept = false;
    bool m_encrypted = false;
    // Settings and product parameters, read on the model's thread.
    bool m_useRegisterMode = false;
    int m_registerMode = 1;
    bool m_titleThumbnails = false;
    bool m_chapterThumbnails = false;
};
