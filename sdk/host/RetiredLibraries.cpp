#include "host/RetiredLibraries.h"

#include <mutex>
#include <utility>
#include <vector>

namespace Qvist {
namespace {

struct Retired {
    std::mutex lock;
    std::vector<SmartPtr<Util::SharedLibrary>> libraries;
};

// Never destroyed: a plug-in destroyed while the process exits may still retire its library.
Retired& retired() {
    static Retired* state = new Retired();
    return *state;
}

} // namespace

void RetiredLibraries::retire(SmartPtr<Util::SharedLibrary> library) {
    if (!library)
        return;
    Retired& state = retired();
    std::lock_guard<std::mutex> guard(state.lock);
    state.libraries.push_back(std::move(library));
}

void RetiredLibraries::release() {
    std::vector<SmartPtr<Util::SharedLibrary>> libraries;
    {
        Retired& state = retired();
        std::lock_guard<std::mutex> guard(state.lock);
        libraries.swap(state.libraries);
    }
    // Unloaded here, outside the lock, in the order they were retired.
    for (SmartPtr<Util::SharedLibrary>& library : libraries)
        library = nullptr;
}

} // namespace Qvist
