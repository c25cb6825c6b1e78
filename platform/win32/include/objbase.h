// COM basics: GUIDs and their text form.
#pragma once
#include "unknwn.h"
#include "windef.h"
#include "winerror.h"

typedef WCHAR OLECHAR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;
typedef const GUID& REFGUID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;

inline bool IsEqualGUID(REFGUID a, REFGUID b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i])
            return false;
    return true;
}

#ifdef __cplusplus
extern "C" {
#endif

HRESULT CoCreateGuid(GUID* guid);
// Task memory: blocks that one side of a COM call allocates and the other frees.
LPVOID CoTaskMemAlloc(SIZE_T size);
void CoTaskMemFree(LPVOID memory);

// COM and OLE initialisation, counted per thread (the census lists threads left initialised).
// The first call of a thread gives S_OK, later ones S_FALSE; a call in the other apartment mode
// RPC_E_CHANGED_MODE, which takes nothing to balance.
#define COINIT_MULTITHREADED 0x0
#define COINIT_APARTMENTTHREADED 0x2
HRESULT CoInitializeEx(LPVOID reserved, DWORD flags);
void CoUninitialize(void);
HRESULT OleInitialize(LPVOID reserved);
void OleUninitialize(void);
// An object of a class the system provides in process (CLSCTX_INPROC_SERVER): only the shell
// link (CLSID_ShellLink, shobjidl.h) is known; REGDB_E_CLASSNOTREG for any other class,
// CLASS_E_NOAGGREGATION with an outer object, E_NOINTERFACE for an interface it does not offer.
#define CLSCTX_INPROC_SERVER 0x1
HRESULT CoCreateInstance(REFCLSID classId, IUnknown* outer, DWORD context, REFIID iid, LPVOID* object);
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case: gives 39 (with the terminator), or 0
// when the buffer holds fewer than 39 characters.
int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int size);

#ifdef __cplusplus
}
#endif
