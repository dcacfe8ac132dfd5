#pragma once

#include "FFRecords.h"
#include "MvVideoEditorExport.h"
#include "MvWatermarkHelper.h"

#include <QFrame>
#include <QModelIndex>
#include <QRect>
#include <QString>
#include <QTime>

#include <memory>

class MvVideoModel;
class MvVideoModelItem;
class MvCropPage;
class MvWatermarkPlace;
class MvPreviewController;
class QFFPreviewWrapper;
struct MvCustomColors;

namespace Ui {
class MvVideoEditor;
}

// A single-page editor a host embeds to edit one task item: trim range, picture effects and
// volume, crop with its zoom mode, and a text or picture watermark, above an original and a
// rendered preview.
//
// Init() copies the item's settings into the editor; every control works on that copy and
// GetEditParams() writes it back when the host asks (the host then tells the model).
class MVVIDEOEDITOR_EXPORT MvVideoEditor : public QFrame {
    Q_OBJECT

public:
    explicit MvVideoEditor(QWidget* parent = nullptr);
    ~MvVideoEditor() override;

    // Loads the item of `index` and shows tab `page` (0 Effect, 1 Trim, 2 Crop, 3 Watermark).
    // False without model or item, or when the item has no output record.
    bool Init(const QModelIndex& index, int page);
    // Whether the edited settings differ from the item's.
    bool isParamsChanged();
    // Writes the edited settings into the item of `index`; applyToAll receives "Apply to
    // all". False without model or item.
    bool GetEditParams(const QModelIndex& index, bool& applyToAll);
    // `value` receives the preview volume; the answer is whether the preview sound is on.
    bool previewVolume(int& value);
    void setPreviewVolume(bool soundOn, int value);
    // For sources without picture: only the Effect and Trim tabs stay.
    void setAudioMode();
    void resetCurrentPage();
    void resetAll();

    const CIInput& editedInput() const { return *m_input; }
    QFFPreviewWrapper* previewSession() const;

signals:
    void gotOutputLog(QString strLog);

public slots:
    void on_play();
    void on_pause();
    void on_stepFrame();
    void on_playTrim();
    void on_stop();
    void on_trimStart();
    void on_trimEnd();
    void on_speakerOn();
    void on_speakerOff();
    void on_playPosPreChanged(int action);
    void on_playPosChanged(int pos);
    void onTrimStartChanged(int value);
    void onTrimEndChanged(int value);
    void on_trimStartChanged(const QTime& time);
    void on_trimEndChanged(const QTime& time);
    void on_trimLengthChanged(const QTime& time);
    void on_effectChanged();
    void on_hueChanged(int value);
    void on_contrastChanged(int value);
    void on_brightnessChanged(int value);
    void on_saturationChanged(int value);
    void on_volumeChanged(int value);
    void on_cropLeftChanged(int value);
    void on_cropTopChanged(int value);
    void on_cropWidthChanged(int value);
    void on_cropHeightChanged(int value);
    void on_cropChanged();
    void onKeepAspectRatioStateChanged(int state);
    void onAspectRatioModeCurrentIndexChanged(int index);
    void onProcKeepAspectRatio(bool init);
    void onOrgVideoFocusRectChanged(const QRect& rect);
    void onOutVideoFocusRectChanged(const QRect& rect);
    void on_chkWatermarkEnableStateChanged(int state);
    void on_radioWatermarkTextToggled(bool checked);
    void on_radioWatermarkPicToggled(bool checked);
    void on_edtWatermarkTextEdited(const QString& text);
    void on_btnWatermarkTextFontClicked();
    void on_btnWatermarkTextColorClicked();
    void on_btnWatermarkPicSelClicked();
    void on_spinWatermarkLeftChanged(int value);
    void on_spinWatermarkTopChanged(int value);
    void on_spinWatermarkWidthChanged(int value);
    void on_spinWatermarkHeightChanged(int value);
    void on_spinWatermarkTransparentChanged(int value);
    void on_watermarkChanged();
    void on_effectReset();
    void on_trimChanged();
    void on_trimReset();
    void on_cropReset();
    void on_watermarkReset();
    void onPreviewStarted();
    void onPreviewPaused();
    void onPreviewStopped(bool error);
    void onProgressChanged(int pos);
    void onGotOutputOriginal();
    void onGotOutputRender();
    void on3DSettingChanged();

protected slots:
    void on_showSourceClicked(bool checked);
    void on_showRenderClicked(bool checked);
    void on_showAudioClicked(bool checked);
    void on_aspectRatioChanged(int index);

protected:
    bool InitFFPreview(bool playSection);
    void UpdatePlayPos(int pos, int total);
    void UpdateTrimRange();
    void UpdateWatermarkUsability();
    void enableVideoEffect(bool enable);
    bool PrepareImageMarkFile();
    bool GenTextMarkFile();
    void retranslateUi();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fillCombos();
    QSize sourceSize() const;
    QSize outputSpace() const;
    int duration() const;
    int trimStartSeconds() const;
    int trimEndSeconds() const;
    QString usableWatermarkPath() const;
    void sendEffect();

    Ui::MvVideoEditor* m_ui = nullptr;
    MvPreviewController* m_preview = nullptr;
    MvVideoModelItem* m_item = nullptr;
    MvVideoModel* m_model = nullptr;
    std::unique_ptr<CIInput> m_input;
    std::unique_ptr<MvCropPage> m_cropPage;
    std::unique_ptr<MvWatermarkPlace> m_watermarkPlace;
    COOutput* m_output = nullptr;
    bool m_loaded = false;
    bool m_cropSync = true;
    bool m_keepAspectRatio = true;
    int m_aspectRatioMode = 0;
    MvWatermarkHelper m_watermark;
    double m_watermarkScaleX = 1.0;
    double m_watermarkScaleY = 1.0;
    bool m_colorChanging = false;
    int m_outputWidth = 0;
    int m_outputHeight = 0;
    bool m_seeking = false;

    static MvCustomColors& customColors();
};
