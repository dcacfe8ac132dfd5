/*
 * Carries probe and stream-list results from the disc reader helper to the calling process. The
 * helper builds a JSON record with probeRecord or streamsRecord, and probeInChild or
 * listStreamsInChild starts the helper through DiscChild and unpacks that record. Every record has
 * an "ok" flag, and the keys written on one side must match those read on the other.
 */
#include "common/DiscItemChild.h"

#include "common/DiscChild.h"
#include "probe/MediaProbe.h"

#include <QBuffer>
#include <QJsonArray>

#include <cstring>

namespace mvengine {

bool isDiscItemPath(const QString& path) {
    return path.startsWith(QLatin1String("udvd:")) || path.startsWith(QLatin1String("ubd:")) ||
           path.startsWith(QLatin1String("ubf:"));
}

bool probeInChild(const QString& path, AVFileMediaInfo* info, QSize thumbSize, QImage* thumbnail) {
    if (thumbnail)
        *thumbnail = QImage();
    if (!info)
        return false;
    // Zeroed, as a probe that fails leaves it.
    std::memset(info, 0, sizeof(*info));
    // Without a thumbnail to fill, the default QSize sends -1 and -1, a size for which probeRecord
    // asks for no picture.
    const QSize size = thumbnail ? thumbSize : QSize();
    QJsonObject json;
    // The error pointer is null, so the caller learns only that the probe failed.
    if (!DiscChild::run({QStringLiteral("probe"), path, QString::number(size.width()),
                         QString::number(size.height())},
                        json, nullptr))
        return false;
    const QByteArray raw =
        QByteArray::fromBase64(json.value(QLatin1String("info")).toString().toLatin1());
    // The struct travels as raw bytes, so the helper and this program must be built with the same
    // AVFileMediaInfo layout. The size test refuses a record of another length, but cannot notice
    // fields that were reordered.
    if (!json.value(QLatin1String("ok")).toBool() || raw.size() != qsizetype(sizeof(*info)))
        return false;
    std::memcpy(info, raw.constData(), sizeof(*info));
    if (thumbnail) {
        const QByteArray png =
            QByteArray::fromBase64(json.value(QLatin1String("thumbnail")).toString().toLatin1());
        // A missing picture does not fail the probe; the thumbnail then stays null.
        if (!png.isEmpty())
            thumbnail->loadFromData(png, "PNG");
    }
    return true;
}

bool listStreamsInChild(const QString& path, const std::atomic<bool>* stop,
                        std::vector<StreamEntry>& out) {
    // Cleared first, so a failed or cancelled run leaves an empty list and not an earlier one.
    out.clear();
    QJsonObject json;
    if (!DiscChild::run({QStringLiteral("streams"), path}, json, nullptr, stop) ||
        !json.value(QLatin1String("ok")).toBool())
        return false;
    for (const QJsonValue& v : json.value(QLatin1String("streams")).toArray()) {
        const QJsonObject o = v.toObject();
        StreamEntry e;
        e.index = o.value(QLatin1String("index")).toInt();
        e.containerId = o.value(QLatin1String("containerId")).toInt();
        // Sent as the enum's number, so both sides must agree on the values of AVMediaType.
        e.type = static_cast<AVMediaType>(o.value(QLatin1String("type")).toInt());
        e.codec = o.value(QLatin1String("codec")).toString();
        e.language = o.value(QLatin1String("language")).toString();
        out.push_back(e);
    }
    return true;
}

QJsonObject probeRecord(const QString& path, QSize thumbSize) {
    AVFileMediaInfo info;
    QImage thumbnail;
    // Both sides must be above zero: 160x90 asks for a picture, 160x0 does not.
    const bool wantPicture = thumbSize.isValid() && !thumbSize.isEmpty();
    if (!MediaProbe::probe(path, &info, thumbSize, wantPicture ? &thumbnail : nullptr))
        return QJsonObject{{"ok", false}};
    QByteArray png;
    if (!thumbnail.isNull()) {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        thumbnail.save(&buffer, "PNG");
    }
    // JSON strings hold text, so the struct's bytes and the PNG go as base64.
    const QByteArray raw(reinterpret_cast<const char*>(&info), sizeof(info));
    return QJsonObject{{"ok", true},
                       {"info", QString::fromLatin1(raw.toBase64())},
                       {"thumbnail", QString::fromLatin1(png.toBase64())}};
}

QJsonObject streamsRecord(const QString& path) {
    std::vector<StreamEntry> list;
    // No stop flag is passed here: a cancel reaches the helper from outside, when DiscChild::run
    // kills it.
    if (!listStreams(path, nullptr, list))
        return QJsonObject{{"ok", false}};
    QJsonArray streams;
    for (const StreamEntry& e : list)
        streams.append(QJsonObject{{"index", e.index},
                                   {"containerId", e.containerId},
                                   {"type", int(e.type)},
                                   {"codec", e.codec},
                                   {"language", e.language}});
    return QJsonObject{{"ok", true}, {"streams", streams}};
}

} // namespace mvengine
