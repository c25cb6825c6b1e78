// Shell folders by their CSIDL numbers.
#pragma once
#include "windef.h"
#include "winerror.h"

#define CSIDL_DESKTOPDIRECTORY 0x0010
#define CSIDL_COMMON_PROGRAMS 0x0017
#define SHGFP_TYPE_CURRENT 0

#ifdef __cplusplus
extern "C" {
#endif

// The folder's path into `path` (MAX_PATH units): the user's desktop (the profile's "Desktop")
// and the all-users start menu's programs, under the platform root; E_INVALIDARG for another
// folder or a null path. The folder is not made.
HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path);

#ifdef __cplusplus
}
#endif
