/*
 * Turns a compiler's function text into a short qualified name and writes entry, exit and
 * exception lines through the process logger. Each trace call first gets the logger from
 * loggerFor, which gives an empty pointer when the wanted bit is off, so a disabled level costs no
 * name parsing. PerformanceScope works apart from that: it keeps the logger it was given and tests
 * the performance bit itself.
 */
#include "services/logger/Trace.h"

#include "services/logger/Logger.h"

#include <cstring>

namespace Qvist::Services::Trace {

namespace {

// The process logger when it has one of `bits`.
SmartPtr<Logger> loggerFor(int bits, bool create = true) {
    // The default `create` makes the process logger on first use, so even a trace call whose bit
    // turns out to be off can create it.
    SmartPtr<Logger> logger = Logger::getInstance2(create);
    return logger && (logger->getLogLevel() & bits) ? logger : SmartPtr<Logger>();
}

} // namespace

// Finds the end of the name first, then walks back to its start. In "int Qvist::A::f(int) const"
// the "(" is at 15 and the last blank before it at 3, so substr(4, 11) gives "Qvist::A::f". Null
// gives an empty string, and text without a parameter list comes back whole.
std::string qualifiedName(const char* prettyFunction) {
    std::string text = prettyFunction ? prettyFunction : "";
    // The name ends at the parameter list's "(" (the first one outside template arguments).
    size_t end = std::string::npos;
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Parentheses inside template arguments don't end the name, and neither does the "(" right
        // after "operator": "A::operator()(int)" is cut at its second "(".
        if (c == '<')
            ++depth;
        else if (c == '>' && depth > 0)
            --depth;
        else if (c == '(' && depth == 0 && text.compare(i > 8 ? i - 8 : 0, 8, "operator") != 0) {
            end = i;
            break;
        }
    }
    if (end == std::string::npos)
        return text;
    // It starts after the last blank outside template arguments (the return type ends there).
    size_t start = 0;
    depth = 0;
    // Walking backwards, ">" opens a nesting level and "<" closes it, so the blank in "void A<int,
    // long>::f(int)" is skipped and the name stays "A<int, long>::f". Without any outer blank,
    // `start` stays 0.
    for (size_t i = end; i-- > 0;) {
        char c = text[i];
        if (c == '>')
            ++depth;
        else if (c == '<' && depth > 0)
            --depth;
        else if (c == ' ' && depth == 0) {
            start = i + 1;
            break;
        }
    }
    return text.substr(start, end - start);
}

void enter(const char* prettyFunction) {
    if (SmartPtr<Logger> logger = loggerFor(Logger::kTrace))
        logger->printTraceEnter(nullptr, qualifiedName(prettyFunction).c_str(), -1);
}

void exit(const char* prettyFunction, const char* result) {
    if (SmartPtr<Logger> logger = loggerFor(Logger::kTrace))
        logger->printTraceExit(nullptr, qualifiedName(prettyFunction).c_str(), -1, result);
}

void exit(const char* prettyFunction, long result) {
    if (SmartPtr<Logger> logger = loggerFor(Logger::kTrace))
        logger->printTraceExit(nullptr, qualifiedName(prettyFunction).c_str(), -1, result);
}

void exception(const char* file, const char* prettyFunction, const std::string& message, bool createLogger) {
    // With `createLogger` false and no logger yet, the pointer is empty and the message is
    // dropped. `file` goes to a %s and must not be null.
    if (SmartPtr<Logger> logger = loggerFor(Logger::kError, createLogger))
        logger->printf(Logger::kError, "Exception %s %s: %s\n", file, qualifiedName(prettyFunction).c_str(),
                       message.c_str());
}

void unhandled(const char* text) {
    if (SmartPtr<Logger> logger = loggerFor(Logger::kError))
        logger->print(Logger::kError, text);
}

} // namespace Qvist::Services::Trace

namespace Qvist::Services {

namespace {

bool timed(const SmartPtr<Logger>& logger) {
    return logger && (logger->getLogLevel() & Logger::kPerformance);
}

} // namespace

// `name` is kept as a pointer, so the text must outlive the scope. The parameter has been moved
// from by the time the body runs, hence the test on logger_.
PerformanceScope::PerformanceScope(SmartPtr<Logger> logger, const char* name)
    : logger_(std::move(logger)), name_(name) {
    if (timed(logger_))
        logger_->printf(Logger::kPerformance, "Entering: %s\n", name_);
}

// The bit is tested again here, so changing the level while the scope is open can leave an
// entering or exiting line without its partner.
PerformanceScope::~PerformanceScope() {
    if (timed(logger_))
        logger_->printf(Logger::kPerformance, "Exiting: %s\n", name_);
}

void PerformanceScope::note(const std::string& line) const {
    if (timed(logger_))
        logger_->print(Logger::kPerformance, line);
}

} // namespace Qvist::Services
