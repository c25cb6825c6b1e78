/*
 * Hands out the profile stream given at construction and has no XML form to offer, so getXMLRepr
 * answers null for every profile.
 */
#include "resources/ColorProfileResource.h"

#include "dom/INode.h"

namespace Qvist {

ColorProfileResource::ColorProfileResource(const std::string& id, SmartPtr<BackingStore> profile)
    : Resource("colorprofile", ".colprof", id), profile_(profile) {}

ColorProfileResource::~ColorProfileResource() = default;

SmartPtr<Dom::INode> ColorProfileResource::getXMLRepr() {
    return nullptr;
}

} // namespace Qvist
