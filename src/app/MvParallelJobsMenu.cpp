/*
 * Builds an exclusive group of checkable entries, one for each job count, and stores the picked
 * count in the settings. Each action carries its count as data, and both the saving and the
 * labelling read it from there, so the texts can be rebuilt on a language change without touching
 * the choice.
 */
#include "MvParallelJobsMenu.h"

#include "FfmpegWrapper.h"
#include "MvAppSettings.h"

#include <QActionGroup>
#include <QEvent>

namespace {
constexpr int kChoices[] = {0, 1, 2, 3, 4, 6, 8};
} // namespace

MvParallelJobsMenu::MvParallelJobsMenu(QWidget* parent)
    : QMenu(parent)
    , m_group(new QActionGroup(this)) {
    setObjectName(QStringLiteral("menuParallelJobs"));
    m_group->setExclusive(true);
    const int current = MvAppSettings::parallelJobs();
    for (int jobs : kChoices) {
        // Created without text; retranslate fills it in from the data set below.
        QAction* action = addAction(QString());
        action->setCheckable(true);
        action->setData(jobs);
        action->setChecked(jobs == current);
        m_group->addAction(action);
        if (jobs == 0)
            addSeparator();
    }
    // A stored value that is not on offer, such as 5, checks nothing, so Automatic is shown. The
    // setting itself stays unchanged, because setChecked does not emit triggered.
    if (!m_group->checkedAction())
        m_group->actions().first()->setChecked(true);
    connect(m_group, &QActionGroup::triggered, this,
            [](QAction* action) { MvAppSettings::setParallelJobs(action->data().toInt()); });
    retranslate();
}

void MvParallelJobsMenu::retranslate() {
    setTitle(tr("Items at &Once"));
    setToolTip(tr("How many items are converted side by side"));
    for (QAction* action : m_group->actions()) {
        const int jobs = action->data().toInt();
        action->setText(jobs == 0 ? tr("&Automatic (%1 on this computer)")
                                        .arg(FfmpegWrapper::suggestedParallelConversions())
                                  : tr("%n at once", "", jobs));
    }
}

void MvParallelJobsMenu::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMenu::changeEvent(event);
}
