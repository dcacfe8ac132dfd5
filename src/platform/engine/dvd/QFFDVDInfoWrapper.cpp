#include "QFFDVDInfoWrapper.h"

#include "common/AvLog.h"
#include "common/StreamList.h"
#include "dvd/DvdDisc.h"
#include "dvd/DvdDiscRecord.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

#include <atomic>
#include <cstring>
#include <map>

using namespace mvengine;

namespace {

const char* formatName(int format) {
    switch (format) {
    case 0:
        return "NONE";
    case 1:
        return "AC3";
    case 2:
        return "MPEG1";
    case 3:
        return "MPEG2";
    case 4:
        return "LPCM";
    case 5:
        return "DTS";
    default:
        return "N/A";
    }
}

// "D:\VIDEO_TS\" becomes "D:/VIDEO_TS". A lone "/" is kept, since cutting it would leave an empty
// path.
QString trimmedPath(const QString& path) {
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p;
}

} // namespace

struct QFFDVDInfoWrapper::Private {
    std::unique_ptr<DvdDiscRecord> disc; // the tables as read by the disc reader helper
    QString path;
    QString error;
    int mode = 1;
    int titleSet = 0;
    std::vector<int> titles; // disc title numbers of the loaded title set
    std::atomic<bool> canceled{false};
    std::map<int, std::vector<StreamEntry>> streams; // per disc title, from the demuxer
    std::map<int, QString> unreadable;               // disc titles that cannot be read, why

    int titleAt(int t) const {
        return t >= 0 && t < static_cast<int>(titles.size()) ? titles[static_cast<size_t>(t)] : 0;
    }
    const std::vector<StreamEntry>& streamsOf(int title) {
        auto it = streams.find(title);
        if (it != streams.end())
            return it->second;
        std::vector<StreamEntry> list;
        listStreams(QStringLiteral("udvd:%1/%2").arg(path).arg(title), &canceled, list);
        return streams[title] = std::move(list);
    }
};

QFFDVDInfoWrapper::QFFDVDInfoWrapper(QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Private>()) {}

QFFDVDInfoWrapper::~QFFDVDInfoWrapper() = default;

bool QFFDVDInfoWrapper::authorizeDVD(const QString& path) {
    return QFileInfo::exists(trimmedPath(path));
}

bool QFFDVDInfoWrapper::loadDVD(const QString& path) {
    releaseSrc();
    d->path = trimmedPath(path);
    d->error.clear();
    // Every title set's information file is read up front (in the disc reader helper): that
    // finds damaged sets at once and shows progress on discs with many of them.
    d->disc = DvdDiscRecord::read(
        d->path, d->mode == 3, &d->canceled,
        [this](int current, int total) { emit displayDVDMenu(current, total); }, &d->error);
    if (!d->disc) {
        engineLog(AV_LOG_WARNING, QStringLiteral("DVD %1: %2").arg(d->path, d->error));
        return false;
    }
    if (d->disc->titleCount() < 1) {
        d->error = tr("The DVD has no titles.");
        releaseSrc();
        return false;
    }
    for (int title = 1; title <= d->disc->titleCount(); ++title) {
        const QString why = d->disc->titleProblem(title);
        if (!why.isEmpty() && why != DvdDisc::nothingToPlay(title))
            d->unreadable.emplace(title, why);
    }
    return true;
}

void QFFDVDInfoWrapper::set_parse_mode(int mode) {
    // Other values fall back to 1. Mode 3 makes the next load_ifo probe titles with readable; a
    // list already loaded doesn't change.
    d->mode = (mode == 2 || mode == 3) ? mode : 1;
}

int QFFDVDInfoWrapper::parseMode() const {
    return d->mode;
}

bool QFFDVDInfoWrapper::load_ifo(int titleSet) {
    d->titles.clear();
    d->titleSet = 0;
    if (!d->disc || !d->disc->titleSetReadable(titleSet))
        return false;
    d->titleSet = titleSet;
    for (int title = 1; title <= d->disc->titleCount(); ++title) {
        if (d->canceled.load())
            break;
        if (d->disc->titleSetOf(title) != titleSet)
            continue;
        if (d->mode == 3 && !d->disc->readable(title)) {
            // A title without cells is a placeholder, not damage.
            if (d->disc->titleProblem(title).isEmpty())
                d->unreadable.emplace(title,
                                      tr("The video files of title %1 cannot be read.").arg(title));
            continue;
        }
        d->titles.push_back(title);
    }
    return true;
}

int QFFDVDInfoWrapper::get_title_num() {
    return static_cast<int>(d->titles.size());
}

int QFFDVDInfoWrapper::get_title_id(int t) {
    return d->titleAt(t);
}

// Takes the disc's title number, as returned by get_title_id, and not a position in the list.
bool QFFDVDInfoWrapper::isEncrypted(int titleId) {
    return d->disc && d->disc->isScrambled(titleId);
}

double QFFDVDInfoWrapper::get_title_time(int t) {
    const int title = d->titleAt(t);
    return title > 0 ? d->disc->seconds(title, 0) : 0.0;
}

int QFFDVDInfoWrapper::get_title_parts_num(int t) {
    const int title = d->titleAt(t);
    return title > 0 ? d->disc->chapterCount(title) : 0;
}

double QFFDVDInfoWrapper::get_title_part_time(int t, int part) {
    const int title = d->titleAt(t);
    // Parts count from 0 here but chapters from 1 in DvdDisc, where 0 asks for the whole title, as
    // in get_title_time.
    return title > 0 ? d->disc->seconds(title, part + 1) : 0.0;
}

bool QFFDVDInfoWrapper::get_video_info(dvd_video_info_s* info) {
    // Video attributes belong to the title set, so no title position is needed, but load_ifo must
    // have succeeded.
    if (!info || !d->disc || d->titleSet < 1)
        return false;
    std::memset(info, 0, sizeof(*info));
    bool mpeg2 = true;
    if (!d->disc->video(d->titleSet, mpeg2, info->width, info->height, info->aspectNum,
                        info->aspectDen, info->frameRateNum, info->frameRateDen))
        return false;
    info->hasVideo = 1;
    ffSetRecordText(info->format, QByteArray(mpeg2 ? "MPEG2" : "MPEG1"));
    return true;
}

int QFFDVDInfoWrapper::get_audio_stream_cnt(int t) {
    const int title = d->titleAt(t);
    return title > 0 ? static_cast<int>(d->disc->audioStreams(title).size()) : 0;
}

bool QFFDVDInfoWrapper::get_audio_stream_info(int t, int i, dvd_audio_info_s* info) {
    const int title = d->titleAt(t);
    if (!info || title < 1)
        return false;
    const std::vector<DvdDisc::AudioStream> list = d->disc->audioStreams(title);
    if (i < 0 || i >= static_cast<int>(list.size()))
        return false;
    const DvdDisc::AudioStream& s = list[static_cast<size_t>(i)];
    std::memset(info, 0, sizeof(*info));
    // The disc structure knows a stream by its start code; its index comes from looking that code
    // up in the demuxer's list. The first call for a title therefore runs the demuxer scan.
    info->id = indexOfContainerId(d->streamsOf(title), s.startCode);
    info->format = s.format;
    ffSetRecordText(info->formatName, QByteArray(formatName(s.format)));
    ffSetRecordText(info->language, s.language.toLatin1());
    info->channels = s.channels;
    info->sampleRate = s.sampleRate;
    return true;
}

int QFFDVDInfoWrapper::get_subp_stream_cnt(int t) {
    const int title = d->titleAt(t);
    return title > 0 ? static_cast<int>(d->disc->subpictureStreams(title).size()) : 0;
}

bool QFFDVDInfoWrapper::get_subp_stream_info(int t, int i, dvd_subtitle_info_s* info) {
    const int title = d->titleAt(t);
    if (!info || title < 1)
        return false;
    const std::vector<DvdDisc::SubpictureStream> list = d->disc->subpictureStreams(title);
    if (i < 0 || i >= static_cast<int>(list.size()))
        return false;
    const DvdDisc::SubpictureStream& s = list[static_cast<size_t>(i)];
    std::memset(info, 0, sizeof(*info));
    info->id = indexOfContainerId(d->streamsOf(title), s.startCode);
    ffSetRecordText(info->language, s.language.toLatin1());
    return true;
}

void QFFDVDInfoWrapper::setUserCanceled(bool canceled) {
    d->canceled.store(canceled);
}

void QFFDVDInfoWrapper::releaseSrc() {
    d->titles.clear();
    d->unreadable.clear();
    d->titleSet = 0;
    d->streams.clear();
    d->disc.reset();
}

QString QFFDVDInfoWrapper::volumeLabel() {
    return d->disc ? d->disc->volumeLabel() : QString();
}

QString QFFDVDInfoWrapper::lastError() const {
    return d->error;
}

QList<QPair<int, QString>> QFFDVDInfoWrapper::unreadableTitles() const {
    QList<QPair<int, QString>> list;
    for (const auto& [title, why] : d->unreadable)
        list.append({title, why});
    return list;
}

QStringList QFFDVDInfoWrapper::ifoFileNames(const QString& path) {
    return dvdInfoFileNames(trimmedPath(path));
}
