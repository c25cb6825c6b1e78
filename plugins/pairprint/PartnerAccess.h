// What the tandem plug-in does to files and printers outside its own settings: the read access
// the rendering side needs on a settings file, and a partner printer's port file made ready.
#pragma once
#include <windows.h>
#include <aclapi.h>

#include <string>

namespace Qvist {

// Grants every signed-in user (S-1-5-11) read access to the object: the rendering side reads a
// settings file as the job's user, and nobody else needs to write or delete it. True when the
// new list was applied.
bool grantAuthenticatedAccess(const std::wstring& objectName, SE_OBJECT_TYPE objectKind);

// Makes the port file of a partner printer whose port is a local absolute file path that does
// not exist yet, so the printer can take a job; device names, share paths and every other kind
// of port are left alone, and no printer or port has its access changed.
void preparePartnerPrinter(const std::wstring& printerName);

} // namespace Qvist
