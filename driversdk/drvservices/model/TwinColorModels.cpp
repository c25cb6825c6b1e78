#include "model/TwinColorModels.h"

#include <algorithm>
#include <iterator>

namespace Qvist {

namespace {

const char* const kModels[] = {"5540C", "6540C"};

} // namespace

bool isTwinColorFilingModel(const std::string& modelNumber) {
    return std::find(std::begin(kModels), std::end(kModels), modelNumber) != std::end(kModels);
}

} // namespace Qvist
