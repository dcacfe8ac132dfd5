/*
 * Lets the user change one item's trim, effects, crop and watermark and watch the result, while
 * the item itself stays as it was. Init() copies the item's record and helpers into m_input and
 * m_watermark; the controls' handlers change these copies and hand crop, watermark, effect and
 * volume to the preview controller. InitFFPreview() opens a session from the same copy when a play
 * button needs one, and the controller's signals drive pictures, position and buttons.
 * isParamsChanged() compares the copy with the item and GetEditParams() writes it back. Until
 * Init() has set m_loaded, the handlers leave the copy alone.
 */
#include "MvVideoEditor.h"

#include "LxResourceMgr.h"
#include "LxSlider.h"
#include "LxTrimSeekingBar.h"
#include "LxVideoOperationViewer.h"
#include "MvArrowNudge.h"
#include "MvCropEditRules.h"
#include "MvCropHelper.h"
#include "MvCropPage.h"
#include "MvEditFormat.h"
#include "MvPreviewController.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "MvWatermarkChoosers.h"
#include "MvWatermarkPicture.h"
#include "MvWatermarkPlace.h"
#include "ui_MvVideoEditor.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QStyle>

#include <cstring>

namespace {

// In source pixels. Init() clamps the stored crop with it and derives the crop spin boxes' ranges
// from it, and both viewers get it as the smallest rectangle, so the output viewer applies it to
// the watermark's rectangle too.
const QSize kSmallestCrop(32, 24);

// Negative input becomes 00:00:00, which the trim handlers rely on when they compute `end - 1`. A
// QTime covers less than 24 hours, so the seconds have to stay below 86400 to come back unchanged
// from secondsOf().
QTime timeOf(int seconds) {
    return QTime(0, 0).addSecs(std::max(0, seconds));
}

int secondsOf(const QTime& time) {
    return QTime(0, 0).secsTo(time);
}

} // namespace

// The function-local static is created on the first call and then shared by all editors in the
// process, so colours put into the chooser's custom set outlive the single editor.
MvCustomColors& MvVideoEditor::customColors() {
    static MvCustomColors colors;
    return colors;
}

MvVideoEditor::MvVideoEditor(QWidget* parent)
    : QFrame(parent)
    , m_ui(new Ui::MvVideoEditor)
    , m_input(std::make_unique<CIInput>()) {
    m_ui->setupUi(this);
    // CIInput is handled as plain memory here and with memcpy in Init() and GetEditParams(), so it
    // must stay trivially copyable. Zeroed, it gives a source size of 0 x 0, a duration of 0 and a
    // null watermark file until an item is loaded.
    std::memset(m_input.get(), 0, sizeof(CIInput));
    // Room the dialog gains goes to the pictures, not to the settings.
    for (QWidget* viewer : {m_ui->wdgOrgVideo, m_ui->wdgOutVideo})
        viewer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_ui->layoutVideoEditor->setStretchFactor(m_ui->frmVideoPlayer, 1);
    m_ui->layoutVideoPlayer->setStretchFactor(m_ui->frmPreview, 1);
    // The text is drawn into a picture of the editor's own, so that nothing the user tries
    // reaches the item before the host takes the settings.
    m_watermark.ensureTextImagePath();
    m_ui->frmVideoEditorHeader->hide();
    for (QWidget* widget :
         {static_cast<QWidget*>(m_ui->btnShowSource), static_cast<QWidget*>(m_ui->btnShowRender),
          static_cast<QWidget*>(m_ui->btnShowAudio), static_cast<QWidget*>(m_ui->cmbAspectRatio)})
        widget->hide();
    // Done before the connections below, so neither filling the combo boxes nor the selection
    // after it reaches a handler.
    fillCombos();
    MvEditFormat::selectByData(m_ui->cmbAspectRatio, 1);

    m_ui->btnPlay->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    m_ui->btnPause->setIcon(style()->standardIcon(QStyle::SP_MediaPause));
    m_ui->btnStepFrame->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    m_ui->btnPlayTrim->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    m_ui->btnStop->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    m_ui->btnSpeakerOn->setIcon(style()->standardIcon(QStyle::SP_MediaVolume));
    m_ui->btnSpeakerOff->setIcon(style()->standardIcon(QStyle::SP_MediaVolumeMuted));
    m_ui->btnTrimStart->setText(QStringLiteral("["));
    m_ui->btnTrimEnd->setText(QStringLiteral("]"));

    connect(m_ui->btnPlay, &QToolButton::clicked, this, &MvVideoEditor::on_play);
    connect(m_ui->btnPause, &QToolButton::clicked, this, &MvVideoEditor::on_pause);
    connect(m_ui->btnStepFrame, &QToolButton::clicked, this, &MvVideoEditor::on_stepFrame);
    connect(m_ui->btnPlayTrim, &QToolButton::clicked, this, &MvVideoEditor::on_playTrim);
    connect(m_ui->btnStop, &QToolButton::clicked, this, &MvVideoEditor::on_stop);
    connect(m_ui->btnTrimStart, &QToolButton::clicked, this, &MvVideoEditor::on_trimStart);
    connect(m_ui->btnTrimEnd, &QToolButton::clicked, this, &MvVideoEditor::on_trimEnd);
    connect(m_ui->btnSpeakerOn, &QToolButton::clicked, this, &MvVideoEditor::on_speakerOn);
    connect(m_ui->btnSpeakerOff, &QToolButton::clicked, this, &MvVideoEditor::on_speakerOff);
    connect(m_ui->trimSeekingBar, &LxTrimSeekingBar::actionTriggered, this,
            &MvVideoEditor::on_playPosPreChanged);
    connect(m_ui->trimSeekingBar, &LxTrimSeekingBar::valueChanged, this,
            &MvVideoEditor::on_playPosChanged);
    connect(m_ui->trimSeekingBar, &LxTrimSeekingBar::trimStartChanged, this,
            &MvVideoEditor::onTrimStartChanged);
    connect(m_ui->trimSeekingBar, &LxTrimSeekingBar::trimEndChanged, this,
            &MvVideoEditor::onTrimEndChanged);
    connect(m_ui->tmTrimStart, &QTimeEdit::timeChanged, this, &MvVideoEditor::on_trimStartChanged);
    connect(m_ui->tmTrimEnd, &QTimeEdit::timeChanged, this, &MvVideoEditor::on_trimEndChanged);
    connect(m_ui->tmTrimLength, &QTimeEdit::timeChanged, this,
            &MvVideoEditor::on_trimLengthChanged);
    // One slot serves all these sliders and the check box: it reads every control again, so it
    // does not matter which one fired. The spin boxes connected below only move their slider and
    // get here through it.
    for (QSlider* slider :
         {static_cast<QSlider*>(m_ui->sliderBrightness),
          static_cast<QSlider*>(m_ui->sliderContrast),
          static_cast<QSlider*>(m_ui->sliderSaturation), static_cast<QSlider*>(m_ui->sliderHue),
          static_cast<QSlider*>(m_ui->outputVolume), static_cast<QSlider*>(m_ui->previewVolume)})
        connect(slider, &QSlider::valueChanged, this, &MvVideoEditor::on_effectChanged);
    connect(m_ui->chkDeinterlacing, &QCheckBox::stateChanged, this,
            &MvVideoEditor::on_effectChanged);
    connect(m_ui->spxHue, &QSpinBox::valueChanged, this, &MvVideoEditor::on_hueChanged);
    connect(m_ui->spxContrast, &QSpinBox::valueChanged, this, &MvVideoEditor::on_contrastChanged);
    connect(m_ui->spxBrightness, &QSpinBox::valueChanged, this,
            &MvVideoEditor::on_brightnessChanged);
    connect(m_ui->spxSaturation, &QSpinBox::valueChanged, this,
            &MvVideoEditor::on_saturationChanged);
    connect(m_ui->spxOutputVolume, &QSpinBox::valueChanged, this, &MvVideoEditor::on_volumeChanged);
    connect(m_ui->spinCropLeft, &QSpinBox::valueChanged, this, &MvVideoEditor::on_cropLeftChanged);
    connect(m_ui->spinCropTop, &QSpinBox::valueChanged, this, &MvVideoEditor::on_cropTopChanged);
    connect(m_ui->spinCropWidth, &QSpinBox::valueChanged, this,
            &MvVideoEditor::on_cropWidthChanged);
    connect(m_ui->spinCropHeight, &QSpinBox::valueChanged, this,
            &MvVideoEditor::on_cropHeightChanged);
    connect(m_ui->cmbZoomMode, &QComboBox::currentIndexChanged, this,
            &MvVideoEditor::on_cropChanged);
    connect(m_ui->chkKeepAspectRatio, &QCheckBox::stateChanged, this,
            &MvVideoEditor::onKeepAspectRatioStateChanged);
    connect(m_ui->cmbAspectRatioMode, &QComboBox::currentIndexChanged, this,
            &MvVideoEditor::onAspectRatioModeCurrentIndexChanged);
    connect(m_ui->wdgOrgVideo, &LxVideoOperationViewer::focusRectChanged, this,
            &MvVideoEditor::onOrgVideoFocusRectChanged);
    connect(m_ui->wdgOutVideo, &LxVideoOperationViewer::focusRectChanged, this,
            &MvVideoEditor::onOutVideoFocusRectChanged);
    connect(m_ui->chkWatermarkEnable, &QCheckBox::stateChanged, this,
            &MvVideoEditor::on_chkWatermarkEnableStateChanged);
    connect(m_ui->radioWatermarkText, &QRadioButton::toggled, this,
            &MvVideoEditor::on_radioWatermarkTextToggled);
    connect(m_ui->radioWatermarkPic, &QRadioButton::toggled, this,
            &MvVideoEditor::on_radioWatermarkPicToggled);
    connect(m_ui->edtWatermarkText, &QLineEdit::textEdited, this,
            &MvVideoEditor::on_edtWatermarkTextEdited);
    connect(m_ui->btnWatermarkTextFont, &QToolButton::clicked, this,
            &MvVideoEditor::on_btnWatermarkTextFontClicked);
    connect(m_ui->btnWatermarkTextColor, &QToolButton::clicked, this,
            &MvVideoEditor::on_btnWatermarkTextColorClicked);
    connect(m_ui->btnWatermarkPicSel, &QToolButton::clicked, this,
            &MvVideoEditor::on_btnWatermarkPicSelClicked);
    connect(m_ui->spinWatermarkLeft, &QSpinBox::valueChanged, this,
            &MvVideoEditor::on_spinWatermarkLeftChanged);
    connect(m_ui->spinWatermarkTop, &QSpinBox::valueChanged, this,
            &MvVideoEditor::on_spinWatermarkTopChanged);
    connect(m_ui->spinWatermarkWidth, &QSpinBox::valueChanged, this,
            &MvVideoEditor::on_spinWatermarkWidthChanged);
    connect(m_ui->spinWatermarkHeight, &QSpinBox::valueChanged, this,
            &MvVideoEditor::on_spinWatermarkHeightChanged);
    connect(m_ui->spinWatermarkTransparent, &QSpinBox::valueChanged, this,
            &MvVideoEditor::on_spinWatermarkTransparentChanged);
    connect(m_ui->btnShowSource, &QToolButton::clicked, this, &MvVideoEditor::on_showSourceClicked);
    connect(m_ui->btnShowRender, &QToolButton::clicked, this, &MvVideoEditor::on_showRenderClicked);
    connect(m_ui->btnShowAudio, &QToolButton::clicked, this, &MvVideoEditor::on_showAudioClicked);
    connect(m_ui->cmbAspectRatio, &QComboBox::currentIndexChanged, this,
            &MvVideoEditor::on_aspectRatioChanged);

    // The state without a session, the same one onPreviewStopped() returns to: the buttons that
    // act on a running preview are off and both ways to start one are on.
    m_ui->btnPlay->show();
    m_ui->btnPause->hide();
    m_ui->btnStepFrame->setEnabled(false);
    m_ui->btnStop->setEnabled(false);
    m_ui->btnTrimStart->setEnabled(false);
    m_ui->btnTrimEnd->setEnabled(false);
    m_ui->btnPlayTrim->setEnabled(true);
    m_ui->btnSpeakerOn->show();
    m_ui->btnSpeakerOff->hide();
    m_ui->previewVolume->setToolTip(tr("%1%").arg(m_ui->previewVolume->value()));

    // eventFilter() turns arrow keys on the two viewers into steps of the crop or watermark
    // position, and keeps Enter in the text field from going further.
    m_ui->wdgOrgVideo->installEventFilter(this);
    m_ui->wdgOutVideo->installEventFilter(this);
    m_ui->edtWatermarkText->installEventFilter(this);

    // Both helpers work directly on the form's widgets, so they can only be built after setupUi().
    // The crop page is also given m_cropSync, the flag that is down while the editor itself fills
    // the crop controls.
    m_cropPage = std::make_unique<MvCropPage>(
        MvCropPage::Controls{m_ui->spinCropLeft, m_ui->spinCropTop, m_ui->spinCropWidth,
                             m_ui->spinCropHeight, m_ui->wdgOrgVideo},
        kSmallestCrop, MvCropPage::OwnWrites::SyncFlag, m_cropSync);
    m_watermarkPlace = std::make_unique<MvWatermarkPlace>(
        MvCropPage::Controls{m_ui->spinWatermarkLeft, m_ui->spinWatermarkTop,
                             m_ui->spinWatermarkWidth, m_ui->spinWatermarkHeight,
                             m_ui->wdgOutVideo},
        nullptr);

    // The controller is a QObject child and would be deleted only after this class's destructor
    // body has run; that is why the destructor closes it explicitly.
    m_preview = new MvPreviewController(this);
    connect(m_preview, &MvPreviewController::originalReady, this,
            &MvVideoEditor::onGotOutputOriginal);
    connect(m_preview, &MvPreviewController::renderReady, this, &MvVideoEditor::onGotOutputRender);
    connect(m_preview, &MvPreviewController::logLine, this, &MvVideoEditor::gotOutputLog);
    connect(m_preview, &MvPreviewController::started, this, &MvVideoEditor::onPreviewStarted);
    connect(m_preview, &MvPreviewController::paused, this, &MvVideoEditor::onPreviewPaused);
    connect(m_preview, &MvPreviewController::stopped, this, &MvVideoEditor::onPreviewStopped);
    connect(m_preview, &MvPreviewController::progressChanged, this,
            &MvVideoEditor::onProgressChanged);
}

QFFPreviewWrapper* MvVideoEditor::previewSession() const {
    return m_preview->session();
}

MvVideoEditor::~MvVideoEditor() {
    // The order matters. The controller's signals end in slots that use m_ui, so the session is
    // closed while m_ui still exists, and the text picture's file is removed only once no session
    // is left that was given its path.
    m_preview->close();
    delete m_ui;
    m_watermark.removeTextImage();
}

// Runs from the constructor and again after a language change, when the texts must be rebuilt but
// the choice must survive. The choice is kept as item data, not as index or text. On the first run
// the combo boxes hold no data and the defaults 1, 0 and 1 apply.
void MvVideoEditor::fillCombos() {
    const bool sync = m_cropSync;
    m_cropSync = false;
    const QVariant zoom = m_ui->cmbZoomMode->currentData();
    const QVariant aspect = m_ui->cmbAspectRatioMode->currentData();
    const QVariant ratio = m_ui->cmbAspectRatio->currentData();
    {
        // Clearing and refilling a combo box changes its current index several times. Unblocked,
        // the zoom and ratio handlers would take these passing values for the user's choice and
        // write them into the record of a loaded item.
        const QSignalBlocker blockZoom(m_ui->cmbZoomMode);
        const QSignalBlocker blockAspect(m_ui->cmbAspectRatioMode);
        const QSignalBlocker blockRatio(m_ui->cmbAspectRatio);
        MvEditFormat::fillZoomModes(m_ui->cmbZoomMode);
        MvEditFormat::fillAspectRatioModes(m_ui->cmbAspectRatioMode);
        m_ui->cmbAspectRatio->clear();
        m_ui->cmbAspectRatio->addItem(QStringLiteral("4:3"), 1);
        m_ui->cmbAspectRatio->addItem(QStringLiteral("16:9"), 2);
        MvEditFormat::selectByData(m_ui->cmbZoomMode, zoom.isValid() ? zoom.toInt() : 1);
        MvEditFormat::selectByData(m_ui->cmbAspectRatioMode, aspect.isValid() ? aspect.toInt() : 0);
        MvEditFormat::selectByData(m_ui->cmbAspectRatio, ratio.isValid() ? ratio.toInt() : 1);
    }
    // Restored, not simply raised: the flag can be down or up when this is called, and the
    // caller's state has to hold afterwards.
    m_cropSync = sync;
}

QSize MvVideoEditor::sourceSize() const {
    return QSize(m_input->mediaInfo.width, m_input->mediaInfo.height);
}

// The pixel area in which the watermark's rectangle is measured. Init() takes it from
// MvEditFormat::watermarkSpace(), so it can differ from sourceSize(), in which the crop is
// measured.
QSize MvVideoEditor::outputSpace() const {
    return QSize(m_outputWidth, m_outputHeight);
}

int MvVideoEditor::duration() const {
    return int(m_input->mediaInfo.duration);
}

int MvVideoEditor::trimStartSeconds() const {
    return int(m_input->trimStart);
}

int MvVideoEditor::trimEndSeconds() const {
    return int(m_input->trimStart) + int(m_input->trimLength);
}

// Decides in one place, from the switch, the mode, the text and the two picture paths, which file
// the record may name. Each change to one of these must be followed by on_watermarkChanged(),
// which asks here again.
QString MvVideoEditor::usableWatermarkPath() const {
    return MvWatermarkPicture::usablePath(m_watermark.enabled, m_watermark.textMode,
                                          m_watermark.text, m_watermark.textImagePath,
                                          m_watermark.picturePath);
}

// ---- opening -------------------------------------------------------------------------------

bool MvVideoEditor::Init(const QModelIndex& index, int page) {
    // Takes over everything the editor needs from the item, then shows it. All the early returns
    // come before m_loaded is set here. The order is: item and output, crop and watermark
    // settings, the raw record, then the controls, since the controls are filled from the finished
    // record.
    auto* model = qobject_cast<MvVideoModel*>(const_cast<QAbstractItemModel*>(index.model()));
    if (!model)
        return false;
    MvVideoModelItem* item = model->itemByModelIndex(index);
    if (!item)
        return false;
    m_item = item;
    m_model = model;
    CIInput* input = item->input();
    MvCropHelper* crop = item->mvCropHelper();
    MvWatermarkHelper* watermark = item->mvWatermarkHelper();
    if (!input || !crop || !watermark)
        return false;
    // The item's helper needs a text picture path of its own before copyTextImageFrom() below uses
    // it as the source.
    watermark->ensureTextImagePath();
    COOutput* output = nullptr;
    // An item with outputs of its own is edited against the first of them; one without falls back
    // on its parent's first output. With neither there is no size to place a watermark in, and the
    // item is refused.
    if (item->outputCount(false) != 0)
        output = item->output(0, false);
    else if (item->parentItem())
        output = item->parentItem()->output(0, false);
    if (!output)
        return false;
    m_output = output;

    m_keepAspectRatio = crop->keepAspectRatio;
    m_aspectRatioMode = crop->aspectMode;
    m_watermark.enabled = watermark->enabled;
    m_watermark.textMode = watermark->textMode;
    m_watermark.text = watermark->text;
    m_watermark.font = watermark->font;
    m_watermark.color = watermark->color;
    // When the item's text picture cannot be copied, the editor's file might still show an earlier
    // text. It is removed first and drawn anew only if there is a text, so an empty text leaves no
    // picture behind.
    if (!m_watermark.copyTextImageFrom(*watermark)) {
        QFile::remove(m_watermark.textImagePath);
        if (!m_watermark.text.isEmpty())
            MvWatermarkPicture::renderText(m_watermark.text, m_watermark.font, m_watermark.color,
                                           m_watermark.textImagePath);
    }
    m_watermark.picturePath = watermark->picturePath;
    m_watermark.pathBytes = watermark->pathBytes;
    m_watermark.xRatio = watermark->xRatio;
    m_watermark.yRatio = watermark->yRatio;
    m_watermark.widthRatio = watermark->widthRatio;
    m_watermark.heightRatio = watermark->heightRatio;

    // A bytewise copy also copies the watermark's `file` pointer, which still leads to bytes
    // belonging to the item. It must not be used before pointRecordAt() below has set it for the
    // editor's copy.
    std::memcpy(m_input.get(), input, sizeof(CIInput));
    CIInput& in = *m_input;
    // The handlers calculate with a real length, so "untrimmed" is replaced by the full duration:
    // a 90 second file with a length of 0 gets 90, and its end is shown as 90. isParamsChanged()
    // converts the item's side in the same way, so this alone does not count as a change.
    if (ffTrimIsWhole(in.trimLength))
        in.trimLength = in.mediaInfo.duration;
    // The record holds only a raw pointer, with m_watermark.pathBytes as the storage behind it.
    // Whoever changes that byte array must point the record at it again before the record is used.
    MvWatermarkPicture::pointRecordAt(in.watermark, m_watermark.pathBytes, usableWatermarkPath());
    const bool hasVideo = in.mediaInfo.hasVideo != 0;
    if (hasVideo)
        in.crop = MvCropEditRules::clampedCrop(in.crop, sourceSize(), kSmallestCrop);
    // From here on the handlers are live, although the controls still show old values. Every
    // control filled below therefore needs a signal blocker, m_cropSync down, or a handler that
    // ignores a value equal to the stored one.
    m_loaded = true;

    m_ui->tabVideoEdit->setCurrentIndex(page);

    const int total = duration();
    m_ui->trimSeekingBar->setRange(0, total);
    // The record is complete by now, so if the bar reports its new limits back,
    // onTrimStartChanged() and onTrimEndChanged() find them equal to the stored ones and stop.
    m_ui->trimSeekingBar->setTrimStartEnd(int(in.trimStart), int(in.trimStart) + int(in.trimLength),
                                          1);
    UpdatePlayPos(0, total);

    {
        // The controls show the record; their handlers would write it back rounded.
        const QSignalBlocker b1(m_ui->sliderBrightness), b2(m_ui->sliderContrast),
            b3(m_ui->sliderSaturation), b4(m_ui->sliderHue), b5(m_ui->spxBrightness),
            b6(m_ui->spxContrast), b7(m_ui->spxSaturation), b8(m_ui->spxHue),
            b9(m_ui->chkDeinterlacing), b10(m_ui->outputVolume), b11(m_ui->spxOutputVolume);
        m_ui->sliderBrightness->setValue(int(in.effect.brightness));
        m_ui->spxBrightness->setValue(int(in.effect.brightness));
        m_ui->sliderContrast->setValue(int(in.effect.contrast));
        m_ui->spxContrast->setValue(int(in.effect.contrast));
        m_ui->sliderSaturation->setValue(int(in.effect.saturation));
        m_ui->spxSaturation->setValue(int(in.effect.saturation));
        m_ui->sliderHue->setValue(int(in.effect.hue));
        m_ui->spxHue->setValue(int(in.effect.hue));
        m_ui->chkDeinterlacing->setChecked(in.effect.deinterlace != 0);
        const int percent = MvEditFormat::volumePercent(in.effect.volume);
        m_ui->outputVolume->setValue(percent);
        m_ui->spxOutputVolume->setValue(percent);
    }
    // Without an audio stream the output volume is shown but cannot be moved; the preview volume
    // is the editor's own setting and is left as it is.
    const bool hasAudio = in.audioStream != -1;
    m_ui->outputVolume->setEnabled(hasAudio);
    m_ui->spxOutputVolume->setEnabled(hasAudio);

    for (QTimeEdit* edit : {m_ui->tmTrimStart, m_ui->tmTrimEnd, m_ui->tmTrimLength}) {
        // A new range can force the old time to another value and so send timeChanged, which would
        // trim the item just loaded to what the previous content left in the field.
        const QSignalBlocker block(edit);
        edit->setTimeRange(QTime(0, 0), timeOf(total));
    }
    {
        // The fields show whole seconds while the record may hold fractions. With a stored start
        // of 10.5, an unblocked field showing 10 would run on_trimStartChanged(), which would
        // write 10 into the record.
        const QSignalBlocker blockStart(m_ui->tmTrimStart);
        const QSignalBlocker blockEnd(m_ui->tmTrimEnd);
        const QSignalBlocker blockLength(m_ui->tmTrimLength);
        m_ui->tmTrimStart->setTime(timeOf(int(in.trimStart)));
        m_ui->tmTrimEnd->setTime(timeOf(int(in.trimStart) + int(in.trimLength)));
        m_ui->tmTrimLength->setTime(timeOf(int(in.trimLength)));
    }
    UpdateTrimRange();

    // Down while the crop controls are filled: setRange() may cut an old value and setValue()
    // moves one edge at a time, so the handlers would see rectangles that mix two items. The
    // aspect ratio handlers need no such help, as the members already hold the values shown.
    m_cropSync = false;
    m_ui->chkKeepAspectRatio->setChecked(m_keepAspectRatio);
    m_ui->cmbAspectRatioMode->setEnabled(m_keepAspectRatio);
    MvEditFormat::selectByData(m_ui->cmbAspectRatioMode, m_aspectRatioMode);
    MvEditFormat::selectByData(m_ui->cmbZoomMode, in.zoomMode);
    const QSize source = sourceSize();
    // Position and size leave room for the smallest crop. For a 1920 x 1080 source, left runs from
    // 0 to 1888 and width from 32 to 1920, top from 0 to 1056 and height from 24 to 1080. For a
    // source narrower than 32 pixels, max() keeps the ranges valid: left stays at 0 and width at
    // 32.
    m_ui->spinCropLeft->setRange(0, std::max(0, source.width() - kSmallestCrop.width()));
    m_ui->spinCropWidth->setRange(kSmallestCrop.width(),
                                  std::max(kSmallestCrop.width(), source.width()));
    m_ui->spinCropTop->setRange(0, std::max(0, source.height() - kSmallestCrop.height()));
    m_ui->spinCropHeight->setRange(kSmallestCrop.height(),
                                   std::max(kSmallestCrop.height(), source.height()));
    m_ui->spinCropLeft->setValue(in.crop.left);
    m_ui->spinCropTop->setValue(in.crop.top);
    m_ui->spinCropWidth->setValue(in.crop.width);
    m_ui->spinCropHeight->setValue(in.crop.height);
    m_cropSync = true;

    {
        // Toggling these would draw the text again and resize the stored rectangle.
        const QSignalBlocker b1(m_ui->chkWatermarkEnable), b2(m_ui->radioWatermarkText),
            b3(m_ui->radioWatermarkPic);
        m_ui->chkWatermarkEnable->setChecked(m_watermark.enabled);
        if (m_watermark.textMode)
            m_ui->radioWatermarkText->setChecked(true);
        else
            m_ui->radioWatermarkPic->setChecked(true);
    }
    // No blocker is needed: the handler listens to textEdited, which QLineEdit sends for typing
    // but not for setText(). So the text picture is not drawn again here.
    m_ui->edtWatermarkText->setText(m_watermark.text);
    m_ui->edtWatermarkPic->setText(m_watermark.picturePath);
    const QSize space = MvEditFormat::watermarkSpace(in, m_output);
    m_outputWidth = space.width();
    m_outputHeight = space.height();
    {
        const AVWaterMark mark = in.watermark;
        const QSignalBlocker blockLeft(m_ui->spinWatermarkLeft);
        const QSignalBlocker blockTop(m_ui->spinWatermarkTop);
        const QSignalBlocker blockWidth(m_ui->spinWatermarkWidth);
        const QSignalBlocker blockHeight(m_ui->spinWatermarkHeight);
        const QSignalBlocker blockTransparent(m_ui->spinWatermarkTransparent);
        // Ranges before values, because a spin box cuts a value to its current range: a left of
        // 300 set while the maximum is still 200 would be shown as 200.
        m_ui->spinWatermarkLeft->setRange(0, m_outputWidth);
        m_ui->spinWatermarkTop->setRange(0, m_outputHeight);
        m_ui->spinWatermarkWidth->setRange(0, m_outputWidth);
        m_ui->spinWatermarkHeight->setRange(0, m_outputHeight);
        m_ui->spinWatermarkLeft->setValue(mark.left);
        m_ui->spinWatermarkTop->setValue(mark.top);
        m_ui->spinWatermarkWidth->setValue(mark.width);
        m_ui->spinWatermarkHeight->setValue(mark.height);
        m_ui->spinWatermarkTransparent->setValue(mark.transparency);
    }
    UpdateWatermarkUsability();

    const bool videoTabs = hasVideo;
    // Crop and watermark need a picture. An item without video keeps the other tabs, has its
    // picture effects disabled and shows a still in both viewers instead of frames.
    m_ui->tabVideoEdit->setTabEnabled(m_ui->tabVideoEdit->indexOf(m_ui->pageCrop), videoTabs);
    m_ui->tabVideoEdit->setTabEnabled(m_ui->tabVideoEdit->indexOf(m_ui->pageWatermark), videoTabs);
    enableVideoEffect(hasVideo);
    if (!hasVideo) {
        m_ui->wdgOrgVideo->setShowFocusZone(false);
        m_ui->wdgOutVideo->setShowFocusZone(false);
        const QString still = LxResourceMgr::instance()->previewAudioPicturePath();
        m_ui->wdgOrgVideo->setShowStaticPicture(true, still);
        m_ui->wdgOutVideo->setShowStaticPicture(true, still);
    } else {
        m_ui->wdgOrgVideo->setShowStaticPicture(false, QString());
        m_ui->wdgOutVideo->setShowStaticPicture(false, QString());
    }
    return true;
}

// ---- preview -------------------------------------------------------------------------------

bool MvVideoEditor::InitFFPreview(bool playSection) {
    // Opens a session from the current copy of the settings; an existing one is kept as it is,
    // whatever `playSection` says. With video, the viewers are told their sizes first, because the
    // session is opened with the view sizes they calculate.
    if (m_preview->hasSession())
        return true;
    m_preview->create();

    const CIInput& in = *m_input;
    const AVWaterMark& savedMark = in.watermark;
    int preview = 0;
    const bool soundOn = previewVolume(preview);
    m_preview->setVolume(soundOn, preview);
    MvPreviewController::Setup setup;
    // Play plays the whole file, "Play section" the trimmed range.
    setup.keepTrim = playSection;

    // The sizes stay at 100 x 100 for an item without video, so the setup still carries non-empty
    // sizes.
    QSize orgView(100, 100);
    QSize renderView(100, 100);
    QSize frame(100, 100);
    const bool hasVideo = in.mediaInfo.hasVideo != 0;
    if (hasVideo) {
        const QSize source = sourceSize();
        orgView = m_ui->wdgOrgVideo->calcVideoHint(source, in.mediaInfo.aspectNum,
                                                   in.mediaInfo.aspectDen);
        m_ui->wdgOrgVideo->setInputVideo(orgView, false, false, false);
        m_ui->wdgOrgVideo->setLogicVideo(source, in.mediaInfo.aspectNum, in.mediaInfo.aspectDen,
                                         MvCropEditRules::cropRect(in.crop), kSmallestCrop);
        // Has to follow setLogicVideo(), which gives the viewer its source size and rectangle.
        // `true` marks the call as part of the setup, not as a change of the option by the user.
        onProcKeepAspectRatio(true);
        m_ui->wdgOrgVideo->setShowFocusZone(true);

        QSize renderSize = source;
        int aspectNum = in.mediaInfo.aspectNum;
        int aspectDen = in.mediaInfo.aspectDen;
        // The output's own size and aspect apply unless it is set to keep the source's; in that
        // case the values taken from the source above remain.
        if (!MvEditFormat::keepsSourceSize(m_output)) {
            renderSize = QSize(m_output->width, m_output->height);
            aspectNum = m_output->aspectNum;
            aspectDen = m_output->aspectDen;
        }
        renderView = m_ui->wdgOutVideo->calcVideoHint(renderSize, aspectNum, aspectDen);
        m_ui->wdgOutVideo->setInputVideo(renderView, false, false, false);
        m_ui->wdgOutVideo->setLogicVideo(renderSize, aspectNum, aspectDen,
                                         MvCropEditRules::watermarkRect(savedMark), kSmallestCrop);
        frame = MvEditFormat::previewFrameSize(in);
        // View pixels per output pixel: a view 640 wide for an output 1280 wide gives 0.5. Guarded
        // because the output space can be empty, which would mean dividing by 0.
        if (m_outputWidth > 0 && m_outputHeight > 0) {
            m_watermarkScaleX = double(renderView.width()) / m_outputWidth;
            m_watermarkScaleY = double(renderView.height()) / m_outputHeight;
        }
        if (m_outputWidth > 0 && m_outputHeight > 0)
            setup.watermarkSpace = QSize(m_outputWidth, m_outputHeight);
    }
    m_ui->wdgOutVideo->setMaskUnfocusZone(false);
    m_ui->wdgOutVideo->setShowFocusZone(m_watermark.enabled);

    setup.hasVideo = hasVideo;
    setup.originalView = orgView;
    setup.renderView = renderView;
    setup.outputFrame = frame;
    // effectiveWinId() asks for the handle of the window the editor sits in without turning this
    // widget into a native one, as its own winId() would.
    setup.window = window()->effectiveWinId();
    const bool ok = m_preview->open(in, setup);
    UpdatePlayPos(playSection ? int(in.trimStart) : 0, duration());
    return ok;
}

void MvVideoEditor::on_play() {
    if (!m_loaded)
        return;
    // A paused preview still has its session, so Play resumes it and does not open a new one. A
    // new session is opened only when there is none, with the settings as they are at that moment.
    if (!m_preview->hasSession() && !InitFFPreview(false))
        return;
    m_preview->play();
}

void MvVideoEditor::on_playTrim() {
    if (!m_loaded)
        return;
    if (!m_preview->hasSession() && !InitFFPreview(true))
        return;
    m_preview->play();
}

void MvVideoEditor::on_pause() {
    // The buttons are not changed here. They follow the controller's signals in
    // onPreviewStarted(), onPreviewPaused() and onPreviewStopped(), so they also fit when playing
    // ends without a click.
    m_preview->pause();
}

void MvVideoEditor::on_stepFrame() {
    m_preview->step();
}

void MvVideoEditor::on_stop() {
    m_preview->stop();
}

void MvVideoEditor::onPreviewStarted() {
    if (!m_item || !m_preview->hasSession())
        return;
    m_ui->btnPlay->hide();
    m_ui->btnPause->show();
    // Stepping by frames only makes sense with a picture; audio alone leaves the button off.
    m_ui->btnStepFrame->setEnabled(m_input->mediaInfo.hasVideo != 0);
    m_ui->btnPlayTrim->setEnabled(false);
    m_ui->btnStop->setEnabled(true);
    const int pos = m_preview->position();
    m_ui->btnTrimEnd->setEnabled(pos > trimStartSeconds());
    m_ui->btnTrimStart->setEnabled(pos < trimEndSeconds());
}

void MvVideoEditor::onPreviewPaused() {
    m_ui->btnPause->hide();
    m_ui->btnPlay->show();
}

void MvVideoEditor::onPreviewStopped(bool) {
    // Returns the controls to the state without a session. The position goes back to 0 first; the
    // trim buttons are then switched off explicitly, because the session still exists at this
    // point and UpdatePlayPos() may have enabled one of them.
    UpdatePlayPos(0, duration());
    m_ui->btnPause->hide();
    m_ui->btnPlay->show();
    m_ui->btnStepFrame->setEnabled(false);
    m_ui->btnStop->setEnabled(false);
    m_ui->btnTrimStart->setEnabled(false);
    m_ui->btnTrimEnd->setEnabled(false);
    m_ui->btnPlayTrim->setEnabled(true);
    // Events already waiting are handled before the viewers are cleared, so that one which draws a
    // picture cannot do so afterwards. User input is held back meanwhile: a click on Play must not
    // arrive between this line and the closing of the session.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The still shown for an item without video has to survive the stop, as nothing would set it
    // again before the next Init().
    if (!m_ui->wdgOrgVideo->isShowStaticPicture()) {
        m_ui->wdgOrgVideo->clearVideo();
        m_ui->wdgOutVideo->clearVideo();
    }
    // This runs inside the session's own signal: let it finish before it goes.
    m_preview->closeLater();
    m_seeking = false;
}

void MvVideoEditor::onGotOutputOriginal() {
    QImage image;
    if (m_preview->picture(MvPreviewController::Picture::Original, image))
        m_ui->wdgOrgVideo->onUpdateVideo(image);
}

void MvVideoEditor::onGotOutputRender() {
    QImage image;
    if (m_preview->picture(MvPreviewController::Picture::Render, image))
        m_ui->wdgOutVideo->onUpdateVideo(image);
}

void MvVideoEditor::onProgressChanged(int pos) {
    // While the user holds the bar, progress from the session must not pull it away, so the
    // position and time labels stay until it is let go.
    m_seeking = m_preview->isUserHoldingBar();
    if (!m_seeking)
        UpdatePlayPos(pos, duration());
}

void MvVideoEditor::on_playPosPreChanged(int action) {
    // The slider's state is passed as a function, so the controller can ask for it at the moment
    // it needs it and is not bound to the state at the time of this call.
    m_preview->userActedOnBar(action, [this] { return m_ui->trimSeekingBar->isSliderDown(); });
    m_seeking = m_preview->isUserHoldingBar();
}

void MvVideoEditor::on_playPosChanged(int pos) {
    // Moves made by UpdatePlayPos() can arrive here as well as the user's. The controller tells
    // them apart and returns true when the user's hold on the bar is over.
    if (m_preview->barMoved(pos))
        m_seeking = false;
}

// ---- position and trim -------------------------------------------------------------------

void MvVideoEditor::UpdatePlayPos(int pos, int total) {
    m_ui->trimSeekingBar->setValue(pos);
    m_ui->labelCurrentTime->setText(MvEditFormat::timeText(pos));
    m_ui->labelTotalTime->setText(MvEditFormat::timeText(total));
    // A start can only be set before the current end, and an end only after the current start. For
    // a section from 10 to 30, position 5 offers the start button, 20 offers both and 40 only the
    // end button. Without a session there is no position to take, so both are off.
    m_ui->btnTrimEnd->setEnabled(m_preview->hasSession() && pos > trimStartSeconds());
    m_ui->btnTrimStart->setEnabled(m_preview->hasSession() && pos < trimEndSeconds());
}

void MvVideoEditor::UpdateTrimRange() {
    m_ui->labelTrimStart->setText(MvEditFormat::timeText(trimStartSeconds()));
    m_ui->labelTrimEnd->setText(MvEditFormat::timeText(trimEndSeconds()));
}

void MvVideoEditor::on_trimChanged() {
    UpdateTrimRange();
}

void MvVideoEditor::on_trimStart() {
    // Only the field is set; its handler checks the value and updates the record, bar and length,
    // exactly as if the time had been typed.
    if (m_preview->state() != MvPreviewStopped)
        m_ui->tmTrimStart->setTime(timeOf(m_preview->position()));
}

void MvVideoEditor::on_trimEnd() {
    if (m_preview->state() != MvPreviewStopped)
        m_ui->tmTrimEnd->setTime(timeOf(m_preview->position()));
}

void MvVideoEditor::onTrimStartChanged(int value) {
    // Ends the circle between bar and field: on_trimStartChanged() stores the start before it
    // tells the bar, so the bar's answer equals the stored value and stops here. Only a move that
    // starts at the bar goes on to the seek.
    if (!m_loaded || value == trimStartSeconds())
        return;
    m_ui->tmTrimStart->setTime(timeOf(value));
    m_preview->seek(value);
}

void MvVideoEditor::onTrimEndChanged(int value) {
    if (!m_loaded || value == trimEndSeconds())
        return;
    m_ui->tmTrimEnd->setTime(timeOf(value));
    m_preview->seek(value);
}

void MvVideoEditor::on_trimStartChanged(const QTime& time) {
    if (!m_loaded)
        return;
    // A new start keeps the end and changes the length. For a section from 10 to 30, a start of 12
    // is stored, then the length field is set to 18 and on_trimLengthChanged() stores that.
    const int start = secondsOf(time);
    const int end = int(m_input->trimStart + m_input->trimLength);
    // The section keeps at least one second: with the end at 30, a start of 40 is set to 29.
    // Setting the field calls this slot again with the valid value, so this call has nothing left
    // to do.
    if (start >= end) {
        m_ui->tmTrimStart->setTime(timeOf(end - 1));
        return;
    }
    // The second comparison uses the exact number: a stored 10.5 also shows as 10, but counts as
    // different and is replaced by the whole second.
    if (start == int(m_input->trimStart) && double(start) == m_input->trimStart)
        return;
    m_input->trimStart = start;
    m_ui->trimSeekingBar->onTrimStartChanged(start);
    m_ui->tmTrimLength->setTime(timeOf(end - start));
    UpdateTrimRange();
}

void MvVideoEditor::on_trimEndChanged(const QTime& time) {
    if (!m_loaded)
        return;
    const int end = secondsOf(time);
    // An end at or before the start moves to one second after it: with a start of 10, an end of 8
    // becomes 11 and comes back through this slot.
    if (end <= int(m_input->trimStart)) {
        m_ui->tmTrimEnd->setTime(timeOf(int(m_input->trimStart) + 1));
        return;
    }
    if (end == int(m_input->trimStart + m_input->trimLength))
        return;
    // The length field carries the change: with a start of 10, an end of 25 sets it to 15, and
    // on_trimLengthChanged() stores it. The bar is told afterwards, so that an answer from it
    // matches the record and stops in onTrimEndChanged().
    m_ui->tmTrimLength->setTime(timeOf(end - int(m_input->trimStart)));
    m_ui->trimSeekingBar->onTrimEndChanged(end);
}

void MvVideoEditor::on_trimLengthChanged(const QTime& time) {
    if (!m_loaded)
        return;
    const int length = secondsOf(time);
    const int start = int(m_input->trimStart);
    // The start stays fixed and the length gives way: in a 60 second file with a start of 50, a
    // length of 20 becomes 10. The corrected value calls this slot again and is stored then.
    if (start + length > duration()) {
        m_ui->tmTrimLength->setTime(timeOf(duration() - start));
        return;
    }
    if (length <= 0) {
        m_ui->tmTrimLength->setTime(timeOf(1));
        return;
    }
    if (double(length) == m_input->trimLength)
        return;
    m_input->trimLength = length;
    {
        // The end follows from the new length. Unblocked, its handler would run for a change the
        // record already holds.
        const QSignalBlocker block(m_ui->tmTrimEnd);
        m_ui->tmTrimEnd->setTime(timeOf(start + length));
    }
    UpdateTrimRange();
    m_ui->trimSeekingBar->onTrimLengthChanged(length);
}

// ---- effects and volume ----------------------------------------------------------------------

void MvVideoEditor::on_effectChanged() {
    // The tool tip comes before the check on m_loaded because the preview volume belongs to the
    // editor, not to the item, and can be set before one is loaded.
    m_ui->previewVolume->setToolTip(tr("%1%").arg(m_ui->previewVolume->value()));
    if (!m_loaded)
        return;
    CIEffect& effect = m_input->effect;
    // The sliders are the source for the record, and the spin boxes only mirror them. A number
    // typed into a spin box therefore moves its slider first, which leads here; the blockers below
    // stop the mirrored value from going round again.
    effect.brightness = m_ui->sliderBrightness->value();
    effect.contrast = m_ui->sliderContrast->value();
    effect.saturation = m_ui->sliderSaturation->value();
    effect.hue = m_ui->sliderHue->value();
    {
        const QSignalBlocker b1(m_ui->spxBrightness), b2(m_ui->spxContrast),
            b3(m_ui->spxSaturation), b4(m_ui->spxHue), b5(m_ui->spxOutputVolume);
        m_ui->spxBrightness->setValue(m_ui->sliderBrightness->value());
        m_ui->spxContrast->setValue(m_ui->sliderContrast->value());
        m_ui->spxSaturation->setValue(m_ui->sliderSaturation->value());
        m_ui->spxHue->setValue(m_ui->sliderHue->value());
        m_ui->spxOutputVolume->setValue(m_ui->outputVolume->value());
    }
    effect.deinterlace = m_ui->chkDeinterlacing->isChecked() ? 1 : 0;
    effect.volume = MvEditFormat::volumeFromPercent(m_ui->outputVolume->value());
    sendEffect();
}

void MvVideoEditor::sendEffect() {
    // The preview volume goes to the controller separately because it is not part of the item's
    // effect record; only the output volume is stored in the effect.
    int preview = 0;
    const bool soundOn = previewVolume(preview);
    m_preview->setVolume(soundOn, preview);
    m_preview->setEffect(m_input->effect);
}

void MvVideoEditor::on_hueChanged(int value) {
    m_ui->sliderHue->setValue(value);
}

void MvVideoEditor::on_contrastChanged(int value) {
    m_ui->sliderContrast->setValue(value);
}

void MvVideoEditor::on_brightnessChanged(int value) {
    m_ui->sliderBrightness->setValue(value);
}

void MvVideoEditor::on_saturationChanged(int value) {
    m_ui->sliderSaturation->setValue(value);
}

void MvVideoEditor::on_volumeChanged(int value) {
    m_ui->outputVolume->setValue(value);
}

void MvVideoEditor::on_speakerOn() {
    // Named after the icon clicked, not after the result: the button showing a speaker that is on
    // mutes the preview and makes way for the other one. on_speakerOff() is the reverse.
    m_ui->btnSpeakerOn->hide();
    m_ui->btnSpeakerOff->show();
    m_ui->previewVolume->setEnabled(false);
    on_effectChanged();
}

void MvVideoEditor::on_speakerOff() {
    m_ui->btnSpeakerOff->hide();
    m_ui->btnSpeakerOn->show();
    m_ui->previewVolume->setEnabled(true);
    on_effectChanged();
}

bool MvVideoEditor::previewVolume(int& value) {
    // The slider's enabled state is the only place where mute is stored: enabled means the sound
    // is on. Disabling this slider for another reason would mute the preview. The value is
    // returned even when muted, so the level survives.
    value = m_ui->previewVolume->value();
    return m_ui->previewVolume->isEnabled();
}

void MvVideoEditor::setPreviewVolume(bool soundOn, int value) {
    // The level is set whether or not the sound is on. The slots look swapped but are right:
    // on_speakerOff() is the click on the muted icon and so turns the sound on.
    m_ui->previewVolume->setValue(value);
    if (soundOn)
        on_speakerOff();
    else
        on_speakerOn();
}

void MvVideoEditor::enableVideoEffect(bool enable) {
    for (QWidget* widget :
         {static_cast<QWidget*>(m_ui->sliderBrightness),
          static_cast<QWidget*>(m_ui->sliderContrast),
          static_cast<QWidget*>(m_ui->sliderSaturation), static_cast<QWidget*>(m_ui->sliderHue),
          static_cast<QWidget*>(m_ui->spxBrightness), static_cast<QWidget*>(m_ui->spxContrast),
          static_cast<QWidget*>(m_ui->spxSaturation), static_cast<QWidget*>(m_ui->spxHue),
          static_cast<QWidget*>(m_ui->chkDeinterlacing)})
        widget->setEnabled(enable);
}

void MvVideoEditor::setAudioMode() {
    // The higher index goes first, since removing tab 2 would move tab 3 down to its place.
    m_ui->tabVideoEdit->removeTab(3);
    m_ui->tabVideoEdit->removeTab(2);
    enableVideoEffect(false);
}

void MvVideoEditor::on3DSettingChanged() {}

void MvVideoEditor::on_showSourceClicked(bool checked) {
    m_ui->wdgOrgVideo->setVisible(checked);
}

void MvVideoEditor::on_showRenderClicked(bool checked) {
    m_ui->wdgOutVideo->setVisible(checked);
}

void MvVideoEditor::on_showAudioClicked(bool) {}

void MvVideoEditor::on_aspectRatioChanged(int index) {
    // A combo box reports -1 when it has no current entry, and there is no item data to read then.
    if (index < 0)
        return;
    const int ratio = m_ui->cmbAspectRatio->itemData(index).toInt();
    m_ui->wdgOrgVideo->setAspectRatio(ratio);
    m_ui->wdgOutVideo->setAspectRatio(ratio);
    if (layout())
        layout()->invalidate();
}

// ---- crop ----------------------------------------------------------------------------------

void MvVideoEditor::on_cropLeftChanged(int value) {
    // All four edges work alike: the crop page takes the new value into m_input->crop and returns
    // whether there is a change to pass on. m_loaded is tested first, so an edge is not handled
    // before there is a record and a source size.
    if (m_loaded &&
        m_cropPage->edgeEdited(MvCropPage::Edge::Left, value, m_input->crop, sourceSize()))
        on_cropChanged();
}

void MvVideoEditor::on_cropTopChanged(int value) {
    if (m_loaded &&
        m_cropPage->edgeEdited(MvCropPage::Edge::Top, value, m_input->crop, sourceSize()))
        on_cropChanged();
}

void MvVideoEditor::on_cropWidthChanged(int value) {
    if (m_loaded &&
        m_cropPage->edgeEdited(MvCropPage::Edge::Width, value, m_input->crop, sourceSize()))
        on_cropChanged();
}

void MvVideoEditor::on_cropHeightChanged(int value) {
    if (m_loaded &&
        m_cropPage->edgeEdited(MvCropPage::Edge::Height, value, m_input->crop, sourceSize()))
        on_cropChanged();
}

void MvVideoEditor::on_cropChanged() {
    if (!m_loaded)
        return;
    // The zoom mode is read here rather than in a slot of its own, as the combo box is connected
    // directly to this one. Without a valid entry the stored mode stays.
    const QVariant zoom = m_ui->cmbZoomMode->currentData();
    if (zoom.isValid())
        m_input->zoomMode = zoom.toInt();
    m_preview->setCrop(m_input->crop, m_input->zoomMode);
}

void MvVideoEditor::onOrgVideoFocusRectChanged(const QRect& rect) {
    if (m_loaded && m_cropPage->rectDragged(rect, m_input->crop, sourceSize()))
        on_cropChanged();
}

void MvVideoEditor::onKeepAspectRatioStateChanged(int state) {
    if (!m_loaded)
        return;
    const bool keep = state == Qt::Checked;
    // Init() sets the member before the check box, so filling the control ends here and does not
    // fit the crop to the ratio again.
    if (keep == m_keepAspectRatio)
        return;
    m_ui->cmbAspectRatioMode->setEnabled(keep);
    m_keepAspectRatio = keep;
    onProcKeepAspectRatio(false);
}

void MvVideoEditor::onAspectRatioModeCurrentIndexChanged(int index) {
    if (!m_loaded || index < 0)
        return;
    const int mode = m_ui->cmbAspectRatioMode->itemData(index).toInt();
    if (mode == m_aspectRatioMode)
        return;
    m_aspectRatioMode = mode;
    onProcKeepAspectRatio(false);
}

void MvVideoEditor::onProcKeepAspectRatio(bool init) {
    // The option alone changes nothing in the record. Only when the crop page reports that it had
    // to alter the rectangle is the new crop sent to the preview.
    if (m_loaded && m_cropPage->keepAspectRatio(m_keepAspectRatio, m_aspectRatioMode, m_input->crop,
                                                sourceSize(), init))
        on_cropChanged();
}

void MvVideoEditor::on_cropReset() {
    if (!m_loaded)
        return;
    const QSize source = sourceSize();
    // The same choices fillCombos() uses as defaults: mode 0 and zoom 1. Each control still runs
    // its own handler here, so the rectangle may pass through intermediate values.
    m_ui->chkKeepAspectRatio->setChecked(true);
    MvEditFormat::selectByData(m_ui->cmbAspectRatioMode, 0);
    m_ui->spinCropLeft->setValue(0);
    m_ui->spinCropTop->setValue(0);
    m_ui->spinCropWidth->setValue(source.width());
    m_ui->spinCropHeight->setValue(source.height());
    MvEditFormat::selectByData(m_ui->cmbZoomMode, 1);
    // Whatever the viewer made of the single edges, the reset is the whole picture.
    m_input->crop = CICrop{0, 0, source.width(), source.height()};
    m_input->zoomMode = 1;
    // The record was written past the controls just now, so the viewer has to be given the full
    // rectangle explicitly.
    m_ui->wdgOrgVideo->onFocusRectChanged(MvCropEditRules::cropRect(m_input->crop));
    on_cropChanged();
}

// ---- watermark -----------------------------------------------------------------------------

void MvVideoEditor::UpdateWatermarkUsability() {
    mvUpdateWatermarkUsability(this);
}

void MvVideoEditor::on_chkWatermarkEnableStateChanged(int state) {
    if (!m_loaded)
        return;
    // Stored before on_watermarkChanged() is called, because that takes the path from
    // usableWatermarkPath(), which reads this switch.
    m_watermark.enabled = state == Qt::Checked;
    m_ui->wdgOutVideo->setShowFocusZone(m_watermark.enabled);
    UpdateWatermarkUsability();
    on_watermarkChanged();
}

void MvVideoEditor::on_radioWatermarkTextToggled(bool checked) {
    if (!m_loaded)
        return;
    // One click makes both radio buttons report: choosing text sends `true` from this one and
    // `false` from the other. Both slots arrive at the same mode, and only the one now checked
    // prepares its picture and size.
    m_watermark.textMode = checked;
    UpdateWatermarkUsability();
    if (checked)
        GenTextMarkFile();
    on_watermarkChanged();
}

void MvVideoEditor::on_radioWatermarkPicToggled(bool checked) {
    if (!m_loaded)
        return;
    m_watermark.textMode = !checked;
    UpdateWatermarkUsability();
    if (checked)
        PrepareImageMarkFile();
    on_watermarkChanged();
}

void MvVideoEditor::on_edtWatermarkTextEdited(const QString& text) {
    if (!m_loaded)
        return;
    m_watermark.text = text;
    if (GenTextMarkFile())
        on_watermarkChanged();
}

void MvVideoEditor::on_btnWatermarkTextFontClicked() {
    if (!m_loaded)
        return;
    // The chooser works on a copy, so cancelling leaves the font in use untouched.
    QFont font = m_watermark.font;
    if (!MvWatermarkChoosers::chooseFont(this, font))
        return;
    m_watermark.font = font;
    if (GenTextMarkFile())
        on_watermarkChanged();
}

void MvVideoEditor::on_btnWatermarkTextColorClicked() {
    if (!m_loaded)
        return;
    QColor color = m_watermark.color;
    if (!MvWatermarkChoosers::chooseColor(this, color, customColors()))
        return;
    m_watermark.color = color;
    // A new colour does not change how much room the text takes. While the flag is up,
    // GenTextMarkFile() redraws the picture but leaves the size alone, so a size the user has set
    // by hand is kept.
    m_colorChanging = true;
    GenTextMarkFile();
    on_watermarkChanged();
    m_colorChanging = false;
}

void MvVideoEditor::on_btnWatermarkPicSelClicked() {
    if (!m_loaded)
        return;
    const QString path = MvWatermarkChoosers::choosePicture(this, m_watermark.picturePath);
    if (path.isEmpty())
        return;
    m_watermark.picturePath = path;
    m_ui->edtWatermarkPic->setText(path);
    PrepareImageMarkFile();
    on_watermarkChanged();
}

bool MvVideoEditor::GenTextMarkFile() {
    // Draws the current text into the editor's own file and fits the rectangle to it. The path
    // stays the same while the content changes, so callers follow up with on_watermarkChanged() to
    // have the record passed on again even if no spin box moved.
    if (m_watermark.textImagePath.isEmpty())
        m_watermark.ensureTextImagePath();
    const QSize text = MvWatermarkPicture::renderText(m_watermark.text, m_watermark.font,
                                                      m_watermark.color, m_watermark.textImagePath);
    // `text` is the size of the drawn picture here, not the words. With nothing drawn there is
    // nothing to fit, but true is still returned so that the caller updates the record, which
    // matters when the user has just deleted the last character.
    if (m_colorChanging || text.isEmpty())
        return true;
    const AVWaterMark& mark = m_input->watermark;
    const QSize size = MvWatermarkPicture::fitText(text, m_output ? m_output->aspectNum : 0,
                                                   m_output ? m_output->aspectDen : 0,
                                                   outputSpace(), mark.left, mark.top);
    // The size reaches the record through the spin boxes' handlers, not by assignment here; with
    // these signals blocked the picture would keep its old rectangle.
    m_ui->spinWatermarkWidth->setValue(size.width());
    m_ui->spinWatermarkHeight->setValue(size.height());
    return true;
}

bool MvVideoEditor::PrepareImageMarkFile() {
    const AVWaterMark& mark = m_input->watermark;
    // The same as for text, but the size comes from the chosen picture, the output space and the
    // present position.
    const QSize size =
        MvWatermarkPicture::fitPicture(m_watermark.picturePath, outputSpace(), mark.left, mark.top);
    m_ui->spinWatermarkWidth->setValue(size.width());
    m_ui->spinWatermarkHeight->setValue(size.height());
    return true;
}

void MvVideoEditor::on_spinWatermarkLeftChanged(int value) {
    // Unlike the crop page, the helper gets the follow-up as a function and calls it itself, so
    // this slot has no result to test. The other three edges do the same.
    if (m_loaded)
        m_watermarkPlace->edgeEdited(MvCropPage::Edge::Left, value, m_input->watermark,
                                     outputSpace(), [this] { on_watermarkChanged(); });
}

void MvVideoEditor::on_spinWatermarkTopChanged(int value) {
    if (m_loaded)
        m_watermarkPlace->edgeEdited(MvCropPage::Edge::Top, value, m_input->watermark,
                                     outputSpace(), [this] { on_watermarkChanged(); });
}

void MvVideoEditor::on_spinWatermarkWidthChanged(int value) {
    if (m_loaded)
        m_watermarkPlace->edgeEdited(MvCropPage::Edge::Width, value, m_input->watermark,
                                     outputSpace(), [this] { on_watermarkChanged(); });
}

void MvVideoEditor::on_spinWatermarkHeightChanged(int value) {
    if (m_loaded)
        m_watermarkPlace->edgeEdited(MvCropPage::Edge::Height, value, m_input->watermark,
                                     outputSpace(), [this] { on_watermarkChanged(); });
}

void MvVideoEditor::on_spinWatermarkTransparentChanged(int value) {
    if (!m_loaded)
        return;
    m_input->watermark.transparency = value;
    on_watermarkChanged();
}

void MvVideoEditor::onOutVideoFocusRectChanged(const QRect& rect) {
    if (!m_loaded)
        return;
    // The dragged rectangle takes the same path as typed numbers. QRect's right() and bottom() are
    // the last pixels inside, hence the + 1: left 10 and right 109 make a width of 100.
    m_ui->spinWatermarkLeft->setValue(rect.left());
    m_ui->spinWatermarkTop->setValue(rect.top());
    m_ui->spinWatermarkWidth->setValue(rect.right() - rect.left() + 1);
    m_ui->spinWatermarkHeight->setValue(rect.bottom() - rect.top() + 1);
}

void MvVideoEditor::on_watermarkChanged() {
    if (!m_loaded)
        return;
    AVWaterMark& mark = m_input->watermark;
    // The path is worked out anew each time, as the switch, mode, text or file may have changed
    // since. This has to come before the record is handed to the preview, which would otherwise
    // get the previous file.
    MvWatermarkPicture::pointRecordAt(mark, m_watermark.pathBytes, usableWatermarkPath());
    m_preview->setWatermark(mark);
}

void MvVideoEditor::on_watermarkReset() {
    if (!m_loaded)
        return;
    m_ui->chkWatermarkEnable->setChecked(false);
    for (QRadioButton* radio : {m_ui->radioWatermarkText, m_ui->radioWatermarkPic}) {
        // Qt does not let the checked button of an exclusive group be unchecked, so the
        // exclusiveness is lifted for a moment. The signals are blocked because the toggled slots
        // would set the mode and size a picture that is being discarded.
        const QSignalBlocker block(radio);
        radio->setAutoExclusive(false);
        radio->setChecked(false);
        radio->setAutoExclusive(true);
    }
    m_ui->edtWatermarkText->clear();
    m_ui->edtWatermarkPic->clear();
    // Height and width first, so left and top are free to go to 0.
    m_ui->spinWatermarkWidth->setValue(0);
    m_ui->spinWatermarkHeight->setValue(0);
    m_ui->spinWatermarkLeft->setValue(0);
    m_ui->spinWatermarkTop->setValue(0);
    m_ui->spinWatermarkTransparent->setValue(50);
    // A default-built helper supplies the initial values, so they are defined in one place. They
    // are copied one by one: textImagePath and pathBytes are left out, since the editor goes on
    // using its file and the record may point into those bytes. The text is needed here because
    // clear() does not send textEdited.
    const MvWatermarkHelper fresh;
    m_watermark.enabled = fresh.enabled;
    m_watermark.textMode = fresh.textMode;
    m_watermark.text = fresh.text;
    m_watermark.font = fresh.font;
    m_watermark.color = fresh.color;
    m_watermark.picturePath = fresh.picturePath;
    UpdateWatermarkUsability();
    on_watermarkChanged();
}

// ---- resets --------------------------------------------------------------------------------

void MvVideoEditor::on_effectReset() {
    if (!m_loaded)
        return;
    for (QSlider* slider :
         {static_cast<QSlider*>(m_ui->sliderBrightness),
          static_cast<QSlider*>(m_ui->sliderContrast),
          static_cast<QSlider*>(m_ui->sliderSaturation), static_cast<QSlider*>(m_ui->sliderHue)})
        slider->setValue(0);
    // The initial state depends on the source: deinterlacing is on for interlaced media and off
    // otherwise.
    m_ui->chkDeinterlacing->setChecked(m_input->mediaInfo.interlaced != 0);
    m_ui->chkApplyToAll->setChecked(false);
    m_ui->outputVolume->setValue(100);
    // Needed even if no slider moved: a stored brightness of 0.4 is shown as 0, so setting 0 sends
    // no signal and only this call replaces the fraction in the record.
    on_effectChanged();
}

void MvVideoEditor::on_trimReset() {
    if (!m_loaded)
        return;
    // The start goes first, because the length may not exceed the duration minus the start. With a
    // duration of 100 and a section from 10 to 30, the start at 0 gives a length of 30, and the
    // end at 100 then gives 100. With the start still at 10, a length of 100 would be cut to 90.
    m_ui->tmTrimStart->setTime(QTime(0, 0));
    m_ui->tmTrimEnd->setTime(timeOf(duration()));
    m_ui->tmTrimLength->setTime(timeOf(duration()));
    UpdateTrimRange();
}

void MvVideoEditor::resetCurrentPage() {
    // Pages are compared as widgets, not by index, because setAudioMode() removes tabs and so
    // shifts the numbers. A page not named here has nothing that is reset.
    QWidget* page = m_ui->tabVideoEdit->currentWidget();
    if (page == m_ui->pageEffect)
        on_effectReset();
    else if (page == m_ui->pageTrim)
        on_trimReset();
    else if (page == m_ui->pageCrop)
        on_cropReset();
    else if (page == m_ui->pageWatermark)
        on_watermarkReset();
}

void MvVideoEditor::resetAll() {
    on_effectReset();
    on_trimReset();
    on_cropReset();
    on_watermarkReset();
}

// ---- comparing and writing back ------------------------------------------------------------

bool MvVideoEditor::isParamsChanged() {
    // m_item is a plain pointer, so the model is asked whether it still holds the item before
    // anything is read through it. Where a comparison is not possible the answer is "unchanged".
    if (!m_model || !m_item || !m_loaded || !m_model->isItemValid(m_item))
        return false;
    const CIInput* theirs = m_item->input();
    const MvCropHelper* crop = m_item->mvCropHelper();
    const MvWatermarkHelper* helper = m_item->mvWatermarkHelper();
    if (!theirs || !crop || !helper)
        return false;
    const CIInput& mine = *m_input;
    if (mine.crop.height != theirs->crop.height || mine.crop.width != theirs->crop.width ||
        mine.crop.left != theirs->crop.left || mine.crop.top != theirs->crop.top ||
        mine.zoomMode != theirs->zoomMode)
        return true;
    // The ratio mode only counts while the ratio is kept; a different mode behind a switched-off
    // option has no effect on the item.
    if (m_keepAspectRatio != crop->keepAspectRatio ||
        (m_keepAspectRatio && m_aspectRatioMode != crop->aspectMode))
        return true;
    // An untrimmed item holds a length of 0; the editor holds the duration.
    const double theirLength = ffTrimmedLength(theirs->trimLength, theirs->mediaInfo.duration);
    // Exact comparison of the numbers works because Init() copies the record bit by bit and keeps
    // the controls from writing back rounded values. Deinterlacing is compared as yes or no, since
    // the editor writes 1 for what may be any non-zero value in the item.
    if (mine.effect.brightness != theirs->effect.brightness ||
        mine.effect.contrast != theirs->effect.contrast ||
        (mine.effect.deinterlace != 0) != (theirs->effect.deinterlace != 0) ||
        mine.effect.hue != theirs->effect.hue ||
        mine.effect.saturation != theirs->effect.saturation ||
        mine.effect.volume != theirs->effect.volume || mine.trimStart != theirs->trimStart ||
        mine.trimLength != theirLength)
        return true;
    const AVWaterMark& a = mine.watermark;
    const AVWaterMark& b = theirs->watermark;
    // The two records point to different buffers even for the same file, so the text of the paths
    // is compared, not the pointers. A null pointer counts as an empty path.
    QByteArray pathA = a.file ? QByteArray(a.file) : QByteArray();
    // The editor's own text picture stands for the item's.
    if (!pathA.isEmpty() && pathA == m_watermark.textImagePath.toUtf8())
        pathA = helper->textImagePath.toUtf8();
    const QByteArray pathB = b.file ? QByteArray(b.file) : QByteArray();
    if (a.height != b.height || pathA != pathB || a.transparency != b.transparency ||
        a.width != b.width || a.left != b.left || a.top != b.top)
        return true;
    return m_watermark.enabled != helper->enabled || m_watermark.text != helper->text ||
           m_watermark.picturePath != helper->picturePath || m_watermark.font != helper->font ||
           m_watermark.color != helper->color;
}

bool MvVideoEditor::GetEditParams(const QModelIndex& index, bool& applyToAll) {
    auto* model = qobject_cast<MvVideoModel*>(const_cast<QAbstractItemModel*>(index.model()));
    MvVideoModelItem* item = model ? model->itemByModelIndex(index) : nullptr;
    if (!item)
        return false;
    CIInput* input = item->input();
    MvCropHelper* crop = item->mvCropHelper();
    MvWatermarkHelper* helper = item->mvWatermarkHelper();
    if (!input || !crop || !helper || !m_loaded)
        return false;
    // Overwrites the item's whole record, including its watermark pointer, which for the moment
    // leads to the editor's bytes. That must not last, since the item outlives the editor; `file`
    // is set again below.
    std::memcpy(input, m_input.get(), sizeof(CIInput));
    crop->keepAspectRatio = m_keepAspectRatio;
    crop->aspectMode = m_aspectRatioMode;
    helper->enabled = m_watermark.enabled;
    helper->textMode = m_watermark.textMode;
    helper->text = m_watermark.text;
    helper->font = m_watermark.font;
    helper->color = m_watermark.color;
    helper->picturePath = m_watermark.picturePath;
    helper->pathBytes = m_watermark.pathBytes;
    // What the watermark would show when on, also while it is off: the item keeps its text
    // with the picture drawn of it, and the place sized for it.
    const bool hasPicture =
        !MvWatermarkPicture::usablePath(true, m_watermark.textMode, m_watermark.text,
                                        m_watermark.textImagePath, m_watermark.picturePath)
             .isEmpty();
    if (hasPicture && m_watermark.textMode) {
        // The item gets the text picture the editor drew, in a file of its own.
        helper->ensureTextImagePath();
        helper->copyTextImageFrom(m_watermark);
        helper->pathBytes = helper->textImagePath.toUtf8();
    }
    // A switched-off watermark keeps its text, picture and place in the helper, but the record
    // gets a null file, so switching it on later finds everything still there.
    const bool usable = hasPicture && m_watermark.enabled;
    // Taken only now that pathBytes has its final content: a later assignment to the byte array
    // could free the buffer this pointer leads to.
    input->watermark.file = usable ? helper->pathBytes.constData() : nullptr;
    if (hasPicture)
        MvWatermarkPicture::storeRelativeRect(*helper, input->watermark, outputSpace());
    // Only reported, not acted on: writing the settings to further items is left to the caller.
    applyToAll = m_ui->chkApplyToAll->isChecked();
    return true;
}

// ---- keys and language -------------------------------------------------------------------

bool MvVideoEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Enter is swallowed here; otherwise it would travel on from the line edit to the dialog and
    // press its default button. Other keys return false and reach the field as usual.
    if (watched == m_ui->edtWatermarkText)
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    QSpinBox* horizontal = nullptr;
    QSpinBox* vertical = nullptr;
    if (watched == m_ui->wdgOrgVideo) {
        horizontal = m_ui->spinCropLeft;
        vertical = m_ui->spinCropTop;
    } else if (watched == m_ui->wdgOutVideo) {
        horizontal = m_ui->spinWatermarkLeft;
        vertical = m_ui->spinWatermarkTop;
    } else {
        return QFrame::eventFilter(watched, event);
    }
    // The spin boxes are moved rather than the rectangle itself, so that an arrow key passes
    // through the same limits and handlers as a typed value. The result decides whether the viewer
    // still gets the key.
    return mvNudgeByArrowKey(key, horizontal, vertical);
}

void MvVideoEditor::retranslateUi() {
    // The generated function only knows the form's own texts, so the combo boxes filled in code
    // and the tool tip have to be redone after it.
    m_ui->retranslateUi(this);
    fillCombos();
    m_ui->previewVolume->setToolTip(tr("%1%").arg(m_ui->previewVolume->value()));
    // The form's texts put "00:00:00" back into the time labels: show the times again.
    if (m_loaded) {
        UpdatePlayPos(m_ui->trimSeekingBar->value(), duration());
        UpdateTrimRange();
    }
}

void MvVideoEditor::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QFrame::changeEvent(event);
}
