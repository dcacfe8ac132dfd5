#pragma once

#include <QString>

// Lines for the terminal: standard output for progress and results, standard error for
// problems. Each call writes whole lines and flushes, so output interleaves correctly with
// the engine's own messages. A stream that cannot be written any more (a closed pipe, a
// closed terminal) is given up silently: the work goes on without its lines.
class MvConsole {
public:
    static void out(const QString& text);
    static void err(const QString& text);
    // Reads one line from standard input; false at its end.
    static bool readLine(QString& line);
    static bool stdinIsTerminal();
    // Control characters of a text shown on the terminal (names may hold ESC, CR, ...) as
    // visible escapes, so that a name cannot move the cursor or recolour the terminal.
    static QString printable(const QString& text);
};
