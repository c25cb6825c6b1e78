#include "others/CustomFormsList.h"

#include "core/TextConv.h"
#include "services/logger/Logger.h"

#include <cstdio>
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

std::string CustomFormsList::toHexString() const {
    std::string forms;
    size_t count = 0;
    std::string leftOut;
    for (const Form& form : forms_) {
        std::string entry;
        char unit[9];
        for (wchar_t c : form.name) {
            std::snprintf(unit, sizeof unit, "%02X%02X", static_cast<unsigned>(c) & 0xFF,
                          (static_cast<unsigned>(c) >> 8) & 0xFF);
            entry += unit;
        }
        entry += "0000";
        for (int32_t size : {form.width, form.height}) {
            std::snprintf(unit, sizeof unit, "%.8X", static_cast<unsigned>(size));
            entry += unit;
        }
        if (8 + forms.size() + entry.size() > kHexCapacity) {
            leftOut += (leftOut.empty() ? "\"" : ", \"") + narrow(form.name) + "\"";
            continue;
        }
        forms += entry;
        ++count;
    }
    if (!leftOut.empty())
        Services::Logger::getInstance()->print(
            Services::Logger::kWarning, "papers.hex: the forms " + leftOut + " do not fit and are left out");
    char head[9];
    std::snprintf(head, sizeof head, "%.8X", static_cast<unsigned>(count));
    return head + forms;
}

} // namespace Qvist
