/*
 * Creates three menu actions and carries out their work on the video model. Both load commands get
 * a path from the chooser and pass it to loadDisc, which loadDiscsLater also uses for paths handed
 * in from elsewhere. The model holds the state that matters, namely the Blu-ray item and its
 * current mode; update and retranslate read it to set the switch action's text, and update also
 * sets what is enabled.
 */
#include "MvDiscActions.h"

#include "LxSettings.h"
#include "MvDiscSource.h"
#include "MvVideoModel.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QTimer>

MvDiscActions::MvDiscActions(QWidget* owner, MvVideoModel* model, ProfileSource profile)
    : QObject(owner)
    , m_owner(owner)
    , m_model(model)
    , m_profile(std::move(profile)) {
    m_loadDvd = new QAction(owner);
    m_loadDvd->setObjectName(QStringLiteral("actLoadDvd"));
    m_loadBluRay = new QAction(owner);
    m_loadBluRay->setObjectName(QStringLiteral("actLoadBluRay"));
    m_switch = new QAction(owner);
    m_switch->setObjectName(QStringLiteral("actSwitchBluRayPresentation"));
    connect(m_loadDvd, &QAction::triggered, this, &MvDiscActions::loadDvd);
    connect(m_loadBluRay, &QAction::triggered, this, &MvDiscActions::loadBluRay);
    connect(m_switch, &QAction::triggered, this, &MvDiscActions::switchPresentation);
    m_chooser = [](QWidget* parent, bool bluRay) {
        // A disc folder is chosen by its VIDEO_TS.IFO or index.bdmv; an image by itself.
        const QString filter =
            bluRay ? tr("Blu-ray (index.bdmv *.iso)") : tr("DVD (VIDEO_TS.IFO *.iso)");
        return QFileDialog::getOpenFileName(parent, bluRay ? tr("Load Blu-ray") : tr("Load DVD"),
                                            QString(), filter);
    };
    retranslate();
    // Reads the model, which therefore has to exist before this object is constructed.
    update(false);
}

void MvDiscActions::addTo(QMenu* menu) const {
    menu->addAction(m_loadDvd);
    menu->addAction(m_loadBluRay);
    menu->addAction(m_switch);
}

bool MvDiscActions::showingPlaylists() const {
    return m_model->currentBDLoadMode() == 1;
}

void MvDiscActions::update(bool converting) {
    m_loadDvd->setEnabled(!converting);
    m_loadBluRay->setEnabled(!converting);
    m_switch->setEnabled(!converting && m_model->getBDItem() != nullptr);
    // The text names the presentation a click leads to, not the one on show: in mode 1 it offers
    // the stream files. Without a Blu-ray item it reads the same, on a disabled action.
    // retranslate repeats this condition, so change both together.
    m_switch->setText(showingPlaylists() || !m_model->getBDItem() ? tr("Show stream files")
                                                                  : tr("Show playlists"));
}

void MvDiscActions::retranslate() {
    m_loadDvd->setText(tr("Load DVD..."));
    m_loadBluRay->setText(tr("Load Blu-ray..."));
    m_switch->setText(showingPlaylists() || !m_model->getBDItem() ? tr("Show stream files")
                                                                  : tr("Show playlists"));
}

QStringList MvDiscActions::loadDiscsLater(const QStringList& paths) {
    QStringList others;
    QStringList discs;
    for (const QString& path : paths)
        (MvDiscSource::kindOf(path) != MvDiscSource::None ? discs : others).append(path);
    if (!discs.isEmpty()) {
        // The list is captured by value because the caller's paths may be gone when the timer
        // fires. With this object as context, the call is dropped if the object is destroyed
        // first.
        QTimer::singleShot(0, this, [this, discs] {
            for (const QString& disc : discs)
                loadDisc(disc);
        });
    }
    return others;
}

// The path decides the kind, not the command used: a Blu-ray picked through the DVD command still
// loads as a Blu-ray. The profile is asked for at this moment, so a deferred load uses the one
// current then.
void MvDiscActions::loadDisc(const QString& path) {
    if (MvDiscSource::kindOf(path) == MvDiscSource::BluRay) {
        m_model->appendBD(MvDiscSource::discRoot(path), m_requireAudio, m_profile(), m_owner, 1,
                          true, nullptr);
    } else {
        LxSettings* settings = LxSettings::instance();
        const bool showMode =
            settings->applicationParam(QStringLiteral("DVD/ShowModeSel"), 1).toUInt() != 0;
        const int mode =
            settings->applicationParam(QStringLiteral("DVD/DVDLoadingMode"), 1).toInt();
        m_model->appendDVD(MvDiscSource::discRoot(path), m_requireAudio, m_profile(), m_owner,
                           showMode, mode);
    }
    // A load may have given the model its Blu-ray item, which is what enables the switch action.
    update(false);
}

void MvDiscActions::loadDvd() {
    const QString path = m_chooser ? m_chooser(m_owner, false) : QString();
    if (!path.isEmpty())
        loadDisc(path);
}

void MvDiscActions::loadBluRay() {
    const QString path = m_chooser ? m_chooser(m_owner, true) : QString();
    if (!path.isEmpty())
        loadDisc(path);
}

void MvDiscActions::switchPresentation() {
    // The slot is public, so it can be called while its action is disabled.
    if (!m_model->getBDItem())
        return;
    m_model->changeLoadBDMode(showingPlaylists() ? 0 : 1);
    update(false);
}
