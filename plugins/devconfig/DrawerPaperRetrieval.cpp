// The option handler of the paper sources: what each drawer, feeder and the bypass tray holds.
#include "DeviceOptionRetrieval.h"

#include "kvtc/snmp/DrawerMedia.h"
#include "kvtc/snmp/MFPStatus.h"

namespace Qvist {

namespace {

const char* const kDrawers[] = {"Drawer1", "Drawer2", "Drawer3", "Drawer4"};
const char* const kFeeders[] = {"LCF", "ExternalLCF"};
const char* const kTypeAndAttributeSources[] = {"LCF", "ExternalLCF", "BypassTray"};

std::string sizeObject(const std::string& source) {
    return "OID_VornInputMediaPaperSize_" + source;
}
std::string typeObject(const std::string& source) {
    return "OID_VornInputMediaType_" + source;
}
std::string attributeObject(const std::string& source) {
    return "OID_kvtcInputMediaKind_" + source;
}
// The settings' name of a source: the bypass tray is "Bypass".
std::string featureOf(const std::string& source) {
    return source == "BypassTray" ? "Bypass" : source;
}

// The source's size; one the device cannot name is warned about and becomes the culture's size.
std::string sizeOf(SmartPtr<MFPStatus> status, RetrievalLink& link, const std::string& source,
                   const std::string& culture) {
    const std::string size = updateDrawerPaperSize(status, sizeObject(source));
    if (size != "undef")
        return size;
    link.warnPaperSize();
    return culture == "USA" ? "Letter" : "A4";
}

} // namespace

void applyTabRule(std::string& size, std::string& type, std::string& attribute) {
    if (attribute != "Tab")
        return;
    size = size == "A4" ? "A4Tab" : "LetterTab";
    type = "Tab";
    attribute = "None";
}

SmartPtr<State::Transition> retrieveDrawerPapers(SmartPtr<MFPStatus> status, RetrievalLink& link,
                                                 const RetrievalInputs& inputs) {
    SmartPtr<State::Transition> result(new State::Transition());
    const std::string culture = inputs.model("ShipmentCulture");
    for (const std::string drawer : kDrawers) {
        std::string size = sizeOf(status, link, drawer, culture);
        std::string type = updateDrawerPaperType(status, typeObject(drawer));
        std::string attribute = updateDrawerAttribute(status, attributeObject(drawer));
        applyTabRule(size, type, attribute);
        const std::string sizeFeature = drawer + "_PaperSize";
        const std::string customFeature = "Custom" + sizeFeature;
        if (size != "Custom") {
            result->addValueTransition(sizeFeature, PropertyValue(size));
            result->addValueTransition(customFeature, PropertyValue(""));
        } else if (inputs.model(sizeFeature) != "Custom" || inputs.model(customFeature).empty()) {
            // A custom size the settings cannot describe yet: the user is asked to confirm it.
            result->addValueTransition(customFeature, PropertyValue(kCustomPaperMarker));
        }
        result->addValueTransition(drawer + "_PaperType", PropertyValue(type));
        result->addValueTransition(drawer + "_Attribute", PropertyValue(attribute));
    }
    for (const std::string feeder : kFeeders)
        result->addValueTransition(feeder + "_PaperSize",
                                   PropertyValue(sizeOf(status, link, feeder, culture)));
    for (const std::string source : kTypeAndAttributeSources)
        result->addValueTransition(featureOf(source) + "_PaperType",
                                   PropertyValue(updateDrawerPaperType(status, typeObject(source))));
    for (const std::string source : kTypeAndAttributeSources)
        result->addValueTransition(featureOf(source) + "_Attribute",
                                   PropertyValue(updateDrawerAttribute(status, attributeObject(source))));
    result->addValueTransition("DrawersInitFlag", PropertyValue("True"));
    return result;
}

} // namespace Qvist
