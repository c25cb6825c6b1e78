// A resource holding the bytes of a colour profile.
#pragma once
#include "resources/Resource.h"

namespace Qvist {

class ColorProfileResource : public Resource {
public:
    ColorProfileResource(const std::string& id, SmartPtr<BackingStore> profile);
    ~ColorProfileResource() override;

    // The stream given at construction, its position unchanged.
    SmartPtr<BackingStore> getData() override { return profile_; }
    SmartPtr<Dom::INode> getXMLRepr() override;

private:
    SmartPtr<BackingStore> profile_;
};

} // namespace Qvist
