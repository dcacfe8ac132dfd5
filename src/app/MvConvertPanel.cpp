/*
 * Shows a conversion run and passes the user's wishes on to it; the run does the work. Button
 * clicks call the run, and its signals come back to slots that read its state afresh and redraw
 * the header, counts, bars, times and buttons. A timer keeps the times moving between those
 * signals. The header, the item's bar and the preview all follow the run's current row, so they
 * describe the same entry when several convert at once.
 */
#include "MvConvertPanel.h"

#include "FfmpegWrapper.h"

#include "LxMessageBox.h"
#include "MvAppSettings.h"
#include "MvConvertRun.h"
#include "MvConvertStatusModel.h"
#include "MvElidedLabel.h"
#include "MvVideoConverter.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

// The converter is created before the run, which takes it as its first lane. The three calls at
// the end fill in texts and button states; they read the run and touch nearly every widget, so
// they have to stay after all of these exist.
MvConvertPanel::MvConvertPanel(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("MvConvertPanel"));
    m_converter = new MvVideoConverter(this);
    m_converter->setObjectName(QStringLiteral("wdgConverter"));
    m_run = new MvConvertRun(m_converter, this);
    // One page per converter: the preview shown is that of the item the header names.
    m_previews = new QStackedWidget(this);
    m_previews->setObjectName(QStringLiteral("stkPreviews"));
    m_previews->addWidget(m_converter);

    m_chkShowPreview = new QCheckBox(this);
    m_chkShowPreview->setObjectName(QStringLiteral("chkShowPreview"));
    m_chkShowPreview->setChecked(true);
    m_lblCurrent = new MvElidedLabel(this);
    m_lblCurrent->setObjectName(QStringLiteral("lblCurrent"));
    m_lblCounts = new QLabel(this);
    m_lblCounts->setObjectName(QStringLiteral("lblCounts"));
    m_lblItem = new QLabel(this);
    m_lblTotal = new QLabel(this);
    m_prgItem = new QProgressBar(this);
    m_prgItem->setObjectName(QStringLiteral("prgItem"));
    m_prgTotal = new QProgressBar(this);
    m_prgTotal->setObjectName(QStringLiteral("prgTotal"));
    for (QProgressBar* bar : {m_prgItem, m_prgTotal}) {
        bar->setRange(0, 100);
        bar->setValue(0);
    }
    m_lblElapsed = new QLabel(this);
    m_lblElapsed->setObjectName(QStringLiteral("lblElapsed"));
    m_lblTimeLeft = new QLabel(this);
    m_lblTimeLeft->setObjectName(QStringLiteral("lblTimeLeft"));
    m_btnPause = new QPushButton(this);
    m_btnPause->setObjectName(QStringLiteral("btnPause"));
    m_btnCancel = new QPushButton(this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnSkip = new QPushButton(this);
    m_btnSkip->setObjectName(QStringLiteral("btnSkip"));
    m_btnOpenFolder = new QPushButton(this);
    m_btnOpenFolder->setObjectName(QStringLiteral("btnOpenOutputFolder"));
    m_tblStatus = new QTreeView(this);
    m_tblStatus->setObjectName(QStringLiteral("tblStatus"));
    m_tblStatus->setRootIsDecorated(false);
    m_tblStatus->setUniformRowHeights(true);
    m_tblStatus->setSelectionMode(QAbstractItemView::NoSelection);
    // Set once for the life of the panel: a new run replaces the entries inside this model, not
    // the model itself.
    m_tblStatus->setModel(m_run->statusModel());
    m_tblStatus->header()->setStretchLastSection(true);
    m_tblStatus->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tblStatus->setMinimumWidth(120);
    setMinimumWidth(160);

    auto* progress = new QGridLayout;
    progress->addWidget(m_lblItem, 0, 0);
    progress->addWidget(m_prgItem, 0, 1);
    progress->addWidget(m_lblTotal, 1, 0);
    progress->addWidget(m_prgTotal, 1, 1);
    auto* times = new QHBoxLayout;
    times->addWidget(m_lblElapsed);
    times->addStretch(1);
    times->addWidget(m_lblTimeLeft);
    // The switch above the buttons: the panel stays narrow enough to sit beside the list.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnPause);
    buttons->addWidget(m_btnSkip);
    buttons->addWidget(m_btnCancel);

    auto* layout = new QVBoxLayout(this);
    // The preview shrinks with a narrow panel (the picture keeps its aspect), never cut off.
    layout->addWidget(m_previews);
    layout->addWidget(m_chkShowPreview);
    layout->addLayout(buttons);
    layout->addWidget(m_lblCurrent);
    layout->addWidget(m_lblCounts);
    layout->addLayout(progress);
    layout->addLayout(times);
    // The only item in this layout with a stretch factor, so spare height goes to the table of
    // entries.
    layout->addWidget(m_tblStatus, 1);
    auto* folderRow = new QHBoxLayout;
    folderRow->addStretch(1);
    folderRow->addWidget(m_btnOpenFolder);
    layout->addLayout(folderRow);

    // One second matches the resolution of formatSeconds. The timer runs only between onStarted
    // and onFinished.
    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &MvConvertPanel::updateTimes);
    // The converters are listed at the moment of the click, so lanes added since the panel was
    // built are included.
    connect(m_chkShowPreview, &QCheckBox::toggled, this, [this](bool shown) {
        for (MvVideoConverter* converter : m_run->converters())
            converter->showPreview(shown);
    });
    // A hidden preview gives its room to the entries.
    connect(m_chkShowPreview, &QCheckBox::toggled, m_previews, &QWidget::setVisible);
    // A converter added for a further lane missed the earlier clicks on the switch, so it takes
    // the present state first. Adding it to the stack also makes it a child widget there.
    connect(m_run, &MvConvertRun::converterAdded, this, [this](MvVideoConverter* converter) {
        converter->showPreview(m_chkShowPreview->isChecked());
        m_previews->addWidget(converter);
    });
    connect(m_chkShowPreview, &QCheckBox::toggled, this, &MvConvertPanel::previewShownChanged);
    connect(m_btnPause, &QPushButton::clicked, this, &MvConvertPanel::pauseOrContinue);
    connect(m_btnCancel, &QPushButton::clicked, this, &MvConvertPanel::cancel);
    connect(m_btnSkip, &QPushButton::clicked, this, &MvConvertPanel::skipCurrent);
    connect(m_btnOpenFolder, &QPushButton::clicked, this,
            &MvConvertPanel::openOutputFolderRequested);
    connect(m_tblStatus, &QWidget::customContextMenuRequested, this,
            &MvConvertPanel::onStatusContextMenu);
    connect(m_run, &MvConvertRun::started, this, &MvConvertPanel::onStarted);
    // Start, progress and end of an entry share one slot. It drops the signal's arguments and asks
    // the run instead, because the entry that changed need not be the one shown.
    connect(m_run, &MvConvertRun::entryStarted, this, &MvConvertPanel::onEntryChanged);
    connect(m_run, &MvConvertRun::entryProgress, this, &MvConvertPanel::onEntryChanged);
    connect(m_run, &MvConvertRun::entryFinished, this, &MvConvertPanel::onEntryChanged);
    connect(m_run, &MvConvertRun::totalProgress, this, &MvConvertPanel::onTotalProgress);
    connect(m_run, &MvConvertRun::pausedChanged, this, &MvConvertPanel::onPausedChanged);
    connect(m_run, &MvConvertRun::finished, this, &MvConvertPanel::onFinished);

    retranslate();
    updateTimes();
    updateButtons();
}

MvConvertPanel::~MvConvertPanel() = default;

MvConvertStatusModel* MvConvertPanel::statusModel() const {
    return m_run->statusModel();
}

bool MvConvertPanel::isRunning() const {
    return m_run->isRunning();
}

bool MvConvertPanel::isPreviewShown() const {
    return m_chkShowPreview->isChecked();
}

// Goes through the check box, so a change made in code runs the same toggled handlers as a click.
// Setting the state it already has emits nothing.
void MvConvertPanel::setPreviewShown(bool shown) {
    m_chkShowPreview->setChecked(shown);
}

QString MvConvertPanel::formatSeconds(int seconds) {
    if (seconds < 0)
        return QStringLiteral("--:--:--");
    // 3725 seconds give 01:02:05. The hours are not wrapped into days, so 360000 seconds give
    // 100:00:00.
    return QString::asprintf("%02d:%02d:%02d", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

// The settings are read at each start, so a change made during a run counts from the next one. The
// number of jobs must be set before the run starts, since the run prepares its lanes in that call.
bool MvConvertPanel::start(MvVideoModel* model, const QString& outputFolder) {
    m_run->setParallelJobs(MvAppSettings::parallelJobs());
    FfmpegWrapper::setConversionChunks(MvAppSettings::conversionChunks());
    const MvConvertRun::StartResult result = m_run->start(model, outputFolder, window());
    switch (result) {
    case MvConvertRun::Started:
        return true;
    case MvConvertRun::NotConvertible:
    case MvConvertRun::MissingCodecs:
    case MvConvertRun::ListRefused:
        // The model's own dialogs have told the user, or the user cancelled.
        return false;
    // Already running, nothing to convert and an unusable folder end up here; the run itself shows
    // no message for these, so the panel does.
    default:
        LxMessageBox::warning(window(), tr("Conversion"),
                              MvConvertRun::startResultText(result, outputFolder));
        return false;
    }
}

void MvConvertPanel::pauseOrContinue() {
    if (m_run->isPaused())
        m_run->resume();
    else
        m_run->pause();
}

// Only asks the run to stop. It still counts as running until its converters have reported back,
// and onFinished then brings the panel to rest.
void MvConvertPanel::cancel() {
    m_run->cancel();
    updateButtons();
}

// With nothing converting the current row is -1, which the run's skip ignores.
void MvConvertPanel::skipCurrent() {
    m_run->skip(m_run->currentRow());
}

// Clears what the run before left in the bars and the header. No item is converting yet at this
// point, so the header stays empty until the first entry starts. The signal comes last, when the
// panel already shows the new run.
void MvConvertPanel::onStarted() {
    m_prgItem->setValue(0);
    m_prgTotal->setValue(0);
    m_lblCurrent->setFullText(QString());
    m_clock->start();
    updateCurrent();
    updateTimes();
    updateButtons();
    emit runningChanged(true);
}

void MvConvertPanel::onEntryChanged() {
    updateCurrent();
    updateButtons();
}

// The counts are refreshed in any case, the rest only during a run. onFinished relies on this: it
// writes its closing text and then calls here, and the early return keeps that text.
void MvConvertPanel::updateCurrent() {
    const MvConvertStatusModel* status = statusModel();
    m_lblCounts->setText(tr("Running: %1, finished: %2 of %3")
                             .arg(m_run->runningCount())
                             .arg(m_run->finishedCount())
                             .arg(status->count()));
    if (!m_run->isRunning())
        return;
    const int row = m_run->currentRow();
    // No entry is converting, as before the first start or between two items; the bar and the
    // preview keep what they showed last.
    if (row < 0) {
        m_lblCurrent->setFullText(m_run->isPaused() ? tr("Paused") : QString());
        return;
    }
    if (MvVideoConverter* shown = m_run->converterOfRow(row))
        m_previews->setCurrentWidget(shown);
    const MvConvertStatusModel::Entry& entry = status->entry(row);
    const QString number = QString::number(row + 1);
    const QString count = QString::number(status->count());
    // The three texts are passed in one arg call, which replaces all markers in a single pass.
    // Chained calls would also replace a "%2" that happens to be part of a file name. Rows count
    // from 0, so row 2 of 5 entries reads "3 of 5".
    m_lblCurrent->setFullText(m_run->isPaused()
                                  ? tr("Paused: %1 (%2 of %3)").arg(entry.name, number, count)
                                  : tr("Converting %1 (%2 of %3)").arg(entry.name, number, count));
    m_prgItem->setValue(entry.percent);
    m_tblStatus->scrollTo(status->index(row, 0));
}

// Offers the menu only for an entry that waits or converts during a run, as nothing is left to
// skip in one that has ended.
void MvConvertPanel::onStatusContextMenu(const QPoint& position) {
    const QModelIndex index = m_tblStatus->indexAt(position);
    if (!index.isValid() || !m_run->isRunning())
        return;
    const int row = index.row();
    const MvConvertStatusModel::State state = statusModel()->entry(row).state;
    if (state != MvConvertStatusModel::Waiting && state != MvConvertStatusModel::Converting)
        return;
    QMenu menu(this);
    // The row is captured by value and the run goes on while the menu is open. If the entry ends
    // meanwhile, the run finds no step to skip and does nothing.
    menu.addAction(tr("S&kip This Item"), this, [this, row] { m_run->skip(row); });
    menu.exec(m_tblStatus->viewport()->mapToGlobal(position));
}

void MvConvertPanel::onTotalProgress(int percent) {
    m_prgTotal->setValue(percent);
    updateCurrent();
    updateTimes();
}

void MvConvertPanel::onPausedChanged(bool) {
    updateCurrent();
    updateButtons();
}

// The closing text is chosen in order: a cancelled run does not mention failures, and skipped
// entries show only as a gap in the numbers. With 5 entries, 3 done, 1 failed and 1 skipped, it
// reads "Finished: 3 of 5 converted, 1 failed."
void MvConvertPanel::onFinished(bool cancelled) {
    m_clock->stop();
    const MvConvertStatusModel* status = statusModel();
    const int done = status->countIn(MvConvertStatusModel::Done);
    const int failed = status->countIn(MvConvertStatusModel::Failed);
    if (cancelled)
        m_lblCurrent->setFullText(
            tr("Cancelled: %1 of %2 converted.").arg(done).arg(status->count()));
    else if (failed > 0)
        m_lblCurrent->setFullText(tr("Finished: %1 of %2 converted, %3 failed.")
                                      .arg(done)
                                      .arg(status->count())
                                      .arg(failed));
    else
        m_lblCurrent->setFullText(
            tr("Finished: %1 of %2 converted.").arg(done).arg(status->count()));
    // The last progress report may have stopped short of the end. The item's bar is filled only if
    // every entry converted; otherwise it stays where it was.
    if (done == status->count())
        m_prgItem->setValue(100);
    updateCurrent();
    updateTimes();
    updateButtons();
    // Both signals come after all updates, so a listener that reads the panel finds it at rest.
    emit runningChanged(false);
    emit runFinished(cancelled);
}

void MvConvertPanel::updateTimes() {
    m_lblElapsed->setText(tr("Elapsed: %1").arg(formatSeconds(m_run->elapsedSeconds())));
    m_lblTimeLeft->setText(tr("Time left: %1").arg(formatSeconds(m_run->remainingSeconds())));
}

// Pausing and cancelling need a run, skipping also needs an entry that is converting. The first
// button serves both ways and takes its text from the run's state, not from the last click.
void MvConvertPanel::updateButtons() {
    const bool running = m_run->isRunning();
    m_btnPause->setEnabled(running);
    m_btnCancel->setEnabled(running);
    m_btnSkip->setEnabled(running && m_run->currentRow() >= 0);
    m_btnPause->setText(m_run->isPaused() ? tr("C&ontinue") : tr("&Pause"));
}

// Sets the fixed texts and then calls the update methods, because the counts, the times and the
// Pause button's text depend on the run and have to be built again in the new language.
void MvConvertPanel::retranslate() {
    m_chkShowPreview->setText(tr("Show preview"));
    m_lblItem->setText(tr("Item:"));
    m_lblTotal->setText(tr("Total:"));
    m_btnCancel->setText(tr("&Cancel"));
    m_btnCancel->setToolTip(tr("Stop the whole run"));
    m_btnSkip->setText(tr("S&kip Item"));
    m_btnSkip->setToolTip(tr("Stop converting the item shown and go on with the others"));
    m_btnOpenFolder->setText(tr("Open Output &Folder"));
    m_btnOpenFolder->setToolTip(tr("Show the converted files in the file manager"));
    updateCurrent();
    updateButtons();
    updateTimes();
}

void MvConvertPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}
