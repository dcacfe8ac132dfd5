/*
 * Works through a list of steps with one or more lanes, each holding a converter and the step it
 * has in hand. start builds the steps and the status entries; convertNext, posted to the event
 * loop, then gives steps to free lanes in list order. The converters' signals come back with their
 * lane number, and finishStep frees the lane and posts convertNext again until nothing is left.
 * Pause, skip and cancel work through flags read on this same path. A step with a negative row has
 * no status entry but is converted and counted in the progress like the others.
 */
#include "MvConvertRun.h"

#include "FFRecords.h"
#include "MvItemPath.h"
#include "MvVideoConverter.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"

#include "FfmpegWrapper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

namespace {

QString withoutFilePrefix(const QString& path) {
    return MvItemPath::toFilePath(path);
}

QString itemName(MvVideoModelItem* item) {
    return item->data(QString::fromLatin1(MvVideoModelItem::mvvideo_column_name), Qt::DisplayRole)
        .toString();
}

// Looks at the first output only; an item without one gives an empty path.
QString outputPathOf(MvVideoModelItem* item) {
    const COOutput* output = item->output(0, true);
    return output ? withoutFilePrefix(QString::fromUtf8(ffRecordText(output->path))) : QString();
}

// The seconds an entry converts: its source's length to convert, once per output it writes.
double workOf(MvVideoModelItem* item) {
    // An output row leads to the item it is converted from, whose length counts. Without such an
    // item the row is measured itself.
    MvVideoModelItem* source = item->convertSourceItem();
    const double seconds = (source ? source : item)->calcConvertTime();
    // An item that does not know its length still takes its share of the run.
    return seconds > 0.0 ? seconds : 1.0;
}

MvConvertStatusModel::Entry entryFor(MvVideoModelItem* item) {
    MvConvertStatusModel::Entry entry;
    // An output row is named after the item it is converted from.
    MvVideoModelItem* source = item->convertSourceItem();
    if (!source)
        source = item;
    entry.name = itemName(source);
    if (const CIInput* input = source->input())
        entry.source = withoutFilePrefix(QString::fromUtf8(ffRecordText(input->path)));
    entry.output = outputPathOf(item);
    entry.item = item;
    return entry;
}

} // namespace

// Lane 0 borrows the caller's converter and is not marked as owned; this class deletes only the
// converters it creates in prepareLanes. A null converter is accepted, but start then answers
// NothingToConvert.
MvConvertRun::MvConvertRun(MvVideoConverter* converter, QObject* parent)
    : QObject(parent)
    , m_status(new MvConvertStatusModel(this)) {
    Lane lane;
    lane.converter = converter;
    m_lanes.append(lane);
    if (converter)
        connectLane(0);
}

MvConvertRun::~MvConvertRun() {
    for (Lane& lane : m_lanes) {
        if (!lane.converter)
            continue;
        // Disconnected before the delete, so that no signal sent while a converter goes down
        // reaches a run that is being destroyed itself.
        disconnect(lane.converter, nullptr, this, nullptr);
        if (lane.owned)
            delete lane.converter;
    }
}

// 0 stands for the suggested number, and a negative value is taken as 0. The lanes are prepared in
// start, so a change during a run has no effect on it.
void MvConvertRun::setParallelJobs(int jobs) {
    m_jobs = std::max(0, jobs);
}

int MvConvertRun::parallelJobs() const {
    return m_jobs > 0 ? m_jobs : FfmpegWrapper::suggestedParallelConversions();
}

// The handlers capture the lane's number, not a reference, because m_lanes may move its elements
// when it grows. The numbers stay right as long as lanes are added and removed only at the end of
// the list.
void MvConvertRun::connectLane(int lane) {
    MvVideoConverter* converter = m_lanes.at(lane).converter;
    connect(converter, &MvVideoConverter::convertStarted, this,
            [this, lane] { onConvertStarted(lane); });
    connect(
        converter, &MvVideoConverter::convertStopped, this,
        [this, lane](bool bError, bool bCanceled) { onConvertStopped(lane, bError, bCanceled); });
    // Only kept here; onConvertStopped reads it when the lane stops with an error, so the reason
    // has to arrive before the stop.
    connect(converter, &MvVideoConverter::convertFailed, this,
            [this, lane](int, const QString& reason) { m_lanes[lane].failure = reason; });
    connect(converter, &MvVideoConverter::progressChanged, this,
            [this, lane](int nProgress) { onProgressChanged(lane, nProgress); });
    connect(converter, &MvVideoConverter::outputFileWritten, this,
            [this, lane](const QString& path) { onOutputFileWritten(lane, path); });
}

// Called from start while no run is active, so no lane dropped here has a step in hand. At least
// one job is assumed, which keeps lane 0 with the caller's converter: going from 4 lanes to 2
// drops lanes 3 and 2.
void MvConvertRun::prepareLanes(int jobs, double totalTime) {
    jobs = std::max(1, jobs);
    // Converters of an earlier run with more lanes are not needed now.
    while (m_lanes.size() > jobs) {
        Lane lane = m_lanes.takeLast();
        if (lane.converter) {
            disconnect(lane.converter, nullptr, this, nullptr);
            if (lane.owned)
                delete lane.converter;
        }
    }
    while (m_lanes.size() < jobs) {
        Lane lane;
        lane.converter = new MvVideoConverter(nullptr); // never shown; its preview is unused
        lane.owned = true;
        m_lanes.append(lane);
        connectLane(int(m_lanes.size()) - 1);
        // Lets the owner of the run show the converter; the lane still keeps it and deletes it
        // later.
        emit converterAdded(lane.converter);
    }
    // The cores are shared among the converters that run side by side, every core of them.
    for (int i = 0; i < m_lanes.size(); ++i) {
        // Lanes kept from the run before need this reset as much as new ones. A step of -1 marks a
        // lane as free.
        Lane& lane = m_lanes[i];
        lane.step = -1;
        lane.converting = false;
        lane.skipping = false;
        lane.failure.clear();
        lane.converter->setConvertThreadCount(FfmpegWrapper::conversionThreads(jobs, i));
        lane.converter->setTotalConvertLength(totalTime);
    }
}

// The checks that need no dialog come first, then those that may ask the user. The steps, entries
// and lanes are touched only once all have passed, so a refused start leaves the last run's
// entries on display.
MvConvertRun::StartResult MvConvertRun::start(MvVideoModel* model, const QString& outputFolder,
                                              QWidget* dialogParent) {
    if (m_running)
        return AlreadyRunning;
    if (!model || m_lanes.isEmpty() || !m_lanes.first().converter || !model->canPerformConvert())
        return NothingToConvert;
    if (outputFolder.trimmed().isEmpty() || !QDir().mkpath(outputFolder))
        return FolderUnusable;
    // mkpath also succeeds for a folder that was there before, which says nothing about writing to
    // it, so this is checked separately.
    const QFileInfo folder(outputFolder);
    if (!folder.isDir() || !folder.isWritable())
        return FolderUnusable;
    if (!model->isAllItemsConvertable(dialogParent))
        return NotConvertible;
    if (!model->isAllPlugInsCheckOK(dialogParent))
        return MissingCodecs;

    QList<QModelIndex> list;
    double totalTime = 0.0;
    const QString folderPath = QDir::cleanPath(folder.absoluteFilePath());
    if (!model->createConvertItemList(list, totalTime, dialogParent, folderPath))
        return ListRefused;
    if (list.isEmpty())
        return NothingToConvert;

    m_steps.clear();
    QVector<MvConvertStatusModel::Entry> entries;
    QVector<double> work;
    for (const QModelIndex& index : qAsConst(list)) {
        MvVideoModelItem* item = model->itemByModelIndex(index);
        Step step;
        step.index = index;
        // An item with output rows gets a step but no status entry, so step and row numbers can
        // differ: if the first item is of this kind and the second is not, step 1 has row 0.
        if (item && !item->hasOutputRows()) {
            step.row = int(entries.size());
            step.work = workOf(item);
            entries.append(entryFor(item));
        }
        // Added for every step, with or without a row, because m_progress is addressed by step
        // number.
        work.append(step.work);
        m_steps.append(step);
    }
    m_status->setEntries(entries);
    m_status->setPaused(false);
    // No more lanes than steps: 3 steps with 8 jobs allowed make 3 lanes, and the cores are shared
    // among 3 converters instead of 8.
    prepareLanes(std::min(parallelJobs(), int(m_steps.size())), totalTime);

    // The state is complete before started is emitted, since its listeners read it. The first item
    // is posted, so it begins only after start has returned.
    m_next = 0;
    m_running = true;
    m_paused = false;
    m_cancelRequested = false;
    m_totalPercent = 0;
    m_progress.start(work);
    emit started(int(entries.size()));
    QTimer::singleShot(0, this, &MvConvertRun::convertNext);
    return Started;
}

QString MvConvertRun::startResultText(StartResult result, const QString& outputFolder) {
    switch (result) {
    case Started:
        return {};
    case AlreadyRunning:
        return tr("A conversion is running already.");
    case NothingToConvert:
        return tr("There is nothing to convert: add files and check at least one of them.");
    case NotConvertible:
        return tr("Some items cannot be converted; nothing was converted.");
    case MissingCodecs:
        return tr("A codec that a chosen profile needs is missing; nothing was converted.");
    case ListRefused:
        return tr("The conversion was cancelled before it started.");
    case FolderUnusable:
        return tr("The output folder \"%1\" cannot be created or written to.").arg(outputFolder);
    }
    return {};
}

int MvConvertRun::elapsedSeconds() const {
    return m_progress.elapsedSeconds();
}

// After a run that reached 100 % nothing is left; in other cases the time is unknown and given as
// -1. A cancelled run falls under the latter, as updateTotal stops at 99.
int MvConvertRun::remainingSeconds() const {
    if (!m_running)
        return m_totalPercent >= 100 ? 0 : -1;
    return m_progress.remainingSeconds();
}

int MvConvertRun::runningCount() const {
    return int(currentRows().size());
}

// Counts every entry that neither waits nor converts, so failed, skipped and never started ones
// are included. With 10 entries, 3 waiting and 2 converting, this gives 5.
int MvConvertRun::finishedCount() const {
    return m_status->count() - m_status->countIn(MvConvertStatusModel::Waiting) -
           m_status->countIn(MvConvertStatusModel::Converting);
}

// A negative row has to be refused, or it would match a lane busy with a step that has no entry.
MvVideoConverter* MvConvertRun::converterOfRow(int row) const {
    for (const Lane& lane : m_lanes) {
        if (row >= 0 && lane.step >= 0 && m_steps.at(lane.step).row == row)
            return lane.converter;
    }
    return nullptr;
}

QList<MvVideoConverter*> MvConvertRun::converters() const {
    QList<MvVideoConverter*> all;
    for (const Lane& lane : m_lanes) {
        if (lane.converter)
            all.append(lane.converter);
    }
    return all;
}

int MvConvertRun::currentRow() const {
    const QList<int> rows = currentRows();
    return rows.isEmpty() ? -1 : rows.first();
}

// Sorted, because lanes take steps as they become free: lane 0 may be on row 4 while lane 1 is on
// row 2. currentRow then gives 2, the first one in the list.
QList<int> MvConvertRun::currentRows() const {
    QList<int> rows;
    for (const Lane& lane : m_lanes) {
        const int row = lane.step >= 0 ? m_steps.at(lane.step).row : -1;
        if (row >= 0 && m_status->entry(row).state == MvConvertStatusModel::Converting)
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool MvConvertRun::anyConverting() const {
    return std::any_of(m_lanes.cbegin(), m_lanes.cend(),
                       [](const Lane& lane) { return lane.converting; });
}

void MvConvertRun::pause() {
    if (!m_running || m_paused)
        return;
    for (Lane& lane : m_lanes) {
        if (lane.converting && lane.converter)
            lane.converter->onPause();
    }
    // The run is paused from now on: no further item starts, and the panel says so, whether
    // or not a converter has reported its pause yet (one may be just starting).
    beginPause();
}

void MvConvertRun::resume() {
    if (!m_running || !m_paused)
        return;
    for (Lane& lane : m_lanes) {
        if (lane.converting && lane.converter)
            lane.converter->onContinue();
    }
    endPause();
    // Items that were waiting for a free converter start again too.
    QTimer::singleShot(0, this, &MvConvertRun::convertNext);
}

void MvConvertRun::cancel() {
    if (!m_running || m_cancelRequested)
        return;
    // Set before the converters are told, so that onConvertStopped takes each stop as part of the
    // cancel, even in a lane that was just being skipped.
    m_cancelRequested = true;
    bool stopping = false;
    for (Lane& lane : m_lanes) {
        if (lane.converting && lane.converter) {
            lane.converter->onCancel();
            stopping = true;
        }
    }
    // With nothing converting the next step sees the request and ends the run.
    if (!stopping)
        QTimer::singleShot(0, this, &MvConvertRun::convertNext);
}

// An entry that converts is stopped through its converter, and lane.skipping tells that stop from
// a cancel of the whole run. An entry that waits is only marked, and startOn passes over it later.
void MvConvertRun::skip(int row) {
    if (!m_running || m_cancelRequested || row < 0)
        return;
    for (Lane& lane : m_lanes) {
        if (lane.converting && lane.step >= 0 && m_steps.at(lane.step).row == row) {
            lane.skipping = true;
            if (lane.converter)
                lane.converter->onCancel();
            return;
        }
    }
    // Steps before m_next have been handed out already, so an entry that has ended is not found
    // here.
    for (int i = m_next; i < m_steps.size(); ++i) {
        Step& step = m_steps[i];
        if (step.row != row || step.skipped)
            continue;
        // The step stays in the list: lanes and m_progress refer to steps by number, and removing
        // one would shift those after it.
        step.skipped = true;
        m_status->setState(row, MvConvertStatusModel::Cancelled);
        m_progress.finish(i);
        updateTotal();
        emit entryFinished(row);
        return;
    }
}

// Several calls may be pending at once, which does no harm: each looks at the present state, fills
// free lanes only and returns if the run has ended.
void MvConvertRun::convertNext() {
    if (!m_running)
        return;
    if (m_cancelRequested) {
        // While a lane still converts, nothing is done here; its finishStep posts another call,
        // and the last one ends the run.
        if (!anyConverting()) {
            markRestNotStarted();
            finishRun();
        }
        return;
    }
    if (!m_paused) {
        for (int lane = 0; lane < m_lanes.size() && m_next < m_steps.size(); ++lane) {
            if (!m_lanes.at(lane).converting && m_lanes.at(lane).step < 0)
                startOn(lane);
        }
    }
    if (m_next >= m_steps.size() && !anyConverting() &&
        std::all_of(m_lanes.cbegin(), m_lanes.cend(), [](const Lane& l) { return l.step < 0; }))
        finishRun();
}

// Expects a free lane. Steps skipped while waiting are passed over, and if only such steps are
// left, the lane stays free and m_next reaches the end, which lets convertNext finish the run.
void MvConvertRun::startOn(int laneIndex) {
    Lane& lane = m_lanes[laneIndex];
    while (m_next < m_steps.size() && m_steps.at(m_next).skipped)
        ++m_next;
    if (m_next >= m_steps.size())
        return;
    const int stepIndex = m_next++;
    const Step step = m_steps.at(stepIndex);
    lane.step = stepIndex;
    lane.skipping = false;
    lane.failure.clear();
    if (!lane.converter || !step.index.isValid() ||
        !lane.converter->setCurrentItem(QModelIndex(step.index), 0)) {
        // Failing here uses the normal end of a step, so the lane is freed, the next step is
        // posted and one lost item does not stop the run.
        finishStep(laneIndex, MvConvertStatusModel::Failed,
                   tr("The item was removed from the list before its turn."));
        return;
    }
    if (step.row >= 0) {
        m_status->setState(step.row, MvConvertStatusModel::Converting);
        emit entryStarted(step.row);
    }
    // Set before onConvert, because the handlers for progress and stop ignore a lane that is not
    // converting, and the converter might report from within the call.
    lane.converting = true;
    lane.converter->onConvert();
}

void MvConvertRun::onConvertStarted(int lane) {
    const Lane& started = m_lanes.at(lane);
    // A converter that started (or continued) while the run is paused is paused too.
    if (started.converting && m_paused && started.converter)
        started.converter->onPause();
}

void MvConvertRun::beginPause() {
    if (m_paused)
        return;
    m_paused = true;
    m_progress.pause();
    m_status->setPaused(true);
    emit pausedChanged(true);
}

void MvConvertRun::endPause() {
    if (!m_paused)
        return;
    m_paused = false;
    m_progress.resume();
    m_status->setPaused(false);
    emit pausedChanged(false);
}

void MvConvertRun::onConvertStopped(int laneIndex, bool bError, bool bCanceled) {
    Lane& lane = m_lanes[laneIndex];
    if (!lane.converting)
        return;
    // Cleared first, so a second stop report for the same item is dropped by the check above and
    // anyConverting no longer counts this lane.
    lane.converting = false;
    if (bCanceled && lane.skipping && !m_cancelRequested) {
        // The user skipped this one item; the others go on.
        finishStep(laneIndex, MvConvertStatusModel::Cancelled);
    } else if (bCanceled) {
        // A cancel that was not a skip ends the whole run, also when it did not come through
        // cancel().
        m_cancelRequested = true;
        // The other running items stop too; their own convertStopped finishes them.
        for (Lane& other : m_lanes) {
            if (other.converting && other.converter)
                other.converter->onCancel();
        }
        finishStep(laneIndex, MvConvertStatusModel::Cancelled);
    } else if (bError) {
        finishStep(laneIndex, MvConvertStatusModel::Failed, failureReason(laneIndex));
    } else {
        // A step without a row has no output path to look up, so it counts as done without this
        // check.
        const int row = m_steps.at(lane.step).row;
        // A success must have left its file behind; anything else is reported as a failure.
        if (row >= 0 && !QFileInfo(m_status->entry(row).output).isFile())
            finishStep(laneIndex, MvConvertStatusModel::Failed,
                       tr("The output file was not written."));
        else
            finishStep(laneIndex, MvConvertStatusModel::Done);
    }
}

// The common end of every step that was given to a lane. Step and row are read before lane.step is
// reset, and the progress, state and total are updated before entryFinished, so listeners see the
// final figures. A step without a row still counts towards the total.
void MvConvertRun::finishStep(int laneIndex, MvConvertStatusModel::State state,
                              const QString& reason) {
    Lane& lane = m_lanes[laneIndex];
    const int stepIndex = lane.step;
    const int row = m_steps.at(stepIndex).row;
    lane.step = -1;
    lane.skipping = false;
    m_progress.finish(stepIndex);
    if (row >= 0)
        m_status->setState(row, state, reason);
    updateTotal();
    if (row >= 0)
        emit entryFinished(row);
    // The next item starts from the event loop, never inside the converter's signal.
    QTimer::singleShot(0, this, &MvConvertRun::convertNext);
}

// Every step left is closed in the progress, but only waiting entries become NotStarted: one the
// user skipped earlier keeps its Cancelled state and is not reported twice.
void MvConvertRun::markRestNotStarted() {
    for (int i = m_next; i < m_steps.size(); ++i) {
        const int row = m_steps.at(i).row;
        m_progress.finish(i);
        if (row >= 0 && m_status->entry(row).state == MvConvertStatusModel::Waiting) {
            m_status->setState(row, MvConvertStatusModel::NotStarted);
            emit entryFinished(row);
        }
    }
    m_next = int(m_steps.size());
}

void MvConvertRun::finishRun() {
    // A run cancelled while paused leaves the pause first, so listeners do not stay in the paused
    // state after the end.
    endPause();
    // Must be false before finished is emitted: the panel's closing text survives only because the
    // run no longer counts as running.
    m_running = false;
    const bool cancelled = m_cancelRequested;
    // A run that went through all its entries is complete, whatever each of them ended in.
    if (!cancelled && m_totalPercent != 100) {
        m_totalPercent = 100;
        emit totalProgress(100);
    }
    emit finished(cancelled);
}

void MvConvertRun::onProgressChanged(int laneIndex, int nProgress) {
    const Lane& lane = m_lanes.at(laneIndex);
    if (!lane.converting || lane.step < 0 || !lane.converter)
        return;
    const int row = m_steps.at(lane.step).row;
    if (row < 0)
        return;
    // The length is taken as at least 1 to avoid a division by zero. Progress 45 of 180 gives 25
    // %. The fraction is passed on unrounded: 1 of 300 shows as 0 % in the entry but still moves
    // the total.
    const int length = std::max(1, lane.converter->getm_nConvertLength());
    const int percent = std::clamp(nProgress * 100 / length, 0, 100);
    m_progress.setFraction(lane.step, double(nProgress) / length);
    m_status->setPercent(row, percent);
    // The total first: whoever hears of the entry finds the run's figures up to date.
    updateTotal();
    emit entryProgress(row, percent);
}

void MvConvertRun::updateTotal() {
    // 100 % is for a run whose every entry converted; finishRun says so.
    const int percent = std::min(m_progress.percent(), 99);
    // Emits only when the whole percent changes, however often the converters report.
    if (percent == m_totalPercent)
        return;
    m_totalPercent = percent;
    emit totalProgress(percent);
}

void MvConvertRun::onOutputFileWritten(int laneIndex, const QString& path) {
    // The file may have taken a numbered name at the end; the entry shows where it went.
    const Lane& lane = m_lanes.at(laneIndex);
    if (!lane.converting || lane.step < 0 || lane.step >= m_steps.size() || path.isEmpty())
        return;
    // onConvertStopped looks for the file under the path stored here, so this report has to come
    // before the stop; after it the lane no longer converts and the path is ignored.
    const int row = m_steps.at(lane.step).row;
    if (row >= 0)
        m_status->setOutput(row, path);
}

// startOn clears the stored text for each new step, so a reason left by the lane's previous item
// is not shown for this one.
QString MvConvertRun::failureReason(int lane) const {
    // What the converter said when the item failed; the engine gives every failure a reason.
    const QString& failure = m_lanes.at(lane).failure;
    return failure.isEmpty() ? tr("The conversion failed.") : failure;
}
