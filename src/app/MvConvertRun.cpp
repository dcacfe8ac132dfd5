#include "MvConvertRun.h"

#include "FFRecords.h"
#include "MvItemPath.h"
#include "MvVideoConverter.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kKeptLogLines = 40;

QString withoutFilePrefix(const QString& path) {
    return MvItemPath::toFilePath(path);
}

QString itemName(MvVideoModelItem* item) {
    return item->data(QString::fromLatin1(MvVideoModelItem::mvvideo_column_name), Qt::DisplayRole)
        .toString();
}

QString outputPathOf(MvVideoModelItem* item) {
    const COOutput* output = item->output(0, true);
    return output ? withoutFilePrefix(QString::fromUtf8(ffRecordText(output->path))) : QString();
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
    return entry;
}

} // namespace

MvConvertRun::MvConvertRun(MvVideoConverter* converter, QObject* parent)
    : QObject(parent)
    , m_converter(converter)
    , m_status(new MvConvertStatusModel(this)) {
    if (!converter)
        return;
    connect(converter, &MvVideoConverter::convertStarted, this, &MvConvertRun::onConvertStarted);
    connect(converter, &MvVideoConverter::convertPaused, this, &MvConvertRun::onConvertPaused);
    connect(converter, &MvVideoConverter::convertStopped, this, &MvConvertRun::onConvertStopped);
    connect(converter, &MvVideoConverter::progressChanged, this, &MvConvertRun::onProgressChanged);
    connect(converter, &MvVideoConverter::totalProgressChanged, this,
            &MvConvertRun::onTotalProgressChanged);
    connect(converter, &MvVideoConverter::gotOutputLog, this, &MvConvertRun::onOutputLog);
    connect(converter, &MvVideoConverter::outputFileWritten, this,
            &MvConvertRun::onOutputFileWritten);
}

MvConvertRun::~MvConvertRun() {
    if (m_converter)
        disconnect(m_converter, nullptr, this, nullptr);
}

MvConvertRun::StartResult MvConvertRun::start(MvVideoModel* model, const QString& outputFolder,
                                              QWidget* dialogParent) {
    if (m_running)
        return AlreadyRunning;
    if (!model || !m_converter || !model->canPerformConvert())
        return NothingToConvert;
    if (outputFolder.trimmed().isEmpty() || !QDir().mkpath(outputFolder))
        return FolderUnusable;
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
    for (const QModelIndex& index : qAsConst(list)) {
        MvVideoModelItem* item = model->itemByModelIndex(index);
        Step step;
        step.index = index;
        if (item && !item->hasOutputRows()) {
            step.row = int(entries.size());
            entries.append(entryFor(item));
        }
        m_steps.append(step);
    }
    m_status->setEntries(entries);
    m_converter->setTotalConvertLength(totalTime);

    m_next = 0;
    m_currentRow = -1;
    m_converting = false;
    m_running = true;
    m_paused = false;
    m_cancelRequested = false;
    m_totalPercent = 0;
    m_pausedMs = 0;
    m_clock.start();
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
    if (!m_clock.isValid())
        return 0;
    qint64 paused = m_pausedMs;
    if (m_paused && m_pauseClock.isValid())
        paused += m_pauseClock.elapsed();
    return int(std::max<qint64>(0, m_clock.elapsed() - paused) / 1000);
}

int MvConvertRun::remainingSeconds() const {
    if (!m_running || m_totalPercent <= 0)
        return -1;
    const double elapsed = elapsedSeconds();
    return int(elapsed * (100 - m_totalPercent) / m_totalPercent + 0.5);
}

void MvConvertRun::pause() {
    if (m_running && m_converting && !m_paused && m_converter)
        m_converter->onPause();
}

void MvConvertRun::resume() {
    if (m_running && m_paused && m_converter)
        m_converter->onContinue();
}

void MvConvertRun::cancel() {
    if (!m_running || m_cancelRequested)
        return;
    m_cancelRequested = true;
    if (m_converting && m_converter)
        m_converter->onCancel();
    // Between two items the next step sees the request and ends the run.
}

void MvConvertRun::convertNext() {
    if (!m_running || m_converting)
        return;
    if (m_cancelRequested) {
        markRestCancelled();
        finishRun();
        return;
    }
    if (m_next >= m_steps.size()) {
        finishRun();
        return;
    }
    const Step step = m_steps.at(m_next);
    m_currentRow = step.row;
    m_log.clear();
    if (!m_converter || !step.index.isValid() ||
        !m_converter->setCurrentItem(QModelIndex(step.index), 0)) {
        finishStep(MvConvertStatusModel::Failed,
                   tr("The item was removed from the list before its turn."));
        return;
    }
    if (step.row >= 0) {
        m_status->setState(step.row, MvConvertStatusModel::Converting);
        emit entryStarted(step.row);
    }
    m_converting = true;
    m_converter->onConvert();
}

void MvConvertRun::onConvertStarted() {
    if (!m_converting)
        return;
    endPause();
}

void MvConvertRun::endPause() {
    if (!m_paused)
        return;
    m_paused = false;
    if (m_pauseClock.isValid())
        m_pausedMs += m_pauseClock.elapsed();
    m_pauseClock.invalidate();
    emit pausedChanged(false);
}

void MvConvertRun::onConvertPaused() {
    if (!m_converting || m_paused)
        return;
    m_paused = true;
    m_pauseClock.start();
    emit pausedChanged(true);
}

void MvConvertRun::onConvertStopped(bool bError, bool bCanceled) {
    if (!m_converting)
        return;
    m_converting = false;
    endPause();
    if (bCanceled) {
        m_cancelRequested = true;
        finishStep(MvConvertStatusModel::Cancelled);
    } else if (bError) {
        finishStep(MvConvertStatusModel::Failed, failureReason());
    } else {
        const int row = m_steps.at(m_next).row;
        // A success must have left its file behind; anything else is reported as a failure.
        if (row >= 0 && !QFileInfo(m_status->entry(row).output).isFile())
            finishStep(MvConvertStatusModel::Failed, tr("The output file was not written."));
        else
            finishStep(MvConvertStatusModel::Done);
    }
}

void MvConvertRun::finishStep(MvConvertStatusModel::State state, const QString& reason) {
    const int row = m_steps.at(m_next).row;
    if (row >= 0) {
        m_status->setState(row, state, reason);
        emit entryFinished(row);
    }
    ++m_next;
    m_currentRow = -1;
    // The next item starts from the event loop, never inside the converter's signal.
    QTimer::singleShot(0, this, &MvConvertRun::convertNext);
}

void MvConvertRun::markRestCancelled() {
    for (int i = m_next; i < m_steps.size(); ++i) {
        const int row = m_steps.at(i).row;
        if (row >= 0 && m_status->entry(row).state == MvConvertStatusModel::Waiting) {
            m_status->setState(row, MvConvertStatusModel::Cancelled);
            emit entryFinished(row);
        }
    }
    m_next = int(m_steps.size());
}

void MvConvertRun::finishRun() {
    m_running = false;
    m_currentRow = -1;
    const bool cancelled = m_cancelRequested;
    if (!cancelled && m_status->countIn(MvConvertStatusModel::Done) == m_status->count()) {
        m_totalPercent = 100;
        emit totalProgress(100);
    }
    emit finished(cancelled);
}

void MvConvertRun::onProgressChanged(int nProgress) {
    if (!m_converting || m_currentRow < 0 || !m_converter)
        return;
    const int length = std::max(1, m_converter->getm_nConvertLength());
    const int percent = std::clamp(nProgress * 100 / length, 0, 100);
    m_status->setPercent(m_currentRow, percent);
    emit entryProgress(m_currentRow, percent);
}

void MvConvertRun::onTotalProgressChanged(int nProgress) {
    if (!m_converting || !m_converter)
        return;
    const int total = std::max(1, m_converter->getm_nConvertTotal());
    const int percent = std::clamp(nProgress * 100 / total, 0, 100);
    if (percent == m_totalPercent)
        return;
    m_totalPercent = percent;
    emit totalProgress(percent);
}

void MvConvertRun::onOutputLog(QString strLog) {
    if (!m_converting)
        return;
    m_log.append(strLog.trimmed());
    while (m_log.size() > kKeptLogLines)
        m_log.removeFirst();
}

void MvConvertRun::onOutputFileWritten(const QString& path) {
    // The file may have taken a numbered name at the end; the entry shows where it went.
    if (!m_converting || m_next >= m_steps.size())
        return;
    const int row = m_steps.at(m_next).row;
    if (row >= 0 && !path.isEmpty())
        m_status->setOutput(row, path);
}

QString MvConvertRun::failureReason() const {
    // The engine's line "Conversion failed: <reason>", in the language it was logged in.
    const QString failed = QCoreApplication::translate("ConvertSession", "Conversion failed: %1")
                               .section(QStringLiteral("%1"), 0, 0);
    for (auto it = m_log.crbegin(); it != m_log.crend(); ++it) {
        const int at = it->indexOf(failed);
        if (at >= 0)
            return it->mid(at + failed.size()).trimmed();
    }
    for (auto it = m_log.crbegin(); it != m_log.crend(); ++it) {
        if (!it->isEmpty())
            return *it;
    }
    return tr("The conversion failed.");
}
