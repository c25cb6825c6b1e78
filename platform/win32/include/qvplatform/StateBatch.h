// One logical operation's changes of the stand-ins' state files (registry hives, the spooler
// state), made durable together. While a batch is open on a thread, each change that thread makes
// replaces its file at once, so every reader sees it and a process killed meanwhile leaves a whole
// file, but flushes nothing to disk; when the thread's outermost batch ends, each file changed in
// it gets one durable replace. Batches nest: an inner one joins the outer. On Windows, whose
// registry and spooler flush their stores lazily, the scope stands for nothing.
#pragma once

namespace QvPlatform {

class StateBatch {
public:
    StateBatch();
    ~StateBatch();
    StateBatch(const StateBatch&) = delete;
    StateBatch& operator=(const StateBatch&) = delete;
};

} // namespace QvPlatform
