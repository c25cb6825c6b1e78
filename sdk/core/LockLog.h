// Where the foundation's lock and thread classes write their warning and trace lines. They
// write through the process logger when one exists and never create it.
#pragma once

namespace Qvist::LockLog {

// One warning line (the text ends with its own newline).
void warning(const char* text);
// One lock-trace line: `format` takes the address of the lock object and the thread id.
void trace(const char* format, const void* object);

} // namespace Qvist::LockLog
