/*
 * Runs queued conversion tasks one after another on a worker thread and reports back to the owner
 * through queued signals. Tasks go into a mutex-guarded queue, start() launches the worker, and
 * threadMain() takes them from the front until the queue is empty, a task fails or a stop is seen.
 * Pause and stop are flags: the encoding threads act on a pause by calling holdWhilePaused(),
 * where a condition variable holds them. The latest preview picture has a mutex of its own, so
 * fetching it does not contend with the queue.
 */
#include "convert/ConvertSession.h"

#include "QFFConverterWrapper.h"
#include "common/AvLog.h"
#include "common/CNumericLocale.h"
#include "common/CoreLedger.h"
#include "common/ThreadBudget.h"
#include "convert/ChunkedConvert.h"
#include "convert/ConvertJob.h"

extern "C" {
#include <libavutil/log.h>
}

#include <QMetaObject>

namespace mvengine {

ConvertSession::ConvertSession(QFFConverterWrapper* owner)
    : m_owner(owner) {
    installAvLogRouting();
}

// A held worker needs the wake-up to see the stop flag, and the thread must be joined before its
// std::thread member is destroyed, or the program would terminate.
ConvertSession::~ConvertSession() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    join();
}

void ConvertSession::join() {
    if (m_thread.joinable())
        m_thread.join();
}

bool ConvertSession::init(const QString& presetDir, bool showPreview, QSize previewSize,
                          int threadCount) {
    // The worker reads m_settings without a lock, so they may change only while the session is
    // idle.
    if (m_state.load() != MvConverterIdle)
        return false;
    m_settings.presetDir = presetDir;
    // A negative count becomes 0, for which runTask() claims ThreadBudget::cores() instead of a
    // fixed number: -2 gives 0, 4 stays 4.
    m_settings.threadCount = std::max(0, threadCount);
    m_settings.chunks = ChunkedConvert::defaultChunks();
    m_previewSize = previewSize;
    m_preview = showPreview;
    return true;
}

void ConvertSession::addTask(ConvertTask task) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tasks.push_back(std::move(task));
}

// While a pause is requested this acts as resume(). With a run already going it returns true and
// launches nothing, since the worker also picks up tasks added meanwhile. False means the queue is
// empty.
bool ConvertSession::start() {
    if (m_pause.load())
        return resume();
    if (m_state.load() != MvConverterIdle)
        return true;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_tasks.empty())
            return false;
    }
    // Assigning to a std::thread that is still joinable would terminate the program, even if its
    // function has already returned.
    join(); // a finished earlier run
    m_stop = false;
    m_pause = false;
    m_state = MvConverterRunning;
    m_thread = std::thread(&ConvertSession::threadMain, this);
    return true;
}

// Only requests the pause: the state stays running until an encoding thread reaches
// holdWhilePaused().
bool ConvertSession::pause() {
    if (m_state.load() != MvConverterRunning)
        return false;
    m_pause = true;
    return true;
}

bool ConvertSession::resume() {
    if (!m_pause.load())
        return false;
    {
        // The flag changes under the mutex that the waiting threads use. Otherwise the change and
        // its notification could fall between a thread's check and its sleep, and that thread
        // would stay held.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pause = false;
    }
    m_wake.notify_all();
    return true;
}

bool ConvertSession::stop() {
    if (m_state.load() == MvConverterIdle)
        return false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    return true;
}

bool ConvertSession::togglePreview() {
    m_preview = !m_preview.load();
    return true;
}

bool ConvertSession::picture(QImage& image) {
    std::lock_guard<std::mutex> lock(m_pictureMutex);
    if (m_picture.isNull())
        return false;
    image = m_picture;
    return true;
}

void ConvertSession::holdWhilePaused() {
    // Called by every thread that encodes part of the task: the pause is announced once,
    // when the first of them holds, and its end once, when the first goes on.
    if (!m_pause.load())
        return;
    std::unique_lock<std::mutex> lock(m_mutex);
    // Checked again under the lock, because a resume or stop may have come since the first look.
    if (!m_pause.load() || m_stop.load())
        return;
    if (!m_pauseAnnounced) {
        m_pauseAnnounced = true;
        m_state = MvConverterPaused;
        QMetaObject::invokeMethod(
            m_owner, [o = m_owner] { emit o->convertPaused(); }, Qt::QueuedConnection);
    }
    m_wake.wait(lock, [this] { return !m_pause.load() || m_stop.load(); });
    // With threads A and B held, a resume lets the first one awake, say A, clear the flag and
    // announce the restart; B then finds it cleared and returns. After a stop no restart is
    // announced, and threadMain() resets the flag.
    if (m_stop.load() || !m_pauseAnnounced)
        return;
    m_pauseAnnounced = false;
    m_state = MvConverterRunning;
    QMetaObject::invokeMethod(
        m_owner, [o = m_owner] { emit o->convertStarted(); }, Qt::QueuedConnection);
}

void ConvertSession::reportProgress(int seconds) {
    QMetaObject::invokeMethod(
        m_owner, [o = m_owner, seconds] { emit o->progressChanged(seconds); },
        Qt::QueuedConnection);
}

// The picture is stored before the signal is posted, so a slot calling picture() finds it. If two
// pictures arrive before the owner fetches, both signals lead to the second one.
void ConvertSession::deliverPicture(const QImage& picture) {
    {
        std::lock_guard<std::mutex> lock(m_pictureMutex);
        m_picture = picture;
    }
    QMetaObject::invokeMethod(
        m_owner, [o = m_owner] { emit o->gotOutputPicture(); }, Qt::QueuedConnection);
}

void ConvertSession::reportOutputFile(const QString& path) {
    QMetaObject::invokeMethod(
        m_owner, [o = m_owner, path] { emit o->outputFileWritten(path); }, Qt::QueuedConnection);
}

void ConvertSession::postLog(const QString& line) {
    QMetaObject::invokeMethod(
        m_owner, [o = m_owner, line] { emit o->gotOutputLog(line); }, Qt::QueuedConnection);
}

ConvertJob::Result ConvertSession::runTask(const ConvertTask& task, QString* error) {
    {
        // A long item goes in chunks side by side when that pays.
        ChunkedConvert chunked(task, m_settings, m_previewSize, *this);
        // When plan() declines, the task falls through to a single ConvertJob covering all of it.
        if (chunked.plan()) {
            const ConvertJob::Result result = chunked.run();
            *error = chunked.error();
            return result;
        }
    }
    // The cores this conversion keeps busy are not there for the chunks of others.
    const CoreLedger::Claim cores = CoreLedger::take(
        m_settings.threadCount > 0 ? m_settings.threadCount : ThreadBudget::cores());
    ConvertJob job(task, m_settings, m_previewSize, *this);
    const ConvertJob::Result result = job.run();
    *error = job.error();
    return result;
}

void ConvertSession::threadMain() {
    // Everything FFmpeg and the encoders parse on this thread reads '.' as the decimal point.
    const CNumericLocale numbers;
    // FFmpeg's lines and the engine's own, logged on this thread, go to gotOutputLog.
    AvLogSinkScope logScope([this](int, const QString& line) { postLog(line); });
    QMetaObject::invokeMethod(
        m_owner, [o = m_owner] { emit o->convertStarted(); }, Qt::QueuedConnection);

    bool error = false;
    bool canceled = false;
    QString failure;
    while (true) {
        ConvertTask task;
        {
            // The lock covers only taking the task, so addTask() can append while a conversion
            // runs.
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_tasks.empty())
                break;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        if (m_stop.load()) {
            canceled = true;
            break;
        }
        QString why;
        const ConvertJob::Result result = runTask(task, &why);
        if (result == ConvertJob::Result::Failed) {
            engineLog(AV_LOG_ERROR, ConvertSession::tr("Conversion failed: %1").arg(why));
            failure = why;
            error = true;
            break;
        }
        if (result == ConvertJob::Result::Canceled) {
            engineLog(AV_LOG_INFO, ConvertSession::tr("Conversion stopped; the unfinished output "
                                                      "was removed"));
            canceled = true;
            break;
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A failure or cancel drops the tasks still waiting: if the first of three fails, the
        // other two do not run in a later start().
        if (error || canceled)
            m_tasks.clear();
        // A pause request left standing would make the next start() act as resume() and launch no
        // worker.
        m_pause = false;
        m_pauseAnnounced = false;
    }
    // The session turns idle before the final signals are posted, so a slot that reacts to them
    // can call start() for a new run.
    m_state = MvConverterIdle;
    QMetaObject::invokeMethod(
        m_owner,
        [o = m_owner, error, canceled, failure] {
            // A failed run emits two signals in this order, the reason first and then
            // convertStopped with error true.
            if (error)
                emit o->convertFailed(failure);
            emit o->convertStopped(error, canceled);
        },
        Qt::QueuedConnection);
}

} // namespace mvengine
