#pragma once

#include <QList>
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

// Edits the command line applies to the rows of the paths it adds, through the same model
// operations as the window.
struct MvAppEdits {
    struct Range {
        double start = 0;
        double end = 0;
    };
    QList<Range> trims;        // --trim, in the order given
    bool trimSeparate = false; // --trim-separate: one file per segment
    bool merge = false;        // --merge: every added source joined into one file
    bool hasCrop = false;
    int crop[4] = {0, 0, 0, 0}; // --crop left, top, width, height
    int zoom = -1;              // --zoom as the record's zoom mode; -1 = unchanged
    int deinterlace = -1;       // --deinterlace: 0 off, 1 on, 2 auto; -1 = unchanged
    int volume = -1;            // --volume in percent; -1 = unchanged
    int audioTrack = 0;         // --audio-track, counted from 1; 0 = unchanged
    // --subtitle n|none and --burn-subtitle n: the subtitle stream (counted from 1) kept as
    // soft subtitles or burned in, or none; subtitleTrack -1 = unchanged, 0 = none.
    int subtitleTrack = -1;
    bool burnSubtitle = false;
    QString outputName; // --output-name; empty = unchanged

    bool any() const {
        return !trims.isEmpty() || merge || hasCrop || zoom >= 0 || deinterlace >= 0 ||
               volume >= 0 || audioTrack > 0 || subtitleTrack >= 0 || !outputName.isEmpty();
    }
};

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
    int chunks = -2;  // --chunks: -1 auto, 0 off, N chunks; -2 = the remembered setting
    QString infoPath; // --info
    QString listPath; // --list: a saved task list to convert
    MvAppEdits edits;
    int title = -1; // --title: of a disc, convert only this title or playlist; -1 = all
};
