// Test control of the environment stand-in. The environment starts as the host's, with the
// Windows known folders set to folders on drive C: under the platform root:
//   USERPROFILE  C:\Users\user          APPDATA       C:\Users\user\AppData\Roaming
//   LOCALAPPDATA C:\Users\user\AppData\Local     TMP, TEMP  C:\Users\user\AppData\Local\Temp
//   ProgramData, ALLUSERSPROFILE  C:\ProgramData    SystemRoot, windir  C:\Windows
// (plus USERNAME, HOMEDRIVE, HOMEPATH, SystemDrive, PUBLIC, ProgramFiles). A known folder is
// created on the host when its variable is read with its default value. Tests set, empty and
// remove variables with SetEnvironmentVariableW.
#pragma once
#include <string>

namespace QvPlatform::Environment {

// Back to the starting environment.
void reset();
// The starting value of a variable ("" when it has none).
std::wstring defaultValue(const std::wstring& name);

} // namespace QvPlatform::Environment
