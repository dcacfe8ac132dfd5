/*
 * Gathers what a Blu-ray holds into one value: its playlists, the refused ones, the label and
 * whether it is encrypted. read() either does the work directly through readHere() or has
 * DiscChild run it and rebuilds the summary from the JSON that comes back. toJson() and fromJson()
 * are the two ends of that exchange, so a key or field changed in one must be changed in the
 * other.
 */
#include "bluray/BluRaySummary.h"

#include "common/DiscChild.h"

#include <QJsonArray>

namespace mvengine {

namespace {

QJsonArray streamsToJson(const std::vector<BluRayStream>& list) {
    QJsonArray array;
    for (const BluRayStream& s : list)
        array.append(
            QJsonObject{{"pid", s.pid}, {"codingType", s.codingType}, {"language", s.language}});
    return array;
}

// Undoes streamsToJson(). A value that is not an array gives an empty list, and a missing field
// gives 0 or an empty string.
std::vector<BluRayStream> streamsFromJson(const QJsonValue& value) {
    std::vector<BluRayStream> list;
    for (const QJsonValue& v : value.toArray()) {
        const QJsonObject o = v.toObject();
        BluRayStream s;
        s.pid = o.value("pid").toInt();
        s.codingType = o.value("codingType").toInt();
        s.language = o.value("language").toString();
        list.push_back(s);
    }
    return list;
}

} // namespace

bool BluRaySummary::read(const QString& path, BluRaySummary& out, QString* error) {
    // Without this branch, a process that is meant to do the reading itself would ask DiscChild
    // again.
    if (DiscChild::inProcess())
        return readHere(path, out, error);
    QJsonObject json;
    if (!DiscChild::run({QStringLiteral("bluray"), path}, json, error))
        return false;
    // Two kinds of failure are told apart: run() returning false fills error itself, while an
    // answer without a true "ok" carries its reason in the "error" key. In both cases out is
    // unchanged.
    if (!json.value(QLatin1String("ok")).toBool()) {
        if (error)
            *error = json.value(QLatin1String("error")).toString();
        return false;
    }
    out = fromJson(json);
    return true;
}

bool BluRaySummary::readHere(const QString& path, BluRaySummary& out, QString* error) {
    std::unique_ptr<BluRayDisc> disc = BluRayDisc::open(path, error);
    if (!disc)
        return false;
    // Starts from an empty summary because playlists() appends to refused; a reused object would
    // otherwise keep the refusals of an earlier disc.
    out = BluRaySummary();
    out.playlists = disc->playlists(&out.refused);
    out.label = disc->volumeLabel();
    // Encryption is recorded as a fact and does not make the read fail, so the caller decides what
    // to do with such a disc.
    out.encrypted = disc->isEncrypted();
    return true;
}

QJsonObject BluRaySummary::toJson() const {
    QJsonArray lists;
    for (const BluRayPlaylist& p : playlists) {
        QJsonArray clips;
        for (const QString& id : p.clipIds)
            clips.append(id);
        lists.append(QJsonObject{{"number", p.number},
                                 {"seconds", p.seconds},
                                 {"clips", p.clips},
                                 {"clipIds", clips},
                                 {"video", streamsToJson(p.video)},
                                 {"audio", streamsToJson(p.audio)},
                                 {"subtitles", streamsToJson(p.subtitles)}});
    }
    QJsonArray refusals;
    for (const BluRayRefusal& r : refused)
        refusals.append(QJsonObject{{"number", r.number}, {"reason", r.reason}});
    // "ok" is what read() looks for before it trusts the other keys.
    return QJsonObject{{"ok", true},
                       {"playlists", lists},
                       {"refused", refusals},
                       {"label", label},
                       {"encrypted", encrypted}};
}

// Does not look at "ok"; read() has tested it before. Missing keys fall back to zero, false or
// empty, so an incomplete object gives a sparse summary and no error.
BluRaySummary BluRaySummary::fromJson(const QJsonObject& json) {
    BluRaySummary s;
    for (const QJsonValue& v : json.value("playlists").toArray()) {
        const QJsonObject o = v.toObject();
        BluRayPlaylist p;
        p.number = o.value("number").toInt();
        p.seconds = o.value("seconds").toDouble();
        p.clips = o.value("clips").toInt();
        for (const QJsonValue& id : o.value("clipIds").toArray())
            p.clipIds.push_back(id.toString());
        p.video = streamsFromJson(o.value("video"));
        p.audio = streamsFromJson(o.value("audio"));
        p.subtitles = streamsFromJson(o.value("subtitles"));
        s.playlists.push_back(std::move(p));
    }
    for (const QJsonValue& v : json.value("refused").toArray()) {
        const QJsonObject o = v.toObject();
        s.refused.push_back({o.value("number").toInt(), o.value("reason").toString()});
    }
    s.label = json.value("label").toString();
    s.encrypted = json.value("encrypted").toBool();
    return s;
}

} // namespace mvengine
