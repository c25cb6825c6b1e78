#include "tessel/MdnsTargets.h"

#include "qvplatform/Immortal.h"

#include <mutex>

namespace TesselControl {

namespace {

struct Setting {
    std::mutex lock;
    MdnsTargets targets;
};

Setting& setting() {
    static QvPlatform::Immortal<Setting> s;
    return s.get();
}

} // namespace

MdnsTargets mdnsTargets() {
    Setting& s = setting();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.targets;
}

void setMdnsTargets(const MdnsTargets& targets) {
    Setting& s = setting();
    std::lock_guard<std::mutex> guard(s.lock);
    s.targets = targets;
}

} // namespace TesselControl
