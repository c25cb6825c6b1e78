// The root COM interface and the class factory.
#pragma once
#include "windef.h"
#include "winerror.h"

// Root of reference-counted objects whose other interfaces are found by id, and the factory
// interface that creates them; the order of the virtual methods fixes their table slots.
struct IUnknown {
    virtual HRESULT QueryInterface(const IID& iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    // Protected, so deleting through an interface pointer does not compile; holders call Release
    // instead. Being non-virtual, it adds no table slot.
    ~IUnknown() = default;
};

struct IClassFactory : public IUnknown {
    virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) = 0;
    virtual HRESULT LockServer(BOOL lock) = 0;

protected:
    ~IClassFactory() = default;
};

#ifdef __cplusplus
extern "C" {
#endif
extern const IID IID_IUnknown;
extern const IID IID_IClassFactory;
#ifdef __cplusplus
}
#endif
