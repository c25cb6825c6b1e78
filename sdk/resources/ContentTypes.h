// The XPS content types of package parts by the extension of their names, and the one-bit
// flag of each kind of part. Plain functions with unmangled names, for callers outside the
// library. A name's extension is the text after its last dot; extensions and content types
// compare without regard to ASCII case. A null name has no extension.
#pragma once

extern "C" {

// False when the name has no extension or no known one; otherwise the content type and, when
// extension is not null, the extension inside name (just after the dot).
bool getContentsTypeStrExt(const char** contentType, const char** extension, const char* name);
bool getContentsTypeStr(const char** contentType, const char* name);
// The flag of the name's extension; 0 when it has none or no known one.
int getDefaultContentsTypeByName(const char* name);
// The content type of the first kind with the flag; null when none has it.
const char* getDefaultContentsType(int flag);
// The flag of the first kind with the content type of the name's extension when the mask has
// that flag's bit, otherwise the flag of the extension itself; 0 for no known extension.
int getContentsType(const char* name, int mask);
}
