// How the UI host's set-up steps log what they catch: one error line of the host's logger,
// "Exception <source file> <operation>: <message>\n".
#pragma once
#include "core/Exception.h"
#include "core/RegistryError.h"
#include "core/TextConv.h"

#include <exception>
#include <string>

namespace Qvist {

namespace Services {
class Logger;
}

void logHostException(Services::Logger& logger, const char* sourceFile, const char* operation,
                      const std::string& message);

// Runs `step`; what it throws ends it and is logged for `operation`, an exception of no known
// kind as "Unhandled Windows C++ Exception!".
template <class Step>
void runLogged(Services::Logger& logger, const char* sourceFile, const char* operation, Step&& step) {
    try {
        step();
    } catch (const Exception& error) {
        logHostException(logger, sourceFile, operation, error.msg());
    } catch (const RegistryError& error) {
        logHostException(logger, sourceFile, operation, narrow(error.what()));
    } catch (const std::exception& error) {
        logHostException(logger, sourceFile, operation, error.what());
    } catch (...) {
        logHostException(logger, sourceFile, operation, "Unhandled Windows C++ Exception!");
    }
}

} // namespace Qvist
