// The settings summary: a modal dialog that lists the current value of every job setting as
// text, and the value texts it is built with (lengths in the user's unit, the masked department
// code). OK and Cancel only close it.
#pragma once
#include "commonleftbox/SubDialogHelper.h"
#include "properties/PropertyManager.h"

#include <string>

namespace Qvist {

class DlgPrintJobSettings : public SubDialogHelper {
public:
    DlgPrintJobSettings(UIHost& host, SmartPtr<XUL::GUI> owner);
    ~DlgPrintJobSettings() override;

    // The length setting `name` (micrometres as decimal text) as "<mm> mm" with one decimal or
    // "<inch> inch" with two decimals (margins) or three (the rest), in the unit its unit
    // setting names, the shipment region's where that setting holds its regional token. A
    // margin in millimetres is shown at most 100 mm; a value that is no number reads as zero.
    std::string formatLength(const std::string& name);
    // The department code, one "*" per character when "chk_deptmask" is "True".
    std::string maskDepartmentCode(const std::string& code);
    // The decimal integer the text starts with (after white space); the characters after it are
    // ignored. Throws std::ios_base::failure when the text starts with no number.
    static int parseInteger(const std::string& text);
    // Upper-cases the letters a to z in place; every other character stays.
    static std::string& toUpper(std::string& text);

private:
    PropertyManager summary_;
};

} // namespace Qvist
