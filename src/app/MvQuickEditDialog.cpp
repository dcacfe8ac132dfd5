/*
 * Wraps the library's single-page editor in a modal-style shell whose buttons only accept or
 * reject. init() must come first, as it stores the row and loads it into the editor; after OK the
 * caller asks takeSettings() to write the edited values back to that same row.
 */
#include "MvQuickEditDialog.h"

#include "LxResourceMgr.h"
#include "MvVideoEditor.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QVBoxLayout>

MvQuickEditDialog::MvQuickEditDialog(QWidget* parent)
    : LxDialogBase(parent) {
    setObjectName(QStringLiteral("MvQuickEditDialog"));
    auto* layout = new QVBoxLayout(this);
    m_editor = new MvVideoEditor(this);
    m_editor->setObjectName(QStringLiteral("videoEditor"));
    layout->addWidget(m_editor, 1);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The default size follows the DPI zoom: a factor of 1.5 turns 800 x 600 into 1200 x 900.
    const double zoom = LxResourceMgr::instance()->getZoomDPI();
    retranslate();
    postCreateDerivedDialog(true, false, nullptr);
    // Big enough for both pictures and a page; never more than the screen has room for.
    setRememberedSize(QStringLiteral("Edit/QuickEditDialogSize"),
                      QSize(qRound(800 * zoom), qRound(600 * zoom)));
}

bool MvQuickEditDialog::init(const QModelIndex& index, int page) {
    // A plain model index is good only while rows stay put, so none may be added, removed or moved
    // before takeSettings().
    m_index = index;
    return m_editor->Init(index, page);
}

bool MvQuickEditDialog::takeSettings(bool& applyToAll) {
    return m_editor->GetEditParams(m_index, applyToAll);
}

void MvQuickEditDialog::retranslate() {
    setWindowTitle(tr("Quick Edit"));
}

void MvQuickEditDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    LxDialogBase::changeEvent(event);
}
