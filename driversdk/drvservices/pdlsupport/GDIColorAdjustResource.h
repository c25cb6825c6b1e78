// A colour adjustment table that a PDL writer keeps as a resource of the job.
#pragma once
#include "pdlsupport/PDLDataResource.h"

namespace Qvist {

class GDIColorAdjustResource : public PDLDataResource {
public:
    static constexpr const char* kType = "Qv_GDIColorAdjust";
    static constexpr const char* kExtension = ".coladjst";

    GDIColorAdjustResource(const std::string& id, SmartPtr<BackingStore> data)
        : PDLDataResource(kType, kExtension, id, std::move(data)) {}
};

} // namespace Qvist
