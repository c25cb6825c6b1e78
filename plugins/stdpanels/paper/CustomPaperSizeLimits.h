// The custom paper sizes the printer's model family accepts: the least and greatest width and
// height in millimetres and inches, the ids of the range texts the custom paper dialogs show
// beside their entry fields, and the filter that keeps the forms that can serve as custom papers.
// The family is chosen once, from the model's "ModelSelection" and "MervaleModel".
#pragma once
#include "core/RefCount.h"
#include "forms/Form.h"

#include <string>
#include <vector>

namespace Qvist {

class CustomPaperSizeLimits : public RefCount {
public:
    CustomPaperSizeLimits(const std::string& modelSelection, const std::string& mervaleModel);
    ~CustomPaperSizeLimits() override = default;

    double getMinWidthMM() const { return minWidthMM_; }
    double getMaxWidthMM() const { return maxWidthMM_; }
    double getMinHeightMM() const { return minHeightMM_; }
    double getMaxHeightMM() const { return maxHeightMM_; }
    double getMinWidthInch() const { return minWidthInch_; }
    double getMaxWidthInch() const { return maxWidthInch_; }
    double getMinHeightInch() const { return minHeightInch_; }
    double getMaxHeightInch() const { return maxHeightInch_; }
    // The "HI" texts go with the width limits and the "WI" texts with the height limits.
    std::wstring getWidthRangeTextMM() const { return widthRangeTextMM_; }
    std::wstring getHeightRangeTextMM() const { return heightRangeTextMM_; }
    std::wstring getWidthRangeTextInch() const { return widthRangeTextInch_; }
    std::wstring getHeightRangeTextInch() const { return heightRangeTextInch_; }

    // Removes U+FFFE and U+FFFF from every form's name, then removes (in place, order kept) the
    // forms with an empty name or a size outside the limits (bounds included, in micrometres).
    void filterForms(std::vector<Form>& forms) const;

private:
    double minWidthMM_, maxWidthMM_, minHeightMM_, maxHeightMM_;
    double minWidthInch_, maxWidthInch_, minHeightInch_, maxHeightInch_;
    std::wstring widthRangeTextMM_, heightRangeTextMM_, widthRangeTextInch_, heightRangeTextInch_;
};

} // namespace Qvist
