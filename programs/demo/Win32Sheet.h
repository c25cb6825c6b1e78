// The demo's settings sheet run on the Win32 peers by the scripted user: the table of what each
// control holds after OK, one picture per page and of the sub-dialog, and the census once the
// sheet is gone.
#pragma once
#include <string>

// `samples` is the program's sample folder; the pictures go into `pictures` (a host folder). False (with the
// reason on standard error) when a step of the script could not be taken or the census is not empty.
bool runWin32Sheet(const std::string& samples, const std::string& pictures);
