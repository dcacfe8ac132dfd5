/*
 * Turns the command line into an MvAppOptions value with one mode: help, version, profile list,
 * file info, conversion or window. parse() lets setUp() declare the options, checks the values one
 * after another, hands the edit options to parseEdits() and settles the mode last; the first
 * problem ends it through fail(), which keeps the message. helpText() runs the same setUp(), so
 * the help describes the options that parse() accepts. isHeadless() stands apart and scans the raw
 * arguments without any parser.
 */
#include "MvCommandLine.h"

#include "MvAppSettings.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>

#include <cmath>
#include <cstring>

namespace {

// The names are fixed here, while setUp() adds value names and descriptions. The same object must
// then be used for the queries, since isSet() and value() look an option up by the names it holds.
struct Options {
    QCommandLineOption convert{QStringLiteral("convert")};
    QCommandLineOption profile{QStringLiteral("profile")};
    QCommandLineOption outputDir{QStringLiteral("output-dir")};
    QCommandLineOption onConflict{QStringLiteral("on-conflict")};
    QCommandLineOption requireAudio{QStringLiteral("require-audio")};
    QCommandLineOption listProfiles{QStringLiteral("list-profiles")};
    QCommandLineOption info{QStringLiteral("info")};
    QCommandLineOption list{QStringLiteral("list")};
    QCommandLineOption trim{QStringLiteral("trim")};
    QCommandLineOption trimSeparate{QStringLiteral("trim-separate")};
    QCommandLineOption merge{QStringLiteral("merge")};
    QCommandLineOption crop{QStringLiteral("crop")};
    QCommandLineOption zoom{QStringLiteral("zoom")};
    QCommandLineOption deinterlace{QStringLiteral("deinterlace")};
    QCommandLineOption volume{QStringLiteral("volume")};
    QCommandLineOption audioTrack{QStringLiteral("audio-track")};
    QCommandLineOption subtitle{QStringLiteral("subtitle")};
    QCommandLineOption burnSubtitle{QStringLiteral("burn-subtitle")};
    QCommandLineOption outputName{QStringLiteral("output-name")};
    QCommandLineOption jobs{QStringLiteral("jobs")};
    QCommandLineOption chunks{QStringLiteral("chunks")};
    QCommandLineOption title{QStringLiteral("title")};
};

// Fills the parser with every option, their descriptions translated at the time of the call.
void setUp(QCommandLineParser& parser, Options& o) {
    // The texts are fetched through tr() at each call, so a parser built after a language change
    // shows the new language.
    parser.setApplicationDescription(MvCommandLine::tr(
        "Converts video and audio files with output profiles. Without --convert the window "
        "opens with the given files and folders added."));
    // Makes "-convert" mean "--convert" instead of a cluster of one-letter options. The
    // single-dash spellings in isHeadless() depend on this mode.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    o.convert.setDescription(MvCommandLine::tr(
        "Convert the given files and folders without a window, print the progress and a "
        "summary, and exit."));
    // A value name is also what makes the parser expect a value: an option without one, such as
    // --convert, is a plain switch. A translation must therefore never leave it empty.
    o.profile.setValueName(MvCommandLine::tr("name|id"));
    o.profile.setDescription(MvCommandLine::tr(
        "Output profile for the added files, by name or identifier (see --list-profiles). "
        "Give it more than once for one output per profile. Default: the catalogue's "
        "default profile."));
    o.outputDir.setValueName(MvCommandLine::tr("folder"));
    o.outputDir.setDescription(MvCommandLine::tr(
        "Folder the converted files are written to (created when missing). Default: the "
        "output folder of the window."));
    o.onConflict.setValueName(QStringLiteral("rename|overwrite|ask"));
    o.onConflict.setDescription(MvCommandLine::tr(
        "What to do when an output file exists already: write a renamed file beside it "
        "(rename, the default), replace it (overwrite) or ask on the terminal (ask). A source "
        "file is never replaced."));
    o.requireAudio.setDescription(MvCommandLine::tr("Refuse sources that have no audio stream."));
    o.listProfiles.setDescription(
        MvCommandLine::tr("Print the profile catalogue (id, group, name, extension) and exit."));
    o.info.setValueName(MvCommandLine::tr("file"));
    o.info.setDescription(
        MvCommandLine::tr("Print what the media engine reads from a file, as JSON, and exit."));
    o.list.setValueName(MvCommandLine::tr("file"));
    o.list.setDescription(MvCommandLine::tr(
        "Convert the items of a saved task list (File > Save List As in the window), with "
        "their outputs and settings, besides the files given."));
    o.trim.setValueName(MvCommandLine::tr("start-end"));
    o.trim.setDescription(MvCommandLine::tr(
        "Convert only this part of every file; times in seconds or hh:mm:ss[.ms]. Give it more "
        "than once for several parts, joined into one file."));
    o.trimSeparate.setDescription(
        MvCommandLine::tr("With --trim: one file per part instead of one joined file."));
    o.merge.setDescription(
        MvCommandLine::tr("Join all files of the run into one output file, in the order given."));
    o.crop.setValueName(MvCommandLine::tr("left,top,width,height"));
    o.crop.setDescription(
        MvCommandLine::tr("Keep only this rectangle of the picture (in the source's pixels)."));
    o.zoom.setValueName(QStringLiteral("full|letterbox|pan-scan|medium"));
    o.zoom.setDescription(MvCommandLine::tr(
        "How the picture fills the output frame: stretched (full), with bars (letterbox), cut "
        "to fill (pan-scan) or half way (medium)."));
    o.deinterlace.setValueName(QStringLiteral("on|off|auto"));
    o.deinterlace.setDescription(
        MvCommandLine::tr("Deinterlace the picture; auto does it for sources found interlaced."));
    o.volume.setValueName(MvCommandLine::tr("percent"));
    o.volume.setDescription(MvCommandLine::tr("Loudness of the sound, 100 keeps it (0 to 1000)."));
    o.audioTrack.setValueName(QStringLiteral("n"));
    o.audioTrack.setDescription(MvCommandLine::tr(
        "Convert only the n-th audio track of the source (counted from 1). Default: every "
        "audio track the output format can hold."));
    o.subtitle.setValueName(QStringLiteral("n|none"));
    o.subtitle.setDescription(MvCommandLine::tr(
        "Keep only the n-th subtitle stream of the source (counted from 1) as subtitles the "
        "player can switch, or none. Default: every subtitle stream the output format can "
        "hold."));
    o.burnSubtitle.setValueName(QStringLiteral("n"));
    o.burnSubtitle.setDescription(MvCommandLine::tr(
        "Burn the n-th subtitle stream of the source (counted from 1) into the picture."));
    o.outputName.setValueName(MvCommandLine::tr("name"));
    o.outputName.setDescription(MvCommandLine::tr(
        "Name of the output file, without extension (numbered when several outputs share it)."));
    o.title.setValueName(MvCommandLine::tr("number"));
    o.title.setDescription(MvCommandLine::tr(
        "Of a DVD or Blu-ray (a disc folder or image among the paths), convert only this title "
        "or playlist. Default: every title, every playlist of at least 10 seconds."));
    o.jobs.setValueName(MvCommandLine::tr("n"));
    o.jobs.setDescription(MvCommandLine::tr(
        "Convert up to n items side by side (1 = one after another; default: as many as keep "
        "this machine's cores busy)."));
    o.chunks.setValueName(MvCommandLine::tr("auto|off|n"));
    o.chunks.setDescription(MvCommandLine::tr(
        "Encode the picture of a long item in chunks side by side: auto (items of a minute and "
        "more, when the cores and memory allow), off, or n chunks for every item."));
    // The parser keeps its own copies, so value names and descriptions have to be complete before
    // this call. An option missing from this list would be refused as unknown.
    parser.addOptions({o.convert,     o.profile,      o.outputDir,    o.onConflict, o.requireAudio,
                       o.jobs,        o.chunks,       o.listProfiles, o.info,       o.list,
                       o.trim,        o.trimSeparate, o.merge,        o.crop,       o.zoom,
                       o.deinterlace, o.volume,       o.audioTrack,   o.subtitle,   o.burnSubtitle,
                       o.outputName,  o.title});
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("paths"),
                                 MvCommandLine::tr("Files and folders to add."),
                                 MvCommandLine::tr("[path...]"));
}

// Seconds as "12.5" or as "[[hh:]mm:]ss[.ms]", read without the locale; false for anything
// else or a negative time.
bool parseTime(const QString& text, double& seconds) {
    // Splitting an empty text still gives one empty part, which the loop refuses. More than three
    // parts cannot be hours, minutes and seconds.
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.isEmpty() || parts.size() > 3)
        return false;
    // Each further part multiplies the sum so far by 60: "1:02:03.5" goes 1, then 62, then 3723.5
    // seconds.
    double total = 0;
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const bool last = i == parts.size() - 1;
        const QString part = parts.at(i).trimmed();
        if (part.isEmpty() || part.startsWith(QLatin1Char('-')) || part.startsWith('+'))
            return false;
        const double value = last ? part.toDouble(&ok) : double(part.toUInt(&ok));
        if (!ok || !std::isfinite(value) || value < 0)
            return false;
        // Minutes and seconds below an hour or a minute once a larger unit is given.
        if (i > 0 && value >= 60)
            return false;
        // The first part has no upper limit: "90" is 90 seconds and "90:00" is 5400, but "1:75"
        // has already been refused.
        total = total * 60 + value;
    }
    // Written only once the whole text is valid, so the caller's value stays untouched on failure.
    seconds = total;
    return true;
}

// Blanks around the number are allowed. On failure toInt() yields 0, so `value` is overwritten
// even when the result is false; callers that need their "not given" value must put it back
// themselves.
bool parseInt(const QString& text, int& value) {
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}

// The edit options; false with `error` for a value no row could take.
bool parseEdits(const QCommandLineParser& parser, const Options& o, MvAppEdits& edits,
                QString& error) {
    // Repeated --trim options are kept in the order given, without sorting and without a test for
    // overlap.
    for (const QString& value : parser.values(o.trim)) {
        // The end may be hh:mm:ss itself: split at the dash between two times.
        const int dash = value.indexOf(QLatin1Char('-'), 1);
        MvAppEdits::Range range;
        if (dash < 0 || !parseTime(value.left(dash), range.start) ||
            !parseTime(value.mid(dash + 1), range.end)) {
            error = MvCommandLine::tr("\"%1\" is not a time range for --trim: use START-END, "
                                      "for example 10-20.5 or 00:01:00-00:02:30.")
                        .arg(value);
            return false;
        }
        // Equal times are refused too, since "10-10" would be a part without length.
        if (range.end <= range.start) {
            error = MvCommandLine::tr("The --trim range \"%1\" ends before it starts.").arg(value);
            return false;
        }
        edits.trims.append(range);
    }
    edits.trimSeparate = parser.isSet(o.trimSeparate);
    // Tested after the loop, because only then is it known whether any range was given.
    if (edits.trimSeparate && edits.trims.isEmpty()) {
        error = MvCommandLine::tr("--trim-separate needs --trim.");
        return false;
    }
    edits.merge = parser.isSet(o.merge);

    if (parser.isSet(o.crop)) {
        const QStringList parts = parser.value(o.crop).split(QLatin1Char(','));
        // The count is checked first and stops the loop from starting, so parts.at(i) is never
        // reached with too few parts, as in "0,60,1920".
        bool ok = parts.size() == 4;
        for (int i = 0; ok && i < 4; ++i)
            ok = parseInt(parts.at(i), edits.crop[i]);
        // Left and top may be 0, but width and height must be at least 1. Whether the rectangle
        // fits the picture is not tested here, as no source is open yet.
        if (!ok || edits.crop[0] < 0 || edits.crop[1] < 0 || edits.crop[2] <= 0 ||
            edits.crop[3] <= 0) {
            error = MvCommandLine::tr("\"%1\" is not a crop rectangle: use LEFT,TOP,WIDTH,HEIGHT "
                                      "in pixels, for example 0,60,1920,960.")
                        .arg(parser.value(o.crop));
            return false;
        }
        // Set only after all four numbers passed; after a failure crop[] may hold some of them
        // while this flag has not been set here.
        edits.hasCrop = true;
    }
    if (parser.isSet(o.zoom)) {
        const QString value = parser.value(o.zoom).trimmed().toLower();
        const struct {
            const char* name;
            int mode;
        } zooms[] = {{"full", 0}, {"letterbox", 1}, {"pan-scan", 4}, {"medium", 5}};
        // A name without a match leaves edits.zoom as it was, and the test below takes a negative
        // value as unknown. This needs `edits` to come in with a negative zoom, so it must be a
        // fresh object.
        for (const auto& zoom : zooms) {
            if (value == QLatin1String(zoom.name))
                edits.zoom = zoom.mode;
        }
        if (edits.zoom < 0) {
            error = MvCommandLine::tr("Unknown value \"%1\" for --zoom: use full, letterbox, "
                                      "pan-scan or medium.")
                        .arg(parser.value(o.zoom));
            return false;
        }
    }
    if (parser.isSet(o.deinterlace)) {
        const QString value = parser.value(o.deinterlace).trimmed().toLower();
        // Off, on and auto become 0, 1 and 2; -1 marks an unknown word and leads to the error
        // below.
        edits.deinterlace = value == QLatin1String("off")    ? 0
                            : value == QLatin1String("on")   ? 1
                            : value == QLatin1String("auto") ? 2
                                                             : -1;
        if (edits.deinterlace < 0) {
            error = MvCommandLine::tr("Unknown value \"%1\" for --deinterlace: use on, off or "
                                      "auto.")
                        .arg(parser.value(o.deinterlace));
            return false;
        }
    }
    if (parser.isSet(o.volume)) {
        QString value = parser.value(o.volume).trimmed();
        // One percent sign is accepted: "150%" and "150 %" both give 150, as parseInt() trims the
        // blank that remains.
        if (value.endsWith(QLatin1Char('%')))
            value.chop(1);
        if (!parseInt(value, edits.volume) || edits.volume < 0 || edits.volume > 1000) {
            error = MvCommandLine::tr("\"%1\" is not a volume for --volume: use a percentage "
                                      "from 0 to 1000.")
                        .arg(parser.value(o.volume));
            // parseInt() may have left 0 or a number out of range here, and 0 would be a valid
            // volume, so the field goes back to -1.
            edits.volume = -1;
            return false;
        }
    }
    if (parser.isSet(o.audioTrack)) {
        // Tracks count from 1, which leaves 0 free to stand for no choice; a refused value is
        // reset to that.
        if (!parseInt(parser.value(o.audioTrack), edits.audioTrack) || edits.audioTrack < 1) {
            error = MvCommandLine::tr("\"%1\" is not a track number for --audio-track: the "
                                      "first track is 1.")
                        .arg(parser.value(o.audioTrack));
            edits.audioTrack = 0;
            return false;
        }
    }
    // Both options write edits.subtitleTrack, so with both given the second would silently replace
    // the first.
    if (parser.isSet(o.subtitle) && parser.isSet(o.burnSubtitle)) {
        error = MvCommandLine::tr("Give either --subtitle or --burn-subtitle, not both.");
        return false;
    }
    if (parser.isSet(o.subtitle)) {
        const QString value = parser.value(o.subtitle).trimmed();
        // The word becomes 0, while a typed "0" is refused by the test for less than 1. The
        // comparison respects case, unlike the one for --zoom, so "None" is an error.
        if (value == QLatin1String("none")) {
            edits.subtitleTrack = 0;
        } else if (!parseInt(value, edits.subtitleTrack) || edits.subtitleTrack < 1) {
            error = MvCommandLine::tr("\"%1\" is not a stream number for --subtitle: the "
                                      "first stream is 1, or give none.")
                        .arg(parser.value(o.subtitle));
            // Back to -1, because the 0 left by a failed parseInt() would read as "none".
            edits.subtitleTrack = -1;
            return false;
        }
    }
    if (parser.isSet(o.burnSubtitle)) {
        // Shares the stream number with --subtitle; this flag is what tells burning in from a
        // switchable stream.
        edits.burnSubtitle = true;
        if (!parseInt(parser.value(o.burnSubtitle), edits.subtitleTrack) ||
            edits.subtitleTrack < 1) {
            error = MvCommandLine::tr("\"%1\" is not a stream number for --burn-subtitle: "
                                      "the first stream is 1.")
                        .arg(parser.value(o.burnSubtitle));
            edits.subtitleTrack = -1;
            return false;
        }
    }
    if (parser.isSet(o.outputName)) {
        edits.outputName = parser.value(o.outputName).trimmed();
        // An option given with a blank value is an error, not the same as leaving the option out.
        if (edits.outputName.isEmpty()) {
            error = MvCommandLine::tr("--output-name needs a name.");
            return false;
        }
    }
    return true;
}

// Relative paths are resolved against the folder passed in, not the current folder of the process.
// With "/data/in" as that folder, "../a.mp4" becomes "/data/a.mp4"; a path that is absolute
// already is only cleaned.
QString absolute(const QString& path, const QString& workingDir) {
    return QDir::cleanPath(QDir(workingDir).absoluteFilePath(path));
}

} // namespace

// The caller finds out whether standard input is a terminal; parse() needs the answer only for
// --on-conflict ask.
MvCommandLine::MvCommandLine(bool stdinIsTerminal)
    : m_stdinIsTerminal(stdinIsTerminal) {}

// Returns false so that a check can store its message and leave parse() in one statement.
// m_options may be half filled by then and is meaningful only after parse() returned true.
bool MvCommandLine::fail(const QString& error) {
    m_error = error;
    return false;
}

bool MvCommandLine::parse(const QStringList& arguments, const QString& workingDir) {
    // Starting from fresh options and an empty error lets the same object parse again without
    // leftovers, and gives parseEdits() the untouched edits it relies on.
    m_options = MvAppOptions();
    m_error.clear();
    QCommandLineParser parser;
    Options o;
    setUp(parser, o);
    // The first argument is taken as the program name and skipped. Unlike process(), parse()
    // neither prints nor exits, so unknown options, help and version are left to the code here.
    if (!parser.parse(arguments))
        return fail(parser.errorText());

    // Help and version come before the other checks, so "--help --convert" works without files. An
    // unknown option beside --help has already failed above.
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        m_options.mode = MvAppOptions::Help;
        return true;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        m_options.mode = MvAppOptions::Version;
        return true;
    }

    // Each switch counts as 1, so --convert together with --info gives 2 and is refused. None at
    // all is fine and leads to the window.
    const int modes = int(parser.isSet(o.convert)) + int(parser.isSet(o.listProfiles)) +
                      int(parser.isSet(o.info));
    if (modes > 1)
        return fail(tr("Choose only one of --convert, --list-profiles and --info."));

    for (const QString& path : parser.positionalArguments())
        m_options.paths.append(absolute(path, workingDir));
    // Names and identifiers are kept as typed. Only blank ones are refused here; whether a profile
    // exists is not checked.
    m_options.profiles = parser.values(o.profile);
    for (const QString& profile : qAsConst(m_options.profiles)) {
        if (profile.trimmed().isEmpty())
            return fail(tr("--profile needs a profile name or identifier."));
    }
    if (parser.isSet(o.outputDir)) {
        const QString dir = parser.value(o.outputDir).trimmed();
        if (dir.isEmpty())
            return fail(tr("--output-dir needs a folder."));
        m_options.outputDir = absolute(dir, workingDir);
    }
    m_options.requireAudio = parser.isSet(o.requireAudio);
    if (parser.isSet(o.title)) {
        bool ok = false;
        // The number is tested before the need for --convert, so a bad number is reported first. 0
        // passes, negative numbers do not.
        m_options.title = parser.value(o.title).trimmed().toInt(&ok);
        if (!ok || m_options.title < 0)
            return fail(tr("--title needs a title or playlist number."));
        if (!parser.isSet(o.convert))
            return fail(tr("--title only applies with --convert."));
    }

    if (parser.isSet(o.onConflict)) {
        // Case and outer blanks do not matter for the comparison, but the error quotes the value
        // as it was typed.
        const QString value = parser.value(o.onConflict).trimmed().toLower();
        if (value == QLatin1String("rename"))
            m_options.onConflict = MvOnConflict::Rename;
        else if (value == QLatin1String("overwrite"))
            m_options.onConflict = MvOnConflict::Overwrite;
        else if (value == QLatin1String("ask"))
            m_options.onConflict = MvOnConflict::Ask;
        else
            return fail(tr("Unknown value \"%1\" for --on-conflict: use rename, overwrite or "
                           "ask.")
                            .arg(parser.value(o.onConflict)));
        if (!parser.isSet(o.convert))
            return fail(tr("--on-conflict only applies with --convert; the window asks."));
        // Without a terminal nobody could answer the question, so this is refused before any work
        // starts.
        if (m_options.onConflict == MvOnConflict::Ask && !m_stdinIsTerminal)
            return fail(tr("--on-conflict ask needs a terminal to ask on; use rename or "
                           "overwrite."));
    }

    // The edit values are checked even without --convert; a malformed one is reported as such
    // before the test below refuses edit options for the window.
    QString editError;
    if (!parseEdits(parser, o, m_options.edits, editError))
        return fail(editError);
    if (parser.isSet(o.list)) {
        const QString list = parser.value(o.list).trimmed();
        if (list.isEmpty())
            return fail(tr("--list needs a task list file."));
        if (!parser.isSet(o.convert))
            return fail(tr("--list only applies with --convert; the window opens lists with "
                           "File > Open List."));
        m_options.listPath = absolute(list, workingDir);
    }
    if (m_options.edits.any() && !parser.isSet(o.convert))
        return fail(tr("The edit options apply with --convert only."));

    if (parser.isSet(o.jobs)) {
        bool ok = false;
        const int jobs = parser.value(o.jobs).trimmed().toInt(&ok);
        // 0 is refused although the stored setting uses it for automatic; on the command line that
        // is chosen by leaving --jobs out. Both texts go into a single arg() call, so a "%1" typed
        // by the user is not replaced in turn.
        if (!ok || jobs < 1 || jobs > MvAppSettings::kMaxParallelJobs)
            return fail(
                tr("--jobs needs a whole number from 1 to %1, not \"%2\".")
                    .arg(QString::number(MvAppSettings::kMaxParallelJobs), parser.value(o.jobs)));
        if (!parser.isSet(o.convert))
            return fail(tr("--jobs only applies with --convert; the window has its own setting."));
        m_options.jobs = jobs;
    }

    if (parser.isSet(o.chunks)) {
        const QString value = parser.value(o.chunks).trimmed();
        bool ok = false;
        // Converted ahead of the word tests but used only when neither word matches; for "auto" it
        // simply gives ok = false.
        const int n = value.toInt(&ok);
        // A single chunk splits nothing, so "1" is stored as 0, the same as off. "0" itself is
        // refused, as is "17" with a maximum of 16.
        if (value == QLatin1String("auto"))
            m_options.chunks = -1;
        else if (value == QLatin1String("off"))
            m_options.chunks = 0;
        else if (ok && n >= 1 && n <= MvAppSettings::kMaxChunks)
            m_options.chunks = n == 1 ? 0 : n;
        else
            return fail(tr("--chunks needs auto, off or a whole number from 1 to %1, not \"%2\".")
                            .arg(QString::number(MvAppSettings::kMaxChunks), value));
        if (!parser.isSet(o.convert))
            return fail(
                tr("--chunks only applies with --convert; the window has its own setting."));
    }

    if (parser.isSet(o.listProfiles)) {
        // The paths were collected earlier, so a stray file name shows up here instead of being
        // ignored.
        if (!m_options.paths.isEmpty())
            return fail(tr("--list-profiles takes no files."));
        m_options.mode = MvAppOptions::ListProfiles;
        return true;
    }
    if (parser.isSet(o.info)) {
        // The file is the value of --info itself. In "--info a.mp4 b.mp4" the second name is a
        // path of its own, and that makes one file too many.
        if (!m_options.paths.isEmpty())
            return fail(tr("--info takes exactly one file."));
        const QString path = parser.value(o.info).trimmed();
        if (path.isEmpty())
            return fail(tr("--info needs a file."));
        m_options.infoPath = absolute(path, workingDir);
        m_options.mode = MvAppOptions::Info;
        return true;
    }
    if (parser.isSet(o.convert)) {
        // A saved list can stand in for the paths, so --convert with --list alone is enough.
        if (m_options.paths.isEmpty() && m_options.listPath.isEmpty())
            return fail(tr("--convert needs at least one file or folder, or --list."));
        // Edit options do not reach the items of a list: "--convert --list x --volume 50" is
        // refused, while adding a file to it is accepted.
        if (m_options.edits.any() && m_options.paths.isEmpty())
            return fail(tr("The edit options apply to the files given, and none is given."));
        m_options.mode = MvAppOptions::Convert;
        return true;
    }
    // Without a mode switch the window is meant. Title, conflict, list, edit, jobs and chunks
    // options were refused above in that case, so paths, profiles, output folder and the audio
    // requirement are what can come with it.
    m_options.mode = MvAppOptions::Window;
    return true;
}

QString MvCommandLine::helpText() const {
    // A parser of its own, as the one in parse() is local to that call; help can thus be asked for
    // without parsing anything first.
    QCommandLineParser parser;
    Options o;
    setUp(parser, o);
    QString text = parser.helpText();
    text += QLatin1Char('\n');
    // These exit codes are a promise to scripts, so the text has to change along with the code
    // that returns them.
    text += tr("Exit status: 0 when every item was converted, 1 when an item was refused, "
               "failed or cancelled, 2 when the command line cannot be used.");
    text += QLatin1Char('\n');
    text += tr("Example: mvconvert --convert --profile \"MP3 Audio\" --output-dir ~/Music "
               "talk.mp4");
    text += QLatin1Char('\n');
    return text;
}

QString MvCommandLine::versionText() {
    // Name and version come from the application's static properties, which must be set before
    // this call.
    return QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                         QCoreApplication::applicationVersion());
}

bool MvCommandLine::isHeadless(int argc, char** argv) {
    // Uses plain C strings only, so it can run before an application object exists. The list has
    // to follow the options by hand: a new mode without a window needs its name here, with one
    // dash and with two, as well as in setUp() and parse().
    static const char* const headless[] = {"--convert",  "--list-profiles",
                                           "--info",     "--help",
                                           "--help-all", "--version",
                                           "-convert",   "-list-profiles",
                                           "-info",      "-help",
                                           "-version",   "-h",
                                           "-v",         "-?"};
    // Starts at 1 because argv[0] is the program.
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // A lone "--" ends the options; what follows are paths, even one named "--convert".
        if (std::strcmp(arg, "--") == 0)
            return false;
        for (const char* name : headless) {
            const size_t length = std::strlen(name);
            // The name must end the argument or be followed by "=": "--info=a.mp4" matches,
            // "--information" does not. Reading arg[length] stays inside the string, because
            // strncmp() has just found that many equal characters.
            if (std::strncmp(arg, name, length) == 0 && (arg[length] == '\0' || arg[length] == '='))
                return true;
        }
    }
    return false;
}
