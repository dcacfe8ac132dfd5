#include "MvConsole.h"

#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace {

void write(FILE* stream, const QString& text) {
    QByteArray bytes = text.toLocal8Bit();
    if (!bytes.endsWith('\n'))
        bytes.append('\n');
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

void MvConsole::out(const QString& text) {
    write(stdout, text);
}

void MvConsole::err(const QString& text) {
    write(stderr, text);
}

bool MvConsole::readLine(QString& line) {
    static QTextStream in(stdin);
    if (in.atEnd())
        return false;
    line = in.readLine();
    return !line.isNull();
}

bool MvConsole::stdinIsTerminal() {
    return ::isatty(STDIN_FILENO) == 1;
}
