#include "MvAppLaunch.h"
#include "MvInterruptWatcher.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // Before anything else: a stop signal that comes while the program starts is handled as
    // one that comes later.
    MvInterruptWatcher::installHandlers();
    MvAppLaunch::prepareEnvironment(argc, argv);
    QApplication app(argc, argv);
    MvAppLaunch::setUp(app);
    return MvAppLaunch::run(app);
}
