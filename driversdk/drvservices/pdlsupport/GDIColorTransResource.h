// A colour transform table that a PDL writer keeps as a resource of the job.
#pragma once
#include "pdlsupport/PDLDataResource.h"

namespace Qvist {

class GDIColorTransResource : public PDLDataResource {
public:
    static constexpr const char* kType = "Qv_GDIColorTrans";
    static constexpr const char* kExtension = ".coltrans";

    GDIColorTransResource(const std::string& id, SmartPtr<BackingStore> data)
        : PDLDataResource(kType, kExtension, id, std::move(data)) {}
};

} // namespace Qvist
