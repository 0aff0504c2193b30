#include "ui/app/EndSignals.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>

#include "ui/MainFrm.h"
#include "ui/recovery/RecoveryFile.h"

namespace {

int signalPipe[2] = {-1, -1};
RecoveryFile* liveRecovery = nullptr;

void OnSignal(int number) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

// exit() from the platform, when the display is gone: the window thread is
// still inside the event loop, so the writer thread is still there to wait for.
void AtExit() {
    if (liveRecovery) liveRecovery->flushForEnd();
}

}  // namespace

void KeepCopyAtOutsideEnds(TFrmMain& window, RecoveryFile& recovery) {
    liveRecovery = &recovery;
    QObject::connect(&recovery, &QObject::destroyed, [] { liveRecovery = nullptr; });
    static bool atExitSet = false;
    if (!atExitSet) atExitSet = std::atexit(AtExit) == 0;

    if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &recovery);
    QObject::connect(notifier, &QSocketNotifier::activated, &recovery, [&window, &recovery] {
        unsigned char number = 0;
        if (::read(signalPipe[0], &number, 1) != 1) return;
        // The program as last shown, then on disk; the copy stays for the next
        // start. A disk that hangs keeps the last durable copy instead.
        recovery.noteChange(window.state());
        recovery.flushForEnd();
        // Ended by the signal, as without a handler, so the parent sees why.
        std::signal(number, SIG_DFL);
        std::raise(number);
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(number, &action, nullptr);
}
