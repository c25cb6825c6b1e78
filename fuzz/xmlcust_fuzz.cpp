// A customisation document and its allowed values from outside, both arbitrary bytes (the
// document up to the first NUL byte, the allowed values after it), applied to settings. Nothing
// may crash; the result is always "true" or "false", an invalid document changes nothing else,
// and a job name limit always ends up within its bounds.
#include "core/TextConv.h"
#include "fuzz/support/FuzzSupport.h"
#include "host/Host.h"
#include "model/XMLCustomiser.h"
#include "properties/SettingText.h"
#include "qvplatform/Paths.h"
#include "services/logger/Logger.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace Qvist;

Host& fuzzHost() {
    static Host* host = new Host(Services::Logger::getInstance(), true);
    return *host;
}

// A file of the run's root, as the Windows path the resolver takes and the host path to write.
struct RunFile {
    std::string windowsPath;
    std::string hostPath;
};

RunFile runFile(const char* name) {
    QvFuzz::runRoot();
    const std::string windowsPath = std::string("C:\\fuzz\\") + name;
    return {windowsPath, QvPlatform::Paths::toHost(widen(windowsPath))};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const RunFile document = runFile("Qd6uval.xml");
    static const RunFile allowedValues = runFile("xmlcust.xml");
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t split = bytes.find('\0');
    QvFuzz::writeFile(document.hostPath, bytes.substr(0, split));
    QvFuzz::writeFile(allowedValues.hostPath,
                      split == std::string::npos ? std::string() : bytes.substr(split + 1));

    PropertyManager settings;
    settings["Kept"] = "before";
    XMLCustomiser(fuzzHost(), allowedValues.windowsPath).customise(document.windowsPath, settings);

    const std::string result = settingText(settings["XMLCustomisation"]);
    QvFuzz::check(result == "true" || result == "false");
    QvFuzz::check(settingIs(settings["Kept"], "before") || result == "true");
    if (result == "false")
        QvFuzz::check(settings.size() == 2);
    if (settings.exists("MaxJobNameLength") &&
        settings["MaxJobNameLength"].propertyType() == PropertyValue::Int) {
        const int length = settings["MaxJobNameLength"];
        QvFuzz::check(length >= 0 && length <= 512);
    }
    return 0;
}
