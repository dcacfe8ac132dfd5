/*
 * Converts one task item at a time and shows its pictures and progress. setCurrentItem() chooses
 * the item and output, then onConvert() collects the input records, builds an engine session and
 * starts it. The session's signals set the item's process state and go on to the host. An item
 * that cannot start or has nothing of its own to convert also ends in convertStopped, sent from a
 * timer, so the host can wait for that signal. Finished seconds add up across items until
 * setTotalConvertLength() clears them.
 */
#include "MvVideoConverter.h"

#include "ui_MvVideoConverter.h"

#include "FFRecords.h"
#include "LxSettings.h"
#include "LxVideoViewer.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "QFFConverterWrapper.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPixmap>
#include <QTimer>

#include <memory>
#include <new>

namespace {

// Whole seconds to convert: the sum of the records' trim lengths, at least 1 for a
// positive sum below one second.
int convertSeconds(const CIInput* records, int count) {
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
        sum += ffTrimmedLength(records[i].trimLength, records[i].mediaInfo.duration);
    // Lengths of 0.4 and 0.3 sum to 0.7, which truncation would make 0; 2.6 and 3.7 give 6.
    if (sum > 0.0 && sum < 1.0)
        return 1;
    return static_cast<int>(sum);
}

} // namespace

MvVideoConverter::MvVideoConverter(QWidget* parent)
    : QFrame(parent)
    , ui(new Ui::MvVideoConverter) {
    ui->setupUi(this);
    QPixmap black(ui->wdgPreview->size());
    black.fill(QColor(0, 0, 0, 255));
    ui->wdgPreviewBlack->setPixmap(black);
    // Page 0 is used while the preview is shown, page 1 while it is hidden or only audio is
    // converted.
    ui->stackedWidget->setCurrentIndex(0);
}

MvVideoConverter::~MvVideoConverter() {
    // Deleted here and not left to the parent's clean-up, which would run after ui is gone; with
    // the signals cut first, no slot runs during destruction.
    if (m_session) {
        disconnect(m_session, nullptr, this, nullptr);
        delete m_session;
        m_session = nullptr;
    }
    delete ui;
}

// Read when a session is initialised, so a change takes effect with the next session.
void MvVideoConverter::setConvertThreadCount(int count) {
    m_threadCount = count;
}

// Starts a new batch. Calling it between two items would drop the finished seconds and make the
// total progress jump back.
void MvVideoConverter::setTotalConvertLength(double seconds) {
    m_convertTotal = static_cast<int>(seconds);
    m_convertFinish = 0;
}

// An index of another model, a proxy's for instance, or an invalid one is refused, and the former
// item stays current.
bool MvVideoConverter::setCurrentItem(const QModelIndex& index, int outputIndex) {
    const auto* model = qobject_cast<const MvVideoModel*>(index.model());
    if (!model)
        return false;
    MvVideoModelItem* item = model->itemByModelIndex(index);
    if (!item)
        return false;
    m_item = item;
    m_outputIndex = outputIndex;
    m_convertStart = 0;
    m_convertLength = 0;
    // Events already waiting run before the clear, so a late picture of the former item does not
    // reappear after it. Other slots can run in here too, so the new item is set beforehand.
    QCoreApplication::processEvents();
    ui->wdgPreview->clearVideo();
    return true;
}

void MvVideoConverter::clearWidget() {
    ui->wdgPreview->clearVideo();
}

void MvVideoConverter::showPreview(bool checked) {
    // Init is given m_previewShown as well, so the session and this flag agree as long as each
    // real change toggles once.
    const bool changed = m_previewShown != checked;
    m_previewShown = checked;
    ui->stackedWidget->setCurrentIndex(checked ? 0 : 1);
    // The session only knows how to toggle, so it is told only of a real change.
    if (m_session && changed)
        m_session->TogglePreview();
}

// Leaves m_previewShown alone, so going back to video restores the page the user had chosen.
void MvVideoConverter::showAudioPriview(bool audioOnly) {
    m_audioPreview = audioOnly;
    if (audioOnly) {
        ui->stackedWidget->setCurrentIndex(1);
        return;
    }
    QCoreApplication::processEvents();
    ui->wdgPreview->clearVideo();
    ui->stackedWidget->setCurrentIndex(m_previewShown ? 0 : 1);
}

MvVideoModelItem* MvVideoConverter::getm_pMvVMItem() const {
    return m_item.data();
}

void MvVideoConverter::onConvert() {
    // The end of the last attempt is still waiting in its timer. Starting now would let that timer
    // add the new item's length and report the new item as stopped.
    if (m_stopPending)
        return;
    MvVideoModelItem* item = m_item.data();
    if (!item) {
        failConvert(Failure_NoItem, tr("The item is no longer in the list."));
        return;
    }
    if (!m_session && item->hasOutputRows()) {
        // Nothing of its own to convert; its output rows follow in the list.
        m_convertLength = 0;
        item->setProcessState(MvVideoModelItem::State_Finish);
        queueStopped(false);
        return;
    }

    MvVideoModelItem* source = item->convertSourceItem();
    // The call without a buffer only asks for the number of records; the second one fills them and
    // gives the count used from there on.
    int count = source ? source->inputList(nullptr, 0) : 0;
    std::unique_ptr<CIInput[]> records;
    if (count > 0) {
        // When memory runs out, records stays null and the item ends with Failure_NoInput below.
        records.reset(new (std::nothrow) CIInput[count]());
        if (records)
            count = source->inputList(records.get(), count);
    }
    // The inputs come from the source item but the output from the current one, so a row can write
    // its own output from another row's sources.
    COOutput* output = item->output(m_outputIndex, true);
    if (!records || count <= 0 || !output) {
        failConvert(Failure_NoInput, tr("The item has nothing to convert."));
        return;
    }

    const int seconds = convertSeconds(records.get(), count);
    if (!m_session) {
        m_convertStart = 0;
        m_convertLength = seconds;
        // createSession() can fail with m_session already set. Left there, the next onConvert()
        // would take it for a prepared session and skip the setup.
        if (!createSession(records.get(), count, output)) {
            dropSession();
            failConvert(Failure_NotStarted, tr("The conversion could not be started."));
            return;
        }
    }
    // A session that is not idle is in the middle of its item, so the start and length already
    // noted stay valid.
    if (m_session->mvConverterState() == MvConverterIdle) {
        m_convertStart = 0;
        m_convertLength = seconds;
    }
    // A refused Start outside the idle state is no failure: the conversion is under way and ends
    // through onConvertStopped().
    if (!m_session->Start() && m_session->mvConverterState() == MvConverterIdle) {
        // Nothing started, so no convertStopped would come from the engine.
        dropSession();
        failConvert(Failure_NotStarted, tr("The conversion could not be started."));
    }
}

// Connects first, so that messages sent during Init already reach the host. On false, m_session
// stays set and the caller has to drop it.
bool MvVideoConverter::createSession(CIInput* inputs, int count, const COOutput* output) {
    m_session = new QFFConverterWrapper(this);
    connect(m_session, &QFFConverterWrapper::gotOutputPicture, this,
            &MvVideoConverter::onGotOutputPicture);
    connect(m_session, &QFFConverterWrapper::gotOutputLog, this, &MvVideoConverter::gotOutputLog);
    // Only passes the reason on; the item's state changes in onConvertStopped().
    connect(m_session, &QFFConverterWrapper::convertFailed, this,
            [this](const QString& reason) { emit convertFailed(Failure_Conversion, reason); });
    connect(m_session, &QFFConverterWrapper::outputFileWritten, this,
            &MvVideoConverter::outputFileWritten);
    connect(m_session, &QFFConverterWrapper::convertStarted, this,
            &MvVideoConverter::onConvertStarted);
    connect(m_session, &QFFConverterWrapper::convertPaused, this,
            &MvVideoConverter::onConvertPaused);
    connect(m_session, &QFFConverterWrapper::convertStopped, this,
            &MvVideoConverter::onConvertStopped);
    connect(m_session, &QFFConverterWrapper::progressChanged, this,
            &MvVideoConverter::onProgressChanged);

    // An output that keeps the source size asks for a preview of the first source's size.
    QSize frame(output->width, output->height);
    // One missing side replaces both: an output of 1280x0 with a source of 1920x1080 gives
    // 1920x1080, not a mix.
    if (frame.width() <= 0 || frame.height() <= 0)
        frame = QSize(inputs[0].mediaInfo.width, inputs[0].mediaInfo.height);
    const QSize hint = ui->wdgPreview->calcVideoHint(frame, output->aspectNum, output->aspectDen);

    bool is3D = false;
    bool topBottom = false;
    bool half = false;
    // A stored 3D type counts only while its edit flag is set. The first input decides for a merge
    // of several.
    const int type3D = (inputs[0].editFlags & CIEditFlag_Video3D) ? inputs[0].video3D.type : 0;
    getOutput3DScreenInfo(type3D, is3D, topBottom, half);
    ui->wdgPreview->setInputVideo(hint, is3D, topBottom, half);

    if (!m_session->Init(LxSettings::instance()->ffpresetDir(), m_previewShown, hint,
                         m_threadCount))
        return false;
    prepareInputs(inputs, count, output);
    // Only a file the user chose to overwrite may be replaced by the finished output.
    MvVideoModelItem* item = m_item.data();
    QString target = QString::fromUtf8(ffRecordText(output->path));
    // Only the text used for the lookup loses the prefix, so "ufile:C:/a.mp4" is looked up as
    // "C:/a.mp4"; the session gets the output record unchanged.
    if (target.startsWith(QLatin1String("ufile:")))
        target.remove(0, 6);
    // When the item or its model is gone, the answer is false and no existing file may be
    // replaced.
    const bool replace = item && item->model() && item->model()->isReplacingOutputAllowed(target);
    if (count == 1)
        m_session->AddTask(output, inputs, replace);
    else
        m_session->AddMergeTask(output, count, inputs, replace);
    return true;
}

void MvVideoConverter::dropSession() {
    if (!m_session)
        return;
    disconnect(m_session, nullptr, this, nullptr);
    // onConvertStopped() gets here from inside a signal of this session, so deletion must wait for
    // the event loop.
    m_session->deleteLater();
    m_session = nullptr;
}

// The host gets the reason at once, and convertStopped only after onConvert() has returned.
void MvVideoConverter::failConvert(int code, const QString& reason) {
    if (MvVideoModelItem* item = m_item.data())
        item->setProcessState(MvVideoModelItem::State_Error);
    emit convertFailed(code, reason);
    queueStopped(true);
}

// The delay keeps a host that starts the next item from its convertStopped handler from nesting
// calls, which would grow deeper with each item that ends at once.
void MvVideoConverter::queueStopped(bool error) {
    m_stoppedError = error;
    m_stopPending = true;
    QTimer::singleShot(1, this, &MvVideoConverter::postConvertStopped);
}

void MvVideoConverter::postConvertStopped() {
    // Cleared before the signal, because a host that calls onConvert() from its handler would
    // otherwise be ignored.
    m_stopPending = false;
    m_convertFinish += m_convertLength;
    emit convertStopped(m_stoppedError, false);
}

void MvVideoConverter::onPause() {
    if (m_session)
        m_session->Pause();
}

void MvVideoConverter::onContinue() {
    if (m_session)
        m_session->Continue();
}

// Only asks the engine to stop; the session is kept until onConvertStopped() reports the end.
void MvVideoConverter::onCancel() {
    if (m_session)
        m_session->Stop();
}

void MvVideoConverter::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
}

bool MvVideoConverter::prepareInputs(CIInput* inputs, int count, const COOutput* output) {
    Q_UNUSED(inputs);
    Q_UNUSED(count);
    Q_UNUSED(output);
    return true;
}

// Type 2 gives side by side at half width, type 4 top and bottom at half height; 0 or 5 clears all
// three flags.
void MvVideoConverter::getOutput3DScreenInfo(int type, bool& is3D, bool& topBottom,
                                             bool& half) const {
    is3D = type >= 1 && type <= 4;
    topBottom = type == 3 || type == 4;
    half = type == 2 || type == 4;
}

void MvVideoConverter::onConvertStarted() {
    if (MvVideoModelItem* item = m_item.data()) {
        item->setProcessState(MvVideoModelItem::State_Process);
        emit convertStarted();
    }
}

void MvVideoConverter::onConvertPaused() {
    if (MvVideoModelItem* item = m_item.data()) {
        item->setProcessState(MvVideoModelItem::State_Paused);
        emit convertPaused();
    }
}

void MvVideoConverter::onConvertStopped(bool bError, bool bCanceled) {
    // Dropped before the host hears of the end, so an onConvert() from its handler finds no
    // session and builds a new one.
    dropSession();
    // Reported also when the item went away meanwhile: the host waits for this signal.
    if (MvVideoModelItem* item = m_item.data())
        item->setProcessState(bError ? MvVideoModelItem::State_Error
                                     : MvVideoModelItem::State_Finish);
    // Added before the signal, since choosing the next item in the handler resets m_convertLength.
    m_convertFinish += m_convertLength;
    emit convertStopped(bError, bCanceled);
}

void MvVideoConverter::onProgressChanged(int nProgress) {
    emit progressChanged(nProgress);
    // With 120 seconds finished earlier and this item at 30 from a start of 0, the total reported
    // is 150.
    emit totalProgressChanged(m_convertFinish + nProgress - m_convertStart);
}

void MvVideoConverter::onGotOutputPicture() {
    if (!m_session)
        return;
    QImage picture;
    // The signal carries no picture, so it is fetched here; when none can be had, the last one
    // stays on screen.
    if (m_session->retrieveOutputPicture(picture) && !picture.isNull())
        ui->wdgPreview->onUpdateVideo(picture);
}
