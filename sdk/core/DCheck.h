// A debug-only check of the framework's own invariants. QV_DCHECK(condition) costs nothing in a
// release build (NDEBUG); in every other build a false condition reports where it failed and,
// unless a test has installed a handler of its own, aborts. It guards what only misuse of the
// framework can break (a window outside its cache, frames left out of order), never outside input
// nor a result an object's contract defines: a failing check never replaces a specified result.
#pragma once

namespace Qvist::Debug {

using CheckHandler = void (*)(const char* file, int line, const char* condition);

// Installs `handler` for failed checks (null: the default, which prints and aborts) and returns
// the one it replaces.
CheckHandler setCheckHandler(CheckHandler handler);
[[gnu::cold]] void checkFailed(const char* file, int line, const char* condition);

} // namespace Qvist::Debug

#ifdef NDEBUG
#define QV_DCHECK_IS_ON 0
#define QV_DCHECK(condition) static_cast<void>(sizeof(!(condition)))
#else
#define QV_DCHECK_IS_ON 1
#define QV_DCHECK(condition)                                                                                 \
    ((condition) ? static_cast<void>(0) : ::Qvist::Debug::checkFailed(__FILE_NAME__, __LINE__, #condition))
#endif
