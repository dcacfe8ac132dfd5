#pragma once

#include <QString>
#include <QStringList>

// Exit status of mvconvert.
enum MvExitCode {
    MvExit_Success = 0,    // every item converted (or the asked listing was printed)
    MvExit_Failure = 1,    // an item was refused, failed or cancelled, or nothing converted
    MvExit_UsageError = 2, // the command line could not be used as given
};

// What to do when an output file already exists in the output folder.
enum class MvOnConflict { Rename, Overwrite, Ask };

// The command line of mvconvert, parsed.
struct MvAppOptions {
    enum Mode { Window, Convert, ListProfiles, Info, Help, Version };

    Mode mode = Window;
    QStringList paths;    // files and folders to add, absolute
    QStringList profiles; // --profile values (names or identifiers), in the order given
    QString outputDir;    // --output-dir, absolute; empty = the remembered output folder
    MvOnConflict onConflict = MvOnConflict::Rename;
    bool requireAudio = false;
    int jobs = 0;     // --jobs: items converted side by side, 0 = chosen from the cores
    QString infoPath; // --info
};
