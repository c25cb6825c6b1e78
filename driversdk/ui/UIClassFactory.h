// The class factory of the driver UI entry: makes the driver UI object, or the print-ticket
// provider for the provider's interface.
#pragma once
#include "core/Base.h"

#include <unknwn.h>

#include <atomic>
#include <cstdint>

namespace Qvist {

class UIClassFactory : public IClassFactory, public Base {
public:
    HRESULT QueryInterface(const IID& iid, void** object) override;
    ULONG AddRef() override;
    // Deletes the factory at the last reference.
    ULONG Release() override;
    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) override;
    HRESULT LockServer(BOOL lock) override;
    virtual ~UIClassFactory() = default;

    // A new factory asked for the interface: S_OK with the caller's reference, or the query's
    // failure with the factory gone; E_OUTOFMEMORY when none can be made.
    static HRESULT getClassObject(const IID& iid, void** object);

    // The count LockServer keeps; the library may unload while it is zero.
    static int32_t serverLocks();

private:
    std::atomic<int32_t> refCount_{1};
};

} // namespace Qvist
