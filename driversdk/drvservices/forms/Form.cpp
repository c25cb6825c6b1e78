#include "forms/Form.h"

#include "core/SpoolSSWrapper.h"

#include <algorithm>
#include <utility>

namespace Qvist {

Form::Form(std::wstring name, int width, int height) : name(std::move(name)), width(width), height(height) {}

Form::~Form() = default;

bool Form::operator<(const Form& other) const {
    // Each element holds one UTF-16 unit, taken as an unsigned 16-bit number.
    return std::lexicographical_compare(
        name.begin(), name.end(), other.name.begin(), other.name.end(),
        [](wchar_t a, wchar_t b) { return static_cast<uint16_t>(a) < static_cast<uint16_t>(b); });
}

Form::operator FORM_INFO_1W() const {
    FORM_INFO_1W record{};
    record.Flags = FORM_USER;
    record.pName = const_cast<LPWSTR>(name.c_str());
    record.Size.cx = width;
    record.Size.cy = height;
    record.ImageableArea.left = 0;
    record.ImageableArea.top = 0;
    record.ImageableArea.right = width;
    record.ImageableArea.bottom = height;
    return record;
}

bool Form::addForm(Printer printer) const {
    FORM_INFO_1W record = *this;
    return SpoolSSWrapper::getInstance()->AddFormW(printer, 1, reinterpret_cast<LPBYTE>(&record)) != FALSE;
}

bool Form::setForm(Printer printer) const {
    FORM_INFO_1W record = *this;
    return SpoolSSWrapper::getInstance()->SetFormW(printer, record.pName, 1,
                                                   reinterpret_cast<LPBYTE>(&record)) != FALSE;
}

bool Form::removeForm(Printer printer) const {
    return SpoolSSWrapper::getInstance()->DeleteFormW(printer, const_cast<LPWSTR>(name.c_str())) != FALSE;
}

} // namespace Qvist
