/*
 * Runs an edit panel for one video item on a private copy of its settings. setEditItem resolves
 * the item to its records, loadSettings copies them into m_input and m_watermark, and
 * updateControls pushes that copy into the widgets and sizes the two viewers. From then on a
 * control's slot changes the copy, passes it to the preview if a session is open and emits
 * editSettingChanged. The item itself is written by applyEditParams, or through the model by the
 * apply-to-all button. Each group of controls has a guard flag that is raised while code fills its
 * widgets, so that filling them is not mistaken for user edits.
 */
#include "MvVideoEditorEx.h"

#include "LxMessageBox.h"
#include "LxPlaySeekingBar.h"
#include "LxResourceMgr.h"
#include "LxSlider.h"
#include "LxVideoOperationViewer.h"
#include "MvArrowNudge.h"
#include "MvCropEditRules.h"
#include "MvCropHelper.h"
#include "MvCropPage.h"
#include "MvEditFormat.h"
#include "MvMergedItem.h"
#include "MvPreviewController.h"
#include "MvProfileItem.h"
#include "MvProfileModel.h"
#include "MvTrimItem.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "MvWatermarkChoosers.h"
#include "MvWatermarkPicture.h"
#include "MvWatermarkPlace.h"
#include "ui_MvVideoEditorEx.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyle>

#include <cstring>
#include <numeric>

namespace {

// Sets a value without running the value's handlers' work: the caller holds the guard.
class GuardScope {
public:
    // Remembers the flag's value before raising it. When a scope opens while the flag is already
    // true, its end leaves the flag true for the outer scope instead of clearing it too early.
    explicit GuardScope(bool& flag)
        : m_flag(flag)
        , m_previous(flag) {
        m_flag = true;
    }
    // Runs on every way out of the block, early returns included, so a guard cannot stay raised
    // and leave its controls without effect.
    ~GuardScope() { m_flag = m_previous; }
    // A copy would restore the flag a second time, possibly after another scope has raised it.
    GuardScope(const GuardScope&) = delete;
    GuardScope& operator=(const GuardScope&) = delete;

private:
    // Refers to the caller's flag rather than holding a copy, so the flag must outlive the scope.
    // The guards used here are members of the editor.
    bool& m_flag;
    bool m_previous;
};

// The smallest crop in source pixels. It bounds the crop spin boxes and the rectangle drawn in the
// source viewer, and the output viewer gets it as the minimum for the watermark rectangle as well.
const QSize kSmallestCrop(16, 16);

// The channel count of the audio stream the record selects, or -1 when it lists none.
int selectedChannels(const CIInput& input) {
    // The stream number means two things. With extra audio it is an index into extraAudio, so 2 is
    // the third entry; without it, it is a stream id to be looked up, so 2 is the stream whose id
    // is 2, wherever it stands in the list.
    if (input.hasExtraAudio) {
        // A negative selection falls back to the first extra entry.
        const int entry = input.audioStream < 0 ? 0 : input.audioStream;
        // Only the first audio stream of the chosen extra entry counts. An index past the end or
        // an entry without audio gives -1.
        if (entry < input.extraAudioCount && input.extraAudio[entry].info.audioCount > 0)
            return input.extraAudio[entry].info.audio[0].channels;
        return -1;
    }
    // The scan ends after 64 entries even when audioCount claims more.
    for (int i = 0; i < input.mediaInfo.audioCount && i < 64; ++i) {
        if (input.mediaInfo.audio[i].id == input.audioStream)
            return input.mediaInfo.audio[i].channels;
    }
    // No stream has the selected id; updateSourceInfo then shows the channel title without a
    // number.
    return -1;
}

} // namespace

// The set is created on the first call and lives until the program ends, so all editors share it
// and colours kept in it are still there the next time a colour is chosen.
MvCustomColors& MvVideoEditorEx::customColors() {
    static MvCustomColors colors;
    return colors;
}

// Builds the panel in a fixed order: widgets, zeroed record, page helpers, combo entries,
// connections, then the state without an item. The helpers and the connections need the widgets,
// and set3DSettings looks for an entry that fillCombos has to add first.
MvVideoEditorEx::MvVideoEditorEx(QWidget* parent)
    : QFrame(parent)
    , m_ui(new Ui::MvVideoEditorEx)
    , m_input(std::make_unique<CIInput>()) {
    m_ui->setupUi(this);
    // Until an item is loaded the record is all zeros, so that code running before that, such as
    // fillCombos reading zoomMode, finds defined values.
    std::memset(m_input.get(), 0, sizeof(CIInput));
    // The crop helper works on the four spin boxes and the source viewer, and is handed the crop
    // guard. That is why the crop spin box slots below do not test m_guardCrop themselves.
    m_cropPage = std::make_unique<MvCropPage>(
        MvCropPage::Controls{m_ui->spinCropLeft, m_ui->spinCropTop, m_ui->spinCropWidth,
                             m_ui->spinCropHeight, m_ui->frmOrgVideoViewer},
        kSmallestCrop, MvCropPage::OwnWrites::PageGuard, m_guardCrop);
    // The same kind of control set, but on the output viewer: watermark numbers are in output
    // pixels, crop numbers in source pixels.
    m_watermarkPlace = std::make_unique<MvWatermarkPlace>(
        MvCropPage::Controls{m_ui->spinWatermarkLeft, m_ui->spinWatermarkTop,
                             m_ui->spinWatermarkWidth, m_ui->spinWatermarkHeight,
                             m_ui->frmOutVideoViewer},
        &m_guardWatermark);
    // This editor draws its text watermark into a picture file under this path. The destructor
    // removes the file.
    m_watermark.ensureTextImagePath();
    // Must come before set3DSettings below, which selects the anaglyph entry with data 12.
    fillCombos();
    // Room the dialog gains goes to the pictures, not to the settings.
    for (QWidget* viewer : {m_ui->frmOrgVideoViewer, m_ui->frmOutVideoViewer})
        viewer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_ui->layoutEditorEx->setStretchFactor(m_ui->frmPreviewArea, 1);
    reserveInfoWidth();

    m_ui->btnPlay->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    m_ui->btnPause->setIcon(style()->standardIcon(QStyle::SP_MediaPause));
    m_ui->btnStepFrame->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    m_ui->btnStop->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    m_ui->btnSpeakerOn->setIcon(style()->standardIcon(QStyle::SP_MediaVolume));
    m_ui->btnSpeakerOff->setIcon(style()->standardIcon(QStyle::SP_MediaVolumeMuted));

    connect(m_ui->btn3D, &QToolButton::clicked, this, &MvVideoEditorEx::onShow3DPage);
    connect(m_ui->btnCrop, &QToolButton::clicked, this, &MvVideoEditorEx::onShowCropPage);
    connect(m_ui->btnEffect, &QToolButton::clicked, this, &MvVideoEditorEx::onShowEffectPage);
    connect(m_ui->btnWatermark, &QToolButton::clicked, this, &MvVideoEditorEx::onShowWatermarkPage);
    connect(m_ui->btnAudio, &QToolButton::clicked, this, &MvVideoEditorEx::onShowAudioPage);
    // Filling the list in code changes the index too; m_guardChildList keeps those changes from
    // reloading the record.
    connect(m_ui->cmbChildItem, &QComboBox::currentIndexChanged, this,
            &MvVideoEditorEx::onPreviewChildItemChanged);
    connect(m_ui->btnApplyToAll, &QPushButton::clicked, this,
            &MvVideoEditorEx::onBtnApplyToAllClicked);
    connect(m_ui->btnRestoreDefaults, &QPushButton::clicked, this,
            &MvVideoEditorEx::onBtnRestoreDefaultsClicked);

    connect(m_ui->btnPlay, &QToolButton::clicked, this, &MvVideoEditorEx::onBtnPlayClicked);
    connect(m_ui->btnPause, &QToolButton::clicked, this, &MvVideoEditorEx::onBtnPauseClicked);
    connect(m_ui->btnStepFrame, &QToolButton::clicked, this,
            &MvVideoEditorEx::onBtnStepFrameClicked);
    connect(m_ui->btnStop, &QToolButton::clicked, this, &MvVideoEditorEx::onBtnStopClicked);
    connect(m_ui->btnSpeakerOn, &QToolButton::clicked, this,
            &MvVideoEditorEx::onBtnSpeakerOnClicked);
    connect(m_ui->btnSpeakerOff, &QToolButton::clicked, this,
            &MvVideoEditorEx::onBtnSpeakerOffClicked);
    connect(m_ui->previewVolume, &QSlider::valueChanged, this,
            &MvVideoEditorEx::onPreviewVolumeChanged);
    // Qt emits actionTriggered before the slider's value changes and valueChanged after it. The
    // first slot can therefore note that the user is acting on the bar before the second one
    // receives the new position.
    connect(m_ui->playSeekingBar, &QSlider::actionTriggered, this,
            &MvVideoEditorEx::onPlaySeekingBarPlayPosPreChanged);
    connect(m_ui->playSeekingBar, &QSlider::valueChanged, this,
            &MvVideoEditorEx::onPlaySeekingBarPlayPosChanged);

    connect(m_ui->chk3DEnable, &QCheckBox::stateChanged, this,
            &MvVideoEditorEx::on3DEnableStateChanged);
    // When the choice moves from one button to the other, both emit toggled and the slot runs
    // twice. It reads the widgets afresh each time, so the second run settles on the final state.
    connect(m_ui->radio3DAnaglyph, &QRadioButton::toggled, this,
            &MvVideoEditorEx::on3DOutputTypeChanged);
    connect(m_ui->radio3DSplitScreen, &QRadioButton::toggled, this,
            &MvVideoEditorEx::on3DOutputTypeChanged);
    connect(m_ui->slider3DDepth, &QSlider::valueChanged, this,
            &MvVideoEditorEx::onSlider3DDepthChanged);
    connect(m_ui->spin3DDepth, &QSpinBox::valueChanged, this,
            &MvVideoEditorEx::onSpin3DDepthChanged);
    connect(m_ui->cmb3DAnaglyph, &QComboBox::currentIndexChanged, this,
            &MvVideoEditorEx::on3DSettingChanged);
    for (QRadioButton* radio :
         {m_ui->radio3DSide, m_ui->radio3DSideHalf, m_ui->radioTopBottom, m_ui->radioTopBottomHalf})
        connect(radio, &QRadioButton::toggled, this, &MvVideoEditorEx::on3DSettingChanged);
    connect(m_ui->chk3DSwitchLR, &QCheckBox::stateChanged, this,
            &MvVideoEditorEx::on3DSettingChanged);

    connect(m_ui->spinCropLeft, &QSpinBox::valueChanged, this,
            &MvVideoEditorEx::onSpinCropLeftChanged);
    connect(m_ui->spinCropTop, &QSpinBox::valueChanged, this,
            &MvVideoEditorEx::onSpinCropTopChanged);
    connect(m_ui->spinCropWidth, &QSpinBox::valueChanged, this,
            &MvVideoEditorEx::onSpinCropWidthChanged);
    connect(m_ui->spinCropHeight, &QSpinBox::valueChanged, this,
            &MvVideoEditorEx::onSpinCropHeightChanged);
    connect(m_ui->cmbZoomMode, &QComboBox::currentIndexChanged, this,
            &MvVideoEditorEx::onZoomModeCurrendIndexChanged);
    connect(m_ui->chkKeepAspectRatio, &QCheckBox::stateChanged, this,
            &MvVideoEditorEx::onKeepAspectRatioStateChanged);
    connect(m_ui->cmbAspectRatioMode, &QComboBox::currentIndexChanged, this,
            &MvVideoEditorEx::onAspectRatioModeCurrentIndexChanged);
    connect(m_ui->frmOrgVideoViewer, &LxVideoOperationViewer::focusRectChanged, this,
            &MvVideoEditorEx::onOrgVideoFocusRectChanged);
    connect(m_ui->frmOutVideoViewer, &LxVideoOperationViewer::focusRectChanged, this,
            &MvVideoEditorEx::onOutVideoFocusRectChanged);

    connect(m_ui->chkWatermarkEnable, &QCheckBox::stateChanged, this,
            &MvVideoEditorEx::onChkWatermarkEnableStateChanged);
    connect(m_ui->radioWatermarkText, &QRadioButton::toggled, this,
            &MvVideoEditorEx::onRadioWatermarkTextToggled);
    connect(m_ui->radioWatermarkPic, &QRadioButton::toggled, this,
            &MvVideoEditorEx::onRadioWatermarkPicToggled);
    // textEdited is emitted for typing but not for setText, so filling the field from a record
    // does not redraw the text picture.
    connect(m_ui->edtWatermarkText, &QLineEdit::textEdited, this,
            &MvVideoEditorEx::onEdtWatermarkTextEdited);
    connect(m_ui->btnWatermarkTextFont, &QToolButton::clicked, this,
            &MvVideoEditorEx::onBtnWatermarkTextFontClicked);
    connect(m_ui->btnWatermarkTextColor, &QToolButton::clicked, this,
            &MvVideoEditorEx::onBtnWatermarkTextColorClicked);
    connect(m_ui->btnWatermarkPicSel, &QToolButton::clicked, this,
            &MvVideoEditorEx::onBtnWatermarkPicSelClicked);
    connect(m_ui->spinWatermarkLeft, &QSpinBox::valueChanged, this,
            &MvVideoEditorEx::onSpinWatermarkLeftChanged);
    connect(m_ui->spinWatermarkTop, &QSpinBox::valueChanged, this,
            &MvVideoEditorEx::onSpinWatermarkTopChanged);
    connect(m_ui->spinWatermarkWidth, &QSpinBox::valueChanged, this,
            &MvVideoEditorEx::onSpinWatermarkWidthChanged);
    connect(m_ui->spinWatermarkHeight, &QSpinBox::valueChanged, this,
            &MvVideoEditorEx::onSpinWatermarkHeightChanged);
    connect(m_ui->spinWatermarkTransparent, &QSpinBox::valueChanged, this,
            &MvVideoEditorEx::onSpinWatermarkTransparentChanged);

    connect(m_ui->sliderHue, &QSlider::valueChanged, this, &MvVideoEditorEx::onSliderHueChanged);
    connect(m_ui->spinHue, &QSpinBox::valueChanged, this, &MvVideoEditorEx::onSpinHueChanged);
    connect(m_ui->sliderContrast, &QSlider::valueChanged, this,
            &MvVideoEditorEx::onSliderContrastChanged);
    connect(m_ui->spinContrast, &QSpinBox::valueChanged, this,
            &MvVideoEditorEx::onSpinContrastChanged);
    connect(m_ui->sliderBrightness, &QSlider::valueChanged, this,
            &MvVideoEditorEx::onSliderBrightnessChanged);
    connect(m_ui->spinBrightness, &QSpinBox::valueChanged, this,
            &MvVideoEditorEx::onSpinBrightnessChanged);
    connect(m_ui->sliderSaturation, &QSlider::valueChanged, this,
            &MvVideoEditorEx::onSliderSaturationChanged);
    connect(m_ui->spinSaturation, &QSpinBox::valueChanged, this,
            &MvVideoEditorEx::onSpinSaturationChanged);
    connect(m_ui->chkDeinterlacing, &QCheckBox::stateChanged, this,
            &MvVideoEditorEx::onEffectSettingChanged);

    connect(m_ui->spinOutputVolume, &QSpinBox::valueChanged, this,
            &MvVideoEditorEx::onSpinOutputVolumeChanged);
    connect(m_ui->outputVolume, &QSlider::valueChanged, this,
            &MvVideoEditorEx::onSliderOutputVolumeChanged);

    // Starting state: no preview is running and the preview sound is on. The pause and muted
    // buttons take the place of their partners later.
    m_ui->btnPause->hide();
    m_ui->btnSpeakerOff->hide();
    m_ui->frmOrgVideoContainer->hide();
    m_ui->btnApplyToAll->hide();
    m_ui->cmbChildItem->hide();
    m_ui->btnStepFrame->setEnabled(false);
    m_ui->btnStop->setEnabled(false);
    // The first %1 is the placeholder and the last percent sign is plain text: a value of 80 reads
    // "80%".
    m_ui->previewVolume->setToolTip(tr("%1%").arg(m_ui->previewVolume->value()));

    // Type 0 puts the 3D page on its defaults. The slots are already connected at this point, and
    // the guard inside keeps them quiet.
    set3DSettings(0, 5, false);
    update3DUsability();
    // No item is loaded yet, so all setting pages start disabled.
    updateControls(true);
    showPageWidget(m_ui->page3D);

    // The viewers are watched for arrow keys that move the crop or the watermark, and the text
    // field for Enter; eventFilter tells them apart by object.
    m_ui->frmOrgVideoViewer->installEventFilter(this);
    m_ui->frmOutVideoViewer->installEventFilter(this);
    m_ui->edtWatermarkText->installEventFilter(this);
}

// The preview is closed while m_ui still exists, because the controller's signals end in slots
// that use the widgets. The text picture goes last, after the preview that may be showing it.
MvVideoEditorEx::~MvVideoEditorEx() {
    closePreview();
    delete m_ui;
    m_watermark.removeTextImage();
}

// ---- loading -----------------------------------------------------------------------------

bool MvVideoEditorEx::chooseTarget(MvVideoModelItem* item, int& childIndex, bool& hasChildren,
                                   Target& target) const {
    // Finds the records that the editor works on: input, crop options, watermark options and
    // output. childIndex goes both ways: a value outside the list, such as the -1 from
    // setEditItem, is replaced by the child actually chosen. The result is true only when all four
    // records were found.
    target = Target();
    hasChildren = false;
    if (!item)
        return false;
    MvVideoModelItem* source = item;
    if (auto* merged = qobject_cast<MvMergedItem*>(item)) {
        const int count = merged->inputCount();
        if (count < 1)
            return false;
        // Without a usable index a merged item starts on its first video input, since a picture is
        // more useful to edit than sound alone; with no video input it starts on row 0.
        if (childIndex < 0 || childIndex >= count) {
            int row = -1;
            childIndex = merged->firstVideoInput(row) && row >= 0 ? row : 0;
        }
        source = merged->item(childIndex);
        hasChildren = true;
    } else if (auto* trim = qobject_cast<MvTrimItem*>(item); trim && trim->isMergeSegments()) {
        // Segments that are to be merged are edited one at a time, like the inputs of a merged
        // item. A trim item that does not merge them is treated as a plain item in the next
        // branch.
        const int count = trim->itemCount();
        if (count < 1)
            return false;
        if (childIndex < 0 || childIndex >= count)
            childIndex = 0;
        source = trim->item(childIndex);
        hasChildren = true;
    } else if (!item->input()) {
        // A plain item is its own source, so it must have an input record.
        return false;
    }
    if (!source)
        return false;
    // These pointers still belong to the source item. loadSettings copies from them and
    // isParamsChanged only reads them.
    target.input = source->input();
    target.crop = source->mvCropHelper();
    target.watermark = source->mvWatermarkHelper();

    // The settings come from the child but the output comes from the item being edited, so each
    // child of a merged row is shown in the row's common output format.
    if (item->outputCount(false) > 0) {
        target.output = item->output(0, false);
    } else if (MvVideoModelItem* parent = item->parentItem()) {
        // An item without an output of its own may borrow the parent's, but only where the parent
        // joins its children into one result: an input inside a merged item, or a segment inside a
        // trim item that merges. Elsewhere target.output stays empty and the call fails.
        const bool mergedParent = parent->itemType() == MvVideoModelItem::Type_MergedItem &&
                                  item->itemType() == MvVideoModelItem::Type_MediaInput;
        const auto* trimParent = qobject_cast<const MvTrimItem*>(parent);
        const bool trimSegment = trimParent && trimParent->isMergeSegments() &&
                                 item->itemType() == MvVideoModelItem::Type_TrimMediaItem;
        if (mergedParent || trimSegment)
            target.output = parent->output(0, false);
    }
    // One absent record is enough to refuse the item, so code that runs after a successful load
    // can use the targets without further tests.
    return target.input && target.crop && target.watermark && target.output;
}

// Fills the editor's private state from the chosen item. On failure m_input is left as it was,
// while m_childIndex and m_hasChildren may already have changed; callers store the result in
// m_loaded, which keeps the handlers from using the stale record.
bool MvVideoEditorEx::loadSettings() {
    Target target;
    if (!chooseTarget(m_item, m_childIndex, m_hasChildren, target))
        return false;
    // A byte copy duplicates pointers but not what they point to. That includes watermark.file,
    // which is set up again further down with this editor's own path bytes.
    std::memcpy(m_input.get(), target.input, sizeof(CIInput));
    // A length that stands for the whole source is replaced by the real duration, because
    // updateControls adds it to trimStart. With a start of 0 and a duration of 60000 the usable
    // part of the bar is 0 to 60000.
    if (ffTrimIsWhole(m_input->trimLength))
        m_input->trimLength = m_input->mediaInfo.duration;
    // This is the item's own output record, not a copy. It has to stay alive while the item is
    // loaded here, and the editor does not free it.
    m_output = target.output;
    m_keepAspectRatio = target.crop->keepAspectRatio;
    m_aspectRatioMode = target.crop->aspectMode;

    // The fields are taken over one by one instead of assigning the whole helper, because
    // textImagePath must keep naming this editor's file and not the item's.
    const MvWatermarkHelper& from = *target.watermark;
    m_watermark.enabled = from.enabled;
    m_watermark.textMode = from.textMode;
    m_watermark.text = from.text;
    m_watermark.font = from.font;
    m_watermark.color = from.color;
    // The path has to be there before the picture can be copied to it on the next line.
    m_watermark.ensureTextImagePath();
    if (!m_watermark.copyTextImageFrom(from)) {
        // The item has no text picture on disk: draw it again rather than keep another
        // item's picture under this editor's file.
        QFile::remove(m_watermark.textImagePath);
        // With an empty text the file stays absent after the removal above.
        if (!m_watermark.text.isEmpty())
            MvWatermarkPicture::renderText(m_watermark.text, m_watermark.font, m_watermark.color,
                                           m_watermark.textImagePath);
    }
    m_watermark.picturePath = from.picturePath;
    m_watermark.xRatio = from.xRatio;
    m_watermark.yRatio = from.yRatio;
    m_watermark.widthRatio = from.widthRatio;
    m_watermark.heightRatio = from.heightRatio;
    // Decides from the switch, the mode, the text and the two files which picture the record
    // refers to. It comes after all of these have been copied, or the decision would rest on the
    // previous item.
    MvWatermarkPicture::pointRecordAt(
        m_input->watermark, m_watermark.pathBytes,
        MvWatermarkPicture::usablePath(m_watermark.enabled, m_watermark.textMode, m_watermark.text,
                                       m_watermark.textImagePath, m_watermark.picturePath));
    // Brings a stored crop inside the source frame and up to the smallest size before any control
    // shows it. Sound-only sources are skipped, as they have no frame to clamp to.
    if (m_input->mediaInfo.hasVideo)
        m_input->crop = MvCropEditRules::clampedCrop(m_input->crop, sourceSize(), kSmallestCrop);
    return true;
}

// Entry point for showing an item. A null item, or one without a model, is refused and the item
// shown before stays in place; an item whose records cannot be found becomes current, but the
// panel goes to its cleared state.
bool MvVideoEditorEx::setEditItem(MvVideoModelItem* item) {
    if (!item || !item->model())
        return false;
    m_item = item;
    m_model = item->model();
    // Asks chooseTarget to pick the starting child.
    m_childIndex = -1;
    m_hasChildren = false;
    {
        // Clearing the list changes its current index, which would otherwise arrive at
        // onPreviewChildItemChanged.
        GuardScope guard(m_guardChildList);
        m_ui->cmbChildItem->clear();
    }
    m_loaded = loadSettings();
    if (m_loaded && m_hasChildren) {
        GuardScope guard(m_guardChildList);
        // A merged item counts its inputs and a merging trim item its segments; these are the same
        // counts that chooseTarget checks the index against.
        const int count = item->itemType() == MvVideoModelItem::Type_MergedItem
                              ? qobject_cast<MvMergedItem*>(item)->inputCount()
                              : item->itemCount();
        for (int row = 0; row < count; ++row) {
            // A missing child still gets a row, with an empty name, so that a row number in the
            // list stays equal to the child's index.
            const QString name = item->item(row) ? item->item(row)->name() : QString();
            m_ui->cmbChildItem->addItem(name);
            m_ui->cmbChildItem->setItemData(row, name, Qt::ToolTipRole);
        }
        // Shows the child that chooseTarget settled on. The guard is still held, so the record
        // just loaded is not loaded a second time.
        m_ui->cmbChildItem->setCurrentIndex(m_childIndex);
    }
    // Runs in both cases: a failed load has to empty the panel, or it would go on showing the
    // previous item.
    updateControls(!m_loaded);
    return m_loaded;
}

// The frame of the loaded source, and so the coordinate space of the crop rectangle.
QSize MvVideoEditorEx::sourceSize() const {
    return QSize(m_input->mediaInfo.width, m_input->mediaInfo.height);
}

// The coordinate space of the watermark rectangle. updateControls sets both numbers from the
// record and the output, so they are current only after it has run for the loaded item.
QSize MvVideoEditorEx::outputSpace() const {
    return QSize(m_outputWidth, m_outputHeight);
}

// Brings the whole panel in line with the state. With cleared set it disables the pages and
// empties the displays; otherwise it shows the loaded record in the controls first, then measures
// the viewers and gives them their pictures and rectangles. It expects loadSettings to have
// succeeded in the second case, since it uses m_output and m_input.
void MvVideoEditorEx::updateControls(bool cleared) {
    LxVideoOperationViewer* org = m_ui->frmOrgVideoViewer;
    LxVideoOperationViewer* out = m_ui->frmOutVideoViewer;
    if (cleared) {
        // Dropped first, so that slots set off by the changes below do not write to the record.
        m_loaded = false;
        updatePageUsability(true);
        clearInfoLabels();
        m_ui->cmbChildItem->hide();
        m_ui->btnPlay->setEnabled(false);
        m_ui->playSeekingBar->setRange(0, 1);
        m_ui->playSeekingBar->setUsableRange(0, 0);
        m_ui->playSeekingBar->setValue(0);
        m_ui->labelPlayPosition->setText(QStringLiteral("00:00:00/00:00:00"));
        m_ui->playSeekingBar->setEnabled(false);
        org->setShowFocusZone(false);
        out->setShowFocusZone(false);
        org->setShowStaticPicture(false, QString());
        out->setShowStaticPicture(false, QString());
        return;
    }
    const CIInput& in = *m_input;
    const bool hasVideo = in.mediaInfo.hasVideo != 0;
    updatePageUsability(false);
    updateSourceInfo();
    updateOutputInfo();
    m_ui->cmbChildItem->setVisible(m_hasChildren);
    m_ui->btnPlay->setEnabled(true);

    const int duration = int(in.mediaInfo.duration);
    const int trimStart = int(in.trimStart);
    // Range first, then usable part, then value: a slider clamps its value to the range it has, so
    // a start of 5000 would be cut short by the range 0 to 1 left from the cleared state.
    m_ui->playSeekingBar->setRange(0, duration);
    m_ui->playSeekingBar->setUsableRange(trimStart, int(in.trimStart + in.trimLength));
    m_ui->playSeekingBar->setValue(trimStart);
    m_ui->labelPlayPosition->setText(MvEditFormat::timeText(trimStart) + QLatin1Char('/') +
                                     MvEditFormat::timeText(duration));
    // Nothing can be sought without a running preview; onPreviewStarted enables the bar.
    m_ui->playSeekingBar->setEnabled(false);

    // The guard inside blocks the 3D slots, so the enabled states have to be updated by a separate
    // call.
    set3DSettings(in.video3D.type, in.video3D.depth, in.video3D.switchLeftRight != 0);
    update3DUsability();
    fillCropControls();
    {
        // onEffectSettingChanged reads all four sliders at once. Without the guard, setting the
        // brightness would store the contrast, saturation and hue still shown from the previous
        // item over the values just loaded.
        GuardScope guard(m_guardEffect);
        m_ui->sliderBrightness->setValue(int(in.effect.brightness));
        m_ui->spinBrightness->setValue(int(in.effect.brightness));
        m_ui->sliderContrast->setValue(int(in.effect.contrast));
        m_ui->spinContrast->setValue(int(in.effect.contrast));
        m_ui->sliderSaturation->setValue(int(in.effect.saturation));
        m_ui->spinSaturation->setValue(int(in.effect.saturation));
        m_ui->sliderHue->setValue(int(in.effect.hue));
        m_ui->spinHue->setValue(int(in.effect.hue));
        m_ui->chkDeinterlacing->setChecked(in.effect.deinterlace != 0);
    }
    // Has to precede fillWatermarkControls, which takes its spin box ranges from this size. With
    // the size of the previous item, larger watermark values would be clamped.
    const QSize space = MvEditFormat::watermarkSpace(in, m_output);
    m_outputWidth = space.width();
    m_outputHeight = space.height();
    fillWatermarkControls();
    {
        // The slider and the spin box mirror each other; the guard keeps the first one set from
        // starting that exchange.
        GuardScope guard(m_guardAudio);
        const int percent = MvEditFormat::volumePercent(in.effect.volume);
        m_ui->outputVolume->setValue(percent);
        m_ui->spinOutputVolume->setValue(percent);
    }

    // Placeholder sizes for sources without video. They are replaced below when there is a picture
    // to measure, and initPreview passes on whichever applies.
    m_orgViewSize = QSize(100, 100);
    m_renderViewSize = QSize(100, 100);
    org->reset();
    out->reset();
    if (hasVideo) {
        const QSize source = sourceSize();
        // Measured with the output viewer's width. The source viewer's container is hidden on some
        // pages, so its own width need not match the current layout.
        m_orgViewSize = org->calcVideoHint(out->width(), source, in.mediaInfo.aspectNum,
                                           in.mediaInfo.aspectDen);
        // This is how the source itself is arranged. The 3D type chosen for the output is separate
        // and goes to the output viewer below.
        const MvScreen3D layout = MvEditFormat::screen3D(in.video3D.sourceLayout);
        org->setInputVideo(m_orgViewSize, layout.is3D, layout.topBottom, layout.half);
        org->setLogicVideo(source, in.mediaInfo.aspectNum, in.mediaInfo.aspectDen,
                           MvCropEditRules::cropRect(in.crop), kSmallestCrop);
        // Applies the aspect option to the crop just loaded. It follows setLogicVideo so that the
        // viewer already knows the source size, and it can alter m_input->crop and emit
        // editSettingChanged.
        onProcKeepAspectRatio(true);
        // Worked out after the aspect option has had its chance to change the crop, so that it
        // matches the final record.
        m_outputFrameSize = MvEditFormat::previewFrameSize(in);
    }
    const bool keepSource = MvEditFormat::keepsSourceSize(m_output);
    // A sound-only child of a merged item still has an output picture when the output has a size
    // of its own. With an output of 1280*720 the viewer gets that frame although the source has
    // none.
    if (hasVideo || (m_hasChildren && !keepSource)) {
        QSize renderSize = sourceSize();
        int aspectNum = in.mediaInfo.aspectNum;
        int aspectDen = in.mediaInfo.aspectDen;
        // An output with its own size brings its own aspect ratio too; otherwise both are taken
        // from the source.
        if (!keepSource) {
            renderSize = QSize(m_output->width, m_output->height);
            aspectNum = m_output->aspectNum;
            aspectDen = m_output->aspectDen;
        }
        m_renderViewSize = out->calcVideoHint(renderSize, aspectNum, aspectDen);
        // The stored type counts only while the edit flag is set: type 2 with the flag off is
        // shown as type 0.
        const int type = (in.editFlags & CIEditFlag_Video3D) ? in.video3D.type : 0;
        const MvScreen3D flags = MvEditFormat::screen3D(type);
        out->setInputVideo(m_renderViewSize, flags.is3D, flags.topBottom, flags.half);
        out->setLogicVideo(renderSize, aspectNum, aspectDen,
                           MvCropEditRules::watermarkRect(in.watermark), kSmallestCrop);
    }
    out->setMaskUnfocusZone(false);
    if (hasVideo) {
        org->setShowFocusZone(true);
        // The watermark frame is shown only while the watermark is on, whereas the crop frame is
        // shown for any source with video.
        out->setShowFocusZone(m_watermark.enabled);
        org->setShowStaticPicture(false, QString());
        out->setShowStaticPicture(false, QString());
    } else {
        // Nothing can be cropped or marked without a picture, so a still takes its place. The
        // resource manager's own preview picture is used if the product has no file for this.
        org->setShowFocusZone(false);
        out->setShowFocusZone(false);
        QString still = LxResourceMgr::instance()->productResourceRoot() +
                        QStringLiteral("/audiopreview_edit.png");
        if (!QFileInfo::exists(still))
            still = LxResourceMgr::instance()->previewAudioPicturePath();
        org->setShowStaticPicture(true, still);
        // The output viewer keeps its video setup for the merged case prepared above.
        if (!(m_hasChildren && !keepSource))
            out->setShowStaticPicture(true, still);
    }
}

// Shows the record's crop in the crop page. The guard spans the whole method, because ranges,
// values and combo selections can each set off slots that would store half-filled numbers.
void MvVideoEditorEx::fillCropControls() {
    GuardScope guard(m_guardCrop);
    const QSize source = sourceSize();
    const CICrop& crop = m_input->crop;
    // The last allowed start leaves room for the smallest crop: a source 1920 wide allows 0 to
    // 1904. The max keeps the range from turning negative for tiny or absent frames.
    m_ui->spinCropLeft->setRange(0, std::max(0, source.width() - kSmallestCrop.width()));
    // For a source narrower than 16 pixels the lower and upper limit are both 16, so the range is
    // never upside down.
    m_ui->spinCropWidth->setRange(kSmallestCrop.width(),
                                  std::max(kSmallestCrop.width(), source.width()));
    m_ui->spinCropTop->setRange(0, std::max(0, source.height() - kSmallestCrop.height()));
    m_ui->spinCropHeight->setRange(kSmallestCrop.height(),
                                   std::max(kSmallestCrop.height(), source.height()));
    // The values follow the ranges, since a spin box clamps what it is given to its current range.
    m_ui->spinCropLeft->setValue(crop.left);
    m_ui->spinCropTop->setValue(crop.top);
    m_ui->spinCropWidth->setValue(crop.width);
    m_ui->spinCropHeight->setValue(crop.height);
    m_ui->chkKeepAspectRatio->setChecked(m_keepAspectRatio);
    // The ratio list means something only while the ratio is kept. The checkbox slot that does
    // this for user clicks is blocked here.
    m_ui->cmbAspectRatioMode->setEnabled(m_keepAspectRatio);
    MvEditFormat::selectByData(m_ui->cmbAspectRatioMode, m_aspectRatioMode);
    MvEditFormat::selectByData(m_ui->cmbZoomMode, m_input->zoomMode);
    m_ui->frmOrgVideoViewer->onFocusRectChanged(MvCropEditRules::cropRect(crop));
}

// Counterpart of fillCropControls for the watermark page: options come from m_watermark, the
// rectangle and transparency from the record. m_outputWidth and m_outputHeight must already fit
// the loaded item.
void MvVideoEditorEx::fillWatermarkControls() {
    GuardScope guard(m_guardWatermark);
    const AVWaterMark& mark = m_input->watermark;
    m_ui->chkWatermarkEnable->setChecked(m_watermark.enabled);
    // Both buttons are set from the one textMode value, so that exactly one of them is on after a
    // load; onWatermarkSettingReset can have left both off.
    m_ui->radioWatermarkText->setChecked(m_watermark.textMode);
    m_ui->radioWatermarkPic->setChecked(!m_watermark.textMode);
    m_ui->edtWatermarkText->setText(m_watermark.text);
    m_ui->edtWatermarkPic->setText(m_watermark.picturePath);
    // Left and width each may span the full output, so their sum can exceed it here. Keeping the
    // rectangle inside is left to the slots that react to edits.
    m_ui->spinWatermarkLeft->setRange(0, m_outputWidth);
    m_ui->spinWatermarkTop->setRange(0, m_outputHeight);
    m_ui->spinWatermarkWidth->setRange(0, m_outputWidth);
    m_ui->spinWatermarkHeight->setRange(0, m_outputHeight);
    m_ui->spinWatermarkLeft->setValue(mark.left);
    m_ui->spinWatermarkTop->setValue(mark.top);
    m_ui->spinWatermarkWidth->setValue(mark.width);
    m_ui->spinWatermarkHeight->setValue(mark.height);
    m_ui->spinWatermarkTransparent->setValue(mark.transparency);
    UpdateWatermarkUsability();
    // Passed on under the guard, because the viewer's focusRectChanged signal is connected to a
    // slot that would store the rectangle again.
    m_ui->frmOutVideoViewer->onFocusRectChanged(MvCropEditRules::watermarkRect(mark));
    m_ui->frmOutVideoViewer->setShowFocusZone(m_watermark.enabled);
}

// ---- pages and information -----------------------------------------------------------------

QWidget* MvVideoEditorEx::pageWidget(int type) const {
    // Maps a page number to its widget. An unknown number gives nullptr, which setCurrentPage uses
    // to ignore it; isPageEnabled checks the range first because it uses the result directly.
    switch (type) {
    case Page_3D:
        return m_ui->page3D;
    case Page_Crop:
        return m_ui->pageCrop;
    case Page_Effect:
        return m_ui->pageEffect;
    case Page_Watermark:
        return m_ui->pageWatermark;
    case Page_Audio:
        return m_ui->pageAudio;
    case Page_None:
        return m_ui->pageNone;
    default:
        return nullptr;
    }
}

// Searches through pageWidget instead of keeping the number. The loop relies on the page values
// being consecutive from Page_None up to Page_Audio, so a new page has to fit in between.
int MvVideoEditorEx::currentPageType() const {
    QWidget* current = m_ui->stackedWidget->currentWidget();
    for (int type = Page_None; type <= Page_Audio; ++type) {
        if (pageWidget(type) == current)
            return type;
    }
    return Page_None;
}

bool MvVideoEditorEx::isPageEnabled(int type) const {
    // Page_None lies outside the accepted range and is reported as not enabled.
    if (type < Page_3D || type > Page_Audio)
        return false;
    return pageWidget(type)->isEnabled();
}

void MvVideoEditorEx::setCurrentPage(int type) {
    if (QWidget* page = pageWidget(type))
        showPageWidget(page);
}

// The one place that switches pages, so that the buttons and side areas follow. A click on the
// button of the page already shown would toggle that button off; setting all five again puts it
// back on.
void MvVideoEditorEx::showPageWidget(QWidget* page) {
    m_ui->stackedWidget->setCurrentWidget(page);
    m_ui->btn3D->setChecked(page == m_ui->page3D);
    m_ui->btnCrop->setChecked(page == m_ui->pageCrop);
    m_ui->btnEffect->setChecked(page == m_ui->pageEffect);
    m_ui->btnWatermark->setChecked(page == m_ui->pageWatermark);
    m_ui->btnAudio->setChecked(page == m_ui->pageAudio);
    // The source viewer is needed for dragging the crop and for comparing an effect with the
    // untouched picture.
    m_ui->frmOrgVideoContainer->setVisible(page == m_ui->pageCrop || page == m_ui->pageEffect);
    // Shown for just the two pages that onBtnApplyToAllClicked handles.
    m_ui->btnApplyToAll->setVisible(page == m_ui->pageEffect || page == m_ui->pageWatermark);
    // Both buttons depend on the page's enabled state at this moment, so showPageWidget has to be
    // called again after that state changes.
    m_ui->btnApplyToAll->setEnabled(page->isEnabled());
    m_ui->btnRestoreDefaults->setEnabled(page->isEnabled() && page != m_ui->pageNone);
}

void MvVideoEditorEx::onShow3DPage() {
    showPageWidget(m_ui->page3D);
}

void MvVideoEditorEx::onShowCropPage() {
    showPageWidget(m_ui->pageCrop);
}

void MvVideoEditorEx::onShowEffectPage() {
    showPageWidget(m_ui->pageEffect);
}

void MvVideoEditorEx::onShowWatermarkPage() {
    showPageWidget(m_ui->pageWatermark);
}

void MvVideoEditorEx::onShowAudioPage() {
    showPageWidget(m_ui->pageAudio);
}

// Asks the model which kinds of edit the item allows and enables each button together with its
// page. The enabled state of a page is more than looks: isParamsChanged, applyEditParams and
// onAllSettingReset use it to decide which settings take part.
void MvVideoEditorEx::updatePageUsability(bool cleared) {
    // A trimmed row takes no picture or sound settings of its own (its segments keep the
    // source's): those pages are not offered, so that Apply never sends what it refuses.
    const bool ownSettings = m_item && m_item->itemType() != MvVideoModelItem::Type_TrimItem;
    // The 3D page is tested without ownSettings, so a trimmed row can still offer it.
    const bool can3D = !cleared && m_model && m_model->is3DEditCanPerformed(m_item);
    const bool canVideo =
        !cleared && ownSettings && m_model && m_model->isVideoEditCanPerformed(m_item);
    const bool canAudio =
        !cleared && ownSettings && m_model && m_model->isAudioEditCanPerformed(m_item);
    m_ui->btn3D->setEnabled(can3D);
    m_ui->page3D->setEnabled(can3D);
    m_ui->btnCrop->setEnabled(canVideo);
    m_ui->pageCrop->setEnabled(canVideo);
    m_ui->btnEffect->setEnabled(canVideo);
    m_ui->pageEffect->setEnabled(canVideo);
    m_ui->btnWatermark->setEnabled(canVideo);
    m_ui->pageWatermark->setEnabled(canVideo);
    m_ui->btnAudio->setEnabled(canAudio);
    m_ui->pageAudio->setEnabled(canAudio);
    m_ui->pageNone->setEnabled(false);

    QWidget* shown = m_ui->stackedWidget->currentWidget();
    // Moves off a page that has just been disabled to the first usable one in the order 3D, crop,
    // audio. Effect and watermark share canVideo with crop, so they need no branch. If nothing is
    // usable, the current page stays.
    if ((can3D || canVideo || canAudio) && (!shown->isEnabled() || shown == m_ui->pageNone)) {
        if (can3D)
            shown = m_ui->page3D;
        else if (canVideo)
            shown = m_ui->pageCrop;
        else
            shown = m_ui->pageAudio;
    }
    // Called even when the page stays the same, because the Apply to All and Restore Defaults
    // buttons must follow its new enabled state.
    showPageWidget(shown);
}

void MvVideoEditorEx::reserveInfoWidth() {
    // The values arrive once the dialog is laid out and sized: keep room for long ones, so
    // that they are not cut off.
    const QFontMetrics metrics(m_ui->labelOutLREyeResolution->font());
    // Measures each title together with a sample value and keeps the wider result. Titles differ
    // between languages, so retranslate calls this again.
    int widest = 0;
    for (const QString& label : {tr("Resolution:"), tr("Aspect Ratio:")})
        widest = qMax(widest, metrics.horizontalAdvance(label + QStringLiteral(" 1920*1080")));
    m_ui->labelOutLREyeResolution->setMinimumWidth(widest);
}

// Leaves the titles without values. Also used after a language change when nothing is loaded, as
// the titles have to be translated then too.
void MvVideoEditorEx::clearInfoLabels() {
    m_ui->labelOrgResolution->setText(tr("Resolution:"));
    m_ui->labelOrgAspectRatio->setText(tr("Aspect Ratio:"));
    m_ui->labelOrgChannels->setText(tr("Channels:"));
    m_ui->labelOutResolution->setText(tr("Resolution:"));
    m_ui->labelOutLREyeResolution->setText(tr("Left/Right Eye Size:"));
    m_ui->labelOutAspectRatio->setText(tr("Aspect Ratio:"));
    m_ui->labelOutChannels->setText(tr("Channels:"));
}

// Builds each line as a title plus an optional value. For an item with children the picture values
// are left out, since they would describe just the child being shown.
void MvVideoEditorEx::updateSourceInfo() {
    const CIInput& in = *m_input;
    QString resolution = tr("Resolution:");
    QString aspect = tr("Aspect Ratio:");
    QString channels = tr("Channels:");
    if (m_loaded && !m_hasChildren && in.mediaInfo.hasVideo) {
        resolution += QStringLiteral(" %1*%2").arg(in.mediaInfo.width).arg(in.mediaInfo.height);
        // A ratio with a zero on either side is unknown and leaves the bare title.
        if (in.mediaInfo.aspectNum != 0 && in.mediaInfo.aspectDen != 0)
            aspect +=
                QStringLiteral(" %1:%2").arg(in.mediaInfo.aspectNum).arg(in.mediaInfo.aspectDen);
    }
    // A dash means no sound is selected. This test comes before selectedChannels, which would take
    // a negative number as the first extra entry.
    if (!m_loaded || in.audioStream == -1) {
        channels += QStringLiteral(" -");
    } else if (!m_hasChildren) {
        const int count = selectedChannels(in);
        // A count of -1 means the stream was not found and adds nothing.
        if (count >= 0)
            channels += QStringLiteral(" %1").arg(count);
    }
    m_ui->labelOrgResolution->setText(resolution);
    m_ui->labelOrgAspectRatio->setText(aspect);
    m_ui->labelOrgChannels->setText(channels);
}

// Shows the format of the result. When the output keeps the source size there are no fixed
// numbers, so resolution, eye size and ratio stay bare titles. on3DSettingChanged calls this again
// because the 3D type changes the figures.
void MvVideoEditorEx::updateOutputInfo() {
    QString resolution = tr("Resolution:");
    QString eyes = tr("Left/Right Eye Size:");
    QString aspect = tr("Aspect Ratio:");
    QString channels = tr("Channels:");
    if (m_output && !MvEditFormat::keepsSourceSize(m_output)) {
        const int w = m_output->width;
        const int h = m_output->height;
        const int type = (m_input->editFlags & CIEditFlag_Video3D) ? m_input->video3D.type : 0;
        if (type != 0) {
            // For an output of 1280*720: type 1 puts two full eyes side by side, 2560*720; type 2
            // squeezes them into 1280*720 with 640*720 per eye; type 3 stacks full eyes to
            // 1280*1440; type 4 stacks them squeezed, 1280*360 each. Other types keep 1280*720 for
            // both lines.
            const QSize shown = type == 1   ? QSize(2 * w, h)
                                : type == 3 ? QSize(w, 2 * h)
                                            : QSize(w, h);
            const QSize eye = type == 2   ? QSize(w / 2, h)
                              : type == 4 ? QSize(w, h / 2)
                                          : QSize(w, h);
            resolution += QStringLiteral(" %1*%2").arg(shown.width()).arg(shown.height());
            eyes += QStringLiteral(" %1*%2").arg(eye.width()).arg(eye.height());
        } else {
            resolution += QStringLiteral(" %1*%2").arg(w).arg(h);
        }
        if (m_output->aspectNum != 0 && m_output->aspectDen != 0) {
            aspect += QStringLiteral(" %1:%2").arg(m_output->aspectNum).arg(m_output->aspectDen);
        } else if (w > 0 && h > 0) {
            // Without a stored ratio it is derived from the size: 1280 and 720 share the divisor
            // 80, which gives 16:9. The test above also keeps the divisor from being zero.
            const int divisor = std::gcd(w, h);
            aspect += QStringLiteral(" %1:%2").arg(w / divisor).arg(h / divisor);
        }
    }
    if (m_output)
        channels += QStringLiteral(" %1").arg(m_output->channels);
    else
        channels += QStringLiteral(" -");
    m_ui->labelOutResolution->setText(resolution);
    m_ui->labelOutLREyeResolution->setText(eyes);
    m_ui->labelOutAspectRatio->setText(aspect);
    m_ui->labelOutChannels->setText(channels);
}

// ---- preview -------------------------------------------------------------------------------

void MvVideoEditorEx::createPreview() {
    // The controller is made once and kept, so its signals are connected once; connecting on every
    // start would run each slot several times per signal. As a child of this widget it is deleted
    // with it. create() below runs on each call.
    if (!m_preview) {
        m_preview = new MvPreviewController(this);
        connect(m_preview, &MvPreviewController::originalReady, this,
                &MvVideoEditorEx::onGotOutputOriginal);
        connect(m_preview, &MvPreviewController::renderReady, this,
                &MvVideoEditorEx::onGotOutputRender);
        connect(m_preview, &MvPreviewController::logLine, this, &MvVideoEditorEx::gotOutputLog);
        connect(m_preview, &MvPreviewController::started, this, &MvVideoEditorEx::onPreviewStarted);
        connect(m_preview, &MvPreviewController::paused, this, &MvVideoEditorEx::onPreviewPaused);
        connect(m_preview, &MvPreviewController::stopped, this, &MvVideoEditorEx::onPreviewStopped);
        connect(m_preview, &MvPreviewController::progressChanged, this,
                &MvVideoEditorEx::onProgressChanged);
    }
    m_preview->create();
}

QFFPreviewWrapper* MvVideoEditorEx::previewSession() const {
    return m_preview ? m_preview->session() : nullptr;
}

// The controller outlives a closed session, so a pointer test alone does not tell whether there is
// anything to control. The slots ask this before they pass on a change.
bool MvVideoEditorEx::hasPreview() const {
    return m_preview && m_preview->hasSession();
}

// Opens the session with the record as it stands now. Later edits reach it through the set calls
// in the slots, so it does not have to be opened again for them.
bool MvVideoEditorEx::initPreview() {
    if (!hasPreview() || !m_loaded)
        return false;
    const CIInput& in = *m_input;
    int preview = 0;
    const bool soundOn = previewVolume(preview);
    // Given before open, so that a muted preview does not start with sound.
    m_preview->setVolume(soundOn, preview);
    MvPreviewController::Setup setup;
    setup.hasVideo = in.mediaInfo.hasVideo != 0;
    // Both sizes are divisors below, so an empty output size skips the scale. An output 1280 wide
    // shown 640 wide gives a factor of 0.5.
    if (setup.hasVideo && m_outputWidth > 0 && m_outputHeight > 0) {
        m_watermarkScaleX = double(m_renderViewSize.width()) / m_outputWidth;
        m_watermarkScaleY = double(m_renderViewSize.height()) / m_outputHeight;
        setup.watermarkSpace = QSize(m_outputWidth, m_outputHeight);
    }
    setup.originalView = m_orgViewSize;
    setup.renderView = m_renderViewSize;
    setup.outputFrame = m_outputFrameSize;
    // effectiveWinId gives the id of the native window in use without forcing the creation of a
    // new one.
    setup.window = window()->effectiveWinId();
    return m_preview->open(in, setup);
}

// Closes the session but keeps the controller with its connections for the next start.
void MvVideoEditorEx::destroyPreview() {
    if (m_preview)
        m_preview->close();
}

// Stops playback before closing the session. It can be called when no preview was ever made, as
// the destructor does.
void MvVideoEditorEx::closePreview() {
    if (hasPreview())
        m_preview->stop();
    destroyPreview();
    // Otherwise a grab of the bar cut off by the closing would carry over into the next session.
    m_seeking = false;
}

void MvVideoEditorEx::onBtnPlayClicked() {
    if (!m_loaded)
        return;
    createPreview();
    // A stopped preview is opened anew with the current record; a paused one skips this and
    // resumes where it was. If opening fails, nothing is played.
    if (m_preview->state() == MvPreviewStopped && !initPreview())
        return;
    m_preview->play();
}

// Lets other code start the preview as if Play had been clicked. The button is disabled while no
// item is loaded, so the call does nothing then.
void MvVideoEditorEx::startPreview() {
    if (m_ui->btnPlay->isEnabled())
        onBtnPlayClicked();
}

void MvVideoEditorEx::pausePreview() {
    if (m_ui->btnPause->isEnabled() && hasPreview())
        m_preview->pause();
}

// The stop button is enabled between onPreviewStarted and onPreviewStopped, so a call at another
// time is ignored.
void MvVideoEditorEx::stopPreview() {
    if (m_ui->btnStop->isEnabled() && hasPreview())
        m_preview->stop();
}

void MvVideoEditorEx::onBtnPauseClicked() {
    if (hasPreview())
        m_preview->pause();
}

void MvVideoEditorEx::onBtnStepFrameClicked() {
    if (hasPreview())
        m_preview->step();
}

void MvVideoEditorEx::onBtnStopClicked() {
    if (hasPreview())
        m_preview->stop();
}

// Switches the controls to the playing state. They change on the controller's signal and not on
// the click, so a start that fails leaves them as they were.
void MvVideoEditorEx::onPreviewStarted() {
    if (!m_item)
        return;
    m_ui->btnPlay->hide();
    m_ui->btnPause->show();
    // Stepping goes by pictures, so it is not offered for sound alone.
    m_ui->btnStepFrame->setEnabled(m_input->mediaInfo.hasVideo != 0);
    m_ui->btnStop->setEnabled(true);
    m_ui->playSeekingBar->setEnabled(true);
}

void MvVideoEditorEx::onPreviewPaused() {
    m_ui->btnPause->hide();
    m_ui->btnPlay->show();
}

// Returns the bar to the start of the trimmed part, which need not be 0, and undoes what
// onPreviewStarted enabled.
void MvVideoEditorEx::onPreviewStopped(bool) {
    updatePlayPosition(int(m_input->trimStart));
    m_ui->btnPlay->show();
    m_ui->btnPause->hide();
    m_ui->btnStepFrame->setEnabled(false);
    m_ui->btnStop->setEnabled(false);
    m_ui->playSeekingBar->setEnabled(false);
    // Lets work that is already queued, such as a late picture, run before the viewers are
    // cleared; afterwards it would draw over the empty viewer. User input is held back, so no
    // click can come in halfway through this slot.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // A sound-only source shows a still picture, which has to remain after the stop.
    if (!m_ui->frmOrgVideoViewer->isShowStaticPicture()) {
        m_ui->frmOrgVideoViewer->clearVideo();
        m_ui->frmOutVideoViewer->clearVideo();
    }
}

void MvVideoEditorEx::updatePlayPosition(int pos) {
    // A changed value makes the bar emit valueChanged, so progress updates also arrive at
    // onPlaySeekingBarPlayPosChanged and are handed to barMoved like a user's move.
    m_ui->playSeekingBar->setValue(pos);
    m_ui->labelPlayPosition->setText(MvEditFormat::timeText(pos) + QLatin1Char('/') +
                                     MvEditFormat::timeText(int(m_input->mediaInfo.duration)));
}

void MvVideoEditorEx::onProgressChanged(int pos) {
    // A grab of the bar that moved nothing has let go by now.
    m_seeking = hasPreview() && m_preview->isUserHoldingBar();
    // While the user holds the bar, playback must not pull it back to the playing position.
    if (!m_seeking)
        updatePlayPosition(pos);
}

// The signal carries no picture; the slot fetches it from the controller. When none is handed
// over, the viewer keeps what it shows.
void MvVideoEditorEx::onGotOutputOriginal() {
    QImage image;
    if (hasPreview() && m_preview->picture(MvPreviewController::Picture::Original, image))
        m_ui->frmOrgVideoViewer->onUpdateVideo(image);
}

void MvVideoEditorEx::onGotOutputRender() {
    QImage image;
    if (hasPreview() && m_preview->picture(MvPreviewController::Picture::Render, image))
        m_ui->frmOutVideoViewer->onUpdateVideo(image);
}

void MvVideoEditorEx::onPlaySeekingBarPlayPosPreChanged(int action) {
    if (!hasPreview())
        return;
    // The handle's state is passed as a function, so the controller can ask for it at the moment
    // it needs it instead of relying on the value at the time of this call.
    m_preview->userActedOnBar(action, [this] { return m_ui->playSeekingBar->isSliderDown(); });
    m_seeking = m_preview->isUserHoldingBar();
}

// A true result from barMoved ends the seek, and onProgressChanged may move the bar again.
void MvVideoEditorEx::onPlaySeekingBarPlayPosChanged(int pos) {
    if (hasPreview() && m_preview->barMoved(pos))
        m_seeking = false;
}

// The slider's enabled state doubles as the sound switch: disabled means muted. The value is
// returned in both cases, so the level is still known when the sound comes back.
bool MvVideoEditorEx::previewVolume(int& value) const {
    value = m_ui->previewVolume->value();
    return m_ui->previewVolume->isEnabled();
}

// The button slots are named for the button that is clicked, not for the result: clicking the
// speaker-off button turns the sound on. The calls therefore look crossed over but are right.
void MvVideoEditorEx::setPreviewVolume(bool soundOn, int value) {
    m_ui->previewVolume->setValue(value);
    if (soundOn)
        onBtnSpeakerOffClicked();
    else
        onBtnSpeakerOnClicked();
}

// The speaker-on button is visible while there is sound, so clicking it mutes. Disabling the
// slider is what previewVolume reads as muted.
void MvVideoEditorEx::onBtnSpeakerOnClicked() {
    m_ui->btnSpeakerOn->hide();
    m_ui->btnSpeakerOff->show();
    m_ui->previewVolume->setEnabled(false);
    onPreviewVolumeChanged();
}

void MvVideoEditorEx::onBtnSpeakerOffClicked() {
    m_ui->btnSpeakerOff->hide();
    m_ui->btnSpeakerOn->show();
    m_ui->previewVolume->setEnabled(true);
    onPreviewVolumeChanged();
}

void MvVideoEditorEx::onPreviewVolumeChanged() {
    m_ui->previewVolume->setToolTip(tr("%1%").arg(m_ui->previewVolume->value()));
    sendEffect();
}

// Sends the listening level and the effect record together, because the two volumes are separate:
// the preview slider stays in the panel, while the output volume is part of m_input->effect and
// goes into the result.
void MvVideoEditorEx::sendEffect() {
    if (!hasPreview())
        return;
    int preview = 0;
    const bool soundOn = previewVolume(preview);
    m_preview->setVolume(soundOn, preview);
    m_preview->setEffect(m_input->effect);
}

// ---- 3D ------------------------------------------------------------------------------------

void MvVideoEditorEx::set3DSettings(int type, int depth, bool switchLR) {
    // Sets the 3D page from a type number: 10 to 19 are anaglyph kinds, 1 to 4 the split screen
    // layouts, and below 1 means off. Other numbers leave the radio buttons and the list
    // untouched. The slots are blocked throughout, so callers update the enabled states and the
    // record themselves.
    GuardScope guard(m_guard3D);
    m_ui->chk3DEnable->setChecked(type >= 1);
    const int defaultAnaglyph = m_ui->cmb3DAnaglyph->findData(12);
    // When 3D is off, the depth and eye order passed in are ignored and defaults are shown, ready
    // for when the user switches it on.
    if (type < 1) {
        m_ui->cmb3DAnaglyph->setCurrentIndex(defaultAnaglyph);
        m_ui->radio3DSplitScreen->setChecked(true);
        m_ui->radio3DSideHalf->setChecked(true);
        depth = 5;
        switchLR = false;
    } else if (type >= 10 && type <= 19) {
        m_ui->radio3DAnaglyph->setChecked(true);
        MvEditFormat::selectByData(m_ui->cmb3DAnaglyph, type);
        // Gives the split screen group a defined choice in case the user changes over to it.
        m_ui->radio3DSideHalf->setChecked(true);
    } else if (type >= 1 && type <= 4) {
        m_ui->radio3DSplitScreen->setChecked(true);
        // The order must match the type numbers that current3DSettings returns: type 3 picks index
        // 2, the top-bottom button.
        QRadioButton* radios[] = {m_ui->radio3DSide, m_ui->radio3DSideHalf, m_ui->radioTopBottom,
                                  m_ui->radioTopBottomHalf};
        radios[type - 1]->setChecked(true);
        m_ui->cmb3DAnaglyph->setCurrentIndex(defaultAnaglyph);
    }
    m_ui->slider3DDepth->setValue(depth);
    m_ui->spin3DDepth->setValue(depth);
    m_ui->chk3DSwitchLR->setChecked(switchLR);
}

// A sub-choice can be used only when 3D is on and its own kind is chosen, so the anaglyph list and
// the four layout buttons are never enabled at the same time as long as the two kinds exclude each
// other.
void MvVideoEditorEx::update3DUsability() {
    const bool enabled = m_ui->chk3DEnable->isChecked();
    const bool anaglyph = m_ui->radio3DAnaglyph->isChecked();
    const bool split = m_ui->radio3DSplitScreen->isChecked();
    m_ui->radio3DAnaglyph->setEnabled(enabled);
    m_ui->radio3DSplitScreen->setEnabled(enabled);
    m_ui->slider3DDepth->setEnabled(enabled);
    m_ui->spin3DDepth->setEnabled(enabled);
    m_ui->chk3DSwitchLR->setEnabled(enabled);
    m_ui->cmb3DAnaglyph->setEnabled(enabled && anaglyph);
    for (QRadioButton* radio :
         {m_ui->radio3DSide, m_ui->radio3DSideHalf, m_ui->radioTopBottom, m_ui->radioTopBottomHalf})
        radio->setEnabled(enabled && split);
}

// Reads the page back into the numbering that set3DSettings takes. With 3D off it returns type 0
// with depth 0, although the depth controls still show a value.
int MvVideoEditorEx::current3DSettings(int& depth, bool& switchLR) const {
    if (!m_ui->chk3DEnable->isChecked()) {
        depth = 0;
        switchLR = false;
        return 0;
    }
    depth = m_ui->spin3DDepth->value();
    switchLR = m_ui->chk3DSwitchLR->isChecked();
    // The list entries carry the type number itself as their data.
    if (m_ui->radio3DAnaglyph->isChecked())
        return m_ui->cmb3DAnaglyph->currentData().toInt();
    if (!m_ui->radio3DSplitScreen->isChecked())
        return 0;
    if (m_ui->radio3DSide->isChecked())
        return 1;
    if (m_ui->radio3DSideHalf->isChecked())
        return 2;
    if (m_ui->radioTopBottom->isChecked())
        return 3;
    if (m_ui->radioTopBottomHalf->isChecked())
        return 4;
    return 0;
}

void MvVideoEditorEx::on3DEnableStateChanged(int) {
    if (m_guard3D)
        return;
    update3DUsability();
    on3DSettingChanged();
}

// The kind decides which sub-choices can be used, so the enabled states are renewed before the new
// type is stored.
void MvVideoEditorEx::on3DOutputTypeChanged() {
    if (m_guard3D)
        return;
    update3DUsability();
    on3DSettingChanged();
}

// Slider and spin box mirror each other. The guard silences the partner's slot while it is set, so
// a move to 7 is processed once and not sent back and forth.
void MvVideoEditorEx::onSlider3DDepthChanged(int value) {
    if (m_guard3D)
        return;
    {
        GuardScope guard(m_guard3D);
        m_ui->spin3DDepth->setValue(value);
    }
    on3DSettingChanged();
}

void MvVideoEditorEx::onSpin3DDepthChanged(int value) {
    if (m_guard3D)
        return;
    {
        GuardScope guard(m_guard3D);
        m_ui->slider3DDepth->setValue(value);
    }
    on3DSettingChanged();
}

// The common end of the 3D slots: widgets to record, then preview, labels, viewer and the change
// signal.
void MvVideoEditorEx::on3DSettingChanged() {
    // The controls are being filled: the record already holds what they show.
    if (m_guard3D || !m_loaded)
        return;
    int depth = 0;
    bool switchLR = false;
    const int type = current3DSettings(depth, switchLR);
    AVVideo3D& v3d = m_input->video3D;
    // The flag and the values are written together. Switching off also zeroes the values, so
    // readers that look at the type without the flag see no 3D either.
    if (m_ui->chk3DEnable->isChecked()) {
        m_input->editFlags |= CIEditFlag_Video3D;
        v3d.type = type;
        v3d.depth = depth;
        v3d.switchLeftRight = switchLR ? 1 : 0;
    } else {
        m_input->editFlags &= ~CIEditFlag_Video3D;
        v3d.type = 0;
        v3d.depth = 0;
        v3d.switchLeftRight = 0;
    }
    if (hasPreview())
        m_preview->set3D(v3d);
    updateOutputInfo();
    const int shown = (m_input->editFlags & CIEditFlag_Video3D) ? v3d.type : 0;
    const MvScreen3D flags = MvEditFormat::screen3D(shown);
    // Changes how the output viewer lays out its picture without measuring the viewer again.
    m_ui->frmOutVideoViewer->update3DInput(flags.is3D, flags.topBottom, flags.half);
    emit editSettingChanged();
}

// The 3D defaults depend on the item's output profile and are not fixed numbers. Without a model
// or a profile the page is left as it is.
void MvVideoEditorEx::on3DSettingReset() {
    if (!m_item || !m_model || !m_model->profileModel())
        return;
    const MvProfileItem* profile =
        m_model->profileModel()->profileByModelIndex(m_item->profileIndex());
    if (!profile)
        return;
    set3DSettings(profile->default3DType, profile->depth3D, profile->switchLeftRight);
    update3DUsability();
    // set3DSettings blocked the slots, so the record is brought up to date by this explicit call.
    on3DSettingChanged();
}

// ---- crop ----------------------------------------------------------------------------------

void MvVideoEditorEx::onSpinCropLeftChanged(int value) {
    // The helper is given the record's crop and the source size as limits, and its result decides
    // whether the change is announced. The other three edges work the same way.
    if (m_loaded &&
        m_cropPage->edgeEdited(MvCropPage::Edge::Left, value, m_input->crop, sourceSize()))
        onCropSettingChanged();
}

void MvVideoEditorEx::onSpinCropTopChanged(int value) {
    if (m_loaded &&
        m_cropPage->edgeEdited(MvCropPage::Edge::Top, value, m_input->crop, sourceSize()))
        onCropSettingChanged();
}

void MvVideoEditorEx::onSpinCropWidthChanged(int value) {
    if (m_loaded &&
        m_cropPage->edgeEdited(MvCropPage::Edge::Width, value, m_input->crop, sourceSize()))
        onCropSettingChanged();
}

void MvVideoEditorEx::onSpinCropHeightChanged(int value) {
    if (m_loaded &&
        m_cropPage->edgeEdited(MvCropPage::Edge::Height, value, m_input->crop, sourceSize()))
        onCropSettingChanged();
}

void MvVideoEditorEx::onZoomModeCurrendIndexChanged(int index) {
    // Clearing a combo box gives index -1, which has no data to read.
    if (m_guardCrop || !m_loaded || index < 0)
        return;
    m_input->zoomMode = m_ui->cmbZoomMode->itemData(index).toInt();
    onCropSettingChanged();
}

// Sends crop and zoom mode together, as the preview takes them in one call. While the guard is
// held it does nothing, so code that fills the page must call it again afterwards if the record
// changed.
void MvVideoEditorEx::onCropSettingChanged() {
    if (m_guardCrop || !m_loaded)
        return;
    if (hasPreview())
        m_preview->setCrop(m_input->crop, m_input->zoomMode);
    emit editSettingChanged();
}

// A rectangle dragged in the viewer takes the same path as typed numbers: the helper is handed the
// record's crop, then the change is announced.
void MvVideoEditorEx::onOrgVideoFocusRectChanged(const QRect& rect) {
    if (m_loaded && m_cropPage->rectDragged(rect, m_input->crop, sourceSize()))
        onCropSettingChanged();
}

void MvVideoEditorEx::onKeepAspectRatioStateChanged(int state) {
    if (m_guardCrop || !m_loaded)
        return;
    const bool keep = state == Qt::Checked;
    // A state that changes nothing is dropped here, so no needless signal is sent.
    if (keep == m_keepAspectRatio)
        return;
    m_ui->cmbAspectRatioMode->setEnabled(keep);
    m_keepAspectRatio = keep;
    // The argument false marks a change made by the user, in contrast to the true passed while an
    // item is being loaded or reset.
    onProcKeepAspectRatio(false);
    // Sent even if the crop did not move: the option is a setting of its own, which
    // isParamsChanged compares.
    emit editSettingChanged();
}

void MvVideoEditorEx::onAspectRatioModeCurrentIndexChanged(int index) {
    if (m_guardCrop || !m_loaded || index < 0)
        return;
    const int mode = m_ui->cmbAspectRatioMode->itemData(index).toInt();
    if (mode == m_aspectRatioMode)
        return;
    m_aspectRatioMode = mode;
    onProcKeepAspectRatio(false);
    emit editSettingChanged();
}

// Fits the crop to the kept ratio through the helper and announces it only when the helper reports
// a change. Needs m_loaded, so it has no effect before loadSettings has succeeded.
void MvVideoEditorEx::onProcKeepAspectRatio(bool init) {
    if (m_loaded && m_cropPage->keepAspectRatio(m_keepAspectRatio, m_aspectRatioMode, m_input->crop,
                                                sourceSize(), init))
        onCropSettingChanged();
}

// Goes back to the full frame with the ratio kept in mode 0 and zoom mode 1. Record and options
// are set first and the widgets are filled from them, as after a load.
void MvVideoEditorEx::onCropSettingReset() {
    if (!m_loaded)
        return;
    const QSize source = sourceSize();
    m_keepAspectRatio = true;
    m_aspectRatioMode = 0;
    m_input->crop = CICrop{0, 0, source.width(), source.height()};
    m_input->zoomMode = 1;
    fillCropControls();
    {
        GuardScope guard(m_guardCrop);
        // QRect built from two points includes both corners, hence the minus one: a 1920*1080
        // frame ends at 1919, 1079.
        m_ui->frmOrgVideoViewer->onFocusRectChanged(
            QRect(QPoint(0, 0), QPoint(source.width() - 1, source.height() - 1)));
    }
    // Comes before the final call, since it may narrow the full frame to the kept ratio.
    onProcKeepAspectRatio(true);
    // Needed even when the ratio changed nothing, or the preview would miss the new crop and zoom
    // mode.
    onCropSettingChanged();
}

// ---- watermark -----------------------------------------------------------------------------

void MvVideoEditorEx::UpdateWatermarkUsability() {
    mvUpdateWatermarkUsability(this);
}

// The watermark's position and text stay stored when it is switched off; applyWatermark then picks
// the usable file from the new state.
void MvVideoEditorEx::onChkWatermarkEnableStateChanged(int state) {
    if (m_guardWatermark || !m_loaded)
        return;
    m_watermark.enabled = state == Qt::Checked;
    m_ui->frmOutVideoViewer->setShowFocusZone(m_watermark.enabled);
    UpdateWatermarkUsability();
    onWatermarkSettingChanged();
}

// Choosing the other button sets off this slot and the picture slot. Both derive the same
// textMode: picking the picture gives false here from checked false, and false there from checked
// true. Only the slot of the newly chosen button prepares its picture.
void MvVideoEditorEx::onRadioWatermarkTextToggled(bool checked) {
    if (m_guardWatermark || !m_loaded)
        return;
    m_watermark.textMode = checked;
    UpdateWatermarkUsability();
    if (checked)
        GenTextMarkFile();
    onWatermarkSettingChanged();
}

void MvVideoEditorEx::onRadioWatermarkPicToggled(bool checked) {
    if (m_guardWatermark || !m_loaded)
        return;
    m_watermark.textMode = !checked;
    UpdateWatermarkUsability();
    // The size is fitted to the picture again, because the rectangle still has the proportions of
    // the text.
    if (checked)
        PrepareImageMarkFile();
    onWatermarkSettingChanged();
}

void MvVideoEditorEx::onEdtWatermarkTextEdited(const QString& text) {
    // An unchanged text needs no new picture file.
    if (m_guardWatermark || !m_loaded || text == m_watermark.text)
        return;
    m_watermark.text = text;
    if (GenTextMarkFile())
        onWatermarkSettingChanged();
}

void MvVideoEditorEx::onBtnWatermarkTextFontClicked() {
    if (!m_loaded)
        return;
    // The chooser works on a copy, so a cancelled dialog leaves the stored font alone.
    QFont font = m_watermark.font;
    if (!MvWatermarkChoosers::chooseFont(this, font) || font == m_watermark.font)
        return;
    m_watermark.font = font;
    if (GenTextMarkFile())
        onWatermarkSettingChanged();
}

void MvVideoEditorEx::onBtnWatermarkTextColorClicked() {
    if (!m_loaded)
        return;
    QColor color = m_watermark.color;
    if (!MvWatermarkChoosers::chooseColor(this, color, customColors()))
        return;
    m_watermark.color = color;
    // A new colour does not change the extent of the text. The flag makes GenTextMarkFile redraw
    // the file but leave the rectangle, so a size set by the user survives.
    m_colorChanging = true;
    GenTextMarkFile();
    onWatermarkSettingChanged();
    m_colorChanging = false;
}

void MvVideoEditorEx::onBtnWatermarkPicSelClicked() {
    if (!m_loaded)
        return;
    const QString path = MvWatermarkChoosers::choosePicture(this, m_watermark.picturePath);
    // An empty path means nothing was chosen; the picture already in use is not fitted again,
    // which would discard a size the user has set.
    if (path.isEmpty() || path == m_watermark.picturePath)
        return;
    m_watermark.picturePath = path;
    {
        GuardScope guard(m_guardWatermark);
        m_ui->edtWatermarkPic->setText(path);
    }
    PrepareImageMarkFile();
    onWatermarkSettingChanged();
}

// Draws the text into this editor's picture file, then fits the watermark rectangle to it. True is
// returned even when the rectangle was left alone, so the callers go on to announce the changed
// text or font.
bool MvVideoEditorEx::GenTextMarkFile() {
    const QSize text = MvWatermarkPicture::renderText(m_watermark.text, m_watermark.font,
                                                      m_watermark.color, m_watermark.textImagePath);
    // An empty size means there is nothing to fit, for instance when the text has been deleted;
    // the old rectangle stays.
    if (m_colorChanging || text.isEmpty())
        return true;
    AVWaterMark& mark = m_input->watermark;
    // Takes the output's aspect ratio and the current position into account. Without an output the
    // ratio is passed as 0:0.
    const QSize size = MvWatermarkPicture::fitText(text, m_output ? m_output->aspectNum : 0,
                                                   m_output ? m_output->aspectDen : 0,
                                                   outputSpace(), mark.left, mark.top);
    mark.width = size.width();
    mark.height = size.height();
    // Held to the end of the method, so that neither the viewer nor the two spin boxes report the
    // fitted size back as a user edit.
    GuardScope guard(m_guardWatermark);
    m_ui->frmOutVideoViewer->onFocusRectChanged(MvCropEditRules::watermarkRect(mark));
    m_ui->spinWatermarkWidth->setValue(mark.width);
    m_ui->spinWatermarkHeight->setValue(mark.height);
    return true;
}

// Counterpart of GenTextMarkFile for a picture from disk: the file is used as it is and only the
// rectangle is fitted, keeping its left and top corner.
bool MvVideoEditorEx::PrepareImageMarkFile() {
    AVWaterMark& mark = m_input->watermark;
    const QSize size =
        MvWatermarkPicture::fitPicture(m_watermark.picturePath, outputSpace(), mark.left, mark.top);
    mark.width = size.width();
    mark.height = size.height();
    GuardScope guard(m_guardWatermark);
    m_ui->frmOutVideoViewer->onFocusRectChanged(MvCropEditRules::watermarkRect(mark));
    m_ui->spinWatermarkWidth->setValue(mark.width);
    m_ui->spinWatermarkHeight->setValue(mark.height);
    return true;
}

void MvVideoEditorEx::onSpinWatermarkLeftChanged(int value) {
    // This helper takes the follow-up as a callback instead of returning a result as the crop
    // helper does. It shares m_guardWatermark, and onWatermarkSettingChanged tests that guard
    // again.
    if (m_loaded)
        m_watermarkPlace->edgeEdited(MvCropPage::Edge::Left, value, m_input->watermark,
                                     outputSpace(), [this] { onWatermarkSettingChanged(); });
}

void MvVideoEditorEx::onSpinWatermarkTopChanged(int value) {
    if (m_loaded)
        m_watermarkPlace->edgeEdited(MvCropPage::Edge::Top, value, m_input->watermark,
                                     outputSpace(), [this] { onWatermarkSettingChanged(); });
}

void MvVideoEditorEx::onSpinWatermarkWidthChanged(int value) {
    if (m_loaded)
        m_watermarkPlace->edgeEdited(MvCropPage::Edge::Width, value, m_input->watermark,
                                     outputSpace(), [this] { onWatermarkSettingChanged(); });
}

void MvVideoEditorEx::onSpinWatermarkHeightChanged(int value) {
    if (m_loaded)
        m_watermarkPlace->edgeEdited(MvCropPage::Edge::Height, value, m_input->watermark,
                                     outputSpace(), [this] { onWatermarkSettingChanged(); });
}

void MvVideoEditorEx::onSpinWatermarkTransparentChanged(int value) {
    if (m_guardWatermark || !m_loaded)
        return;
    // Transparency has no effect on the rectangle, so it is stored directly without the place
    // helper.
    m_input->watermark.transparency = value;
    onWatermarkSettingChanged();
}

// Takes over a rectangle dragged in the output viewer, limits it to the output and copies it to
// the spin boxes.
void MvVideoEditorEx::onOutVideoFocusRectChanged(const QRect& rect) {
    if (m_guardWatermark || !m_loaded)
        return;
    AVWaterMark& mark = m_input->watermark;
    const QSize space = outputSpace();
    // The position must be limited before the size, which depends on it. With an output 1280 wide,
    // a rectangle from 1200 to 1299 keeps left 1200 but its width drops from 100 to 80.
    mark.left = std::clamp(rect.left(), 0, std::max(0, space.width()));
    mark.top = std::clamp(rect.top(), 0, std::max(0, space.height()));
    mark.width = std::clamp(rect.right() - rect.left() + 1, 0, space.width() - mark.left);
    mark.height = std::clamp(rect.bottom() - rect.top() + 1, 0, space.height() - mark.top);
    {
        // Setting four spin boxes would otherwise run four edits, each on a partly updated
        // rectangle.
        GuardScope guard(m_guardWatermark);
        m_ui->spinWatermarkLeft->setValue(mark.left);
        m_ui->spinWatermarkTop->setValue(mark.top);
        m_ui->spinWatermarkWidth->setValue(mark.width);
        m_ui->spinWatermarkHeight->setValue(mark.height);
    }
    onWatermarkSettingChanged();
}

// Works out again which file the record refers to, because the switch, the mode, the text or the
// picture may have changed since. Without a session the output viewer is just asked to repaint.
void MvVideoEditorEx::applyWatermark() {
    AVWaterMark& mark = m_input->watermark;
    MvWatermarkPicture::pointRecordAt(
        mark, m_watermark.pathBytes,
        MvWatermarkPicture::usablePath(m_watermark.enabled, m_watermark.textMode, m_watermark.text,
                                       m_watermark.textImagePath, m_watermark.picturePath));
    if (hasPreview()) {
        m_preview->setWatermark(mark);
    } else {
        m_ui->frmOutVideoViewer->update();
    }
}

// The common end of the watermark slots. It returns while the guard is held, which is why the
// methods above close their guard before calling it.
void MvVideoEditorEx::onWatermarkSettingChanged() {
    if (m_guardWatermark || !m_loaded)
        return;
    applyWatermark();
    emit editSettingChanged();
}

// Puts record, widgets and options back to a disabled watermark without text or picture. The guard
// covers all of it, so a single change is announced at the end.
void MvVideoEditorEx::onWatermarkSettingReset() {
    if (!m_loaded)
        return;
    {
        GuardScope guard(m_guardWatermark);
        AVWaterMark& mark = m_input->watermark;
        mark.left = mark.top = mark.width = mark.height = 0;
        mark.transparency = 50;
        // Cleared together with the picture choice, so that the record does not go on pointing at
        // the former file.
        mark.file = nullptr;
        m_ui->chkWatermarkEnable->setChecked(false);
        // Both radio buttons go off, which an exclusive pair does not allow by itself.
        for (QRadioButton* radio : {m_ui->radioWatermarkText, m_ui->radioWatermarkPic}) {
            // The exclusive mode is restored at once, so the next click again selects one of the
            // two.
            radio->setAutoExclusive(false);
            radio->setChecked(false);
            radio->setAutoExclusive(true);
        }
        m_ui->edtWatermarkText->clear();
        m_ui->edtWatermarkPic->clear();
        m_ui->spinWatermarkLeft->setValue(0);
        m_ui->spinWatermarkTop->setValue(0);
        m_ui->spinWatermarkWidth->setValue(0);
        m_ui->spinWatermarkHeight->setValue(0);
        m_ui->spinWatermarkTransparent->setValue(50);
        // Right and bottom at -1 give a width of -1 - 0 + 1 = 0, which is Qt's form of an empty
        // rectangle.
        m_ui->frmOutVideoViewer->onFocusRectChanged(QRect(QPoint(0, 0), QPoint(-1, -1)));
        m_ui->frmOutVideoViewer->setShowFocusZone(false);
        UpdateWatermarkUsability();
        // A newly built helper supplies the defaults, so they are defined in one place.
        // textImagePath is not taken from it, as this editor keeps its own file.
        const MvWatermarkHelper fresh;
        m_watermark.enabled = fresh.enabled;
        m_watermark.textMode = fresh.textMode;
        m_watermark.text = fresh.text;
        m_watermark.font = fresh.font;
        m_watermark.color = fresh.color;
        m_watermark.picturePath = fresh.picturePath;
    }
    // Must stay outside the block above: with the guard still held the call would return without
    // doing anything.
    onWatermarkSettingChanged();
}

// ---- effect and audio ----------------------------------------------------------------------

#define MV_FOLLOW(slot, other)                                                                     \
    void MvVideoEditorEx::slot(int value) {                                                        \
        if (m_guardEffect)                                                                         \
            return;                                                                                \
        {                                                                                          \
            GuardScope guard(m_guardEffect);                                                       \
            m_ui->other->setValue(value);                                                          \
        }                                                                                          \
        onEffectSettingChanged();                                                                  \
    }

// Each line makes the slot for one half of a slider and spin box pair: it sets the other half
// under the guard, then stores the effect once. Moving the hue slider to 30 sets spinHue to 30,
// whose own slot returns at the guard.
MV_FOLLOW(onSliderHueChanged, spinHue)
MV_FOLLOW(onSpinHueChanged, sliderHue)
MV_FOLLOW(onSliderContrastChanged, spinContrast)
MV_FOLLOW(onSpinContrastChanged, sliderContrast)
MV_FOLLOW(onSliderBrightnessChanged, spinBrightness)
MV_FOLLOW(onSpinBrightnessChanged, sliderBrightness)
MV_FOLLOW(onSliderSaturationChanged, spinSaturation)
MV_FOLLOW(onSpinSaturationChanged, sliderSaturation)
#undef MV_FOLLOW

void MvVideoEditorEx::onEffectSettingChanged() {
    // Collects the whole effect from the sliders and not from the spin boxes. A typed number
    // therefore has to be copied to its slider first, which the slots made above do.
    if (m_guardEffect || !m_loaded)
        return;
    CIEffect& effect = m_input->effect;
    effect.brightness = m_ui->sliderBrightness->value();
    effect.contrast = m_ui->sliderContrast->value();
    effect.saturation = m_ui->sliderSaturation->value();
    effect.hue = m_ui->sliderHue->value();
    effect.deinterlace = m_ui->chkDeinterlacing->isChecked() ? 1 : 0;
    // The effect record also holds the output volume, which this method leaves as it is.
    sendEffect();
    emit editSettingChanged();
}

// Neutral is 0 for all four values. They are set under one guard and stored by the single call at
// the end.
void MvVideoEditorEx::onEffectSettingReset() {
    if (!m_loaded)
        return;
    {
        GuardScope guard(m_guardEffect);
        // The casts give the list one common element type, which the loop needs when the widgets
        // are of a class derived from QSlider.
        for (QSlider* slider : {static_cast<QSlider*>(m_ui->sliderBrightness),
                                static_cast<QSlider*>(m_ui->sliderContrast),
                                static_cast<QSlider*>(m_ui->sliderSaturation),
                                static_cast<QSlider*>(m_ui->sliderHue)})
            slider->setValue(0);
        for (QSpinBox* spin :
             {m_ui->spinBrightness, m_ui->spinContrast, m_ui->spinSaturation, m_ui->spinHue})
            spin->setValue(0);
        // The default depends on the source: interlaced video gets the filter, other video does
        // not.
        m_ui->chkDeinterlacing->setChecked(m_input->mediaInfo.interlaced != 0);
    }
    onEffectSettingChanged();
}

// Same mirroring as for the effect controls, but with the audio guard, so filling one page does
// not block the other.
void MvVideoEditorEx::onSpinOutputVolumeChanged(int value) {
    if (m_guardAudio)
        return;
    {
        GuardScope guard(m_guardAudio);
        m_ui->outputVolume->setValue(value);
    }
    onAudioSettingChanged();
}

void MvVideoEditorEx::onSliderOutputVolumeChanged(int value) {
    if (m_guardAudio)
        return;
    {
        GuardScope guard(m_guardAudio);
        m_ui->spinOutputVolume->setValue(value);
    }
    onAudioSettingChanged();
}

void MvVideoEditorEx::onAudioSettingChanged() {
    if (m_guardAudio || !m_loaded)
        return;
    // The controls work in percent while the record has its own scale. updateControls makes the
    // reverse conversion when loading.
    m_input->effect.volume = MvEditFormat::volumeFromPercent(m_ui->outputVolume->value());
    sendEffect();
    emit editSettingChanged();
}

// Full volume is 100 percent. Brightness and the other picture values keep their settings,
// although they share the effect record.
void MvVideoEditorEx::onAudioSettingReset() {
    if (!m_loaded)
        return;
    {
        GuardScope guard(m_guardAudio);
        m_ui->outputVolume->setValue(100);
        m_ui->spinOutputVolume->setValue(100);
    }
    onAudioSettingChanged();
}

// ---- sources, all items, defaults ------------------------------------------------------------

void MvVideoEditorEx::onPreviewChildItemChanged(int index) {
    // Ignores changes made while the list is filled, a cleared list, and a choice of the child
    // already shown, which would discard the current edits by reloading.
    if (m_guardChildList || !m_hasChildren || index == m_childIndex || index < 0)
        return;
    int depth = 0;
    bool switchLR = false;
    // Read from the page before the reload. The children share one output, so the 3D choice is
    // carried to the next child instead of being replaced by that child's stored value.
    const int type = current3DSettings(depth, switchLR);
    // The open session plays the former child, so it is closed before the record is replaced.
    closePreview();
    m_childIndex = index;
    m_loaded = loadSettings();
    if (m_loaded) {
        AVVideo3D& v3d = m_input->video3D;
        // loadSettings has replaced the whole record; the 3D values are the only part put back.
        // The flag is set to agree with the type, as on3DSettingChanged does it.
        v3d.type = type;
        v3d.depth = depth;
        v3d.switchLeftRight = switchLR ? 1 : 0;
        if (type != 0)
            m_input->editFlags |= CIEditFlag_Video3D;
        else
            m_input->editFlags &= ~CIEditFlag_Video3D;
    }
    updateControls(!m_loaded);
}

// Hands the settings of the shown page to the model for the other items too. Only the effect and
// watermark pages have a branch here, which matches the pages that showPageWidget offers the
// button on.
void MvVideoEditorEx::onBtnApplyToAllClicked() {
    if (!m_model || !m_loaded)
        return;
    QWidget* page = m_ui->stackedWidget->currentWidget();
    if (!page || !page->isEnabled())
        return;
    const QDialogButtonBox::StandardButton answer = LxMessageBox::question(
        this, tr("Edit"), tr("Are you sure you want to apply the settings to all items?"),
        QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes,
        QDialogButtonBox::Cancel);
    // Anything other than an explicit Yes, including closing the box, leaves the items alone.
    if (answer != QDialogButtonBox::Yes)
        return;
    if (page == m_ui->pageEffect) {
        m_model->applyEffect2All(m_input.get(), false);
    } else if (page == m_ui->pageWatermark) {
        // The rectangle is in pixels of this item's output, and other items may have other sizes,
        // so its relative form is stored in m_watermark before that is passed on.
        MvWatermarkPicture::storeRelativeRect(m_watermark, m_input->watermark, outputSpace());
        m_model->applyWatermark2All(m_input.get(), &m_watermark);
    }
    emit editSettingChanged();
}

// Resets just the page in view. A disabled page is left alone, because its settings do not apply
// to the item.
void MvVideoEditorEx::onBtnRestoreDefaultsClicked() {
    QWidget* page = m_ui->stackedWidget->currentWidget();
    if (!page || !page->isEnabled())
        return;
    if (page == m_ui->page3D)
        on3DSettingReset();
    else if (page == m_ui->pageCrop)
        onCropSettingReset();
    else if (page == m_ui->pageEffect)
        onEffectSettingReset();
    else if (page == m_ui->pageWatermark)
        onWatermarkSettingReset();
    else if (page == m_ui->pageAudio)
        onAudioSettingReset();
}

// Resets each page the item allows, whether it is in view or not. Every reset announces its own
// change, so listeners can get several signals from one call.
void MvVideoEditorEx::onAllSettingReset() {
    if (m_ui->page3D->isEnabled())
        on3DSettingReset();
    if (m_ui->pageCrop->isEnabled())
        onCropSettingReset();
    if (m_ui->pageEffect->isEnabled())
        onEffectSettingReset();
    if (m_ui->pageWatermark->isEnabled())
        onWatermarkSettingReset();
    if (m_ui->pageAudio->isEnabled())
        onAudioSettingReset();
}

// ---- comparing and writing back ------------------------------------------------------------

bool MvVideoEditorEx::isParamsChanged() {
    // Compares the private copy with what the item holds now. Only enabled pages take part, since
    // applyEditParams takes its edit flags from the same pages; a difference on a disabled page
    // could never be written back.
    if (!m_model || !m_item || !m_loaded || !m_model->isItemValid(m_item))
        return false;
    // A local copy of the index is passed, because chooseTarget may replace it and a mere
    // comparison must not switch the child.
    int child = m_childIndex;
    bool hasChildren = false;
    Target target;
    if (!chooseTarget(m_item, child, hasChildren, target))
        return false;
    const CIInput& mine = *m_input;
    const CIInput& theirs = *target.input;

    if (m_ui->page3D->isEnabled()) {
        // Compares the type in effect, with a cleared flag counting as 0. A record with a leftover
        // type 2 but no flag equals one with type 0.
        const int theirType = (theirs.editFlags & CIEditFlag_Video3D) ? theirs.video3D.type : 0;
        const int myType = (mine.editFlags & CIEditFlag_Video3D) ? mine.video3D.type : 0;
        if (myType != theirType)
            return true;
        // Depth and eye order mean nothing while 3D is off, so differences there are ignored.
        if (myType != 0 &&
            (mine.video3D.depth != theirs.video3D.depth ||
             (mine.video3D.switchLeftRight != 0) != (theirs.video3D.switchLeftRight != 0)))
            return true;
    }
    if (m_ui->pageCrop->isEnabled()) {
        if (mine.crop.left != theirs.crop.left || mine.crop.top != theirs.crop.top ||
            mine.crop.width != theirs.crop.width || mine.crop.height != theirs.crop.height ||
            mine.zoomMode != theirs.zoomMode)
            return true;
        if (m_keepAspectRatio != target.crop->keepAspectRatio)
            return true;
        // The mode is compared only while the ratio is kept; the list is disabled otherwise.
        if (m_keepAspectRatio && m_aspectRatioMode != target.crop->aspectMode)
            return true;
    }
    if (m_ui->pageEffect->isEnabled()) {
        if (mine.effect.brightness != theirs.effect.brightness ||
            mine.effect.contrast != theirs.effect.contrast ||
            mine.effect.hue != theirs.effect.hue ||
            mine.effect.saturation != theirs.effect.saturation ||
            (mine.effect.deinterlace != 0) != (theirs.effect.deinterlace != 0))
            return true;
    }
    if (m_ui->pageWatermark->isEnabled()) {
        const MvWatermarkHelper& helper = *target.watermark;
        if (m_watermark.enabled != helper.enabled)
            return true;
        const AVWaterMark& a = mine.watermark;
        const AVWaterMark& b = theirs.watermark;
        if (a.left != b.left || a.top != b.top || a.width != b.width || a.height != b.height ||
            a.transparency != b.transparency)
            return true;
        // For a watermark that is off, the switch, the rectangle and the transparency still count,
        // but not its text, font, colour or picture.
        if (m_watermark.enabled) {
            if (m_watermark.textMode != helper.textMode)
                return true;
            if (!m_watermark.textMode && m_watermark.picturePath != helper.picturePath)
                return true;
            if (m_watermark.textMode &&
                (m_watermark.text != helper.text || m_watermark.font != helper.font ||
                 m_watermark.color != helper.color))
                return true;
        }
    }
    // Volume belongs to the effect record but is edited on the audio page, so it is tested apart
    // from the effect page's values.
    if (m_ui->pageAudio->isEnabled() && mine.effect.volume != theirs.effect.volume)
        return true;
    return false;
}

// Writes the private state to the item and returns the item's own answer. The caller can use
// isParamsChanged first to find out whether there is anything to write.
bool MvVideoEditorEx::applyEditParams() {
    if (!m_model || !m_item || !m_loaded || !m_model->isItemValid(m_item))
        return false;
    // The flags and the 3D type are altered for the transfer. Doing that on a copy leaves m_input,
    // with its own 3D flag, ready for further editing.
    auto copy = std::make_unique<CIInput>();
    std::memcpy(copy.get(), m_input.get(), sizeof(CIInput));
    // In the transferred record the flags say which pages the item allows, not which settings are
    // switched on. An enabled 3D page sets its flag even while 3D is off.
    int flags = 0;
    if (m_ui->page3D->isEnabled())
        flags |= CIEditFlag_Video3D;
    if (m_ui->pageCrop->isEnabled())
        flags |= CIEditFlag_Crop;
    // Effect and audio share one flag because the volume is stored in the effect record.
    if (m_ui->pageEffect->isEnabled() || m_ui->pageAudio->isEnabled())
        flags |= CIEditFlag_Effect;
    if (m_ui->pageWatermark->isEnabled()) {
        flags |= CIEditFlag_WaterMark;
        // Has to run before updateInputData, which receives m_watermark and with it the relative
        // rectangle.
        MvWatermarkPicture::storeRelativeRect(m_watermark, m_input->watermark, outputSpace());
    }
    copy->editFlags = flags;
    // The 3D switch travels in the record's own flag; the item reads it from the type.
    if (!(m_input->editFlags & CIEditFlag_Video3D))
        copy->video3D.type = 0;
    // The aspect options are not part of CIInput, so they travel in a helper of their own.
    MvCropHelper crop;
    crop.keepAspectRatio = m_keepAspectRatio;
    crop.aspectMode = m_aspectRatioMode;
    return m_item->updateInputData(copy.get(), &crop, &m_watermark);
}

// ---- keys and language -------------------------------------------------------------------

bool MvVideoEditorEx::eventFilter(QObject* watched, QEvent* event) {
    // Returning true ends a key press here, and false lets the watched widget have it. Other event
    // types take the normal path.
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Enter is swallowed in the text field, so that it cannot reach the surrounding dialog and
    // press its default button. Other keys go on to the field.
    if (watched == m_ui->edtWatermarkText)
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    // Arrow keys act on the spin boxes and not on the rectangle itself, so a nudge runs through
    // the same slots and limits as a typed number.
    QSpinBox* horizontal = nullptr;
    QSpinBox* vertical = nullptr;
    if (watched == m_ui->frmOrgVideoViewer) {
        horizontal = m_ui->spinCropLeft;
        vertical = m_ui->spinCropTop;
    } else if (watched == m_ui->frmOutVideoViewer) {
        horizontal = m_ui->spinWatermarkLeft;
        vertical = m_ui->spinWatermarkTop;
    } else {
        return QFrame::eventFilter(watched, event);
    }
    return mvNudgeByArrowKey(key, horizontal, vertical);
}

// Fills the three lists and keeps their selections. It serves both the constructor and a change of
// language, and holds both guards because refilling changes the current entries.
void MvVideoEditorEx::fillCombos() {
    GuardScope crop(m_guardCrop);
    GuardScope threeD(m_guard3D);
    // The selections are read before the lists are refilled, by their data and not by their text,
    // which changes with the language. An empty list has no valid data, so the first call takes
    // the stored values instead, and 12 for the anaglyph list.
    const int zoom = m_ui->cmbZoomMode->currentData().isValid()
                         ? m_ui->cmbZoomMode->currentData().toInt()
                         : m_input->zoomMode;
    const int aspect = m_ui->cmbAspectRatioMode->currentData().isValid()
                           ? m_ui->cmbAspectRatioMode->currentData().toInt()
                           : m_aspectRatioMode;
    const int anaglyph = m_ui->cmb3DAnaglyph->currentData().isValid()
                             ? m_ui->cmb3DAnaglyph->currentData().toInt()
                             : 12;
    MvEditFormat::fillZoomModes(m_ui->cmbZoomMode);
    MvEditFormat::fillAspectRatioModes(m_ui->cmbAspectRatioMode);
    MvEditFormat::fillAnaglyphTypes(m_ui->cmb3DAnaglyph);
    MvEditFormat::selectByData(m_ui->cmbZoomMode, zoom);
    MvEditFormat::selectByData(m_ui->cmbAspectRatioMode, aspect);
    MvEditFormat::selectByData(m_ui->cmb3DAnaglyph, anaglyph);
}

// Order matters: retranslateUi puts the texts of the form back into the labels, so the lines that
// contain values have to be rebuilt after it.
void MvVideoEditorEx::retranslate() {
    m_ui->retranslateUi(this);
    reserveInfoWidth();
    fillCombos();
    m_ui->previewVolume->setToolTip(tr("%1%").arg(m_ui->previewVolume->value()));
    if (m_loaded) {
        updateSourceInfo();
        updateOutputInfo();
        // Uses the bar's present value, so a running preview is not moved by the change of
        // language.
        updatePlayPosition(m_ui->playSeekingBar->value());
    } else {
        clearInfoLabels();
    }
}

void MvVideoEditorEx::changeEvent(QEvent* event) {
    // Qt sends this event when a translator is installed or removed. The base class still gets it
    // afterwards.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QFrame::changeEvent(event);
}
