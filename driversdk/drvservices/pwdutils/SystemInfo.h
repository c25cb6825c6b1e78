// Small questions about the running system, asked of the operating system again at every call:
// which application prints, who the user is, the domain, the computer's address, the user's date
// and time, a new GUID, the user's rights, and the system information block of the log. None of
// them throws; a failure gives the neutral result each one names.
#pragma once
#include <windows.h>
#include <aclapi.h>

#include <cstdint>
#include <string>

namespace Qvist {

// ---- Processes ---------------------------------------------------------------------------------

// The process id of the printing application from the print system's execution data; 0 when
// the data is not available.
int32_t GetAppProcessID();
// The id of the process that started `processId`; 0xFFFFFFFF on any failure.
uint32_t GetParentProcessID(uint32_t processId);
// The full image file name of the printing application, in the kernel's device form
// ("\Device\HarddiskVolume3\..."); the application behind the 32-bit print host when the driver
// runs there. Empty when its process cannot be opened.
std::wstring getCurrentAppProcessName();
// getCurrentAppProcessName() in the ANSI code page.
std::string getAppProcessName();
// The printing application's process id, ".", and 0 when the print system names the
// application, else the thread id of the foreground window's top-level window.
std::string getUniqueFileID();

// ---- User and session --------------------------------------------------------------------------

// The network user name of the current user; empty on failure.
std::wstring getWindowsUserName();
// True with `domain` set when the user belongs to a domain; false with `domain` empty for a
// local account.
bool getDomainName(std::wstring& domain);
std::wstring getDomainName();
// The dotted IPv4 address of this computer's host name; empty on failure.
std::wstring getIPAddress();
// Today in the user's short date format; empty on failure.
std::wstring getShortDate();
// Now in the user's time format with 24 hours; empty on failure.
std::wstring get24HrFormatTime();
// A new GUID, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"; the all-zero GUID when none can be made.
std::wstring getGUID();

// ---- Rights ------------------------------------------------------------------------------------

// Whether the user is a member of the built-in Administrators group, also while running with a
// limited token.
bool isInAdminGroup();
// isInAdminGroup(), or Administrators in the calling thread's effective token.
bool hasUserAdminPriv();
// Whether the printer opens with full printer access.
bool hasUserAdminPriv(const std::wstring& printerName);
// Whether an explicit entry of the printer's access list names the creator owner.
bool hasCreatorOwner(const std::wstring& printerName);
// Creates the file when missing and grants every signed-in user (S-1-5-11) generic read, generic
// write and delete on it, inherited by sub-containers and objects. Failures leave the file's
// list as it was.
void setFileForAuthenticatedUserAccess(const std::wstring& path);
// Grants every signed-in user (S-1-5-11) `permissions` on the file or printer, merged into its
// list and inherited by sub-containers and objects: true when the new list was applied.
bool grantAuthenticatedUsers(const std::wstring& name, SE_OBJECT_TYPE objectType, DWORD permissions);

// ---- Log ---------------------------------------------------------------------------------------

// Writes the system information block at the verbose level: environment, operating system,
// processor, memory, languages, the printer's instance, user, application and its version.
// Nothing unless the logger's mask holds the verbose bit.
void logSystemInfo(const std::wstring& printerName);

} // namespace Qvist
