/*
 * Answers questions about a Blu-ray disc: its playlists, the streams in each, its label and
 * whether it is encrypted. openBDDisc fills d->disc from a process-wide cache or a fresh read, and
 * the playlist calls work on that summary. openPlaylist copies an entry into a list and gives out
 * its address as the handle, which later calls look up before using it. The stream ids come from
 * listStreams, run for a playlist when stream details are first asked for and matched by pid.
 * openBDFile examines a single stream file and needs no openBDDisc first.
 */
#include "QFFBDInfoWrapper.h"

#include "bluray/BluRayDisc.h"
#include "bluray/BluRaySummary.h"
#include "common/AvLog.h"
#include "common/StreamList.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

#include <cstring>
#include <list>
#include <mutex>

using namespace mvengine;

namespace {

using DiscSummary = BluRaySummary;

// Process-wide, shared by every reader: a disc's structure is read once per load.
struct Cache {
    // Guards both enabled and discs; it is held for lookups and changes, not while a disc is being
    // read.
    std::mutex lock;
    bool enabled = false;
    QHash<QString, DiscSummary> discs;
};

// Built on first use; C++ makes that initialization happen once even when several threads arrive
// together.
Cache& cache() {
    static Cache c;
    return c;
}

// Looks in the cache first, then reads the disc with the lock released, so a slow read does not
// hold up other threads. Two threads that miss the same disc at once both read it, and the later
// insert replaces the earlier one.
bool summaryOf(const QString& path, DiscSummary& out, QString* error) {
    const QString key = trimmedDiscPath(path);
    {
        std::lock_guard<std::mutex> guard(cache().lock);
        auto it = cache().discs.constFind(key);
        if (cache().enabled && it != cache().discs.constEnd()) {
            out = *it;
            return true;
        }
    }
    // Read in the disc reader helper: libbluray parses the tables there.
    if (!BluRaySummary::read(key, out, error))
        return false;
    std::lock_guard<std::mutex> guard(cache().lock);
    // Tested again because initBDCache may have switched the cache off during the read.
    if (cache().enabled)
        cache().discs.insert(key, out);
    return true;
}

// The record is zeroed as raw bytes before the fields are set, so nothing from an earlier use
// remains. The two texts differ in encoding: UTF-8 for the description, Latin-1 for the language.
void fillInfo(StreamInfo_s* info, int id, const QString& description, const QString& language) {
    std::memset(info, 0, sizeof(*info));
    info->id = id;
    ffSetRecordText(info->description, description.toUtf8());
    ffSetRecordText(info->language, language.toLatin1());
}

} // namespace

struct QFFBDInfoWrapper::Private {
    QString path;
    DiscSummary disc;
    bool open = false;
    QString error;

    struct Playlist {
        BluRayPlaylist info;
        bool mapped = false;
        std::vector<StreamEntry> streams;
    };
    // A std::list keeps each element at its address while others are added or removed. The handles
    // are those addresses, so a vector, which moves its elements when it grows, would break them.
    std::list<Playlist> playlists; // open handles

    bool fileOpen = false;
    std::vector<StreamEntry> fileStreams;

    // Compares addresses without dereferencing the handle, so null or a pointer that is not in the
    // list gives null.
    Playlist* find(void* handle) {
        for (Playlist& p : playlists) {
            if (&p == handle)
                return &p;
        }
        return nullptr;
    }
    // Lists the playlist's streams on the first call and keeps them with the handle. Playlist 800
    // of a disc at /media/DISC is opened as "ubd:/media/DISC/800".
    const std::vector<StreamEntry>& streamsOf(Playlist& p) {
        if (!p.mapped) {
            listStreams(QStringLiteral("ubd:%1/%2").arg(path).arg(p.info.number), nullptr,
                        p.streams);
            // Set whatever listStreams returned, so a listing is tried once per handle; opening
            // the playlist again gives a new try.
            p.mapped = true;
        }
        return p.streams;
    }
    // Keeps the file's order, so index i counts within one type: with video, audio, audio, the
    // audio index 1 is the third entry. The pointers refer into fileStreams and last until the
    // next openBDFile or closeBDFile.
    std::vector<const StreamEntry*> fileStreamsOf(AVMediaType type) const {
        std::vector<const StreamEntry*> list;
        for (const StreamEntry& e : fileStreams) {
            if (e.type == type)
                list.push_back(&e);
        }
        return list;
    }
};

QFFBDInfoWrapper::QFFBDInfoWrapper(QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Private>()) {}

QFFBDInfoWrapper::~QFFBDInfoWrapper() = default;

bool QFFBDInfoWrapper::openBDDisc(const QString& path) {
    // Handles given out for the previous disc end here, even if the new one then fails to open.
    d->playlists.clear();
    d->open = false;
    d->error.clear();
    d->path = trimmedDiscPath(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (!summaryOf(d->path, d->disc, &d->error)) {
        engineLog(AV_LOG_WARNING, QStringLiteral("Blu-ray %1: %2").arg(d->path, d->error));
        return false;
    }
    d->open = true;
    return true;
}

// Works on its own summary, so the open disc and lastError stay as they are. A disc that cannot be
// read also gives false.
bool QFFBDInfoWrapper::isBDEncrypted(const QString& path) {
    DiscSummary summary;
    if (!summaryOf(path, summary, nullptr))
        return false;
    return summary.encrypted;
}

int QFFBDInfoWrapper::getPlaylistCount() {
    return d->open ? static_cast<int>(d->disc.playlists.size()) : 0;
}

QString QFFBDInfoWrapper::getPlaylistID(int index) {
    if (!d->open || index < 0 || index >= static_cast<int>(d->disc.playlists.size()))
        return {};
    // Pads the number to five digits: 800 becomes "00800.mpls".
    return QStringLiteral("%1.mpls").arg(d->disc.playlists[static_cast<size_t>(index)].number, 5,
                                         10, QLatin1Char('0'));
}

// Takes the part before the first dot as a number, so "00800.mpls" and "800" both find playlist
// 800. Each call adds its own entry, so opening a playlist twice gives two handles that are closed
// separately.
bool QFFBDInfoWrapper::openPlaylist(const QString& id, void*& handle) {
    handle = nullptr;
    bool ok = false;
    const int number = id.section(QLatin1Char('.'), 0, 0).toInt(&ok);
    if (!d->open || !ok)
        return false;
    for (const BluRayPlaylist& p : d->disc.playlists) {
        if (p.number == number) {
            d->playlists.push_back(Private::Playlist{p, false, {}});
            handle = &d->playlists.back();
            return true;
        }
    }
    return false;
}

// Frees the entry with its stream list; a handle that is not in the list changes nothing.
void QFFBDInfoWrapper::closePlaylist(void* handle) {
    d->playlists.remove_if([handle](const Private::Playlist& p) { return &p == handle; });
}

double QFFBDInfoWrapper::getPlaylistDuration(void* handle) {
    Private::Playlist* p = d->find(handle);
    return p ? p->info.seconds : 0.0;
}

int QFFBDInfoWrapper::getPlaylistVideoStreamCount(void* handle) {
    Private::Playlist* p = d->find(handle);
    return p ? static_cast<int>(p->info.video.size()) : 0;
}

int QFFBDInfoWrapper::getPlaylistAudioStreamCount(void* handle) {
    Private::Playlist* p = d->find(handle);
    return p ? static_cast<int>(p->info.audio.size()) : 0;
}

int QFFBDInfoWrapper::getPlaylistSubtitleStreamCount(void* handle) {
    Private::Playlist* p = d->find(handle);
    return p ? static_cast<int>(p->info.subtitles.size()) : 0;
}

bool QFFBDInfoWrapper::getPlaylistAudioStreamInfo(void* handle, int i, StreamInfo_s* info) {
    Private::Playlist* p = d->find(handle);
    if (!p || !info || i < 0 || i >= static_cast<int>(p->info.audio.size()))
        return false;
    const BluRayStream& s = p->info.audio[static_cast<size_t>(i)];
    // The index i counts the playlist's own audio streams, while the id reported is the position
    // looked up by pid in the listed streams.
    fillInfo(info, indexOfContainerId(d->streamsOf(*p), s.pid), s.description(), s.language);
    return true;
}

bool QFFBDInfoWrapper::getPlaylistSubtitleStreamInfo(void* handle, int i, StreamInfo_s* info) {
    Private::Playlist* p = d->find(handle);
    if (!p || !info || i < 0 || i >= static_cast<int>(p->info.subtitles.size()))
        return false;
    const BluRayStream& s = p->info.subtitles[static_cast<size_t>(i)];
    fillInfo(info, indexOfContainerId(d->streamsOf(*p), s.pid), s.description(), s.language);
    return true;
}

QStringList QFFBDInfoWrapper::streamFileNames() const {
    QStringList names;
    for (const BluRayPlaylist& p : d->disc.playlists) {
        for (const QString& clip : p.clipIds) {
            const QString name = clip + QStringLiteral(".m2ts");
            // Playlists often share clips, so each name is added once.
            if (!names.contains(name))
                names.append(name);
        }
    }
    names.sort();
    return names;
}

bool QFFBDInfoWrapper::openBDFile(const QString& disc, const QString& file) {
    closeBDFile();
    // Cuts "00001.m2ts" to "00001". A name with nothing before its last dot, such as ".m2ts", is
    // passed on unchanged.
    const QString name =
        QFileInfo(file).completeBaseName().isEmpty() ? file : file.section(QLatin1Char('.'), 0, 0);
    const QString path =
        trimmedDiscPath(QString(disc).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (!listStreams(QStringLiteral("ubf:%1/%2").arg(path, name), nullptr, d->fileStreams)) {
        d->error = tr("The stream file %1 cannot be read.").arg(file);
        return false;
    }
    d->fileOpen = true;
    return true;
}

void QFFBDInfoWrapper::closeBDFile() {
    d->fileOpen = false;
    d->fileStreams.clear();
}

int QFFBDInfoWrapper::getBDFileVideoStreamCount() {
    return static_cast<int>(d->fileStreamsOf(AVMEDIA_TYPE_VIDEO).size());
}

int QFFBDInfoWrapper::getBDFileAudioStreamCount() {
    return static_cast<int>(d->fileStreamsOf(AVMEDIA_TYPE_AUDIO).size());
}

int QFFBDInfoWrapper::getBDFileSubtitleStreamCount() {
    return static_cast<int>(d->fileStreamsOf(AVMEDIA_TYPE_SUBTITLE).size());
}

bool QFFBDInfoWrapper::getBDFileAudioStreamInfo(int i, StreamInfo_s* info) {
    const auto list = d->fileStreamsOf(AVMEDIA_TYPE_AUDIO);
    if (!info || i < 0 || i >= static_cast<int>(list.size()))
        return false;
    const StreamEntry& e = *list[static_cast<size_t>(i)];
    // The id is the entry's own index, with no lookup by pid as for playlists, and the codec
    // serves as the description.
    fillInfo(info, e.index, e.codec, e.language);
    return true;
}

bool QFFBDInfoWrapper::getBDFileSubtitleStreamInfo(int i, StreamInfo_s* info) {
    const auto list = d->fileStreamsOf(AVMEDIA_TYPE_SUBTITLE);
    if (!info || i < 0 || i >= static_cast<int>(list.size()))
        return false;
    const StreamEntry& e = *list[static_cast<size_t>(i)];
    fillInfo(info, e.index, e.codec, e.language);
    return true;
}

QString QFFBDInfoWrapper::volumeLabel() const {
    return d->disc.label;
}

QString QFFBDInfoWrapper::lastError() const {
    return d->error;
}

QList<QPair<QString, QString>> QFFBDInfoWrapper::unreadablePlaylists() const {
    QList<QPair<QString, QString>> list;
    if (!d->open)
        return list;
    for (const BluRayRefusal& r : d->disc.refused)
        list.append({QStringLiteral("%1.mpls").arg(r.number, 5, 10, QLatin1Char('0')), r.reason});
    return list;
}

// Empties the cache when switching on as well as off, so enabling it starts with fresh reads.
void QFFBDInfoWrapper::initBDCache(bool enable) {
    std::lock_guard<std::mutex> guard(cache().lock);
    cache().enabled = enable;
    cache().discs.clear();
}

// Leaves enabled as it is; the next open of any disc reads it again.
void QFFBDInfoWrapper::resetBDCache() {
    std::lock_guard<std::mutex> guard(cache().lock);
    cache().discs.clear();
}

int QFFBDInfoWrapper::ReportBDDisc(const QString&, const QString&, const char*) {
    return 0;
}
