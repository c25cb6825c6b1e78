// Test control of library loading: make libraries or entry points missing, or let a library
// name stand for another file. Names compare without case and without their folder.
#pragma once
#include <string>

namespace QvPlatform::Libraries {

// LoadLibraryW of this name fails with ERROR_MOD_NOT_FOUND (GetModuleHandleW gives null).
void setMissing(const std::wstring& libraryName);
// GetProcAddress of `procName` in the library of this name fails with ERROR_PROC_NOT_FOUND.
void setMissingProc(const std::wstring& libraryName, const std::string& procName);
// Loading `libraryName` loads the host file `hostPath` instead.
void mapName(const std::wstring& libraryName, const std::string& hostPath);
void reset();

} // namespace QvPlatform::Libraries
