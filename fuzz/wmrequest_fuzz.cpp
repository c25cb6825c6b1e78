// Watermark outline requests from arbitrary bytes: the first 1324 bytes (zero-filled when
// shorter) drawn by the watermark assistant's renderer. It must never read past the record,
// whatever its fields hold, and a result file, when written, holds the length and the path text.
#include "programs/wmassist/WatermarkOutline.h"

#include "testing/PlatformRoot.h"

#include "core/LittleEndian.h"
#include "core/WatermarkOutlineRequest.h"
#include "qvplatform/FontCacheLeaks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

struct Setup {
    QvTesting::PlatformRoot platform;
    Setup() { std::filesystem::create_directories(platform.path() + "/drive_c/out"); }
};

const Setup& setup() {
    static Setup s;
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Setup& s = setup();
    constexpr size_t kSize = Qvist::WatermarkOutlineRequest::kSize;
    // The record alone in its allocation, so that a read past it is caught.
    auto record = std::make_unique<uint8_t[]>(kSize);
    std::memset(record.get(), 0, kSize);
    std::memcpy(record.get(), data, std::min(size, kSize));
    const std::string result = s.platform.path() + "/drive_c/out/WMMEM1.tmp";
    std::filesystem::remove(result);
    if (!Qvist::Wmassist::renderOutline(record.get(), L"C:\\out\\WMMEM1"))
        return 0;
    std::ifstream in(result, std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), {}};
    if (file.size() < 4 ||
        Qvist::LittleEndian::loadU32(reinterpret_cast<const uint8_t*>(file.data())) != file.size() - 4 ||
        file.compare(4, 3, "F1 ") != 0 || file.back() != 'z')
        std::abort();
    return 0;
}
