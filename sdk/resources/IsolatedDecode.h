// Runs a decoder that cannot be trusted with hostile data in a child process of its own, so
// that its crash on a broken file refuses the picture instead of ending the process.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

namespace Qvist::IsolatedDecode {

// Runs `decode` in a forked child over a buffer of `bytes` bytes shared with this process, and
// copies the buffer into `out` when the child reports success. False, `out` untouched, when
// `decode` returns false, when the child dies (a crash inside the decoder) or when no child
// can be made. The child only runs `decode` and ends without running exit handlers; `decode`
// must not rely on other threads of this process.
bool run(uint8_t* out, size_t bytes, const std::function<bool(uint8_t* shared)>& decode);

} // namespace Qvist::IsolatedDecode
