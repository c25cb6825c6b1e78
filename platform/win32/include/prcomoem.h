// The print system's core driver as plug-ins reach it: feature and option keywords read and
// set on the core driver's DEVMODE. The PostScript core also answers for IPrintCoreHelperPS.
#pragma once
#include "objbase.h"
#include "winspool.h"

typedef struct _PRINT_FEATURE_OPTION {
    LPCSTR pszFeature;
    LPCSTR pszOption;
} PRINT_FEATURE_OPTION, *PPRINT_FEATURE_OPTION;

extern "C" const IID IID_IPrintCoreHelper;
extern "C" const IID IID_IPrintCoreHelperPS;

struct IPrintCoreHelper : public IUnknown {
    // The selected option of a feature; the text stays the core's. `devmode` null means the
    // core's current DEVMODE.
    virtual HRESULT GetOption(const DEVMODEW* devmode, DWORD size, LPCSTR feature, LPCSTR* option) = 0;
    virtual HRESULT SetOptions(const DEVMODEW* devmode, DWORD size, BOOL resolveConflicts,
                               const PRINT_FEATURE_OPTION* pairs, DWORD count, DWORD* written,
                               DWORD* result) = 0;

protected:
    ~IPrintCoreHelper() = default;
};

struct IPrintCoreHelperPS : public IPrintCoreHelper {
protected:
    ~IPrintCoreHelperPS() = default;
};
