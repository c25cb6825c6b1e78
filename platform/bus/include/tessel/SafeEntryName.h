// The rule for a name taken from a package (an archive entry, a list's file name) before it
// becomes part of a path: relative, and no part that Windows would turn into another folder or a
// device, or refuse. The framework keeps the same rule (services/SafeName.h); the bus stands
// below it and carries its own copy.
#pragma once
#include <string>

namespace TesselBus {

// Whether one part between separators is safe: "" and "." pass; parts of only dots and spaces
// beyond a lone ".", device names (CON, PRN, AUX, NUL, COM1-9, LPT1-9 with any extension) and
// parts holding a control character or one of <>:"|?* do not.
bool isSafeNamePart(const std::string& part);
// A relative path of safe parts ("a/b\c.txt"), not empty, not starting with a separator.
bool isSafeRelativePath(const std::string& path);
// A plain file name: one safe part, no separator.
bool isSafeFileName(const std::string& name);

} // namespace TesselBus
