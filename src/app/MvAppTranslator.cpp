#include "MvAppTranslator.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool MvAppTranslator::install(QCoreApplication& app, const QLocale& locale) {
    // Qt's own texts (buttons of standard dialogs, command-line help) when they are installed.
    auto* qt = new QTranslator(&app);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;

    auto* own = new QTranslator(&app);
    if (own->load(locale, QStringLiteral("mvconvert"), QStringLiteral("_"),
                  QStringLiteral(":/i18n"))) {
        QCoreApplication::installTranslator(own);
        return true;
    }
    delete own;
    return false;
}
