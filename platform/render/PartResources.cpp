/*
 * Makes the resource for a part a page names and keeps the outcome by part name, failures and
 * their reasons included. resourceFor() answers from the map or calls make(), which checks the
 * content type, fetches the bytes and builds an image or font over them. A resource is returned
 * only after a trial: an image must decode and a font must open its face.
 */
#include "PartResources.h"

#include "core/BackingStore.h"
#include "core/Exception.h"
#include "resources/ContentTypes.h"
#include "resources/FontResource.h"
#include "resources/JpegImage.h"
#include "resources/OpenTypeFont.h"
#include "resources/PngImage.h"
#include "resources/RawImage.h"
#include "resources/TiffImage.h"
#include "resources/TrueTypeFont.h"
#include "resources/WdpImage.h"

namespace QvRender {

using namespace Qvist;

namespace {

// The content-type flags of the kinds read.
constexpr int kObfuscatedFont = 0x20, kOpenTypeFont = 0x40, kJpeg = 0x80, kTiff = 0x100, kPng = 0x200,
              kWdp = 0x400, kRaw = 0x8000;
constexpr float kReferenceDpi = 96.0f;

SmartPtr<BackingStore> storeOf(const std::string& bytes) {
    SmartPtr<BackingStore> store(new BackingStore(0));
    store->write(bytes.data(), bytes.size());
    // Back to the first byte, so that a reader starts there and not where the write ended.
    store->seekStart(0);
    return store;
}

// Only `text` is folded to lower case, so `end` must be given in lower case: "fonts/A.TTF" matches
// ".ttf", compared from index 7.
bool endsWith(const std::string& text, const char* end) {
    const std::string e(end);
    if (text.size() < e.size())
        return false;
    for (size_t i = 0; i < e.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - e.size() + i])) != e[i])
            return false;
    return true;
}

SmartPtr<Resource> imageOf(int kind, const std::string& part, const SmartPtr<BackingStore>& data) {
    SmartPtr<Image> image;
    switch (kind) {
    case kPng:
        image = new PngImage(part, data, kReferenceDpi);
        break;
    case kJpeg:
        image = new JpegImage(part, data);
        break;
    case kTiff:
        image = new TiffImage(part, data);
        break;
    case kWdp:
        image = new WdpImage(part, data, nullptr);
        break;
    case kRaw:
        image = new RawImage(part, data);
        break;
    default:
        return nullptr;
    }
    // An image that does not decode is not read.
    SmartPtr<Image> raster = image->good() ? image->getRawImage() : nullptr;
    // The raster only proves that the image decodes; the image itself is what is returned.
    return raster && raster->good() ? SmartPtr<Resource>(image.get()) : nullptr;
}

SmartPtr<Resource> fontOf(int kind, const std::string& part, const SmartPtr<BackingStore>& data) {
    SmartPtr<FontResource> font;
    // The suffix wins over the content type: a ".ttf" or ".ttc" part becomes a TrueTypeFont even
    // when its kind is OpenType.
    if (kind == kObfuscatedFont || endsWith(part, ".ttf") || endsWith(part, ".ttc"))
        font = new TrueTypeFont(part, data);
    else if (kind == kOpenTypeFont)
        font = new OpenTypeFont(part, data);
    else
        return nullptr;
    // A font whose face does not open is not read.
    return font->getFontFace() ? SmartPtr<Resource>(font.get()) : nullptr;
}

} // namespace

SmartPtr<Resource> PartResources::resourceFor(const std::string& attribute, const std::string& part,
                                              std::string& why) {
    auto it = made_.find(part);
    if (it == made_.end()) {
        Made made;
        try {
            made.resource = make(attribute, part, made.why, made.missing);
        } catch (const Exception& e) {
            // The error becomes the kept reason instead of reaching the caller, and later requests
            // for the part get the same answer without another try.
            made.resource = nullptr;
            made.why = e.repr();
        }
        // A missing part keeps its empty reason, which is how the caller tells it from one that
        // failed.
        if (!made.resource && made.why.empty() && !made.missing)
            made.why = attribute == "FontUri" ? "no font that opens" : "no image that decodes";
        it = made_.emplace(part, made).first;
    }
    why = it->second.why;
    return it->second.resource;
}

SmartPtr<Resource> PartResources::make(const std::string& attribute, const std::string& part,
                                       std::string& why, bool& missing) {
    const int kind = getDefaultContentsTypeByName(part.c_str());
    const bool font = attribute == "FontUri";
    const int known = font ? (kObfuscatedFont | kOpenTypeFont) : (kJpeg | kTiff | kPng | kWdp | kRaw);
    // Decided from the name alone, before bytes are fetched. For "FontUri" the mask is 0x20 | 0x40
    // = 0x60, so a PNG part (0x200) shares no bit with it and is turned away.
    if (!(kind & known)) {
        why = "a part of another kind";
        return nullptr;
    }
    const std::optional<std::string> bytes = bytes_(part);
    if (!bytes) {
        missing = true;
        return nullptr;
    }
    const SmartPtr<BackingStore> data = storeOf(*bytes);
    return font ? fontOf(kind, part, data) : imageOf(kind, part, data);
}

} // namespace QvRender
