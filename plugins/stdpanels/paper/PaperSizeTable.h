// The sizes in millimetres (portrait) of the papers the Basic tab's automatic zoom knows: the
// fixed rows, made once per process, and the rows of one plug-in's custom paper forms, kept apart
// so that a form named like a standard paper changes nothing for that paper.
#pragma once
#include "forms/Form.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Qvist {

struct PaperSize {
    double width = 0;
    double height = 0;
};

class PaperSizeTable {
public:
    // The fixed row of a standard paper name; none for a name without one.
    static std::optional<PaperSize> standard(const std::string& name);

    // Adds or replaces the rows of the forms: whole millimetres, truncated toward zero.
    void addCustomForms(const std::vector<Form>& forms);
    // The row of a custom form seen by addCustomForms; none for another name.
    std::optional<PaperSize> custom(const std::string& name) const;

private:
    std::map<std::string, PaperSize> customRows_;
};

// "A4R" to "A4", "LetterR" to "Letter", "B5R" to "B5", "ROC16KR" to "ROC16K", any other name as it is.
std::string unrotatedPaperName(std::string name);

} // namespace Qvist
