#include "properties/PropertyManager.h"

namespace Qvist {

PropertyManager::PropertyManager() : pauseCount(0) {}

PropertyManager::PropertyManager(const PropertyManager& other)
    : Base(), Property(other), NonCopyable(), pauseCount(0) {}

PropertyManager::~PropertyManager() {
    pendingEvents.clear();
    marks.clear();
}

PropertyManager& PropertyManager::operator=(const PropertyManager& other) {
    Property::operator=(other);
    return *this;
}

PropertyManager& PropertyManager::operator=(const Property& other) {
    Property::operator=(other);
    return *this;
}

void PropertyManager::changeValue(const PropertyChangedEventArg& event) {
    if (pauseCount != 0)
        pendingEvents.push_back(event);
    else
        propertyChanged.deliver(event); // the caller's event: no slot can reach it
}

void PropertyManager::pause() {
    ++pauseCount;
}

// Only the resume that ends the outermost pause delivers. While it delivers, the count stays
// at 1, so events that slots raise meanwhile join the end of the queue and go out in the same
// pass. Whatever happens - the queue runs dry or a slot throws - the manager ends up unpaused
// (a pause() a slot made meanwhile is cancelled). An event whose delivery threw stays first in
// the queue, ahead of the events behind it, and the next resume() delivers them again.
void PropertyManager::resume() {
    if (pauseCount > 1) {
        --pauseCount;
        return;
    }
    if (pendingEvents.empty()) {
        pauseCount = 0;
        return;
    }
    struct Unpause {
        uint64_t& count;
        ~Unpause() { count = 0; }
    } unpause{pauseCount};
    pauseCount = 1;
    while (!pendingEvents.empty()) {
        // A copy: a slot may resume too, which would pop the queued event under the walk.
        const PropertyChangedEventArg event(pendingEvents.front());
        propertyChanged.deliver(event);
        pendingEvents.pop_front();
    }
}

void PropertyManager::mark() {
    marks.push_back(static_cast<const Property&>(*this));
}

void PropertyManager::keep() {
    if (!marks.empty())
        marks.pop_back();
}

void PropertyManager::revert() {
    if (marks.empty())
        return;
    swapChildren(marks.back());
    marks.pop_back();
}

namespace {

// What turning `current` back into `saved` restores, written into `target`.
void revertDiff(const Property& current, const Property& saved, Property& target) {
    for (const auto& [name, c] : current) {
        auto found = saved.find(name);
        if (found == saved.end())
            continue; // added since the mark
        const Property& s = found->second;
        if (c != s) {
            Property& t = target[name];
            t = static_cast<const PropertyValue&>(s);
            revertDiff(c, s, t);
        } else if (c.size() != 0) {
            Property below(static_cast<const PropertyValue&>(s));
            revertDiff(c, s, below);
            if (below.size() != 0)
                target[name] = below;
        }
    }
    for (const auto& [name, s] : saved)
        if (!current.exists(name))
            target[name] = s; // removed since the mark
}

} // namespace

void PropertyManager::getRevertDiff(Property& out) const {
    if (!marks.empty())
        revertDiff(*this, marks.back(), out);
}

void diffPropertyManagers(PropertyManager& a, PropertyManager& b, PropertyManager& out, bool includeMissing) {
    for (const auto& [name, theirs] : b) {
        auto mine = a.find(name);
        bool take = mine == a.end() ? includeMissing : mine->second != theirs;
        if (take)
            out[name] = theirs;
    }
}

} // namespace Qvist
