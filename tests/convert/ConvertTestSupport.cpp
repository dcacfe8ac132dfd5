/*
 * Builds the fixtures the convert tests share: a JSON profile catalogue, made-up probe records,
 * and source, trimmed, DVD and Blu-ray items filled from them. fakeInfo() is the common base;
 * makeVideo(), makeDvd() and makeBd() hand its record to an item, while makeTrim() cuts segments
 * out of an item that exists already. The make functions return items that are not yet rows of the
 * model, so a test passes them to append() or to one of the model's own append calls. After that,
 * find() and the name functions read the tree back for comparison.
 */
#include "ConvertTestSupport.h"

#include "MvBDItem.h"
#include "MvBDMediaItem.h"
#include "MvDVDChapterItem.h"
#include "MvDVDChapterItemContainer.h"
#include "MvDVDItem.h"
#include "MvDVDTitleItem.h"
#include "MvMediaOutputItem.h"
#include "MvTrimItem.h"
#include "MvTrimMediaItem.h"
#include "MvVideoItem.h"
#include "MvVideoModelItem.h"
#include "MvVideoModelItemContainer.h"
#include "QFFPreviewWrapper.h"

#include <QJsonArray>
#include <QTest>

#include <cstring>

namespace converttest {

namespace {

// Every record starts with the same encoder arguments. A caller can insert a key again afterwards,
// because QJsonObject::insert() replaces the old value.
QJsonObject profile(int id, const char* name, const char* extension, const char* format,
                    const char* videoCodec, const char* audioCodec) {
    QJsonObject p =
        mvtest::profileRecord(id, name, extension, format, videoCodec, audioCodec, 2, 96);
    p.insert(QStringLiteral("extraParams"), QStringLiteral("-preset ultrafast"));
    return p;
}

// Each record is finished before it is appended, because append() stores the value as it is then.
// A key inserted into mp3 or sbs after that would not reach the array.
QJsonArray catalogueProfiles() {
    QJsonArray profiles;
    profiles.append(profile(Mp4, "MP4 Test", ".mp4", "mp4", "libx264", "aac"));
    QJsonObject mp3 = profile(Mp3, "MP3 Test", ".mp3", "mp3", "", "libmp3lame");
    mp3.insert(QStringLiteral("soundOnly"), 1);
    // Clears the -preset argument that profile() put in, as this record names no video codec.
    mp3.insert(QStringLiteral("extraParams"), QString());
    profiles.append(mp3);
    profiles.append(profile(Mkv, "MKV Test", ".mkv", "matroska", "libx264", "aac"));
    QJsonObject sbs = profile(Sbs3D, "3D Test", ".mp4", "mp4", "libx264", "aac");
    sbs.insert(QStringLiteral("default3DType"), 2);
    sbs.insert(QStringLiteral("depth3D"), 10);
    profiles.append(sbs);
    QJsonObject psp = profile(Psp, "PSP Test", ".mp4", "psp", "libx264", "aac");
    psp.insert(QStringLiteral("width"), 320);
    psp.insert(QStringLiteral("height"), 240);
    profiles.append(psp);
    profiles.append(profile(ProRes, "ProRes Test", ".mov", "mov", "qtv_prores_hq", "pcm_s16le"));
    profiles.append(profile(ProResX, "ProResX Test", ".mov", "mov", "qtv_proresx", "pcm_s16le"));
    QJsonObject wide = profile(Wide, "Wide Test", ".mp4", "mp4", "libx264", "aac");
    wide.insert(QStringLiteral("width"), 640);
    wide.insert(QStringLiteral("height"), 360);
    profiles.append(wide);
    return profiles;
}

} // namespace

TestCatalogue::TestCatalogue()
    : mvtest::ProfileCatalogue(catalogueProfiles(), Mp4) {}

// Stream ids are laid out as in a file with video first: video is 0 and audio counts up from 1, so
// two audio streams get ids 1 and 2. Without video the audio ids still start at 1 and
// videoStreamId is -1. The loop relies on audioStreams fitting into info.audio.
AVFileMediaInfo fakeInfo(double duration, bool video, int audioStreams) {
    AVFileMediaInfo info;
    // Has to come before the assignments. It gives every field not set below a defined zero, such
    // as the size and frame rate of a record without video.
    std::memset(&info, 0, sizeof(info));
    info.duration = duration;
    info.hasVideo = video ? 1 : 0;
    info.videoStreamId = video ? 0 : -1;
    if (video) {
        info.width = 320;
        info.height = 240;
        info.frameRateNum = 25;
        info.frameRateDen = 1;
        ffSetRecordText(info.videoCodec, QByteArray("h264"));
    }
    info.audioCount = audioStreams;
    for (int i = 0; i < audioStreams; ++i) {
        info.audio[i].id = i + 1;
        info.audio[i].sampleRate = 48000;
        info.audio[i].channels = 2;
        ffSetRecordText(info.audio[i].codec, QByteArray("aac"));
    }
    return info;
}

// Nothing here opens the path; length and streams come from the made-up record alone. The item
// still has to be put into the model by the caller.
MvVideoItem* makeVideo(MvVideoModel* model, const QString& path, double duration,
                       const QModelIndex& profile, bool video, int audioStreams) {
    auto* item = new MvVideoItem(model);
    const AVFileMediaInfo info = fakeInfo(duration, video, audioStreams);
    item->setInputInfo(path, profile, &info, QImage(), false);
    return item;
}

MvVideoItem* probeVideo(MvVideoModel* model, const QString& path, const QModelIndex& profile) {
    return mvtest::loadVideoItem(model, path, profile);
}

// The trimmed item is initialised before its segments are added. Each range is a start and an end,
// not a length: {10, 12} becomes a segment that starts at 10 and lasts 2 seconds. An empty list
// gives a trimmed item without segments.
MvTrimItem* makeTrim(MvVideoModel* model, MvVideoModelItem* source, bool merge,
                     const QList<QPair<double, double>>& ranges, const QModelIndex& profile) {
    auto* trim = new MvTrimItem(model, model);
    trim->initFromSource(source, merge, profile);
    for (const auto& range : ranges) {
        auto* segment = new MvTrimMediaItem(model, trim);
        segment->initFromSource(source, range.first, range.second, profile);
        trim->appendItem(segment);
    }
    return trim;
}

// Titles and chapters are numbered from 1 in their paths. For the name "D" and counts {5, 3, 0}
// the titles are udvd:/discs/D/1 to /3, and the second chapter of the first is udvd:/discs/D/1:2.
MvDVDItem* makeDvd(MvVideoModel* model, const QString& name, const QList<int>& chapterCounts,
                   const QModelIndex& profile) {
    auto* dvd = new MvDVDItem(model, model);
    dvd->setName(name);
    dvd->setDiscPath(QStringLiteral("/discs/") + name);
    for (int t = 0; t < chapterCounts.size(); ++t) {
        const QString titlePath = QStringLiteral("udvd:/discs/%1/%2").arg(name).arg(t + 1);
        // A title lasts as long as its chapters together, 10 seconds each, so counts of 5 and 3
        // give 50 and 30 seconds. qMax keeps a title without chapters at 10 seconds instead of 0.
        const AVFileMediaInfo info = fakeInfo(10.0 * qMax(1, chapterCounts.at(t)));
        auto* title = new MvDVDTitleItem(model, dvd);
        title->initFromProbe(name, titlePath, profile, &info, QImage(), false);
        // With a count of 0 the body does not run, so chapters() is not called for that title.
        for (int c = 0; c < chapterCounts.at(t); ++c) {
            const AVFileMediaInfo chapterInfo = fakeInfo(10.0);
            auto* chapter = new MvDVDChapterItem(model, title);
            chapter->initFromProbe(name, titlePath + QStringLiteral(":%1").arg(c + 1), profile,
                                   &chapterInfo, QImage(), false);
            title->chapters()->appendItem(chapter);
        }
        // The title goes into the disc only when its chapters are in place.
        dvd->appendItem(title);
    }
    return dvd;
}

// Works like makeDvd() with one level less: playlists hang directly under the disc. A count of 0
// gives an empty disc.
MvBDItem* makeBd(MvVideoModel* model, const QString& name, int playlists,
                 const QModelIndex& profile) {
    auto* bd = new MvBDItem(model, model);
    bd->setName(name);
    bd->setDiscPath(QStringLiteral("/discs/") + name);
    for (int p = 0; p < playlists; ++p) {
        const AVFileMediaInfo info = fakeInfo(10.0);
        auto* playlist = new MvBDMediaItem(model, bd);
        playlist->initFromProbe(name, QStringLiteral("ubd:/discs/%1/%2").arg(name).arg(p + 1),
                                profile, &info, QImage(), false);
        bd->appendItem(playlist);
    }
    return bd;
}

void append(MvVideoModel* model, const QList<MvVideoModelItem*>& items) {
    // Row -1 stands for the end of the list.
    model->rootItem()->insertChildren(items, -1);
}

QString nameOf(MvVideoModelItem* item) {
    return item->data(QString::fromLatin1(MvVideoModelItem::mvvideo_column_name), Qt::DisplayRole)
        .toString();
}

// Reads name() from the items directly, whereas nameOf() goes through the display data of the
// cell.
QStringList firstLevelNames(MvVideoModel* model) {
    QStringList names;
    for (int row = 0; row < model->rootItem()->itemCount(); ++row)
        names.append(model->rootItem()->item(row)->name());
    return names;
}

// Goes down one level for each part of the path. "D/Title_1" looks for D among the root's rows,
// then for Title_1 among D's. Of several rows with the same name the first one wins, and a name
// that contains a slash cannot be reached.
MvVideoModelItem* find(MvVideoModel* model, const QString& path) {
    MvVideoModelItem* current = model->rootItem();
    for (const QString& part : path.split(QLatin1Char('/'))) {
        MvVideoModelItem* next = nullptr;
        for (int row = 0; current && row < current->itemCount(); ++row) {
            MvVideoModelItem* child = current->item(row);
            if (child && child->name() == part) {
                next = child;
                break;
            }
        }
        if (!next) {
            // qFail() records the failure but does not leave the calling test, which continues
            // with the null returned here. A caller that chains a call onto the result therefore
            // needs a path that exists.
            QTest::qFail(qPrintable(QStringLiteral("no item %1").arg(path)), __FILE__, __LINE__);
            return nullptr;
        }
        current = next;
    }
    return current;
}

QString outputFileName(MvVideoModelItem* outputItem) {
    // The cast gives null for a row of another kind, and the result is then an empty string.
    auto* output = qobject_cast<MvMediaOutputItem*>(outputItem);
    return output ? output->baseName() + output->extension() : QString();
}

} // namespace converttest
