/*
 * Holds one conversion profile: public output settings, plus id, name, group, description and user
 * flag behind accessors. A profile can be copied, compared by its settings, or refilled from an
 * input and output record. copyFrom() and sameSettings() name the fields one by one, so a new
 * setting has to be added to both or it is lost in copies and ignored in comparisons.
 */
#include "MvProfileItem.h"

#include "FFRecords.h"

#include <QSet>

#include <cstring>

namespace {

QString fieldText(const char* field, std::size_t size) {
    // The length is bounded by the array size because a completely filled field may have no
    // terminating zero.
    return QString::fromLocal8Bit(field, int(strnlen(field, size))).trimmed();
}

// Encoders of H.264 and H.265, software and hardware, that a hardware switch can replace.
bool isH264OrH265Encoder(const QString& codec) {
    static const QSet<QString> names = {
        QStringLiteral("libx264"),     QStringLiteral("libx264rgb"), QStringLiteral("h264"),
        QStringLiteral("libopenh264"), QStringLiteral("h264_nvenc"), QStringLiteral("h264_amf"),
        QStringLiteral("h264_vaapi"),  QStringLiteral("h264_qsv"),   QStringLiteral("libx265"),
        QStringLiteral("hevc"),        QStringLiteral("h265"),       QStringLiteral("hevc_nvenc"),
        QStringLiteral("hevc_amf"),    QStringLiteral("hevc_vaapi"), QStringLiteral("hevc_qsv")};
    // Blanks and case do not matter: " H264_NVENC " is found as "h264_nvenc".
    return names.contains(codec.trimmed().toLower());
}

} // namespace

MvProfileItem::MvProfileItem(QObject* parent)
    : QObject(parent) {}

// QObject cannot be copied, so this constructor takes a pointer and copies only the profile data;
// the parent is given separately. A null source leaves the initial values.
MvProfileItem::MvProfileItem(const MvProfileItem* other, QObject* parent)
    : QObject(parent) {
    copyFrom(other);
}

MvProfileItem::~MvProfileItem() = default;

int MvProfileItem::id() const {
    return m_id;
}

QString MvProfileItem::name() const {
    return m_name;
}

QString MvProfileItem::groupName() const {
    return m_groupName;
}

QString MvProfileItem::description() const {
    return m_description;
}

bool MvProfileItem::isUserProfile() const {
    return m_userProfile;
}

void MvProfileItem::setId(int id) {
    m_id = id;
}

void MvProfileItem::setName(const QString& name) {
    m_name = name;
}

void MvProfileItem::setGroupName(const QString& groupName) {
    m_groupName = groupName;
}

void MvProfileItem::setDescription(const QString& description) {
    m_description = description;
}

void MvProfileItem::setUserProfile(bool user) {
    m_userProfile = user;
}

void MvProfileItem::copyFrom(const MvProfileItem* other) {
    // A null source or the item itself leaves everything unchanged.
    if (!other || other == this)
        return;
    extension = other->extension;
    formatName = other->formatName;
    soundOnly = other->soundOnly;
    default3DType = other->default3DType;
    depth3D = other->depth3D;
    switchLeftRight = other->switchLeftRight;
    videoCodec = other->videoCodec;
    width = other->width;
    height = other->height;
    videoReserved = other->videoReserved;
    frameRate = other->frameRate;
    videoBitrate = other->videoBitrate;
    aspectNum = other->aspectNum;
    aspectDen = other->aspectDen;
    audioCodec = other->audioCodec;
    audioSampleRate = other->audioSampleRate;
    audioBitrate = other->audioBitrate;
    channels = other->channels;
    extraParams = other->extraParams;
    m_id = other->m_id;
    m_name = other->m_name;
    m_groupName = other->m_groupName;
    m_description = other->m_description;
    m_userProfile = other->m_userProfile;
}

// Id, name, group, description and user flag are left out on purpose of the comparison, so two
// differently named profiles can be equal here. Texts are compared exactly, including case.
bool MvProfileItem::sameSettings(const MvProfileItem& other) const {
    return extension == other.extension && formatName == other.formatName &&
           soundOnly == other.soundOnly && default3DType == other.default3DType &&
           depth3D == other.depth3D && switchLeftRight == other.switchLeftRight &&
           videoCodec == other.videoCodec && width == other.width && height == other.height &&
           videoReserved == other.videoReserved && frameRate == other.frameRate &&
           videoBitrate == other.videoBitrate && aspectNum == other.aspectNum &&
           aspectDen == other.aspectDen && audioCodec == other.audioCodec &&
           audioSampleRate == other.audioSampleRate && audioBitrate == other.audioBitrate &&
           channels == other.channels && extraParams == other.extraParams;
}

// Takes over the settings of a task. Identity, extension, videoReserved and extraParams keep their
// values. If either record is null, nothing is changed and the result is false.
bool MvProfileItem::adjustByOutput(const CIInput* input, const COOutput* output) {
    if (!input || !output)
        return false;
    const QString format = fieldText(output->format, sizeof(output->format));
    // An empty format keeps the previous formatName, whereas the codecs below are taken over even
    // when empty.
    if (!format.isEmpty())
        formatName = format;
    // Any non-zero flag becomes 1, so that sameSettings() does not see 1 and 4 as different.
    soundOnly = output->audioOnly != 0 ? 1 : 0;
    videoCodec = fieldText(output->videoCodec, sizeof(output->videoCodec));
    width = output->width;
    height = output->height;
    frameRate = output->frameRate;
    videoBitrate = output->videoParam;
    aspectNum = output->aspectNum;
    aspectDen = output->aspectDen;
    audioCodec = fieldText(output->audioCodec, sizeof(output->audioCodec));
    // The record's generic parameters are mapped here: the first is the sample rate, the second
    // the bitrate, and videoParam above is the video bitrate.
    audioSampleRate = output->audioParam1;
    channels = output->channels;
    audioBitrate = output->audioParam2;
    // The 3D values of the input count only while its 3D edit flag is set. Otherwise the type goes
    // to 0, while depth and eye order keep what they had and still take part in sameSettings().
    if (input->editFlags & CIEditFlag_Video3D) {
        default3DType = input->video3D.type;
        depth3D = input->video3D.depth;
        switchLeftRight = input->video3D.switchLeftRight != 0;
    } else {
        default3DType = 0;
    }
    return true;
}

// Answers by codec name only and does not probe for a device. Software encoders such as libx264
// also give true.
bool MvProfileItem::isATISupportVideoCodec(const QString& codec) {
    return isH264OrH265Encoder(codec);
}

// Uses the same name list as the ATI query, so both give the same answer for a codec.
bool MvProfileItem::isCUDASupportVideoCodec(const QString& codec) {
    return isH264OrH265Encoder(codec);
}
