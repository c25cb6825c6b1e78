/*
 * Forks a child that reports each finished run as one byte on a pipe, and kills it after the asked
 * number of bytes.
 */
#include "testing/KilledWriter.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace QvTesting {

bool killWriterAfter(unsigned completed, const std::function<void()>& write) {
    int ends[2];
    if (::pipe(ends) != 0)
        return false;
    const pid_t writer = ::fork();
    if (writer == 0) {
        ::close(ends[0]);
        for (;;) {
            write();
            const char done = 'x';
            if (::write(ends[1], &done, 1) != 1)
                ::_exit(1);
        }
    }
    ::close(ends[1]);
    bool running = writer > 0;
    for (unsigned n = 0; running && n < completed; ++n) {
        char done = 0;
        // The parent's write end is closed, so a child that ended early gives end of file here
        // instead of blocking.
        running = ::read(ends[0], &done, 1) == 1;
    }
    ::close(ends[0]);
    if (writer <= 0)
        return false;
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    // A child that exited by itself counts as failure.
    return running && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace QvTesting
