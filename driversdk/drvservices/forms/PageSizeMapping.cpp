#include "forms/PageSizeMapping.h"

#include "qvplatform/Immortal.h"

#include <mutex>
#include <utility>

namespace Qvist {
namespace {

// The lookup that replaces the default, for the process; never destroyed.
struct Installed {
    std::mutex lock;
    PageSizeMapping::Lookup lookup;
};

Installed& installed() {
    static QvPlatform::Immortal<Installed> state;
    return state.get();
}

std::string answer(SmartPtr<Controller> controller, const std::string& paperName) {
    PageSizeMapping::Lookup lookup;
    {
        std::lock_guard<std::mutex> guard(installed().lock);
        lookup = installed().lookup;
    }
    return lookup ? lookup(std::move(controller), paperName) : paperName;
}

} // namespace

std::string PageSizeMapping::getMediaSizeString(SmartPtr<Controller> controller,
                                                const std::string& paperName) const {
    return answer(std::move(controller), paperName);
}

std::string PageSizeMapping::getMediaSizeName(SmartPtr<Controller> controller,
                                              const std::string& paperName) const {
    return answer(std::move(controller), paperName);
}

void PageSizeMapping::setLookup(Lookup lookup) {
    std::lock_guard<std::mutex> guard(installed().lock);
    installed().lookup = std::move(lookup);
}

} // namespace Qvist
