#include "devmode/DrvHost.h"

namespace Qvist {

DrvHost::DrvHost(SmartPtr<Services::Logger> logger) : Host(std::move(logger), false) {}

DrvHost::~DrvHost() = default;

bool DrvHost::init(PropertyManager&) {
    return false;
}

} // namespace Qvist
