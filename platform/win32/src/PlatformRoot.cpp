// Where the stand-in keeps its world: drives, known folders, registry and spooler state.
#include "qvplatform.h"
#include "qvplatform/Immortal.h"

#include <cstdlib>
#include <mutex>

namespace {
// The root set for the process, never destroyed.
struct RootState {
    std::mutex rootMutex;
    std::string overrideRoot;
};

RootState& rootState() {
    static QvPlatform::Immortal<RootState> state;
    return state.get();
}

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
    std::lock_guard<std::mutex> lock(rootState().rootMutex);
    return rootState().overrideRoot.empty() ? defaultRoot() : rootState().overrideRoot;
}
void setRoot(const std::string& path) {
    std::lock_guard<std::mutex> lock(rootState().rootMutex);
    rootState().overrideRoot = path;
}
} // namespace QvPlatform
