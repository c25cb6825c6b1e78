// An output stream into a backing store, at the store's position.
#pragma once
#include "core/OutputStream.h"

namespace Qvist {

class BackingStoreOStream : public OutputStream {
public:
    BackingStoreOStream(SmartPtr<BackingStore> store);
    ~BackingStoreOStream() override;

    using OutputStream::write;
    size_t write(const char* data, size_t len) override;

private:
    SmartPtr<BackingStore> store_;
};

} // namespace Qvist
