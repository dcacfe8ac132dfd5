/*
 * Answers questions about the tracks of one CUE sheet by index from 0. The constructor parses the
 * sheet once into Sheet, and the getters read from that copy after checking the index. A track
 * that runs to the end of its file has no length in the sheet, so its length comes from probing
 * the audio file that fileDuration finds. Probed durations are kept by path, so tracks sharing a
 * file cost one probe.
 */
#include "QFFCUEInfoWrapper.h"

#include "cue/CueSheetParser.h"
#include "probe/MediaProbe.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

struct QFFCUEInfoWrapper::Sheet {
    QString cuePath;
    mvengine::CueSheet content;
    QHash<QString, double> fileDurations; // resolved file path → seconds (-1 unreadable)
};

QFFCUEInfoWrapper::QFFCUEInfoWrapper(const QString& cuePath, QObject* parent)
    : QObject(parent)
    , m_sheet(std::make_unique<Sheet>()) {
    m_sheet->cuePath = cuePath;
    m_sheet->content = mvengine::CueSheetParser::parseFile(cuePath);
}

// Defined here because deleting a Sheet needs its complete type.
QFFCUEInfoWrapper::~QFFCUEInfoWrapper() = default;

QString QFFCUEInfoWrapper::errorString() const {
    return m_sheet->content.tracks.isEmpty() ? m_sheet->content.error : QString();
}

QStringList QFFCUEInfoWrapper::skippedTracks() const {
    return m_sheet->content.skipped;
}

int QFFCUEInfoWrapper::getTrackNumber() {
    return static_cast<int>(m_sheet->content.tracks.size());
}

QString QFFCUEInfoWrapper::getTrackFileName(int track) {
    if (track < 0 || track >= getTrackNumber())
        return {};
    return m_sheet->content.tracks.at(track).fileName;
}

double QFFCUEInfoWrapper::getTrackStart(int track) {
    if (track < 0 || track >= getTrackNumber())
        return 0.0;
    return m_sheet->content.tracks.at(track).start;
}

// A length given by the sheet wins. Otherwise it is what remains of the file: 200 s of audio with
// a start at 150 s gives 50 s, and a start beyond the end gives 0. An unknown file duration gives
// -1, while a bad index gives 0.
double QFFCUEInfoWrapper::getTrackLength(int track) {
    if (track < 0 || track >= getTrackNumber())
        return 0.0;
    const auto& entry = m_sheet->content.tracks.at(track);
    if (entry.length >= 0)
        return entry.length;
    const double duration = fileDuration(track);
    if (duration < 0)
        return -1.0;
    return std::max(0.0, duration - entry.start);
}

double QFFCUEInfoWrapper::getTrackLastLength(int track) {
    if (track < 0 || track >= getTrackNumber())
        return 0.0;
    const double duration = fileDuration(track);
    const double length = getTrackLength(track);
    if (duration < 0 || length < 0)
        return 0.0;
    return std::max(0.0, duration - length);
}

// Track -1 stands for the sheet itself; which selects the title (0) or the performer (1).
QString QFFCUEInfoWrapper::getTitlePerformer(int track, int which) {
    if (which != 0 && which != 1)
        return {};
    if (track == -1)
        return which == 0 ? m_sheet->content.title : m_sheet->content.performer;
    if (track < 0 || track >= getTrackNumber())
        return {};
    const auto& entry = m_sheet->content.tracks.at(track);
    return which == 0 ? entry.title : entry.performer;
}

// Duration of the track's audio file, found as the file loader finds it: the name in the
// sheet (relative to the sheet's folder), else the sheet's own base name with the track
// file's suffix, "wav", "ape" or "flac". -1 when no such file can be probed.
double QFFCUEInfoWrapper::fileDuration(int track) {
    const QFileInfo sheetInfo(m_sheet->cuePath);
    const QString dir = sheetInfo.absolutePath();
    QString name = getTrackFileName(track);
    // Backslashes become slashes first, so that a relative path written with them can be found
    // below the sheet's folder.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString file = QFileInfo(name).isAbsolute() ? name : dir + QLatin1Char('/') + name;
    if (!QFileInfo(file).isFile()) {
        file.clear();
        // For "Live.2001.cue" the base is "Live.2001.", as only the last suffix is dropped.
        const QString base =
            dir + QLatin1Char('/') + sheetInfo.completeBaseName() + QLatin1Char('.');
        for (const QString& suffix : {QFileInfo(name).suffix(), QStringLiteral("wav"),
                                      QStringLiteral("ape"), QStringLiteral("flac")}) {
            if (!suffix.isEmpty() && QFileInfo(base + suffix).isFile()) {
                file = base + suffix;
                break;
            }
        }
    }
    if (file.isEmpty())
        return -1.0;
    const auto cached = m_sheet->fileDurations.constFind(file);
    if (cached != m_sheet->fileDurations.constEnd())
        return *cached;
    AVFileMediaInfo info;
    const double duration =
        mvengine::MediaProbe::probe(file, &info, QSize(), nullptr) ? info.duration : -1.0;
    // A failed probe is stored as -1 too, so an unreadable file is not probed again by this
    // object.
    m_sheet->fileDurations.insert(file, duration);
    return duration;
}
