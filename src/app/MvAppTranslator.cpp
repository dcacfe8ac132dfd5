#include "MvAppTranslator.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QSet>
#include <QTranslator>

bool MvAppTranslator::install(QCoreApplication& app, const QLocale& locale) {
    // Qt's own texts (buttons of standard dialogs, command-line help) when they are installed.
    auto* qt = new QTranslator(&app);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;

    // One catalogue per area (the application, each library folder); every area that has
    // one for this locale is installed.
    QSet<QString> areas;
    const QStringList files = QDir(QStringLiteral(":/i18n")).entryList({QStringLiteral("*.qm")});
    for (const QString& file : files)
        areas.insert(file.left(file.lastIndexOf(QLatin1Char('_'))));
    bool installed = false;
    for (const QString& area : std::as_const(areas)) {
        auto* own = new QTranslator(&app);
        if (own->load(locale, area, QStringLiteral("_"), QStringLiteral(":/i18n"))) {
            QCoreApplication::installTranslator(own);
            installed = true;
        } else {
            delete own;
        }
    }
    return installed;
}
