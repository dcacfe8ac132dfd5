#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

// Installs the translation of the application's own texts (and Qt's, when installed) for a
// locale; the catalogues of the application are built in under :/i18n.
class MvAppTranslator {
public:
    // True when a catalogue of the application was found for the locale and installed.
    static bool install(QCoreApplication& app, const QLocale& locale = QLocale());
};
