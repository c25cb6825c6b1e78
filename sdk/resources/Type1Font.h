// A Type 1 font, held as a PFB file; any font resource converts into one through the Type 1 writer.
#pragma once
#include "resources/FontResource.h"

namespace Qvist {

class Type1Font : public FontResource {
public:
    Type1Font(const std::string& id, SmartPtr<BackingStore> data);
    ~Type1Font() override;

    static SmartPtr<Type1Font> convert(SmartPtr<FontResource> font);
};

} // namespace Qvist
