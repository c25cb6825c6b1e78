// The codec's pixel-format table, and the one format it lacks (8bppGrayAlpha).
#include "resources/PixelFormatRowConverter.h"

#include <JXRGlue.h>

#include <cstring>

// idOf and lookUpPixelFormat copy raw bytes between the two GUID types, which needs them to be the
// same size.
static_assert(sizeof(PixelFormatId) == sizeof(PKPixelFormatGUID));

namespace {

PixelFormatId idOf(const PKPixelFormatGUID& guid) {
    PixelFormatId id;
    std::memcpy(&id, &guid, sizeof id);
    return id;
}

} // namespace

namespace PixelFormats {
// The values made by idOf are filled in during static initialisation, so static initialisers in
// other source files must not count on them.
const PixelFormatId Rgb24 = idOf(GUID_PKPixelFormat24bppRGB);
const PixelFormatId Bgr24 = idOf(GUID_PKPixelFormat24bppBGR);
const PixelFormatId Rgba32 = idOf(GUID_PKPixelFormat32bppRGBA);
const PixelFormatId Bgra32 = idOf(GUID_PKPixelFormat32bppBGRA);
const PixelFormatId Gray8 = idOf(GUID_PKPixelFormat8bppGray);
const PixelFormatId GrayAlpha8 = {
    0x5E2E2412, 0x047E, 0x47C1, {0x9C, 0x81, 0xCF, 0x32, 0xEA, 0x40, 0x02, 0x14}};
const PixelFormatId BlackWhite = idOf(GUID_PKPixelFormatBlackWhite);
} // namespace PixelFormats

bool operator==(const PixelFormatId& a, const PixelFormatId& b) {
    // Comparing bytes is enough, because the fields add up to 16 bytes with no padding between
    // them.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool lookUpPixelFormat(const PixelFormatId& format, PixelDescription* description) {
    if (format == PixelFormats::GrayAlpha8) {
        *description = {2, PixelGrey, Depth8, 8, 16, kPixelHasAlpha};
        return true;
    }
    PKPixelFormatGUID guid;
    std::memcpy(&guid, &format, sizeof guid);
    PKPixelInfo info{};
    info.pGUIDPixFmt = &guid;
    if (PixelFormatLookup(&info, LOOKUP_FORWARD) != WMP_errSuccess)
        return false;
    // The table gives bits per channel only through the depth class.
    static const uint32_t kChannelBits[] = {1, 8, 16, 16, 16, 32, 32, 32, 5, 10, 6};
    // The array is indexed by PixelBitDepth and must follow its order: Depth16S is 3 and gives 16.
    // Depth565 gives green's 6 bits. A depth outside the enum gives 0 instead of reading past the
    // end.
    const int depth = static_cast<int>(info.bdBitDepth);
    *description = {info.cChannel, static_cast<int>(info.cfColorFormat),
                    depth,         depth >= 0 && depth <= Depth565 ? kChannelBits[depth] : 0,
                    info.cbitUnit, static_cast<uint32_t>(info.grBit)};
    return true;
}
