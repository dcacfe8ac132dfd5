#pragma once

#include "FFRecords.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

class MvPreviewController;

// Fetches the pictures of segment starts that the trim dialog's viewer session could not
// deliver (a seek for one row overtaken by the next seek before its frame was decoded). It
// runs a second preview session of its own (silent: it opens no sound device), so the viewer
// never jumps, and serves one
// request at a time; a newer request for the same row replaces the older one.
class MvTrimPictureFetcher : public QObject {
    Q_OBJECT

public:
    // `record` is the source as the dialog shows it (no effects, no trim range).
    MvTrimPictureFetcher(const CIInput& record, QObject* parent = nullptr);
    ~MvTrimPictureFetcher() override;

    void request(QObject* row, double seconds);
    void cancel(QObject* row);
    bool isPending(QObject* row) const;

signals:
    // The frame at `seconds` (within its second) for `row`, scaled to 160 x 120.
    void pictureReady(QObject* row, double seconds, const QImage& picture);

private slots:
    void onSeekPicture(quint64 serial, double seconds, const QImage& picture);
    void onTimeout();

private:
    struct Request {
        QPointer<QObject> row;
        double seconds = 0;
    };
    bool ensureSession();
    void next();

    std::unique_ptr<CIInput> m_input;
    MvPreviewController* m_preview = nullptr;
    bool m_initTried = false;
    bool m_opened = false;
    quint64 m_seek = 0;
    QList<Request> m_queue;
    bool m_busy = false;
    Request m_current;
    QTimer m_timeout;
};
