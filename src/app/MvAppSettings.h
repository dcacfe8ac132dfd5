#pragma once

#include <QByteArray>
#include <QString>

// What the application remembers between runs, kept through LxSettings.
class MvAppSettings {
public:
    // The folder converted files go to: the remembered one, else a "mvconvert" folder under
    // the user's videos folder.
    static QString outputFolder();
    static void setOutputFolder(const QString& folder);
    static QString defaultOutputFolder();

    // The folder the last files or folder were added from (the user's videos folder at first).
    static QString lastAddFolder();
    static void setLastAddFolder(const QString& folder);

    static QByteArray windowGeometry();
    static void setWindowGeometry(const QByteArray& geometry);
    static QByteArray windowState();
    static void setWindowState(const QByteArray& state);
    static QByteArray splitterState();
    static void setSplitterState(const QByteArray& state);

    // MvVideoView::ViewMode (1 list, 2 report); list mode at first.
    static int viewMode();
    static void setViewMode(int mode);

    // Identifier of the profile chosen for new items; 0 = the catalogue's default.
    static int profileId();
    static void setProfileId(int id);

    static bool previewShown();
    static void setPreviewShown(bool shown);

    // The preview player's volume (0 .. 100, -1 before one was kept) and its sound switch.
    static int previewVolume();
    static bool previewSoundOn();
    static void setPreviewVolume(int volume, bool soundOn);

    // Items converted side by side; 0 = chosen from the machine's cores.
    static int parallelJobs();
    static void setParallelJobs(int jobs);
    // The largest number of items side by side that can be chosen.
    static constexpr int kMaxParallelJobs = 16;

    // Chunks the picture of a long item is encoded in side by side: -1 = automatic, 0 = off,
    // n = n chunks for every item.
    static int conversionChunks();
    static void setConversionChunks(int chunks);
    static constexpr int kMaxChunks = 16;
};
