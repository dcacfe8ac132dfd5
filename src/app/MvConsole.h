#pragma once

#include <QString>

// Lines for the terminal: standard output for progress and results, standard error for
// problems. Each call writes whole lines and flushes, so output interleaves correctly with
// the engine's own messages.
class MvConsole {
public:
    static void out(const QString& text);
    static void err(const QString& text);
    // Reads one line from standard input; false at its end.
    static bool readLine(QString& line);
    static bool stdinIsTerminal();
};
