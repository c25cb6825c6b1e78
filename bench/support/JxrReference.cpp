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
    std::string bytes = file;
    I32 width = 0, height = 0;
    bool ok = GetImageDecodeIID(".wdp", &iid) == WMP_errSuccess &&
              codecs->CreateCodec(iid, reinterpret_cast<void**>(&decoder)) == WMP_errSuccess &&
              CreateWS_Memory(&stream, bytes.data(), bytes.size()) == WMP_errSuccess &&
              decoder->Initialize(decoder, stream) == WMP_errSuccess;
    if (ok)
        decoder->fStreamOwner = TRUE;
    else if (stream)
        stream->Close(&stream);
    ok = ok && decoder->GetSize(decoder, &width, &height) == WMP_errSuccess &&
         codecs->CreateFormatConverter(&converter) == WMP_errSuccess &&
         converter->Initialize(converter, decoder, nullptr, GUID_PKPixelFormat24bppRGB) == WMP_errSuccess;
    if (ok) {
        rows.resize(size_t(width) * size_t(height) * 3);
        PKRect all = {0, 0, width, height};
        if (converter->Copy(converter, &all, rows.data(), U32(width) * 3) != WMP_errSuccess)
            rows.clear();
    }
    if (converter)
        converter->Release(&converter);
    else if (decoder)
        decoder->Release(&decoder);
    codecs->Release(&codecs);
    return rows;
}

} // namespace QvBench
