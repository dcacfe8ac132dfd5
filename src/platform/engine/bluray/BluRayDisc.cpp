/*
 * Opens a Blu-ray through libbluray and turns the library's structures into plain Qt values. A
 * caller starts with open(), which hands back an object owning the library handle. From there
 * playlists() walks the disc's playlist numbers and puts each one through playlist(), which checks
 * the tables, asks the library for the title information and copies it by way of fromInfo(). The
 * copies hold no pointers into library memory, so they may outlive the disc. A few free functions
 * work on paths and names alone and need no open disc.
 */
#include "bluray/BluRayDisc.h"

#include "bluray/BdPlaylistFiles.h"
#include "common/AvLog.h"

extern "C" {
#include <libavutil/log.h>
#include <libbluray/log_control.h>
}

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <mutex>

namespace mvengine {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("BluRayDisc", text);
}

void logLine(const char* line) {
    engineLog(AV_LOG_DEBUG, QStringLiteral("libbluray: %1").arg(QString::fromUtf8(line).trimmed()));
}

// The handler and the mask are global to libbluray, so they are set a single time, however many
// discs are opened and from whichever thread.
void routeLibraryLog() {
    static std::once_flag once;
    std::call_once(once, [] {
        bd_set_debug_handler(&logLine);
        bd_set_debug_mask(DBG_CRIT | DBG_NAV | DBG_BLURAY);
    });
}

void addStreams(std::vector<BluRayStream>& out, const BLURAY_STREAM_INFO* list, int count) {
    for (int i = 0; list && i < count; ++i) {
        BluRayStream s;
        s.pid = list[i].pid;
        s.codingType = list[i].coding_type;
        // At most three letters are taken; a shorter code ends at its zero byte, and one that
        // starts with zero gives an empty language.
        s.language = QString::fromLatin1(
            reinterpret_cast<const char*>(list[i].lang),
            static_cast<int>(qstrnlen(reinterpret_cast<const char*>(list[i].lang), 3)));
        out.push_back(s);
    }
}

BluRayPlaylist fromInfo(const BLURAY_TITLE_INFO* info) {
    BluRayPlaylist p;
    p.number = static_cast<int>(info->playlist);
    // The library counts in 90 kHz ticks: 8,100,000 ticks become 90 seconds.
    p.seconds = static_cast<double>(info->duration) / 90000.0;
    p.clips = static_cast<int>(info->clip_count);
    for (uint32_t c = 0; info->clips && c < info->clip_count; ++c)
        p.clipIds.push_back(QString::fromLatin1(info->clips[c].clip_id, 5));
    // The first clip's streams stand for the whole playlist. Without clips the three lists stay
    // empty.
    if (info->clip_count > 0 && info->clips) {
        const BLURAY_CLIP_INFO& clip = info->clips[0];
        addStreams(p.video, clip.video_streams, clip.video_stream_count);
        addStreams(p.audio, clip.audio_streams, clip.audio_stream_count);
        addStreams(p.subtitles, clip.pg_streams, clip.pg_stream_count);
    }
    return p;
}

} // namespace

QString BluRayStream::description() const {
    switch (codingType) {
    case BLURAY_STREAM_TYPE_VIDEO_MPEG1:
        return QStringLiteral("MPEG-1");
    case BLURAY_STREAM_TYPE_VIDEO_MPEG2:
        return QStringLiteral("MPEG-2");
    case BLURAY_STREAM_TYPE_VIDEO_VC1:
        return QStringLiteral("VC-1");
    case BLURAY_STREAM_TYPE_VIDEO_H264:
        return QStringLiteral("H.264");
    case BLURAY_STREAM_TYPE_VIDEO_HEVC:
        return QStringLiteral("HEVC");
    case BLURAY_STREAM_TYPE_AUDIO_MPEG1:
    case BLURAY_STREAM_TYPE_AUDIO_MPEG2:
        return QStringLiteral("MPEG Audio");
    case BLURAY_STREAM_TYPE_AUDIO_LPCM:
        return QStringLiteral("LPCM");
    case BLURAY_STREAM_TYPE_AUDIO_AC3:
        return QStringLiteral("AC3");
    case BLURAY_STREAM_TYPE_AUDIO_DTS:
        return QStringLiteral("DTS");
    case BLURAY_STREAM_TYPE_AUDIO_TRUHD:
        return QStringLiteral("TrueHD");
    case BLURAY_STREAM_TYPE_AUDIO_AC3PLUS:
    case BLURAY_STREAM_TYPE_AUDIO_AC3PLUS_SECONDARY:
        return QStringLiteral("E-AC3");
    case BLURAY_STREAM_TYPE_AUDIO_DTSHD:
    case BLURAY_STREAM_TYPE_AUDIO_DTSHD_MASTER:
    case BLURAY_STREAM_TYPE_AUDIO_DTSHD_SECONDARY:
        return QStringLiteral("DTS-HD");
    case BLURAY_STREAM_TYPE_SUB_PG:
        return QStringLiteral("PGS");
    case BLURAY_STREAM_TYPE_SUB_TEXT:
        return QStringLiteral("Text");
    // Also reached by a default-constructed stream, whose codingType is 0.
    default:
        return QStringLiteral("N/A");
    }
}

QStringList bdStreamFileNames(const QString& name) {
    QStringList names{name};
    bool numeric = false;
    const int number = name.toInt(&numeric);
    // The name as given comes first, so it wins when a caller tries the list in order. "1" gives
    // "1" and "00001"; "00001" gives itself alone, as its padded form is the same; "abc" and "-1"
    // are not padded.
    if (numeric && number >= 0) {
        const QString padded = QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0'));
        if (padded != name)
            names << padded;
    }
    return names;
}

QString trimmedDiscPath(const QString& path) {
    QString p = path;
    // A lone "/" is kept, as it names the root: "/media/disc//" becomes "/media/disc", but "/"
    // stays "/".
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p;
}

// Splits at the last slash, since the disc path holds slashes of its own: "ubd:/media/film.iso/12"
// gives the disc "/media/film.iso" and playlist 12. The outputs may be written even when the
// result is false, so callers must go by the return value.
bool parseBluRayItemPath(const QString& itemPath, QString& disc, int& playlist) {
    if (!itemPath.startsWith(QLatin1String("ubd:")))
        return false;
    const QString rest = itemPath.mid(4);
    const qsizetype slash = rest.lastIndexOf(QLatin1Char('/'));
    // Rejects both a path without a slash (-1) and one with nothing before it (0), which would
    // leave no disc.
    if (slash <= 0)
        return false;
    bool ok = false;
    playlist = rest.mid(slash + 1).toInt(&ok);
    disc = trimmedDiscPath(rest.left(slash));
    return ok && playlist >= 0 && playlist <= 99999;
}

// Cheap checks on the path run before the library is called, so that common mistakes get a precise
// reason. When a check after bd_open fails, the local disc is destroyed on return and its
// destructor closes the handle.
std::unique_ptr<BluRayDisc> BluRayDisc::open(const QString& path, QString* error) {
    routeLibraryLog();
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return std::unique_ptr<BluRayDisc>();
    };
    const QString where = trimmedDiscPath(path);
    const QFileInfo info(where);
    if (!info.exists())
        return fail(tr("The Blu-ray \"%1\" does not exist.").arg(where));
    // 64 sectors of 2048 bytes make 131,072 bytes; a smaller image is refused here. A device node
    // is neither a file nor a folder, so it passes this test and the next.
    if (info.isFile() && info.size() < 64 * 2048)
        return fail(tr("The Blu-ray image \"%1\" is empty or cut short.").arg(where));
    if (info.isDir() && !QFileInfo(where + QStringLiteral("/BDMV")).isDir())
        return fail(tr("The folder \"%1\" holds no BDMV folder.").arg(where));
    std::unique_ptr<BluRayDisc> disc(new BluRayDisc);
    disc->m_bd = bd_open(QFile::encodeName(where).constData(), nullptr);
    if (!disc->m_bd)
        return fail(tr("\"%1\" cannot be opened as a Blu-ray.").arg(where));
    const BLURAY_DISC_INFO* di = bd_get_disc_info(disc->m_bd);
    if (!di || !di->bluray_detected)
        return fail(tr("\"%1\" holds no readable Blu-ray structure (index.bdmv).").arg(where));
    return disc;
}

BluRayDisc::~BluRayDisc() {
    if (m_bd)
        bd_close(m_bd);
}

// A protection counts only while it is detected but not handled. A disc whose AACS the library has
// dealt with is therefore reported as not encrypted, unless BD+ remains.
bool BluRayDisc::isEncrypted() const {
    const BLURAY_DISC_INFO* di = bd_get_disc_info(m_bd);
    if (!di)
        return false;
    return (di->aacs_detected && !di->aacs_handled) || (di->bdplus_detected && !di->bdplus_handled);
}

QString BluRayDisc::volumeLabel() const {
    const BLURAY_DISC_INFO* di = bd_get_disc_info(m_bd);
    if (di && di->udf_volume_id)
        return QString::fromUtf8(di->udf_volume_id).trimmed();
    return {};
}

// One bad playlist does not stop the walk: it goes to refused with its reason and the next number
// is tried. Entries are appended, so a list passed in keeps what it already held.
std::vector<BluRayPlaylist> BluRayDisc::playlists(std::vector<BluRayRefusal>* refused) {
    std::vector<BluRayPlaylist> list;
    for (const int number : bdPlaylistNumbers(m_bd)) {
        BluRayPlaylist p;
        QString why;
        if (playlist(number, p, &why))
            list.push_back(std::move(p));
        else if (refused)
            refused->push_back({number, why});
    }
    return list;
}

// On failure out is left as it was; it is assigned only once the title information has been
// obtained.
bool BluRayDisc::playlist(int number, BluRayPlaylist& out, QString* why) {
    // libbluray trusts the tables it parses: ours are checked first.
    const QString problem = bdPlaylistProblem(m_bd, number);
    if (!problem.isEmpty()) {
        if (why)
            *why = problem;
        return false;
    }
    BLURAY_TITLE_INFO* info = bd_get_playlist_info(m_bd, static_cast<uint32_t>(number), 0);
    if (!info) {
        if (why)
            *why = tr("The Blu-ray playlist %1 cannot be read.").arg(number);
        return false;
    }
    out = fromInfo(info);
    // The information belongs to the library and must be freed with its own function, after
    // fromInfo() has copied everything from it.
    bd_free_title_info(info);
    return true;
}

} // namespace mvengine
