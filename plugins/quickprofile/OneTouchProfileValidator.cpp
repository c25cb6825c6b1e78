#include "OneTouchProfileValidator.h"

#include <algorithm>
#include <list>
#include <string>
#include <vector>

namespace Qvist {

OneTouchProfileValidator::OneTouchProfileValidator(UIHost& host) : host_(host) {
    host_.loadProfileSignal.connect(this, &OneTouchProfileValidator::onLoadProfile);
}

OneTouchProfileValidator::~OneTouchProfileValidator() = default;

void OneTouchProfileValidator::onLoadProfile(LoadProfileEventArg event) {
    if (!event.transition)
        return;
    const std::list<std::string> kept = host_.engine()->getFeaturesByAnnotation("notemplate", "");
    auto& values = event.transition->getValueTransitions();
    std::vector<std::string> dropped;
    for (const auto& [feature, value] : values)
        if (std::find(kept.begin(), kept.end(), feature) != kept.end())
            dropped.push_back(feature);
    for (const std::string& feature : dropped)
        values.erase(feature);
}

} // namespace Qvist
