#pragma once

#include "FFRecords.h"
#include "MvWatermarkHelper.h"

#include <QFrame>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

class MvVideoModel;
class MvVideoModelItem;
class MvCropHelper;
class MvCropPage;
class MvWatermarkPlace;
class MvPreviewController;
class QFFPreviewWrapper;
class QWidget;
struct MvCustomColors;

namespace Ui {
class MvVideoEditorEx;
}

// The editor inside the edit dialog. It edits one task item on five pages (3D, crop, effect,
// watermark, audio), each enabled only when the task model allows it for the item, with an
// original and a rendered preview and a chooser of the source for items made of several.
//
// It works on private copies of the item's input record and crop and watermark state, applies
// every change to its preview session at once and says so with editSettingChanged(); the item
// changes only in applyEditParams().
class MvVideoEditorEx : public QFrame {
    Q_OBJECT

public:
    // The pages, by the type the dialog and the host use.
    enum PageType {
        Page_None = 0,
        Page_3D = 1,
        Page_Crop = 2,
        Page_Effect = 3,
        Page_Watermark = 4,
        Page_Audio = 5
    };

    explicit MvVideoEditorEx(QWidget* parent = nullptr);
    ~MvVideoEditorEx() override;

    // Loads an item. False when it cannot be edited; the controls are then cleared.
    bool setEditItem(MvVideoModelItem* item);
    MvVideoModelItem* editItem() const { return m_item; }
    // Whether the settings of the enabled pages differ from the item's (or the chosen
    // source's).
    bool isParamsChanged();
    // Writes the settings of the enabled pages into the item; the item's answer.
    bool applyEditParams();

    int currentPageType() const;
    bool isPageEnabled(int type) const;
    void setCurrentPage(int type);

    // The preview sound: `value` gets the preview slider; the answer is whether it is on.
    bool previewVolume(int& value) const;
    void setPreviewVolume(bool soundOn, int value);

    // Stops and destroys the preview session.
    void closePreview();

    // The record as edited and the session (null before the first play request).
    const CIInput& editedInput() const { return *m_input; }
    QFFPreviewWrapper* previewSession() const;
    int childIndex() const { return m_childIndex; }

signals:
    void gotOutputLog(QString strLog);
    void editSettingChanged();

public slots:
    void onShow3DPage();
    void onShowCropPage();
    void onShowEffectPage();
    void onShowWatermarkPage();
    void onShowAudioPage();
    void onPreviewChildItemChanged(int index);
    void onBtnApplyToAllClicked();
    void onBtnRestoreDefaultsClicked();
    void onAllSettingReset();

    void startPreview();
    void pausePreview();
    void stopPreview();
    void onBtnPlayClicked();
    void onBtnPauseClicked();
    void onBtnStepFrameClicked();
    void onBtnStopClicked();
    void onBtnSpeakerOnClicked();
    void onBtnSpeakerOffClicked();
    void onPreviewVolumeChanged();

    void onPreviewStarted();
    void onPreviewPaused();
    void onPreviewStopped(bool error);
    void onProgressChanged(int pos);
    void onGotOutputOriginal();
    void onGotOutputRender();
    void onPlaySeekingBarPlayPosPreChanged(int action);
    void onPlaySeekingBarPlayPosChanged(int pos);

    void on3DEnableStateChanged(int state);
    void on3DOutputTypeChanged();
    void onSlider3DDepthChanged(int value);
    void onSpin3DDepthChanged(int value);
    void on3DSettingChanged();
    void on3DSettingReset();

    void onSpinCropLeftChanged(int value);
    void onSpinCropTopChanged(int value);
    void onSpinCropWidthChanged(int value);
    void onSpinCropHeightChanged(int value);
    void onZoomModeCurrendIndexChanged(int index);
    void onCropSettingChanged();
    void onCropSettingReset();
    void onKeepAspectRatioStateChanged(int state);
    void onAspectRatioModeCurrentIndexChanged(int index);
    void onProcKeepAspectRatio(bool init);
    void onOrgVideoFocusRectChanged(const QRect& rect);
    void onOutVideoFocusRectChanged(const QRect& rect);

    void onChkWatermarkEnableStateChanged(int state);
    void onRadioWatermarkTextToggled(bool checked);
    void onRadioWatermarkPicToggled(bool checked);
    void onEdtWatermarkTextEdited(const QString& text);
    void onBtnWatermarkTextFontClicked();
    void onBtnWatermarkTextColorClicked();
    void onBtnWatermarkPicSelClicked();
    void onSpinWatermarkLeftChanged(int value);
    void onSpinWatermarkTopChanged(int value);
    void onSpinWatermarkWidthChanged(int value);
    void onSpinWatermarkHeightChanged(int value);
    void onSpinWatermarkTransparentChanged(int value);
    void onWatermarkSettingChanged();
    void onWatermarkSettingReset();

    void onSliderHueChanged(int value);
    void onSpinHueChanged(int value);
    void onSliderContrastChanged(int value);
    void onSpinContrastChanged(int value);
    void onSliderBrightnessChanged(int value);
    void onSpinBrightnessChanged(int value);
    void onSliderSaturationChanged(int value);
    void onSpinSaturationChanged(int value);
    void onEffectSettingChanged();
    void onEffectSettingReset();

    void onSpinOutputVolumeChanged(int value);
    void onSliderOutputVolumeChanged(int value);
    void onAudioSettingChanged();
    void onAudioSettingReset();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What one load edits: the item itself or one of its sources.
    struct Target {
        CIInput* input = nullptr;
        MvCropHelper* crop = nullptr;
        MvWatermarkHelper* watermark = nullptr;
        COOutput* output = nullptr;
    };
    bool chooseTarget(MvVideoModelItem* item, int& childIndex, bool& hasChildren,
                      Target& target) const;
    bool loadSettings();
    void updateControls(bool cleared);
    void updatePageUsability(bool cleared);
    void showPageWidget(QWidget* page);
    QWidget* pageWidget(int type) const;
    void updateSourceInfo();
    void updateOutputInfo();
    void clearInfoLabels();
    void reserveInfoWidth();
    void UpdateWatermarkUsability();
    bool GenTextMarkFile();
    bool PrepareImageMarkFile();
    void fillCropControls();
    void fillWatermarkControls();
    void retranslate();
    void fillCombos();

    void createPreview();
    bool initPreview();
    void destroyPreview();
    // A session exists (made on the first play, deleted by closePreview()).
    bool hasPreview() const;
    void updatePlayPosition(int pos);
    void sendEffect();
    void applyWatermark();

    void set3DSettings(int type, int depth, bool switchLR);
    void update3DUsability();
    int current3DSettings(int& depth, bool& switchLR) const;

    QSize sourceSize() const;
    QSize outputSpace() const;

    Ui::MvVideoEditorEx* m_ui = nullptr;
    MvPreviewController* m_preview = nullptr;
    MvVideoModelItem* m_item = nullptr;
    MvVideoModel* m_model = nullptr;
    std::unique_ptr<CIInput> m_input;
    std::unique_ptr<MvCropPage> m_cropPage;
    std::unique_ptr<MvWatermarkPlace> m_watermarkPlace;
    COOutput* m_output = nullptr;
    int m_childIndex = -1;
    bool m_hasChildren = false;
    bool m_loaded = false;
    bool m_keepAspectRatio = true;
    int m_aspectRatioMode = 0;
    MvWatermarkHelper m_watermark;
    double m_watermarkScaleX = 1.0;
    double m_watermarkScaleY = 1.0;
    bool m_colorChanging = false;
    int m_outputWidth = 0;
    int m_outputHeight = 0;
    QSize m_orgViewSize{100, 100};
    QSize m_renderViewSize{100, 100};
    QSize m_outputFrameSize{100, 100};

    bool m_seeking = false;
    bool m_guard3D = false;
    bool m_guardCrop = false;
    bool m_guardEffect = false;
    bool m_guardWatermark = false;
    bool m_guardAudio = false;
    bool m_guardChildList = false;

    static MvCustomColors& customColors();
};
