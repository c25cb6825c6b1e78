// The settings summary: a modal dialog that lists the current value of every job setting as
// text, grouped by section, and the value texts it is built with (lengths in the user's unit, the
// masked department code, custom papers, booklet sizes, the schedule). Rows that do not apply to
// this job, model or the enabled plug-ins are hidden, and so is a section left without rows. No
// secret setting shows its value. OK and Cancel only close it.
#pragma once
#include "commonleftbox/SubDialogHelper.h"
#include "properties/PropertyManager.h"

#include <optional>
#include <string>
#include <vector>

namespace Qvist {

class DlgPrintJobSettings : public SubDialogHelper {
public:
    DlgPrintJobSettings(UIHost& host, SmartPtr<XUL::GUI> owner);
    ~DlgPrintJobSettings() override;

    // Fills the label table, then the rows of the panel "dlg_settings_main" from the model.
    void preShow() override;
    // The label table: for each feature the text of each option value and, under the feature's
    // own name, its caption; built afresh at every display.
    void buildLabelTable();
    const PropertyManager& getLabelTree() const { return labelTree; }
    // A custom paper size as "<name> (<w> x <h>mm)" or "(... inch)": the document's for
    // "OriginalPaperSize", the print's for any other row, in the unit the printer's custom paper
    // list gives the name, else "CusPapSizUnit".
    std::string customPaperSizeText(const std::string& rowId);

    // The length setting `name` (micrometres as decimal text) as "<mm> mm" with one decimal or
    // "<inch> inch" with two decimals (margins) or three (the rest), in the unit its unit
    // setting names, the shipment region's where that setting holds its regional token. A
    // margin in millimetres is shown at most 100 mm; a value that is no number reads as zero.
    std::string formatLength(const std::string& name);
    std::string lengthText(const std::string& name) { return formatLength(name); }
    // The department code, one "*" per character when "chk_deptmask" is "True".
    std::string maskDepartmentCode(const std::string& code);
    // The decimal integer the text starts with (after white space); the characters after it are
    // ignored. Throws std::ios_base::failure when the text starts with no number.
    static int parseInteger(const std::string& text);
    // Upper-cases the letters a to z in place; every other character stays.
    static std::string& toUpper(std::string& text);

private:
    PropertyManager labelTree;
    // The printer's custom paper list, read at most once per display; empty when it cannot be.
    std::optional<std::vector<std::wstring>> customPapers_;

    class Walk;
    const std::vector<std::wstring>& customPapers();
};

} // namespace Qvist
