// The error that ends an option retrieval: the device does not answer, its model is not served,
// or a query the tab cannot do without failed. The message says which.
#pragma once
#include "core/Exception.h"

#include <string>

namespace Qvist {

class SNMPException : public Exception {
public:
    explicit SNMPException(const std::string& message) : Exception("SNMP Exception", message) {}
};

} // namespace Qvist
