#include "pwdutils/AdminPrivileges.h"

#include "core/SpoolSSWrapper.h"

#include <windows.h>
#include <winspool.h>

namespace Qvist {

bool hasUserAdminPriv() {
    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    PSID administrators = nullptr;
    if (!AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0,
                                  0, 0, 0, 0, &administrators))
        return false;
    BOOL member = FALSE;
    if (!CheckTokenMembership(nullptr, administrators, &member))
        member = FALSE;
    FreeSid(administrators);
    return member != FALSE;
}

bool hasUserAdminPriv(const wchar_t* printerName) {
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
    SpoolSSWrapper& spooler = *SpoolSSWrapper::getInstance();
    HANDLE printer = nullptr;
    if (!spooler.OpenPrinterW(const_cast<wchar_t*>(printerName), &printer, &defaults) || !printer)
        return false;
    spooler.ClosePrinter(printer);
    return true;
}

} // namespace Qvist
