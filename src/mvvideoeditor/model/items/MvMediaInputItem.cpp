/*
 * Holds one conversion source as the engine sees it: a flat record with path, probe and edit
 * settings, plus crop and watermark state kept beside it. A source enters by probing a file, by
 * taking a finished probe or by copying another item; the first two store the path, copy the
 * probe, derive default settings from it and then choose pictures, in that order. Later edits are
 * merged into the record group by group. Profile and output checks share one routine, which may
 * also switch the selected audio track. The record's watermark path is a raw pointer into the
 * item's own helper, so the two must change together.
 */
#include "MvMediaInputItem.h"

#include "LxSettings.h"
#include "MvItemPath.h"
#include "MvMediaOutputItem.h"
#include "MvProfileItem.h"
#include "MvProfileModel.h"
#include "MvQuestions.h"
#include "MvThreadCheck.h"
#include "MvVideoModel.h"
#include "QFFPreviewWrapper.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Held as an int because data() returns it inside a QVariant.
constexpr int kAlignLeftVCenter = int(Qt::AlignLeft | Qt::AlignVCenter);
// Under this role the trimmed length comes back as a number of seconds instead of formatted text.
constexpr int kLengthRole = Qt::UserRole;
// Upper bounds for walking the record's stream tables and its extra audio entries, whatever counts
// the record itself carries.
constexpr int kMaxStreams = 64;
constexpr int kMaxExtraAudio = 8;

const QString kFileName = QString::fromLatin1(MvVideoModelItem::mvvideo_column_name);
const QString kResolution = QString::fromLatin1(MvVideoModelItem::mvvideo_column_resolution);
const QString kOriginalLength = QString::fromLatin1(MvVideoModelItem::mvvideo_column_duration);
const QString kDuration = QString::fromLatin1(MvVideoModelItem::mvvideo_column_trimmed_length);
const QString kFilePath = QString::fromLatin1(MvVideoModelItem::mvvideo_column_filepath);

// Keeps a count read from a record usable as a loop limit: with a limit of 64, 70 becomes 64 and
// -1 becomes 0, so a loop over it simply does not run.
int boundedCount(int count, int limit) {
    return qBound(0, count, limit);
}

// Length that conversion takes from the source: the trim length, or all of it.
double lengthToConvert(const CIInput& input) {
    // The probe record is 4-byte packed: read its double by value, never through a reference.
    const double duration = input.mediaInfo.duration;
    return ffTrimmedLength(input.trimLength, duration);
}

} // namespace

MvMediaInputItem::MvMediaInputItem(MvVideoModel* model, QObject* parent)
    : MvVideoModelItem(model, parent) {
    // Zeroing the whole record also makes watermark.file null, which other methods read as "no
    // watermark", until a source is loaded.
    std::memset(&m_input, 0, sizeof(m_input));
}

MvMediaInputItem::~MvMediaInputItem() {
    // The text image goes with the item. Other items take theirs through copyTextImageFrom,
    // whereas the path of a picture watermark is simply assigned.
    m_watermarkHelper.removeTextImage();
}

MvVideoModelItem::ItemType MvMediaInputItem::itemType() const {
    return Type_MediaInput;
}

// A stored name wins; otherwise the name is built from what follows the last "/" of the item path.
// File names lose just their last suffix, so "a.b.mkv" gives "a.b".
QString MvMediaInputItem::name() const {
    const QString stored = MvVideoModelItem::name();
    if (!stored.isEmpty())
        return stored;
    const QString tail = m_itemPath.mid(m_itemPath.lastIndexOf(QLatin1Char('/')) + 1);
    if (isDVDInput()) {
        // A colon in the tail separates title and chapter: "3:5" gives "Chapter_3_5", while a
        // plain "3" gives "Title_3".
        const int colon = tail.indexOf(QLatin1Char(':'));
        if (colon >= 0)
            return tr("Chapter_%1_%2").arg(tail.left(colon), tail.mid(colon + 1));
        return tr("Title_%1").arg(tail);
    }
    if (MvItemPath::isBdPlaylist(m_itemPath, Qt::CaseInsensitive))
        return tr("Playlist_%1").arg(tail);
    if (MvItemPath::isBdStreamFile(m_itemPath, Qt::CaseInsensitive))
        return tr("m2ts_%1").arg(tail);
    return QFileInfo(m_itemPath).completeBaseName();
}

// Reduces the profile to the few traits that checkOutputTraits compares. The message is filled in
// on refusal even when it is not shown, so a quiet caller can still report it. With
// autoSelectTrack set, a successful check may have changed the selected audio track.
bool MvMediaInputItem::checkProfileUsablity(MvProfileItem* profile, bool autoSelectTrack,
                                            bool showMessage, QString& message) {
    if (!profile)
        return false;
    OutputTraits traits;
    traits.extension = profile->extension;
    traits.format = profile->formatName;
    traits.soundOnly = profile->soundOnly != 0;
    traits.channels = profile->channels;
    if (checkOutputTraits(traits, autoSelectTrack, CheckTexts::Profile, message))
        return true;
    if (showMessage)
        questions().tell(nullptr, MvQuestions::Severity::Critical, tr("Profile"), message);
    return false;
}

CIInput* MvMediaInputItem::input() {
    return &m_input;
}

MvCropHelper* MvMediaInputItem::mvCropHelper() {
    return &m_cropHelper;
}

MvWatermarkHelper* MvMediaInputItem::mvWatermarkHelper() {
    return &m_watermarkHelper;
}

// Merges an edited record into this one. The edit flags of the incoming record say which groups to
// take; groups without their flag stay as they are. Picture-related groups are skipped without an
// error when the source has no video, and the call still returns true.
bool MvMediaInputItem::updateInputData(const CIInput* in, const MvCropHelper* crop,
                                       const MvWatermarkHelper* watermark) {
    if (!in)
        return false;
    const int flags = in->editFlags;
    // Crop and watermark need their helper objects as well. This is tested before the first
    // assignment, so a refused call leaves the item unchanged.
    if (((flags & CIEditFlag_Crop) && !crop) || ((flags & CIEditFlag_WaterMark) && !watermark))
        return false;

    // The 3D flag follows the type: type 0 clears it, another value sets it. The remaining 3D
    // values are copied either way.
    if (flags & CIEditFlag_Video3D) {
        if (in->video3D.type != 0)
            m_input.editFlags |= CIEditFlag_Video3D;
        else
            m_input.editFlags &= ~CIEditFlag_Video3D;
        m_input.video3D.type = in->video3D.type;
        m_input.video3D.depth = in->video3D.depth;
        m_input.video3D.switchLeftRight = in->video3D.switchLeftRight;
    }
    if ((flags & CIEditFlag_Crop) && hasVideo()) {
        m_input.crop = in->crop;
        m_input.zoomMode = in->zoomMode;
        m_cropHelper = *crop;
    }
    if (flags & CIEditFlag_Effect) {
        if (hasVideo()) {
            m_input.effect.brightness = in->effect.brightness;
            m_input.effect.contrast = in->effect.contrast;
            m_input.effect.hue = in->effect.hue;
            m_input.effect.saturation = in->effect.saturation;
            m_input.effect.deinterlace = in->effect.deinterlace;
        }
        // Volume also applies to a source without video, so it stays outside the video test.
        m_input.effect.volume = in->effect.volume;
    }
    if ((flags & CIEditFlag_WaterMark) && hasVideo()) {
        m_input.watermark.left = in->watermark.left;
        m_input.watermark.top = in->watermark.top;
        m_input.watermark.width = in->watermark.width;
        m_input.watermark.height = in->watermark.height;
        m_input.watermark.transparency = in->watermark.transparency;
        // The incoming pointer is not taken over, since its text belongs to someone else. Null is
        // also the final value when the watermark is disabled or has no picture, because
        // pointRecordAtWatermark then leaves the field alone.
        m_input.watermark.file = nullptr;
        copyWatermarkStyle(*watermark);
        m_watermarkHelper.copyTextImageFrom(*watermark);
        m_watermarkHelper.picturePath = watermark->picturePath;
        if (m_watermarkHelper.enabled)
            pointRecordAtWatermark();
        m_watermarkHelper.xRatio = watermark->xRatio;
        m_watermarkHelper.yRatio = watermark->yRatio;
        m_watermarkHelper.widthRatio = watermark->widthRatio;
        m_watermarkHelper.heightRatio = watermark->heightRatio;
    }
    return true;
}

// Returns 1 even without a buffer, so a caller can ask for the count first. The copy is bytewise,
// so its watermark.file still points into this item's helper and is valid only while that text
// lives unchanged.
int MvMediaInputItem::inputList(CIInput* buffer, int capacity) {
    if (buffer && capacity > 0)
        std::memcpy(static_cast<void*>(buffer), &m_input, sizeof(CIInput));
    return 1;
}

// Called with the profile an output is about to use. The compatibility check comes first, so a
// refused profile leaves the watermark rectangle alone; afterwards the rectangle is recomputed,
// because its pixels depend on the output size while the helper's ratios do not.
bool MvMediaInputItem::onPrevOutputItemChanged(MvVideoModelItem* outputItem,
                                               const MvProfileItem* profile, bool autoSelectTrack,
                                               bool quiet, QString& message) {
    if (!outputItem || !profile)
        return false;
    // The const_cast is needed for the parameter type; checkProfileUsablity just reads the
    // profile's fields.
    if (!checkProfileUsablity(const_cast<MvProfileItem*>(profile), autoSelectTrack, !quiet,
                              message))
        return false;
    if (hasVideo() && m_input.watermark.file) {
        // A sound-only profile, or one without a positive width and height, gives no picture size
        // to scale to, so the source's own size is the base.
        const bool sourceSize =
            profile->soundOnly != 0 || profile->width <= 0 || profile->height <= 0;
        setWatermarkRect(sourceSize ? m_input.mediaInfo.width : profile->width,
                         sourceSize ? m_input.mediaInfo.height : profile->height);
    }
    return true;
}

// Frame rate times 1000, cut to a whole number: 30000/1001 gives 29970 and 25/1 gives 25000. A
// zero denominator gives 0 instead of a division by zero.
int MvMediaInputItem::getKeepOriginalFrameRateValue() {
    const AVFileMediaInfo& info = m_input.mediaInfo;
    if (info.frameRateDen == 0)
        return 0;
    return static_cast<int>(std::trunc(info.frameRateNum * 1000.0 / info.frameRateDen));
}

// Writes the picture to the user's snapshot folder, which is created when it does not exist yet.
// The item's own pictures are replaced only after the file was written, because they are loaded
// back from it.
void MvMediaInputItem::saveSnapshotPicture(QImage image, bool asThumbnail) {
    LxSettings* settings = LxSettings::instance();
    const QString dir = settings->snapshotDir();
    const QString format = settings->snapshotFormat();
    QDir().mkpath(dir);
    const QString stem = dir + QLatin1Char('/') + name() + QLatin1Char('_') +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    const QString suffix = QLatin1Char('.') + format.toLower();
    // Two snapshots within one second would share a name: number the later one instead of
    // replacing the earlier picture.
    QString path = stem + suffix;
    // Tries "<stem>.png", then "<stem>_1.png", "<stem>_2.png" and so on until a name is free.
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = stem + QStringLiteral("_%1").arg(n) + suffix;
    if (!image.save(path, format.toLatin1().constData())) {
        qWarning("MvMediaInputItem: cannot save the snapshot %s", qUtf8Printable(path));
        return;
    }
    if (asThumbnail) {
        setThumbnailByFile(path);
        setDecorationThumbnailByFile(path);
    }
}

// Selects the audio track. With extra audio, streamId is an index into the extra entries;
// otherwise it is the id of a stream in the probe. -1 selects no track. False is also returned
// when the track is already selected, so it does not by itself mean an error.
bool MvMediaInputItem::setAudioTrack(int streamId) {
    if (streamId == m_input.audioStream)
        return false;
    if (streamId == -1) {
        // Switching audio off needs no channel comparison, so it returns before the output is
        // looked at.
        m_input.audioStream = -1;
        return true;
    }
    const AudioStreamInfo* chosen = nullptr;
    if (m_input.hasExtraAudio) {
        if (streamId < 0 || streamId >= boundedCount(m_input.extraAudioCount, kMaxExtraAudio))
            return false;
        // An extra entry is judged by its first stream. When the entry has none, chosen stays null
        // and the choice passes only for outputs of up to two channels.
        const AVFileMediaInfo& info = m_input.extraAudio[streamId].info;
        if (info.audioCount > 0)
            chosen = &info.audio[0];
    } else {
        const AVFileMediaInfo& info = m_input.mediaInfo;
        for (int i = 0; i < boundedCount(info.audioCount, kMaxStreams) && !chosen; ++i) {
            if (info.audio[i].id == streamId)
                chosen = &info.audio[i];
        }
        if (!chosen)
            return false;
    }
    // The choice is stored before the output is examined, so the results below report whether it
    // suits the output and do not undo it.
    m_input.audioStream = streamId;

    MvVideoModelItem* owner = parentItem();
    const COOutput* output = owner ? owner->output(0, false) : nullptr;
    if (!output)
        return false;
    // Outputs of one or two channels accept any track. Above that the counts must be equal: a
    // 6-channel output takes a 6-channel track, while a 2-channel track brings up the message.
    if (output->channels <= 2 || (chosen && chosen->channels == output->channels))
        return true;
    questions().tell(
        nullptr, MvQuestions::Severity::Critical, tr("Warning"),
        tr("Your current audio output is 5.1 channels or higher, conversion can't be performed."));
    return false;
}

// Accepts the id of a subtitle stream in the probe, or -1 for no subtitles. The result is true
// only when the selection changed, so choosing the current track again or an unknown id gives
// false.
bool MvMediaInputItem::setSubtitleTrack(int streamId) {
    if (streamId == m_input.subtitleStream)
        return false;
    bool known = streamId == -1;
    const AVFileMediaInfo& info = m_input.mediaInfo;
    for (int i = 0; i < boundedCount(info.subtitleCount, kMaxStreams) && !known; ++i)
        known = info.subtitles[i].id == streamId;
    if (!known)
        return false;
    m_input.subtitleStream = streamId;
    return true;
}

// Answers the columns of an input row. A known column that has no value for the role falls through
// to the alignment test at the end; an unknown key returns before it and so gets no alignment
// either.
QVariant MvMediaInputItem::data(const QString& key, int role) {
    const AVFileMediaInfo& info = m_input.mediaInfo;
    const bool text = role == Qt::DisplayRole || role == Qt::ToolTipRole;
    if (key == kFileName) {
        if (role == Qt::DisplayRole)
            return name();
        // Disc sources show their readable name, since their item path is an internal address
        // rather than a file the user would recognise.
        if (role == Qt::ToolTipRole)
            return (isDVDInput() || isBDInput()) ? name() : m_itemPath;
        if (role == Qt::DecorationRole)
            return decorationThumbnail();
    } else if (key == kResolution) {
        if (text) {
            // A sound-only source has no picture size, and the cell stays empty instead of showing
            // "0*0".
            if (info.width == 0 || info.height == 0)
                return {};
            return QStringLiteral("%1*%2").arg(info.width).arg(info.height);
        }
    } else if (key == kOriginalLength) {
        if (text)
            return formatTime(info.duration);
    } else if (key == kDuration) {
        if (text)
            return formatTime(lengthToConvert(m_input));
        if (role == kLengthRole)
            return lengthToConvert(m_input);
    } else if (key == kFilePath) {
        if (text)
            return m_itemPath;
    } else {
        return {};
    }
    if (role == Qt::TextAlignmentRole)
        return kAlignLeftVCenter;
    return {};
}

bool MvMediaInputItem::setData(const QString&, const QVariant&, int) {
    return false;
}

Qt::ItemFlags MvMediaInputItem::flags(const QString&) {
    return Qt::NoItemFlags;
}

// Hands out the address of the item's own map, not a copy: changes made through it take effect
// here, and the pointer must not outlive the item.
void MvMediaInputItem::getAudioInputsEx(QMap<int, CI_AudioInfo>** out) {
    if (out)
        *out = &m_audioTracks;
}

void MvMediaInputItem::getSubtitleEx(QMap<int, CI_Subtitle>** out) {
    if (out)
        *out = &m_subtitleTracks;
}

// Probes a file and takes it as the source. The checks run on a separate probe record, and m_input
// is written only once they have passed, so a refused file leaves the earlier probe and settings
// in place. On failure the message says why.
bool MvMediaInputItem::loadFile(const QString& path, QString& message, bool requireAudio) {
    if (!QFileInfo::exists(path)) {
        message = tr("File doesn't exist.");
        return false;
    }
    // The engine reads the source by the record's path field; a path cut to fit would name
    // another file.
    const QByteArray recordPath = recordPathFor(path).toUtf8();
    if (!ffRecordTextFits(m_input.path, recordPath)) {
        // The limit in the message is for the path as the user knows it, so the bytes that
        // recordPathFor adds are subtracted, as is the terminating zero. With a 260-byte field and
        // a 5-byte prefix it would name 254.
        const int prefix = int(recordPath.size() - path.toUtf8().size());
        message = tr("File path is too long (more than %1 bytes).")
                      .arg(int(sizeof(m_input.path)) - 1 - prefix);
        return false;
    }
    m_itemPath = path;

    // The record holds whole stream tables, so it is kept on the heap rather than the stack, and
    // zeroed so that fields the probe leaves untouched are defined.
    auto probed = std::make_unique<AVFileMediaInfo>();
    std::memset(probed.get(), 0, sizeof(AVFileMediaInfo));
    QImage thumbnail;
    bool gotThumbnail = false;
    if (!QFFPreviewWrapper::GetFileInfoAndThumbnail(path, probed.get(), QSize(160, 120), thumbnail,
                                                    gotThumbnail)) {
        message = tr("Load file failed.");
        return false;
    }
    if (probed->duration < 1.0) {
        message = tr("File duration is less than 1 second.");
        return false;
    }
    // One kind of stream is enough here: sound without video passes, and video without sound
    // passes unless the caller requires audio.
    if (!probed->hasVideo && probed->audioCount <= 0) {
        message = tr("No video and audio track found.");
        return false;
    }
    if (requireAudio && probed->audioCount <= 0) {
        message = tr("No audio track found.");
        return false;
    }
    if (probed->hasVideo && (probed->width < 16 || probed->height < 16)) {
        message = tr("Video width or height is less than 16.");
        return false;
    }
    // The probe must be in place before resetInputSettings, which reads duration, picture size and
    // stream ids from it.
    std::memcpy(&m_input.mediaInfo, probed.get(), sizeof(AVFileMediaInfo));
    // The result can be ignored because the same bytes were found to fit above.
    storeItemPath(path);
    resetInputSettings(false);
    takePictures(thumbnail, gotThumbnail);
    return true;
}

bool MvMediaInputItem::setInputInfo(const QString& path, const AVFileMediaInfo* info,
                                    const QImage& thumbnail, bool gotThumbnail) {
    return setInputInfo(path, info, thumbnail, gotThumbnail, {});
}

// Takes a probe made elsewhere, without the existence, duration and size checks of loadFile. The
// path is stored first, and if it does not fit, nothing in the item has changed.
bool MvMediaInputItem::setInputInfo(const QString& path, const AVFileMediaInfo* info,
                                    const QImage& thumbnail, bool gotThumbnail,
                                    const QList<ExtraAudioInput>& extraAudio) {
    if (!info || !storeItemPath(path))
        return false;
    std::memcpy(&m_input.mediaInfo, info, sizeof(AVFileMediaInfo));
    // Entries beyond the eighth are dropped: a list of 10 keeps the first 8. Clearing the array
    // first removes entries left from an earlier, longer list.
    const int count = qMin(int(extraAudio.size()), kMaxExtraAudio);
    std::memset(m_input.extraAudio, 0, sizeof(m_input.extraAudio));
    for (int i = 0; i < count; ++i)
        std::memcpy(&m_input.extraAudio[i], &extraAudio.at(i), sizeof(ExtraAudioInput));
    m_input.hasExtraAudio = count > 0 ? 1 : 0;
    m_input.extraAudioCount = count;
    // Extra audio changes the meaning of audioStream from stream id to entry index, so the default
    // has to be chosen accordingly.
    resetInputSettings(count > 0);
    takePictures(thumbnail, gotThumbnail);
    return true;
}

// Turns this item into a copy of another input. The source must offer a record and both helpers,
// which is checked before anything is changed. Copying from itself is refused, since memcpy must
// not be given overlapping memory.
bool MvMediaInputItem::copyInputFrom(MvVideoModelItem* source) {
    if (!source || source == this)
        return false;
    CIInput* sourceInput = source->input();
    MvCropHelper* sourceCrop = source->mvCropHelper();
    MvWatermarkHelper* sourceWatermark = source->mvWatermarkHelper();
    if (!sourceInput || !sourceCrop || !sourceWatermark)
        return false;

    // Another input item may answer with a name derived from its path; here it is passed to
    // setName and thus becomes this item's own.
    const QString sourceName = source->name();
    if (!sourceName.isEmpty())
        setName(sourceName);
    // The record carries the engine's form of the path, so it is turned back into the form that
    // m_itemPath uses.
    m_itemPath = MvItemPath::toFilePath(QString::fromUtf8(ffRecordText(sourceInput->path)));
    std::memcpy(static_cast<void*>(&m_input), sourceInput, sizeof(CIInput));
    m_cropHelper = *sourceCrop;

    // After the bytewise copy this pointer still refers to text owned by the source item. Non-null
    // means the source has a watermark, so the helper's state is copied and the pointer is then
    // redirected to this item's own bytes.
    if (m_input.watermark.file) {
        m_watermarkHelper.enabled = true;
        m_watermarkHelper.textMode = sourceWatermark->textMode;
        m_watermarkHelper.font = sourceWatermark->font;
        m_watermarkHelper.color = sourceWatermark->color;
        m_watermarkHelper.text = sourceWatermark->text;
        m_watermarkHelper.copyTextImageFrom(*sourceWatermark);
        m_watermarkHelper.picturePath = sourceWatermark->picturePath;
        // Uses the path of this item's text image, so copyTextImageFrom has to run before it.
        m_watermarkHelper.pathBytes = (m_watermarkHelper.textMode ? m_watermarkHelper.textImagePath
                                                                  : m_watermarkHelper.picturePath)
                                          .toUtf8();
        m_watermarkHelper.xRatio = sourceWatermark->xRatio;
        m_watermarkHelper.yRatio = sourceWatermark->yRatio;
        m_watermarkHelper.widthRatio = sourceWatermark->widthRatio;
        m_watermarkHelper.heightRatio = sourceWatermark->heightRatio;
        // Never keep a pointer into the other item's helper.
        m_input.watermark.file = m_watermarkHelper.pathBytes.isEmpty()
                                     ? nullptr
                                     : m_watermarkHelper.pathBytes.constData();
    }

    setThumbnail(source->thumbnail());
    if (source->isDecorationThumbnailValid())
        setDecorationThumbnail(source->decorationThumbnail());

    // Starts as null so that a source which hands out no map leaves the tracks here unchanged.
    QMap<int, CI_AudioInfo>* audioTracks = nullptr;
    source->getAudioInputsEx(&audioTracks);
    if (audioTracks)
        m_audioTracks = *audioTracks;
    QMap<int, CI_Subtitle>* subtitleTracks = nullptr;
    source->getSubtitleEx(&subtitleTracks);
    if (subtitleTracks)
        m_subtitleTracks = *subtitleTracks;
    return true;
}

// Sets the 3D options a profile prescribes. A profile passed directly needs no model, which lets
// an item be filled before it joins one; the index is used only when the profile is null.
bool MvMediaInputItem::applyProfile3DDefaults(const QModelIndex& profileIndex,
                                              const MvProfileItem* profile) {
    if (!profile && model() && model()->profileModel())
        profile = model()->profileModel()->profileByModelIndex(profileIndex);
    if (!profile)
        return false;
    // Types below 1 mean no 3D. Depth and eye order are cleared too, so no values of an earlier
    // profile remain.
    if (profile->default3DType < 1) {
        m_input.editFlags &= ~CIEditFlag_Video3D;
        m_input.video3D.type = 0;
        m_input.video3D.depth = 0;
        m_input.video3D.switchLeftRight = 0;
    } else {
        m_input.editFlags |= CIEditFlag_Video3D;
        m_input.video3D.type = profile->default3DType;
        m_input.video3D.depth = profile->depth3D;
        m_input.video3D.switchLeftRight = profile->switchLeftRight ? 1 : 0;
    }
    return true;
}

void MvMediaInputItem::applyWatermark(const CIInput* in, const MvWatermarkHelper* watermark,
                                      int outputWidth, int outputHeight) {
    if (!in || !watermark || !hasVideo())
        return;
    // Without a usable output size the rectangle is laid out on the source picture.
    if (outputWidth <= 0 || outputHeight <= 0) {
        outputWidth = m_input.mediaInfo.width;
        outputHeight = m_input.mediaInfo.height;
    }
    m_input.watermark.left = static_cast<int>(std::trunc(outputWidth * watermark->xRatio));
    m_input.watermark.top = static_cast<int>(std::trunc(outputHeight * watermark->yRatio));
    m_input.watermark.width = static_cast<int>(std::trunc(outputWidth * watermark->widthRatio));
    m_input.watermark.height = static_cast<int>(std::trunc(outputHeight * watermark->heightRatio));
    m_input.watermark.transparency = in->watermark.transparency;
    m_input.watermark.file = nullptr;
    copyWatermarkStyle(*watermark);
    m_watermarkHelper.copyTextImageFrom(*watermark);
    m_watermarkHelper.picturePath = watermark->picturePath;
    if (!m_watermarkHelper.enabled)
        return;
    pointRecordAtWatermark();
    m_watermarkHelper.xRatio = watermark->xRatio;
    m_watermarkHelper.yRatio = watermark->yRatio;
    m_watermarkHelper.widthRatio = watermark->widthRatio;
    m_watermarkHelper.heightRatio = watermark->heightRatio;
}

// The same test as checkProfileUsablity, but against an existing output. An item that is not an
// output, or has no record, gives false with the message untouched. Although no automatic
// selection is requested, the check can still move to a fitting audio track.
bool MvMediaInputItem::isConvertibleTo(MvVideoModelItem* outputItem, QString& message) {
    auto* output = qobject_cast<MvMediaOutputItem*>(outputItem);
    const COOutput* record = output ? output->output(0, false) : nullptr;
    if (!record)
        return false;
    OutputTraits traits;
    traits.extension = output->extension();
    traits.format = QString::fromLocal8Bit(ffRecordText(record->format));
    traits.soundOnly = record->audioOnly != 0;
    traits.channels = record->channels;
    return checkOutputTraits(traits, false, CheckTexts::Output, message);
}

bool MvMediaInputItem::isDVDInput() const {
    return MvItemPath::isDvd(m_itemPath, Qt::CaseInsensitive);
}

bool MvMediaInputItem::isBDInput() const {
    return MvItemPath::isBd(m_itemPath, Qt::CaseInsensitive);
}

// Disc and Apple addresses go into the record as they are; other paths are treated as files and
// converted by MvItemPath. Both loading paths use this, so the length check and the stored text
// agree.
QString MvMediaInputItem::recordPathFor(const QString& itemPath) {
    if (MvItemPath::isDvd(itemPath) || MvItemPath::isBdPlaylist(itemPath) ||
        MvItemPath::isBdStreamFile(itemPath, Qt::CaseInsensitive) || MvItemPath::isApple(itemPath))
        return itemPath;
    return MvItemPath::fromFilePath(itemPath);
}

// Fractions of a second are cut, not rounded: 3725.9 becomes "01:02:05". Hours are not wrapped
// into days, so 100 hours shows as "100:00:00".
QString MvMediaInputItem::formatTime(double seconds) {
    const long long whole = static_cast<long long>(std::trunc(seconds));
    return QString::asprintf("%02lld:%02lld:%02lld", whole / 3600, whole % 3600 / 60, whole % 60);
}

// Decides whether this source can feed an output with the given traits. Refusals that no track
// choice can cure come first, then the channel comparison for outputs above two channels. The
// texts argument picks the wording for a profile or an existing output. The method can change
// m_input.audioStream, so it is not a pure query.
bool MvMediaInputItem::checkOutputTraits(const OutputTraits& traits, bool autoSelectTrack,
                                         CheckTexts texts, QString& message) {
    const bool forProfile = texts == CheckTexts::Profile;
    const QString itemName = name();
    const AVFileMediaInfo& info = m_input.mediaInfo;

    if (traits.extension == QLatin1String(".mp4") && traits.format == QLatin1String("psp")) {
        // For a profile, extra audio inputs count as sound; for an existing output, the source's
        // own tracks are counted.
        const bool audio = forProfile ? hasAnyAudio() : info.audioCount > 0;
        if (!hasVideo() || !audio) {
            message = forProfile
                          ? tr("\"%1\" doesn't have a video stream or audio stream, so it cann't "
                               "be converted with PSP/PS3 mp4 profiles.")
                                .arg(itemName)
                          : tr("\"%1\" doesn't have a video stream or audio stream, so it can't be "
                               "converted with PSP/PS3 mp4 profiles.")
                                .arg(itemName);
            return false;
        }
    }
    const AudioStreamInfo* selected = selectedAudioStream();
    if (selected && traits.channels == 1 &&
        ffRecordText(selected->codec) == QByteArrayLiteral("wmapro_dmo")) {
        message = forProfile
                      ? tr("For \"%1\", its current audio stream codec is wmapro_dmo and its "
                           "channel is 5.1 Channels, you cannot specify 1 Channel with the profile "
                           "output audio.Please click \"Settings\" button and make sure the "
                           "\"Channels\" option is not 1 Channel.")
                            .arg(itemName)
                      : tr("For \"%1\", its current audio stream codec is wmapro_dmo and its "
                           "channel is 5.1 Channels, you cannot specify 1 Channel with the profile "
                           "output audio. Please click Settings and make sure the Channel is not 1 "
                           "Channel.")
                            .arg(itemName);
        return false;
    }
    if (traits.extension == QLatin1String(".dv") && !hasVideo()) {
        message = tr("The file \"%1\" doesn't have video stream, DV Profile needs video stream "
                     "exsiting, so it can't be converted.")
                      .arg(itemName);
        return false;
    }
    if (traits.soundOnly && !hasAnyAudio()) {
        message = forProfile ? tr("\"%1\" doesn't have a audio stream, so it cann't be converted "
                                  "with a audio output profile.")
                                   .arg(itemName)
                             : tr("\"%1\" doesn't have a audio stream, so it can't be converted "
                                  "with a audio output profile.")
                                   .arg(itemName);
        return false;
    }
    // Mono and stereo outputs need no matching track, so the rest concerns outputs with more
    // channels.
    if (traits.channels <= 2)
        return true;

    // The first track with the channels the profile asks for.
    auto selectFittingTrack = [&] {
        // Stores an entry index with extra audio and a stream id without it, the two meanings that
        // audioStream has. When nothing fits, the selection stays as it was.
        if (m_input.hasExtraAudio) {
            for (int i = 0; i < boundedCount(m_input.extraAudioCount, kMaxExtraAudio); ++i) {
                const AVFileMediaInfo& extra = m_input.extraAudio[i].info;
                if (extra.audioCount > 0 && extra.audio[0].channels == traits.channels) {
                    m_input.audioStream = i;
                    return true;
                }
            }
            return false;
        }
        for (int i = 0; i < boundedCount(info.audioCount, kMaxStreams); ++i) {
            if (info.audio[i].channels == traits.channels) {
                m_input.audioStream = info.audio[i].id;
                return true;
            }
        }
        return false;
    };
    // Automatic selection is a best effort: the result is true even when no track has the wanted
    // channel count.
    if (autoSelectTrack) {
        selectFittingTrack();
        return true;
    }
    // A source without sound has nothing to compare and passes, but extra audio whose selected
    // entry has no stream does not. For a 6-channel output, a selected 2-channel track fails here
    // and the next step looks for a 6-channel one.
    const bool matches = selected ? selected->channels == traits.channels : !m_input.hasExtraAudio;
    // A selected track with fewer channels gives way to the first one that has them; only a
    // source without such a track is refused.
    if (!matches && selected && selectFittingTrack())
        return true;
    if (!matches) {
        message = forProfile ? tr("For \"%1\". Make sure your selected audio track input has the "
                                  "same channels when using 5.1 channels or higher audio output.")
                                   .arg(itemName)
                             : tr("For \"%1\". make sure your selected audio track input has the "
                                  "same channels when using 5.1 channels or higher audio output.")
                                   .arg(itemName);
        return false;
    }
    return true;
}

// Resolves audioStream to stream details, or null when there are none. The pointer refers into
// m_input, so it must not be kept across a change of the record.
const AudioStreamInfo* MvMediaInputItem::selectedAudioStream() const {
    if (m_input.hasExtraAudio) {
        // No selection is treated as the first entry, just as an unmatched id below falls back to
        // the first stream. The channel checks therefore have a track to judge even when
        // audioStream is -1.
        const int entry = m_input.audioStream < 0 ? 0 : m_input.audioStream;
        if (entry >= boundedCount(m_input.extraAudioCount, kMaxExtraAudio))
            return nullptr;
        const AVFileMediaInfo& extra = m_input.extraAudio[entry].info;
        return extra.audioCount > 0 ? &extra.audio[0] : nullptr;
    }
    const AVFileMediaInfo& info = m_input.mediaInfo;
    const int count = boundedCount(info.audioCount, kMaxStreams);
    if (count == 0)
        return nullptr;
    for (int i = 0; i < count; ++i) {
        if (info.audio[i].id == m_input.audioStream)
            return &info.audio[i];
    }
    return &info.audio[0];
}

bool MvMediaInputItem::hasAnyAudio() const {
    return m_input.hasExtraAudio ? m_input.extraAudioCount > 0 : m_input.mediaInfo.audioCount > 0;
}

// The length is checked before either copy changes, which keeps m_itemPath and the record's path
// naming the same source.
bool MvMediaInputItem::storeItemPath(const QString& path) {
    const QByteArray recordPath = recordPathFor(path).toUtf8();
    if (!ffRecordTextFits(m_input.path, recordPath))
        return false;
    m_itemPath = path;
    ffSetRecordText(m_input.path, recordPath);
    return true;
}

// Brings the settings to the defaults for the current probe: the full length, the full frame as
// crop, no watermark, no 3D and no subtitles. Call it after mediaInfo is filled, because an older
// probe would give the wrong length and frame.
void MvMediaInputItem::resetInputSettings(bool withExtraAudio) {
    const AVFileMediaInfo& info = m_input.mediaInfo;
    m_input.editFlags = CIEditFlag_Default;
    m_input.keepAudio = 0;
    m_input.effect = CIEffect{0.0, 0.0, 0.0, 0.0, 256, info.interlaced};
    m_input.timeOffset = 0.0;
    m_input.trimStart = 0.0;
    m_input.trimLength = info.duration;
    m_input.crop = CICrop{0, 0, info.width, info.height};
    m_input.zoomMode = 1;
    m_input.watermark = AVWaterMark{nullptr, 0, 0, 0, 0, 50};
    m_input.video3D = AVVideo3D{};
    // -1 stands for no stream, here and for audio and subtitles.
    m_input.videoStream = info.hasVideo ? info.videoStreamId : -1;
    // With extra audio, 0 is the index of the first entry; otherwise the first track's id is
    // needed, which may be a different number.
    if (withExtraAudio)
        m_input.audioStream = 0;
    else
        m_input.audioStream = info.audioCount > 0 ? info.audio[0].id : -1;
    m_input.subtitleStream = -1;
    m_input.keepSubtitle = 0;
    m_input.padding2 = 0;
}

// Uses the probed frame when there is one. For video without a frame the old pictures are cleared,
// because takeTypePictures fills in the general video picture only when the thumbnail is null.
void MvMediaInputItem::takePictures(const QImage& thumbnail, bool gotThumbnail) {
    if (hasVideo() && gotThumbnail && !thumbnail.isNull()) {
        setThumbnail(thumbnail);
        setDecorationThumbnail(thumbnail);
    } else if (hasVideo()) {
        setThumbnail(QImage());
        setDecorationThumbnail(QImage());
    }
    // The type pictures come from the model's view; an item a loader builds has no model yet
    // and takes them when it joins one.
    takeTypePictures();
}

void MvMediaInputItem::takeTypePictures() {
    MvVideoModel* owner = model();
    MV_ASSERT_OWN_THREAD(owner);
    if (!owner)
        return;
    // A source without video gets the audio picture regardless of what it had, while a real video
    // frame is kept. Running this again when the item joins a model is therefore harmless to a
    // probed thumbnail.
    if (!hasVideo()) {
        setThumbnail(owner->imgThumbAudioImage());
        setDecorationThumbnail(owner->imgThumbAudioImageSmall());
    } else if (thumbnail().isNull()) {
        setThumbnail(owner->imgThumbVideoImage());
        setDecorationThumbnail(owner->imgThumbVideoImageSmall());
    }
}

// Lets the record refer to the helper's current picture: the text image in text mode, the chosen
// picture file otherwise. When that picture is not set, the record is left as it is, so callers
// clear watermark.file first.
void MvMediaInputItem::pointRecordAtWatermark() {
    MvWatermarkHelper& helper = m_watermarkHelper;
    if (helper.textMode) {
        if (helper.text.isEmpty() || helper.textImagePath.isEmpty())
            return;
        helper.pathBytes = helper.textImagePath.toUtf8();
    } else {
        if (helper.picturePath.isEmpty())
            return;
        helper.pathBytes = helper.picturePath.toUtf8();
    }
    // The pointer is taken after pathBytes has its final value; assigning pathBytes again would
    // leave it dangling. Code that changes pathBytes must therefore set this field again.
    m_input.watermark.file = helper.pathBytes.constData();
}

// Copies just the switches and the text style. The callers add the text image, the picture path
// and the ratios themselves.
void MvMediaInputItem::copyWatermarkStyle(const MvWatermarkHelper& from) {
    m_watermarkHelper.enabled = from.enabled;
    m_watermarkHelper.textMode = from.textMode;
    m_watermarkHelper.text = from.text;
    m_watermarkHelper.font = from.font;
    m_watermarkHelper.color = from.color;
}

// Turns the helper's ratios into pixels for the given frame, dropping fractions: a widthRatio of
// 0.25 on a width of 854 gives 213, not 213.5.
void MvMediaInputItem::setWatermarkRect(int baseWidth, int baseHeight) {
    const MvWatermarkHelper& helper = m_watermarkHelper;
    m_input.watermark.left = static_cast<int>(std::trunc(baseWidth * helper.xRatio));
    m_input.watermark.width = static_cast<int>(std::trunc(baseWidth * helper.widthRatio));
    m_input.watermark.top = static_cast<int>(std::trunc(baseHeight * helper.yRatio));
    m_input.watermark.height = static_cast<int>(std::trunc(baseHeight * helper.heightRatio));
}
