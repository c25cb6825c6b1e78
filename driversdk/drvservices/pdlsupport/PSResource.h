// A PostScript fragment that a PDL writer keeps as a resource of the job.
#pragma once
#include "pdlsupport/PDLDataResource.h"

namespace Qvist {

class PSResource : public PDLDataResource {
public:
    static constexpr const char* kType = "pson";
    static constexpr const char* kExtension = ".ps";

    PSResource(const std::string& id, SmartPtr<BackingStore> data)
        : PDLDataResource(kType, kExtension, id, std::move(data)) {}
};

} // namespace Qvist
