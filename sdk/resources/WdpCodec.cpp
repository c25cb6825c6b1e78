#include "resources/WdpCodec.h"

#include "resources/IsolatedDecode.h"

// Before the codec's header, which defines min and max as macros (hence "(std::min)" below).
#include <algorithm>

#include <JXRGlue.h>

#include <cstring>
#include <new>

namespace Qvist::WdpCodec {
namespace {

constexpr U32 kCodecVersion = 257; // the library's PK_SDK_VERSION

PixelFormatId idOf(const PKPixelFormatGUID& guid) {
    PixelFormatId id;
    std::memcpy(&id, &guid, sizeof id);
    return id;
}

// The codec's GUIDs that its header leaves out differ from 8bppGray in the last byte only.
PixelFormatId codecFormat(uint8_t last) {
    PixelFormatId id = idOf(GUID_PKPixelFormat8bppGray);
    id.data4[7] = last;
    return id;
}

enum Target { ToBlackWhite, ToGray, ToRgba, ToRgb };

struct TargetRow {
    PixelFormatId source;
    Target target;
};

const TargetRow* targetTable(size_t* rows) {
    static const TargetRow kRows[] = {
        {codecFormat(0x05), ToRgb}, // 8bppIndexed
        {idOf(GUID_PKPixelFormatBlackWhite), ToBlackWhite},
        {codecFormat(0x06), ToGray}, // 2bppGray
        {codecFormat(0x07), ToGray}, // 4bppGray
        {idOf(GUID_PKPixelFormat8bppGray), ToGray},
        {idOf(GUID_PKPixelFormat16bppRGB555), ToRgb},
        {idOf(GUID_PKPixelFormat16bppRGB565), ToRgb},
        {idOf(GUID_PKPixelFormat16bppGray), ToGray},
        {idOf(GUID_PKPixelFormat24bppBGR), ToRgb},
        {idOf(GUID_PKPixelFormat24bppRGB), ToRgb},
        {idOf(GUID_PKPixelFormat32bppBGR), ToRgb},
        {idOf(GUID_PKPixelFormat32bppBGRA), ToRgba},
        {idOf(GUID_PKPixelFormat32bppPBGRA), ToRgba},
        {idOf(GUID_PKPixelFormat32bppGrayFloat), ToGray},
        {idOf(GUID_PKPixelFormat48bppRGBFixedPoint), ToRgb},
        {idOf(GUID_PKPixelFormat16bppGrayFixedPoint), ToGray},
        {idOf(GUID_PKPixelFormat32bppRGB101010), ToRgb},
        {idOf(GUID_PKPixelFormat48bppRGB), ToRgb},
        {idOf(GUID_PKPixelFormat64bppRGBA), ToRgba},
        {idOf(GUID_PKPixelFormat64bppPRGBA), ToRgba},
        {idOf(GUID_PKPixelFormat96bppRGBFixedPoint), ToRgb},
        {idOf(GUID_PKPixelFormat128bppRGBAFloat), ToRgba},
        {idOf(GUID_PKPixelFormat128bppPRGBAFloat), ToRgba},
        {idOf(GUID_PKPixelFormat128bppRGBFloat), ToRgb},
        {idOf(GUID_PKPixelFormat32bppCMYK), ToRgb},
        {idOf(GUID_PKPixelFormat64bppRGBAFixedPoint), ToRgba},
        {idOf(GUID_PKPixelFormat64bppRGBFixedPoint), ToRgb},
        {idOf(GUID_PKPixelFormat128bppRGBAFixedPoint), ToRgba},
        {idOf(GUID_PKPixelFormat128bppRGBFixedPoint), ToRgb},
        {idOf(GUID_PKPixelFormat64bppRGBAHalf), ToRgba},
        {idOf(GUID_PKPixelFormat64bppRGBHalf), ToRgb},
        {idOf(GUID_PKPixelFormat48bppRGBHalf), ToRgb},
        {idOf(GUID_PKPixelFormat32bppRGBE), ToRgb},
        {idOf(GUID_PKPixelFormat16bppGrayHalf), ToGray},
        {idOf(GUID_PKPixelFormat32bppGrayFixedPoint), ToGray},
        {idOf(GUID_PKPixelFormat64bppCMYK), ToRgb},
        {idOf(GUID_PKPixelFormat24bpp3Channels), ToRgb},
        {idOf(GUID_PKPixelFormat32bpp4Channels), ToRgb},
        {idOf(GUID_PKPixelFormat40bpp5Channels), ToRgb},
        {idOf(GUID_PKPixelFormat48bpp6Channels), ToRgb},
        {idOf(GUID_PKPixelFormat56bpp7Channels), ToRgb},
        {idOf(GUID_PKPixelFormat64bpp8Channels), ToRgb},
        {idOf(GUID_PKPixelFormat48bpp3Channels), ToRgb},
        {idOf(GUID_PKPixelFormat64bpp4Channels), ToRgb},
        {idOf(GUID_PKPixelFormat80bpp5Channels), ToRgb},
        {idOf(GUID_PKPixelFormat96bpp6Channels), ToRgb},
        {idOf(GUID_PKPixelFormat112bpp7Channels), ToRgb},
        {idOf(GUID_PKPixelFormat128bpp8Channels), ToRgb},
        {idOf(GUID_PKPixelFormat40bppCMYKAlpha), ToRgba},
        {idOf(GUID_PKPixelFormat80bppCMYKAlpha), ToRgba},
        {idOf(GUID_PKPixelFormat32bpp3ChannelsAlpha), ToRgba},
        {idOf(GUID_PKPixelFormat40bpp4ChannelsAlpha), ToRgba},
        {idOf(GUID_PKPixelFormat48bpp5ChannelsAlpha), ToRgba},
        {idOf(GUID_PKPixelFormat56bpp6ChannelsAlpha), ToRgba},
        {idOf(GUID_PKPixelFormat64bpp7ChannelsAlpha), ToRgba},
        {idOf(GUID_PKPixelFormat72bpp8ChannelsAlpha), ToRgba},
        {idOf(GUID_PKPixelFormat64bpp3ChannelsAlpha), ToRgba},
        {idOf(GUID_PKPixelFormat80bpp4ChannelsAlpha), ToRgba},
        {idOf(GUID_PKPixelFormat96bpp5ChannelsAlpha), ToRgba},
        {idOf(GUID_PKPixelFormat112bpp6ChannelsAlpha), ToRgba},
        {idOf(GUID_PKPixelFormat128bpp7ChannelsAlpha), ToRgba},
        {idOf(GUID_PKPixelFormat144bpp8ChannelsAlpha), ToRgba},
    };
    *rows = sizeof kRows / sizeof kRows[0];
    return kRows;
}

// The stream's own state: the store and the end-of-stream flag.
struct StoreStream {
    SmartPtr<BackingStore> store;
    bool atEnd = false;
};

StoreStream* stateOf(WMPStream* stream) {
    return static_cast<StoreStream*>(stream->state.pvObj);
}

ERR closeStore(WMPStream** stream) {
    if (stream && *stream) {
        delete stateOf(*stream);
        delete *stream;
        *stream = nullptr;
    }
    return WMP_errSuccess;
}

Bool storeAtEnd(WMPStream* stream) {
    return stateOf(stream)->atEnd;
}

ERR readStore(WMPStream* stream, void* data, size_t count) {
    StoreStream* s = stateOf(stream);
    const size_t got = s->store ? s->store->read(static_cast<char*>(data), count) : 0;
    if (got == 0)
        s->atEnd = true;
    return WMP_errSuccess;
}

ERR writeStore(WMPStream* stream, const void* data, size_t count) {
    StoreStream* s = stateOf(stream);
    if (s->store)
        s->store->write(static_cast<const char*>(data), count);
    s->atEnd = false;
    return WMP_errSuccess;
}

ERR seekStore(WMPStream* stream, size_t offset) {
    StoreStream* s = stateOf(stream);
    if (s->store)
        s->store->seekStart(offset);
    return WMP_errSuccess;
}

ERR storePosition(WMPStream* stream, size_t* offset) {
    StoreStream* s = stateOf(stream);
    if (offset)
        *offset = s->store ? s->store->tell() : 0;
    return WMP_errSuccess;
}

// The largest embedded colour profile taken (real ones are a few KiB to a few hundred).
constexpr size_t kMaxProfileBytes = 4u << 20;

uint32_t le(const uint8_t* at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | at[i];
    return v;
}

// The codec asserts (aborting the process) on some broken directories of the container instead
// of reporting them: the first directory is checked here first. It must lie in the file, and
// each entry have a known field type; the orientation (0xBC02) must be one of the eight.
bool containerLooksSound(const uint8_t* file, size_t size) {
    if (size < 8 || file[0] != 'I' || file[1] != 'I' || file[2] != 0xBC)
        return false;
    const size_t ifd = le(file + 4, 4);
    if (ifd > size || size - ifd < 2)
        return false;
    const size_t count = le(file + ifd, 2);
    if ((size - ifd - 2) / 12 < count)
        return false;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* entry = file + ifd + 2 + 12 * i;
        const uint32_t tag = le(entry, 2), type = le(entry + 2, 2);
        if (type < 1 || type > 12)
            return false;
        if (tag == 0xBC02 && le(entry + 8, 4) > 7)
            return false;
    }
    return true;
}

} // namespace

tagPKImageDecode* open(uint8_t* buffer, size_t size, Frame* frame) {
    if (!containerLooksSound(buffer, size))
        return nullptr;
    PKCodecFactory* codecs = nullptr;
    if (PKCreateCodecFactory(&codecs, kCodecVersion) != WMP_errSuccess || !codecs)
        return nullptr;
    const PKIID* iid = nullptr;
    PKImageDecode* decoder = nullptr;
    WMPStream* stream = nullptr;
    bool ok = GetImageDecodeIID(".wdp", &iid) == WMP_errSuccess &&
              codecs->CreateCodec(iid, reinterpret_cast<void**>(&decoder)) == WMP_errSuccess && decoder &&
              CreateWS_Memory(&stream, buffer, size) == WMP_errSuccess;
    if (ok) {
        ok = decoder->Initialize(decoder, stream) == WMP_errSuccess;
        if (ok)
            decoder->fStreamOwner = TRUE; // the decoder closes the stream when released
    }
    if (!ok && stream)
        stream->Close(&stream);
    U32 frames = 0;
    I32 width = 0, height = 0;
    Float resX = 0, resY = 0;
    PKPixelFormatGUID format{};
    ok = ok && decoder->GetFrameCount(decoder, &frames) == WMP_errSuccess &&
         decoder->SelectFrame(decoder, 0) == WMP_errSuccess &&
         decoder->GetSize(decoder, &width, &height) == WMP_errSuccess &&
         decoder->GetResolution(decoder, &resX, &resY) == WMP_errSuccess &&
         decoder->GetPixelFormat(decoder, &format) == WMP_errSuccess;
    U32 profileSize = 0;
    if (ok && decoder->GetColorContext(decoder, nullptr, &profileSize) == WMP_errSuccess && profileSize) {
        // The size is the file's claim: one larger than the file itself or than any colour
        // profile refuses the file before anything is allocated for it.
        ok = profileSize <= size && profileSize <= kMaxProfileBytes;
    }
    if (ok && profileSize) {
        frame->profile.resize(profileSize);
        if (decoder->GetColorContext(decoder, frame->profile.data(), &profileSize) != WMP_errSuccess)
            frame->profile.clear();
    }
    codecs->Release(&codecs);
    if (!ok) {
        if (decoder)
            decoder->Release(&decoder);
        return nullptr;
    }
    frame->width = width;
    frame->height = height;
    frame->resX = resX;
    frame->resY = resY;
    frame->format = idOf(format);
    return decoder;
}

bool prepare(tagPKImageDecode* decoder, const PixelDescription& source) {
    // The codec divides by figures of the bit depth the image data itself declares: data whose
    // depth is not the one of the file's pixel format is refused before anything is decoded.
    const int depth = static_cast<int>(decoder->WMP.wmiI.bdBitDepth);
    if (depth != source.bitDepth && !(source.bitDepth == Depth1 && depth == BD_1alt))
        return false;
    decoder->WMP.wmiSCP.uAlphaMode = (source.flags & kPixelHasAlpha) ? 2 : 0;
    decoder->WMP.wmiI.cfColorFormat = static_cast<COLORFORMAT>(source.colourFormat);
    return true;
}

namespace {

// The rows the codec decodes at a time when it may decode a frame band by band: one macroblock row.
constexpr size_t kBandRows = 16;

// In the child: the frame decoded band by band into `band`, each row converted into `out`, and the
// number of rows converted stored in front of them. A frame the codec turns or flips decodes whole.
bool decodeConverted(tagPKImageDecode* decoder, int32_t width, size_t rows, uint32_t stride,
                     const RowConvert& convert, size_t outStride, uint8_t* shared) {
    const size_t bandRows = decoder->WMP.wmiI.oOrientation == O_NONE ? kBandRows : rows;
    std::vector<uint8_t> band(static_cast<size_t>(stride) * (std::min)(bandRows, rows));
    uint8_t* out = shared + sizeof(uint64_t);
    uint64_t converted = 0;
    for (size_t top = 0; top < rows && converted == top; top += bandRows) {
        const size_t count = (std::min)(bandRows, rows - top);
        PKRect rect = {0, static_cast<I32>(top), width, static_cast<I32>(count)};
        if (decoder->Copy(decoder, &rect, band.data(), stride) != WMP_errSuccess)
            return false;
        for (size_t y = 0; y < count && convert(band.data() + y * stride, out + (top + y) * outStride); ++y)
            ++converted;
    }
    std::memcpy(shared, &converted, sizeof converted);
    return true;
}

} // namespace

bool copy(tagPKImageDecode* decoder, int32_t width, int32_t height, uint32_t stride,
          const RowConvert& convert, size_t outStride,
          const std::function<bool(const uint8_t* rows, size_t count)>& use) {
    // The codec's entropy decoder reads through tables by indices taken from the coded data
    // without bounds, so broken data can make it read anywhere: it decodes in a child process,
    // whose crash only refuses the picture.
    const size_t rows = static_cast<size_t>(height < 0 ? 0 : height);
    if (!convert) {
        PKRect all = {0, 0, width, height};
        return IsolatedDecode::run(
            static_cast<size_t>(stride) * rows,
            [&](uint8_t* shared) { return decoder->Copy(decoder, &all, shared, stride) == WMP_errSuccess; },
            [&](const uint8_t* decoded) { return use(decoded, rows); });
    }
    // Converted in the child, only the output rows come back, after their count.
    return IsolatedDecode::run(
        sizeof(uint64_t) + outStride * rows,
        [&](uint8_t* shared) {
            return decodeConverted(decoder, width, rows, stride, convert, outStride, shared);
        },
        [&](const uint8_t* shared) {
            uint64_t converted = 0;
            std::memcpy(&converted, shared, sizeof converted);
            return use(shared + sizeof converted, (std::min<size_t>)(converted, rows));
        });
}

void release(tagPKImageDecode** decoder) {
    if (decoder && *decoder)
        (*decoder)->Release(decoder);
    if (decoder)
        *decoder = nullptr;
}

bool targetFormat(const PixelFormatId& source, PixelFormatId* target) {
    size_t rows = 0;
    const TargetRow* table = targetTable(&rows);
    for (size_t i = 0; i < rows; ++i) {
        if (!(table[i].source == source))
            continue;
        switch (table[i].target) {
        case ToBlackWhite:
            *target = PixelFormats::BlackWhite;
            break;
        case ToGray:
            *target = PixelFormats::Gray8;
            break;
        case ToRgba:
            *target = PixelFormats::Rgba32;
            break;
        case ToRgb:
            *target = PixelFormats::Rgb24;
            break;
        }
        return true;
    }
    return false;
}

int CreateWS_BackingStore(WMPStream** stream, SmartPtr<BackingStore> store) {
    auto* s = new (std::nothrow) WMPStream{};
    auto* state = new (std::nothrow) StoreStream{std::move(store), false};
    if (!s || !state) {
        delete s;
        delete state;
        return WMP_errOutOfMemory;
    }
    s->state.pvObj = state;
    s->Close = closeStore;
    s->EOS = storeAtEnd;
    s->Read = readStore;
    s->Write = writeStore;
    s->SetPos = seekStore;
    s->GetPos = storePosition;
    *stream = s;
    return WMP_errSuccess;
}

} // namespace Qvist::WdpCodec
