// Plain functions over the system: environment variables, the local time, the user name, the
// local host's address and a submission identifier.
#pragma once
#include <string>

// Environment variables as narrow (UTF-8) or wide text; empty when unset or empty.
std::string QvGetEnvNarrow(const wchar_t* name);
std::wstring QvGetEnvWiden(const wchar_t* name);
// The local time as "YYYY-MM-DD hh:mm:ss.mmm".
std::string getTimestamp();
// The current user name; empty when it cannot be had.
std::string getUserName();
// The local host's first IPv4 address other than 127.0.0.1; empty when there is none.
std::string getLocalHostIP();
// A random identifier of five groups of upper-case hexadecimal digits.
std::string getSubmissionID();
