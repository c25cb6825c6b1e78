#include "services/BackingStoreIO.h"

namespace Qvist::Services {

BackingStoreIO::~BackingStoreIO() = default;

void BackingStoreIO::close() {}

} // namespace Qvist::Services
