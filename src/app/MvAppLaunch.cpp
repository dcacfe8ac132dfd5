#include "MvAppLaunch.h"

#include "MvAppTranslator.h"
#include "MvCommandLine.h"
#include "MvConsole.h"
#include "MvDiscInfo.h"
#include "MvHeadlessConvert.h"
#include "MvInterruptWatcher.h"
#include "MvMainWindow.h"
#include "MvMediaInfoJson.h"
#include "MvProfileLookup.h"
#include "MvProfileModel.h"
#include "MvTaskListStore.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

#include <clocale>
#include <csignal>
#include <cstdlib>

namespace {

// Set when the window was asked for on a machine without a display.
bool g_noDisplay = false;

bool hasEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

class MvAppLaunchTexts {
    Q_DECLARE_TR_FUNCTIONS(MvAppLaunch)
};

} // namespace

// Outside any namespace: the resource initialiser is declared where it is used.
static void initResources() {
    Q_INIT_RESOURCE(mvconvert);
}

void MvAppLaunch::prepareEnvironment(int argc, char** argv) {
    if (hasEnv("QT_QPA_PLATFORM"))
        return;
    const bool headless = MvCommandLine::isHeadless(argc, argv);
    g_noDisplay = !headless && !hasEnv("DISPLAY") && !hasEnv("WAYLAND_DISPLAY");
    // Without a display the platform plugin of the desktop would abort the process; the
    // offscreen one lets us say what to do instead.
    if (headless || g_noDisplay)
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void MvAppLaunch::setUp(QApplication& app) {
    // Qt took the C library's locale from the environment; numbers the libraries read and
    // write (FFmpeg's options, libcue, the encoders) keep '.' as the decimal point. Qt's own
    // number formatting follows QLocale and stays German under a German locale.
    std::setlocale(LC_NUMERIC, "C");
    // A reader that closes the pipe (mvconvert --convert ... | head) stops the lines, not
    // the conversion: writes then fail with EPIPE instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    initResources();
    QApplication::setApplicationName(QStringLiteral("mvconvert"));
    QApplication::setApplicationDisplayName(QStringLiteral("mvconvert"));
    QApplication::setApplicationVersion(QStringLiteral(MV_APP_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("mvconvert"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/mvconvert/mvconvert.svg")));
    MvAppTranslator::install(app);
}

int MvAppLaunch::run(QApplication& app) {
    MvCommandLine commandLine(MvConsole::stdinIsTerminal());
    const bool parsed = commandLine.parse(QApplication::arguments(), QDir::currentPath());
    // Only a conversion and the window watch for stop signals; every other run ends by
    // itself, and a signal takes its default action there.
    const MvAppOptions::Mode mode = commandLine.options().mode;
    if (!parsed || (mode != MvAppOptions::Convert && mode != MvAppOptions::Window))
        MvInterruptWatcher::releaseHandlers();
    if (!parsed) {
        MvConsole::err(commandLine.error());
        MvConsole::err(MvAppLaunchTexts::tr("Run \"mvconvert --help\" to see the options."));
        return MvExit_UsageError;
    }
    const MvAppOptions& options = commandLine.options();
    switch (options.mode) {
    case MvAppOptions::Help:
        MvConsole::out(commandLine.helpText());
        return MvExit_Success;
    case MvAppOptions::Version:
        MvConsole::out(MvCommandLine::versionText());
        return MvExit_Success;
    case MvAppOptions::ListProfiles: {
        MvProfileModel profiles;
        MvConsole::out(MvProfileLookup::listing(&profiles));
        return MvExit_Success;
    }
    case MvAppOptions::Info: {
        QByteArray json;
        QString error;
        // A disc is described as a conversion sees it: its titles, not its files.
        const bool disc = MvDiscInfo::isDisc(options.infoPath);
        if (!(disc ? MvDiscInfo::describe(options.infoPath, json, error)
                   : MvMediaInfoJson::describe(options.infoPath, json, error))) {
            MvConsole::err(error);
            return MvExit_Failure;
        }
        MvConsole::out(QString::fromUtf8(json));
        return MvExit_Success;
    }
    case MvAppOptions::Convert:
        return MvHeadlessConvert(options).exec();
    case MvAppOptions::Window:
        break;
    }

    if (g_noDisplay) {
        MvInterruptWatcher::releaseHandlers();
        MvConsole::err(MvAppLaunchTexts::tr(
            "No display is available to open the window. Use --convert to convert without a "
            "window; \"mvconvert --help\" shows how."));
        return MvExit_Failure;
    }
    // Watching before the window is made: a stop signal while the list is restored ends the
    // restore too.
    MvInterruptWatcher interrupt;
    MvMainWindow window;
    window.useSavedTaskList(MvTaskListStore::defaultPath());
    QString error;
    if (!window.applyOptions(options, error)) {
        MvConsole::err(error);
        return MvExit_UsageError;
    }
    // A stop signal ends the program the way closing the window does, without the question:
    // the conversion is cancelled and its unfinished file removed.
    QObject::connect(&interrupt, &MvInterruptWatcher::interrupted, &window, [&window] {
        window.stopForExit();
        // Not quit(): that asks every window to close first, and a progress dialog that is
        // up (a restore's) refuses, which would cancel the quit.
        QCoreApplication::exit(0);
    });
    // A signal read while the window was made (its start turns the event loop for a moment)
    // came before there was a loop to quit: the program ends here, as it would have there.
    if (interrupt.isInterrupted()) {
        window.stopForExit();
        return MvExit_Success;
    }
    window.show();
    return app.exec();
}
