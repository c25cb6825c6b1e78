// One entry of the spooler's forms database: a form name and a paper size in thousandths of a
// millimetre. A form compares and orders by its name alone, UTF-16 unit by unit and with case,
// and adds, resizes or deletes the database entry of that name on a printer.
#pragma once
#include "core/Printer.h"
#include "core/RefCount.h"

#include <winspool.h>

#include <cstdint>
#include <string>

namespace Qvist {

struct Form : public RefCount {
    Form() = default;
    Form(std::wstring name, int width, int height);
    // A copy starts with no references, and assignment keeps the target's count (RefCount); moves
    // do the same and leave the source's name empty.
    Form(const Form& other) = default;
    Form(Form&& other) = default;
    Form& operator=(const Form& other) = default;
    Form& operator=(Form&& other) = default;
    ~Form() override;

    bool operator==(const std::wstring& other) const { return name == other; }
    bool operator==(const Form& other) const { return name == other.name; }
    bool operator<(const Form& other) const;

    // A user form whose imageable area is the whole sheet; its pName points at `name`, so the
    // record is valid while this form lives unchanged.
    operator FORM_INFO_1W() const;

    // False when the spooler refuses: an existing name to add, a missing or built-in one to set
    // or remove, no handle. The form itself never changes.
    bool addForm(Printer printer) const;
    bool setForm(Printer printer) const;
    bool removeForm(Printer printer) const;

    std::wstring name;
    int32_t width = 0;
    int32_t height = 0;
};

} // namespace Qvist
