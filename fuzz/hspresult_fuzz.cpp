// The outline program's result file from arbitrary bytes: its two counted blocks, the extent
// read as a rectangle and the outline as path data (or refused with the page model's
// exception). A block is taken only when its count fits in what the file has left.
#include "secpattern/HspTextOutline.h"

#include "core/Exception.h"
#include "core/Rect.h"
#include "dom/Path.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file(reinterpret_cast<const char*>(data), size);
    std::string extent, outline;
    if (!Qvist::Stock::readHspOutlineResult(file, extent, outline))
        return 0;
    if (extent.size() + outline.size() + 16 > size)
        std::abort();
    const Qvist::Rect box(extent);
    (void)box.toString();
    try {
        Qvist::Path path(outline);
        (void)path.toString();
    } catch (const Qvist::Exception&) {
    }
    return 0;
}
