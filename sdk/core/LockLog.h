// The warning and trace lines of the foundation's lock and thread classes. They go to the
// process logger when it exists and has the line's bit; these functions never create it.
#pragma once

namespace Qvist::LockLog {

// One warning line (the text ends with its own newline).
void warning(const char* text);
// One lock-trace line: `format` takes the address of the lock object and the thread id.
void trace(const char* format, const void* object);

} // namespace Qvist::LockLog
