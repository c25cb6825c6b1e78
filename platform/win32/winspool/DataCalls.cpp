// Entry points for printer data: typed values under a printer's keys ("PrinterDriverData" and
// the keys below it), or a print server's values on a server handle.
#include "ModuleSupport.h"
#include "SpoolText.h"

using namespace QvSpool;

namespace {

const wchar_t* const kDriverData = L"PrinterDriverData";

// The value a handle sees under `key`, left empty when it or its key does not exist.
DWORD lookup(const Handle& handle, const std::wstring& key, const std::wstring& name,
             std::optional<Value>& out) {
    return readWorld([&](const World& cw) {
        World& w = const_cast<World&>(cw);
        if (handle.kind == HandleKind::Server) {
            if (ServerRec* s = w.findServer(handle.server)) {
                for (auto& v : s->data) {
                    if (equalNoCase(v.first, name))
                        out = v.second;
                }
            }
        } else if (PrinterRec* p = w.findPrinter(handle.printer)) {
            DataKey* k = p->key(key);
            Value* v = k ? k->find(name) : nullptr;
            if (v)
                out = *v;
        }
    });
}

// Answers a read with the two-call size protocol: the type and needed size always, the data
// only into a buffer that holds it.
DWORD answer(const Value& v, LPDWORD pType, LPBYTE pData, DWORD nSize, LPDWORD pcbNeeded) {
    *pcbNeeded = static_cast<DWORD>(v.data.size());
    if (pType)
        *pType = v.type;
    if (nSize < v.data.size())
        return ERROR_MORE_DATA;
    if (!v.data.empty()) {
        if (!pData)
            return ERROR_INVALID_PARAMETER;
        std::memcpy(pData, v.data.data(), v.data.size());
    }
    return ERROR_SUCCESS;
}

DWORD getData(CallScope& call, HANDLE h, LPCWSTR key, LPCWSTR name, LPDWORD pType, LPBYTE pData, DWORD nSize,
              LPDWORD pcbNeeded) {
    HandlePtr handle = openHandle(h, call, false);
    if (!handle || (handle->kind != HandleKind::Printer && handle->kind != HandleKind::Server))
        return call.result<DWORD>(ERROR_INVALID_HANDLE);
    if (auto e = call.injected(text(name)))
        return call.result(*e);
    if (!key || !*key || !pcbNeeded)
        return call.result<DWORD>(ERROR_INVALID_PARAMETER);
    std::optional<Value> v;
    if (DWORD error = lookup(*handle, key, text(name), v))
        return call.result(error);
    if (!v)
        return call.result<DWORD>(ERROR_FILE_NOT_FOUND);
    return call.result(answer(*v, pType, pData, nSize, pcbNeeded));
}

DWORD setData(CallScope& call, HANDLE h, LPCWSTR key, LPCWSTR name, DWORD type, LPBYTE pData, DWORD cbData) {
    HandlePtr handle = openHandle(h, call, false);
    if (!handle || (handle->kind != HandleKind::Printer && handle->kind != HandleKind::Server))
        return call.result<DWORD>(ERROR_INVALID_HANDLE);
    if (auto e = call.injected(text(name)))
        return call.result(*e);
    if (!key || !*key || (!pData && cbData))
        return call.result<DWORD>(ERROR_INVALID_PARAMETER);
    if (!handle->canAdminister())
        return call.result<DWORD>(ERROR_ACCESS_DENIED);
    Value value{type, pData ? Bytes(pData, pData + cbData) : Bytes()};
    DWORD error = ERROR_SUCCESS;
    const DWORD stateError = writeWorld([&](World& w) {
        if (handle->kind == HandleKind::Server) {
            ServerRec& s = w.server(handle->server);
            for (auto& v : s.data) {
                if (equalNoCase(v.first, text(name))) {
                    v.second = value;
                    return;
                }
            }
            s.data.emplace_back(text(name), value);
        } else if (PrinterRec* p = w.findPrinter(handle->printer)) {
            p->makeKey(key).set(text(name), value);
        } else {
            error = ERROR_INVALID_HANDLE;
        }
    });
    if (stateError)
        return call.result(stateError);
    return call.result(error);
}

DWORD deleteData(CallScope& call, HANDLE h, LPCWSTR key, LPCWSTR name) {
    HandlePtr handle = openHandle(h, call);
    if (!handle)
        return call.result<DWORD>(ERROR_INVALID_HANDLE);
    if (auto e = call.injected(text(name)))
        return call.result(*e);
    if (!key || !*key)
        return call.result<DWORD>(ERROR_INVALID_PARAMETER);
    if (!handle->canAdminister())
        return call.result<DWORD>(ERROR_ACCESS_DENIED);
    DWORD error = ERROR_FILE_NOT_FOUND;
    const DWORD stateError = writeWorld([&](World& w) {
        PrinterRec* p = w.findPrinter(handle->printer);
        DataKey* k = p ? p->key(key) : nullptr;
        if (k && k->remove(text(name)))
            error = ERROR_SUCCESS;
    });
    if (stateError)
        return call.result(stateError);
    return call.result(error);
}

} // namespace

extern "C" DWORD WINAPI GetPrinterDataW(HANDLE hPrinter, LPWSTR pValueName, LPDWORD pType, LPBYTE pData,
                                        DWORD nSize, LPDWORD pcbNeeded) {
    CallScope call("GetPrinterDataW", recordNameOf(hPrinter), hPrinter);
    return getData(call, hPrinter, kDriverData, pValueName, pType, pData, nSize, pcbNeeded);
}

extern "C" DWORD WINAPI GetPrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPCWSTR pValueName,
                                          LPDWORD pType, LPBYTE pData, DWORD nSize, LPDWORD pcbNeeded) {
    CallScope call("GetPrinterDataExW", recordNameOf(hPrinter), hPrinter);
    return getData(call, hPrinter, pKeyName, pValueName, pType, pData, nSize, pcbNeeded);
}

extern "C" DWORD WINAPI SetPrinterDataW(HANDLE hPrinter, LPWSTR pValueName, DWORD Type, LPBYTE pData,
                                        DWORD cbData) {
    CallScope call("SetPrinterDataW", recordNameOf(hPrinter), hPrinter);
    return setData(call, hPrinter, kDriverData, pValueName, Type, pData, cbData);
}

extern "C" DWORD WINAPI SetPrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPCWSTR pValueName, DWORD Type,
                                          LPBYTE pData, DWORD cbData) {
    CallScope call("SetPrinterDataExW", recordNameOf(hPrinter), hPrinter);
    return setData(call, hPrinter, pKeyName, pValueName, Type, pData, cbData);
}

extern "C" DWORD WINAPI DeletePrinterDataW(HANDLE hPrinter, LPWSTR pValueName) {
    CallScope call("DeletePrinterDataW", recordNameOf(hPrinter), hPrinter);
    return deleteData(call, hPrinter, kDriverData, pValueName);
}

extern "C" DWORD WINAPI DeletePrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPCWSTR pValueName) {
    CallScope call("DeletePrinterDataExW", recordNameOf(hPrinter), hPrinter);
    return deleteData(call, hPrinter, pKeyName, pValueName);
}

extern "C" DWORD WINAPI EnumPrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPBYTE pEnumValues,
                                           DWORD cbEnumValues, LPDWORD pcbEnumValues, LPDWORD pnEnumValues) {
    CallScope call("EnumPrinterDataExW", recordNameOf(hPrinter), hPrinter);
    HandlePtr handle = openHandle(hPrinter, call);
    if (!handle)
        return call.result<DWORD>(ERROR_INVALID_HANDLE);
    if (auto e = call.injected(text(pKeyName)))
        return call.result(*e);
    if (!pKeyName || !*pKeyName || !pcbEnumValues || !pnEnumValues)
        return call.result<DWORD>(ERROR_INVALID_PARAMETER);
    std::optional<std::vector<NamedValue>> values;
    const DWORD stateError = readWorld([&](const World& cw) {
        PrinterRec* p = const_cast<World&>(cw).findPrinter(handle->printer);
        if (DataKey* k = p ? p->key(pKeyName) : nullptr)
            values = k->values;
    });
    if (stateError)
        return call.result(stateError);
    if (!values)
        return call.result<DWORD>(ERROR_FILE_NOT_FOUND);
    BOOL ok = packList<PRINTER_ENUM_VALUESW>(
        *values,
        [](PRINTER_ENUM_VALUESW& e, Packer& p, const NamedValue& v) {
            e.pValueName = p.str(v.first);
            e.cbValueName = static_cast<DWORD>((v.first.size() + 1) * sizeof(WCHAR));
            e.dwType = v.second.type;
            e.pData = p.blob(v.second.data.data(), v.second.data.size());
            e.cbData = static_cast<DWORD>(v.second.data.size());
        },
        pEnumValues, cbEnumValues, pcbEnumValues, pnEnumValues);
    return call.result<DWORD>(ok ? ERROR_SUCCESS : ERROR_MORE_DATA);
}
