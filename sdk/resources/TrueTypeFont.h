// A TrueType font; any font resource converts into one through the TrueType conversion.
#pragma once
#include "resources/FontResource.h"

namespace Qvist {

class TrueTypeFont : public FontResource {
public:
    TrueTypeFont(const std::string& id, SmartPtr<BackingStore> data);
    ~TrueTypeFont() override;

    static SmartPtr<TrueTypeFont> convert(SmartPtr<FontResource> font);
};

} // namespace Qvist
