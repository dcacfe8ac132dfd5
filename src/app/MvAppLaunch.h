#pragma once

class QApplication;

// Start-up of mvconvert, split around the creation of the application object so that
// main() stays a few lines.
class MvAppLaunch {
public:
    // Before the application object exists: a run without a window (--convert, --info, ...)
    // needs no display, so it uses the offscreen platform unless one was chosen.
    static void prepareEnvironment(int argc, char** argv);
    // Names, version, icon and the translation for the system locale.
    static void setUp(QApplication& app);
    // Parses the command line and does what it asks; the exit status.
    static int run(QApplication& app);
};
