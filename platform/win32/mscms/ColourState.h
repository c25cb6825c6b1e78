// The colour-system stand-in's process-wide state: open profiles and transforms by handle
// (handle values never reused), injected failures, and the lcms2 objects behind them.
#pragma once
#include "icm.h"
#include "qvplatform/Immortal.h"
#include "windows.h"

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QvMscms {

// A profile reads its bytes where they are: a profile given in memory keeps pointing at the
// caller's buffer, as the system's does, so the caller must keep it for the handle's life.
struct Profile {
    ~Profile();
    // The engine's profile, opened from the bytes on first use.
    cmsHPROFILE engine();

    std::vector<uint8_t> ownBytes; // a profile read from a file
    const uint8_t* data = nullptr;
    size_t size = 0;
    // The rendering intent set through SetColorProfileHeader, over the one in the bytes.
    std::optional<uint32_t> intent;

private:
    cmsHPROFILE engine_ = nullptr;
};

struct Transform {
    ~Transform();
    std::vector<std::shared_ptr<Profile>> profiles;
    cmsUInt32Number intent = INTENT_PERCEPTUAL;
    cmsUInt32Number flags = 0;
    // The channels of the first and the last profile's colour spaces, which never change.
    int inChannels = 0;
    int outChannels = 0;
    // The engine's transforms, made on first use for each pair of input and output colour types
    // (under the lock); once made, an engine is only read, so any thread translates through it.
    std::map<std::pair<int, int>, cmsHTRANSFORM> byTypes;
    // Set when the handle is deleted: a thread that still holds the transform finds it gone.
    std::atomic<bool> deleted{false};
};

class State {
public:
    static State& get() {
        static QvPlatform::Immortal<State> state;
        return state.get();
    }

    // Every entry point runs under it, but for a translation through a transform the calling
    // thread has already found (see TranslateColors).
    std::mutex lock;

    void* addProfile(std::shared_ptr<Profile> profile);
    void* addTransform(std::shared_ptr<Transform> transform);
    std::shared_ptr<Profile> profile(void* handle) const;
    std::shared_ptr<Transform> transform(void* handle) const;
    bool removeProfile(void* handle);
    bool removeTransform(void* handle);
    int profileCount() const { return static_cast<int>(profiles_.size()); }
    int transformCount() const { return static_cast<int>(transforms_.size()); }

    // Colours translated since the last reset. Each thread counts its own in a counter only it
    // writes (no shared write per translation); the counters are added up here.
    void addCounter(const std::atomic<long>* counter) { counters_.push_back(counter); }
    void removeCounter(const std::atomic<long>* counter);
    long translatedColours() const { return counted() - countedAtReset_; }
    void resetTranslatedColours() { countedAtReset_ = counted(); }

    void failCall(const std::string& function, uint32_t error, int count);
    void clearFailures();
    // The error injected for this call of `function`, if any (and one fewer left).
    std::optional<uint32_t> injected(std::string_view function);
    // Whether any failure is waiting to be injected; read without the lock.
    bool failuresPending() const { return failuresPending_.load(std::memory_order_acquire); }

private:
    struct Failure {
        std::string function;
        uint32_t error;
        int count;
    };
    void* nextHandle();
    long counted() const;

    uintptr_t lastHandle_ = 0xC010000;
    std::map<void*, std::shared_ptr<Profile>> profiles_;
    std::map<void*, std::shared_ptr<Transform>> transforms_;
    std::vector<Failure> failures_;
    std::atomic<bool> failuresPending_{false};
    std::vector<const std::atomic<long>*> counters_; // of the threads that translate
    long countedByEndedThreads_ = 0;
    long countedAtReset_ = 0;
};

// Sets the last error and gives the failure value.
template <class R> R fail(uint32_t error, R failure) {
    SetLastError(error);
    return failure;
}

// The colour folder's Windows path, made with the sRGB profile in it when it does not exist yet.
std::wstring colourFolder();
std::wstring srgbPath();
void writeSrgbProfile();

} // namespace QvMscms
