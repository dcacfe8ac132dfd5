#include "MvConsole.h"

#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace {

// Set once a stream failed; written on the GUI thread only.
bool g_outBroken = false;
bool g_errBroken = false;

void write(FILE* stream, bool& broken, const QString& text) {
    if (broken)
        return;
    // Line breaks and tabs of our own texts stay; any other control character (from a name
    // that reached the text unescaped) is shown, never sent to the terminal.
    QString safe;
    safe.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool control =
            (u < 0x20 && u != '\n' && u != '\t') || u == 0x7f || (u >= 0x80 && u < 0xa0);
        safe += control ? MvConsole::printable(QString(c)) : QString(c);
    }
    QByteArray bytes = safe.toLocal8Bit();
    if (!bytes.endsWith('\n'))
        bytes.append('\n');
    // SIGPIPE is ignored by the application: a reader that went away shows as an error here.
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) != size_t(bytes.size()) ||
        std::fflush(stream) != 0) {
        broken = true;
        std::clearerr(stream);
    }
}

} // namespace

void MvConsole::out(const QString& text) {
    write(stdout, g_outBroken, text);
}

void MvConsole::err(const QString& text) {
    write(stderr, g_errBroken, text);
}

QString MvConsole::printable(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\t')
            result += QLatin1String("\\t");
        else if (u == '\r')
            result += QLatin1String("\\r");
        else if (u == '\n')
            result += QLatin1String("\\n");
        else if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0))
            result +=
                QStringLiteral("\\x") + QString::number(u, 16).rightJustified(2, QLatin1Char('0'));
        else
            result += c;
    }
    return result;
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
