// A writer killed with SIGKILL in the middle of its work, the way a crash or a power cut stops
// it: `write` runs over and over in a forked child, which the test kills once it has finished
// `completed` runs, somewhere in the next one. No clock decides where the kill lands.
#pragma once
#include <functional>

namespace QvTesting {

// False when the child could not be started or ended before it was killed.
bool killWriterAfter(unsigned completed, const std::function<void()>& write);

} // namespace QvTesting
