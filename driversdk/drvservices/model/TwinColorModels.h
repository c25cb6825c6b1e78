// The device models whose document filing stays possible with the twin-colour mode ("Color"
// "TwinColor"), by "ModelNumber".
#pragma once
#include <string>

namespace Qvist {

bool isTwinColorFilingModel(const std::string& modelNumber);

} // namespace Qvist
