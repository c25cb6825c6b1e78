#include "core/RefCount.h"

namespace Qvist {
RefCount::~RefCount() = default;
}
