#include "resources/IsolatedDecode.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace Qvist::IsolatedDecode {

namespace {

// An anonymous mapping shared with the children forked while it exists. Its pages are made at
// once, here: the child then finds each page instead of making it a fault at a time, and this
// process reads them without a fault.
class SharedBuffer {
public:
    explicit SharedBuffer(size_t bytes)
        : bytes_(bytes), data_(mmap(nullptr, bytes ? bytes : 1, PROT_READ | PROT_WRITE,
                                    MAP_SHARED | MAP_ANONYMOUS | MAP_POPULATE, -1, 0)) {}
    ~SharedBuffer() {
        if (data_ != MAP_FAILED)
            munmap(data_, bytes_ ? bytes_ : 1);
    }
    SharedBuffer(const SharedBuffer&) = delete;
    SharedBuffer& operator=(const SharedBuffer&) = delete;

    uint8_t* data() const { return data_ == MAP_FAILED ? nullptr : static_cast<uint8_t*>(data_); }

private:
    size_t bytes_;
    void* data_;
};

// In the child: a fault ends it by its signal, quietly, with no handler of the parent's (a
// sanitizer's report of the library's fault would read as a fault of this process).
void defaultFaultSignals() {
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

} // namespace

bool run(size_t bytes, const std::function<bool(uint8_t* shared)>& decode,
         const std::function<bool(const uint8_t* decoded)>& use) {
    SharedBuffer shared(bytes);
    if (!shared.data())
        return false;
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        defaultFaultSignals();
        _exit(decode(shared.data()) ? 0 : 1);
    }
    int status = 0;
    pid_t ended = -1;
    do
        ended = waitpid(child, &status, 0);
    while (ended < 0 && errno == EINTR);
    if (ended != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    return use(shared.data());
}

} // namespace Qvist::IsolatedDecode
