// Test control of the platform stand-in: where the platform root is, and failure injection.
// Each stand-in's control API is in its own header below qvplatform/, all included here.
#pragma once
#include <cstddef>
#include <string>

#include "qvplatform/Clock.h"
#include "qvplatform/Environment.h"
#include "qvplatform/Files.h"
#include "qvplatform/Gdi.h"
#include "qvplatform/Identity.h"
#include "qvplatform/Libraries.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Processes.h"
#include "qvplatform/Shell.h"
#include "qvplatform/Text.h"
#include "qvplatform/Threads.h"

namespace QvPlatform {

// The folder under which drives, known folders, the registry and the spooler live:
// $QV_PLATFORM_ROOT, else $XDG_STATE_HOME/qvist-platform, else ~/.local/state/qvist-platform.
std::string root();
// Points the platform at another root (tests: a fresh folder per test). Empty restores the default.
void setRoot(const std::string& path);

namespace Heap {
// The next `count` allocations (HeapAlloc / HeapReAlloc) after `skip` successful ones fail.
void failAfter(size_t skip, size_t count = 1);
void reset();
} // namespace Heap

} // namespace QvPlatform
