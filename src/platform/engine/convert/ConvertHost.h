#pragma once

#include <QImage>
#include <QString>

#include <atomic>

namespace mvengine {

// What a running conversion job asks of its session. Called on the job's thread.
class ConvertHost {
public:
    virtual ~ConvertHost() = default;
    // Set when the job must end (read by FFmpeg's interrupt callback too).
    virtual const std::atomic<bool>& stopFlag() const = 0;
    // Returns at once, or once a pause has ended.
    virtual void holdWhilePaused() = 0;
    // Whole seconds of the task's output written so far.
    virtual void reportProgress(int seconds) = 0;
    virtual bool previewWanted() const = 0;
    virtual void deliverPicture(const QImage& picture) = 0;
    // The task's output is complete under this path.
    virtual void reportOutputFile(const QString& path) { Q_UNUSED(path) }
};

} // namespace mvengine
