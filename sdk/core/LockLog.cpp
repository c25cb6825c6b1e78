#include "core/LockLog.h"

#include "services/logger/Logger.h"

#include <windows.h>

namespace Qvist::LockLog {

namespace {
constexpr int kWarning = 0x2;
constexpr int kDrvHandles = 0x400;
} // namespace

void warning(const char* text) {
    SmartPtr<Services::Logger> logger = Services::Logger::getInstance2(false);
    if (logger && (logger->getLogLevel() & kWarning))
        logger->print(kWarning, text);
}

void trace(const char* format, const void* object) {
    SmartPtr<Services::Logger> logger = Services::Logger::getInstance2(false);
    if (logger && (logger->getLogLevel() & kDrvHandles))
        logger->printf(kDrvHandles, format, object, static_cast<long>(GetCurrentThreadId()));
}

} // namespace Qvist::LockLog
