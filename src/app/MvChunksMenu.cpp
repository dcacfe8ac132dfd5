/*
 * Offers the chunk choices as an exclusive group of checkable actions, each carrying its number as
 * data. The constructor checks the action that matches the stored setting, a click writes the
 * number back, and retranslate() derives the texts from the data, at the start and after a
 * language change.
 */
#include "MvChunksMenu.h"

#include "MvAppSettings.h"

#include <QActionGroup>
#include <QEvent>

namespace {
constexpr int kChoices[] = {-1, 0, 2, 4, 8};
} // namespace

MvChunksMenu::MvChunksMenu(QWidget* parent)
    : QMenu(parent)
    , m_group(new QActionGroup(this)) {
    setObjectName(QStringLiteral("menuChunks"));
    m_group->setExclusive(true);
    const int current = MvAppSettings::conversionChunks();
    for (int chunks : kChoices) {
        QAction* action = addAction(QString());
        action->setCheckable(true);
        action->setData(chunks);
        action->setChecked(chunks == current);
        m_group->addAction(action);
        if (chunks == 0)
            addSeparator();
    }
    // A stored number without an entry, such as 3, shows as automatic. setChecked() does not emit
    // triggered, so the 3 stays stored until the user picks an entry.
    if (!m_group->checkedAction())
        m_group->actions().first()->setChecked(true);
    connect(m_group, &QActionGroup::triggered, this,
            [](QAction* action) { MvAppSettings::setConversionChunks(action->data().toInt()); });
    retranslate();
}

void MvChunksMenu::retranslate() {
    setTitle(tr("&Chunks of Long Items"));
    setToolTip(tr("Whether the picture of a long item is encoded in pieces side by side"));
    for (QAction* action : m_group->actions()) {
        const int chunks = action->data().toInt();
        action->setText(chunks < 0    ? tr("&Automatic")
                        : chunks == 0 ? tr("&Off")
                                      : tr("%n chunks", "", chunks));
    }
}

void MvChunksMenu::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMenu::changeEvent(event);
}
