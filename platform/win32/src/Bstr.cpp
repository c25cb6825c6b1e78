// Automation strings on the process heap, laid out as on Windows: the byte count, the units,
// one terminating unit; and the variants that carry them.
#include "oleauto.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The count word before the first unit.
uint32_t* countOf(BSTR text) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(text) - sizeof(uint32_t));
}

// The count sits right before the units, so the units keep their alignment when the block
// starts with padding up to one unit's size.
constexpr size_t kPrefix = sizeof(OLECHAR) > sizeof(uint32_t) ? sizeof(OLECHAR) : sizeof(uint32_t);

} // namespace

extern "C" BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
    const size_t bytes = kPrefix + (static_cast<size_t>(length) + 1) * sizeof(OLECHAR);
    char* block = static_cast<char*>(std::calloc(1, bytes));
    if (!block)
        return nullptr;
    BSTR units = reinterpret_cast<BSTR>(block + kPrefix);
    *countOf(units) = static_cast<uint32_t>(length * 2); // bytes of UTF-16
    if (text)
        std::memcpy(units, text, length * sizeof(OLECHAR));
    return units;
}

extern "C" BSTR SysAllocString(const OLECHAR* text) {
    if (!text)
        return nullptr;
    UINT length = 0;
    while (text[length])
        ++length;
    return SysAllocStringLen(text, length);
}

extern "C" void SysFreeString(BSTR text) {
    if (text)
        std::free(reinterpret_cast<char*>(text) - kPrefix);
}

extern "C" UINT SysStringLen(BSTR text) {
    return text ? *countOf(text) / 2 : 0;
}

extern "C" void VariantInit(VARIANT* value) {
    value->vt = VT_EMPTY;
    value->wReserved1 = value->wReserved2 = value->wReserved3 = 0;
    value->bstrVal = nullptr;
}

extern "C" HRESULT VariantClear(VARIANT* value) {
    if (!value)
        return E_INVALIDARG;
    if (value->vt == VT_BSTR)
        SysFreeString(value->bstrVal);
    VariantInit(value);
    return S_OK;
}
