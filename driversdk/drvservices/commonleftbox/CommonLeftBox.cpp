#include "commonleftbox/CommonLeftBox.h"

#include "commonleftbox/DlgPrivatePrint.h"

#include <mutex>

namespace Qvist {

namespace {

struct MakerSlot {
    std::mutex lock;
    CommonLeftBox::Maker maker;
};

MakerSlot& makerSlot() {
    static MakerSlot slot;
    return slot;
}

} // namespace

std::unique_ptr<CommonLeftBox> CommonLeftBox::make() {
    Maker maker;
    {
        std::lock_guard<std::mutex> hold(makerSlot().lock);
        maker = makerSlot().maker;
    }
    if (maker)
        return maker();
    return std::make_unique<CommonLeftBox>();
}

void CommonLeftBox::showPrivatePrint(UIHost& host, SmartPtr<XUL::GUI> gui) {
    if (!gui)
        return;
    SmartPtr<DlgPrivatePrint> dialog(new DlgPrivatePrint(host, gui));
    dialog->show();
}

void CommonLeftBox::setMaker(Maker maker) {
    std::lock_guard<std::mutex> hold(makerSlot().lock);
    makerSlot().maker = std::move(maker);
}

} // namespace Qvist
