#include "resources/OpenTypeFont.h"

namespace Qvist {

OpenTypeFont::OpenTypeFont(const std::string& id, SmartPtr<BackingStore> data)
    : FontResource("opentype", ".otf", id, data) {}

OpenTypeFont::~OpenTypeFont() = default;

SmartPtr<OpenTypeFont> OpenTypeFont::convert(SmartPtr<FontResource>) {
    throw FontException("Opentype conversion not supported yet");
}

} // namespace Qvist
