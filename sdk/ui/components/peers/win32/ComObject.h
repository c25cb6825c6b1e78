// The part every COM object of the framework shares: its own reference count (the creator's
// first AddRef makes it 1, the last Release deletes it), QueryInterface for IUnknown and its one
// interface, and a record of the objects alive, so that a leaked one can be named.
#pragma once
#include "ole2.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qvist::XUL {

class ComObjects {
public:
    // "CIDataObject 0x..." for each object alive now, in no particular order.
    static std::vector<std::string> live();
    static void add(const void* object, const char* name);
    static void remove(const void* object);
};

template <class Interface> class ComObject : public Interface {
public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT QueryInterface(const IID& iid, void** out) override {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (!IsEqualGUID(iid, IID_IUnknown) && !IsEqualGUID(iid, interfaceId_))
            return E_NOINTERFACE;
        *out = static_cast<Interface*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override {
        ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    ComObject(const IID& interfaceId, const char* name) : interfaceId_(interfaceId) {
        ComObjects::add(this, name);
    }
    virtual ~ComObject() { ComObjects::remove(this); }

private:
    const IID& interfaceId_;
    ULONG references_ = 0;
};

} // namespace Qvist::XUL
