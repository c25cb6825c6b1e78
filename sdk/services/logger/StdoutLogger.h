// A logger that writes its lines to standard output.
#pragma once
#include "services/logger/Logger.h"

namespace Qvist::Services {

class StdoutLogger : public Logger {
public:
    StdoutLogger() = default;
    void flush() override;

protected:
    void doPrint(const std::string& line) override;
};

} // namespace Qvist::Services
