#include "MvCueSheetLoader.h"

#include "MvCUEItem.h"
#include "MvCUEMediaItem.h"
#include "MvProfileChoice.h"
#include "MvSourceProbe.h"
#include "QFFCUEInfoWrapper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <memory>
#include <new>

MvCueSheetLoader::MvCueSheetLoader(bool requireAudio, const QSize& thumbnailSize)
    : m_requireAudio(requireAudio)
    , m_thumbnailSize(thumbnailSize) {}

QString MvCueSheetLoader::resolveTrackFile(const QString& cuePath, const QString& trackFileName) {
    const QFileInfo sheet(cuePath);
    QString folder = sheet.absolutePath();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    QString name = trackFileName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString path = name;
    if (!name.isEmpty() && QDir::isRelativePath(name)) {
        while (name.startsWith(QLatin1Char('/')))
            name.remove(0, 1);
        path = folder + QLatin1Char('/') + name;
    }
    if (!name.isEmpty() && QFileInfo(path).isFile())
        return path;

    QStringList suffixes;
    const QString ownSuffix = QFileInfo(name).suffix();
    if (!ownSuffix.isEmpty())
        suffixes << ownSuffix;
    suffixes << QStringLiteral("wav") << QStringLiteral("ape") << QStringLiteral("flac");
    const QString base = folder + QLatin1Char('/') + sheet.completeBaseName() + QLatin1Char('.');
    for (const QString& suffix : std::as_const(suffixes)) {
        if (QFileInfo(base + suffix).isFile())
            return base + suffix;
    }
    return {};
}

MvCUEItem* MvCueSheetLoader::load(const QString& cuePath, const MvProfileChoice& profile,
                                  QObject* holder, QString& error, QStringList* skipped) const {
    std::unique_ptr<QFFCUEInfoWrapper> reader(new (std::nothrow) QFFCUEInfoWrapper(cuePath));
    if (!reader) {
        error = QCoreApplication::translate("MvLoadFilesThread", "Insufficient memory.");
        return nullptr;
    }
    auto* sheetItem = new MvCUEItem(nullptr, holder);
    sheetItem->setName(QFileInfo(cuePath).fileName());
    sheetItem->setSheetPath(QFileInfo(cuePath).absoluteFilePath());

    // Tracks of one sheet usually share one audio file: probe each file once.
    QHash<QString, MvSourceProbe::Result> probed;
    QHash<QString, bool> usable;
    const int trackCount = reader->getTrackNumber();
    const QString sheetError = reader->errorString();
    if (skipped)
        *skipped = reader->skippedTracks();
    for (int track = 0; track < trackCount; ++track) {
        const QString file = resolveTrackFile(cuePath, reader->getTrackFileName(track));
        if (file.isEmpty())
            continue;
        if (!usable.contains(file)) {
            QString probeError;
            MvSourceProbe::Result result;
            const bool ok =
                MvSourceProbe::probe(file, m_requireAudio, m_thumbnailSize, result, probeError);
            usable.insert(file, ok);
            if (ok)
                probed.insert(file, result);
        }
        if (!usable.value(file))
            continue;
        MvSourceProbe::Result result = probed.value(file);
        const double start = reader->getTrackStart(track);
        // The last track of a file runs to the end of it. Its length is taken from the file
        // that was actually found, which may stand in for the one the sheet names (the reader
        // cannot measure a file that is not there). Every other track has its own length:
        // one without is never stretched over the rest of the file.
        const bool lastOfFile = track == trackCount - 1 || reader->getTrackFileName(track + 1) !=
                                                               reader->getTrackFileName(track);
        double length = lastOfFile ? result.info.duration - start : reader->getTrackLength(track);
        if (length <= 0)
            continue; // the track starts beyond the end of its file
        result.info.duration = length;
        auto* trackItem = new MvCUEMediaItem(nullptr, holder);
        if (!trackItem->initFromCueTrack(reader->getTitlePerformer(track, 0), file, profile,
                                         &result.info, result.thumbnail, result.gotThumbnail)) {
            delete trackItem;
            continue;
        }
        trackItem->input()->timeOffset = start;
        sheetItem->appendItem(trackItem);
    }
    reader.reset();

    if (sheetItem->itemCount() == 0) {
        delete sheetItem;
        // The sheet's own reason when it has one (too many tracks, a bad INDEX).
        error = sheetError.isEmpty()
                    ? QCoreApplication::translate("MvLoadFilesThread", "No cue item added.")
                    : sheetError;
        return nullptr;
    }
    return sheetItem;
}
