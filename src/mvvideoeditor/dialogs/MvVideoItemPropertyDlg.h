#pragma once

#include "LxDialogBase.h"
#include "MvVideoEditorExport.h"

#include <QString>
#include <QStringList>

#include <memory>

struct CIInput;
struct AudioStreamInfo;
class QLabel;
class QModelIndex;

namespace Ui {
class MvVideoItemPropertyDlg;
}

// Shows the video and audio properties of one task item's source and exports them, with the
// item's edit settings (trim, effects, crop, watermark, zoom), as a text file of 28
// "key<TAB>value" lines. The host calls init() and shows the dialog only when it is true.
class MVVIDEOEDITOR_EXPORT MvVideoItemPropertyDlg : public LxDialogBase {
    Q_OBJECT

public:
    // Lines of the export file, in file order.
    enum ExportLine {
        VideoEncoder,
        Resolution,
        FrameRate,
        VideoBitrate,
        AudioEncoder,
        SampleRate,
        Channels,
        AudioBitrate,
        InFile,
        TrimLength,
        TrimTimeStart,
        TrimTimeOffset,
        EffectBrightness,
        EffectContrast,
        EffectHue,
        EffectSaturation,
        EffectVolume,
        EffectDeinterlace,
        CropH,
        CropW,
        CropX,
        CropY,
        MarkTransparency,
        MarkW,
        MarkX,
        MarkY,
        MarkFile,
        Zoom,
        ExportLineCount
    };

    explicit MvVideoItemPropertyDlg(QWidget* parent = nullptr);
    ~MvVideoItemPropertyDlg() override;

    // Fills the labels and the export values from the item's input record. False, leaving the
    // dialog as it was, when the index has no item or the item has no input record.
    bool init(const QModelIndex& index);

    // The keys of the export lines ("Video Encoder", …, "Zoom"), in file order.
    static QStringList exportKeys();
    // The values of the export lines, in file order; empty until init() fills them.
    QStringList exportValues() const;
    // Writes the export lines to `path`, replacing its content. False when it cannot be
    // written.
    bool exportTo(const QString& path) const;

    // The frame-rate text of a rate num/den: "25 fps" for a whole rate, "29.970 fps"
    // otherwise; empty for a zero denominator.
    static QString frameRateText(int num, int den);

protected:
    void changeEvent(QEvent* event) override;
    // Asks for the export file with the save dialog (which asks itself before an existing
    // file is replaced); empty when the user cancelled.
    virtual QString askExportFileName();

private slots:
    void saveProperty();

private:
    // The value labels of the form, in form order.
    enum ShownValue {
        ShownVideoCodec,
        ShownResolution,
        ShownFrameRate,
        ShownVideoBitrate,
        ShownAspectRatio,
        ShownAudioCodec,
        ShownSampleRate,
        ShownChannels,
        ShownAudioBitrate,
        ShownValueCount
    };
    QLabel* valueLabel(ShownValue value) const;
    // Puts the shown values into their labels, "N/A" where there is none.
    void showLabels();
    // "%1 kbps" of a bitrate in bits per second; "N/A" when the source does not tell it.
    static QString bitrateText(int bitsPerSecond);
    void fillVideo(const CIInput& input);
    void fillAudio(const CIInput& input);
    void fillEditSettings(const CIInput& input);
    void applyMinimumWidths();

    std::unique_ptr<Ui::MvVideoItemPropertyDlg> ui;
    QString m_values[ExportLineCount];
    QString m_shown[ShownValueCount]; // empty: "N/A"
};
