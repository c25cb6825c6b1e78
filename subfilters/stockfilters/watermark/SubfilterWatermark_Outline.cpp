// The outline exchange with the watermark assistant: the request record, the cache of outlines
// by record, and the reading of the result file.
#include "watermark/SubfilterWatermark.h"

#include "assistant/AssistantExchange.h"

#include "core/LittleEndian.h"
#include "core/TextConv.h"
#include "core/WatermarkOutlineRequest.h"
#include "services/logger/Logger.h"

#include <cstring>

using namespace Qvist;

namespace {

using namespace Qvist::WatermarkOutlineRequest;

// One minute for the assistant to answer.
constexpr uint32_t kWaitMilliseconds = 60000;
// The Path builder tests only for a code other than 0, and then returns the Path without data.
constexpr int kFailed = 12;

} // namespace

std::string SubfilterWatermark::encodeRequest() const {
    // Zero filling fixes the bytes that short strings leave unused, so equal settings give equal
    // records and can serve as a cache key.
    std::string record(kRequestSize, '\0');
    auto* at = reinterpret_cast<uint8_t*>(record.data());
    LittleEndian::storeFloat(at + kPageWidth, pageWidth);
    LittleEndian::storeFloat(at + kPageHeight, pageHeight);
    LittleEndian::storeI32(at + kPointSize, pointSize);
    // The horizontal resolution alone goes into the record.
    LittleEndian::storeI32(at + kResolution, resolutionX);
    at[kBold] = bold ? 1 : 0;
    // Cut before the copy, because memcpy does no bounds check of its own.
    const std::string cutFace = Stock::cutUtf8(face, kFaceWritten);
    std::memcpy(at + kFace, cutFace.data(), cutFace.size());
    LittleEndian::storeFloat(at + kAngle, static_cast<float>(angle));
    at[kItalic] = italic ? 1 : 0;
    // Texts that differ only after the cut yield the same record and so share one outline.
    const std::string cutText = Stock::cutUtf8(text, kTextWritten);
    std::memcpy(at + kText, cutText.data(), cutText.size());
    LittleEndian::storeFloat(at + kX, x);
    LittleEndian::storeFloat(at + kY, y);
    LittleEndian::storeI32(at + kHorizontal, horizontalAlignment);
    LittleEndian::storeI32(at + kVertical, verticalAlignment);
    return record;
}

bool SubfilterWatermark::readOutlineResult(const std::string& file, std::string& outline) {
    outline.clear();
    if (file.size() < 4)
        return false;
    const uint32_t length = LittleEndian::loadU32(reinterpret_cast<const uint8_t*>(file.data()));
    // The size test above keeps file.size() - 4 from wrapping around. A file of 10 bytes may
    // declare a length of up to 6; 7 is refused.
    if (length == 0 || length > file.size() - 4 || length > kOutlineLimit)
        return false;
    // Bytes after the declared length are ignored.
    outline.assign(file, 4, length);
    return true;
}

// The record holds every field the assistant sees, so it is the key: two requests share an
// outline only when the assistant could not tell them apart. Only outlines are kept, so a hit
// is a success.
void SubfilterWatermark::prepareOutline() {
    const std::string key = encodeRequest();
    if (outlineCache.count(key)) {
        resultCode = 0;
        return;
    }
    std::string got;
    resultCode = requestOutline(got);
    // A failure is not stored, so the next stamp with the same record asks the assistant again.
    if (resultCode == 0)
        outlineCache.emplace(key, std::move(got));
}

int SubfilterWatermark::requestOutline(std::string& result) {
    Stock::AssistantRequest request;
    request.sectionPrefix = "WMMEM";
    request.record = encodeRequest();
    request.folder = std::wstring(getJob("orvelle.pdlwriter.path"));
    request.program = std::wstring(getJob("orvelle.ui.product.prefix")) + L"WM.exe";
    request.verb = L"outline";
    request.waitMilliseconds = kWaitMilliseconds;
    // The 4 extra bytes make room for the length in front of the largest outline.
    request.resultLimit = kOutlineLimit + 4;
    const Stock::AssistantReply reply = Stock::exchangeWithAssistant(request);
    std::string failure = reply.failure;
    if (reply.delivered && !readOutlineResult(reply.result, result))
        failure = "the watermark assistant's result holds no outline";
    // An empty failure text is the sign of success; an undelivered reply counts as failed through
    // the text it brings.
    if (failure.empty())
        return 0;
    // Without a controller the warning is dropped, but the failure code is still returned.
    if (SmartPtr<Controller> controller = getController())
        controller->log().print(Services::Logger::kWarning, "watermark: no outline: " + failure);
    return kFailed;
}

std::string SubfilterWatermark::cachedOutline() const {
    // find adds no entry on a miss, so after a failed request the result is an empty string and
    // the cache still holds outlines only.
    const auto it = outlineCache.find(encodeRequest());
    return it == outlineCache.end() ? std::string() : it->second;
}
