// The JPEG XR codec decoding a file by itself, for comparison: frame 0 through the codec's own
// format converter into 24-bit RGB rows for a 24bppBGR file, in the file's own format for any
// other (the codec has no converter from 48bppRGB to 24bppRGB). In a file of its own: the codec's headers
// define their own GUID and base types.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace QvBench {

// The decoded rows, empty when the codec refuses the file.
std::vector<uint8_t> decodeWithJxrlibToRgb24(const std::string& file);

} // namespace QvBench
