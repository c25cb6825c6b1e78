#include "devmode/DevmodeLoader.h"

namespace Qvist {

DevmodeLoader::DevmodeLoader(PropertyManager&, SmartPtr<Services::Logger> logger)
    : host_(std::move(logger)) {}

DevmodeLoader::~DevmodeLoader() = default;

bool getDevmodeChecksums(PropertyManager&, unsigned&, unsigned&, DEVMODEW*, KestDevMode*) {
    return false;
}

} // namespace Qvist
