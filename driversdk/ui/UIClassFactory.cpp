#include "UIClassFactory.h"

#include "PTProvider.h"
#include "PrinterUI.h"

#include <new>

namespace Qvist {

namespace {

std::atomic<int32_t> lockCount{0};

// A new object of the kind asked for the interface: S_OK with the caller's reference, or the
// query's failure with the object gone. E_OUTOFMEMORY when it cannot be made.
template <class Object, class Interface> HRESULT makeFor(const IID& iid, void** object) {
    Object* made = nullptr;
    try {
        made = new Object();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    const HRESULT result = static_cast<Interface*>(made)->QueryInterface(iid, object);
    made->Release();
    return result;
}

} // namespace

HRESULT UIClassFactory::getClassObject(const IID& iid, void** object) {
    return makeFor<UIClassFactory, IClassFactory>(iid, object);
}

HRESULT UIClassFactory::QueryInterface(const IID& iid, void** object) {
    if (!object)
        return E_POINTER;
    if (!IsEqualGUID(iid, IID_IUnknown) && !IsEqualGUID(iid, IID_IClassFactory)) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    *object = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
}

ULONG UIClassFactory::AddRef() {
    return static_cast<ULONG>(++refCount_);
}

ULONG UIClassFactory::Release() {
    const int32_t count = --refCount_;
    if (count == 0)
        delete this;
    return count < 0 ? 0 : static_cast<ULONG>(count);
}

HRESULT UIClassFactory::CreateInstance(IUnknown* outer, const IID& iid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    // The driver UI object answers IUnknown and the UI plug-in interfaces; only what it refuses
    // goes to the print-ticket provider.
    const HRESULT ui = makeFor<PrinterUI, IPrintOemUI2>(iid, object);
    if (ui != E_NOINTERFACE)
        return ui;
    return makeFor<PTProvider, IPrintOemPrintTicketProvider>(iid, object);
}

HRESULT UIClassFactory::LockServer(BOOL lock) {
    if (lock)
        ++lockCount;
    else
        --lockCount;
    return S_OK;
}

int32_t UIClassFactory::serverLocks() {
    return lockCount.load();
}

} // namespace Qvist
