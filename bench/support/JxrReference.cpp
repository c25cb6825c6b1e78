/*
 * Decodes one JPEG XR file from memory into tightly packed rows by driving jxrlib's factory,
 * decoder and, for 24bppBGR input, converter. Each step runs only while `ok` holds, and the
 * releases at the end run after success or failure, so a refused file yields an empty vector.
 */
#include "bench/support/JxrReference.h"

#include <JXRGlue.h>

namespace QvBench {

std::vector<uint8_t> decodeWithJxrlibToRgb24(const std::string& file) {
    std::vector<uint8_t> rows;
    PKCodecFactory* codecs = nullptr;
    if (PKCreateCodecFactory(&codecs, PK_SDK_VERSION) != WMP_errSuccess)
        return rows;
    const PKIID* iid = nullptr;
    PKImageDecode* decoder = nullptr;
    PKFormatConverter* converter = nullptr;
    WMPStream* stream = nullptr;
    // The memory stream takes a non-const pointer, hence the copy; it has to outlive the decoder,
    // which reads from it until released.
    std::string bytes = file;
    I32 width = 0, height = 0;
    bool ok = GetImageDecodeIID(".wdp", &iid) == WMP_errSuccess &&
              codecs->CreateCodec(iid, reinterpret_cast<void**>(&decoder)) == WMP_errSuccess &&
              CreateWS_Memory(&stream, bytes.data(), bytes.size()) == WMP_errSuccess &&
              decoder->Initialize(decoder, stream) == WMP_errSuccess;
    // Once initialized, the decoder closes the stream on its own release. Before that nobody owns
    // the stream, so a failed setup closes it here.
    if (ok)
        decoder->fStreamOwner = TRUE;
    else if (stream)
        stream->Close(&stream);
    // The codec converts 24bppBGR to 24bppRGB itself; 48bppRGB it has no converter to 24bppRGB
    // for, and decodes it in its own format.
    PKPixelFormatGUID format{};
    ok = ok && decoder->GetSize(decoder, &width, &height) == WMP_errSuccess &&
         decoder->GetPixelFormat(decoder, &format) == WMP_errSuccess;
    const bool convert = ok && IsEqualGUID(format, GUID_PKPixelFormat24bppBGR);
    if (convert) {
        // From here `format` names the output, so the lookup below sizes the rows for what is
        // written.
        format = GUID_PKPixelFormat24bppRGB;
        ok = codecs->CreateFormatConverter(&converter) == WMP_errSuccess &&
             converter->Initialize(converter, decoder, nullptr, format) == WMP_errSuccess;
    }
    PKPixelInfo info{};
    info.pGUIDPixFmt = &format;
    ok = ok && PixelFormatLookup(&info, LOOKUP_FORWARD) == WMP_errSuccess;
    if (ok) {
        // Bits per row rounded up to whole bytes, without further padding: 5 pixels of 24 bits
        // give (120 + 7) / 8 = 15.
        const U32 stride = (info.cbitUnit * U32(width) + 7) / 8;
        rows.resize(size_t(stride) * size_t(height));
        PKRect all = {0, 0, width, height};
        const ERR copied = convert ? converter->Copy(converter, &all, rows.data(), stride)
                                   : decoder->Copy(decoder, &all, rows.data(), stride);
        if (copied != WMP_errSuccess)
            rows.clear();
    }
    // The converter releases the decoder it was given.
    if (converter)
        converter->Release(&converter);
    else if (decoder)
        decoder->Release(&decoder);
    codecs->Release(&codecs);
    return rows;
}

} // namespace QvBench
