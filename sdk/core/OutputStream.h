// A byte sink: a raw write that each kind of stream supplies, a text write and a copy of a
// backing store on top of it, and a lock with which writers on several threads take turns.
#pragma once
#include "core/RefCount.h"
#include "core/Semaphore.h"
#include "core/SmartPtr.h"

#include <cstddef>
#include <string>

namespace Qvist {

class BackingStore;

class OutputStream : public RefCount {
public:
    OutputStream();
    ~OutputStream() override;

    virtual size_t write(const std::string& text);
    // The raw write: returns the number of bytes written.
    virtual size_t write(const char* data, size_t len) = 0;
    virtual void flush();

    // Copies `size` bytes of `source` from `offset` (all-ones: the rest of the source; from the
    // current position) in chunks of 4096 bytes. Returns the bytes written; a short raw
    // write ends the copy.
    size_t write(const SmartPtr<BackingStore>& source, size_t size, size_t offset);

    // Waits up to 30 seconds for the stream lock. False when the wait ran out: the caller
    // does not hold the lock then, must not write as if it did, and must not unlock.
    [[nodiscard]] bool lock();
    void unlock();

private:
    Semaphore lock_;
};

} // namespace Qvist
