// The JPEG XR codec behind WdpImage, in types of our own: the codec's headers define their own
// GUID and base types, so only WdpCodec.cpp and PixelFormatTable.cpp include them.
#pragma once
#include "core/BackingStore.h"
#include "resources/PixelFormatRowConverter.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

struct tagPKImageDecode;
struct WMPStream;

namespace Qvist::WdpCodec {

// What the header of frame 0 says.
struct Frame {
    int32_t width = 0;
    int32_t height = 0;
    float resX = 0;
    float resY = 0;
    PixelFormatId format{};
    std::vector<uint8_t> profile; // the embedded ICC profile, empty without one
};

// A decoder for frame 0 of the file in `buffer` (which must outlive it), over a memory stream
// the decoder owns; null when the codec refuses the file.
tagPKImageDecode* open(uint8_t* buffer, size_t size, Frame* frame);
// Tells the decoder to decode as the source format: its alpha plane too when it has alpha.
// False when the image data declares another bit depth than the format (a broken file).
bool prepare(tagPKImageDecode* decoder, const PixelDescription& source);
// Turns one decoded row into one output row; false ends the rows there.
using RowConvert = std::function<bool(const uint8_t* in, uint8_t* out)>;
// Decodes the whole frame, rows `stride` bytes apart, in a child process (the codec may crash on
// broken data: false then, as for data it refuses), and hands the rows and their count to `use`,
// whose result it returns. With `convert` set, each row goes through it in the child as it is
// decoded and `use` gets the output rows, `outStride` bytes apart, up to the first it refused;
// without, `use` gets every decoded row.
bool copy(tagPKImageDecode* decoder, int32_t width, int32_t height, uint32_t stride,
          const RowConvert& convert, size_t outStride,
          const std::function<bool(const uint8_t* rows, size_t count)>& use);
void release(tagPKImageDecode** decoder);

// The 8-bit format a source format decodes to (24bppRGB, 32bppRGBA, 8bppGray or BlackWhite);
// false for a format outside the table.
bool targetFormat(const PixelFormatId& source, PixelFormatId* target);

// A codec stream over a store (the store may be null: reads then yield nothing). Read sets the
// end-of-stream flag when it yields nothing; Write clears it; GetPos reports the store's position.
int CreateWS_BackingStore(WMPStream** stream, SmartPtr<BackingStore> store);

} // namespace Qvist::WdpCodec
