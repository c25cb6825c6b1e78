#include "pdlsupport/PDLDataResource.h"

#include "pdlsupport/GDIColorAdjustResource.h"
#include "pdlsupport/GDIColorTransResource.h"
#include "pdlsupport/PSResource.h"
#include "resources/ResourceKinds.h"

namespace Qvist {

namespace {

// The resource reader learns the three kinds when this library loads, so that a page held
// through deflate and inflate keeps them.
const bool kKindsAdded = [] {
    ResourceKinds::add(PSResource::kType, ResourceKinds::make<PSResource>);
    ResourceKinds::add(GDIColorTransResource::kType, ResourceKinds::make<GDIColorTransResource>);
    ResourceKinds::add(GDIColorAdjustResource::kType, ResourceKinds::make<GDIColorAdjustResource>);
    return true;
}();

} // namespace

PDLDataResource::PDLDataResource(const std::string& type, const std::string& extension, const std::string& id,
                                 SmartPtr<BackingStore> data)
    : Resource(type, extension, id), data(std::move(data)) {}

PDLDataResource::~PDLDataResource() = default;

} // namespace Qvist
