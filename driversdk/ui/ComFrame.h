// The frame every COM method of the driver UI objects runs in: the trace line on entry, the
// exit line with the result on every return, and an exception region that logs what it caught
// as "Exception %s %s: %s\n" and answers a failure.
#pragma once
#include "services/logger/Trace.h"

#include <windows.h>

namespace Qvist::ComFrame {

// "S_OK", "E_FAIL", ... for the results the driver UI answers; the number in hex for another.
const char* resultName(HRESULT result);

// The message of an exception of unknown type.
inline constexpr const char* kUnknownException = "An unhandled exception of unknown type occurred";

// Runs the body in the exception region; a caught exception is logged with `file` (the source
// module) and `name` (the method's qualified name) and gives `failure`.
template <class Body> HRESULT guarded(const char* file, const char* name, HRESULT failure, Body&& body) {
    try {
        return body();
    }
    QV_CATCH_AND_LOG_NAMED(failure, file, name, kUnknownException)
}

// How the exit line gives the result: its name, or its value as a number.
enum class ExitForm { Name, Number };

// The entry line, the guarded body, the exit line; the body's result or E_FAIL.
template <class Body>
HRESULT run(const char* file, const char* name, Body&& body, ExitForm form = ExitForm::Name) {
    Services::Trace::enter(name);
    const HRESULT result = guarded(file, name, E_FAIL, body);
    if (form == ExitForm::Name)
        Services::Trace::exit(name, resultName(result));
    else
        Services::Trace::exit(name, static_cast<long>(result));
    return result;
}

// A method that only answers: the exit line with the result's name.
inline HRESULT answer(const char* name, HRESULT result) {
    Services::Trace::exit(name, resultName(result));
    return result;
}

} // namespace Qvist::ComFrame
