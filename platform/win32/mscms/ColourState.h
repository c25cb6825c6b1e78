// The colour-system stand-in's process-wide state: open profiles and transforms by handle
// (handle values never reused), injected failures, and the lcms2 objects behind them.
#pragma once
#include "icm.h"
#include "windows.h"

#include <lcms2.h>

#include <array>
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
    // The engine's transforms, made on first use for each pair of input and output colour types.
    std::map<std::pair<int, int>, cmsHTRANSFORM> byTypes;
    // The pair translated last and its engine, found again without the map.
    std::pair<int, int> lastTypes{-1, -1};
    cmsHTRANSFORM lastEngine = nullptr;
};

class State {
public:
    static State& get();

    std::mutex lock; // every entry point runs under it

    void* addProfile(std::shared_ptr<Profile> profile);
    void* addTransform(std::shared_ptr<Transform> transform);
    std::shared_ptr<Profile> profile(void* handle) const;
    // Valid while the lock is held.
    Transform* transform(void* handle) const;
    bool removeProfile(void* handle);
    bool removeTransform(void* handle);
    int profileCount() const { return static_cast<int>(profiles_.size()); }
    int transformCount() const { return static_cast<int>(transforms_.size()); }
    long translatedColours = 0;

    void failCall(const std::string& function, uint32_t error, int count);
    void clearFailures() { failures_.clear(); }
    // The error injected for this call of `function`, if any (and one fewer left).
    std::optional<uint32_t> injected(std::string_view function);

private:
    struct Failure {
        std::string function;
        uint32_t error;
        int count;
    };
    void* nextHandle();

    uintptr_t lastHandle_ = 0xC010000;
    std::map<void*, std::shared_ptr<Profile>> profiles_;
    std::map<void*, std::shared_ptr<Transform>> transforms_;
    std::vector<Failure> failures_;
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
