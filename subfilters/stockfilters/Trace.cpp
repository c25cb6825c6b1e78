#include "Trace.h"

#include "services/logger/Logger.h"

namespace Qvist::Stock {

void traceApplyFilter(const char* function) {
    SmartPtr<Services::Logger> logger = Services::Logger::getInstance();
    if (logger && (logger->getLogLevel() & Services::Logger::kTrace))
        logger->printTraceEnter(nullptr, function, -1);
}

void warn(const char* text) {
    SmartPtr<Services::Logger> logger = Services::Logger::getInstance();
    if (logger && (logger->getLogLevel() & Services::Logger::kWarning))
        logger->print(Services::Logger::kWarning, text);
}

} // namespace Qvist::Stock
