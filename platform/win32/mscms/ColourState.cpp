/*
 * Keeps the handle tables, the translation count and the queue of injected failures, and frees the
 * lcms2 objects behind profiles and transforms. Handles map to shared pointers, so removing one
 * drops only the table's reference, and the engine objects close with the last holder. The methods
 * take no lock themselves; callers hold State::lock.
 */
#include "ColourState.h"

namespace QvMscms {

Profile::~Profile() {
    if (engine_)
        cmsCloseProfile(engine_);
}

cmsHPROFILE Profile::engine() {
    // A failed open leaves engine_ null, so the next call tries again.
    if (!engine_)
        engine_ = cmsOpenProfileFromMem(data, static_cast<cmsUInt32Number>(size));
    return engine_;
}

Transform::~Transform() {
    for (auto& [types, engine] : byTypes)
        if (engine)
            cmsDeleteTransform(engine);
}

void State::removeCounter(const std::atomic<long>* counter) {
    auto it = std::find(counters_.begin(), counters_.end(), counter);
    if (it == counters_.end())
        return;
    // Folding the count in before the erase keeps counted() unchanged, so the total since the last
    // reset cannot drop when a thread ends.
    countedByEndedThreads_ += counter->load(std::memory_order_relaxed);
    counters_.erase(it);
}

long State::counted() const {
    long sum = countedByEndedThreads_;
    for (const std::atomic<long>* counter : counters_)
        sum += counter->load(std::memory_order_relaxed);
    return sum;
}

void* State::nextHandle() {
    // Advances before use: the first handle is 0xC010004, and profiles and transforms share the
    // sequence.
    lastHandle_ += 4;
    return reinterpret_cast<void*>(lastHandle_);
}

void* State::addProfile(std::shared_ptr<Profile> profile) {
    void* handle = nextHandle();
    profiles_[handle] = std::move(profile);
    return handle;
}

void* State::addTransform(std::shared_ptr<Transform> transform) {
    void* handle = nextHandle();
    transforms_[handle] = std::move(transform);
    return handle;
}

std::shared_ptr<Profile> State::profile(void* handle) const {
    auto it = profiles_.find(handle);
    return it == profiles_.end() ? nullptr : it->second;
}

std::shared_ptr<Transform> State::transform(void* handle) const {
    auto it = transforms_.find(handle);
    return it == transforms_.end() ? nullptr : it->second;
}

bool State::removeProfile(void* handle) {
    return profiles_.erase(handle) == 1;
}

bool State::removeTransform(void* handle) {
    auto it = transforms_.find(handle);
    if (it == transforms_.end())
        return false;
    // Set before the erase, while the table's reference still keeps the transform alive.
    it->second->deleted.store(true, std::memory_order_release);
    transforms_.erase(it);
    return true;
}

void State::failCall(const std::string& function, uint32_t error, int count) {
    failures_.push_back({function, error, count});
    failuresPending_.store(true, std::memory_order_release);
}

void State::clearFailures() {
    failures_.clear();
    failuresPending_.store(false, std::memory_order_release);
}

std::optional<uint32_t> State::injected(std::string_view function) {
    if (failures_.empty())
        return std::nullopt;
    for (auto it = failures_.begin(); it != failures_.end(); ++it) {
        if (it->function != function)
            continue;
        uint32_t error = it->error;
        // The oldest entry for a function is used first. A count of 2 fails two calls, then the
        // entry goes; zero or less stays until clearFailures.
        if (it->count > 0 && --it->count == 0) {
            failures_.erase(it);
            failuresPending_.store(!failures_.empty(), std::memory_order_release);
        }
        return error;
    }
    return std::nullopt;
}

} // namespace QvMscms
