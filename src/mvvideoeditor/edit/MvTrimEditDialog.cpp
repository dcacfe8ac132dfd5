/*
 * Lets the user cut one media source into segments, with a preview, a seeking bar and a list of
 * rows that follow one another. init() copies the source record and fills the rows, then leaves
 * the opening of the preview to a timer, so the rows can be edited even if the source cannot be
 * played. The current row is the shared centre: the bar, the buttons and the preview signals act
 * on it, and each change of its range is carried to the other views. Rendered frames go to the
 * viewer and a one-frame cache, from which the waiting rows take their pictures. On saving,
 * createNewTrimItem() builds a new item from the rows as they stand.
 */
#include "MvTrimEditDialog.h"

#include "LxMessageBox.h"
#include "LxResourceMgr.h"
#include "MvMediaInputItem.h"
#include "MvPreviewController.h"
#include "MvTrimItem.h"
#include "MvTrimMediaItem.h"
#include "MvTrimPictureFetcher.h"
#include "MvTrimPieceListView.h"
#include "MvTrimPieceWidget.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "ui_MvTrimEditDialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QTimer>

#include <cmath>
#include <cstring>

namespace {

// Shortest segment, in whole seconds. The limits put on a row's start and end, and the start of a
// new row, are derived from it.
constexpr int kMinimumLength = 1;

// Cuts the fraction off: 12.9 gives 12. Zero, negative values and NaN give 0, because the
// comparison is false for them.
int wholeSeconds(double seconds) {
    return seconds > 0 ? int(std::trunc(seconds)) : 0;
}

// The range a source's record asks for, in whole seconds; a length of 0 means the whole
// source.
void recordRange(const CIInput& in, int& start, int& end) {
    const double duration = in.mediaInfo.duration;
    // The end is cut to whole seconds after the exact start and length are added, not before. With
    // a duration of 100.7, a start of 10.6 and a length of 20.6, the range is 10 to 31, while
    // cutting first would give 30. An end beyond the source is held at its duration, here 100.
    const double length = ffTrimIsWhole(in.trimLength) ? duration - in.trimStart : in.trimLength;
    start = wholeSeconds(in.trimStart);
    end = qMin(wholeSeconds(in.trimStart + length), wholeSeconds(duration));
}

} // namespace

MvTrimEditDialog::MvTrimEditDialog(QWidget* parent)
    : LxDialogBase(parent)
    , ui(std::make_unique<Ui::MvTrimEditDialog>())
    , m_input(std::make_unique<CIInput>()) {
    // Until init() copies a record in, hasVideo() is false and sourceDuration() is 0.
    std::memset(m_input.get(), 0, sizeof(CIInput));
    ui->setupUi(this);
    ui->frmTrimPieceList->renumberPieces();
    openLogFile();

    QStyle* st = style();
    ui->btnPlay->setIcon(st->standardIcon(QStyle::SP_MediaPlay));
    ui->btnPause->setIcon(st->standardIcon(QStyle::SP_MediaPause));
    ui->btnStepFrame->setIcon(st->standardIcon(QStyle::SP_MediaSeekForward));
    ui->btnStop->setIcon(st->standardIcon(QStyle::SP_MediaStop));
    ui->btnSpeakerOn->setIcon(st->standardIcon(QStyle::SP_MediaVolume));
    ui->btnSpeakerOff->setIcon(st->standardIcon(QStyle::SP_MediaVolumeMuted));
    ui->btnPieceMoveUp->setIcon(st->standardIcon(QStyle::SP_ArrowUp));
    ui->btnPieceMoveDown->setIcon(st->standardIcon(QStyle::SP_ArrowDown));
    for (QToolButton* button :
         {ui->btnPlay, ui->btnPause, ui->btnStepFrame, ui->btnStop, ui->btnSpeakerOn,
          ui->btnSpeakerOff, ui->btnPieceMoveUp, ui->btnPieceMoveDown})
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The slider gets its range and value before its signal is connected further down, so
    // onPreviewVolumeChanged(), which uses m_preview, cannot run before the controller exists. The
    // tooltip is therefore set by hand here.
    ui->previewVolume->setRange(0, 100);
    ui->previewVolume->setValue(50);
    ui->previewVolume->setOrientation(Qt::Horizontal);
    ui->previewVolume->setToolTip(tr("%1%").arg(ui->previewVolume->value()));
    ui->wdgOrgVideo->setFocusPolicy(Qt::StrongFocus);
    m_preview = new MvPreviewController(this);
    // The rendered frame feeds the viewer and the cache.
    connect(m_preview, &MvPreviewController::renderReady, this,
            &MvTrimEditDialog::onGotOutputOriginal);
    connect(m_preview, &MvPreviewController::logLine, this, &MvTrimEditDialog::onGotOutputLog);
    // The serial number travels as the cookie. seekForThumbnail() stores its rows under the same
    // quintptr conversion, so the two sides match even where a pointer is narrower than the
    // serial.
    connect(m_preview, &MvPreviewController::seekAnswered, this,
            [this](quint64 serial) { onSeekDone(reinterpret_cast<void*>(quintptr(serial))); });
    connect(m_preview, &MvPreviewController::started, this, &MvTrimEditDialog::onPreviewStarted);
    connect(m_preview, &MvPreviewController::paused, this, &MvTrimEditDialog::onPreviewPaused);
    connect(m_preview, &MvPreviewController::stopped, this, &MvTrimEditDialog::onPreviewStopped);
    connect(m_preview, &MvPreviewController::progressChanged, this,
            &MvTrimEditDialog::onProgressChanged);
    // The label sits in the layout of the video frame but is hidden, and a layout gives hidden
    // widgets no room. showPreviewFailed() fills and shows it.
    m_previewError = new QLabel(ui->frmOrgVideo);
    m_previewError->setObjectName(QStringLiteral("labelPreviewError"));
    m_previewError->setAlignment(Qt::AlignCenter);
    m_previewError->setWordWrap(true);
    m_previewError->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_previewError->hide();
    ui->frmOrgVideo->layout()->addWidget(m_previewError);

    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &MvTrimEditDialog::reject);
    connect(ui->frmTrimPieceList, &MvTrimPieceListView::currentItemChanged, this,
            &MvTrimEditDialog::onCurrentItemChanged);
    connect(ui->btnPlay, &QToolButton::clicked, this, &MvTrimEditDialog::onBtnPlayClicked);
    connect(ui->btnPause, &QToolButton::clicked, this, &MvTrimEditDialog::onBtnPauseClicked);
    connect(ui->btnStepFrame, &QToolButton::clicked, this,
            &MvTrimEditDialog::onBtnStepFrameClicked);
    connect(ui->btnPlayTrim, &QToolButton::clicked, this, &MvTrimEditDialog::onBtnPlayTrimClicked);
    connect(ui->btnStop, &QToolButton::clicked, this, &MvTrimEditDialog::onBtnStopClicked);
    connect(ui->btnTrimStart, &QToolButton::clicked, this,
            &MvTrimEditDialog::onBtnTrimStartClicked);
    connect(ui->btnTrimEnd, &QToolButton::clicked, this, &MvTrimEditDialog::onBtnTrimEndClicked);
    connect(ui->btnPieceNew, &QToolButton::clicked, this, &MvTrimEditDialog::onBtnPieceNewClicked);
    connect(ui->btnPieceNew2, &QToolButton::clicked, this, &MvTrimEditDialog::onBtnPieceNewClicked);
    connect(ui->btnPieceSplit, &QToolButton::clicked, this,
            &MvTrimEditDialog::onBtnPieceSplitClicked);
    connect(ui->btnPieceRemove, &QToolButton::clicked, this,
            &MvTrimEditDialog::onBtnPieceRemoveClicked);
    connect(ui->btnPieceMoveUp, &QToolButton::clicked, this,
            &MvTrimEditDialog::onBtnPieceMoveUpClicked);
    connect(ui->btnPieceMoveDown, &QToolButton::clicked, this,
            &MvTrimEditDialog::onBtnPieceMoveDownClicked);
    connect(ui->btnSpeakerOn, &QToolButton::clicked, this,
            &MvTrimEditDialog::onBtnSpeakerOnClicked);
    connect(ui->btnSpeakerOff, &QToolButton::clicked, this,
            &MvTrimEditDialog::onBtnSpeakerOffClicked);
    connect(ui->previewVolume, &QSlider::valueChanged, this,
            &MvTrimEditDialog::onPreviewVolumeChanged);
    connect(ui->trimSeekingBar, &LxTrimSeekingBar::trimStartChanged, this,
            &MvTrimEditDialog::onTrimSeekingBarTrimStartChanged);
    connect(ui->trimSeekingBar, &LxTrimSeekingBar::trimEndChanged, this,
            &MvTrimEditDialog::onTrimSeekingBarTrimEndChanged);
    connect(ui->trimSeekingBar, &LxTrimSeekingBar::actionTriggered, this,
            &MvTrimEditDialog::onTrimSeekingBarPlayPosPreChanged);
    connect(ui->trimSeekingBar, &LxTrimSeekingBar::valueChanged, this,
            &MvTrimEditDialog::onTrimSeekingBarPlayPosChanged);

    // Play and pause, and the two speaker buttons, share a place in pairs, with one of each pair
    // hidden. The stop button waits for onPreviewStarted().
    ui->btnPause->hide();
    ui->btnSpeakerOff->hide();
    ui->btnStop->setEnabled(false);
    updatePieceCtrlButtonState();

    const double zoom = LxResourceMgr::instance()->getZoomDPI();
    // The lower limit is applied before the DPI factor. A form minimum of 400 x 300 becomes 512 x
    // 300, and at a zoom of 1.5 the dialog cannot get smaller than 768 x 450.
    const QSize minimum = minimumSize().expandedTo(QSize(512, 101));
    setMinimumSize(qRound(minimum.width() * zoom), qRound(minimum.height() * zoom));
    postCreateDerivedDialog(true, false, nullptr);
    // The form's design size has no room for the picture and the segments: open big enough.
    setRememberedSize(QStringLiteral("Edit/TrimDialogSize"),
                      QSize(qRound(800 * zoom), qRound(600 * zoom)));
}

MvTrimEditDialog::~MvTrimEditDialog() {
    // With the log closed first, lines that arrive while the session shuts down are dropped by
    // onGotOutputLog(). The session is closed here because the controller is a child object,
    // deleted only in the base destructor, when ui and m_input are already gone.
    m_logFile.close();
    if (m_preview->hasSession())
        uninitMvPreview();
}

void MvTrimEditDialog::openLogFile() {
    const QString dir = LxResourceMgr::instance()->testOutputDir();
    // Without an existing output directory the file stays closed, and onGotOutputLog() then
    // ignores its lines.
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return;
    m_logFile.setFileName(dir + QStringLiteral("/trim_log.txt"));
    if (!m_logFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        m_logFile.setFileName(QString());
}

QFFPreviewWrapper* MvTrimEditDialog::previewSession() const {
    return m_preview->session();
}

MvTrimPieceListView* MvTrimEditDialog::pieceList() const {
    return ui->frmTrimPieceList;
}

MvVideoModelItem* MvTrimEditDialog::editTrimItem() const {
    return m_editTrimItem;
}

MvVideoModelItem* MvTrimEditDialog::editSrcItem() const {
    return m_editSrcItem;
}

int MvTrimEditDialog::currentSelItemIndex() const {
    return ui->frmTrimPieceList->indexOfPiece(m_curSelPiece);
}

bool MvTrimEditDialog::hasVideo() const {
    return m_input->mediaInfo.hasVideo != 0;
}

int MvTrimEditDialog::sourceDuration() const {
    return wholeSeconds(m_input->mediaInfo.duration);
}

int MvTrimEditDialog::currentPosition() const {
    // Second 0 stands in when there is no session. Handlers that would write the position into a
    // row therefore check hasSession() first.
    int pos = 0;
    if (m_preview->hasSession())
        pos = m_preview->position();
    return pos;
}

// ---- loading ----

bool MvTrimEditDialog::init(const QModelIndex& index) {
    // QModelIndex hands out its model as const, hence the cast. An invalid index, or one of a
    // different model such as a proxy, gives null here and init() fails.
    m_model = qobject_cast<MvVideoModel*>(const_cast<QAbstractItemModel*>(index.model()));
    if (!m_model)
        return false;
    MvVideoModelItem* item = m_model->itemByModelIndex(index);
    if (!item)
        return false;

    MvTrimPieceListView* list = ui->frmTrimPieceList;
    const int type = item->itemType();
    // Three ways in: a trim item opens with its first row selected, one of its segments opens the
    // parent item with that segment's row selected, and anything else is taken as a source with a
    // single row.
    if (type == MvVideoModelItem::Type_TrimItem || type == MvVideoModelItem::Type_TrimMediaItem) {
        auto* trim = qobject_cast<MvTrimItem*>(
            type == MvVideoModelItem::Type_TrimItem ? item : item->parentItem());
        if (!trim || !trim->input())
            return false;
        m_editTrimItem = trim;
        m_rowToSelect = type == MvVideoModelItem::Type_TrimItem ? 0 : trim->itemIndex(item);
        // This must come before the rows are made, since sourceDuration() and hasVideo() read the
        // copy. The copy is bytewise: pointers inside it still refer to the same data as the
        // item's record, so that data has to outlive the dialog's use of it.
        std::memcpy(m_input.get(), trim->input(), sizeof(CIInput));
        const int duration = sourceDuration();
        for (int i = 0; i < trim->itemCount(); ++i) {
            auto* segment = qobject_cast<MvTrimMediaItem*>(trim->item(i));
            if (!segment || !segment->input())
                continue;
            int start = 0;
            int end = 0;
            recordRange(*segment->input(), start, end);
            MvTrimPieceWidget* row =
                list->appendPiece(duration, start, end, kMinimumLength, segment);
            row->setThumbnail(segment->thumbnail(), true);
        }
        ui->chkMerge->setChecked(trim->isMergeSegments());
    } else {
        if (!item->input())
            return false;
        m_editSrcItem = item;
        m_rowToSelect = 0;
        std::memcpy(m_input.get(), item->input(), sizeof(CIInput));
        int start = 0;
        int end = 0;
        recordRange(*m_input, start, end);
        MvTrimPieceWidget* row =
            list->appendPiece(sourceDuration(), start, end, kMinimumLength, nullptr);
        row->setThumbnail(
            hasVideo() ? m_model->imgThumbVideoImage() : m_model->imgThumbAudioImage(), false);
        // The first rendered frame can fill it.
        m_thumbnailTarget = row;
        // The row is treated as if its picture seek had just been answered. If the first frame
        // shows its start, servePictures() uses it; if the record starts later, say at second 30,
        // onGotOutputOriginal() passes the row on to the picture fetcher.
        m_awaitingRow = row;
        if (hasVideo())
            m_picturesWanted.append(row);
    }

    const int duration = sourceDuration();
    ui->trimSeekingBar->setRange(0, duration);
    ui->trimSeekingBar->setTrimStartEnd(0, duration, 1);
    updatePlayPosition(0, duration);
    ui->btnStepFrame->setEnabled(hasVideo());

    if (!hasVideo()) {
        // A picture from the product's own resources is preferred, and the general one for sound
        // is used when that file does not exist.
        const QString clip = LxResourceMgr::instance()->productResourceRoot() +
                             QStringLiteral("/audiopreview_clip.png");
        ui->wdgOrgVideo->setShowStaticPicture(
            true,
            QFileInfo::exists(clip) ? clip : LxResourceMgr::instance()->previewAudioPicturePath());
    }
    updatePiecesInfo();
    // init() returns true before the preview is tried. A source that fails to play is reported
    // inside the dialog and does not keep it from opening.
    QTimer::singleShot(1, this, &MvTrimEditDialog::postDialogInit);
    return true;
}

void MvTrimEditDialog::postDialogInit() {
    initMvPreview();
    // The row is selected whether or not the preview opened, because the bar's marks edit nothing
    // while there is no current row.
    ui->frmTrimPieceList->procItemClicked(ui->frmTrimPieceList->pieceAt(m_rowToSelect));
}

// ---- the preview session ----

bool MvTrimEditDialog::initMvPreview() {
    if (m_preview->hasSession())
        return true;
    m_preview->create();

    // The dialog shows the source as it is: no effect, crop, watermark or 3D.
    CIInput& in = *m_input;
    // Only the dialog's copy is reset. createNewTrimItem() builds the result from the edited items
    // and not from m_input, so the user's effects, crop and watermark are not lost by this.
    in.effect.brightness = 0;
    in.effect.contrast = 0;
    in.effect.hue = 0;
    in.effect.saturation = 0;
    in.effect.volume = 256;
    in.effect.deinterlace = in.mediaInfo.interlaced ? 1 : 0;
    in.crop.left = 0;
    in.crop.top = 0;
    in.crop.width = in.mediaInfo.width;
    in.crop.height = in.mediaInfo.height;
    in.zoomMode = 1;
    in.watermark.file = nullptr;
    in.watermark.transparency = 50;
    in.video3D.sourceLayout = 0;
    in.video3D.type = 0;
    in.video3D.depth = 0;
    in.video3D.switchLeftRight = 0;
    in.editFlags = CIEditFlag_Default;

    // The whole file plays; the segments are marked on the bar.
    MvPreviewController::Setup setup;
    setup.hasVideo = hasVideo();
    setup.keepTrim = false;
    if (hasVideo()) {
        setup.renderView =
            ui->wdgOrgVideo->calcVideoHint(QSize(in.mediaInfo.width, in.mediaInfo.height),
                                           in.mediaInfo.aspectNum, in.mediaInfo.aspectDen);
        ui->wdgOrgVideo->setInputVideo(setup.renderView, false, false, false);
        // The integer divisions round down to a width that is a multiple of 8 and a height that is
        // a multiple of 4: 853 x 479 becomes 848 x 476.
        setup.outputFrame =
            QSize(setup.renderView.width() / 8 * 8, setup.renderView.height() / 4 * 4);
    }
    setup.originalView = setup.renderView;
    setup.window = window()->effectiveWinId();
    // The slider got its first value before its signal was connected, so the controller may not
    // know it yet and is told before the session opens.
    m_preview->setVolume(ui->previewVolume->isEnabled(), ui->previewVolume->value());
    const bool ok = m_preview->open(in, setup);
    if (ok)
        m_preview->pauseAfterPlay();
    else
        showPreviewFailed(m_preview->errorString());
    updatePiecesInfo();
    return ok;
}

void MvTrimEditDialog::showPreviewFailed(const QString& reason) {
    // Segments can still be edited by their times; only the preview is missing.
    m_previewFailed = true;
    // This has to be cleared before updatePieceCtrlButtonState() runs at the end, which would
    // otherwise keep the segment buttons locked as during a section.
    m_playingSection = false;
    ui->btnPause->hide();
    ui->btnPlay->show();
    for (QToolButton* button : {ui->btnPlay, ui->btnPlayTrim, ui->btnStepFrame, ui->btnStop})
        button->setEnabled(false);
    const QString text = reason.isEmpty()
                             ? tr("The preview cannot play this source.")
                             : tr("The preview cannot play this source: %1").arg(reason);
    m_previewError->setText(text);
    m_previewError->show();
    ui->wdgOrgVideo->setToolTip(text);
    updatePieceCtrlButtonState();
}

void MvTrimEditDialog::uninitMvPreview() {
    m_preview->close();
}

// ---- frames and pictures ----

void MvTrimEditDialog::onGotOutputOriginal(double timestamp) {
    if (!m_preview->hasSession())
        return;
    QImage frame;
    if (m_preview->picture(MvPreviewController::Picture::Render, frame) && !frame.isNull()) {
        ui->wdgOrgVideo->onUpdateVideo(frame);
        m_frameCache.store(frame, timestamp);
    }
    // Must run after the frame is stored, since it compares the rows with the cache, and before
    // the test below, since it clears m_awaitingRow when that row got its picture.
    servePictures();
    // The frame after a picture seek's answer is that seek's own; when it does not show the
    // row's start, the seek was overtaken and the row's picture is fetched on the side.
    if (m_awaitingRow) {
        fetchPicture(m_awaitingRow);
        m_awaitingRow = nullptr;
    }
}

void MvTrimEditDialog::fetchPicture(MvTrimPieceWidget* row) {
    // Nothing is fetched for a row that was removed or has its picture already, for a source
    // without video, or once the preview has failed.
    if (!row || !hasVideo() || m_previewFailed || !m_picturesWanted.contains(row) ||
        !ui->frmTrimPieceList->containsPiece(row))
        return;
    if (!m_fetcher) {
        // Created on first need. By then a session exists and initMvPreview() has reset crop,
        // effects and watermark in m_input, so the fetched pictures are asked for with the same
        // plain settings as the preview.
        m_fetcher = new MvTrimPictureFetcher(*m_input, this);
        connect(m_fetcher, &MvTrimPictureFetcher::pictureReady, this,
                &MvTrimEditDialog::onFetchedPicture);
    }
    m_fetcher->request(row, row->trimStart());
}

void MvTrimEditDialog::onFetchedPicture(QObject* row, double seconds, const QImage& picture) {
    auto* piece = qobject_cast<MvTrimPieceWidget*>(row);
    // The answer can come late. If the row was removed, was served by a rendered frame, or had its
    // start moved from 12 to 15 in the meantime, the picture for second 12 is dropped and the row
    // keeps waiting for the right one.
    if (!piece || !ui->frmTrimPieceList->containsPiece(piece) ||
        !m_picturesWanted.contains(piece) || piece->trimStart() != int(seconds))
        return;
    piece->setThumbnail(picture, true);
    m_picturesWanted.removeAll(piece);
    if (m_thumbnailTarget == piece)
        m_thumbnailTarget = nullptr;
}

void MvTrimEditDialog::servePictures() {
    MvTrimPieceListView* list = ui->frmTrimPieceList;
    // The target is forgotten when its row has left the list; otherwise it is made sure to be
    // among the waiting rows, so the loop below is the one place that hands out frames.
    if (m_thumbnailTarget && !list->containsPiece(m_thumbnailTarget))
        m_thumbnailTarget = nullptr;
    if (m_thumbnailTarget && !m_picturesWanted.contains(m_thumbnailTarget))
        m_picturesWanted.append(m_thumbnailTarget);
    // Every row still waiting takes the frame when it shows its start: a seek for one row can
    // be overtaken by the next seek before its frame is decoded.
    for (int i = int(m_picturesWanted.size()) - 1; i >= 0; --i) {
        // The loop runs from the end down, so removing an entry does not shift those still to be
        // looked at. One frame can serve several rows, for instance two that both start at second
        // 20.
        MvTrimPieceWidget* row = m_picturesWanted.at(i);
        if (!row || !list->containsPiece(row)) {
            m_picturesWanted.removeAt(i);
        } else if (isCachedImageUsable(row->trimStart())) {
            row->setThumbnail(m_frameCache.image(), true);
            m_picturesWanted.removeAt(i);
            if (row == m_thumbnailTarget)
                m_thumbnailTarget = nullptr;
            if (row == m_awaitingRow)
                m_awaitingRow = nullptr;
            // The row has its picture, so a fetch still under way for it is no longer needed.
            if (m_fetcher)
                m_fetcher->cancel(row);
        }
    }
}

bool MvTrimEditDialog::isCachedImageUsable(double t) const {
    return m_frameCache.isUsable(t);
}

void MvTrimEditDialog::onSeekDone(void* cookie) {
    // take() removes the entry, so an answer is used once. An unknown serial gives a null pointer,
    // and so does a row deleted since the seek; both end here.
    const QPointer<MvTrimPieceWidget> row = m_pendingSeeks.take(reinterpret_cast<quintptr>(cookie));
    if (!row || !ui->frmTrimPieceList->containsPiece(row))
        return;
    // Two answers without a frame between them: the earlier seek was overtaken.
    if (m_awaitingRow && m_awaitingRow != row)
        fetchPicture(m_awaitingRow);
    // From now on the next rendered frame counts as this row's own. If rows A and B are answered
    // with no frame in between, A has just been sent to the fetcher and B takes its place.
    m_awaitingRow = row;
    m_thumbnailTarget = row;
    // The sought frame may have come before the answer; then it is the cached one.
    servePictures();
}

void MvTrimEditDialog::seekForThumbnail(MvTrimPieceWidget* row, double seconds) {
    if (!m_preview->hasSession())
        return;
    // Until the frame at its new start arrives the row shows the placeholder, so that no
    // picture of another time is taken for the segment.
    if (row->isRealFrame())
        row->setThumbnail(m_model ? m_model->imgThumbVideoImage() : QImage(), false);
    // The row is entered as waiting even before the seek is made, so any frame that happens to
    // show its start can serve it.
    if (!m_picturesWanted.contains(row))
        m_picturesWanted.append(row);
    // A fetch already running may be for the row's former start.
    if (m_fetcher)
        m_fetcher->cancel(row);
    // A serial of 0 is not recorded. The row then has no answer to wait for but stays among the
    // waiting rows.
    if (const quint64 serial = m_preview->seekForPicture(seconds))
        m_pendingSeeks.insert(quintptr(serial), row);
}

bool MvTrimEditDialog::retrieveThumbnailFromOtherPiece(MvTrimPieceWidget* row) {
    if (!row)
        return false;
    MvTrimPieceListView* list = ui->frmTrimPieceList;
    for (int i = 0; i < list->pieceCount(); ++i) {
        MvTrimPieceWidget* other = list->pieceAt(i);
        // The row itself is left out because its picture may still show its former start.
        // Placeholders are not copied either, as they would then pass for a real frame.
        if (other != row && other->trimStart() == row->trimStart() && other->isRealFrame()) {
            row->setThumbnail(other->thumbnail(), true);
            return true;
        }
    }
    return false;
}

bool MvTrimEditDialog::refreshPieceThumbnail(MvTrimPieceWidget* row, bool useCache) {
    // The result tells the caller whether it still has to move the preview. False means that no
    // seek was made: there is no video, another row had the picture, or there is no session. With
    // useCache off, true means that a seek to the row's start was requested, so a second one would
    // be superfluous.
    if (!hasVideo() || retrieveThumbnailFromOtherPiece(row))
        return false;
    if (useCache && isCachedImageUsable(row->trimStart())) {
        row->setThumbnail(m_frameCache.image(), true);
        return true;
    }
    if (!m_preview->hasSession())
        return false;
    seekForThumbnail(row, row->trimStart());
    return true;
}

// ---- position and labels ----

void MvTrimEditDialog::updatePlayPosition(int pos, int total) {
    // Setting the bar can emit valueChanged, which onTrimSeekingBarPlayPosChanged() ignores unless
    // m_seeking is set. Callers that follow the playback skip this method while it is set, so they
    // do not pull the bar away from the user.
    ui->trimSeekingBar->setValue(pos);
    ui->labelCurrentTime->setText(MvMediaInputItem::formatTime(pos));
    ui->labelTotalTime->setText(MvMediaInputItem::formatTime(total));
}

void MvTrimEditDialog::updateTrimRangeLabel() {
    if (!m_curSelPiece)
        return;
    ui->labelTrimStart->setText(MvMediaInputItem::formatTime(m_curSelPiece->trimStart()));
    ui->labelTrimEnd->setText(MvMediaInputItem::formatTime(m_curSelPiece->trimEnd()));
}

void MvTrimEditDialog::updateBtnTrimStartEndState(int pos) {
    if (!m_curSelPiece)
        return;
    const int s = m_curSelPiece->trimStart();
    const int e = m_curSelPiece->trimEnd();
    // For a row from 10 to 20: at 15 all three buttons are on (split only while no section plays),
    // at 5 only the start can be set, at 25 only the end, and at 10 or 20 none of them.
    ui->btnPieceSplit->setEnabled(!m_playingSection && s < pos && pos < e);
    ui->btnTrimStart->setEnabled(pos < e && pos != s);
    ui->btnTrimEnd->setEnabled(pos > s && pos != e);
}

void MvTrimEditDialog::updatePieceCtrlButtonState() {
    // While a section plays, the list must keep its rows and their order. onPreviewStopped() and
    // showPreviewFailed() clear the flag and call this again to unlock the buttons. The split
    // button is handled in updateBtnTrimStartEndState().
    if (m_playingSection) {
        for (QToolButton* button : {ui->btnPieceNew, ui->btnPieceNew2, ui->btnPieceRemove,
                                    ui->btnPieceMoveUp, ui->btnPieceMoveDown})
            button->setEnabled(false);
        return;
    }
    const MvTrimPieceListView* list = ui->frmTrimPieceList;
    const int count = list->pieceCount();
    const int at = list->indexOfPiece(m_curSelPiece);
    ui->btnPieceNew->setEnabled(true);
    ui->btnPieceNew2->setEnabled(true);
    // At least two rows are needed, so neither the button nor the Delete key can take away the
    // last one.
    ui->btnPieceRemove->setEnabled(count >= 2);
    // A negative index means there is no current row, and both move buttons are then off. With
    // three rows and the first one current, only moving down is possible.
    ui->btnPieceMoveUp->setEnabled(count >= 2 && at > 0);
    ui->btnPieceMoveDown->setEnabled(count >= 2 && at >= 0 && at < count - 1);
}

void MvTrimEditDialog::updatePiecesInfo() {
    const MvTrimPieceListView* list = ui->frmTrimPieceList;
    ui->labelPiecesInfo->setText(tr("%1 Segment(s) / Total Duration %2")
                                     .arg(QString::number(list->pieceCount()),
                                          MvMediaInputItem::formatTime(list->totalDuration())));
}

// ---- the current row ----

void MvTrimEditDialog::onCurrentItemChanged(MvTrimPieceWidget* row) {
    if (row == m_curSelPiece)
        return;
    // Only the current row may move the bar and the preview, so the former row's signals are cut
    // before the new row's are connected.
    if (m_curSelPiece)
        disconnect(m_curSelPiece, nullptr, this, nullptr);
    // A section ends at the trim end of m_curSelPiece. If it played on, it would be measured
    // against the end of the new row.
    if (m_playingSection && m_preview->hasSession())
        m_preview->stop();
    m_curSelPiece = row;
    if (!row)
        return;
    // m_curSelPiece already names the new row here. Should the bar report these marks back, its
    // handlers find them equal to the row's values and return.
    ui->trimSeekingBar->setTrimStartEnd(row->trimStart(), row->trimEnd(), 1);
    updateBtnTrimStartEndState(currentPosition());
    updateTrimRangeLabel();
    connect(row, &MvTrimPieceWidget::trimStartChanged, this,
            &MvTrimEditDialog::onCurSelPieceWdgTrimStartChanged);
    connect(row, &MvTrimPieceWidget::trimEndChanged, this,
            &MvTrimEditDialog::onCurSelPieceWdgTrimEndChanged);
    updatePieceCtrlButtonState();
}

// ---- changing the current row's range ----

void MvTrimEditDialog::onBtnTrimStartClicked() {
    if (!m_preview->hasSession() || !m_curSelPiece)
        return;
    const int v = currentPosition();
    // Unlike a drag on the bar, an unsuitable position is refused and not moved into range. For a
    // row from 10 to 20, second 19 is the last start accepted.
    if (v == m_curSelPiece->trimStart() || v > m_curSelPiece->trimEnd() - kMinimumLength)
        return;
    m_curSelPiece->onTrimStartChanged(v);
    ui->trimSeekingBar->onTrimStartChanged(v);
    // The cache may be used here, because the start is set to where the preview already stands and
    // no seek is needed to show it.
    refreshPieceThumbnail(m_curSelPiece, true);
    updateBtnTrimStartEndState(v);
    updateTrimRangeLabel();
    updatePiecesInfo();
}

void MvTrimEditDialog::onBtnTrimEndClicked() {
    if (!m_preview->hasSession() || !m_curSelPiece)
        return;
    const int v = currentPosition();
    // For a row from 10 to 20, second 11 is the earliest end accepted. The thumbnail stays as it
    // is, since it stands for the start.
    if (v == m_curSelPiece->trimEnd() || v < m_curSelPiece->trimStart() + kMinimumLength)
        return;
    m_curSelPiece->onTrimEndChanged(v);
    ui->trimSeekingBar->onTrimEndChanged(v);
    updateBtnTrimStartEndState(v);
    updateTrimRangeLabel();
    updatePiecesInfo();
}

void MvTrimEditDialog::onTrimSeekingBarTrimStartChanged(int value) {
    if (!m_curSelPiece)
        return;
    // The row never becomes shorter than its minimum, whatever the bar reports.
    const int v = qBound(0, value, m_curSelPiece->trimEnd() - kMinimumLength);
    // When the row ends at 20 and the bar reports a start of 25, v is 19 and the bar's mark is put
    // back there.
    if (v != value)
        ui->trimSeekingBar->onTrimStartChanged(v);
    // This also ends the round trip when the bar reports a value it was just given.
    if (v == m_curSelPiece->trimStart())
        return;
    m_curSelPiece->onTrimStartChanged(v);
    // The cache is not allowed here, because a cached picture would count as done without moving
    // the preview. When the thumbnail was copied from another row, the plain seek brings the
    // preview to the new start.
    if (!refreshPieceThumbnail(m_curSelPiece, false) && m_preview->hasSession())
        m_preview->seek(v);
    updateBtnTrimStartEndState(v);
    updateTrimRangeLabel();
    updatePiecesInfo();
}

void MvTrimEditDialog::onTrimSeekingBarTrimEndChanged(int value) {
    if (!m_curSelPiece)
        return;
    // For a row starting at 10 with a maximum of 60, a reported end of 5 becomes 11 and one of 80
    // becomes 60.
    const int v =
        qBound(m_curSelPiece->trimStart() + kMinimumLength, value, m_curSelPiece->maximum());
    if (v != value)
        ui->trimSeekingBar->onTrimEndChanged(v);
    if (v == m_curSelPiece->trimEnd())
        return;
    m_curSelPiece->onTrimEndChanged(v);
    if (m_preview->hasSession())
        m_preview->seek(v);
    updateBtnTrimStartEndState(v);
    updateTrimRangeLabel();
    updatePiecesInfo();
}

void MvTrimEditDialog::onCurSelPieceWdgTrimStartChanged(int value) {
    if (!m_curSelPiece)
        return;
    // The row was edited itself and already holds the value, so only the bar has to follow. If the
    // bar reports the change back, its handler sees the equal value and stops.
    ui->trimSeekingBar->onTrimStartChanged(value);
    if (!refreshPieceThumbnail(m_curSelPiece, false) && m_preview->hasSession())
        m_preview->seek(value);
    updateBtnTrimStartEndState(value);
    updateTrimRangeLabel();
    updatePiecesInfo();
}

void MvTrimEditDialog::onCurSelPieceWdgTrimEndChanged(int value) {
    ui->trimSeekingBar->onTrimEndChanged(value);
    if (m_preview->hasSession())
        m_preview->seek(value);
    updateBtnTrimStartEndState(value);
    updateTrimRangeLabel();
    updatePiecesInfo();
}

// ---- segments ----

void MvTrimEditDialog::createNewPieceImpl(int pos) {
    const int duration = sourceDuration();
    // A new row always keeps the minimum length, also at the very end of the source.
    const int start = qBound(0, pos, qMax(0, duration - kMinimumLength));
    MvTrimPieceListView* list = ui->frmTrimPieceList;
    // The new row reaches from its start to the end of the source: at position 100 of a 100 second
    // source it is 99 to 100. It has no segment item, which is how isModified() recognises an
    // addition to a trim item and createNewTrimItem() knows there is no old segment to build from.
    MvTrimPieceWidget* row =
        list->insertPieceAfter(m_curSelPiece, duration, start, duration, kMinimumLength, nullptr);
    if (!hasVideo()) {
        row->setThumbnail(m_model ? m_model->imgThumbAudioImage() : QImage(), false);
    } else if (!retrieveThumbnailFromOtherPiece(row)) {
        if (isCachedImageUsable(start)) {
            row->setThumbnail(m_frameCache.image(), true);
        } else {
            // The placeholder is set explicitly, since seekForThumbnail() replaces only a real
            // frame with it.
            row->setThumbnail(m_model ? m_model->imgThumbVideoImage() : QImage(), false);
            seekForThumbnail(row, start);
        }
    }
    list->procItemClicked(row);
}

void MvTrimEditDialog::onBtnPieceNewClicked() {
    if (m_playingSection || !m_preview->hasSession())
        return;
    createNewPieceImpl(currentPosition());
    updatePiecesInfo();
}

void MvTrimEditDialog::onBtnPieceSplitClicked() {
    if (m_playingSection || !m_preview->hasSession() || !m_curSelPiece)
        return;
    const int pos = currentPosition();
    // The position must lie strictly inside the row, so the part that stays keeps at least one
    // second. A row from 10 to 12 can be split only at 11.
    if (pos <= m_curSelPiece->trimStart() || pos >= m_curSelPiece->trimEnd())
        return;
    // The old row is shortened first, because createNewPieceImpl() finishes by clicking the new
    // row, after which m_curSelPiece may be another one.
    m_curSelPiece->onTrimEndChanged(pos);
    createNewPieceImpl(pos);
    updatePiecesInfo();
}

void MvTrimEditDialog::onBtnPieceRemoveClicked() {
    if (m_playingSection || !ui->btnPieceRemove->isEnabled() || !m_preview->hasSession() ||
        !m_curSelPiece)
        return;
    // The row is kept in a local variable, as the removal can change the current row. Seeks and
    // picture requests still open for it need no clean-up here: their handlers check that the list
    // contains the row.
    MvTrimPieceWidget* row = m_curSelPiece;
    if (m_thumbnailTarget == row)
        m_thumbnailTarget = nullptr;
    ui->frmTrimPieceList->removePiece(row, true);
    updatePiecesInfo();
    updatePieceCtrlButtonState();
}

void MvTrimEditDialog::onBtnPieceMoveUpClicked() {
    if (m_playingSection || !m_preview->hasSession())
        return;
    // The order of the rows becomes the order of the segments in the result. The total duration is
    // unaffected, so only the buttons are refreshed.
    ui->frmTrimPieceList->movePieceUp(m_curSelPiece);
    updatePieceCtrlButtonState();
}

void MvTrimEditDialog::onBtnPieceMoveDownClicked() {
    if (m_playingSection || !m_preview->hasSession())
        return;
    ui->frmTrimPieceList->movePieceDown(m_curSelPiece);
    updatePieceCtrlButtonState();
}

// ---- playing ----

void MvTrimEditDialog::onBtnPlayClicked() {
    if (!m_preview->hasSession())
        return;
    onPreviewVolumeChanged();
    m_preview->play();
}

void MvTrimEditDialog::postBtnPlayTrimClicked() {
    onBtnPlayClicked();
}

void MvTrimEditDialog::onBtnPlayTrimClicked() {
    if (!m_preview->hasSession() || !m_curSelPiece)
        return;
    // From here onProgressChanged() stops the playback at the row's end. Pausing leaves the flag
    // set, so playing again continues the section; a stop or a failure clears it.
    m_playingSection = true;
    updatePieceCtrlButtonState();
    const int start = m_curSelPiece->trimStart();
    m_preview->seek(start);
    // Shows the start at once, without waiting for the preview to report it.
    onProgressChanged(start);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Playing begins from the event loop, after the seek was issued. onBtnPlayClicked() checks the
    // session again in case it was closed meanwhile.
    QTimer::singleShot(1, this, &MvTrimEditDialog::postBtnPlayTrimClicked);
}

void MvTrimEditDialog::onBtnPauseClicked() {
    if (m_preview->hasSession())
        m_preview->pause();
}

void MvTrimEditDialog::onBtnStepFrameClicked() {
    if (m_preview->hasSession())
        m_preview->step();
}

void MvTrimEditDialog::onBtnStopClicked() {
    if (m_preview->hasSession())
        m_preview->stop();
}

void MvTrimEditDialog::onProgressChanged(int pos) {
    // While the user's seek is pending, reports from the playback must not move the bar.
    if (!m_seeking)
        updatePlayPosition(pos, sourceDuration());
    updateBtnTrimStartEndState(pos);
    // The state is tested so that a paused section is not stopped by a position report and a stop
    // is not repeated for later reports. A section from 10 to 20 ends at the first report of 20 or
    // more.
    if (m_playingSection && m_curSelPiece && m_preview->hasSession() &&
        pos >= m_curSelPiece->trimEnd() && m_preview->state() == MvPreviewPlaying)
        m_preview->stop();
}

void MvTrimEditDialog::onPreviewStarted() {
    ui->btnPlay->hide();
    ui->btnPause->show();
    ui->btnPlayTrim->setEnabled(false);
    ui->btnStop->setEnabled(true);
}

void MvTrimEditDialog::onPreviewPaused() {
    ui->btnPause->hide();
    ui->btnPlay->show();
    // The session pauses after every start; a section can be played from there.
    ui->btnPlayTrim->setEnabled(!m_playingSection);
}

void MvTrimEditDialog::onPreviewStopped(bool error) {
    // m_previewFailed stays set once it is raised, so a later stop without the error flag also
    // ends here and does not start the source again.
    if (error || m_previewFailed) {
        // The source went away (or cannot be decoded) while it played: no reopening.
        showPreviewFailed(m_preview->hasSession() ? m_preview->errorString() : QString());
        return;
    }
    ui->btnPause->hide();
    ui->btnPlay->show();
    ui->btnPlayTrim->setEnabled(true);
    ui->btnStop->setEnabled(false);
    m_playingSection = false;
    updatePieceCtrlButtonState();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The session is started again from the event loop and not from within its own stopped signal.
    QTimer::singleShot(1, this, &MvTrimEditDialog::postPreviewStopped);
}

void MvTrimEditDialog::postPreviewStopped() {
    // The session may have been closed or have failed since the timer was set.
    if (!m_preview->hasSession() || m_previewFailed)
        return;
    m_preview->pauseAfterPlay();
    if (!m_seeking)
        updatePlayPosition(0, sourceDuration());
    updateBtnTrimStartEndState(0);
}

void MvTrimEditDialog::onTrimSeekingBarPlayPosPreChanged(int action) {
    Q_UNUSED(action);
    // Marks the value change that follows as the user's own. Without a session there is nothing to
    // seek, and the change is then ignored.
    if (m_preview->hasSession())
        m_seeking = true;
}

void MvTrimEditDialog::onTrimSeekingBarPlayPosChanged(int pos) {
    // Positions the dialog sets itself come here too; only the user's drag seeks.
    if (!m_seeking)
        return;
    // m_seeking stays set during the call, so progress reported from within the seek does not move
    // the bar; it is cleared right after.
    if (m_preview->hasSession())
        m_preview->seek(pos);
    m_seeking = false;
    ui->labelCurrentTime->setText(MvMediaInputItem::formatTime(pos));
    updateBtnTrimStartEndState(pos);
}

// ---- sound ----

void MvTrimEditDialog::onPreviewVolumeChanged() {
    ui->previewVolume->setToolTip(tr("%1%").arg(ui->previewVolume->value()));
    // The enabled state of the slider doubles as the sound switch. A disabled slider keeps its
    // value, so a level of 70 comes back as 70 when the sound is turned on again.
    m_preview->setVolume(ui->previewVolume->isEnabled(), ui->previewVolume->value());
}

void MvTrimEditDialog::onBtnSpeakerOnClicked() {
    // Each speaker button shows the present state, and a click changes it: btnSpeakerOn is visible
    // while there is sound, so clicking it mutes.
    ui->btnSpeakerOn->hide();
    ui->btnSpeakerOff->show();
    ui->previewVolume->setEnabled(false);
    onPreviewVolumeChanged();
}

void MvTrimEditDialog::onBtnSpeakerOffClicked() {
    ui->btnSpeakerOff->hide();
    ui->btnSpeakerOn->show();
    ui->previewVolume->setEnabled(true);
    onPreviewVolumeChanged();
}

bool MvTrimEditDialog::previewVolume(int& value) {
    // The level is reported even while the sound is off; the result says whether it is heard.
    value = ui->previewVolume->value();
    return ui->previewVolume->isEnabled();
}

void MvTrimEditDialog::setPreviewVolume(bool soundOn, int value) {
    // The handler called next passes the level on in any case, so this also works when the value
    // is unchanged and the slider emits nothing. Turning the sound on goes through
    // onBtnSpeakerOffClicked(), the click that ends the muted state.
    ui->previewVolume->setValue(value);
    if (soundOn)
        onBtnSpeakerOffClicked();
    else
        onBtnSpeakerOnClicked();
}

// ---- change test and closing ----

bool MvTrimEditDialog::isModified(bool flag) {
    const MvTrimPieceListView* list = ui->frmTrimPieceList;
    if (m_editSrcItem) {
        // For a source, `flag` off makes the answer true whatever the rows hold. With it on, a
        // single unmerged row with the source's own range counts as unchanged.
        if (ui->chkMerge->isChecked() || !flag)
            return true;
        if (list->pieceCount() != 1 || !m_editSrcItem->input())
            return true;
        int start = 0;
        int end = 0;
        // The record is cut to whole seconds in the same way as when the row was filled, so a
        // stored start of 10.6 shown as 10 is not taken for a change.
        recordRange(*m_editSrcItem->input(), start, end);
        const MvTrimPieceWidget* row = list->pieceAt(0);
        return row->trimStart() != start || row->trimEnd() != end;
    }
    if (!m_editTrimItem)
        return false;
    if (ui->chkMerge->isChecked() != m_editTrimItem->isMergeSegments() ||
        list->pieceCount() != m_editTrimItem->itemCount())
        return true;
    for (int i = 0; i < list->pieceCount(); ++i) {
        const MvTrimPieceWidget* row = list->pieceAt(i);
        auto* segment = qobject_cast<MvTrimMediaItem*>(m_editTrimItem->item(i));
        // Comparing the items position by position also finds rows that were only moved. A row
        // without a segment item is a new one. Since the row's item is known to be set and equal
        // to `segment` by then, `segment` is not null when its input is read.
        if (!row->segmentItem() || row->segmentItem() != segment || !segment->input())
            return true;
        int start = 0;
        int end = 0;
        recordRange(*segment->input(), start, end);
        if (row->trimStart() != start || row->trimEnd() != end)
            return true;
    }
    return false;
}

int MvTrimEditDialog::querySavingModification() {
    // No changes gives the same answer as choosing not to save, so the callers close without a
    // question.
    if (!isModified(true))
        return QDialogButtonBox::No;
    return LxMessageBox::question(
        this, tr("Clip"), tr("You have changed some settings, do you want to save?"),
        QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel,
        QDialogButtonBox::Yes, QDialogButtonBox::Cancel);
}

void MvTrimEditDialog::reject() {
    // On Cancel neither branch applies and the dialog stays open. The Escape key comes this way
    // too, as QDialog answers it with reject().
    const int answer = querySavingModification();
    if (answer == QDialogButtonBox::Yes)
        accept();
    else if (answer == QDialogButtonBox::No)
        LxDialogBase::reject();
}

void MvTrimEditDialog::closeEvent(QCloseEvent* event) {
    const int answer = querySavingModification();
    if (answer == QDialogButtonBox::Yes) {
        // The close event is refused because accept() ends the dialog itself, with the accepted
        // result.
        event->ignore();
        accept();
    } else if (answer == QDialogButtonBox::No) {
        // Rejected without asking again (the base would call reject()).
        LxDialogBase::reject();
        event->accept();
    } else {
        event->ignore();
    }
}

void MvTrimEditDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        // The same conditions as for the button. The key is accepted even when nothing can be
        // removed, so it does not reach the base class.
        if (!m_playingSection && ui->btnPieceRemove->isEnabled() && m_preview->hasSession())
            onBtnPieceRemoveClicked();
        event->accept();
        return;
    }
    LxDialogBase::keyPressEvent(event);
}

// ---- the result ----

bool MvTrimEditDialog::createNewTrimItem(MvVideoModelItem** item, bool& isEdit,
                                         const QModelIndex& index) {
    // The caller must pass a pointer to a null item. It is written only after the last row was
    // built, so on failure it is still null and no half-filled item gets out.
    if (!item || *item || !m_model || (!m_editTrimItem && !m_editSrcItem))
        return false;
    const bool merge = ui->chkMerge->isChecked();
    auto* trim = new MvTrimItem(m_model, m_model);
    bool ok = false;
    if (m_editTrimItem) {
        isEdit = true;
        // The last flag before the index is true only when the segments were merged before and
        // still are. The segments below get the opposite case: unmerged before and still unmerged.
        ok = trim->initFromTrimItem(m_editTrimItem, merge,
                                    merge && m_editTrimItem->isMergeSegments(), index);
    } else {
        isEdit = false;
        ok = trim->initFromSource(m_editSrcItem, merge, index);
    }
    if (!ok) {
        delete trim;
        return false;
    }
    trim->setThumbnail(merge ? m_model->imgThumbTrimMergeImage() : m_model->imgThumbTrimImage());
    trim->setDecorationThumbnail(merge ? m_model->imgThumbTrimMergeImageSmall()
                                       : m_model->imgThumbTrimImageSmall());

    const MvTrimPieceListView* list = ui->frmTrimPieceList;
    for (int i = 0; i < list->pieceCount(); ++i) {
        const MvTrimPieceWidget* row = list->pieceAt(i);
        const double start = row->trimStart();
        const double end = row->trimEnd();
        auto* segment = new MvTrimMediaItem(m_model, trim);
        bool built = false;
        // A row that came from a segment is built from that segment, a row added to a trim item
        // from the new trim item, and a row of a plain source from the source. The second case
        // needs `trim` to be initialised, which was done above.
        if (m_editTrimItem && row->segmentItem())
            built = segment->initFromSegment(row->segmentItem(), start, end,
                                             !merge && !m_editTrimItem->isMergeSegments(), index);
        else if (m_editTrimItem)
            built = segment->initFromTrimItem(trim, start, end, index);
        else
            built = segment->initFromSource(m_editSrcItem, start, end, index);
        if (!built) {
            // The segment is not yet in the list of `trim`, so it is deleted on its own, and
            // first.
            delete segment;
            delete trim;
            return false;
        }
        // Only a real frame is taken over from the row. For a placeholder the model's own pictures
        // are set, which also provide a small version for the decoration.
        if (!hasVideo()) {
            segment->setThumbnail(m_model->imgThumbAudioImage());
            segment->setDecorationThumbnail(m_model->imgThumbAudioImageSmall());
        } else if (row->isRealFrame()) {
            segment->setThumbnail(row->thumbnail());
            segment->setDecorationThumbnail(row->thumbnail());
        } else {
            segment->setThumbnail(m_model->imgThumbVideoImage());
            segment->setDecorationThumbnail(m_model->imgThumbVideoImageSmall());
        }
        trim->appendItem(segment);
    }
    *item = trim;
    return true;
}

// ---- log and language ----

void MvTrimEditDialog::onGotOutputLog(QString strLog) {
    if (!m_logFile.isOpen() || !m_logFile.isWritable())
        return;
    QByteArray line = strLog.toLocal8Bit();
    // Lines may come with or without their own line break; each ends up with at least one.
    if (!line.endsWith('\n'))
        line.append('\n');
    m_logFile.write(line);
    // Flushed line by line, so the log holds what was written so far even if the program ends
    // abruptly.
    m_logFile.flush();
}

void MvTrimEditDialog::retranslateUi() {
    // This puts the texts of the form back, so those set at run time have to be written again
    // afterwards: row numbers, segment summary, times and the volume tooltip.
    ui->retranslateUi(this);
    ui->frmTrimPieceList->renumberPieces();
    updatePiecesInfo();
    updateTrimRangeLabel();
    // The bar is given its own value, so it does not move and only the time labels change.
    updatePlayPosition(ui->trimSeekingBar->value(), sourceDuration());
    ui->previewVolume->setToolTip(tr("%1%").arg(ui->previewVolume->value()));
}

void MvTrimEditDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    LxDialogBase::changeEvent(event);
}
