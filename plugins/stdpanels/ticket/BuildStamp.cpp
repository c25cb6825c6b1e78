/*
 * Answers with the compile date and time of this source unless a replacement is held in the one
 * mutex-guarded slot.
 */
#include "ticket/BuildStamp.h"

#include "qvplatform/Immortal.h"

#include <mutex>

namespace Qvist {

namespace {

struct FixedStamp {
    std::mutex mutex;
    std::optional<BuildStamp> stamp;
};

FixedStamp& fixedStamp() {
    static QvPlatform::Immortal<FixedStamp> fixed;
    return fixed.get();
}

} // namespace

BuildStamp buildStamp() {
    FixedStamp& fixed = fixedStamp();
    std::lock_guard<std::mutex> lock(fixed.mutex);
    if (fixed.stamp)
        return *fixed.stamp;
    // The compiler fills both in when it compiles this source, so a build that skips it keeps the
    // earlier stamp.
    return {__DATE__, __TIME__};
}

void setBuildStamp(std::optional<BuildStamp> stamp) {
    FixedStamp& fixed = fixedStamp();
    std::lock_guard<std::mutex> lock(fixed.mutex);
    fixed.stamp = std::move(stamp);
}

} // namespace Qvist
