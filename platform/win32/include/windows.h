// The Windows API subset the framework calls, as stood in for on Linux.
#pragma once
#include "windef.h"
#include "winerror.h"
#include "winbase.h"
#include "handleapi.h"
#include "synchapi.h"
#include "processthreadsapi.h"
#include "sysinfoapi.h"
#include "securitybaseapi.h"
#include "winreg.h"
#include "winevtlog.h"
#include "aclapi.h"
