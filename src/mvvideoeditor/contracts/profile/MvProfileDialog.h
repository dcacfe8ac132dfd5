#pragma once

#include "LxDialogBase.h"
#include "MvPlatformExport.h"

#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QPointer>

#include <memory>

class MvProfileItem;
class MvProfileModel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// Makes a user profile from a profile of the catalogue: container, video encoder and
// quality, size, frame rate, audio encoder and its settings, and what of the source's
// further streams is kept, saved under a name in the catalogue's user profiles. A user
// profile it starts from can also be renamed or deleted here.
class MV_PROFILE_EXPORT MvProfileDialog : public LxDialogBase {
    Q_OBJECT
public:
    MvProfileDialog(MvProfileModel* model, const QModelIndex& start, QWidget* parent = nullptr);
    ~MvProfileDialog() override;

    // The user profile saved or renamed by the dialog; invalid when none was.
    QModelIndex savedIndex() const { return m_saved; }
    // The profile as the form stands (identity of the profile it started from).
    std::unique_ptr<MvProfileItem> currentSettings() const;

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void onBtnSaveClicked();
    void onBtnRenameClicked();
    void onBtnDeleteClicked();
    void updateControls();

private:
    void buildForm();
    void retranslate();
    void fillFromProfile(const MvProfileItem& profile);
    int frameRateChoice() const;
    bool warn(const QString& text);

    QPointer<MvProfileModel> m_model;
    QPersistentModelIndex m_start;
    QPersistentModelIndex m_saved;
    std::unique_ptr<MvProfileItem> m_base;
    bool m_filling = true; // until the form is built and filled

    QLabel* lblStart = nullptr;
    QLabel* lblName = nullptr;
    QLineEdit* edtName = nullptr;
    QLabel* lblContainer = nullptr;
    QComboBox* cmbContainer = nullptr;
    QGroupBox* grpVideo = nullptr;
    QLabel* lblVideoCodec = nullptr;
    QComboBox* cmbVideoCodec = nullptr;
    QLabel* lblQualityMode = nullptr;
    QComboBox* cmbQualityMode = nullptr;
    QLabel* lblQuality = nullptr;
    QSpinBox* spinQuality = nullptr;
    QLabel* lblPreset = nullptr;
    QComboBox* cmbPreset = nullptr;
    QLabel* lblResolution = nullptr;
    QComboBox* cmbResolution = nullptr;
    QLabel* lblWidth = nullptr;
    QSpinBox* spinWidth = nullptr;
    QLabel* lblFrameRate = nullptr;
    QComboBox* cmbFrameRate = nullptr;
    QGroupBox* grpAudio = nullptr;
    QLabel* lblAudioCodec = nullptr;
    QComboBox* cmbAudioCodec = nullptr;
    QLabel* lblAudioBitrate = nullptr;
    QComboBox* cmbAudioBitrate = nullptr;
    QLabel* lblChannels = nullptr;
    QComboBox* cmbChannels = nullptr;
    QLabel* lblSampleRate = nullptr;
    QComboBox* cmbSampleRate = nullptr;
    QGroupBox* grpStreams = nullptr;
    QCheckBox* chkFirstSoundTrack = nullptr;
    QCheckBox* chkNoSubtitles = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnRename = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;
};
