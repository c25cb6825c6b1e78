// Runs a decoder that cannot be trusted with hostile data in a child process of its own, so
// that its crash on a broken file refuses the picture instead of ending the process.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

namespace Qvist::IsolatedDecode {

// Runs `decode` in a forked child over a buffer of `bytes` bytes shared with this process, and
// when the child reports success hands the buffer to `use` in this process (read in place, no
// copy) and returns what `use` returns. False, `use` not called, when `decode` returns false,
// when the child dies (a crash inside the decoder) or when no child can be made. The child only
// runs `decode` and ends without running exit handlers; `decode` must not rely on other threads
// of this process.
bool run(size_t bytes, const std::function<bool(uint8_t* shared)>& decode,
         const std::function<bool(const uint8_t* decoded)>& use);

} // namespace Qvist::IsolatedDecode
