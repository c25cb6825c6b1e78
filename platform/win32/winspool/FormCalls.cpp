// Entry points for forms: one database per print server, names compared without case.
#include "ModuleSupport.h"
#include "SpoolText.h"

using namespace QvSpool;

namespace {

// packList runs this twice per form, first on a scratch record with a bufferless Packer, then on
// the real record. Both passes must ask for the same strings, or the measured size would not fit
// what is written.
void fillForm(FORM_INFO_1W& i, Packer& p, const FormSetup& f) {
    i.Flags = f.flags;
    i.pName = p.str(f.name);
    i.Size.cx = f.cx;
    i.Size.cy = f.cy;
    i.ImageableArea.left = f.left;
    i.ImageableArea.top = f.top;
    i.ImageableArea.right = f.right;
    i.ImageableArea.bottom = f.bottom;
}

// The name is passed apart from the record, and i.pName is not read here. This lets SetFormW keep
// the stored name whatever the caller's record says.
FormSetup formOf(const FORM_INFO_1W& i, const std::wstring& name) {
    FormSetup f;
    f.name = name;
    // Any flag other than FORM_PRINTER becomes FORM_USER. A caller passing FORM_BUILTIN therefore
    // cannot create a form that SetFormW and DeleteFormW would then refuse to touch.
    f.flags = i.Flags == FORM_PRINTER ? FORM_PRINTER : FORM_USER;
    f.cx = i.Size.cx;
    f.cy = i.Size.cy;
    f.left = i.ImageableArea.left;
    f.top = i.ImageableArea.top;
    f.right = i.ImageableArea.right;
    f.bottom = i.ImageableArea.bottom;
    return f;
}

// Shared checks of the writing calls; 0 when the call may go on.
DWORD checkWrite(CallScope& call, const HandlePtr& handle, DWORD level, const void* form,
                 const std::wstring& name) {
    // An injected failure is looked up before the other checks, so it wins over a bad level or a
    // missing right.
    if (auto e = call.injected(name))
        return *e;
    if (level != 1)
        return ERROR_INVALID_LEVEL;
    // This refuses a call that brings neither a record nor a name. DeleteFormW has no record and
    // passes null, so a missing record alone cannot be an error here; AddFormW and SetFormW test
    // for it themselves.
    if (!form && level == 1 && name.empty())
        return ERROR_INVALID_PARAMETER;
    if (!handle->canAdminister())
        return ERROR_ACCESS_DENIED;
    return 0;
}

} // namespace

extern "C" BOOL WINAPI EnumFormsW(HANDLE hPrinter, DWORD Level, LPBYTE pForm, DWORD cbBuf, LPDWORD pcbNeeded,
                                  LPDWORD pcReturned) {
    CallScope call("EnumFormsW", recordNameOf(hPrinter), hPrinter);
    // Forms belong to the server, so handles that are not printer handles are accepted too.
    HandlePtr handle = openHandleForCall(hPrinter, call, false);
    if (!handle)
        return FALSE;
    if (Level != 1)
        return failWith(call, ERROR_INVALID_LEVEL);
    std::vector<FormSetup> forms;
    const DWORD stateError = readWorld([&](const World& w) {
        // The forms are copied out so that packing works on a private list after the read ends. An
        // unknown server leaves the list empty, which packList answers with success and a count of
        // 0. The cast only reaches a non-const lookup; nothing is changed.
        if (ServerRec* s = const_cast<World&>(w).findServer(handle->server))
            forms = s->forms;
    });
    if (stateError)
        return failWith(call, stateError);
    return call.result(packList<FORM_INFO_1W>(forms, fillForm, pForm, cbBuf, pcbNeeded, pcReturned));
}

extern "C" BOOL WINAPI GetFormW(HANDLE hPrinter, LPWSTR pFormName, DWORD Level, LPBYTE pForm, DWORD cbBuf,
                                LPDWORD pcbNeeded) {
    CallScope call("GetFormW", recordNameOf(hPrinter), hPrinter);
    // The form name goes along so that an injected failure can concern this one form.
    HandlePtr handle = openHandleForCall(hPrinter, call, false, text(pFormName));
    if (!handle)
        return FALSE;
    if (Level != 1)
        return failWith(call, ERROR_INVALID_LEVEL);
    std::optional<FormSetup> form;
    const DWORD stateError = readWorld([&](const World& w) {
        ServerRec* s = const_cast<World&>(w).findServer(handle->server);
        if (FormSetup* f = s ? s->findForm(text(pFormName)) : nullptr)
            form = *f;
    });
    if (stateError)
        return failWith(call, stateError);
    // An unknown server and an unknown form both arrive here with nothing copied.
    if (!form)
        return failWith(call, ERROR_INVALID_FORM_NAME);
    return call.result(packOne<FORM_INFO_1W>(*form, fillForm, pForm, cbBuf, pcbNeeded));
}

extern "C" BOOL WINAPI AddFormW(HANDLE hPrinter, DWORD Level, LPBYTE pForm) {
    CallScope call("AddFormW", recordNameOf(hPrinter), hPrinter);
    // Plain openHandle is used because checkWrite asks for the injected failure itself, with the
    // form name; openHandleForCall would ask a second time.
    HandlePtr handle = openHandle(hPrinter, call, false);
    if (!handle)
        return FALSE;
    const auto* info = reinterpret_cast<const FORM_INFO_1W*>(pForm);
    const std::wstring name = info ? text(info->pName) : L"";
    if (DWORD error = checkWrite(call, handle, Level, info, name))
        return failWith(call, error);
    // The longest name accepted has CCHFORMNAME - 1 characters, which leaves room for the closing
    // zero in a field of that size.
    if (!info || name.empty() || name.size() >= CCHFORMNAME)
        return failWith(call, ERROR_INVALID_PARAMETER);
    // Set inside the callback when the form already exists, while stateError tells whether the
    // state could be written at all. The latter is reported first.
    DWORD error = 0;
    const DWORD stateError = writeWorld([&](World& w) {
        ServerRec& s = w.server(handle->server);
        if (s.findForm(name))
            error = ERROR_FILE_EXISTS;
        else
            s.forms.push_back(formOf(*info, name));
    });
    if (stateError)
        return failWith(call, stateError);
    return error ? failWith(call, error) : call.result(TRUE);
}

extern "C" BOOL WINAPI SetFormW(HANDLE hPrinter, LPWSTR pFormName, DWORD Level, LPBYTE pForm) {
    CallScope call("SetFormW", recordNameOf(hPrinter), hPrinter);
    HandlePtr handle = openHandle(hPrinter, call, false);
    if (!handle)
        return FALSE;
    const auto* info = reinterpret_cast<const FORM_INFO_1W*>(pForm);
    const std::wstring name = text(pFormName);
    if (DWORD error = checkWrite(call, handle, Level, info, name))
        return failWith(call, error);
    if (!info)
        return failWith(call, ERROR_INVALID_PARAMETER);
    DWORD error = 0;
    const DWORD stateError = writeWorld([&](World& w) {
        // The pointer leads into the stored state, so assigning through it updates the form in
        // place. Built-in forms are refused, and the stored spelling of the name survives even if
        // the caller wrote it in another case.
        FormSetup* f = w.server(handle->server).findForm(name);
        if (!f)
            error = ERROR_INVALID_FORM_NAME;
        else if (f->flags == FORM_BUILTIN)
            error = ERROR_INVALID_PARAMETER;
        else
            *f = formOf(*info, f->name);
    });
    if (stateError)
        return failWith(call, stateError);
    return error ? failWith(call, error) : call.result(TRUE);
}

extern "C" BOOL WINAPI DeleteFormW(HANDLE hPrinter, LPWSTR pFormName) {
    CallScope call("DeleteFormW", recordNameOf(hPrinter), hPrinter);
    HandlePtr handle = openHandle(hPrinter, call, false);
    if (!handle)
        return FALSE;
    const std::wstring name = text(pFormName);
    // With level 1 and no record, what remains of the shared checks is the injected failure, the
    // non-empty name and the right to administer.
    if (DWORD error = checkWrite(call, handle, 1, nullptr, name))
        return failWith(call, error);
    // Starts as "not found" and is overwritten only when a name matches.
    DWORD error = ERROR_INVALID_FORM_NAME;
    const DWORD stateError = writeWorld([&](World& w) {
        auto& forms = w.server(handle->server).forms;
        for (auto it = forms.begin(); it != forms.end(); ++it) {
            if (equalNoCase(it->name, name)) {
                if (it->flags == FORM_BUILTIN) {
                    error = ERROR_INVALID_PARAMETER;
                } else {
                    // Erasing invalidates the iterator, so the callback returns right after it
                    // instead of going on with the loop.
                    forms.erase(it);
                    error = 0;
                }
                return;
            }
        }
    });
    if (stateError)
        return failWith(call, stateError);
    return error ? failWith(call, error) : call.result(TRUE);
}
