/*
 * Picks one row of paper limits by exact model name at construction and later cuts a list of forms
 * down to the sizes within it. The limits stay in millimetres for the getters and become whole
 * thousandths only while filtering, to match the forms' unit.
 */
#include "CustomPaperSizeLimits.h"

#include <algorithm>
#include <cstdint>

namespace Qvist {
inline namespace onetouch {
namespace {

struct Family {
    double minWidth, maxWidth, minHeight, maxHeight;
};

// A limit in millimetres as whole thousandths, truncated toward zero.
int64_t thousandths(double mm) {
    return static_cast<int64_t>(mm * 1000.0);
}

} // namespace

CustomPaperSizeLimits::CustomPaperSizeLimits(const std::string& model, const std::string& mervale) {
    // The families in the order they are tested, exact names.
    Family family{100.0, 297.0, 148.0, 431.8};
    // The order decides: "EX-VQ" keeps its 313.4 mm even when mervale is "HIGH", but "HIGH" wins
    // over "Dunmere". A model that matches nothing keeps the initial 297 by 431.8 mm row.
    if (model == "EX-VQ")
        family = {100.0, 313.4, 148.0, 1200.0};
    else if (model == "Corlis" || model == "Brevan" || model == "EX-TOLV" || mervale == "HIGH" ||
             mervale == "HIGH2")
        family = {100.0, 305.0, 148.0, 1200.0};
    else if (model == "Dunmere" || model == "Ferrow")
        family = {64.0, 215.9, 127.0, 1320.8};
    else if (model == "Lomaris")
        family = {98.0, 215.9, 148.0, 1320.8};
    minWidthMM_ = family.minWidth;
    maxWidthMM_ = family.maxWidth;
    minHeightMM_ = family.minHeight;
    maxHeightMM_ = family.maxHeight;
}

void CustomPaperSizeLimits::filterForms(std::vector<Form>& forms) const {
    const int64_t minW = thousandths(minWidthMM_), maxW = thousandths(maxWidthMM_);
    const int64_t minH = thousandths(minHeightMM_), maxH = thousandths(maxHeightMM_);
    // Must come before the removal below, as a name made up of these units alone becomes empty and
    // its form then goes.
    for (Form& form : forms)
        std::erase_if(form.name, [](wchar_t unit) { return unit == 0xFFFE || unit == 0xFFFF; });
    std::erase_if(forms, [&](const Form& form) {
        return form.name.empty() || form.width < minW || form.width > maxW || form.height < minH ||
               form.height > maxH;
    });
}

} // namespace onetouch
} // namespace Qvist
