// The model classes of the PJL job options: which optional lines a printer model takes. A job's
// "ModelSelection" is compared exactly; a model of no row ("Universal" included) is in no class.
#pragma once
#include <string>

namespace Qvist {

struct PJLModelClass {
    const char* model;
    bool screenDetail;    // "Auto" screens become "Detail" on PCL XL
    bool cvxPureBlack;    // "PureBlackCVX" and "PureGrayCVX" in place of "PureBlack" and "PureGray"
    bool xyResolution;    // the "XYResolution" line
    bool smoothing;       // the "Smoothing" line
    bool printerDarkness; // the "PrinterDarkness" line
    bool tonerMode;       // the toner-mode line
};

// The row of the model; a row of no class for a model the table lacks.
const PJLModelClass& pjlModelClassOf(const std::string& model);

} // namespace Qvist
