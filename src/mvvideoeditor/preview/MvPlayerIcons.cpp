/*
 * Looks up a player form's tool buttons by object name and gives each one found an icon from the
 * desktop theme, with a standard icon of the widget style as fallback.
 */
#include "MvPlayerIcons.h"

#include <QIcon>
#include <QStyle>
#include <QToolButton>
#include <QWidget>

void mvSetPlayerButtonIcons(QWidget* form) {
    // Each row ties an object name to a theme icon name and a style icon. A button renamed in a
    // form must be renamed here too, or it silently keeps its old icon.
    const struct {
        const char* button;
        const char* themeName;
        QStyle::StandardPixmap fallback;
    } icons[] = {
        {"btnRestore", "view-restore", QStyle::SP_TitleBarNormalButton},
        {"btnPlay", "media-playback-start", QStyle::SP_MediaPlay},
        {"btnPause", "media-playback-pause", QStyle::SP_MediaPause},
        {"btnStepFrame", "media-seek-forward", QStyle::SP_MediaSeekForward},
        {"btnStop", "media-playback-stop", QStyle::SP_MediaStop},
        {"btnSnap", "camera-photo", QStyle::SP_DesktopIcon},
        {"btnSnapFolder", "folder-pictures", QStyle::SP_DirOpenIcon},
        {"btnThumbnail", "insert-image", QStyle::SP_FileDialogContentsView},
        {"btnSpeakerOn", "audio-volume-high", QStyle::SP_MediaVolume},
        {"btnSpeakerOff", "audio-volume-muted", QStyle::SP_MediaVolumeMuted},
    };
    for (const auto& entry : icons) {
        auto* button = form->findChild<QToolButton*>(QString::fromLatin1(entry.button));
        // Forms may hold just some of these buttons; absent ones are skipped.
        if (!button)
            continue;
        const QIcon fallback = form->style()->standardIcon(entry.fallback, nullptr, button);
        button->setIcon(QIcon::fromTheme(QString::fromLatin1(entry.themeName), fallback));
    }
}
