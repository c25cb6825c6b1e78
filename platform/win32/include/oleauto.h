// Automation strings: a BSTR points at UTF-16 units, one per element, that follow a 32-bit
// byte count and end with a terminator. A null BSTR stands for the empty string.
#pragma once
#include "objbase.h"

typedef OLECHAR* BSTR;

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

#ifdef __cplusplus
}
#endif
