#pragma once

#include "MvAppOptions.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// Turns the arguments of mvconvert into MvAppOptions. A usage error leaves a readable reason
// in error(); the caller prints it with the hint to --help and exits with MvExit_UsageError.
class MvCommandLine {
    Q_DECLARE_TR_FUNCTIONS(MvCommandLine)

public:
    // `stdinIsTerminal`: whether someone can answer questions on the terminal; without one,
    // --on-conflict ask is refused.
    explicit MvCommandLine(bool stdinIsTerminal);

    // `arguments` as QCoreApplication::arguments() gives them (the program first). Relative
    // paths are made absolute against `workingDir`.
    bool parse(const QStringList& arguments, const QString& workingDir);

    const MvAppOptions& options() const { return m_options; }
    QString error() const { return m_error; }
    QString helpText() const;
    static QString versionText();

    // Whether these raw arguments ask for a run without a window (no display needed).
    static bool isHeadless(int argc, char** argv);

private:
    bool fail(const QString& error);

    bool m_stdinIsTerminal = false;
    MvAppOptions m_options;
    QString m_error;
};
