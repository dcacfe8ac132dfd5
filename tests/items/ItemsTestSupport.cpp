/*
 * Builds a fixed catalogue of conversion profiles for the item tests. A base record comes from the
 * shared `mvtest::profileRecord`, further keys are laid over it one at a time, and the finished
 * array goes to the `ProfileCatalogue` base class when a `TestCatalogue` is constructed. The ids
 * are the constants tests use to pick a profile, so changing a record's values changes what those
 * tests see.
 */
#include "ItemsTestSupport.h"

#include <QJsonArray>
#include <QJsonObject>

namespace itemstest {

namespace {

QJsonObject profile(int id, const char* name, const char* extension, const char* format,
                    const char* videoCodec, const char* audioCodec, int channels) {
    return mvtest::profileRecord(id, name, extension, format, videoCodec, audioCodec, channels,
                                 128);
}

// Takes the record by value and returns the changed copy, so a caller has to assign the result or
// the change is lost. A key that is already present gets the new value.
QJsonObject with(QJsonObject p, const char* key, const QJsonValue& value) {
    p.insert(QString::fromLatin1(key), value);
    return p;
}

QJsonArray catalogueProfiles() {
    QJsonArray profiles;
    profiles.append(with(profile(Mp4, "MP4 Test", ".mp4", "mp4", "libx264", "aac", 2),
                         "extraParams", QStringLiteral("-preset veryfast")));
    QJsonObject psp = profile(Psp, "PSP Video", ".mp4", "psp", "libx264", "aac", 2);
    psp = with(psp, "width", 320);
    psp = with(psp, "height", 240);
    psp = with(psp, "frameRate", 29970);
    psp = with(psp, "videoBitrate", 768);
    // 4:3 matches the 320x240 frame set above; keep the two in step when changing either.
    psp = with(psp, "aspectNum", 4);
    psp = with(psp, "aspectDen", 3);
    psp = with(psp, "videoReserved", 7);
    psp = with(psp, "audioSampleRate", 44100);
    psp = with(psp, "audioBitrate", 96);
    profiles.append(psp);
    QJsonObject dv = profile(Dv, "DV PAL", ".dv", "dv", "dvvideo", "pcm_s16le", 2);
    dv = with(dv, "width", 720);
    dv = with(dv, "height", 576);
    dv = with(dv, "frameRate", 25000);
    profiles.append(dv);
    // The sound-only profile pairs an empty video codec with the `soundOnly` flag.
    profiles.append(
        with(profile(Mp3, "MP3 Audio", ".mp3", "mp3", "", "libmp3lame", 2), "soundOnly", 1));
    profiles.append(profile(Ac3_51, "AC3 5.1", ".mp4", "mp4", "libx264", "ac3", 6));
    profiles.append(profile(Mono, "Mono AAC", ".mp4", "mp4", "libx264", "aac", 1));
    QJsonObject sbs = profile(Sbs3D, "3D Side by Side", ".mp4", "mp4", "libx264", "aac", 2);
    sbs = with(sbs, "default3DType", 2);
    sbs = with(sbs, "depth3D", 20);
    sbs = with(sbs, "switchLeftRight", true);
    profiles.append(sbs);
    QJsonObject ipod = profile(IPod, "iPod", ".mp4", "mp4", "mpeg4", "aac", 2);
    ipod = with(ipod, "width", 640);
    ipod = with(ipod, "height", 480);
    profiles.append(ipod);
    // Same width as the iPod profile but 360 lines instead of 480, giving 16:9 next to 4:3.
    QJsonObject wide = profile(Wide640, "Wide 640", ".mp4", "mp4", "libx264", "aac", 2);
    wide = with(wide, "width", 640);
    wide = with(wide, "height", 360);
    wide = with(wide, "frameRate", 15000);
    profiles.append(wide);
    profiles.append(profile(Mkv, "MKV Test", ".mkv", "matroska", "libx264", "aac", 2));
    return profiles;
}

} // namespace

TestCatalogue::TestCatalogue()
    : mvtest::ProfileCatalogue(catalogueProfiles(), Mp4) {}

} // namespace itemstest
