// The global memory blocks of GlobalAlloc, as the census and the dialog manager see them.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace QvWin32::Global {

// One line per block not yet freed: its size, flags and lock count.
std::vector<std::string> liveBlocks();
// Frees every block (a reset of the stand-in).
void forgetBlocks();
// How many bytes of a live block lie from `address` to the block's end; 0 when `address` is in
// no live block.
size_t bytesToEnd(const void* address);

} // namespace QvWin32::Global
