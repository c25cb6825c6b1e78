#include "core/DCheck.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace Qvist::Debug {

namespace {

void printAndAbort(const char* file, int line, const char* condition) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::abort();
}

std::atomic<CheckHandler> handler{printAndAbort};

} // namespace

CheckHandler setCheckHandler(CheckHandler next) {
    CheckHandler previous = handler.exchange(next ? next : printAndAbort);
    return previous == printAndAbort ? nullptr : previous;
}

void checkFailed(const char* file, int line, const char* condition) {
    handler.load()(file, line, condition);
}

} // namespace Qvist::Debug
