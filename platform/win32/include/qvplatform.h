// Test control of the platform stand-in: where the platform root is, and failure injection.
#pragma once
#include <cstddef>
#include <string>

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
