// Trace lines and the catch-and-log pattern of boundaries, written through the process logger.
#pragma once
#include "core/Exception.h"
#include "core/RegistryError.h"
#include "core/TextConv.h"

#include "core/SmartPtr.h"

#include <exception>
#include <string>

namespace Qvist::Services::Trace {

// "Qvist::A::f" from a compiler's full function text such as "int Qvist::A::f(int) const".
std::string qualifiedName(const char* prettyFunction);

// "Entering %s\n" and "Exiting %s\n" (with " | return = " and the result) at the Trace level.
void enter(const char* prettyFunction);
void exit(const char* prettyFunction, const char* result = nullptr);
void exit(const char* prettyFunction, long result);

// "Exception %s %s: %s\n" at the error level: source file, qualified function, message. With
// `createLogger` false the line is written only when the process logger exists already (for code
// that runs while the process logger is being made).
void exception(const char* file, const char* prettyFunction, const std::string& message,
               bool createLogger = true);
// A line of its own at the error level, for what is neither a framework nor a standard exception.
void unhandled(const char* text);

} // namespace Qvist::Services::Trace

namespace Qvist::Services {

class Logger;

// "Entering: %s\n" when made and "Exiting: %s\n" when left, each only while the logger has its
// "Performance" bit set: the timing lines of the driver library's traced operations.
class PerformanceScope {
public:
    PerformanceScope(SmartPtr<Logger> logger, const char* name);
    ~PerformanceScope();
    PerformanceScope(const PerformanceScope&) = delete;
    PerformanceScope& operator=(const PerformanceScope&) = delete;

    // Writes `line` under the same test.
    void note(const std::string& line) const;

private:
    SmartPtr<Logger> logger_;
    const char* name_;
};

} // namespace Qvist::Services

#define QV_TRACE_ENTER() ::Qvist::Services::Trace::enter(__PRETTY_FUNCTION__)
#define QV_TRACE_EXIT(...) ::Qvist::Services::Trace::exit(__PRETTY_FUNCTION__ __VA_OPT__(, ) __VA_ARGS__)

// The handlers of the three kinds of exception with a message, logged as an exception of
// `function` in `file`; the catch of every other kind follows them.
#define QV_CATCH_KNOWN_AND_LOG_(failValue, file, function)                                                   \
    catch (const ::Qvist::Exception& e) {                                                                    \
        ::Qvist::Services::Trace::exception(file, function, e.msg());                                        \
        return failValue;                                                                                    \
    }                                                                                                        \
    catch (const ::Qvist::RegistryError& e) {                                                                \
        ::Qvist::Services::Trace::exception(file, function, ::Qvist::narrow(e.what()));                      \
        return failValue;                                                                                    \
    }                                                                                                        \
    catch (const std::exception& e) {                                                                        \
        ::Qvist::Services::Trace::exception(file, function, e.what());                                       \
        return failValue;                                                                                    \
    }

// The handlers of a boundary that must not let an exception escape: after a try block,
//     try { ... } QV_CATCH_AND_LOG(E_FAIL)
// logs what was caught and returns the failure value (nothing for a void function).
#define QV_CATCH_AND_LOG_AS(failValue, unhandledText)                                                        \
    QV_CATCH_KNOWN_AND_LOG_(failValue, __FILE_NAME__, __PRETTY_FUNCTION__)                                   \
    catch (...) {                                                                                            \
        ::Qvist::Services::Trace::unhandled(unhandledText);                                                  \
        return failValue;                                                                                    \
    }
#define QV_CATCH_AND_LOG(failValue) QV_CATCH_AND_LOG_AS(failValue, "Unhandled Windows C++ Exception!\n")

// The same handlers for a boundary that names itself (a COM method run through a shared frame):
// every exception, one of unknown type too, is logged as "Exception %s %s: %s\n" with `file`,
// `function` and its message, `unknownMessage` for one of unknown type.
#define QV_CATCH_AND_LOG_NAMED(failValue, file, function, unknownMessage)                                    \
    QV_CATCH_KNOWN_AND_LOG_(failValue, file, function)                                                       \
    catch (...) {                                                                                            \
        ::Qvist::Services::Trace::exception(file, function, unknownMessage);                                 \
        return failValue;                                                                                    \
    }
