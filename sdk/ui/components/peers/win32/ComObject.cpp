/*
 * Keeps one mutex-guarded table of live COM objects, keyed by address, which constructors fill,
 * destructors empty and `live()` prints.
 */
#include "ui/components/peers/win32/ComObject.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace Qvist::XUL {

namespace {

struct Live {
    std::mutex lock;
    std::map<const void*, const char*> objects;
};

Live& liveObjects() {
    // Allocated once and never deleted, so objects released during static destruction can still
    // remove themselves.
    static Live* live = new Live();
    return *live;
}

} // namespace

std::vector<std::string> ComObjects::live() {
    Live& l = liveObjects();
    std::lock_guard<std::mutex> hold(l.lock);
    std::vector<std::string> out;
    for (auto& [object, name] : l.objects) {
        // snprintf cuts a line at 95 characters plus the terminator.
        char line[96];
        std::snprintf(line, sizeof line, "%s %p", name, object);
        out.push_back(line);
    }
    return out;
}

void ComObjects::add(const void* object, const char* name) {
    Live& l = liveObjects();
    std::lock_guard<std::mutex> hold(l.lock);
    l.objects[object] = name;
}

void ComObjects::remove(const void* object) {
    Live& l = liveObjects();
    std::lock_guard<std::mutex> hold(l.lock);
    l.objects.erase(object);
}

} // namespace Qvist::XUL
