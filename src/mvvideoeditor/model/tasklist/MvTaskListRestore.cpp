/*
 * Turns a saved task list document back into rows of the model, in two stages joined by a signal.
 * start() compares each row's files with their saved records and asks the model to load those of
 * the unchanged rows. When the model answers, onAddRequestFinished() pools the loaded items by
 * path, and rebuild() takes them out row by row in the saved order. Unused items are then removed,
 * output names are given last, and finished() is emitted. A row ends up restored, refused with a
 * reason, or noted as not reached for the next restore.
 */
#include "MvTaskListRestore.h"

#include "FFRecords.h"
#include "MvCUEItem.h"
#include "MvItemPath.h"
#include "MvProfileModel.h"
#include "MvTaskEdits.h"
#include "MvTaskListCodec.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"

#include <QDir>
#include <QJsonValue>
#include <QSet>
#include <QTimer>

namespace {

// The one spelling of a path used as key in m_loaded and m_loadFailures. Inserting or looking up
// without it would miss a file written another way: "a/./b/../c.mkv" becomes "a/c.mkv". It works
// on the text alone, so links are not resolved.
QString cleanPath(const QString& path) {
    return QDir::cleanPath(path);
}

// A row without a kind gives an empty string, which matches none of the known kinds, so start()
// refuses the row.
QString kindOf(const QJsonObject& row) {
    return row.value(QStringLiteral("kind")).toString();
}

// The files a row needs unchanged: its sources, and for a CUE sheet the sheet and the audio
// files of its tracks.
QList<QJsonObject> filesOf(const QJsonObject& row) {
    if (kindOf(row) != QLatin1String("cue"))
        return {};
    // The sheet has to stay first: start() checks the whole list but loads only its first entry.
    QList<QJsonObject> files{row.value(QStringLiteral("sheet")).toObject()};
    for (const QJsonValue& track : row.value(QStringLiteral("tracks")).toArray())
        files.append(track.toObject());
    return files;
}

// The source records of a row, in order.
QList<QJsonObject> sourcesOf(const QJsonObject& row) {
    QList<QJsonObject> sources;
    const QString kind = kindOf(row);
    // A kind not named here, or a merged row with no sources, gives an empty list, which start()
    // takes as a row it cannot restore. A file or trimmed row gives exactly one record, and
    // rebuild() relies on that.
    if (kind == QLatin1String("merged")) {
        for (const QJsonValue& source : row.value(QStringLiteral("sources")).toArray())
            sources.append(source.toObject());
    } else if (kind == QLatin1String("file") || kind == QLatin1String("trimmed")) {
        sources.append(row.value(QStringLiteral("source")).toObject());
    }
    return sources;
}

// The pool key of a loaded item. A CUE item is filed under its sheet, since that is the path
// start() requested. An item without an input record gets an empty key.
QString itemFile(MvVideoModelItem* item) {
    if (auto* sheet = qobject_cast<MvCUEItem*>(item))
        return cleanPath(sheet->sheetPath());
    const CIInput* input = item ? item->input() : nullptr;
    return input ? cleanPath(MvItemPath::filePathOfRecord(ffRecordText(input->path))) : QString();
}

} // namespace

MvTaskListRestore::MvTaskListRestore(MvVideoModel* model, QObject* parent)
    : QObject(parent)
    , m_model(model) {}

// Returns false and changes nothing while a restore is running or without a model. After true, the
// result comes with finished().
bool MvTaskListRestore::start(const QJsonObject& document, QWidget* dialogParent) {
    if (m_running || !m_model)
        return false;
    m_running = true;
    m_pending.clear();
    m_loaded.clear();
    m_loadFailures.clear();
    m_refusals.clear();
    m_notReached = QJsonArray();
    m_outputNames.clear();
    m_restored = 0;
    // Rows an earlier restore had refused are carried over without another try; refuse() appends
    // this run's to them.
    m_notRestored = document.value(QStringLiteral("notRestored")).toArray();

    QStringList paths;
    for (const QJsonValue& value : document.value(QStringLiteral("rows")).toArray()) {
        const QJsonObject row = value.toObject();
        const bool cue = kindOf(row) == QLatin1String("cue");
        const QList<QJsonObject> sources = cue ? filesOf(row) : sourcesOf(row);
        if (sources.isEmpty()) {
            refuse(row, tr("This kind of item is not kept in a saved list."));
            continue;
        }
        QString reason;
        bool unchanged = true;
        // One changed file refuses the whole row, and the reason names the first such file.
        for (const QJsonObject& source : sources) {
            if (!MvTaskListCodec::isSourceUnchanged(source, reason)) {
                reason = QStringLiteral("%1: %2").arg(
                    QDir::toNativeSeparators(MvTaskListCodec::sourcePath(source)), reason);
                unchanged = false;
                break;
            }
        }
        if (!unchanged) {
            refuse(row, reason);
            continue;
        }
        // A file used by several rows is requested once for each use, because take() hands out an
        // item only once: a file row of A and a merged row of A and B request A, A, B.
        m_pending.append(row);
        if (cue) {
            // The sheet is loaded as a whole, its tracks with it.
            paths.append(cleanPath(MvTaskListCodec::sourcePath(sources.first())));
            continue;
        }
        for (const QJsonObject& source : sources)
            paths.append(cleanPath(MvTaskListCodec::sourcePath(source)));
    }

    if (paths.isEmpty()) {
        // Queued, so that finished() is emitted from the event loop and not inside start(). Until
        // then m_running stays set and another start() is turned down.
        QTimer::singleShot(0, this, &MvTaskListRestore::finish);
        return true;
    }
    m_requested = int(paths.size());
    m_answers = 0;
    connect(m_model, &MvVideoModel::addRequestFinished, this,
            &MvTaskListRestore::onAddRequestFinished, Qt::UniqueConnection);
    // Only a starting profile; applyOutputs() puts the saved ones in place later.
    const QModelIndex profile =
        m_model->profileModel() ? m_model->profileModel()->defaultIndex() : QModelIndex();
    m_model->appendFiles(paths, false, profile, dialogParent);
    // Other additions to the model emit the same signal; the slot tells its own answer by this id.
    m_requestId = m_model->lastAddRequestId();
    return true;
}

void MvTaskListRestore::onAddRequestFinished(int added, const QStringList& failedPaths,
                                             const QStringList& reasons, quint64 requestId) {
    // Leaves before the disconnect, so the connection still stands for the awaited answer.
    if (requestId != m_requestId)
        return;
    disconnect(m_model, &MvVideoModel::addRequestFinished, this,
               &MvTaskListRestore::onAddRequestFinished);
    // A path without a matching reason is stored with an empty one, and the rebuilding then falls
    // back to its general text.
    for (int i = 0; i < failedPaths.size(); ++i)
        m_loadFailures.insert(cleanPath(failedPaths.at(i)), reasons.value(i));
    m_answers = int(failedPaths.size());
    // Keeps the request's items even after take() has emptied the pool, so that the unused ones
    // can be found below. With 10 rows in the model and 3 added, the loop visits rows 7, 8 and 9.
    QList<MvVideoModelItem*> loaded;
    // The request's items entered the list together, as its last rows.
    for (int row = qMax(0, m_model->rowCount() - added); row < m_model->rowCount(); ++row) {
        MvVideoModelItem* item = m_model->itemByModelIndex(m_model->index(row, 0));
        loaded.append(item);
        // Items of the same path queue up in row order, one for each time the file was loaded.
        m_loaded[itemFile(item)].append(item);
        ++m_answers;
    }

    // Rebuild in the saved order; each finished row goes to the end, so the rows end up in
    // that order after those that were there before.
    QSet<MvVideoModelItem*> kept;
    for (const QJsonObject& row : std::as_const(m_pending)) {
        QString reason;
        bool unreached = false;
        MvVideoModelItem* item = rebuild(row, reason, unreached);
        // Tested before the null item, as an unreached row returns null too but must be kept for
        // the next restore and not refused.
        if (unreached) {
            m_notReached.append(row);
            continue;
        }
        if (!item) {
            refuse(row, reason);
            continue;
        }
        kept.insert(item);
        // Looked up afresh for each row, since earlier moves shift the others. With X there before
        // and A, B loaded, moving A gives X, B, A, and moving B then gives X, A, B.
        const QModelIndex index = m_model->itemIndex(item);
        if (index.row() != m_model->rowCount() - 1)
            m_model->moveBottom(index);
        ++m_restored;
    }
    // Sources loaded only to build merged and trimmed rows.
    QList<QModelIndex> spare;
    // Only what rebuild() returned is kept, so the loaded items of refused rows go here as well.
    // The indexes are gathered first and removed in one call, because a removal would shift the
    // rows behind it.
    for (MvVideoModelItem* item : std::as_const(loaded)) {
        if (!kept.contains(item))
            spare.append(m_model->itemIndex(item));
    }
    if (!spare.isEmpty()) {
        MvVideoModelItem* next = nullptr;
        m_model->removeIndexes(spare, next);
    }
    // The saved names last, when no loaded source holds one any more: first every restored
    // output gives its name up, then each takes its saved one, exactly as it was.
    for (const auto& [item, outputs] : std::as_const(m_outputNames)) {
        // Two rows may hold each other's saved names at this point; naming the first before the
        // second has let go would run into a name still in use.
        if (item)
            MvTaskListCodec::parkOutputNames(item);
    }
    for (const auto& [item, outputs] : std::as_const(m_outputNames)) {
        if (item)
            MvTaskListCodec::applyOutputNames(item, outputs);
    }
    m_outputNames.clear();
    finish();
}

// Only asks the model to stop. The restore still ends through finish(), and what was loaded by
// then is rebuilt as usual.
void MvTaskListRestore::stop() {
    if (m_running && m_model)
        m_model->stopAdding();
}

// The names wait in m_outputNames until the spare items are gone. Without saved outputs there is
// nothing to give back, and the item keeps its own names.
void MvTaskListRestore::noteOutputs(MvVideoModelItem* item, const QJsonArray& outputs) {
    if (item && !outputs.isEmpty())
        m_outputNames.append({item, outputs});
}

// Removes the item from the pool, so two rows never share one. An unknown or used-up path gives
// null.
MvVideoModelItem* MvTaskListRestore::take(const QString& path) {
    QList<MvVideoModelItem*>& items = m_loaded[cleanPath(path)];
    return items.isEmpty() ? nullptr : items.takeFirst();
}

// Edits the loaded sheet in place and returns it. On null, either `unreached` is set and the row
// waits, or `reason` tells why it is refused.
MvVideoModelItem* MvTaskListRestore::rebuildSheet(const QJsonObject& row, QString& reason,
                                                  bool& unreached) {
    const QString path = MvTaskListCodec::sourcePath(row.value(QStringLiteral("sheet")).toObject());
    MvVideoModelItem* sheet = take(path);
    // A file with a recorded failure is refused even after a stop, because it did get its answer.
    if (!sheet && loadStopped() && !m_loadFailures.contains(cleanPath(path))) {
        unreached = true;
        return nullptr;
    }
    const QJsonArray tracks = row.value(QStringLiteral("tracks")).toArray();
    // Tracks are matched by position alone, so a different count would put settings on the wrong
    // track.
    if (!sheet || sheet->itemCount() != tracks.size()) {
        const QString why = m_loadFailures.value(cleanPath(path));
        reason = QStringLiteral("%1: %2").arg(
            QDir::toNativeSeparators(path),
            !why.isEmpty() ? why
            : sheet        ? tr("The sheet gives other tracks than when the list was saved.")
                           : tr("It could not be loaded."));
        return nullptr;
    }
    for (int i = 0; i < tracks.size(); ++i) {
        const QJsonObject track = tracks.at(i).toObject();
        MvVideoModelItem* item = sheet->item(i);
        const QJsonArray outputs = track.value(QStringLiteral("outputs")).toArray();
        // Starts from the track's own state, which therefore stays when the list gives none.
        Qt::CheckState checked = item->checkState();
        if (!MvTaskListCodec::readCheckState(track.value(QStringLiteral("checked")), checked,
                                             reason) ||
            !MvTaskListCodec::applyEdit(item, track, reason) ||
            !MvTaskListCodec::applyOutputs(m_model, item, outputs, reason)) {
            // The sheet's loaded item is removed with the spare ones.
            return nullptr;
        }
        noteOutputs(item, outputs);
        // Comes after applyOutputs(), which sets check states itself, so that the track's saved
        // state has the last word.
        if (item->checkState() != checked)
            item->setCheckState(checked);
    }
    return sheet;
}

// Takes the row's sources from the pool, puts their edits in, then builds the row by kind: a file
// row is the loaded item itself, while merged and trimmed rows are new ones made from it. Null
// means the same as in rebuildSheet().
MvVideoModelItem* MvTaskListRestore::rebuild(const QJsonObject& row, QString& reason,
                                             bool& unreached) {
    if (kindOf(row) == QLatin1String("cue"))
        return rebuildSheet(row, reason, unreached);
    const QList<QJsonObject> sourceRecords = sourcesOf(row);
    Qt::CheckState checked = Qt::Checked;
    // readCheckState() also accepts a missing value, so this remembers whether there is a state to
    // apply at the end.
    const bool hasChecked = row.contains(QStringLiteral("checked"));
    if (!MvTaskListCodec::readCheckState(row.value(QStringLiteral("checked")), checked, reason))
        return nullptr;
    QList<MvVideoModelItem*> sources;
    for (const QJsonObject& source : sourceRecords) {
        const QString path = MvTaskListCodec::sourcePath(source);
        MvVideoModelItem* item = take(path);
        // A file the stopped load never answered for: the row waits for the next restore.
        if (!item && loadStopped() && !m_loadFailures.contains(cleanPath(path))) {
            unreached = true;
            return nullptr;
        }
        if (!item) {
            const QString why = m_loadFailures.value(cleanPath(path));
            reason =
                QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path),
                                             why.isEmpty() ? tr("It could not be loaded.") : why);
            return nullptr;
        }
        // A source taken stays in the pool's list of loaded items: one the row does not
        // keep is removed with the spare ones.
        QString why;
        if (!MvTaskListCodec::applyEdit(item, source, why)) {
            reason = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why);
            return nullptr;
        }
        sources.append(item);
    }

    const QString kind = kindOf(row);
    const QJsonArray outputs = row.value(QStringLiteral("outputs")).toArray();
    MvVideoModelItem* built = nullptr;
    if (kind == QLatin1String("file")) {
        // Not empty here: this kind has one source record, and the loop above returns if its item
        // is missing.
        built = sources.first();
    } else if (kind == QLatin1String("merged")) {
        QList<QModelIndex> indexes;
        for (MvVideoModelItem* source : std::as_const(sources))
            indexes.append(m_model->itemIndex(source));
        const QModelIndex merged = MvTaskEdits::merge(m_model, indexes, reason);
        built = m_model->itemByModelIndex(merged);
        // The merged row holds copies of the sources' input sides; they carry the edits too
        // (checked already on the sources).
        for (int i = 0; built && i < sourceRecords.size() && i < built->itemCount(); ++i) {
            QString ignored;
            MvTaskListCodec::applyEdit(built->item(i), sourceRecords.at(i), ignored);
        }
    } else if (kind == QLatin1String("trimmed")) {
        QList<MvTaskEdits::Segment> segments;
        QList<Qt::CheckState> segmentStates;
        const QJsonArray saved = row.value(QStringLiteral("segments")).toArray();
        for (const QJsonValue& value : saved) {
            const QJsonObject segment = value.toObject();
            // A missing time is no time: -1 is refused with the segment.
            segments.append({segment.value(QStringLiteral("start")).toDouble(-1),
                             segment.value(QStringLiteral("end")).toDouble(-1)});
            // A segment without a saved state counts as checked. The states are read before the
            // trim, so a bad one fails while there is no new row to take away.
            Qt::CheckState state = Qt::Checked;
            if (!MvTaskListCodec::readCheckState(segment.value(QStringLiteral("checked")), state,
                                                 reason))
                return nullptr;
            segmentStates.append(state);
        }
        const bool merge = row.value(QStringLiteral("merge")).toBool(true);
        const QModelIndex trimmed = MvTaskEdits::trim(m_model, m_model->itemIndex(sources.first()),
                                                      segments, merge, reason);
        built = m_model->itemByModelIndex(trimmed);
        // Segments have outputs of their own only when they are not merged; otherwise the row's
        // outputs further down are the ones that count.
        for (int i = 0; built && !merge && i < saved.size() && i < built->itemCount(); ++i) {
            const QJsonArray segmentOutputs =
                saved.at(i).toObject().value(QStringLiteral("outputs")).toArray();
            MvVideoModelItem* part = built->item(i);
            if (!MvTaskListCodec::applyOutputs(m_model, part, segmentOutputs, reason)) {
                // The new row is not among the loaded items, so the removal of spare ones would
                // leave it in the list.
                removeRow(built);
                return nullptr;
            }
            noteOutputs(part, segmentOutputs);
            // With two or more outputs, the states applyOutputs() gave them stand; setting the
            // part's own state is left to parts with one output or none.
            if (segmentOutputs.size() <= 1 && part->checkState() != segmentStates.at(i))
                part->setCheckState(segmentStates.at(i));
        }
    }
    if (!built) {
        // A reason given by the merge or trim is kept; the general text only fills an empty one.
        if (reason.isEmpty())
            reason = tr("The item could not be rebuilt.");
        return nullptr;
    }
    if (kind != QLatin1String("file")) {
        // A name to show, not to write: bounded as a file name is.
        const QString name = row.value(QStringLiteral("name")).toString().left(255);
        if (!name.isEmpty())
            built->setName(name);
    }
    if (!MvTaskListCodec::applyOutputs(m_model, built, outputs, reason)) {
        // A file row is a loaded item and goes with the spare ones; a merged or trimmed row has to
        // be removed here.
        if (kind != QLatin1String("file"))
            removeRow(built);
        return nullptr;
    }
    noteOutputs(built, outputs);
    if (hasChecked && outputs.size() <= 1 && built->checkState() != checked)
        built->setCheckState(checked);
    return built;
}

void MvTaskListRestore::removeRow(MvVideoModelItem* item) {
    MvVideoModelItem* next = nullptr;
    m_model->removeIndexes({m_model->itemIndex(item)}, next);
}

// Records the refusal twice: m_refusals holds name and reason for this run only, while
// m_notRestored keeps the whole row, so that it can be saved again. A reason already in the row is
// replaced.
void MvTaskListRestore::refuse(const QJsonObject& row, const QString& reason) {
    m_refusals.append({row.value(QStringLiteral("name")).toString(), reason});
    QJsonObject kept = row;
    kept.insert(QStringLiteral("reason"), reason);
    m_notRestored.append(kept);
}

void MvTaskListRestore::finish() {
    // Cleared before the signal, so that a slot connected to finished() can start the next restore
    // at once.
    m_running = false;
    emit finished();
}
