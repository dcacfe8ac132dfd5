/*
 * Prepares the environment before QApplication exists, then sets up and runs it.
 */
#include "MvAppLaunch.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    MvAppLaunch::prepareEnvironment(argc, argv);
    QApplication app(argc, argv);
    MvAppLaunch::setUp(app);
    return MvAppLaunch::run(app);
}
