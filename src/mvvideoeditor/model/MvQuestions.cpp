/*
 * Holds the interface's out-of-line destructor and builds the translated overwrite question around
 * a path.
 */
#include "MvQuestions.h"

#include <QCoreApplication>

MvQuestions::~MvQuestions() = default;

QString MvQuestions::overwriteText(const QString& path) {
    return QCoreApplication::translate("MvQuestions",
                                       "File \"%1\" exists, Would you like to replace it?")
        .arg(path);
}
