/*
 * Collects the sound files that belong to an MXF video by folder layout and name, probing each
 * match before it becomes an entry. No match, or no such layout, gives an empty list.
 */
#include "MvMxfAudioFinder.h"

#include "MvItemPath.h"
#include "MvSourceProbe.h"

#include <QDir>
#include <QFileInfo>

QList<ExtraAudioInput> MvMxfAudioFinder::find(const QString& mxfPath, bool requireAudio,
                                              const QSize& thumbnailSize) {
    QList<ExtraAudioInput> entries;
    const QFileInfo video(mxfPath);
    const QString fileName = video.fileName();
    // Only the last suffix goes: "clip.01.mxf" gives "clip.01".
    const QString baseName = fileName.left(fileName.lastIndexOf(QLatin1Char('.')));
    QString folder = video.absolutePath();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Just the innermost folder counts, and case matters: "/card/VIDEO/clip.mxf" passes,
    // "/VIDEO/day1/clip.mxf" does not.
    if (!folder.section(QLatin1Char('/'), -1).contains(QLatin1String("VIDEO")))
        return entries;
    const QDir audioDir(folder + QLatin1String("/../AUDIO"));
    if (!audioDir.exists())
        return entries;
    // Folders are listed too, but the probe rejects them because they are not files.
    const QFileInfoList candidates =
        audioDir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Type);
    for (const QFileInfo& candidate : candidates) {
        // Counts accepted entries, so rejected candidates do not use up the limit.
        if (entries.size() >= MaxEntries)
            break;
        if (!candidate.fileName().contains(baseName))
            continue;
        const QString path = candidate.absoluteFilePath();
        const QByteArray itemPath = MvItemPath::recordFromFilePath(path);
        ExtraAudioInput entry{};
        // A path cut to the field would name another file: such a file is left out.
        if (!ffRecordTextFits(entry.path, itemPath))
            continue;
        MvSourceProbe::Result probe;
        QString error;
        if (!MvSourceProbe::probe(path, requireAudio, thumbnailSize, probe, error))
            continue;
        ffSetRecordText(entry.path, itemPath);
        entry.info = probe.info;
        entries.append(entry);
    }
    return entries;
}
