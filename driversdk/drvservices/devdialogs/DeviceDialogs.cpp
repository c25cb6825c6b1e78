#include "devdialogs/DeviceDialogs.h"

#include "qvplatform/Immortal.h"

#include <mutex>

namespace Qvist {

namespace {

struct MakerSlot {
    std::mutex lock;
    DeviceDialogs::Maker maker;
    DeviceDialogs::Maker productMaker;
};

MakerSlot& makerSlot() {
    static QvPlatform::Immortal<MakerSlot> slot;
    return slot.get();
}

} // namespace

std::unique_ptr<DeviceDialogs> DeviceDialogs::make() {
    Maker maker;
    {
        std::lock_guard<std::mutex> hold(makerSlot().lock);
        maker = makerSlot().maker ? makerSlot().maker : makerSlot().productMaker;
    }
    if (maker)
        return maker();
    return std::make_unique<DeviceDialogs>();
}

void DeviceDialogs::setMaker(Maker maker) {
    std::lock_guard<std::mutex> hold(makerSlot().lock);
    makerSlot().maker = std::move(maker);
}

} // namespace Qvist

namespace Qvist {

void DeviceDialogs::setProductMaker(Maker maker) {
    std::lock_guard<std::mutex> hold(makerSlot().lock);
    makerSlot().productMaker = std::move(maker);
}

} // namespace Qvist
