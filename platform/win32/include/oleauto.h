// Automation strings: a BSTR points at UTF-16 units, one per element, that follow a 32-bit
// byte count and end with a terminator. A null BSTR stands for the empty string. Variants carry
// one value of a few automation types: here a 32-bit integer, a boolean or a string.
#pragma once
#include "objbase.h"

typedef OLECHAR* BSTR;

typedef short VARIANT_BOOL;
#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

typedef unsigned short VARTYPE;
enum VARENUM { VT_EMPTY = 0, VT_NULL = 1, VT_I4 = 3, VT_BSTR = 8, VT_BOOL = 11 };

typedef struct tagVARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        LONG lVal;
        VARIANT_BOOL boolVal;
        BSTR bstrVal;
    };
} VARIANT, *LPVARIANT;

#ifdef __cplusplus
extern "C" {
#endif

// A new string copied up to the terminator; null in gives null out, and so does a failed
// allocation.
BSTR SysAllocString(const OLECHAR* text);
// A new string of `length` units copied from `text` (left zero when `text` is null).
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
// Null is accepted and ignored.
void SysFreeString(BSTR text);
// The number of units, terminator not counted; 0 for null.
UINT SysStringLen(BSTR text);

// An empty variant (VT_EMPTY).
void VariantInit(VARIANT* value);
// Frees what the variant owns (its string) and leaves it empty.
HRESULT VariantClear(VARIANT* value);

#ifdef __cplusplus
}
#endif
