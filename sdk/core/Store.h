// The random-access byte container behind a backing store.
#pragma once
#include "core/RefCount.h"

#include <cstddef>
#include <cstdint>

namespace Qvist {

class Store : public RefCount {
public:
    Store() = default;
    ~Store() override = default;

    // Makes the store ready for use; sets `initialised` when it succeeds.
    virtual void init() = 0;
    // Releases what init acquired and clears `initialised`.
    virtual void shutdown() = 0;
    // Copies up to len bytes from the position, advances, returns the count.
    virtual size_t read(void* data, size_t len) = 0;
    // Copies the bytes to the position, advances, returns the count written.
    virtual size_t write(const void* data, size_t len) = 0;
    // Moves the position; origin 0 from the start, 1 from the position, 2 from the end.
    virtual int32_t seek(int32_t offset, int32_t origin) = 0;
    virtual size_t tell() = 0;
    virtual size_t size() = 0;

    bool initialised() const { return initialised_; }

protected:
    void setInitialised(bool value) { initialised_ = value; }

private:
    bool initialised_ = false;
};

} // namespace Qvist
