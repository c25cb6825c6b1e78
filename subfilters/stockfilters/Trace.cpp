#include "Trace.h"

#include "services/logger/Logger.h"

namespace Qvist::Stock {

void traceApplyFilter(const char* function) {
    SmartPtr<Services::Logger> logger = Services::Logger::getInstance();
    if (logger && (logger->getLogLevel() & Services::Logger::kTrace))
        logger->printTraceEnter(nullptr, function, -1);
}

} // namespace Qvist::Stock
