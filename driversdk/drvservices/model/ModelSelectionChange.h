// What a feature's selection signal delivers: the model that fires, the feature, and its value
// before and after the change.
#pragma once
#include "properties/PropertyValue.h"

#include <string>

namespace Qvist {

class Model;

class ModelSelectionChange {
public:
    ModelSelectionChange(Model& model, const std::string& feature, const PropertyValue& oldValue,
                         const PropertyValue& newValue)
        : model(model), feature(feature), oldValue(oldValue), newValue(newValue) {}
    ~ModelSelectionChange() = default;

    Model& model;
    std::string feature;
    PropertyValue oldValue;
    PropertyValue newValue;
};

} // namespace Qvist
