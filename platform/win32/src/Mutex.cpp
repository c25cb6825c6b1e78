// Mutexes: recursive per thread, abandoned when the holder ends without releasing. A named
// mutex is also held across processes through a lock file.
#include "LockFile.h"
#include "Waitable.h"

#include "processthreadsapi.h"
#include "synchapi.h"

#include <algorithm>
#include <vector>

namespace QvWin32 {
namespace {

class Mutex : public Waitable, public std::enable_shared_from_this<Mutex> {
public:
    explicit Mutex(std::unique_ptr<LockFile> file) : file_(std::move(file)) {}
    ~Mutex() override {
        // Destruction while owned counts as a clean release, so the next process to take the lock
        // is not told of a death.
        if (owner_ && file_)
            file_->unlock(false);
    }
    std::optional<DWORD> tryAcquire(DWORD tid) override;
    void undoAcquire(DWORD tid) override { release(tid); }
    // Another process releases the file lock without notifying this process's waiters, so a mutex
    // with a file has to be tried again from time to time.
    bool needsPolling() const override { return file_ != nullptr; }
    bool release(DWORD tid);
    void ownerEnded(DWORD tid);

private:
    std::unique_ptr<LockFile> file_;
    DWORD owner_ = 0;
    DWORD count_ = 0;
    // Set only for mutexes without a file; with one, the mark in the file carries this across
    // processes.
    bool abandoned_ = false;
};

// The mutexes a thread holds, so that its end can abandon them.
struct HeldMutexes {
    // Weak, so that this list does not keep a mutex alive; expired entries are skipped at thread
    // end and swept out by release.
    std::vector<std::weak_ptr<Mutex>> held;
    DWORD tid = 0;
    ~HeldMutexes() { abandonMutexesOfThisThread(); }
};
thread_local HeldMutexes heldMutexes;

std::optional<DWORD> Mutex::tryAcquire(DWORD tid) {
    // Recursion has to be settled before the file is touched: a second tryLock by the holder would
    // succeed, read its own '1' and report an abandoned mutex.
    if (owner_ == tid) {
        ++count_;
        return WAIT_OBJECT_0;
    }
    if (owner_ != 0)
        return std::nullopt;
    bool abandoned = abandoned_;
    if (file_) {
        auto previousDied = file_->tryLock();
        if (!previousDied)
            return std::nullopt;
        abandoned = abandoned || *previousDied;
    }
    // Cleared on acquisition, so only the first owner after an abandonment gets WAIT_ABANDONED.
    abandoned_ = false;
    owner_ = tid;
    count_ = 1;
    heldMutexes.tid = tid;
    heldMutexes.held.push_back(weak_from_this());
    return abandoned ? WAIT_ABANDONED : WAIT_OBJECT_0;
}

// Undoes one acquisition; after three by the same thread, only the third release frees the mutex
// and its file. It edits the calling thread's held list, so it must run on the owner's thread.
bool Mutex::release(DWORD tid) {
    if (owner_ != tid || count_ == 0)
        return false;
    if (--count_ == 0) {
        owner_ = 0;
        if (file_)
            file_->unlock(false);
        auto& held = heldMutexes.held;
        held.erase(std::remove_if(held.begin(), held.end(),
                                  [this](const std::weak_ptr<Mutex>& w) {
                                      auto m = w.lock();
                                      return !m || m.get() == this;
                                  }),
                   held.end());
    }
    return true;
}

// Drops all recursion levels at once. The file is unlocked with its mark left at '1', which tells
// the next holder in whichever process.
void Mutex::ownerEnded(DWORD tid) {
    if (owner_ != tid)
        return;
    owner_ = 0;
    count_ = 0;
    if (file_)
        file_->unlock(true);
    else
        abandoned_ = true;
}

} // namespace

void abandonMutexesOfThisThread() {
    if (heldMutexes.held.empty())
        return;
    WaitState& ws = waitState();
    {
        std::lock_guard<std::mutex> lock(ws.lock);
        for (auto& w : heldMutexes.held) {
            if (auto m = w.lock())
                m->ownerEnded(heldMutexes.tid);
        }
        heldMutexes.held.clear();
    }
    // Waiters are woken after the lock is dropped, so that they can take it and try the freed
    // mutexes.
    ws.changed.notify_all();
}

} // namespace QvWin32

using namespace QvWin32;

extern "C" HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCWSTR name) {
    bool named = name && *name;
    HANDLE h = createNamed<Mutex>(name, [&]() -> std::shared_ptr<Mutex> {
        std::unique_ptr<LockFile> file;
        if (named && !(file = LockFile::open(name)))
            return nullptr;
        return std::make_shared<Mutex>(std::move(file));
    });
    // Initial ownership applies only to a newly made mutex; the creation's last error is put back
    // after the wait, which may change it.
    if (h && initialOwner && GetLastError() != ERROR_ALREADY_EXISTS) {
        DWORD error = GetLastError();
        WaitForSingleObject(h, INFINITE);
        SetLastError(error);
    }
    return h;
}

extern "C" BOOL ReleaseMutex(HANDLE handle) {
    auto mutex = HandleTable::get<Mutex>(handle);
    if (!mutex)
        return FALSE;
    WaitState& ws = waitState();
    bool released;
    {
        std::lock_guard<std::mutex> lock(ws.lock);
        released = mutex->release(GetCurrentThreadId());
    }
    if (!released) {
        SetLastError(ERROR_NOT_OWNER);
        return FALSE;
    }
    ws.changed.notify_all();
    return TRUE;
}
