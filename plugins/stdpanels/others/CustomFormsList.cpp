#include "others/CustomFormsList.h"

#include "core/TextConv.h"
#include "services/logger/Logger.h"

#include <qvplatform/Text.h>

#include <algorithm>
#include <cstdint>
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

namespace {

// Reads `digits` upper-case hex digits at `at` into `value`; false for a cut text or another
// character.
bool readHex(const std::string& text, size_t& at, size_t digits, uint32_t& value) {
    if (text.size() - std::min(at, text.size()) < digits)
        return false;
    value = 0;
    for (size_t i = 0; i < digits; ++i) {
        const char c = text[at + i];
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0)
            return false;
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    at += digits;
    return true;
}

} // namespace

bool CustomFormsList::fromHexString(const std::string& text) {
    size_t at = 0;
    uint32_t count = 0;
    if (!readHex(text, at, 8, count))
        return false;
    if (static_cast<int32_t>(count) <= 0) {
        forms_.clear();
        return true;
    }
    if (count > kMaxForms)
        return false;
    std::vector<Form> read;
    for (uint32_t n = 0; n < count; ++n) {
        std::wstring name;
        for (;;) {
            uint32_t low = 0, high = 0;
            if (!readHex(text, at, 2, low) || !readHex(text, at, 2, high))
                return false;
            const wchar_t unit = static_cast<wchar_t>(low | (high << 8));
            if (unit == 0)
                break;
            if (name.size() == kMaxNameUnits)
                return false;
            name.push_back(unit);
        }
        uint32_t width = 0, height = 0;
        if (!readHex(text, at, 8, width) || !readHex(text, at, 8, height))
            return false;
        const bool known = std::any_of(read.begin(), read.end(), [&](const Form& form) {
            return QvPlatform::equalNoCase(form.name, name);
        });
        if (!known)
            read.emplace_back(name, static_cast<int>(width), static_cast<int>(height));
    }
    forms_ = std::move(read);
    return true;
}

} // namespace Qvist
