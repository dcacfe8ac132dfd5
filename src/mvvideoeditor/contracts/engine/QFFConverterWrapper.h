#pragma once

#include "MvPlatformExport.h"

#include "FFRecords.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <memory>

namespace mvengine {
class ConvertSession;
}

// Conversion session of the media engine: converts the tasks added to it, one after the
// other, into their output files.
//
// The session is created, called and connected on the GUI thread. Its decode/encode loop
// runs on a worker thread of its own; every signal is emitted on the session's (GUI) thread,
// queued from the worker. The records given to AddTask / AddMergeTask are copied, so the
// caller may release them at once.
//
// An output is written to a hidden temporary file beside its target and moved to the target
// only when it is complete; a stop or an error removes the temporary file and leaves an
// existing target as it was. The output never replaces a file unless its task was added with
// replaceExisting (the user chose to overwrite that target), and even then never one of the
// task's sources nor a file put in the target's place while the task ran. Whenever the
// target's name is taken, the output gets the next free numbered name ("clip(1).mp4"), and
// outputFileWritten() tells which. Temporary files of earlier runs that died are removed
// from the output folder when a task starts there.
class FF_WRAPPER_EXPORT QFFConverterWrapper : public QObject {
    Q_OBJECT
public:
    explicit QFFConverterWrapper(QObject* parent = nullptr);
    // Stops a running conversion (discarding its unfinished output) and joins the worker.
    ~QFFConverterWrapper() override;

    // presetDir: folder of encoder preset files ("<encoder>-<name>.ffpreset") named by
    // -vpre / -apre in an output's extra parameters. showPreview: whether output pictures
    // are made from the start. previewSize: size of those pictures (invalid = the output
    // frame's size). threadCount: encoder threads, 0 = automatic. False while a task runs.
    bool Init(const QString& presetDir, bool showPreview, QSize previewSize, int threadCount);

    // One input converted into one output. replaceExisting: the file at the output's path
    // when the task starts is replaced (the user chose to overwrite it).
    void AddTask(const COOutput* output, CIInput* input, bool replaceExisting = false);
    // count consecutive input records joined, in order, into one output.
    void AddMergeTask(const COOutput* output, int count, CIInput* inputs,
                      bool replaceExisting = false);

    // Starts the added tasks; when paused, continues. False when there is nothing to start.
    bool Start();
    // Holds the conversion; convertPaused() follows once the loop is held.
    bool Pause();
    // Resumes a held conversion; convertStarted() follows.
    bool Continue();
    // Ends the conversion; convertStopped(false, true) follows (unless it had just ended on
    // its own). The unfinished output is removed.
    bool Stop();
    // Switches the output pictures on or off.
    bool TogglePreview();

    // True with the newest output picture.
    bool retrieveOutputPicture(QImage& image);

    // MvConverterIdle when no task runs.
    MvConverterState mvConverterState() const;

signals:
    void convertStarted();
    void convertPaused();
    // Once, after the last task, the first error or a stop.
    void convertStopped(bool error, bool canceled);
    // Why a task failed, just before the convertStopped(true, false) that ends the run.
    void convertFailed(const QString reason);
    // Whole seconds of the current task's output written so far; only when it changes.
    void progressChanged(int seconds);
    // A new output picture is ready (at most ten a second, while pictures are on).
    void gotOutputPicture();
    // A task's output is complete under path (its target, or the numbered name it took).
    void outputFileWritten(const QString path);
    // One line of FFmpeg's log or of the engine's own.
    void gotOutputLog(const QString line);

private:
    std::unique_ptr<mvengine::ConvertSession> m_session;
};
