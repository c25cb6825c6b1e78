// The print core stand-in.
#include "qvplatform/PrintCore.h"

extern "C" const IID IID_IPrintCoreHelper = {
    0xA89EC53E, 0x3905, 0x49C6, {0x9C, 0x1A, 0xC0, 0xA8, 0x81, 0x17, 0xFD, 0xB6}};
extern "C" const IID IID_IPrintCoreHelperPS = {
    0x5e1d0a02, 0x7c3b, 0x4f52, {0x9a, 0x61, 0x2d, 0x80, 0x14, 0x3e, 0x6b, 0x02}};

extern "C" const IID IID_IPrintOemUI = {
    0xC6A7A9D0, 0x774C, 0x11D1, {0x94, 0x7F, 0x00, 0xA0, 0xC9, 0x06, 0x40, 0xB8}};
extern "C" const IID IID_IPrintOemUI2 = {
    0x292515F9, 0xB54B, 0x489B, {0x92, 0x75, 0xBA, 0xB5, 0x68, 0x21, 0x39, 0x5E}};
extern "C" const IID IID_IPrintOemPrintTicketProvider = {
    0xBCF5E011, 0xF60A, 0x49FF, {0xAB, 0x2F, 0xE0, 0x6F, 0x4A, 0xBD, 0xF2, 0x81}};

namespace {
const IID kIUnknown = {0, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
}

namespace QvPlatform {

PrintCore::PrintCore(bool postScript) : postScript_(postScript) {}

HRESULT PrintCore::QueryInterface(const IID& iid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    const bool known = IsEqualGUID(iid, kIUnknown) || IsEqualGUID(iid, IID_IPrintCoreHelper) ||
                       (postScript_ && IsEqualGUID(iid, IID_IPrintCoreHelperPS));
    if (!known)
        return E_NOINTERFACE;
    AddRef();
    *object = static_cast<IPrintCoreHelperPS*>(this);
    return S_OK;
}

ULONG PrintCore::AddRef() {
    std::lock_guard<std::mutex> g(lock_);
    return ++references_;
}

ULONG PrintCore::Release() {
    ULONG left;
    {
        std::lock_guard<std::mutex> g(lock_);
        left = --references_;
    }
    if (left == 0)
        delete this;
    return left;
}

HRESULT PrintCore::GetOption(const DEVMODEW* devmode, DWORD size, LPCSTR feature, LPCSTR* option) {
    if (!feature || !option)
        return E_INVALIDARG;
    std::lock_guard<std::mutex> g(lock_);
    getCalls_.push_back({devmode, size, feature});
    auto found = options_.find(feature);
    if (found == options_.end())
        return E_FAIL;
    *option = found->second.c_str();
    return S_OK;
}

HRESULT PrintCore::SetOptions(const DEVMODEW* devmode, DWORD size, BOOL resolveConflicts,
                              const PRINT_FEATURE_OPTION* pairs, DWORD count, DWORD* written, DWORD* result) {
    if (count > 0 && !pairs)
        return E_INVALIDARG;
    std::lock_guard<std::mutex> g(lock_);
    SetOptionsCall call{devmode, size, resolveConflicts, {}};
    for (DWORD i = 0; i < count; ++i) {
        call.pairs.emplace_back(pairs[i].pszFeature ? pairs[i].pszFeature : "",
                                pairs[i].pszOption ? pairs[i].pszOption : "");
        options_[call.pairs.back().first] = call.pairs.back().second;
    }
    setCalls_.push_back(std::move(call));
    if (written)
        *written = count;
    if (result)
        *result = 0;
    return S_OK;
}

void PrintCore::setOption(const std::string& feature, const std::string& option) {
    std::lock_guard<std::mutex> g(lock_);
    options_[feature] = option;
}

ULONG PrintCore::references() const {
    std::lock_guard<std::mutex> g(lock_);
    return references_;
}

std::vector<PrintCore::SetOptionsCall> PrintCore::setOptionsCalls() const {
    std::lock_guard<std::mutex> g(lock_);
    return setCalls_;
}

std::vector<PrintCore::GetOptionCall> PrintCore::getOptionCalls() const {
    std::lock_guard<std::mutex> g(lock_);
    return getCalls_;
}

} // namespace QvPlatform
