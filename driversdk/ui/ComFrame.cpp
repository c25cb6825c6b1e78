/*
 * Turns a result code into text for the trace: a fixed name for listed codes, hex digits for
 * others.
 */
#include "ComFrame.h"

#include <prcomoem.h>

#include <cstdio>

namespace Qvist::ComFrame {

const char* resultName(HRESULT result) {
    switch (result) {
    case S_OK:
        return "S_OK";
    case S_FALSE:
        return "S_FALSE";
    case E_FAIL:
        return "E_FAIL";
    case E_NOTIMPL:
        return "E_NOTIMPL";
    case E_NOINTERFACE:
        return "E_NOINTERFACE";
    case E_POINTER:
        return "E_POINTER";
    case E_OUTOFMEMORY:
        return "E_OUTOFMEMORY";
    case E_INVALIDARG:
        return "E_INVALIDARG";
    case E_VERSION_NOT_SUPPORTED:
        return "E_VERSION_NOT_SUPPORTED";
    case S_PT_NO_CONFLICT:
        return "S_PT_NO_CONFLICT";
    default: {
        // Each thread has its own buffer, which outlives the call; the next unlisted code on that
        // thread overwrites it, so use the text before then.
        thread_local char text[16];
        std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(result));
        return text;
    }
    }
}

} // namespace Qvist::ComFrame
