/*
 * Builds two submenus for one row, reading the check marks from the row's input record as it
 * stands when the menu is built. Each entry carries a callback into MvTaskEdits that runs only
 * when the entry is triggered, so building the menu changes nothing in the list. The entries of a
 * submenu share one exclusive action group, and a failed edit comes back as text for a message
 * box.
 */
#include "MvTrackMenus.h"

#include "FFRecords.h"
#include "LxMessageBox.h"
#include "MvTaskEdits.h"
#include "MvVideoModel.h"
#include "MvVideoModelItem.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPersistentModelIndex>
#include <QPointer>

#include <functional>

namespace {

// The callback returns false on refusal. A box appears only if it also filled in the error text,
// so an empty text fails silently.
QAction* addChoice(QMenu* menu, QActionGroup* group, const QString& text, const QString& name,
                   bool checked, std::function<bool(QString&)> choose, QWidget* parent) {
    QAction* act = menu->addAction(text);
    act->setObjectName(name);
    act->setCheckable(true);
    // Setting the mark emits toggled(), not triggered(), so showing the current state never runs
    // an edit.
    act->setChecked(checked);
    group->addAction(act);
    // Becomes null if the window is destroyed before the entry is triggered.
    QPointer<QWidget> over(parent);
    QObject::connect(act, &QAction::triggered, act, [choose, over] {
        QString error;
        if (!choose(error) && !error.isEmpty())
            LxMessageBox::warning(over, MvTrackMenus::tr("Tracks"), error, QDialogButtonBox::Ok);
    });
    return act;
}

} // namespace

QList<QAction*> MvTrackMenus::add(QMenu* menu, MvVideoModel* model, const QModelIndex& row,
                                  QWidget* parent) {
    MvVideoModelItem* item = model ? model->itemByModelIndex(row) : nullptr;
    const CIInput* input = item ? item->input() : nullptr;
    if (!menu || !input)
        return {};
    // The callbacks run later, so they hold a persistent index, which follows the row when others
    // are inserted or removed above it.
    const QPersistentModelIndex at(row);
    QList<QAction*> added;
    const AVFileMediaInfo& info = input->mediaInfo;

    // An input with extra audio gets no sound submenu. The count is held to 0 to 64: -1 gives 0,
    // 70 gives 64.
    const int audioCount = input->hasExtraAudio ? 0 : qBound(0, info.audioCount, 64);
    if (audioCount > 0) {
        QMenu* sound = menu->addMenu(tr("Sound Tracks"));
        sound->setObjectName(QStringLiteral("menuSoundTracks"));
        auto* group = new QActionGroup(sound);
        addChoice(
            sound, group, tr("All Sound Tracks"), QStringLiteral("actionAllSoundTracks"),
            input->keepAudio == 0,
            [model, at](QString& error) {
                return MvTaskEdits::keepAllAudioTracks(model, at, true, error);
            },
            parent);
        sound->addSeparator();
        for (int i = 0; i < audioCount; ++i) {
            const AudioStreamInfo& a = info.audio[i];
            const QString text = tr("Track %1 Only (%2, %3)")
                                     .arg(i + 1)
                                     .arg(QString::fromUtf8(ffRecordText(a.codec)),
                                          QString::fromUtf8(ffRecordText(a.channelLayout)));
            addChoice(
                sound, group, text, QStringLiteral("actionSoundTrack%1").arg(i + 1),
                input->keepAudio != 0 && a.id == input->audioStream,
                [model, at, number = i + 1](QString& error) {
                    // The order matters: if choosing the track is refused, && skips the second
                    // edit, and the first one's error is what the user sees.
                    return MvTaskEdits::setAudioTrack(model, at, number, error) &&
                           MvTaskEdits::keepAllAudioTracks(model, at, false, error);
                },
                parent);
        }
        added << sound->menuAction();
    }

    const int subtitleCount = qBound(0, info.subtitleCount, 64);
    if (subtitleCount > 0) {
        using S = MvTaskEdits::Subtitles;
        QMenu* subs = menu->addMenu(tr("Subtitles"));
        subs->setObjectName(QStringLiteral("menuSubtitles"));
        auto* group = new QActionGroup(subs);
        // Returns a callback that holds its own copies, since this helper is gone by the time an
        // entry is triggered.
        const auto choice = [model, at](S kind, int number) {
            return [model, at, kind, number](QString& error) {
                return MvTaskEdits::setSubtitles(model, at, kind, number, error);
            };
        };
        // A burned-in stream overrides keepSubtitle for the marks, so the all, none and keep
        // entries stay unchecked beside it.
        const bool burning = input->subtitleStream >= 0;
        addChoice(subs, group, tr("All Subtitles"), QStringLiteral("actionAllSubtitles"),
                  !burning && input->keepSubtitle == 0, choice(S::All, 0), parent);
        addChoice(subs, group, tr("No Subtitles"), QStringLiteral("actionNoSubtitles"),
                  !burning && input->keepSubtitle < 0, choice(S::None, 0), parent);
        subs->addSeparator();
        for (int i = 0; i < subtitleCount; ++i) {
            // keepSubtitle holds the stream id plus one, as 0 means all and negatives mean none. A
            // second subtitle with id 3 is marked when keepSubtitle is 4, yet its edit gets the
            // position, 2.
            const int id = info.subtitles[i].id;
            addChoice(subs, group, tr("Subtitle %1 Only").arg(i + 1),
                      QStringLiteral("actionKeepSubtitle%1").arg(i + 1),
                      !burning && input->keepSubtitle == id + 1, choice(S::Keep, i + 1), parent);
        }
        subs->addSeparator();
        for (int i = 0; i < subtitleCount; ++i) {
            // Unlike keepSubtitle, subtitleStream is compared with the plain stream id, so id 0
            // counts as burned in.
            addChoice(subs, group, tr("Burn In Subtitle %1").arg(i + 1),
                      QStringLiteral("actionBurnSubtitle%1").arg(i + 1),
                      input->subtitleStream == info.subtitles[i].id, choice(S::Burn, i + 1),
                      parent);
        }
        added << subs->menuAction();
    }
    return added;
}
