// Whether the current user may administer: the machine (member of the built-in Administrators
// group) or one printer (the printer opens with every printer access right).
#pragma once

namespace Qvist {

// False also when the membership cannot be checked.
bool hasUserAdminPriv();
// The printer's handle is closed again at once; false for a printer that does not open so.
bool hasUserAdminPriv(const wchar_t* printerName);

} // namespace Qvist
