#include "DevCustomisation.h"

#include "core/Exception.h"
#include "core/File.h"
#include "core/TextConv.h"
#include "properties/Engine.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"
#include "services/logger/Logger.h"

namespace Qvist {

bool DevCustomisation::loadDeviceDefaults(PropertyManager& defaults) {
    PropertyManager& config = m_host.getConfig();
    const std::wstring name = settingTextW(config["orvelle.driver.prefix"]) + L"devSettings.xml";
    File file(settingTextW(config["orvelle.user.localcust.path"]) + L"\\" + name);
    if (!file.exists())
        file = File(settingTextW(config["orvelle.driver.path"]) + L"\\" + name);
    bool loaded = false;
    try {
        loaded = defaults.load(file);
    } catch (const Exception&) {
    }
    if (!loaded) {
        m_host.log().print(Services::Logger::kWarning, "Customisation: the device defaults \"" +
                                                           narrow(static_cast<std::wstring>(file)) +
                                                           "\" cannot be read\n");
        return false;
    }
    m_host.applyXMLCustomisation(defaults);
    return true;
}

// The PDL page's features back to the driver's defaults in one transition: JPEG compression is
// off for the model that has none, else its default is remembered for the next click.
void DevCustomisation::onRestorePDL(EventArg<XUL::Button>) {
    PropertyManager defaults;
    if (!loadDeviceDefaults(defaults))
        return;
    SmartPtr<State::Transition> transition(new State::Transition());
    std::string jpeg;
    const PropertyManager& loaded = defaults;
    for (const std::string& feature :
         m_host.engine()->getFeaturesByAnnotation("restore_dev", "customise_pdl")) {
        const Property& value = loaded[feature];
        transition->addValueTransition(feature, value);
        if (feature == "JPEGCompression")
            jpeg = settingText(value);
    }
    if (modelValue("ModelNumber") == "KXR")
        transition->addValueTransition("JPEGCompression", PropertyValue("False"));
    else
        m_settings["m_JPEGCompression"] = jpeg;
    m_settings["JPEGCompressionClick"] = "0";
    m_host.doTransition(transition, false, true);
}

void DevCustomisation::onRestoreLanguage(EventArg<XUL::Button>) {
    std::string language = "Auto";
    if (settingText(m_host.getInitialDevSettings()["XMLCustomisation"]) == "true") {
        PropertyManager customisation;
        m_host.applyXMLCustomisation(customisation);
        const PropertyManager& given = customisation;
        if (given.exists("Localisation"))
            language = settingText(given["Localisation"]);
    }
    runOne("Localisation", PropertyValue(language));
}

} // namespace Qvist
