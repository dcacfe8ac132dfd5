/*
 * Copies one task item's input record into two string arrays, one for the export lines and one for
 * the form's labels. init() finds the record, clears both arrays, runs the three fill functions
 * and then shows the labels. Export and language changes work from these strings and do not go
 * back to the model. The arrays are indexed by the header's enums, so the key list, the label
 * table and the enums have to keep the same order.
 */
#include "MvVideoItemPropertyDlg.h"

#include "FFRecords.h"
#include "LxMessageBox.h"
#include "LxResourceMgr.h"
#include "MvItemPath.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"
#include "ui_MvVideoItemPropertyDlg.h"

#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QTextStream>

namespace {

// Doubles as C's %g: at most six significant digits, exponent notation when needed.
QString number(double value) {
    return QString::number(value, 'g', 6);
}

// The field's type picks the overload: an int of 1234567 keeps all its digits, while the double
// version gives "1.23457e+06".
QString number(int value) {
    return QString::number(value);
}

// Taking the array by reference keeps its length in the type; a plain pointer parameter would lose
// it.
template <size_t N>
QString recordText(const char (&field)[N]) {
    return QString::fromUtf8(ffRecordText(field));
}

// The audio stream the item converts, or null when it has none.
const AudioStreamInfo* chosenAudio(const CIInput& input) {
    if (!input.hasExtraAudio) {
        // The count is forced into 0..64 before it limits the loop: -1 becomes 0 and gives null,
        // 100 becomes 64.
        const int count = qBound(0, input.mediaInfo.audioCount, 64);
        if (count == 0)
            return nullptr;
        // Here audioStream is a stream id, compared with each stream's own id and not used as a
        // position. With -1, or an id that matches no stream, the first stream is taken.
        for (int i = 0; i < count; ++i) {
            if (input.audioStream != -1 && input.mediaInfo.audio[i].id == input.audioStream)
                return &input.mediaInfo.audio[i];
        }
        return &input.mediaInfo.audio[0];
    }
    // With extra audio, audioStream is a position in extraAudio instead, and -1 stands for entry
    // 0. There is no fallback for a bad position: with two entries, a value of 2 gives null.
    const int count = qBound(0, input.extraAudioCount, 8);
    const int entry = input.audioStream == -1 ? 0 : input.audioStream;
    if (count == 0 || entry < 0 || entry >= count)
        return nullptr;
    // Only the first stream of the chosen extra file is considered.
    const AVFileMediaInfo& info = input.extraAudio[entry].info;
    return info.audioCount > 0 ? &info.audio[0] : nullptr;
}

} // namespace

// setupUi has to run first, because the connections, valueLabel() and the size calculation all use
// the widgets it creates.
MvVideoItemPropertyDlg::MvVideoItemPropertyDlg(QWidget* parent)
    : LxDialogBase(parent)
    , ui(std::make_unique<Ui::MvVideoItemPropertyDlg>()) {
    ui->setupUi(this);
    connect(ui->btnExport, &QPushButton::clicked, this, &MvVideoItemPropertyDlg::saveProperty);
    connect(ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    // Codec names, layouts and paths come from the files: shown as they are, never as markup.
    for (int value = 0; value < ShownValueCount; ++value)
        valueLabel(ShownValue(value))->setTextFormat(Qt::PlainText);
    applyMinimumWidths();

    const double zoom = LxResourceMgr::instance()->getZoomDPI();
    // The form's own minimum is scaled in place, so this may run only once: 400x300 at zoom 1.5
    // becomes 600x450, and a second pass would enlarge it again.
    const QSize minimum = minimumSize();
    setMinimumSize(qRound(minimum.width() * zoom), qRound(minimum.height() * zoom));
    postCreateDerivedDialog(true, false, nullptr);
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
MvVideoItemPropertyDlg::~MvVideoItemPropertyDlg() = default;

// The width is worked out from a constant, 225 at zoom 1.5, so calling this again does not add up.
void MvVideoItemPropertyDlg::applyMinimumWidths() {
    const int width = int(150 * LxResourceMgr::instance()->getZoomDPI());
    for (QLabel* label :
         {ui->lblVideoCodecTag, ui->lblVideoCodec, ui->lblAudioCodecTag, ui->lblAudioCodec})
        label->setMinimumWidth(width);
}

// Entry n must be the key of ExportLine value n, since exportTo() pairs the two by position. A new
// line needs both an enum value and a key at the same place. The keys are not translated, so they
// read the same in every interface language.
QStringList MvVideoItemPropertyDlg::exportKeys() {
    return {QStringLiteral("Video Encoder"),
            QStringLiteral("Resolution"),
            QStringLiteral("Frame Rate"),
            QStringLiteral("Video Bitrate"),
            QStringLiteral("Audio Encoder"),
            QStringLiteral("Sample Rate"),
            QStringLiteral("Channels"),
            QStringLiteral("Audio Bitrate"),
            QStringLiteral("In File"),
            QStringLiteral("Trim Length"),
            QStringLiteral("Trim Time Start"),
            QStringLiteral("Trim Time Offset"),
            QStringLiteral("Effect Brightness"),
            QStringLiteral("Effect Contrast"),
            QStringLiteral("Effect Hue"),
            QStringLiteral("Effect Saturation"),
            QStringLiteral("Effect Volume"),
            QStringLiteral("Effect Deinterlace"),
            QStringLiteral("Crop H"),
            QStringLiteral("Crop W"),
            QStringLiteral("Crop X"),
            QStringLiteral("Crop Y"),
            QStringLiteral("Mark Transparency"),
            QStringLiteral("Mark W"),
            QStringLiteral("Mark X"),
            QStringLiteral("Mark Y"),
            QStringLiteral("Mark File"),
            QStringLiteral("Zoom")};
}

// The list has ExportLineCount entries even when the source lacks video or audio; those values are
// then empty strings.
QStringList MvVideoItemPropertyDlg::exportValues() const {
    QStringList values;
    for (const QString& value : m_values)
        values.append(value);
    return values;
}

QString MvVideoItemPropertyDlg::frameRateText(int num, int den) {
    if (den == 0)
        return QString();
    // Compares the rate in thousandths with the whole quotient. 25/1 gives 25000 on both sides and
    // so "25 fps"; 30000/1001 gives 29970 against 29000 and so "29.970 fps". A rate less than a
    // thousandth above a whole number, such as 250001/10000, also counts as whole.
    const double rate = double(num) / double(den);
    if (int(rate * 1000) == (num / den) * 1000)
        return QStringLiteral("%1 fps").arg(num / den);
    return QStringLiteral("%1 fps").arg(QString::number(rate, 'f', 3));
}

bool MvVideoItemPropertyDlg::init(const QModelIndex& index) {
    // The cast gives null for an invalid index and for an index of another model class, such as a
    // proxy. Every check comes before the clearing below, which is what keeps the old contents on
    // failure.
    const auto* model = qobject_cast<const MvVideoModel*>(index.model());
    MvVideoModelItem* item = model ? model->itemByModelIndex(index) : nullptr;
    const CIInput* input = item ? item->input() : nullptr;
    if (!input)
        return false;

    // fillVideo() and fillAudio() return early when there is no such stream, so without this
    // clearing the previous item's values would stay visible.
    for (QString& value : m_values)
        value.clear();
    for (QString& text : m_shown)
        text.clear();
    fillVideo(*input);
    fillAudio(*input);
    fillEditSettings(*input);
    showLabels();
    return true;
}

// The table follows the order of ShownValue, and ShownValueCount itself is not a valid argument.
QLabel* MvVideoItemPropertyDlg::valueLabel(ShownValue value) const {
    QLabel* const labels[ShownValueCount] = {
        ui->lblVideoCodec,   ui->lblResolution,  ui->lblFrameRate,
        ui->lblVideoBitrate, ui->lblAspectRatio, ui->lblAudioCodec,
        ui->lblSampleRate,   ui->lblChannels,    ui->lblAudioBitrate};
    return labels[value];
}

void MvVideoItemPropertyDlg::showLabels() {
    // The placeholder is translated at each call and is not stored; m_shown keeps the empty
    // string.
    const QString none = tr("N/A");
    for (int value = 0; value < ShownValueCount; ++value) {
        const QString& text = m_shown[value];
        valueLabel(ShownValue(value))->setText(text.isEmpty() ? none : text);
    }
}

QString MvVideoItemPropertyDlg::bitrateText(int bitsPerSecond) {
    // Many containers do not store the bitrate (FLAC, AAC in Matroska): unknown is no zero.
    if (bitsPerSecond <= 0)
        return tr("N/A");
    // Integer division drops the remainder: 1411200 gives "1411 kbps".
    return QStringLiteral("%1 kbps").arg(bitsPerSecond / 1000);
}

void MvVideoItemPropertyDlg::fillVideo(const CIInput& input) {
    const AVFileMediaInfo& info = input.mediaInfo;
    // Without video the strings stay empty: the labels show "N/A" and the export lines have
    // nothing after the tab.
    if (!info.hasVideo)
        return;
    m_values[VideoEncoder] = recordText(info.videoCodec);
    m_values[Resolution] = QStringLiteral("%1*%2").arg(info.width).arg(info.height);
    m_values[FrameRate] = frameRateText(info.frameRateNum, info.frameRateDen);
    m_values[VideoBitrate] = bitrateText(info.videoBitrate);

    m_shown[ShownVideoCodec] = m_values[VideoEncoder];
    m_shown[ShownResolution] = m_values[Resolution];
    m_shown[ShownFrameRate] = m_values[FrameRate];
    m_shown[ShownVideoBitrate] = m_values[VideoBitrate];
    // The aspect ratio is only shown and has no export line. If either part is zero, the label
    // falls back on "N/A".
    if (info.aspectNum != 0 && info.aspectDen != 0)
        m_shown[ShownAspectRatio] = QStringLiteral("%1:%2").arg(info.aspectNum).arg(info.aspectDen);
}

void MvVideoItemPropertyDlg::fillAudio(const CIInput& input) {
    // Describes the stream the item converts, which may come from an extra audio file and not from
    // the source itself.
    const AudioStreamInfo* audio = chosenAudio(input);
    if (!audio)
        return;
    m_values[AudioEncoder] = recordText(audio->codec);
    m_values[SampleRate] = QStringLiteral("%1 Hz").arg(audio->sampleRate);
    m_values[Channels] = recordText(audio->channelLayout);
    m_values[AudioBitrate] = bitrateText(audio->bitrate);

    m_shown[ShownAudioCodec] = m_values[AudioEncoder];
    m_shown[ShownSampleRate] = m_values[SampleRate];
    m_shown[ShownChannels] = m_values[Channels];
    m_shown[ShownAudioBitrate] = m_values[AudioBitrate];
}

// Runs for items without video or audio too, and writes the record's numbers unconverted.
void MvVideoItemPropertyDlg::fillEditSettings(const CIInput& input) {
    m_values[InFile] = QString::fromUtf8(ffRecordText(input.path)).remove(MvItemPath::filePrefix());
    m_values[TrimLength] = number(input.trimLength);
    m_values[TrimTimeStart] = number(input.trimStart);
    m_values[TrimTimeOffset] = number(input.timeOffset);
    m_values[EffectBrightness] = number(input.effect.brightness);
    m_values[EffectContrast] = number(input.effect.contrast);
    m_values[EffectHue] = number(input.effect.hue);
    m_values[EffectSaturation] = number(input.effect.saturation);
    m_values[EffectVolume] = number(input.effect.volume);
    m_values[EffectDeinterlace] = number(input.effect.deinterlace);
    m_values[CropH] = number(input.crop.height);
    m_values[CropW] = number(input.crop.width);
    m_values[CropX] = number(input.crop.left);
    m_values[CropY] = number(input.crop.top);
    m_values[MarkTransparency] = number(input.watermark.transparency);
    m_values[MarkW] = number(input.watermark.width);
    m_values[MarkX] = number(input.watermark.left);
    m_values[MarkY] = number(input.watermark.top);
    // This path is a pointer that may be null, and it is read in the local 8-bit encoding, whereas
    // the input path above is read as UTF-8.
    m_values[MarkFile] =
        input.watermark.file ? QString::fromLocal8Bit(input.watermark.file) : QString();
    m_values[Zoom] = number(input.zoomMode);
}

bool MvVideoItemPropertyDlg::exportTo(const QString& path) const {
    if (path.isEmpty())
        return false;
    QFile file(path);
    // Text mode writes each '\n' as the platform's line ending.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    const QStringList keys = exportKeys();
    for (int line = 0; line < ExportLineCount; ++line)
        out << keys.at(line) << '\t' << m_values[line] << '\n';
    // The stream buffers its text, so it is flushed before the checks; otherwise a full disk could
    // show up only after the result had been returned.
    out.flush();
    return out.status() == QTextStream::Ok && file.error() == QFileDevice::NoError;
}

QString MvVideoItemPropertyDlg::askExportFileName() {
    return QFileDialog::getSaveFileName(this, tr("Save"), QStringLiteral("property.txt"));
}

// Since askExportFileName() is virtual, a derived class can supply the path without the save
// dialog. An empty path ends the export silently.
void MvVideoItemPropertyDlg::saveProperty() {
    const QString path = askExportFileName();
    if (path.isEmpty())
        return;
    // The user asked for this file: a write that failed is told, not swallowed.
    if (!exportTo(path))
        LxMessageBox::warning(this, tr("Save"),
                              tr("The properties could not be written to \"%1\".").arg(path),
                              QDialogButtonBox::Ok);
}

void MvVideoItemPropertyDlg::changeEvent(QEvent* event) {
    // retranslateUi() resets the form's texts, so showLabels() must come after it to put the
    // item's values back.
    if (event->type() == QEvent::LanguageChange) {
        // The form's texts come back in the new language; the values are the file's own.
        ui->retranslateUi(this);
        applyMinimumWidths();
        showLabels();
    }
    LxDialogBase::changeEvent(event);
}
