// What a feature's enable signal delivers: the model that fires, the feature, one of its options
// (as a narrow text value) and whether that option is now enabled.
#pragma once
#include "properties/PropertyValue.h"

#include <string>

namespace Qvist {

class Model;

class ModelEnableChange {
public:
    ModelEnableChange(Model& model, const std::string& feature, const std::string& option, bool enabled)
        : model(model), feature(feature), option(option), enabled(enabled) {}
    ~ModelEnableChange() = default;

    Model& model;
    std::string feature;
    PropertyValue option;
    bool enabled;
};

} // namespace Qvist
