/*
 * Turns one profile into a JSON object and back, and checks whether its values can be used.
 * Reading changes only the fields the object carries in the right type, so a half-filled or
 * wrongly typed object still gives a complete profile. Reading refuses nothing itself: callers run
 * isPlainExtension and problemOf on the result before they accept it. The key strings in read and
 * write have to stay in step, or a saved value comes back as its default.
 */
#include "MvProfileJson.h"

#include "MvProfileItem.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// A string, a bool, a missing key, a fraction or a number too large for int gives `fallback`: 101
// is taken, "101" and 2.5 are not.
int intField(const QJsonObject& object, const char* key, int fallback) {
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isDouble() ? value.toInt(fallback) : fallback;
}

// An empty string in the object is still a string and replaces the fallback; a missing key or a
// number does not.
QString textField(const QJsonObject& object, const char* key, const QString& fallback) {
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : fallback;
}

} // namespace

bool MvProfileJson::isPlainExtension(const QString& extension) {
    // One letter or digit must follow the dot, then at most 15 more characters: ".mp4" passes,
    // while ".", ".." and ".tar.gz" fail.
    static const QRegularExpression plain(QStringLiteral("^\\.[A-Za-z0-9][A-Za-z0-9_+-]{0,15}$"));
    return plain.match(extension).hasMatch();
}

// Checks run in a fixed order and the first one that fails supplies the text, so a profile with
// two faults reports one. QT_TRANSLATE_NOOP marks each literal for the translation tools, which
// cannot see through the `tr` lambda.
QString MvProfileJson::problemOf(const MvProfileItem& p) {
    // The pattern accepts an empty name, which the codec fields may have; the container name is
    // therefore tested for emptiness apart. Commas are allowed, so "mov,mp4" passes.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_,-]{0,31}$"));
    const auto tr = [](const char* text) {
        return QCoreApplication::translate("MvProfileJson", text);
    };
    if (p.formatName.isEmpty() || !name.match(p.formatName).hasMatch())
        return tr(QT_TRANSLATE_NOOP("MvProfileJson", "the container name is not usable"));
    if (!name.match(p.videoCodec).hasMatch() || !name.match(p.audioCodec).hasMatch())
        return tr(QT_TRANSLATE_NOOP("MvProfileJson", "an encoder name is not usable"));
    // A width without a height passes (1280 x 0), as does 0 x 0, but a height without a width (0 x
    // 720) is refused.
    if (p.width < 0 || p.width > 8192 || p.height < 0 || p.height > 8192 ||
        (p.height > 0 && p.width == 0))
        return tr(QT_TRANSLATE_NOOP("MvProfileJson", "the picture size is out of range"));
    // -1 is the one value accepted outside 1000 to 240000; 0 is refused here, unlike for the
    // sample rate below.
    if (p.frameRate != -1 && (p.frameRate < 1000 || p.frameRate > 240000))
        return tr(QT_TRANSLATE_NOOP("MvProfileJson", "the frame rate is out of range"));
    if (p.videoBitrate < 0 || p.videoBitrate > 1000000 || p.audioBitrate < 0 ||
        p.audioBitrate > 10000)
        return tr(QT_TRANSLATE_NOOP("MvProfileJson", "a bit rate is out of range"));
    if (p.channels < 0 || p.channels > 8)
        return tr(QT_TRANSLATE_NOOP("MvProfileJson", "the channel count is out of range"));
    if (p.audioSampleRate != 0 && (p.audioSampleRate < 8000 || p.audioSampleRate > 192000))
        return tr(QT_TRANSLATE_NOOP("MvProfileJson", "the sample rate is out of range"));
    return QString();
}

// Each fallback is the value `p` already holds, so the caller's object must start out with the
// wanted defaults. `iconKey` may be null; otherwise it is overwritten, with an empty string when
// the object has no "icon".
void MvProfileJson::read(const QJsonObject& object, MvProfileItem& p, QString* iconKey) {
    p.setId(intField(object, "id", p.id()));
    p.setName(textField(object, "name", p.name()).trimmed());
    p.setDescription(textField(object, "description", p.description()));
    p.extension = textField(object, "extension", p.extension).trimmed();
    p.formatName = textField(object, "formatName", p.formatName).trimmed();
    p.soundOnly = intField(object, "soundOnly", p.soundOnly);
    p.default3DType = intField(object, "default3DType", p.default3DType);
    p.depth3D = intField(object, "depth3D", p.depth3D);
    p.switchLeftRight = object.value(QLatin1String("switchLeftRight")).toBool(p.switchLeftRight);
    p.videoCodec = textField(object, "videoCodec", p.videoCodec).trimmed();
    p.width = intField(object, "width", p.width);
    p.height = intField(object, "height", p.height);
    p.videoReserved = intField(object, "videoReserved", p.videoReserved);
    p.frameRate = intField(object, "frameRate", p.frameRate);
    p.videoBitrate = intField(object, "videoBitrate", p.videoBitrate);
    p.aspectNum = intField(object, "aspectNum", p.aspectNum);
    p.aspectDen = intField(object, "aspectDen", p.aspectDen);
    p.audioCodec = textField(object, "audioCodec", p.audioCodec).trimmed();
    p.audioSampleRate = intField(object, "audioSampleRate", p.audioSampleRate);
    p.audioBitrate = intField(object, "audioBitrate", p.audioBitrate);
    p.channels = intField(object, "channels", p.channels);
    p.extraParams = textField(object, "extraParams", p.extraParams).trimmed();
    if (iconKey)
        *iconKey = textField(object, "icon", QString());
}

// Group name and user-profile flag are not written; the model sets them again from the file a
// profile was loaded from.
QJsonObject MvProfileJson::write(const MvProfileItem& p, const QString& iconKey) {
    QJsonObject o;
    o.insert(QStringLiteral("id"), p.id());
    o.insert(QStringLiteral("name"), p.name());
    o.insert(QStringLiteral("description"), p.description());
    o.insert(QStringLiteral("icon"), iconKey);
    o.insert(QStringLiteral("extension"), p.extension);
    o.insert(QStringLiteral("formatName"), p.formatName);
    o.insert(QStringLiteral("soundOnly"), p.soundOnly);
    o.insert(QStringLiteral("default3DType"), p.default3DType);
    o.insert(QStringLiteral("depth3D"), p.depth3D);
    o.insert(QStringLiteral("switchLeftRight"), p.switchLeftRight);
    o.insert(QStringLiteral("videoCodec"), p.videoCodec);
    o.insert(QStringLiteral("width"), p.width);
    o.insert(QStringLiteral("height"), p.height);
    o.insert(QStringLiteral("videoReserved"), p.videoReserved);
    o.insert(QStringLiteral("frameRate"), p.frameRate);
    o.insert(QStringLiteral("videoBitrate"), p.videoBitrate);
    o.insert(QStringLiteral("aspectNum"), p.aspectNum);
    o.insert(QStringLiteral("aspectDen"), p.aspectDen);
    o.insert(QStringLiteral("audioCodec"), p.audioCodec);
    o.insert(QStringLiteral("audioSampleRate"), p.audioSampleRate);
    o.insert(QStringLiteral("audioBitrate"), p.audioBitrate);
    o.insert(QStringLiteral("channels"), p.channels);
    o.insert(QStringLiteral("extraParams"), p.extraParams);
    return o;
}
