// Writes what an older property manager reports into a scope's bag.
#pragma once
#include "properties/PropertyProcessor.h"

#include <string>

namespace Qvist::Dom {

class ScopeNode;

class ScopePropertyWriter : public PropertyProcessor {
public:
    explicit ScopePropertyWriter(ScopeNode* scope) : scope_(scope) {}

    // Contexts are not kept apart.
    void enterContext(std::string) override {}
    void exitContext() override {}
    // The entry of the name gets the reported value.
    void processProperty(std::string name, Property value) override;
    // The entry of the name becomes an empty one.
    void processRemovedProperty(std::string name, Property value) override;

private:
    ScopeNode* scope_;
};

} // namespace Qvist::Dom
