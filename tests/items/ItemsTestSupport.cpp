#include "ItemsTestSupport.h"

#include "MvVideoItem.h"
#include "MvVideoModelItem.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace itemstest {

namespace {

QJsonObject profile(int id, const char* name, const char* extension, const char* format,
                    const char* videoCodec, const char* audioCodec, int channels) {
    QJsonObject p;
    p.insert(QStringLiteral("id"), id);
    p.insert(QStringLiteral("name"), QString::fromLatin1(name));
    p.insert(QStringLiteral("extension"), QString::fromLatin1(extension));
    p.insert(QStringLiteral("formatName"), QString::fromLatin1(format));
    p.insert(QStringLiteral("videoCodec"), QString::fromLatin1(videoCodec));
    p.insert(QStringLiteral("audioCodec"), QString::fromLatin1(audioCodec));
    p.insert(QStringLiteral("channels"), channels);
    p.insert(QStringLiteral("width"), 0);
    p.insert(QStringLiteral("height"), 0);
    p.insert(QStringLiteral("frameRate"), -1);
    p.insert(QStringLiteral("audioSampleRate"), 48000);
    p.insert(QStringLiteral("audioBitrate"), 128);
    return p;
}

QJsonObject with(QJsonObject p, const char* key, const QJsonValue& value) {
    p.insert(QString::fromLatin1(key), value);
    return p;
}

} // namespace

TestCatalogue::TestCatalogue() {
    QJsonArray profiles;
    profiles.append(with(profile(Mp4, "MP4 Test", ".mp4", "mp4", "libx264", "aac", 2),
                         "extraParams", QStringLiteral("-preset veryfast")));
    QJsonObject psp = profile(Psp, "PSP Video", ".mp4", "psp", "libx264", "aac", 2);
    psp = with(psp, "width", 320);
    psp = with(psp, "height", 240);
    psp = with(psp, "frameRate", 29970);
    psp = with(psp, "videoBitrate", 768);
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
    QJsonObject wide = profile(Wide640, "Wide 640", ".mp4", "mp4", "libx264", "aac", 2);
    wide = with(wide, "width", 640);
    wide = with(wide, "height", 360);
    wide = with(wide, "frameRate", 15000);
    profiles.append(wide);
    profiles.append(profile(Mkv, "MKV Test", ".mkv", "matroska", "libx264", "aac", 2));

    QJsonObject group;
    group.insert(QStringLiteral("name"), QStringLiteral("Test"));
    group.insert(QStringLiteral("profiles"), profiles);
    QJsonObject catalogue;
    catalogue.insert(QStringLiteral("version"), 1);
    catalogue.insert(QStringLiteral("default"), int(Mp4));
    catalogue.insert(QStringLiteral("groups"), QJsonArray{group});

    const QString file = m_dir.filePath(QStringLiteral("catalogue.json"));
    QFile out(file);
    if (out.open(QIODevice::WriteOnly))
        out.write(QJsonDocument(catalogue).toJson());
    out.close();
    m_model = std::make_unique<MvProfileModel>(file, m_dir.filePath(QStringLiteral("user.json")));
}

QModelIndex TestCatalogue::index(int id) const {
    return m_model->indexOfProfileId(id);
}

const char* const* shownColumns() {
    static const char* const keys[] = {
        MvVideoModelItem::mvvideo_column_name,     MvVideoModelItem::mvvideo_column_resolution,
        MvVideoModelItem::mvvideo_column_duration, MvVideoModelItem::mvvideo_column_trimmed_length,
        MvVideoModelItem::mvvideo_column_profile,  MvVideoModelItem::mvvideo_column_status,
        MvVideoModelItem::mvvideo_column_output,   MvVideoModelItem::mvvideo_column_filepath,
        MvVideoModelItem::mvvideo_column_3dflags,  nullptr};
    return keys;
}

MvVideoItem* loadVideoItem(MvVideoModel* model, const QString& path, const QModelIndex& profile) {
    auto* item = new MvVideoItem(model);
    QString message;
    if (!item->loadFile(path, message, false, profile)) {
        QTest::qFail(qPrintable(QStringLiteral("cannot load %1: %2").arg(path, message)), __FILE__,
                     __LINE__);
        delete item;
        return nullptr;
    }
    return item;
}

} // namespace itemstest
