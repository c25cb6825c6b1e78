// Plug-in libraries whose last plug-in object is gone. A plug-in cannot release its own library:
// the code of its destructor lies in that library. It hands the library over here instead, and
// the host releases the retired libraries after it has destroyed its plug-ins, from code of its
// own; a library still held by a live object (another plug-in, another holder) stays loaded.
#pragma once
#include "core/SharedLibrary.h"
#include "core/SmartPtr.h"

namespace Qvist {

class RetiredLibraries {
public:
    // Keeps the library until the next `release`; a null pointer is ignored. Any thread.
    static void retire(SmartPtr<Util::SharedLibrary> library);
    // Drops every library retired so far; those no one else holds are unloaded.
    static void release();
};

} // namespace Qvist
