// Where a whole byte stream is kept between uses: `read` gives the complete stored content,
// `write` replaces it.
#pragma once
#include "core/BackingStore.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"

namespace Qvist::Services {

class BackingStoreIO : public RefCount {
public:
    BackingStoreIO() = default;
    ~BackingStoreIO() override;
    virtual SmartPtr<BackingStore> read() = 0;
    virtual void write(SmartPtr<BackingStore> store) = 0;
    virtual void close();
};

} // namespace Qvist::Services
