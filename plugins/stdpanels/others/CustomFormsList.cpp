#include "others/CustomFormsList.h"

#include <mutex>

namespace Qvist {

namespace {

struct MakerSlot {
    std::mutex lock;
    CustomFormsList::Maker maker;
};

MakerSlot& makerSlot() {
    static MakerSlot slot;
    return slot;
}

} // namespace

SmartPtr<CustomFormsList> CustomFormsList::make(UIHost& host, std::vector<Form> forms) {
    Maker maker;
    {
        std::lock_guard<std::mutex> hold(makerSlot().lock);
        maker = makerSlot().maker;
    }
    if (maker)
        return maker(host, std::move(forms));
    return SmartPtr<CustomFormsList>(new CustomFormsList(std::move(forms)));
}

void CustomFormsList::setMaker(Maker maker) {
    std::lock_guard<std::mutex> hold(makerSlot().lock);
    makerSlot().maker = std::move(maker);
}

void CustomFormsList::showDialog(UIHost&, SmartPtr<XUL::GUI>) {}

void CustomFormsList::commitForms(Printer&) {}

} // namespace Qvist
