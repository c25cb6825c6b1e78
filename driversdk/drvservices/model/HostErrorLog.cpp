#include "model/HostErrorLog.h"

#include "services/logger/Logger.h"

namespace Qvist {

void logHostException(Services::Logger& logger, const char* sourceFile, const char* operation,
                      const std::string& message) {
    logger.printf(Services::Logger::kError, "Exception %s %s: %s\n", sourceFile, operation, message.c_str());
}

} // namespace Qvist
