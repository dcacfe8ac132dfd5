#pragma once

#include "FFRecords.h"
#include "LxDialogBase.h"
#include "MvTrimFrameCache.h"
#include "MvVideoEditorExport.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QPointer>

#include <memory>

namespace Ui {
class MvTrimEditDialog;
}

class MvTrimItem;
class MvTrimPictureFetcher;
class MvTrimPieceListView;
class MvTrimPieceWidget;
class MvVideoModel;
class MvVideoModelItem;
class MvPreviewController;
class QFFPreviewWrapper;
class QLabel;

// The modal dialog (title "Clip") in which the user cuts one source into segments. It opens on
// a plain source, to make a new trimmed item of it, or on a trimmed item or one of its
// segments, to change it. It shows the source in a viewer with a position bar whose two
// handles mark the current segment, the list of segments, and "Merge into one file".
//
// The dialog never touches the model's rows: after acceptance the host builds the result with
// createNewTrimItem() and hands it to MvVideoModel::appendTrimItem() (isEdit false) or
// editTrimItem(editTrimItem(), item) (isEdit true).
//
// Each row carries a picture of the frame at its start. The dialog takes it from another row
// with the same start, from the last rendered frame when that fits, or asks the preview
// session for it with a seek that names the row.
class MVVIDEOEDITOR_EXPORT MvTrimEditDialog : public LxDialogBase {
    Q_OBJECT

public:
    explicit MvTrimEditDialog(QWidget* parent = nullptr);
    ~MvTrimEditDialog() override;

    // Loads the item of `index` (a plain source, a trimmed item or one of its segments); false
    // without model or item.
    bool init(const QModelIndex& index);
    // Whether accepting would change anything. For a plain source, `flag` false counts an
    // unchanged single row as a change (a new trimmed row would be made of it).
    bool isModified(bool flag);
    // Builds the new trimmed item with one segment per row; `*item` must be null on entry.
    // `index` is the profile the new outputs take.
    bool createNewTrimItem(MvVideoModelItem** item, bool& isEdit, const QModelIndex& index);

    MvVideoModelItem* editTrimItem() const;
    MvVideoModelItem* editSrcItem() const;
    // Row of the current segment, -1 without.
    int currentSelItemIndex() const;

    // The volume slider's value in `value`; the result is whether the preview sound is on.
    bool previewVolume(int& value);
    void setPreviewVolume(bool soundOn, int value);

    // The segment list and the session, for the host's and the tests' inspection.
    MvTrimPieceListView* pieceList() const;
    QFFPreviewWrapper* previewSession() const;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void retranslateUi();
    // Yes, No or Cancel: whether to keep the changes. No without asking when nothing changed.
    int querySavingModification();

    bool initMvPreview();
    void uninitMvPreview();
    void updatePlayPosition(int pos, int total);
    void updateTrimRangeLabel();
    void updateBtnTrimStartEndState(int pos);
    void updatePieceCtrlButtonState();
    void updatePiecesInfo();
    void createNewPieceImpl(int pos);
    bool retrieveThumbnailFromOtherPiece(MvTrimPieceWidget* row);
    bool isCachedImageUsable(double t) const;

protected slots:
    void postDialogInit();
    void onCurrentItemChanged(MvTrimPieceWidget* row);
    void onBtnPlayClicked();
    void onBtnPauseClicked();
    void onBtnStepFrameClicked();
    void onBtnPlayTrimClicked();
    void postBtnPlayTrimClicked();
    void onBtnStopClicked();
    void onPreviewStarted();
    void onPreviewPaused();
    void onPreviewStopped(bool error);
    void postPreviewStopped();
    void onProgressChanged(int pos);
    void onBtnTrimStartClicked();
    void onBtnTrimEndClicked();
    void onTrimSeekingBarTrimStartChanged(int value);
    void onTrimSeekingBarTrimEndChanged(int value);
    void onBtnPieceNewClicked();
    void onBtnPieceSplitClicked();
    void onBtnPieceRemoveClicked();
    void onBtnPieceMoveUpClicked();
    void onBtnPieceMoveDownClicked();
    void onBtnSpeakerOnClicked();
    void onBtnSpeakerOffClicked();
    void onPreviewVolumeChanged();
    void onTrimSeekingBarPlayPosPreChanged(int action);
    void onTrimSeekingBarPlayPosChanged(int pos);
    void onCurSelPieceWdgTrimStartChanged(int value);
    void onCurSelPieceWdgTrimEndChanged(int value);
    void onGotOutputOriginal(double timestamp);
    void onGotOutputLog(QString strLog);
    void onSeekDone(void* cookie);
    void onFetchedPicture(QObject* row, double seconds, const QImage& picture);

private:
    bool hasVideo() const;
    int sourceDuration() const;
    int currentPosition() const;
    // The row's picture after its start changed: another row's, else the last frame when
    // `useCache` and it fits, else a seek that names the row. False when nothing was tried
    // (no video or no session).
    bool refreshPieceThumbnail(MvTrimPieceWidget* row, bool useCache);
    void seekForThumbnail(MvTrimPieceWidget* row, double seconds);
    // Gives the last frame to the rows waiting for a picture at its time.
    void servePictures();
    // Asks the side session for the row's picture at its start.
    void fetchPicture(MvTrimPieceWidget* row);
    void openLogFile();
    // The preview cannot play the source: say why, offer no playing, and stay so.
    void showPreviewFailed(const QString& reason);

    std::unique_ptr<Ui::MvTrimEditDialog> ui;
    MvPreviewController* m_preview = nullptr;
    std::unique_ptr<CIInput> m_input;
    MvTrimItem* m_editTrimItem = nullptr;
    MvVideoModelItem* m_editSrcItem = nullptr;
    MvVideoModel* m_model = nullptr;
    MvTrimPieceWidget* m_curSelPiece = nullptr;
    MvTrimPieceWidget* m_thumbnailTarget = nullptr;
    bool m_seeking = false;
    bool m_playingSection = false;
    bool m_previewFailed = false;
    QLabel* m_previewError = nullptr;
    MvTrimFrameCache m_frameCache;
    QFile m_logFile;
    int m_rowToSelect = 0;
    // Seeks for pictures name a serial number rather than the row itself, so that an answer
    // for a removed row never reaches a new row that took its address.
    QHash<quintptr, QPointer<MvTrimPieceWidget>> m_pendingSeeks;
    // Rows whose picture does not show their start yet.
    QList<QPointer<MvTrimPieceWidget>> m_picturesWanted;
    // The row whose picture seek was answered last; its frame comes next.
    QPointer<MvTrimPieceWidget> m_awaitingRow;
    MvTrimPictureFetcher* m_fetcher = nullptr;
};
