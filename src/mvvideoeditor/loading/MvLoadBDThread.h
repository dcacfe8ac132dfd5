#pragma once

#include "MvDiscRefusals.h"
#include "MvProfileChoice.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <memory>

class MvBDItem;
class QFFBDInfoWrapper;

// The worker of one Blu-ray load in one of two presentations: load mode 1 lists the disc's
// playlists, any other mode its stream files. It owns its reader, probes every entry through
// the engine and builds one disc item. It knows no model: the item is built from a copied
// profile, with no model, no type pictures and the output names it asks for; it is moved to
// the thread that set the worker up and handed over by LoadBDFinish (queued, with a null item
// after a failure). The receiver gives it its model, pictures and unique output names.
class MvLoadBDThread : public QThread {
    Q_OBJECT

public:
    MvLoadBDThread();
    ~MvLoadBDThread() override;

    // Call before start(), on the thread that takes the item.
    void setLoadParams(const QString& discName, const QString& discPath, int loadMode,
                       const MvProfileChoice& profile);

    // Read by the model once the worker has finished.
    bool isSucceeded() const { return m_succeeded; }
    QString errorText() const;
    bool isVersionFailure() const { return m_versionFailure; }
    bool isDiscEncrypted() const { return m_encrypted; }
    // The playlists and stream files that could not be read, with the reasons.
    const MvDiscRefusals& refusals() const { return m_refusals; }

public slots:
    void userCanceled();

signals:
    void BDParserInfo(QString strInfo);
    void LoadBDFinish(int nLoadMode, MvBDItem* pBDItem, QString strBDPath);

protected:
    void run() override;

private:
    void loadPlaylists();
    void loadStreamFiles();
    // Probes and adds one entry; false when it is not usable.
    bool addEntry(const QString& itemPath, void* playlist, const QString& streamFile);
    void fail(const QString& text, bool versionFailure = false);
    // The reason when no entry could be added: the cancel, the protection, or versionText.
    void failWithNothingLoaded(const QString& versionText);

    std::unique_ptr<QFFBDInfoWrapper> m_reader;
    std::atomic<bool> m_cancelled{false};
    bool m_succeeded = true;
    bool m_failed = false;
    QString m_errorText;
    MvDiscRefusals m_refusals;
    bool m_versionFailure = false;
    QString m_discPath;
    QString m_discName;
    bool m_labelGiven = false;
    QThread* m_handOverThread = nullptr;
    MvBDItem* m_discItem = nullptr;
    int m_loadMode = 1;
    MvProfileChoice m_profile;
    bool m_encrypted = false;
    bool m_thumbnails = false;
};
