/*
 * Applies single edits to a row from outside an editor. The setters that change a source find the
 * row's item and check the value before they touch anything. Crop, zoom, deinterlacing and volume
 * go into a copy of the input record that is handed over through updateInputData, while the track
 * and subtitle choices use the item's own setters and write the keep fields into the live record.
 * trim and merge append a new row instead of changing one. A failure comes back as false or an
 * invalid index, with a translated sentence in `error`.
 */
#include "MvTaskEdits.h"

#include "FFRecords.h"
#include "MvTrimItem.h"
#include "MvTrimMediaItem.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"

#include <QtGlobal>

#include <cmath>
#include <memory>

namespace {

// The row's item with an input record of its own, or null with `error` filled.
MvVideoModelItem* sourceOf(MvVideoModel* model, const QModelIndex& row, QString& error) {
    // Callers rely on this test: once they hold an item, they use item->input() without checking
    // it again.
    MvVideoModelItem* item = model ? model->itemByModelIndex(row) : nullptr;
    if (!item || !item->input()) {
        error = MvTaskEdits::tr("The item has no source of its own to edit.");
        return nullptr;
    }
    return item;
}

// Hands a changed copy of the record to the item, as an editor's Apply does.
bool apply(MvVideoModelItem* item, const CIInput& changed, int flags, QString& error) {
    // The item gets the copy together with its present crop and watermark helpers, and editFlags
    // names the group of settings that was edited.
    auto copy = std::make_unique<CIInput>(changed);
    copy->editFlags = flags;
    if (!item->updateInputData(copy.get(), item->mvCropHelper(), item->mvWatermarkHelper())) {
        error = MvTaskEdits::tr("\"%1\" does not take this change.").arg(item->name());
        return false;
    }
    return true;
}

// `refusal` names the item with %1.
bool requireVideo(MvVideoModelItem* item, const QString& refusal, QString& error) {
    if (item->input()->mediaInfo.hasVideo)
        return true;
    error = refusal.arg(item->name());
    return false;
}

QString seconds(double value) {
    return QString::number(value, 'f', 3);
}

} // namespace

// The valid modes are not one range: 2 and 3 are refused, so a plain bounds test would not do.
bool MvTaskEdits::isZoomMode(int zoomMode) {
    return zoomMode == 0 || zoomMode == 1 || zoomMode == 4 || zoomMode == 5;
}

// The frame's edge itself is allowed. In a 1920×1080 picture, left 1800 with width 120 ends at
// exactly 1920 and passes, while width 121 is refused.
bool MvTaskEdits::checkCrop(MvVideoModelItem* item, const CICrop& crop, QString& error) {
    if (!item || !item->input()) {
        error = tr("The item has no source of its own to edit.");
        return false;
    }
    if (!requireVideo(item, tr("\"%1\" has no picture to crop."), error))
        return false;
    const AVFileMediaInfo& info = item->input()->mediaInfo;
    const int frameWidth = info.width;
    const int frameHeight = info.height;
    const QString rect =
        QStringLiteral("%1,%2,%3,%4").arg(crop.left).arg(crop.top).arg(crop.width).arg(crop.height);
    // The editors' smallest crop is 16 x 16 source pixels.
    if (crop.width < 16 || crop.height < 16) {
        error = tr("The crop %1 is smaller than 16×16 pixels.").arg(rect);
        return false;
    }
    // In 64 bits: a left edge near the largest int plus a width must not wrap around.
    if (crop.left < 0 || crop.top < 0 || qint64(crop.left) + crop.width > frameWidth ||
        qint64(crop.top) + crop.height > frameHeight) {
        error = tr("The crop %1 does not lie inside the %2×%3 picture of \"%4\".")
                    .arg(rect)
                    .arg(frameWidth)
                    .arg(frameHeight)
                    .arg(item->name());
        return false;
    }
    return true;
}

bool MvTaskEdits::checkZoom(int zoomMode, QString& error) {
    if (isZoomMode(zoomMode))
        return true;
    error = tr("%1 is not a zoom mode.").arg(zoomMode);
    return false;
}

// The upper bound also keeps setVolume's arithmetic small: 1000 × 256 + 99 easily fits an int.
bool MvTaskEdits::checkVolume(int percent, QString& error) {
    if (percent >= 0 && percent <= 1000)
        return true;
    error = tr("The volume %1 % lies outside 0 to 1000 %.").arg(percent);
    return false;
}

bool MvTaskEdits::checkSegment(MvVideoModelItem* item, const Segment& segment, QString& error) {
    // The comparisons are negated so that NaN is refused: NaN >= 0 is false, which makes the first
    // test true. An infinite start fails as well, since no end is greater.
    if (!(segment.start >= 0) || !(segment.end > segment.start) || !std::isfinite(segment.end)) {
        error = tr("The segment %1-%2 does not end after it starts.")
                    .arg(seconds(segment.start), seconds(segment.end));
        return false;
    }
    // Without an item or record the duration counts as 0, and as the start is at least 0 by now,
    // the segment is refused. An end past the duration is no error here; trim shortens it.
    const double duration = item && item->input() ? item->input()->mediaInfo.duration : 0.0;
    if (segment.start >= duration) {
        error = tr("The segment %1-%2 starts after the end of \"%3\" (%4 s).")
                    .arg(seconds(segment.start), seconds(segment.end),
                         item ? item->name() : QString(), seconds(duration));
        return false;
    }
    return true;
}

bool MvTaskEdits::setCrop(MvVideoModel* model, const QModelIndex& row, const CICrop& crop,
                          QString& error) {
    MvVideoModelItem* item = sourceOf(model, row, error);
    if (!item || !checkCrop(item, crop, error))
        return false;
    CIInput changed = *item->input();
    changed.crop = crop;
    return apply(item, changed, CIEditFlag_Crop, error);
}

bool MvTaskEdits::setZoom(MvVideoModel* model, const QModelIndex& row, int zoomMode,
                          QString& error) {
    MvVideoModelItem* item = sourceOf(model, row, error);
    if (!item || !requireVideo(item, tr("\"%1\" has no picture to zoom."), error))
        return false;
    if (!checkZoom(zoomMode, error))
        return false;
    CIInput changed = *item->input();
    changed.zoomMode = zoomMode;
    return apply(item, changed, CIEditFlag_Crop, error);
}

bool MvTaskEdits::setDeinterlace(MvVideoModel* model, const QModelIndex& row, Deinterlace mode,
                                 QString& error) {
    MvVideoModelItem* item = sourceOf(model, row, error);
    if (!item || !requireVideo(item, tr("\"%1\" has no picture to deinterlace."), error))
        return false;
    CIInput changed = *item->input();
    switch (mode) {
    case Deinterlace::Off:
        changed.effect.deinterlace = 0;
        break;
    case Deinterlace::On:
        changed.effect.deinterlace = 1;
        break;
    case Deinterlace::Auto:
        // Auto is settled at once and stored as plain 0 or 1, so the record does not remember that
        // Auto was chosen.
        changed.effect.deinterlace = changed.mediaInfo.interlaced ? 1 : 0;
        break;
    }
    return apply(item, changed, CIEditFlag_Effect, error);
}

bool MvTaskEdits::setVolume(MvVideoModel* model, const QModelIndex& row, int percent,
                            QString& error) {
    MvVideoModelItem* item = sourceOf(model, row, error);
    if (!item)
        return false;
    if (!checkVolume(percent, error))
        return false;
    if (item->input()->mediaInfo.audioCount <= 0 && !item->input()->hasExtraAudio) {
        error = tr("\"%1\" has no sound to change.").arg(item->name());
        return false;
    }
    CIInput changed = *item->input();
    // The record holds 256 for 100 %, and adding 99 makes the division round up: 50 gives 128, 1
    // gives 355 / 100 = 3, and 1000 gives 2560, the highest volume the task list codec accepts.
    changed.effect.volume = (percent * 256 + 99) / 100;
    return apply(item, changed, CIEditFlag_Effect, error);
}

bool MvTaskEdits::setAudioTrack(MvVideoModel* model, const QModelIndex& row, int number,
                                QString& error) {
    MvVideoModelItem* item = sourceOf(model, row, error);
    if (!item)
        return false;
    const CIInput* input = item->input();
    // With extra audio, the tracks counted are the extra ones and not the source's own. The caps
    // also keep the index used below at 63 or less.
    const int count = input->hasExtraAudio ? qBound(0, input->extraAudioCount, 8)
                                           : qBound(0, input->mediaInfo.audioCount, 64);
    if (number < 1 || number > count) {
        error = count == 0 ? tr("\"%1\" has no audio track.").arg(item->name())
                           : tr("\"%1\" has %n audio track(s); there is no track %2.", "", count)
                                 .arg(item->name())
                                 .arg(number);
        return false;
    }
    // Extra audio is addressed by its position from 0, a stream of the source by its id. Track 2
    // is therefore 1 with extra audio, but audio[1].id without it.
    const int streamId = input->hasExtraAudio ? number - 1 : input->mediaInfo.audio[number - 1].id;
    // Choosing the track that is chosen already changes nothing and is no failure.
    if (streamId != input->audioStream && !item->setAudioTrack(streamId)) {
        error = tr("\"%1\" cannot take audio track %2.").arg(item->name()).arg(number);
        return false;
    }
    return true;
}

bool MvTaskEdits::keepAllAudioTracks(MvVideoModel* model, const QModelIndex& row, bool all,
                                     QString& error) {
    MvVideoModelItem* item = sourceOf(model, row, error);
    if (!item)
        return false;
    // Written straight into the live record: 0 keeps every track, 1 only the chosen one.
    item->input()->keepAudio = all ? 0 : 1;
    return true;
}

bool MvTaskEdits::setSubtitles(MvVideoModel* model, const QModelIndex& row, Subtitles choice,
                               int number, QString& error) {
    MvVideoModelItem* item = sourceOf(model, row, error);
    if (!item)
        return false;
    CIInput* input = item->input();
    int streamId = -1;
    if (choice == Subtitles::Keep || choice == Subtitles::Burn) {
        const int count = qBound(0, input->mediaInfo.subtitleCount, 64);
        if (number < 1 || number > count) {
            error = count == 0
                        ? tr("\"%1\" has no subtitles.").arg(item->name())
                        : tr("\"%1\" has %n subtitle stream(s); there is no stream %2.", "", count)
                              .arg(item->name())
                              .arg(number);
            return false;
        }
        streamId = input->mediaInfo.subtitles[number - 1].id;
    }
    // Every choice but Burn passes -1, which takes back a stream burned by an earlier choice. This
    // comes before keepSubtitle is written, so a refusal leaves that field alone.
    const int burn = choice == Subtitles::Burn ? streamId : -1;
    if (burn != input->subtitleStream && !item->setSubtitleTrack(burn)) {
        error = tr("\"%1\" cannot take subtitle stream %2.").arg(item->name()).arg(number);
        return false;
    }
    switch (choice) {
    case Subtitles::All:
        input->keepSubtitle = 0;
        break;
    case Subtitles::Keep:
        // Shifted by one because 0 already means every stream and -1 none: the stream with id 0 is
        // stored as 1, the one with id 3 as 4.
        input->keepSubtitle = streamId + 1;
        break;
    case Subtitles::None:
    case Subtitles::Burn:
        // A burned stream is part of the picture, so no soft subtitles are kept beside it.
        input->keepSubtitle = -1;
        break;
    }
    return true;
}

bool MvTaskEdits::setOutputName(MvVideoModel* model, const QModelIndex& row, const QString& name,
                                QString& error) {
    const int column = model ? model->keyColumn(MvVideoModelItem::mvvideo_column_output) : -1;
    if (!model || !row.isValid() || column < 0) {
        error = tr("The list shows no output names.");
        return false;
    }
    // Every output cell of the row: its own, those of its output rows, of its segments.
    QList<QModelIndex> cells;
    // A breadth-first walk: each index taken out puts its children at the end, so rows nested at
    // any depth are reached. Cells are collected first and renamed afterwards, so the walk never
    // runs over a model that is being changed.
    QList<QModelIndex> pending{row.siblingAtColumn(0)};
    while (!pending.isEmpty()) {
        const QModelIndex at = pending.takeFirst();
        const QModelIndex cell = at.siblingAtColumn(column);
        if (model->flags(cell) & Qt::ItemIsEditable)
            cells.append(cell);
        for (int child = 0; child < model->rowCount(at); ++child)
            pending.append(model->index(child, 0, at));
    }
    if (cells.isEmpty()) {
        error = tr("The item has no output to name.");
        return false;
    }
    for (const QModelIndex& cell : cells) {
        if (!model->setData(cell, name, Qt::EditRole)) {
            error = tr("\"%1\" cannot be used as an output name.").arg(name);
            return false;
        }
    }
    return true;
}

// Every segment is checked before the first item is made, so a bad one in the middle of the list
// leaves no half-built row behind.
QModelIndex MvTaskEdits::trim(MvVideoModel* model, const QModelIndex& source,
                              const QList<Segment>& segments, bool merge, QString& error) {
    MvVideoModelItem* item = sourceOf(model, source, error);
    if (!item)
        return QModelIndex();
    if (!model->isTrimCanPerformed(source)) {
        error = tr("\"%1\" cannot be trimmed.").arg(item->name());
        return QModelIndex();
    }
    if (segments.isEmpty()) {
        error = tr("There is no segment to trim.");
        return QModelIndex();
    }
    const double duration = item->input()->mediaInfo.duration;
    QList<Segment> kept;
    for (const Segment& segment : segments) {
        if (!checkSegment(item, segment, error))
            return QModelIndex();
        // A segment of 8 to 15 s in a 10 s source becomes 8 to 10 s. checkSegment has made sure
        // that the start lies before the duration, so some length is left.
        kept.append(Segment{segment.start, std::min(segment.end, duration)});
    }
    const QModelIndex profile = item->profileIndex();
    // This is no row of the list until appendTrimItem takes it, so both failure paths below delete
    // it by hand.
    auto* trimmed = new MvTrimItem(model, model);
    if (!trimmed->initFromSource(item, merge, profile)) {
        delete trimmed;
        error = tr("\"%1\" cannot be trimmed.").arg(item->name());
        return QModelIndex();
    }
    for (const Segment& segment : kept) {
        auto* part = new MvTrimMediaItem(model, trimmed);
        part->initFromSource(item, segment.start, segment.end, profile);
        trimmed->appendItem(part);
    }
    if (!model->appendTrimItem(trimmed)) {
        delete trimmed;
        error = tr("\"%1\" cannot be trimmed.").arg(item->name());
        return QModelIndex();
    }
    return model->itemIndex(trimmed);
}

QModelIndex MvTaskEdits::merge(MvVideoModel* model, const QList<QModelIndex>& rows,
                               QString& error) {
    // appendMergedItem changes the model and therefore stands last, after the tests that only ask.
    if (!model || rows.size() < 2 || !model->isMergeCanPerformed(rows) ||
        !model->appendMergedItem(rows)) {
        error = tr("These items cannot be merged: a merge needs two or more sources that can "
                   "be joined.");
        return QModelIndex();
    }
    return model->index(model->rowCount() - 1, 0);
}
