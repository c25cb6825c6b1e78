// An OpenType font; it cannot be converted into.
#pragma once
#include "resources/FontResource.h"

namespace Qvist {

class OpenTypeFont : public FontResource {
public:
    OpenTypeFont(const std::string& id, SmartPtr<BackingStore> data);
    ~OpenTypeFont() override;

    static SmartPtr<OpenTypeFont> convert(SmartPtr<FontResource> font);
};

} // namespace Qvist
