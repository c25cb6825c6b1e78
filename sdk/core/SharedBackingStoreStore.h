// A store that is a window onto a range of another backing store, so that part of one stream
// can be handed out as a stream of its own.
#pragma once
#include "core/BackingStore.h"
#include "core/SmartPtr.h"
#include "core/Store.h"

namespace Qvist {

class SharedBackingStoreStore : public Store {
public:
    // A length of (size_t)-1 reaches to the shared stream's current end.
    SharedBackingStoreStore(SmartPtr<BackingStore> shared, size_t offset, size_t length);

    void init() override { setInitialised(true); }
    void shutdown() override;
    size_t read(void* data, size_t len) override;
    // Writes at the shared stream's position, never past the window's end.
    size_t write(const void* data, size_t len) override;
    // Origin 2 counts back from the window's end; any other origin is from the window's start.
    // Returns the new window position.
    int32_t seek(int32_t offset, int32_t origin) override;
    size_t tell() override;
    size_t size() override { return length_; }

private:
    size_t room();

    SmartPtr<BackingStore> shared_;
    size_t offset_;
    size_t length_;
};

} // namespace Qvist
