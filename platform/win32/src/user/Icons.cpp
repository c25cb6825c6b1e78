// Icons loaded from icon files: the file's directory is checked and the entry nearest the asked
// size chosen; the icon remembers its file and size (qvplatform/Shell.h) for what draws it.
#include "qvplatform/Immortal.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Shell.h"
#include "qvplatform/StateFile.h"
#include "winbase.h"
#include "winerror.h"
#include "winuser.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

namespace {

// Turns icon files into handles and their stored images into pixels. LoadImageW reads a file, lets
// chooseIconEntry check the directory and pick an entry, and stores the description in a table
// that owns it. The handle is the address of that description, and DestroyIcon frees it. The table
// keeps no image data, only where it lies in the file, so iconEntryPixels needs the file's bytes
// again.
struct IconTable {
    std::mutex lock;
    std::map<HICON, std::unique_ptr<QvPlatform::Shell::IconImage>> icons;
};
IconTable& table() {
    static QvPlatform::Immortal<IconTable> t;
    return t.get();
}

// Reads a little-endian number of up to four bytes: 0x10 0x27 with width 2 gives 0x2710, or 10000.
// It does not check the range, so callers must make sure at + width lies within the bytes.
uint32_t little(const std::string& bytes, size_t at, size_t width) {
    uint32_t value = 0;
    for (size_t i = width; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

} // namespace

namespace QvPlatform::Shell {

std::optional<IconImage> chooseIconEntry(const std::string& bytes, int cx, int cy) {
    constexpr size_t kHeader = 6;
    constexpr size_t kEntry = 16;
    if (bytes.size() < kHeader || little(bytes, 0, 2) != 0 || little(bytes, 2, 2) != 1)
        return std::nullopt;
    const size_t count = little(bytes, 4, 2);
    // The whole directory must be present before any entry is read; three entries need 6 + 3 * 16
    // = 54 bytes.
    if (count == 0 || bytes.size() < kHeader + count * kEntry)
        return std::nullopt;
    std::optional<IconImage> best;
    long bestDistance = 0;
    for (size_t i = 0; i < count; ++i) {
        const size_t at = kHeader + i * kEntry;
        // Sizes are stored in one byte, where 0 stands for 256.
        const int width = bytes[at] == 0 ? 256 : static_cast<unsigned char>(bytes[at]);
        const int height = bytes[at + 1] == 0 ? 256 : static_cast<unsigned char>(bytes[at + 1]);
        // Two 32-bit values are added in 64 bits, so the sum cannot wrap round and pass the range
        // check.
        const uint64_t length = little(bytes, at + 8, 4);
        const uint64_t offset = little(bytes, at + 12, 4);
        // Every entry's image lies within the file, after the directory.
        if (length == 0 || offset < kHeader + count * kEntry || offset + length > bytes.size())
            return std::nullopt;
        // An asked size of 0 adds no distance on that axis, so any size fits.
        const long distance =
            std::labs(long{cx ? cx : width} - width) + std::labs(long{cy ? cy : height} - height);
        // The strict comparison keeps the earlier entry on a tie: asked for 32 by 32, entries of
        // 16 and 48 are both 32 away, and the first one wins.
        if (!best || distance < bestDistance) {
            best = IconImage{{}, width, height, static_cast<size_t>(offset), static_cast<size_t>(length)};
            bestDistance = distance;
        }
    }
    return best;
}

// Decodes an uncompressed bitmap entry to ARGB rows, top row first. It gives nothing for PNG
// entries or malformed data, and width and height are set only on success.
std::optional<std::vector<uint32_t>> iconEntryPixels(const std::string& bytes, const IconImage& entry,
                                                     int& width, int& height) {
    const uint64_t start = entry.offset, end = uint64_t{entry.offset} + entry.length;
    // The 40-byte minimum covers the header fields read below.
    if (end > bytes.size() || entry.length < 40 || bytes.compare(start, 4, "\x89PNG") == 0)
        return std::nullopt;
    const uint32_t headerSize = little(bytes, start, 4);
    const int32_t w = static_cast<int32_t>(little(bytes, start + 4, 4));
    // The stored height counts the colour image and the mask together, so the icon has half of it.
    // Negative heights fail the range check.
    const int32_t doubled = static_cast<int32_t>(little(bytes, start + 8, 4));
    const uint32_t bits = little(bytes, start + 14, 2);
    const uint32_t compression = little(bytes, start + 16, 4);
    const uint32_t used = little(bytes, start + 32, 4);
    if (headerSize < 40 || headerSize > entry.length || w < 1 || w > 256 || doubled < 2 || doubled > 512 ||
        compression != 0 || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32))
        return std::nullopt;
    const uint32_t h = static_cast<uint32_t>(doubled) / 2;
    // A palette count of 0 means the full set for the depth, such as 16 colours at 4 bits.
    const uint64_t colours = bits <= 8 ? (used ? used : 1u << bits) : 0;
    if (colours > 256)
        return std::nullopt;
    const uint64_t palette = start + headerSize;
    // Rows are padded to four bytes: 17 pixels at 24 bits take 51 bytes and occupy 52, while their
    // mask row takes 4.
    const uint64_t imageStride = (uint64_t{static_cast<uint32_t>(w)} * bits + 31) / 32 * 4;
    const uint64_t maskStride = (uint64_t{static_cast<uint32_t>(w)} + 31) / 32 * 4;
    const uint64_t image = palette + colours * 4;
    const uint64_t mask = image + imageStride * h;
    const bool hasMask = mask + maskStride * h <= end;
    // Only a 32-bit image may lack the mask, because it can carry its own alpha.
    if (mask > end || (bits != 32 && !hasMask))
        return std::nullopt;
    auto byte = [&](uint64_t at) { return static_cast<unsigned char>(bytes[at]); };
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    bool anyAlpha = false;
    for (uint32_t y = 0; y < h; ++y) {
        // Rows are stored bottom first, so this flips them.
        const uint64_t row = image + imageStride * (h - 1 - y);
        for (uint32_t x = 0; x < static_cast<uint32_t>(w); ++x) {
            uint32_t argb;
            if (bits == 32) {
                argb = little(bytes, row + x * 4, 4);
                anyAlpha = anyAlpha || (argb >> 24) != 0;
            } else if (bits == 24) {
                argb = 0xFF000000u | little(bytes, row + x * 3, 3);
            } else {
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 reads byte 1 with
                // a shift of 0, the low half.
                const uint32_t index =
                    byte(row + x * bits / 8) >> (8 - bits - x * bits % 8) & ((1u << bits) - 1);
                // An index beyond a shortened palette would read image data as a colour, so the
                // entry is refused.
                if (index >= colours)
                    return std::nullopt;
                argb = 0xFF000000u | little(bytes, palette + index * 4, 3);
            }
            pixels[y * static_cast<size_t>(w) + x] = argb;
        }
    }
    // A 32-bit image whose alpha is zero throughout is treated as having none, and the mask
    // decides. One non-zero alpha value is enough for the mask to be ignored.
    if (hasMask && (bits != 32 || !anyAlpha))
        for (uint32_t y = 0; y < h; ++y) {
            const uint64_t row = mask + maskStride * (h - 1 - y);
            for (uint32_t x = 0; x < static_cast<uint32_t>(w); ++x) {
                uint32_t& p = pixels[y * static_cast<size_t>(w) + x];
                // A set mask bit makes the pixel fully transparent; a clear one makes it opaque.
                p = (byte(row + x / 8) >> (7 - x % 8) & 1) ? 0 : (p | 0xFF000000u);
            }
        }
    width = w;
    height = static_cast<int>(h);
    return pixels;
}

std::optional<IconImage> iconImage(HICON icon) {
    IconTable& t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    auto found = t.icons.find(icon);
    if (found == t.icons.end())
        return std::nullopt;
    // Returns a copy made under the lock, so it stays valid after DestroyIcon.
    return *found->second;
}

} // namespace QvPlatform::Shell

extern "C" {

HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags) {
    if (instance || !name || type != IMAGE_ICON || !(flags & LR_LOADFROMFILE) || cx < 0 || cy < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::string bytes;
    if (QvPlatform::StateFile::read(QvPlatform::Paths::toHost(name), bytes) !=
        QvPlatform::StateFile::ReadResult::Read) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    // Without this flag a zero size stays zero and chooseIconEntry accepts any size on that axis.
    if (flags & LR_DEFAULTSIZE) {
        cx = cx ? cx : GetSystemMetrics(SM_CXICON);
        cy = cy ? cy : GetSystemMetrics(SM_CYICON);
    }
    auto image = QvPlatform::Shell::chooseIconEntry(bytes, cx, cy);
    if (!image) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    image->file = QvPlatform::Paths::full(name);
    auto owned = std::make_unique<QvPlatform::Shell::IconImage>(*image);
    // The address is taken before ownership moves into the table; the move leaves the object where
    // it is, so the handle stays right.
    HICON icon = reinterpret_cast<HICON>(owned.get());
    IconTable& t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    t.icons.emplace(icon, std::move(owned));
    return icon;
}

BOOL DestroyIcon(HICON icon) {
    IconTable& t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    // Erasing frees the image and also tells whether the handle was known, so destroying an icon
    // twice fails with an error.
    if (t.icons.erase(icon) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

} // extern "C"
