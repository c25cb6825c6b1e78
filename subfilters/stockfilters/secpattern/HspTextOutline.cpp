#include "secpattern/HspTextOutline.h"

#include "assistant/AssistantExchange.h"
#include "redirect/JobOutput.h"

#include "core/Exception.h"
#include "core/LittleEndian.h"
#include "core/TextConv.h"

#include <cstring>

namespace Qvist::Stock {
namespace {

constexpr size_t kText = 0, kFace = 62, kPointSize = 188, kWidth = 192, kHeight = 196, kResolution = 200,
                 kAngle = 204;
constexpr size_t kTextBytes = 61, kFaceBytes = 123; // each followed by a zero

// One block at `at`: false when its count does not fit in what the file has left.
bool readBlock(const std::string& file, size_t& at, std::string& block) {
    if (file.size() - at < 8)
        return false;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(file.data() + at);
    const uint64_t count = uint64_t(LittleEndian::loadU32(bytes)) | uint64_t(LittleEndian::loadU32(bytes + 4))
                                                                        << 32;
    at += 8;
    if (count > file.size() - at)
        return false;
    block.assign(file, at, static_cast<size_t>(count));
    at += static_cast<size_t>(count);
    return true;
}

} // namespace

std::string encodeHspOutlineRequest(const std::string& text, const FontStyleInfo& font,
                                    const DrawingInfo& drawing) {
    std::string record(kHspRequestSize, '\0');
    auto* at = reinterpret_cast<uint8_t*>(record.data());
    const std::string cutText = cutUtf8(text, kTextBytes);
    std::memcpy(at + kText, cutText.data(), cutText.size());
    const std::string cutFace = cutUtf8(font.faceName, kFaceBytes);
    std::memcpy(at + kFace, cutFace.data(), cutFace.size());
    LittleEndian::storeI32(at + kPointSize, font.size);
    LittleEndian::storeI32(at + kWidth, drawing.bitmapWidth);
    LittleEndian::storeI32(at + kHeight, drawing.bitmapHeight);
    LittleEndian::storeI32(at + kResolution, drawing.resolution);
    LittleEndian::storeI32(at + kAngle, drawing.angle);
    return record;
}

bool readHspOutlineResult(const std::string& file, std::string& extent, std::string& outline) {
    size_t at = 0;
    return readBlock(file, at, extent) && readBlock(file, at, outline);
}

SmartPtr<Path> requestTextOutline(const SubfilterCore& filter, const std::string& text,
                                  const FontStyleInfo& font, const DrawingInfo& drawing, Rect& extent) {
    AssistantRequest request;
    request.sectionPrefix = "HSPMEM";
    request.record = encodeHspOutlineRequest(text, font, drawing);
    request.folder = std::wstring(filter.getJob("orvelle.pdlwriter.path"));
    request.program = std::wstring(filter.getJob("orvelle.ui.archive.prefix")) + L"HSP.exe";
    request.verb = L"outline";
    request.waitMilliseconds = kHspOutlineWaitMs;
    request.resultLimit = kHspResultLimit;
    const AssistantReply reply = exchangeWithAssistant(request);
    if (!reply.delivered) {
        warn(filter, "no outline of a security pattern line: " + reply.failure);
        return nullptr;
    }
    std::string extentText, outlineText;
    if (!readHspOutlineResult(reply.result, extentText, outlineText)) {
        warn(filter, "the outline program's result does not read");
        return nullptr;
    }
    try {
        SmartPtr<Path> outline(new Path(outlineText));
        extent = Rect(extentText);
        return outline;
    } catch (const Exception& e) {
        warn(filter, "the outline program's path does not read: " + e.repr());
        return nullptr;
    }
}

} // namespace Qvist::Stock
