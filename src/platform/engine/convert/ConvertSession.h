#pragma once

#include "FFRecords.h"
#include "convert/ConvertHost.h"
#include "convert/ConvertJob.h"
#include "convert/ConvertTask.h"

#include <QCoreApplication>
#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

class QFFConverterWrapper;

namespace mvengine {

// The inside of a QFFConverterWrapper: the task queue, the worker thread that runs the
// tasks, and the pause/stop/preview state shared with it. Public calls come from the
// owner's thread; the worker reaches the owner only through queued calls, so every signal
// is emitted on the owner's thread.
class ConvertSession : public ConvertHost {
    Q_DECLARE_TR_FUNCTIONS(ConvertSession)

public:
    explicit ConvertSession(QFFConverterWrapper* owner);
    // Stops the worker and waits for it.
    ~ConvertSession() override;

    bool init(const QString& presetDir, bool showPreview, QSize previewSize, int threadCount);
    void addTask(ConvertTask task);
    bool start();
    bool pause();
    bool resume();
    bool stop();
    bool togglePreview();
    bool picture(QImage& image);
    MvConverterState state() const { return static_cast<MvConverterState>(m_state.load()); }

    // ConvertHost, called on the worker thread.
    const std::atomic<bool>& stopFlag() const override { return m_stop; }
    void holdWhilePaused() override;
    void reportProgress(int seconds) override;
    bool previewWanted() const override { return m_preview.load(); }
    void deliverPicture(const QImage& picture) override;
    void reportOutputFile(const QString& path) override;

    // Queues a log line for the owner's gotOutputLog (any thread).
    void postLog(const QString& line);

private:
    void threadMain();
    ConvertJob::Result runTask(const ConvertTask& task, QString* error);
    void join();

    QFFConverterWrapper* m_owner;
    std::thread m_thread;
    std::mutex m_mutex; // guards m_tasks and the pause wait
    std::condition_variable m_wake;
    std::deque<ConvertTask> m_tasks;
    bool m_pauseAnnounced = false; // guarded by m_mutex
    ConvertSettings m_settings;
    QSize m_previewSize;

    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_pause{false};
    std::atomic<bool> m_preview{true};
    std::atomic<int> m_state{MvConverterIdle};

    std::mutex m_pictureMutex;
    QImage m_picture;
};

} // namespace mvengine
