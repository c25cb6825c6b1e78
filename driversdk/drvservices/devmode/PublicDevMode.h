// The public part of a DEVMODE and the driver's settings: loadProperties reads the record's
// fields into settings, writeProperties writes settings back into the record and, when the
// print system's core driver is given, sets the core driver's matching features.
//
// Records come from applications in older, shorter layouts too: a field that lies beyond the
// record's dmSize is neither read nor written.
#pragma once
#include "core/Printer.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "devmode/PaperNames.h"
#include "properties/Property.h"

#include <cstdint>
#include <map>
#include <string>

#include <prcomoem.h>

namespace Qvist {

namespace Services {
class Logger;
}

class PublicDevMode : public RefCount {
public:
    // The logger and its level mask are not kept: lines go to the process logger.
    PublicDevMode(SmartPtr<Services::Logger> logger, int32_t levelMask);
    ~PublicDevMode() override;

    void loadProperties(DEVMODEW* devmode, IPrintCoreHelper* core, Property& settings);
    void writeProperties(DEVMODEW* devmode, IPrintCoreHelper* core, Property& settings);
    // Writes A4 into the output's paper fields when both records are given.
    void validate(Printer printer, const DEVMODEW* input, DEVMODEW* output);
    std::string getQvPaperSize(DEVMODEW* devmode);

    static std::string paperSourceToString(const int16_t& source);

    bool getIsPostScript() const { return isPostScript; }

private:
    void writeOptions(IPrintCoreHelper* core, const std::map<std::string, std::string>& pairs);
    void init(bool) {}

    PaperNames::NameTable paperNames;
    PaperNames::NameTable binNames;
    PaperNames::NameTable mediaNames;
    std::map<std::string, std::string> binOptions;
    bool isPostScript = false;
};

} // namespace Qvist
