// Writes walked properties as configuration XML: a "QvConfig" root holding "Context",
// "Property" and "Remove" elements, one per line.
#pragma once
#include "core/SmartPtr.h"
#include "properties/PropertyProcessor.h"

#include <string>

namespace Qvist {
class BackingStore;
}

namespace Qvist::Services {

class OPAPropertyWriter : public PropertyProcessor {
public:
    // Starts a memory stream with the opening root line.
    OPAPropertyWriter();
    ~OPAPropertyWriter() override;

    void enterContext(std::string name) override;
    void exitContext() override;
    void processProperty(std::string name, Property value) override;
    // Only the name is written.
    void processRemovedProperty(std::string name, Property value) override;

    // Closes the root and hands over the stream (shared, not copied). Called once, last.
    SmartPtr<BackingStore> finish();

private:
    void writeLine(const std::string& line);

    SmartPtr<BackingStore> output;
};

} // namespace Qvist::Services
