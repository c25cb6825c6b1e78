// The model-family table: the model numbers of each of the 22 families a device's product name
// is sorted into (the model-family flags 0 to 21 of MFPStatus), with the prefixes that turn a
// product name into its model number.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace Qvist {

struct ModelFamilyTable {
    // The maker's own devices report this prefix and then the model number.
    const char* makerPrefix;
    // A partner maker's devices and the brand's devices: the prefix, then the model number.
    const char* partnerPrefix;
    const char* brandPrefix;
    // The one product name that follows no prefix rule, and the model number it stands for.
    const char* specialProduct;
    const char* specialModelNumber;
    // Row N lists the model numbers of flag N.
    std::array<std::vector<const char*>, 22> rows;
};

const ModelFamilyTable& modelFamilyTable();

// The model number a device's product name stands for; empty when it stands for none.
std::wstring modelNumberOf(const std::wstring& product);

} // namespace Qvist
