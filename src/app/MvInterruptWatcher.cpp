#include "MvInterruptWatcher.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Written by the signal handler, read on the GUI thread.
int g_pipe[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    // Only async-signal-safe calls here; a full pipe just drops the byte.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
}

// The signals that end a run: each stops the conversion and removes its unfinished file.
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void setHandler(int signal, void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

} // namespace

MvInterruptWatcher::MvInterruptWatcher(QObject* parent)
    : QObject(parent) {
    if (g_pipe[0] >= 0 || ::pipe(g_pipe) != 0)
        return;
    for (int fd : g_pipe)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &MvInterruptWatcher::onReadable);
    for (int signal : kStopSignals)
        setHandler(signal, onSignal);
}

MvInterruptWatcher::~MvInterruptWatcher() {
    if (!m_notifier)
        return;
    for (int signal : kStopSignals)
        setHandler(signal, SIG_DFL);
    delete m_notifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void MvInterruptWatcher::onReadable() {
    char buffer[16];
    while (::read(g_pipe[0], buffer, sizeof(buffer)) > 0) {
    }
    if (m_interrupted)
        return;
    m_interrupted = true;
    // A second Ctrl+C ends the process at once.
    setHandler(SIGINT, SIG_DFL);
    emit interrupted();
}
