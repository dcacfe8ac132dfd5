#pragma once

#include "MvVideoEditorExport.h"

#include <QFrame>
#include <QModelIndex>
#include <QPointer>

class MvVideoModelItem;
class QFFConverterWrapper;
struct CIInput;
struct COOutput;

namespace Ui {
class MvVideoConverter;
}

// Converts one task item at a time through a conversion session of the media engine and
// shows the engine's preview picture meanwhile.
//
// The host tells it the length of the whole list (setTotalConvertLength), then for every
// index of the convert list calls setCurrentItem and onConvert and waits for convertStopped.
// Every onConvert ends in exactly one convertStopped, also when the item cannot be started
// (no item, no checked output, no input records, the session does not initialise): those
// report (true, false) from the event loop, so the host's next onConvert never runs inside
// this one. Progress values are whole seconds: progressChanged counts the current item,
// totalProgressChanged the whole list. GUI thread only.
class MVVIDEOEDITOR_EXPORT MvVideoConverter : public QFrame {
    Q_OBJECT

public:
    explicit MvVideoConverter(QWidget* parent = nullptr);
    ~MvVideoConverter() override;

    void setConvertThreadCount(int count);
    // Start of a new list: its length (truncated to whole seconds), nothing finished yet.
    void setTotalConvertLength(double seconds);
    // Selects the item behind `index` and the `outputIndex`-th of its checked outputs.
    bool setCurrentItem(const QModelIndex& index, int outputIndex);
    void clearWidget();
    // The preview page for pictures, or the black page for items without picture.
    void showAudioPriview(bool audioOnly);

    MvVideoModelItem* getm_pMvVMItem() const;
    int getm_nConvertStart() const { return m_convertStart; }
    int getm_nConvertLength() const { return m_convertLength; }
    int getm_nConvertFinish() const { return m_convertFinish; }
    int getm_nConvertTotal() const { return m_convertTotal; }

    // Why an item fails.
    enum FailureCode {
        Failure_NoItem = 1, // no item was set, or it left the list
        Failure_NoInput,    // the item gives no source or no output to convert
        Failure_NotStarted, // the engine took no conversion from the records
        Failure_Conversion, // the engine failed while converting
    };

public slots:
    void showPreview(bool checked);
    void onConvert();
    void onPause();
    void onContinue();
    void onCancel();

signals:
    void convertStarted();
    void convertPaused();
    void convertStopped(bool bError, bool bCanceled);
    // Why the item failed, just before its convertStopped(true, false): a FailureCode and a
    // reason the user can read.
    void convertFailed(int code, QString reason);
    void progressChanged(int nProgress);
    void totalProgressChanged(int nProgress);
    void gotOutputLog(QString strLog);
    // The current output is complete under path: its target, or the free numbered name the
    // engine took because the target's name was taken while it converted.
    void outputFileWritten(QString path);

protected:
    void changeEvent(QEvent* event) override;
    // A hook for derived drivers to adjust the records before they are handed over.
    virtual bool prepareInputs(CIInput* inputs, int count, const COOutput* output);
    // How the viewer unpacks a 3D output type: side by side or top and bottom, full or half.
    void getOutput3DScreenInfo(int type, bool& is3D, bool& topBottom, bool& half) const;

protected slots:
    void onConvertStarted();
    void onConvertPaused();
    void onConvertStopped(bool bError, bool bCanceled);
    void onProgressChanged(int nProgress);
    void onGotOutputPicture();

private slots:
    // Ends an onConvert that started no conversion: convertStopped(m_stoppedError, false).
    void postConvertStopped();

private:
    // Creates the session, initialises it and adds the item's task; false when Init fails.
    bool createSession(CIInput* inputs, int count, const COOutput* output);
    void dropSession();
    // Marks the current item as failed and reports convertStopped(true, false) later.
    void failConvert(int code, const QString& reason);
    // Reports convertStopped(error, false) from the event loop.
    void queueStopped(bool error);

    Ui::MvVideoConverter* ui = nullptr;
    QPointer<MvVideoModelItem> m_item;
    int m_outputIndex = 0;
    QFFConverterWrapper* m_session = nullptr;
    int m_threadCount = 0;
    int m_convertStart = 0;
    int m_convertLength = 0;
    int m_convertTotal = 0;
    int m_convertFinish = 0;
    bool m_audioPreview = false;
    bool m_previewShown = true;
    // A convertStopped for an onConvert that started nothing is on its way.
    bool m_stopPending = false;
    bool m_stoppedError = false;
};
