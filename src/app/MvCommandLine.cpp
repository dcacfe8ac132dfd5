#include "MvCommandLine.h"

#include "MvAppSettings.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>

#include <cstring>

namespace {

struct Options {
    QCommandLineOption convert{QStringLiteral("convert")};
    QCommandLineOption profile{QStringLiteral("profile")};
    QCommandLineOption outputDir{QStringLiteral("output-dir")};
    QCommandLineOption onConflict{QStringLiteral("on-conflict")};
    QCommandLineOption requireAudio{QStringLiteral("require-audio")};
    QCommandLineOption listProfiles{QStringLiteral("list-profiles")};
    QCommandLineOption info{QStringLiteral("info")};
    QCommandLineOption jobs{QStringLiteral("jobs")};
};

// Fills the parser with every option, their descriptions translated at the time of the call.
void setUp(QCommandLineParser& parser, Options& o) {
    parser.setApplicationDescription(MvCommandLine::tr(
        "Converts video and audio files with output profiles. Without --convert the window "
        "opens with the given files and folders added."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    o.convert.setDescription(MvCommandLine::tr(
        "Convert the given files and folders without a window, print the progress and a "
        "summary, and exit."));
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
    o.jobs.setValueName(MvCommandLine::tr("n"));
    o.jobs.setDescription(MvCommandLine::tr(
        "Convert up to n items side by side (1 = one after another; default: as many as keep "
        "this machine's cores busy)."));
    parser.addOptions({o.convert, o.profile, o.outputDir, o.onConflict, o.requireAudio, o.jobs,
                       o.listProfiles, o.info});
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("paths"),
                                 MvCommandLine::tr("Files and folders to add."),
                                 MvCommandLine::tr("[path...]"));
}

QString absolute(const QString& path, const QString& workingDir) {
    return QDir::cleanPath(QDir(workingDir).absoluteFilePath(path));
}

} // namespace

MvCommandLine::MvCommandLine(bool stdinIsTerminal)
    : m_stdinIsTerminal(stdinIsTerminal) {}

bool MvCommandLine::fail(const QString& error) {
    m_error = error;
    return false;
}

bool MvCommandLine::parse(const QStringList& arguments, const QString& workingDir) {
    m_options = MvAppOptions();
    m_error.clear();
    QCommandLineParser parser;
    Options o;
    setUp(parser, o);
    if (!parser.parse(arguments))
        return fail(parser.errorText());

    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        m_options.mode = MvAppOptions::Help;
        return true;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        m_options.mode = MvAppOptions::Version;
        return true;
    }

    const int modes = int(parser.isSet(o.convert)) + int(parser.isSet(o.listProfiles)) +
                      int(parser.isSet(o.info));
    if (modes > 1)
        return fail(tr("Choose only one of --convert, --list-profiles and --info."));

    for (const QString& path : parser.positionalArguments())
        m_options.paths.append(absolute(path, workingDir));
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

    if (parser.isSet(o.onConflict)) {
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
        if (m_options.onConflict == MvOnConflict::Ask && !m_stdinIsTerminal)
            return fail(tr("--on-conflict ask needs a terminal to ask on; use rename or "
                           "overwrite."));
    }

    if (parser.isSet(o.jobs)) {
        bool ok = false;
        const int jobs = parser.value(o.jobs).trimmed().toInt(&ok);
        if (!ok || jobs < 1 || jobs > MvAppSettings::kMaxParallelJobs)
            return fail(
                tr("--jobs needs a whole number from 1 to %1, not \"%2\".")
                    .arg(QString::number(MvAppSettings::kMaxParallelJobs), parser.value(o.jobs)));
        if (!parser.isSet(o.convert))
            return fail(tr("--jobs only applies with --convert; the window has its own setting."));
        m_options.jobs = jobs;
    }

    if (parser.isSet(o.listProfiles)) {
        if (!m_options.paths.isEmpty())
            return fail(tr("--list-profiles takes no files."));
        m_options.mode = MvAppOptions::ListProfiles;
        return true;
    }
    if (parser.isSet(o.info)) {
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
        if (m_options.paths.isEmpty())
            return fail(tr("--convert needs at least one file or folder."));
        m_options.mode = MvAppOptions::Convert;
        return true;
    }
    m_options.mode = MvAppOptions::Window;
    return true;
}

QString MvCommandLine::helpText() const {
    QCommandLineParser parser;
    Options o;
    setUp(parser, o);
    QString text = parser.helpText();
    text += QLatin1Char('\n');
    text += tr("Exit status: 0 when every item was converted, 1 when an item was refused, "
               "failed or cancelled, 2 when the command line cannot be used.");
    text += QLatin1Char('\n');
    text += tr("Example: mvconvert --convert --profile \"MP3 Audio\" --output-dir ~/Music "
               "talk.mp4");
    text += QLatin1Char('\n');
    return text;
}

QString MvCommandLine::versionText() {
    return QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                         QCoreApplication::applicationVersion());
}

bool MvCommandLine::isHeadless(int argc, char** argv) {
    static const char* const headless[] = {"--convert",  "--list-profiles",
                                           "--info",     "--help",
                                           "--help-all", "--version",
                                           "-convert",   "-list-profiles",
                                           "-info",      "-help",
                                           "-version",   "-h",
                                           "-v",         "-?"};
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--") == 0)
            return false;
        for (const char* name : headless) {
            const size_t length = std::strlen(name);
            if (std::strncmp(arg, name, length) == 0 && (arg[length] == '\0' || arg[length] == '='))
                return true;
        }
    }
    return false;
}
