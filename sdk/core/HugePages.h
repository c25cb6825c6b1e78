// Advice to the system that a large block about to be written whole is best backed by large
// pages: one fault then makes 2 MiB instead of 4 KiB.
#pragma once
#include <cstddef>

namespace Qvist::HugePages {

// Asks for large pages over the whole large pages inside [block, block + bytes) of a block of
// 8 MiB or more. A smaller block, or a system that offers none, is left as it is; the contents
// never change.
void advise(void* block, size_t bytes);

} // namespace Qvist::HugePages
