/*
 * Turns SIGTERM into an orderly quit of the Qt event loop through a self-pipe. The handler only
 * writes one byte into the pipe. A socket notifier on the read end wakes the event loop, which
 * drains the pipe and calls quit.
 */
#include "Signalende.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

int Rohr[2] = {-1, -1};

// async-signal-safe: write(2) and errno only
void Behandeln(int) {
    // errno is saved and restored so the interrupted code still sees its own value after write.
    const int fehler = errno;
    const char eins = 1;
    (void)!::write(Rohr[1], &eins, 1);
    errno = fehler;
}

} // namespace

void BeendenBeiSigterm() {
    if (Rohr[0] >= 0 || !QCoreApplication::instance())
        return;
    // Non-blocking, so the handler never blocks on a full pipe and the drain loop ends once the
    // pipe is empty.
    if (::pipe2(Rohr, O_CLOEXEC | O_NONBLOCK) != 0) {
        Rohr[0] = Rohr[1] = -1;
        return;
    }
    auto* melder =
        new QSocketNotifier(Rohr[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(melder, &QSocketNotifier::activated, melder, [] {
        char puffer[16];
        while (::read(Rohr[0], puffer, sizeof puffer) > 0) {
        }
        QCoreApplication::quit();
    });
    struct sigaction handlung {};
    handlung.sa_handler = Behandeln;
    sigemptyset(&handlung.sa_mask);
    handlung.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &handlung, nullptr);
}
