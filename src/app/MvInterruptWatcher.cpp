#include "MvInterruptWatcher.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Written by the signal handler, read on the GUI thread.
int g_pipe[2] = {-1, -1};
// The last stop signal that arrived, for a run that ends without a watcher.
volatile sig_atomic_t g_lastSignal = 0;

void onSignal(int signal) {
    g_lastSignal = signal;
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

void closePipe() {
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

} // namespace

bool MvInterruptWatcher::installHandlers() {
    if (g_pipe[0] >= 0)
        return true;
    if (::pipe(g_pipe) != 0)
        return false;
    for (int fd : g_pipe)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    sigset_t stops;
    sigemptyset(&stops);
    for (int signal : kStopSignals) {
        setHandler(signal, onSignal);
        sigaddset(&stops, signal);
    }
    // A program started with these signals blocked would never see them; one that came
    // while they were blocked arrives now, at the handler.
    ::sigprocmask(SIG_UNBLOCK, &stops, nullptr);
    return true;
}

void MvInterruptWatcher::releaseHandlers() {
    if (g_pipe[0] < 0)
        return;
    for (int signal : kStopSignals)
        setHandler(signal, SIG_DFL);
    closePipe();
    // A stop signal that came while nobody watched ends the program as it would have.
    if (const int signal = g_lastSignal; signal != 0) {
        g_lastSignal = 0;
        ::raise(signal);
    }
}

MvInterruptWatcher::MvInterruptWatcher(QObject* parent)
    : QObject(parent) {
    if (s_watching || !installHandlers())
        return;
    s_watching = true;
    // A signal that came before the watcher is still in the pipe: it is read as soon as the
    // event loop runs.
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &MvInterruptWatcher::onReadable);
}

MvInterruptWatcher::~MvInterruptWatcher() {
    if (!m_notifier)
        return;
    for (int signal : kStopSignals)
        setHandler(signal, SIG_DFL);
    delete m_notifier;
    closePipe();
    s_watching = false;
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
