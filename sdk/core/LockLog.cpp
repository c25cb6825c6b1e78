/*
 * Passes lock messages to the process logger. Both functions test the line's bit in the log level
 * before printing; without a logger or that bit the message is dropped.
 */
#include "core/LockLog.h"

#include "services/logger/Logger.h"

#include <windows.h>

namespace Qvist::LockLog {

void warning(const char* text) {
    SmartPtr<Services::Logger> logger = Services::Logger::getInstance2(false);
    if (logger && (logger->getLogLevel() & Services::Logger::kWarning))
        logger->print(Services::Logger::kWarning, text);
}

// `format` needs a pointer conversion first and a long one second, to match the arguments passed.
void trace(const char* format, const void* object) {
    SmartPtr<Services::Logger> logger = Services::Logger::getInstance2(false);
    if (logger && (logger->getLogLevel() & Services::Logger::kDrvHandles))
        logger->printf(Services::Logger::kDrvHandles, format, object,
                       static_cast<long>(GetCurrentThreadId()));
}

} // namespace Qvist::LockLog
