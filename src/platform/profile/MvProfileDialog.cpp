/*
 * Lets the user derive a new user profile from an existing one, or rename or delete the one the
 * dialog was started on. The constructor takes an item of its own into m_base, builds the widgets,
 * sets their texts and then selects the rows that match m_base. Choices travel as item data and
 * not as text, so a language change can replace the texts without touching them. Combo box changes
 * run updateControls, which adapts the dependent controls while m_filling blocks re-entry. Saving
 * collects the form through currentSettings, checks the result and adds it to the model; m_saved
 * then holds the index.
 */
#include "MvProfileDialog.h"

#include "LxMessageBox.h"
#include "LxResourceMgr.h"
#include "MvProfileChoices.h"
#include "MvProfileItem.h"
#include "MvProfileModel.h"
#include "MvProfileModelItem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

using Quality = MvProfileChoices::Quality;

// One row of the sound encoder list: encoder becomes the item data and the value written to the
// profile, label is the source text for tr().
struct AudioCodec {
    const char* encoder;
    const char* label;
};
// retranslate picks the label by row number, so the combo box must keep this order and get no
// extra rows. The context in the macro has to be the dialog's class name, because that is where
// tr() looks the label up.
const AudioCodec kAudioCodecs[] = {
    {"aac", QT_TRANSLATE_NOOP("MvProfileDialog", "AAC")},
    {"libopus", QT_TRANSLATE_NOOP("MvProfileDialog", "Opus")},
    {"libmp3lame", QT_TRANSLATE_NOOP("MvProfileDialog", "MP3")},
    {"ac3", QT_TRANSLATE_NOOP("MvProfileDialog", "AC-3 (Dolby Digital)")},
    {"libvorbis", QT_TRANSLATE_NOOP("MvProfileDialog", "Vorbis")},
    {"flac", QT_TRANSLATE_NOOP("MvProfileDialog", "FLAC (lossless)")},
    {"alac", QT_TRANSLATE_NOOP("MvProfileDialog", "ALAC (lossless)")},
    {"pcm_s16le", QT_TRANSLATE_NOOP("MvProfileDialog", "PCM (uncompressed)")},
};
const int kAudioBitrates[] = {64, 96, 128, 160, 192, 256, 320, 448};
// A profile with a size outside this list gets a row of its own in fillFromProfile.
const QSize kSizes[] = {{3840, 2160}, {2560, 1440}, {1920, 1080},
                        {1280, 720},  {854, 480},   {640, 360}};
// Frames per second times 1000, so that 23.976 is a whole number and findData can compare it
// exactly.
const int kFrameRates[] = {23976, 24000, 25000, 29970, 30000, 50000, 59940, 60000};

// Whole rates lose their decimals, others show three: 25000 gives "25" and 29970 gives "29.970".
QString frameRateText(int x1000) {
    return x1000 % 1000 == 0 ? QString::number(x1000 / 1000)
                             : QString::number(x1000 / 1000.0, 'f', 3);
}

// Leaves the current row alone when the value is not in the list. Callers that must show an
// unlisted value add a row for it first.
void selectData(QComboBox* box, const QVariant& value) {
    const int at = box->findData(value);
    if (at >= 0)
        box->setCurrentIndex(at);
}

} // namespace

// An index that yields no profile falls back to the model's default profile. The order of the
// steps matters: retranslate shows the name of m_base and needs the widgets, and fillFromProfile
// can only select rows that buildForm has already added.
MvProfileDialog::MvProfileDialog(MvProfileModel* model, const QModelIndex& start, QWidget* parent)
    : LxDialogBase(parent)
    , m_model(model)
    , m_start(start) {
    setObjectName(QStringLiteral("MvProfileDialog"));
    const MvProfileItem* profile = model ? model->profileByModelIndex(start) : nullptr;
    if (!profile && model)
        profile = model->profileByModelIndex(model->defaultIndex());
    m_base = std::make_unique<MvProfileItem>(profile);
    buildForm();
    retranslate();
    fillFromProfile(*m_base);
    // The size follows the display zoom: at 1.5, 640 by 420 becomes 960 by 630.
    const double zoom = LxResourceMgr::instance()->getZoomDPI();
    setRememberedSize(QStringLiteral("ProfileDialog/size"),
                      QSize(qRound(640 * zoom), qRound(420 * zoom)));
    postCreateDerivedDialog(true, false, nullptr);
}

// Defined in this file, where MvProfileItem is a complete type, so that the item held by m_base
// can be deleted.
MvProfileDialog::~MvProfileDialog() = default;

// Rows are added with their data but mostly with empty texts, which retranslate fills in, so a new
// control needs its lines there too. Qt's parent-child ownership deletes the widgets along with
// the dialog.
void MvProfileDialog::buildForm() {
    const auto combo = [this](const char* name) {
        auto* box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        // Connected before any row exists. The first row added to an empty box becomes current and
        // emits this signal, so updateControls can be called while the form is still being built.
        connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &MvProfileDialog::updateControls);
        return box;
    };
    const auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    lblStart = label("lblStart");
    lblStart->setWordWrap(true);
    lblName = label("lblName");
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    lblContainer = label("lblContainer");
    cmbContainer = combo("cmbContainer");
    // The data is the position in containers(), from which updateControls and currentSettings get
    // the muxer, the extension and the sound-only flag in one step.
    for (int i = 0; i < MvProfileChoices::containers().size(); ++i)
        cmbContainer->addItem(QString(), i);

    grpVideo = new QGroupBox(this);
    grpVideo->setObjectName(QStringLiteral("grpVideo"));
    lblVideoCodec = label("lblVideoCodec");
    cmbVideoCodec = combo("cmbVideoCodec");
    for (const MvProfileChoices::VideoCodec& c : MvProfileChoices::videoCodecs())
        cmbVideoCodec->addItem(QString(), QString::fromLatin1(c.encoder));
    lblQualityMode = label("lblQualityMode");
    cmbQualityMode = combo("cmbQualityMode");
    // Added in the order of the enum, so that row number and enum value agree; retranslate and
    // updateControls address these rows by number.
    for (Quality q : {Quality::Constant, Quality::Bitrate, Quality::TargetSize})
        cmbQualityMode->addItem(QString(), int(q));
    lblQuality = label("lblQuality");
    spinQuality = new QSpinBox(this);
    spinQuality->setObjectName(QStringLiteral("spinQuality"));
    lblPreset = label("lblPreset");
    cmbPreset = combo("cmbPreset");
    lblResolution = label("lblResolution");
    cmbResolution = combo("cmbResolution");
    // The data 0 x 0 stands for the size of the source, just as width and height 0 do in the
    // choices.
    cmbResolution->addItem(QString(), QSize(0, 0));
    for (const QSize& size : kSizes)
        cmbResolution->addItem(QString(), size);
    // -1 x -1 is a marker and not a size: it makes the width box visible and leaves the height
    // open. This row has to stay last, because retranslate and fillFromProfile find it by that
    // position.
    cmbResolution->addItem(QString(), QSize(-1, -1));
    lblWidth = label("lblWidth");
    spinWidth = new QSpinBox(this);
    spinWidth->setObjectName(QStringLiteral("spinWidth"));
    // setValue clamps to this range, so a profile's width outside it is shown as the nearest
    // limit. The arrows move by 2 and so keep an even width even.
    spinWidth->setRange(16, 7680);
    spinWidth->setSingleStep(2);
    spinWidth->setValue(1280);
    lblFrameRate = label("lblFrameRate");
    cmbFrameRate = combo("cmbFrameRate");
    cmbFrameRate->addItem(QString(), -1);
    for (int rate : kFrameRates)
        cmbFrameRate->addItem(frameRateText(rate), rate);
    // Adding the controls to this layout makes them children of grpVideo, so that disabling the
    // group in updateControls disables them all.
    auto* video = new QFormLayout(grpVideo);
    video->addRow(lblVideoCodec, cmbVideoCodec);
    video->addRow(lblQualityMode, cmbQualityMode);
    video->addRow(lblQuality, spinQuality);
    video->addRow(lblPreset, cmbPreset);
    video->addRow(lblResolution, cmbResolution);
    video->addRow(lblWidth, spinWidth);
    video->addRow(lblFrameRate, cmbFrameRate);

    grpAudio = new QGroupBox(this);
    grpAudio->setObjectName(QStringLiteral("grpAudio"));
    lblAudioCodec = label("lblAudioCodec");
    cmbAudioCodec = combo("cmbAudioCodec");
    for (const AudioCodec& c : kAudioCodecs)
        cmbAudioCodec->addItem(QString(), QString::fromLatin1(c.encoder));
    lblAudioBitrate = label("lblAudioBitrate");
    cmbAudioBitrate = combo("cmbAudioBitrate");
    for (int rate : kAudioBitrates)
        cmbAudioBitrate->addItem(QString(), rate);
    lblChannels = label("lblChannels");
    cmbChannels = combo("cmbChannels");
    // 0 stands for the channels of the source and 6 is shown as 5.1. The texts are set by row
    // number in retranslate, so both places change together.
    for (int channels : {0, 1, 2, 6})
        cmbChannels->addItem(QString(), channels);
    lblSampleRate = label("lblSampleRate");
    cmbSampleRate = combo("cmbSampleRate");
    for (int rate : {0, 44100, 48000})
        cmbSampleRate->addItem(QString(), rate);
    auto* audio = new QFormLayout(grpAudio);
    audio->addRow(lblAudioCodec, cmbAudioCodec);
    audio->addRow(lblAudioBitrate, cmbAudioBitrate);
    audio->addRow(lblChannels, cmbChannels);
    audio->addRow(lblSampleRate, cmbSampleRate);

    grpStreams = new QGroupBox(this);
    grpStreams->setObjectName(QStringLiteral("grpStreams"));
    // The check boxes are not connected to updateControls, as no other control depends on them;
    // currentSettings reads their state directly.
    chkFirstSoundTrack = new QCheckBox(this);
    chkFirstSoundTrack->setObjectName(QStringLiteral("chkFirstSoundTrack"));
    chkNoSubtitles = new QCheckBox(this);
    chkNoSubtitles->setObjectName(QStringLiteral("chkNoSubtitles"));
    auto* streams = new QVBoxLayout(grpStreams);
    streams->addWidget(chkFirstSoundTrack);
    streams->addWidget(chkNoSubtitles);

    const auto button = [this](const char* name, void (MvProfileDialog::*slot)()) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        // A push button in a dialog is auto-default unless told otherwise, and would then react to
        // Enter when it has the focus. Turning this off keeps Enter from starting a deletion or a
        // renaming.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    btnDelete = button("btnDelete", &MvProfileDialog::onBtnDeleteClicked);
    btnRename = button("btnRename", &MvProfileDialog::onBtnRenameClicked);
    btnSave = button("btnSave", &MvProfileDialog::onBtnSaveClicked);
    // Enter in the name field therefore saves.
    btnSave->setDefault(true);
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QFormLayout;
    top->addRow(lblName, edtName);
    top->addRow(lblContainer, cmbContainer);
    auto* right = new QVBoxLayout;
    right->addWidget(grpAudio);
    right->addWidget(grpStreams);
    right->addStretch();
    auto* groups = new QHBoxLayout;
    groups->addWidget(grpVideo, 3);
    groups->addLayout(right, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnDelete);
    buttons->addWidget(btnRename);
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    auto* form = new QVBoxLayout(this);
    form->addWidget(lblStart);
    form->addLayout(top);
    form->addLayout(groups);
    form->addLayout(buttons);
}

// Sets the texts in place, by row, and leaves rows, data and selection as they are. It runs once
// on construction and again on each language change. The name field gets only its placeholder, so
// a name already typed survives.
void MvProfileDialog::retranslate() {
    setWindowTitle(tr("Customize Profile"));
    lblStart->setText(tr("Starting from \"%1\".").arg(m_base->name()));
    lblName->setText(tr("Name:"));
    edtName->setPlaceholderText(tr("Name of the user profile"));
    lblContainer->setText(tr("Container:"));
    for (int i = 0; i < cmbContainer->count(); ++i) {
        // The labels were marked for translation inside MvProfileChoices, so they are looked up in
        // that context; the dialog's own tr() would not find them.
        const auto& c = MvProfileChoices::containers().at(cmbContainer->itemData(i).toInt());
        cmbContainer->setItemText(i, QStringLiteral("%1 (%2)").arg(
                                         QCoreApplication::translate("MvProfileChoices", c.label),
                                         QString::fromLatin1(c.extension)));
    }
    grpVideo->setTitle(tr("Video"));
    lblVideoCodec->setText(tr("Encoder:"));
    // Row i of the box is entry i of videoCodecs(), as buildForm adds them in that order.
    for (int i = 0; i < cmbVideoCodec->count(); ++i)
        cmbVideoCodec->setItemText(
            i, QCoreApplication::translate("MvProfileChoices",
                                           MvProfileChoices::videoCodecs().at(i).label));
    lblQualityMode->setText(tr("Quality:"));
    cmbQualityMode->setItemText(0, tr("Constant quality"));
    cmbQualityMode->setItemText(1, tr("Average bit rate"));
    cmbQualityMode->setItemText(2, tr("Target file size"));
    lblPreset->setText(tr("Speed:"));
    lblResolution->setText(tr("Size:"));
    cmbResolution->setItemText(0, tr("As the source"));
    // Runs between the first row and the last, which have texts of their own. The count is taken
    // from the box, so a size that fillFromProfile has inserted is covered too.
    for (int i = 1; i + 1 < cmbResolution->count(); ++i) {
        const QSize size = cmbResolution->itemData(i).toSize();
        cmbResolution->setItemText(i, tr("%1 x %2").arg(size.width()).arg(size.height()));
    }
    cmbResolution->setItemText(cmbResolution->count() - 1,
                               tr("Width, height from the proportions"));
    lblWidth->setText(tr("Width:"));
    spinWidth->setSuffix(tr(" px"));
    lblFrameRate->setText(tr("Frame rate:"));
    cmbFrameRate->setItemText(0, tr("As the source"));
    grpAudio->setTitle(tr("Audio"));
    lblAudioCodec->setText(tr("Encoder:"));
    for (int i = 0; i < cmbAudioCodec->count(); ++i)
        cmbAudioCodec->setItemText(i, tr(kAudioCodecs[i].label));
    lblAudioBitrate->setText(tr("Bit rate:"));
    for (int i = 0; i < cmbAudioBitrate->count(); ++i)
        cmbAudioBitrate->setItemText(i, tr("%1 kbit/s").arg(cmbAudioBitrate->itemData(i).toInt()));
    lblChannels->setText(tr("Channels:"));
    cmbChannels->setItemText(0, tr("As the source"));
    cmbChannels->setItemText(1, tr("Mono"));
    cmbChannels->setItemText(2, tr("Stereo"));
    cmbChannels->setItemText(3, tr("5.1"));
    lblSampleRate->setText(tr("Sample rate:"));
    cmbSampleRate->setItemText(0, tr("As the source"));
    cmbSampleRate->setItemText(1, tr("44100 Hz"));
    cmbSampleRate->setItemText(2, tr("48000 Hz"));
    grpStreams->setTitle(tr("Tracks of the source"));
    chkFirstSoundTrack->setText(tr("First sound track only"));
    chkNoSubtitles->setText(tr("No subtitles"));
    btnDelete->setText(tr("Delete"));
    btnRename->setText(tr("Rename"));
    btnSave->setText(tr("Save as User Profile"));
    btnCancel->setText(tr("Cancel"));
    // The suffix, tooltip and label of the quality value and the "Encoder default" row are set
    // there, so they change language through this call.
    updateControls();
}

void MvProfileDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    // The base class gets the event in every case, including a language change.
    LxDialogBase::changeEvent(event);
}

// Shows a profile in the form. m_filling holds updateControls back while the boxes are set one
// after another, as it would otherwise work on a mixture of old and new values; one call at the
// end brings everything into line.
void MvProfileDialog::fillFromProfile(const MvProfileItem& profile) {
    m_filling = true;
    const MvProfileChoices c = MvProfileChoices::fromProfile(profile);
    // A profile that is not the user's own gets a changed name as a suggestion. A user profile
    // shows its real name, which onBtnRenameClicked needs as the starting text.
    edtName->setText(profile.isUserProfile() ? profile.name()
                                             : tr("%1 (custom)").arg(profile.name()));
    for (int i = 0; i < MvProfileChoices::containers().size(); ++i) {
        const auto& k = MvProfileChoices::containers().at(i);
        // Both have to match, since the flag decides whether the picture settings apply. Without a
        // match the current row stays.
        if (c.container == QLatin1String(k.muxer) && c.soundOnly == k.soundOnly)
            cmbContainer->setCurrentIndex(i);
    }
    selectData(cmbVideoCodec, c.videoCodecName);
    selectData(cmbQualityMode, int(c.quality));
    // The one value box serves three modes, so the values of all three are parked in its dynamic
    // properties, and updateControls loads the one that is needed.
    spinQuality->setProperty("constant", c.constantQuality);
    spinQuality->setProperty("bitrate", c.videoBitrate);
    spinQuality->setProperty("size", c.targetSizeMb);
    // -1 says that the number now in the box belongs to no mode. Otherwise updateControls would
    // store that old number over one of the three values just set.
    spinQuality->setProperty("mode", -1);
    cmbPreset->setProperty("wanted", c.speedPreset);
    // A width without a height is the width-only row; a full size is looked up, and added if it is
    // not listed.
    if (c.width > 0 && c.height <= 0) {
        selectData(cmbResolution, QSize(-1, -1));
        spinWidth->setValue(c.width);
    } else if (cmbResolution->findData(QSize(c.width, c.height)) >= 0) {
        selectData(cmbResolution, QSize(c.width, c.height));
    } else {
        // Inserted before the last row, so that the width-only row stays last. With the built-in
        // rows, 720 x 576 becomes row 7 and the width-only row moves to 8.
        cmbResolution->insertItem(cmbResolution->count() - 1,
                                  tr("%1 x %2").arg(c.width).arg(c.height),
                                  QSize(c.width, c.height));
        selectData(cmbResolution, QSize(c.width, c.height));
    }
    // An unlisted rate gets a row, or selectData would leave another one selected and saving would
    // change the profile. Audio bit rate and sample rate below are treated the same way.
    if (cmbFrameRate->findData(c.frameRate) < 0)
        cmbFrameRate->addItem(frameRateText(c.frameRate), c.frameRate);
    selectData(cmbFrameRate, c.frameRate);
    selectData(cmbAudioCodec, c.audioCodec);
    if (cmbAudioBitrate->findData(c.audioBitrate) < 0)
        cmbAudioBitrate->addItem(tr("%1 kbit/s").arg(c.audioBitrate), c.audioBitrate);
    selectData(cmbAudioBitrate, c.audioBitrate);
    selectData(cmbChannels, c.channels);
    if (cmbSampleRate->findData(c.sampleRate) < 0)
        cmbSampleRate->addItem(tr("%1 Hz").arg(c.sampleRate), c.sampleRate);
    selectData(cmbSampleRate, c.sampleRate);
    chkFirstSoundTrack->setChecked(c.firstSoundTrackOnly);
    chkNoSubtitles->setChecked(c.noSubtitles);
    // Only a user profile can be renamed or deleted, so the buttons are hidden for the others.
    btnRename->setVisible(profile.isUserProfile());
    btnDelete->setVisible(profile.isUserProfile());
    m_filling = false;
    updateControls();
}

// Brings the dependent controls into line with the combo boxes. It changes some of them itself, so
// it sets m_filling for its duration; the signals this causes come back here and return at once.
void MvProfileDialog::updateControls() {
    if (m_filling || !spinQuality)
        return;
    m_filling = true;
    // A box without a current row gives 0 here, which means the first container.
    const auto& container =
        MvProfileChoices::containers().at(qMax(0, cmbContainer->currentData().toInt()));
    grpVideo->setEnabled(!container.soundOnly);
    const MvProfileChoices::VideoCodec* codec =
        MvProfileChoices::videoCodec(cmbVideoCodec->currentData().toString());
    const bool hasScale = codec && codec->qualityMax > 0;
    // Row 1 is the average bit rate. Encoders without a constant-quality scale, such as mpeg4, are
    // moved there before the mode is read below.
    if (!hasScale && cmbQualityMode->currentData().toInt() == int(Quality::Constant))
        cmbQualityMode->setCurrentIndex(1);

    // The value box keeps one value per mode.
    const int mode = cmbQualityMode->currentData().toInt();
    const char* keys[] = {"constant", "bitrate", "size"};
    // The number in the box still belongs to the mode shown before, so it is stored under that
    // mode first. This has to happen before setRange, which would clamp it to the new limits.
    const int previous = spinQuality->property("mode").toInt();
    if (previous >= 0 && previous <= 2)
        spinQuality->setProperty(keys[previous], spinQuality->value());
    if (mode == int(Quality::Constant)) {
        // The upper limit is that of the encoder: a VP9 value of 60 becomes 51 on a change to
        // libx264.
        spinQuality->setRange(0, hasScale ? codec->qualityMax : 51);
        spinQuality->setSuffix(QString());
        spinQuality->setToolTip(tr("Lower numbers give better pictures and larger files."));
    } else if (mode == int(Quality::Bitrate)) {
        spinQuality->setRange(50, 200000);
        spinQuality->setSuffix(tr(" kbit/s"));
        spinQuality->setToolTip(QString());
    } else {
        spinQuality->setRange(1, 100000);
        spinQuality->setSuffix(tr(" MB"));
        spinQuality->setToolTip(tr("The bit rate follows from each item's length."));
    }
    // For example, a switch from constant quality 23 to bit rate stores 23 and shows 2000, if that
    // was the parked bit rate; switching back shows 23 again.
    spinQuality->setValue(spinQuality->property(keys[qBound(0, mode, 2)]).toInt());
    // Recorded last, so that the next call knows which mode the number in the box belongs to.
    spinQuality->setProperty("mode", mode);
    lblQuality->setText(mode == int(Quality::Constant)  ? tr("Quality value:")
                        : mode == int(Quality::Bitrate) ? tr("Bit rate:")
                                                        : tr("File size:"));

    // Speed presets of the chosen encoder.
    const QString wanted = cmbPreset->currentIndex() >= 0 && cmbPreset->count() > 1
                               ? cmbPreset->currentData().toString()
                               : cmbPreset->property("wanted").toString();
    cmbPreset->clear();
    cmbPreset->addItem(tr("Encoder default"), QString());
    if (codec) {
        for (const QString& preset : codec->presets)
            cmbPreset->addItem(preset, preset);
    }
    // A name that the new list lacks leaves the first row selected, the encoder's default.
    selectData(cmbPreset, wanted);
    cmbPreset->setEnabled(codec && !codec->presets.isEmpty());
    // The width box counts only in the width-only row; the listed sizes carry their own width.
    const bool widthOnly = cmbResolution->currentData().toSize() == QSize(-1, -1);
    lblWidth->setVisible(widthOnly);
    spinWidth->setVisible(widthOnly);

    const QString audio = cmbAudioCodec->currentData().toString();
    // A bit rate has no meaning for these encoders. currentSettings looks at the enabled state set
    // here to decide whether to write one.
    const bool lossless = audio == QLatin1String("flac") || audio == QLatin1String("alac") ||
                          audio == QLatin1String("pcm_s16le");
    cmbAudioBitrate->setEnabled(!lossless);
    m_filling = false;
}

// Builds a new item from the form and leaves m_base unchanged, so a save that is refused can be
// repeated after further edits.
std::unique_ptr<MvProfileItem> MvProfileDialog::currentSettings() const {
    auto profile = std::make_unique<MvProfileItem>(m_base.get());
    // Starts from the choices of m_base and not from defaults, because otherParams has no control
    // in the form and would be lost.
    MvProfileChoices c = MvProfileChoices::fromProfile(*m_base);
    const auto& container =
        MvProfileChoices::containers().at(qMax(0, cmbContainer->currentData().toInt()));
    c.container = QString::fromLatin1(container.muxer);
    c.extension = QString::fromLatin1(container.extension);
    c.soundOnly = container.soundOnly;
    c.videoCodecName = cmbVideoCodec->currentData().toString();
    c.quality = Quality(cmbQualityMode->currentData().toInt());
    const char* keys[] = {"constant", "bitrate", "size"};
    const int mode = qBound(0, int(c.quality), 2);
    // The parked value of the mode now shown may be out of date, since typing in the box does not
    // update it. All three are read first, then the one for the current mode is replaced by the
    // number in the box.
    c.constantQuality = spinQuality->property(keys[0]).toInt();
    c.videoBitrate = spinQuality->property(keys[1]).toInt();
    c.targetSizeMb = spinQuality->property(keys[2]).toInt();
    (mode == 0   ? c.constantQuality
     : mode == 1 ? c.videoBitrate
                 : c.targetSizeMb) = spinQuality->value();
    c.speedPreset = cmbPreset->currentData().toString();
    const QSize size = cmbResolution->currentData().toSize();
    // The width-only marker must not reach the profile: with 1280 in the width box it becomes
    // width 1280 and height 0.
    c.width = size == QSize(-1, -1) ? spinWidth->value() : size.width();
    c.height = size == QSize(-1, -1) ? 0 : size.height();
    c.frameRate = cmbFrameRate->currentData().toInt();
    c.audioCodec = cmbAudioCodec->currentData().toString();
    // 0 for the lossless encoders, whose bit rate box is disabled.
    c.audioBitrate = cmbAudioBitrate->isEnabled() ? cmbAudioBitrate->currentData().toInt() : 0;
    c.channels = cmbChannels->currentData().toInt();
    c.sampleRate = cmbSampleRate->currentData().toInt();
    c.firstSoundTrackOnly = chkFirstSoundTrack->isChecked();
    c.noSubtitles = chkNoSubtitles->isChecked();
    // Also clears the picture settings if the container is sound only, so the values read from the
    // disabled video group do no harm here.
    c.applyTo(*profile);
    return profile;
}

// The result is always false; the handlers in this dialog ignore it and return by themselves.
bool MvProfileDialog::warn(const QString& text) {
    LxMessageBox::warning(this, windowTitle(), text, QDialogButtonBox::Ok);
    return false;
}

// Adds a new profile and does not overwrite one. Each failure shows a message and leaves the
// dialog open with the entries intact.
void MvProfileDialog::onBtnSaveClicked() {
    if (!m_model)
        return;
    const QString name = edtName->text().trimmed();
    const QModelIndex same = m_model->indexOfProfileName(name);
    const MvProfileItem* clash = m_model->profileByModelIndex(same);
    // Only a user profile of that name stops the save here, and that includes the one the dialog
    // was started on. Any other match goes on to addUserProfile, which can still refuse.
    if (clash && clash->isUserProfile()) {
        warn(tr("A user profile named \"%1\" exists already; please choose another name.")
                 .arg(name));
        return;
    }
    const std::unique_ptr<MvProfileItem> profile = currentSettings();
    // The check reads the finished item back, so it judges what would be stored and not what the
    // form shows. With a sound-only container, for example, the video encoder is already gone.
    MvProfileChoices check = MvProfileChoices::fromProfile(*profile);
    if (const QString why = check.problem(); !why.isEmpty()) {
        warn(why);
        return;
    }
    const QModelIndex saved = m_model->addUserProfile(*profile, name);
    if (!saved.isValid()) {
        warn(m_model->lastError());
        return;
    }
    // Set before accept(), so that the index is in place when the dialog closes.
    m_saved = saved;
    accept();
}

// Passes only the new name to the model; other changes made in the form are not written.
void MvProfileDialog::onBtnRenameClicked() {
    if (!m_model || !m_start.isValid())
        return;
    const QString name = edtName->text().trimmed();
    const QModelIndex same = m_model->indexOfProfileName(name);
    // Any profile of that name counts here, the user's own or not, except the one being renamed,
    // so an unchanged name is let through.
    if (same.isValid() && same != QModelIndex(m_start)) {
        warn(tr("A profile named \"%1\" exists already; please choose another name.").arg(name));
        return;
    }
    if (!m_model->renameUserProfile(m_start, name)) {
        warn(m_model->lastError());
        return;
    }
    m_saved = m_start;
    accept();
}

void MvProfileDialog::onBtnDeleteClicked() {
    if (!m_model || !m_start.isValid())
        return;
    // The default button is No, so that pressing Enter does not delete.
    const QDialogButtonBox::StandardButton answer = LxMessageBox::question(
        this, windowTitle(),
        tr("Delete the user profile \"%1\"? Items that use it get the default profile.")
            .arg(m_base->name()),
        QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::No);
    if (answer != QDialogButtonBox::Yes)
        return;
    if (!m_model->deleteUserProfile(m_start)) {
        warn(m_model->lastError());
        return;
    }
    // Closes with the rejected result and leaves m_saved unset by this handler, since no profile
    // was saved or renamed.
    reject();
}
