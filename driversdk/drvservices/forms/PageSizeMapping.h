// The printer's media-size keyword and paper name of a driver paper name, for the job of a
// controller. The driver's paper-name table is not part of this library yet: until it is, a
// paper name is its own keyword and its own printer name. Queries: they never change a setting
// of the job. Tests put their own answers in place of every mapping's with `setLookup`, which
// answers both.
#pragma once
#include "core/SmartPtr.h"
#include "pipeline/Controller.h"

#include <functional>
#include <string>

namespace Qvist {

class PageSizeMapping {
public:
    using Lookup = std::function<std::string(SmartPtr<Controller> controller, const std::string& paperName)>;

    PageSizeMapping() = default;

    std::string getMediaSizeString(SmartPtr<Controller> controller, const std::string& paperName) const;
    std::string getMediaSizeName(SmartPtr<Controller> controller, const std::string& paperName) const;

    // Answers every mapping's queries from now on; an empty lookup restores the default.
    static void setLookup(Lookup lookup);
};

} // namespace Qvist
