/*
 * A thin QObject front for the conversion session, which does all the work. Tasks are copied into
 * a form that no longer depends on the caller's memory and then handed over; the control calls
 * pass straight through and return the session's answer.
 */
#include "QFFConverterWrapper.h"

#include "convert/ConvertSession.h"

#include <algorithm>

QFFConverterWrapper::QFFConverterWrapper(QObject* parent)
    : QObject(parent)
    , m_session(std::make_unique<mvengine::ConvertSession>(this)) {}

QFFConverterWrapper::~QFFConverterWrapper() {
    // Join the worker while this object is still whole: it may be queuing calls to it.
    m_session.reset();
}

bool QFFConverterWrapper::Init(const QString& presetDir, bool showPreview, QSize previewSize,
                               int threadCount) {
    return m_session->init(presetDir, showPreview, previewSize, threadCount);
}

// A single conversion is a merge of one source, so both share the same checks and copying.
void QFFConverterWrapper::AddTask(const COOutput* output, CIInput* input, bool replaceExisting) {
    AddMergeTask(output, 1, input, replaceExisting);
}

void QFFConverterWrapper::AddMergeTask(const COOutput* output, int count, CIInput* inputs,
                                       bool replaceExisting) {
    // The caller gets no return value; a rejected task shows up only in the log.
    if (!output || !inputs || count <= 0) {
        m_session->postLog(tr("A task without output or sources was ignored"));
        return;
    }
    mvengine::ConvertTask task;
    task.output = *output;
    task.replaceExisting = replaceExisting;
    // Copies the array, so the caller may release its own after the call.
    task.inputs.assign(inputs, inputs + count);
    task.watermarkFiles.reserve(static_cast<size_t>(count));
    for (CIInput& copy : task.inputs) {
        // The caller's pointer lives only as long as its watermark helper: keep the text.
        task.watermarkFiles.push_back(copy.watermark.file ? QString::fromUtf8(copy.watermark.file)
                                                          : QString());
        // Cleared so that no copy carries a pointer that may dangle. The text for inputs[i] is in
        // watermarkFiles[i], with an empty entry where there was no file, which keeps the two
        // lists aligned.
        copy.watermark.file = nullptr;
    }
    m_session->addTask(std::move(task));
}

bool QFFConverterWrapper::Start() {
    return m_session->start();
}

bool QFFConverterWrapper::Pause() {
    return m_session->pause();
}

bool QFFConverterWrapper::Continue() {
    return m_session->resume();
}

bool QFFConverterWrapper::Stop() {
    return m_session->stop();
}

bool QFFConverterWrapper::TogglePreview() {
    return m_session->togglePreview();
}

bool QFFConverterWrapper::retrieveOutputPicture(QImage& image) {
    return m_session->picture(image);
}

MvConverterState QFFConverterWrapper::mvConverterState() const {
    return m_session->state();
}
