#include "pwdutils/PWdUtilHelper.h"

#include <mutex>

namespace Qvist {

namespace {

struct MakerSlot {
    std::mutex lock;
    PWdUtilHelper::Maker maker;
};

MakerSlot& makerSlot() {
    static MakerSlot slot;
    return slot;
}

} // namespace

std::unique_ptr<PWdUtilHelper> PWdUtilHelper::make(const Printer& printer, const File& userFolder) {
    Maker maker;
    {
        std::lock_guard<std::mutex> hold(makerSlot().lock);
        maker = makerSlot().maker;
    }
    if (maker)
        return maker(printer, userFolder);
    return std::make_unique<PWdUtilHelper>(printer, userFolder);
}

void PWdUtilHelper::setMaker(Maker maker) {
    std::lock_guard<std::mutex> hold(makerSlot().lock);
    makerSlot().maker = std::move(maker);
}

void PWdUtilHelper::toProperty(PropertyManager&, PropertyManager&) {}

void PWdUtilHelper::fromProperty(PropertyManager&, PropertyManager&) {}

} // namespace Qvist
