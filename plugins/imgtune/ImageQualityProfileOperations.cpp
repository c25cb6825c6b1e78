// Applying image-quality profiles to the settings, keeping the monochrome profile in step with
// the model, and writing the profile file.
#include "ImageQualityPlugin.h"

#include "ProfileModelQueries.h"

#include "core/TextConv.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"

using namespace Qvist;

Property& ImageQualityPlugin::profileNode(const std::wstring& id) {
    return listData->profiles[narrow(id)];
}

void ImageQualityPlugin::applyProfile(const std::wstring& id) {
    UIHost& host = dynamic_cast<UIHost&>(getHost());
    const bool xps = modelText(host, "OutputPDL") == "XPS";
    const bool largeFamily = isLargeColourProfileModel(host);
    if (monochromeModel && id != L"General_Mono")
        return;
    Property& profile = profileNode(id);
    const bool printerProfiles = settingText(profile["AdvancedProfile"]) == "srcprinterprofiles";
    SmartPtr<State::Transition> transition(new State::Transition());
    for (const auto& [name, value] : std::as_const(profile)) {
        const bool noCustomProfile = name == "CustRgbSrcProfile" && xps && (!largeFamily || printerProfiles);
        transition->addValueTransition(
            name, PropertyValue(noCustomProfile ? std::string("-1") : settingText(value)));
    }
    transition->addValueTransition("ImageQualityProfile",
                                   PropertyValue(settingText(profile["ImageQualityNameText"])));
    const bool pdc = settingIs(host.getConfig()["UIMode"], "PDC");
    host.doTransition(transition, pdc, true);
}

void ImageQualityPlugin::loadMonochromeDefaults() {
    UIHost& host = dynamic_cast<UIHost&>(getHost());
    if (modelText(host, "ImageQualityProfile") == "General Black and White" || !listData || !getLibrary())
        return;
    listData->mergeStore(getLibrary()->read("monochrome_iq.xml"));
    Property& mono = profileNode(L"General_Mono");
    if (thinLinesByDefault && !pdcModified)
        mono["DistinguishThinLines"] = "True";
    if (modelText(host, "ModelSelection") == "Ferrow" && !pdcModified)
        mono["Smoothing"] = "False";
    if (settingText(mono["Halftone"]) == "Auto" && !host.model()->getEnabled("Halftone", "Auto"))
        mono["Halftone"] = "Detail";
}

void ImageQualityPlugin::storeMonochromeProfile() {
    UIHost& host = dynamic_cast<UIHost&>(getHost());
    Property& mono = profileNode(L"General_Mono");
    for (const char* name : {"Halftone", "Smoothing", "AllTextBlack", "DistinguishThinLines"})
        mono[name] = modelText(host, name);
    if (modelText(host, "ModelSelection") == "Ferrow")
        for (const char* name : {"Resolution", "PrinterDarkness", "PrinterDarknessOn"})
            mono[name] = modelText(host, name);
}

void ImageQualityPlugin::saveProfileFile() {
    if (!adminContext || !listData)
        return;
    const bool pdc = settingIs(getHost().getConfig()["UIMode"], "PDC");
    if (monochromeModel && !pdc)
        return;
    listData->saveFiles(settingsFolder / (monochromeModel ? L"monochrome_iq.xml" : L"imagequality.xml"));
}
