#include "devdialogs/DeviceDialogs.h"

#include "qvplatform/Immortal.h"

#include <mutex>
#include <utility>
#include <vector>

namespace Qvist {

namespace {

struct MakerSlot {
    std::mutex lock;
    DeviceDialogs::Maker maker;
    // The product's makers by their numbers, the latest last.
    std::vector<std::pair<int, DeviceDialogs::Maker>> productMakers;
    int nextNumber = 1;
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
        maker = makerSlot().maker;
        if (!maker && !makerSlot().productMakers.empty())
            maker = makerSlot().productMakers.back().second;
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

int DeviceDialogs::addProductMaker(Maker maker) {
    std::lock_guard<std::mutex> hold(makerSlot().lock);
    const int number = makerSlot().nextNumber++;
    makerSlot().productMakers.emplace_back(number, std::move(maker));
    return number;
}

void DeviceDialogs::removeProductMaker(int number) {
    std::lock_guard<std::mutex> hold(makerSlot().lock);
    auto& makers = makerSlot().productMakers;
    std::erase_if(makers, [number](const auto& entry) { return entry.first == number; });
}

} // namespace Qvist
