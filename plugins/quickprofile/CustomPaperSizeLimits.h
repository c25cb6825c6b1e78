// The custom paper sizes a model family accepts, as the one-touch plug-in checks them after the
// print-time choice: the least and greatest width and height in millimetres, chosen from the
// model's "ModelSelection" and "MervaleModel". The plug-in's own table (its "Corlis" and "Brevan"
// take the 305 mm row); an inline namespace keeps it apart from the paper panels' class of the
// same name, with which it may share a process.
#pragma once
#include "forms/Form.h"

#include <string>
#include <vector>

namespace Qvist {
inline namespace onetouch {

class CustomPaperSizeLimits {
public:
    CustomPaperSizeLimits(const std::string& modelSelection, const std::string& mervaleModel);

    double getMinWidthMM() const { return minWidthMM_; }
    double getMaxWidthMM() const { return maxWidthMM_; }
    double getMinHeightMM() const { return minHeightMM_; }
    double getMaxHeightMM() const { return maxHeightMM_; }

    // Removes U+FFFE and U+FFFF from every form's name, then the forms with an empty name or a
    // size (thousandths of a millimetre) outside the limits times 1000, truncated; bounds included.
    void filterForms(std::vector<Form>& forms) const;

private:
    double minWidthMM_, maxWidthMM_, minHeightMM_, maxHeightMM_;
};

} // namespace onetouch
} // namespace Qvist
