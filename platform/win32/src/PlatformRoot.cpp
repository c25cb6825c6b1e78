// Where the stand-in keeps its world: drives, known folders, registry and spooler state.
#include "qvplatform.h"

#include <cstdlib>
#include <mutex>

namespace {
std::mutex rootMutex;
std::string overrideRoot;

std::string defaultRoot() {
    if (const char* r = std::getenv("QV_PLATFORM_ROOT"); r && *r)
        return r;
    if (const char* s = std::getenv("XDG_STATE_HOME"); s && *s)
        return std::string(s) + "/qvist-platform";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/state/qvist-platform";
}
} // namespace

namespace QvPlatform {
std::string root() {
    std::lock_guard<std::mutex> lock(rootMutex);
    return overrideRoot.empty() ? defaultRoot() : overrideRoot;
}
void setRoot(const std::string& path) {
    std::lock_guard<std::mutex> lock(rootMutex);
    overrideRoot = path;
}
} // namespace QvPlatform
