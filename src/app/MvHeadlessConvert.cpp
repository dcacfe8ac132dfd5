/*
 * Runs a whole conversion from the command line and returns its exit code. exec looks up the
 * profiles, fills the model from a saved list, then files, then discs, applies the edits to the
 * rows added after the list, and hands the model to an MvConvertRun. Each long step runs in a
 * local event loop until its finished signal. The run's signals come back to the onEntry slots,
 * which print progress and reach the run through m_run, so they work only while exec is running.
 * At the end all refusals are merged, printed, and weighed in the exit code.
 */
#include "MvHeadlessConvert.h"

#include "FfmpegWrapper.h"

#include "MvAppSettings.h"
#include "MvCommandLineEdits.h"
#include "MvConsole.h"
#include "MvDiscSource.h"
#include "MvFileInputFilter.h"
#include "MvInterruptWatcher.h"
#include "MvItemPath.h"
#include "MvProfileLookup.h"
#include "MvProfileModel.h"
#include "MvTaskListRestore.h"
#include "MvTaskListStore.h"
#include "MvVideoConverter.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonObject>

#include <algorithm>

namespace {

// Percentage points between two progress lines of one item; without it each small advance would
// print a line.
constexpr int kPercentStep = 10;

bool isDiscEntry(const QString& path) {
    return MvItemPath::isDvd(path) || MvItemPath::isBd(path);
}

// The item path of title or playlist number of a disc.
bool isDiscEntryOf(const QString& path, int number) {
    // The slash keeps numbers apart: title 2 matches a path ending in "/2" but not one ending in
    // "/12".
    return isDiscEntry(path) && path.endsWith(QLatin1Char('/') + QString::number(number));
}

// The summary names the full source path, while entryLabel gives the running lines only its file
// name. An entry without a source falls back to its name in both.
QString entryTitle(const MvConvertStatusModel::Entry& entry) {
    return MvConsole::printable(entry.source.isEmpty() ? entry.name : entry.source);
}

} // namespace

MvHeadlessConvert::MvHeadlessConvert(const MvAppOptions& options, QObject* parent)
    : QObject(parent)
    , m_options(options) {}

int MvHeadlessConvert::exec() {
    MvProfileModel profiles;
    QList<QModelIndex> profileIndexes;
    QString error;
    // Profiles come first, so a wrong profile name ends the run before any source is touched.
    if (!MvProfileLookup::findAll(&profiles, m_options.profiles, profileIndexes, error)) {
        MvConsole::err(error);
        return MvExit_UsageError;
    }
    const QString outputDir = QDir::cleanPath(
        m_options.outputDir.isEmpty() ? MvAppSettings::outputFolder() : m_options.outputDir);

    // The order of these locals matters, as they are destroyed in reverse: the profiles and the
    // filter are handed to the model by pointer and must outlive it, and answers detaches itself
    // from the model when it goes.
    MvFileInputFilter filter;
    MvVideoModel model;
    model.setProfileModel(&profiles);
    model.setFileInputFilter(&filter);
    // Nobody looks at thumbnails here: files are probed, not decoded, before converting.
    model.setMakeThumbnails(false);
    static const char* const columns[] = {MvVideoModelItem::mvvideo_column_name,
                                          MvVideoModelItem::mvvideo_column_output, nullptr};
    model.setShownColumns(columns);

    // Installed before anything is loaded, since adding files and discs can already raise
    // questions and refusals.
    MvHeadlessAnswers answers(m_options.onConflict, &model);
    MvInterruptWatcher interrupt;
    // A stop signal while the sources load ends the loading; nothing is converted then.
    connect(&interrupt, &MvInterruptWatcher::interrupted, &model, &MvVideoModel::stopAdding);

    // Paths that name nothing would be skipped without a word by the add request.
    QStringList existing;
    QStringList discs;
    QList<MvHeadlessAnswers::Refusal> missing;
    for (const QString& path : qAsConst(m_options.paths)) {
        const QFileInfo info(path);
        // The disc test precedes the file and folder tests, because an iso image is also a regular
        // file and a disc folder also a folder; tested later, they would be added as plain files.
        // A path that does not exist never reaches kindOf.
        if (info.exists() && MvDiscSource::kindOf(path) != MvDiscSource::None)
            discs.append(path);
        else if (!info.exists())
            missing.append({path, tr("No such file or folder.")});
        else if (!info.isFile() && !info.isDir())
            // Pipes, sockets and devices are passed over by the add request without a word.
            missing.append({path, tr("Not a regular file or folder.")});
        else
            existing.append(path);
    }

    // A saved list first: its rows keep their order and settings, the files given follow.
    int restoreRefusalsFrom = 0;
    // These two mark the stretch of answers.refusals() that grew while the list was restored.
    // Without a list both stay 0 and the stretch is empty.
    int restoreRefusalsTo = 0;
    QList<MvHeadlessAnswers::Refusal> listRefusals;
    if (!m_options.listPath.isEmpty()) {
        QJsonObject document;
        QString listError;
        const MvTaskListStore::ReadResult read =
            MvTaskListStore::read(m_options.listPath, document, listError);
        // Only a missing list gets its text here; for other failures the reader's own message is
        // printed. Either way nothing has been added yet.
        if (read != MvTaskListStore::Read) {
            MvConsole::err(read == MvTaskListStore::Missing
                               ? tr("The task list \"%1\" does not exist.")
                                     .arg(QDir::toNativeSeparators(m_options.listPath))
                               : listError);
            return MvExit_UsageError;
        }
        MvConsole::out(
            tr("Loading the task list %1...").arg(QDir::toNativeSeparators(m_options.listPath)));
        restoreRefusalsFrom = int(answers.refusals().size());
        MvTaskListRestore restore(&model);
        QEventLoop loop;
        connect(&restore, &MvTaskListRestore::finished, &loop, &QEventLoop::quit);
        restore.start(document, nullptr);
        loop.exec();
        restoreRefusalsTo = int(answers.refusals().size());
        for (const MvTaskListRestore::Refusal& refusal : restore.refusals())
            listRefusals.append({refusal.name, refusal.reason});
    }
    // Rows below this one come from the saved list. If it restored 4 rows, this is 4, and the
    // edits further down start at row 4.
    const int firstAdded = model.rowCount();

    if (!existing.isEmpty()) {
        MvConsole::out(tr("Adding %n file(s) and folder(s)...", "", int(existing.size())));
        QEventLoop loop;
        // The wait is on the signal of answers, not of the model, because answers sends it after
        // it has stored the refusals of the request.
        connect(&answers, &MvHeadlessAnswers::addRequestFinished, &loop, &QEventLoop::quit);
        model.appendFilesWithProfiles(existing, m_options.requireAudio, profileIndexes, false,
                                      false, nullptr, false);
        loop.exec();
    }

    int loadedDiscs = 0;
    for (const QString& disc : qAsConst(discs)) {
        MvConsole::out(tr("Loading the disc %1...").arg(QDir::toNativeSeparators(disc)));
        // A disc takes only the first profile, while files get the whole list; value(0) gives an
        // invalid index if that list is empty. The mode dialog is off, so the mode given here is
        // used. A disc that fails is noted and the next one is still tried.
        if (MvDiscSource::load(&model, disc, m_options.requireAudio, profileIndexes.value(0),
                               nullptr, false, 1))
            ++loadedDiscs;
        else
            missing.append({disc, tr("The disc could not be loaded.")});
    }
    // A title that exists but cannot be read is among the refusals with its reason; a title
    // the discs do not have is a command line that cannot be used.
    bool titleRefused = false;
    for (const MvHeadlessAnswers::Refusal& refusal : answers.refusals())
        titleRefused = titleRefused || isDiscEntryOf(refusal.path, m_options.title);
    // keepOnlyNumber does the unchecking as well as the counting, so it has to stand before
    // titleRefused: behind it, a refused title would skip the call and leave the other titles
    // checked. If no disc was loaded, the failure is already in missing and the title is not
    // looked for.
    if (loadedDiscs > 0 && m_options.title >= 0 &&
        MvDiscSource::keepOnlyNumber(&model, m_options.title) == 0 && !titleRefused) {
        MvConsole::err(tr("%1: the disc has no title or playlist %2.")
                           .arg(discs.join(QLatin1String(", ")))
                           .arg(m_options.title));
        return MvExit_UsageError;
    }

    // The edits of the command line on the rows of the files given; a value a row refuses
    // stops the run before anything is converted.
    QString editError;
    if (!MvCommandLineEdits::apply(&model, firstAdded, m_options.edits, editError)) {
        MvConsole::err(editError);
        return MvExit_UsageError;
    }

    MvVideoConverter converter;
    // Nobody sees the preview: the engine need not make its pictures.
    converter.showPreview(false);
    MvConvertRun run(&converter);
    run.setParallelJobs(m_options.jobs);
    // Values from -1 up are passed on as given, -1 included; anything lower means the option was
    // not set and the saved setting is used.
    FfmpegWrapper::setConversionChunks(m_options.chunks >= -1 ? m_options.chunks
                                                              : MvAppSettings::conversionChunks());
    // The slots and printSummary read the run through this pointer to a local, so it is set before
    // the signals are connected and cleared before exec returns.
    m_run = &run;
    connect(&run, &MvConvertRun::entryStarted, this, &MvHeadlessConvert::onEntryStarted);
    connect(&run, &MvConvertRun::entryProgress, this, &MvHeadlessConvert::onEntryProgress);
    connect(&run, &MvConvertRun::entryFinished, this, &MvHeadlessConvert::onEntryFinished);
    // Connected ahead of cancel because Qt calls slots in the order of connection: the message
    // appears before the lines that cancelling brings about.
    connect(&interrupt, &MvInterruptWatcher::interrupted, &run,
            [] { MvConsole::err(tr("Interrupted: stopping the conversion.")); });
    connect(&interrupt, &MvInterruptWatcher::interrupted, &run, &MvConvertRun::cancel);

    // Keeps this value if start is never called, so a run that was interrupted early or has no
    // rows cannot count as a success.
    MvConvertRun::StartResult result = MvConvertRun::NothingToConvert;
    if (!interrupt.isInterrupted() && model.rowCount() > 0) {
        result = run.start(&model, outputDir, nullptr);
        if (result == MvConvertRun::Started) {
            // -1 stands for "nothing printed yet", one value per entry. The size is known only
            // after the start, when the status model has its entries.
            m_printedPercent = QVector<int>(run.statusModel()->count(), -1);
            MvConsole::out(tr("Converting %n item(s) into %1", "", run.statusModel()->count())
                               .arg(QDir::toNativeSeparators(outputDir)));
            QEventLoop loop;
            connect(&run, &MvConvertRun::finished, &loop, &QEventLoop::quit);
            loop.exec();
        } else {
            MvConsole::err(MvConvertRun::startResultText(result, outputDir));
        }
    } else if (!interrupt.isInterrupted()) {
        MvConsole::err(tr("No file could be added; nothing was converted."));
    }

    QList<MvHeadlessAnswers::Refusal> refusals = missing;
    // The list's own report replaces what its add request refused.
    QList<MvHeadlessAnswers::Refusal> added = answers.refusals();
    // Positions are still those of the full list, so this must come before the title filter, which
    // shifts them. If the restore refused 3 items as the first ones, 0 to 3 is cut and
    // listRefusals stands in for them.
    added.erase(added.begin() + restoreRefusalsFrom, added.begin() + restoreRefusalsTo);
    // With --title only that title's refusal concerns the run.
    if (m_options.title >= 0) {
        // Refusals of ordinary files stay. With title 2, a disc entry ending in "/5" is dropped
        // and one ending in "/2" is kept.
        added.erase(std::remove_if(added.begin(), added.end(),
                                   [this](const MvHeadlessAnswers::Refusal& r) {
                                       return isDiscEntry(r.path) &&
                                              !isDiscEntryOf(r.path, m_options.title);
                                   }),
                    added.end());
    }
    refusals.append(listRefusals);
    refusals.append(added);
    printSummary(refusals);

    const MvConvertStatusModel* status = run.statusModel();
    // Success needs every entry done, not just no failure: a cancelled or unstarted one also
    // counts against it. The test for more than 0 entries keeps an empty run from passing as 0
    // equal to 0. One refusal or a stop signal is enough for a failure code.
    const bool allDone = result == MvConvertRun::Started && status->count() > 0 &&
                         status->countIn(MvConvertStatusModel::Done) == status->count();
    m_run = nullptr;
    return allDone && refusals.isEmpty() && !interrupt.isInterrupted() ? MvExit_Success
                                                                       : MvExit_Failure;
}

QString MvHeadlessConvert::entryLabel(int row) const {
    const MvConvertStatusModel::Entry& entry = m_run->statusModel()->entry(row);
    return MvConsole::printable(entry.source.isEmpty() ? entry.name
                                                       : QFileInfo(entry.source).fileName());
}

void MvHeadlessConvert::onEntryStarted(int row) {
    const MvConvertStatusModel* status = m_run->statusModel();
    // The label and the output share one arg call, so a "%4" in a file name is not replaced by the
    // output path. Rows count from 0, the printed number from 1.
    MvConsole::out(tr("[%1/%2] %3 -> %4")
                       .arg(row + 1)
                       .arg(status->count())
                       .arg(entryLabel(row), MvConsole::printable(status->entry(row).output)));
}

void MvHeadlessConvert::onEntryProgress(int row, int percent) {
    // A row beyond the list, as before exec has sized it, is ignored rather than indexed.
    if (row < 0 || row >= m_printedPercent.size())
        return;
    int& printed = m_printedPercent[row];
    // The first report always prints, then a step of ten from the last printed value: after 3, a
    // 12 is silent and 13 prints. A value that falls back is silent too. 100 skips this test, so
    // the end is shown even after 95.
    if (percent < 100 && printed >= 0 && percent < printed + kPercentStep)
        return;
    // Stops repeats that pass the test above, such as a second 100.
    if (percent == printed)
        return;
    printed = percent;
    MvConsole::out(tr("  %1: %2%").arg(entryLabel(row), QString::number(percent)));
}

void MvHeadlessConvert::onEntryFinished(int row) {
    const MvConvertStatusModel::Entry& entry = m_run->statusModel()->entry(row);
    // The states have their own lines here, and NotStarted is told apart from Cancelled, unlike in
    // the summary. Other states print nothing.
    switch (entry.state) {
    case MvConvertStatusModel::Done:
        MvConsole::out(tr("  %1: done").arg(entryLabel(row)));
        break;
    case MvConvertStatusModel::Failed:
        MvConsole::out(
            tr("  %1: failed: %2").arg(entryLabel(row), MvConsole::printable(entry.reason)));
        break;
    case MvConvertStatusModel::Cancelled:
        MvConsole::out(tr("  %1: cancelled").arg(entryLabel(row)));
        break;
    case MvConvertStatusModel::NotStarted:
        MvConsole::out(tr("  %1: not started").arg(entryLabel(row)));
        break;
    default:
        break;
    }
}

// Needs m_run, so exec calls it before clearing the pointer. It also works when no run was
// started: the refusals are still listed.
void MvHeadlessConvert::printSummary(const QList<MvHeadlessAnswers::Refusal>& refusals) const {
    const MvConvertStatusModel* status = m_run->statusModel();
    QStringList converted;
    QStringList failed;
    QStringList cancelled;
    for (int row = 0; row < status->count(); ++row) {
        const MvConvertStatusModel::Entry& entry = status->entry(row);
        switch (entry.state) {
        case MvConvertStatusModel::Done:
            converted.append(
                tr("  %1 -> %2").arg(entryTitle(entry), MvConsole::printable(entry.output)));
            break;
        case MvConvertStatusModel::Failed:
            failed.append(
                tr("  %1: %2").arg(entryTitle(entry), MvConsole::printable(entry.reason)));
            break;
        // Everything neither done nor failed lands here, entries that never started included, so
        // converted, failed and cancelled together make up the entry count. Refused items are
        // counted apart.
        default:
            cancelled.append(QStringLiteral("  ") + entryTitle(entry));
            break;
        }
    }
    QStringList lines;
    lines.append(tr("Summary: %1 converted, %2 failed, %3 refused, %4 cancelled.")
                     .arg(converted.size())
                     .arg(failed.size())
                     .arg(refusals.size())
                     .arg(cancelled.size()));
    if (!converted.isEmpty())
        lines << tr("Converted:") << converted;
    if (!failed.isEmpty())
        lines << tr("Failed:") << failed;
    if (!refusals.isEmpty()) {
        lines << tr("Refused:");
        for (const MvHeadlessAnswers::Refusal& refusal : refusals)
            lines << tr("  %1: %2")
                         .arg(MvConsole::printable(refusal.path),
                              MvConsole::printable(refusal.reason));
    }
    if (!cancelled.isEmpty())
        lines << tr("Cancelled:") << cancelled;
    // Written as one text, so the summary goes out in a single call; groups without entries have
    // been left out.
    MvConsole::out(lines.join(QLatin1Char('\n')));
}
