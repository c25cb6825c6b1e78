// A logger that discards every line.
#pragma once
#include "services/logger/Logger.h"

namespace Qvist::Services {

class NullLogger : public Logger {
public:
    NullLogger() = default;
    void flush() override {}

protected:
    void doPrint(const std::string&) override {}
};

} // namespace Qvist::Services
