/*
 * Works on persistent indexes throughout, because trimming, merging and removing rows all change
 * the model while the list is in use. Each stage hands its rows to the next: the trims replace the
 * list with the trimmed rows, the merge reduces it to one row, and the output name goes to
 * whatever is left. A refusal returns false at once, and what earlier calls changed in the model
 * stays changed.
 */
#include "MvCommandLineEdits.h"

#include "FFRecords.h"
#include "MvTaskEdits.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"

#include <QPersistentModelIndex>

namespace {

// Every top-level row from firstRow to the end counts as one to edit, so the caller has to know
// the row count from before its paths were added. A firstRow at or past the end gives an empty
// list.
QList<QPersistentModelIndex> rowsFrom(MvVideoModel* model, int firstRow) {
    QList<QPersistentModelIndex> rows;
    for (int row = firstRow; row < model->rowCount(); ++row)
        rows.append(model->index(row, 0));
    return rows;
}

// An empty list is a success without a call to the model. The indexes are turned into plain ones
// just before the one removal, so they name the rows where they stand now.
bool removeRows(MvVideoModel* model, const QList<QPersistentModelIndex>& rows) {
    QList<QModelIndex> indexes;
    for (const QPersistentModelIndex& row : rows)
        indexes.append(row);
    MvVideoModelItem* next = nullptr;
    return indexes.isEmpty() || model->removeIndexes(indexes, next);
}

} // namespace

bool MvCommandLineEdits::apply(MvVideoModel* model, int firstRow, const MvAppEdits& edits,
                               QString& error) {
    if (!edits.any())
        return true;
    QList<QPersistentModelIndex> rows = rowsFrom(model, firstRow);
    // Files that could not be added are reported as refused; nothing is left to edit.
    if (rows.isEmpty())
        return true;

    // Every source's picture and sound: each row must take each value.
    for (const QPersistentModelIndex& row : std::as_const(rows)) {
        const QModelIndex index = row;
        if (edits.hasCrop &&
            !MvTaskEdits::setCrop(
                model, index, CICrop{edits.crop[0], edits.crop[1], edits.crop[2], edits.crop[3]},
                error))
            return false;
        // For zoom, deinterlace, volume and the subtitle track a negative value means that nothing
        // was asked, so 0 is a real value: volume 0 is passed on. An audio track counts only from
        // 1.
        if (edits.zoom >= 0 && !MvTaskEdits::setZoom(model, index, edits.zoom, error))
            return false;
        if (edits.deinterlace >= 0 &&
            !MvTaskEdits::setDeinterlace(model, index,
                                         edits.deinterlace == 0   ? MvTaskEdits::Deinterlace::Off
                                         : edits.deinterlace == 1 ? MvTaskEdits::Deinterlace::On
                                                                  : MvTaskEdits::Deinterlace::Auto,
                                         error))
            return false;
        if (edits.volume >= 0 && !MvTaskEdits::setVolume(model, index, edits.volume, error))
            return false;
        if (edits.audioTrack > 0 &&
            (!MvTaskEdits::setAudioTrack(model, index, edits.audioTrack, error) ||
             !MvTaskEdits::keepAllAudioTracks(model, index, false, error)))
            return false;
        if (edits.subtitleTrack >= 0) {
            using S = MvTaskEdits::Subtitles;
            // Track 0 means no subtitles even when burnSubtitle is set; track 2 is burnt in with
            // that flag and kept as a track without it.
            const S choice = edits.subtitleTrack == 0 ? S::None
                             : edits.burnSubtitle     ? S::Burn
                                                      : S::Keep;
            if (!MvTaskEdits::setSubtitles(model, index, choice, edits.subtitleTrack, error))
                return false;
        }
    }

    if (!edits.trims.isEmpty()) {
        QList<MvTaskEdits::Segment> segments;
        for (const MvAppEdits::Range& range : edits.trims)
            segments.append({range.start, range.end});
        QList<QPersistentModelIndex> trimmed;
        for (const QPersistentModelIndex& row : std::as_const(rows)) {
            // The index returned is stored as a persistent one, since the next trim may change the
            // rows again.
            const QModelIndex made =
                MvTaskEdits::trim(model, row, segments, !edits.trimSeparate, error);
            if (!made.isValid())
                return false;
            trimmed.append(made);
        }
        // The sources go only after every trim has succeeded; a refused trim returns earlier with
        // all of them still in the list.
        if (!removeRows(model, rows)) {
            error = tr("The trimmed sources could not be taken out of the list.");
            return false;
        }
        rows = trimmed;
    }

    if (edits.merge) {
        QList<QModelIndex> parts;
        for (const QPersistentModelIndex& row : std::as_const(rows))
            parts.append(row);
        const QModelIndex merged = MvTaskEdits::merge(model, parts, error);
        if (!merged.isValid())
            return false;
        // Made persistent before the parts are removed: if two parts sit above the merged row, it
        // moves up by two and a plain index would name the wrong row.
        const QPersistentModelIndex kept = merged;
        if (!removeRows(model, rows)) {
            error = tr("The merged sources could not be taken out of the list.");
            return false;
        }
        rows = {kept};
    }

    if (!edits.outputName.isEmpty()) {
        for (const QPersistentModelIndex& row : std::as_const(rows)) {
            if (!MvTaskEdits::setOutputName(model, row, edits.outputName, error))
                return false;
        }
    }
    return true;
}
