// Security descriptors from their text form (SDDL). The stand-in reads system access-control
// lists of mandatory labels, such as "S:(ML;;NW;;;LW)".
#pragma once
#include "aclapi.h"

#define SDDL_REVISION_1 1
#define SYSTEM_MANDATORY_LABEL_NO_WRITE_UP 0x1
#define SYSTEM_MANDATORY_LABEL_NO_READ_UP 0x2
#define SYSTEM_MANDATORY_LABEL_NO_EXECUTE_UP 0x4

#ifdef __cplusplus
extern "C" {
#endif

// The descriptor is one block from the local heap (LocalFree).
BOOL ConvertStringSecurityDescriptorToSecurityDescriptorW(LPCWSTR text, DWORD revision,
                                                          PSECURITY_DESCRIPTOR* descriptor, ULONG* size);
BOOL GetSecurityDescriptorSacl(PSECURITY_DESCRIPTOR descriptor, LPBOOL present, PACL* sacl, LPBOOL defaulted);

#ifdef __cplusplus
}
#endif
