// Applying a stored profile to the settings.
#include "model/ProfileUtils.h"

namespace Qvist {

void ProfileUtils::loadProfile(const std::string&) {}

void ProfileUtils::loadSettings(SmartPtr<Dom::INode>) {}

} // namespace Qvist
