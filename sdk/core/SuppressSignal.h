// The exception a signal handler throws to end the delivery of a signal quietly.
#pragma once
#include "core/Exception.h"

namespace Qvist {

class SuppressSignal : public Exception {
public:
    SuppressSignal() : Exception("SuppressSignal", "Stop further processing of this signal") {}
};

} // namespace Qvist
