// Loading the image-quality profiles from their sources (the package, the working file, the
// printer's data, downloaded user data) in line with the current settings, and restoring them on
// a restore-defaults request.
#include "ImageQualityPlugin.h"

#include "ProfileModelQueries.h"

#include "core/Exceptions.h"
#include "core/Printer.h"
#include "core/TextConv.h"
#include "model/ConfigurationQueries.h"
#include "model/ImageQualityTicketModels.h"
#include "model/ProfileFiles.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"
#include "services/PrinterDataIO.h"
#include "services/URLResolver.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

bool isTwoColourMode(const std::string& colour) {
    return colour == "Black-White" || colour == "TwinColor";
}

bool resetCovers(const SetDefaultsEventArg& event, const char* feature) {
    return std::find(event.features.begin(), event.features.end(), feature) != event.features.end();
}

// A printer connection to a print server whose user keeps no default of their own.
bool isConnectionWithoutUserDefault(const std::wstring& printerName) {
    const Printer printer(printerName);
    if (printer.getServerName().empty())
        return false;
    std::vector<char> buffer;
    return printer.getDevmode(buffer, DevmodeUser) == nullptr;
}

} // namespace

void ImageQualityPlugin::loadProfiles() {
    UIHost& host = dynamic_cast<UIHost&>(getHost());
    const PropertyManager& config = host.getConfig();
    thinLinesByDefault = isEcoThinLineModel(modelText(host, "ModelNumber"));
    pdcModified = configFlag(config, "orvelle.pdc.modified");
    const std::wstring printerName = settingTextW(config["orvelle.printer.name"]);
    const File working = settingsFolder / L"imagequality.xml";

    if (monochromeModel) {
        listData->mergeStore(getLibrary()->read("monochrome_iq.xml"));
        if (thinLinesByDefault && !pdcModified)
            profileNode(L"General_Mono")["DistinguishThinLines"] = "True";
        if (modelText(host, "ModelSelection") == "Ferrow" && !pdcModified)
            profileNode(L"General_Mono")["Smoothing"] = "False";
    } else {
        outputPdlSuffix = widen(modelText(host, "OutputPDL"));
        if (!settingsFolder.exists())
            settingsFolder.mkdirs();
        bool fromPrinterData = false;
        if (!working.exists()) {
            Services::PrinterDataIO printerData(Printer(printerName), printerDataValueName());
            try {
                if (printerData.read()->size() > 0) {
                    listData->replaceFromIO(SmartPtr<Services::BackingStoreIO>(new Services::PrinterDataIO(
                                                Printer(printerName), printerDataValueName())),
                                            printerDataValueName());
                    fromPrinterData = listData->profiles.size() > 0;
                }
            } catch (const IOException& error) {
                // A damaged copy in the printer's data counts as none: the package's takes over.
                profileWarning("Image-quality profiles in the printer data value \"%s\" are unreadable: %s\n",
                               narrow(printerDataValueName()), error.msg());
            }
        }
        if (!fromPrinterData) {
            if (!working.exists())
                getLibrary()->extract(settingsFolder, std::string("imagequality.xml"));
            listData->replaceFromFile(working);
            if (listData->profiles.size() == 0) {
                getLibrary()->extract(settingsFolder, std::string("imagequality.xml"));
                listData->replaceFromFile(working);
            }
        }
    }

    if (isConnectionWithoutUserDefault(printerName)) {
        bool reloaded = false;
        if (!monochromeModel)
            for (const ImageQualityListItem& row : listData->items)
                if (row.id == L"General_Mono") {
                    getLibrary()->extract(settingsFolder, std::string("imagequality.xml"));
                    listData->replaceFromFile(working);
                    reloaded = true;
                    break;
                }
        const std::string current = modelText(host, "ImageQualityProfile");
        for (uint64_t i = 0; !reloaded && i < listData->items.size(); ++i) {
            const std::string id = narrow(listData->items[i].id);
            if (!listData->profiles.exists(id) ||
                settingText(std::as_const(listData->profiles)[id]["ImageQualityNameText"]) != current)
                continue;
            takeModelValues(host, listData->profiles[id]);
            listData->setSelectedIndex(i);
            if (!monochromeModel)
                listData->saveFiles(working);
            break;
        }
    }

    if (config.exists("orvelle.user.localdata.path")) {
        const File localData(settingTextW(config["orvelle.user.localdata.path"]));
        const std::wstring language = File(settingTextW(config["orvelle.pdlsettings.folder"])).basename();
        if (localData.exists())
            for (const File& entry : File::getFilesInDir(localData, L"*")) {
                if (entry == L"." || entry == L"..")
                    continue;
                const File file = localData / entry / language / L"imagequality.xml";
                if ((localData / entry).isFolder() && file.exists())
                    listData->mergeUserDataFile(file);
            }
    }

    const std::string name = modelText(host, "ImageQualityProfile");
    std::wstring id = findProfileId(widen(name));
    if (monochromeModel)
        id = L"General_Mono";
    else if (isTwoColourMode(modelText(host, "Color")))
        id = L"General_BW";
    else if (id.empty())
        id = L"General";
    Property& current = profileNode(id);
    if (monochromeModel || (settingText(current["ImageQualityNameText"]) == name &&
                            settingText(current["ImageQualityType"]) == modelText(host, "ImageQualityType")))
        takeModelValues(host, current);

    if (monochromeModel) {
        loadMonochromeDefaults();
    } else if (name == "General Black and White") {
        runUserTransition({{"ImageQualityProfile", settingText(current["ImageQualityNameText"])}});
    }
    if (profileList)
        profileList->setData(SmartPtr<XUL::ListData>(listData.get()));
    applyProfile(id);
}

void ImageQualityPlugin::onSetDefaults(SetDefaultsEventArg event) {
    if (!listData)
        return;
    UIHost& host = dynamic_cast<UIHost&>(getHost());
    if (resetCovers(event, "PureBlack") && !monochromeModel) {
        if (!listMarked) {
            listData->profiles.mark();
            listMarked = true;
        }
        listData->profiles.load(
            host.getToolkit()->getURLResolver().resolve(L"chrome://imagequality/content/imagequality.xml"));
        applyPrinterDefaults(listData->profiles);
    }
    if (!resetCovers(event, "ImageQualityProfile"))
        return;
    if (!monochromeModel) {
        const State::Transition::ValueMap& values = std::as_const(*event.transition).getValueTransitions();
        const auto given = values.find("ImageQualityProfile");
        const std::string name = given == values.end() ? std::string() : settingText(given->second);
        std::wstring id = findProfileId(widen(name));
        if (isTwoColourMode(modelText(host, "Color")))
            id = L"General_BW";
        if (!id.empty())
            applyProfile(id);
        else if (pdcModified && name == "General Black and White")
            applyProfile(L"General");
        return;
    }
    static const std::array<const char*, 10> kRemembered = {
        "Contrast",  "Brightness",          "BackgroundAdjustment", "SharpnessOn", "Sharpness",
        "BlackText", "ColourBalanceDetail", "BlackHigh",            "BlackMid",    "BlackLow"};
    const bool galwyn = modelText(host, "GalwynModel") == "True";
    std::map<std::string, std::string> remembered;
    if (galwyn) {
        const Property& mono = profileNode(L"General_Mono");
        for (const char* entry : kRemembered)
            remembered[entry] = settingText(mono[entry]);
        runUserTransition({{"DistinguishThinLinesSetForGalwyn", "False"}});
    }
    listData->mergeStore(getLibrary()->read("monochrome_iq.xml"));
    Property& mono = profileNode(L"General_Mono");
    if (!remembered.empty() && !resetCovers(event, "Contrast"))
        for (const auto& [entry, value] : remembered)
            mono[entry] = value;
    if (!pdcModified && (thinLinesByDefault || (galwyn && modelText(host, "TonerMode") == "Erasable")))
        mono["DistinguishThinLines"] = "True";
    if (modelText(host, "ModelSelection") == "Ferrow" && !pdcModified)
        mono["Smoothing"] = "False";
    if (settingText(mono["Halftone"]) == "Auto" && !host.model()->getEnabled("Halftone", "Auto"))
        mono["Halftone"] = "Detail";
    applyPrinterDefaults(mono);
    for (const auto& [entry, value] : std::as_const(mono))
        event.transition->addValueTransition(entry, PropertyValue(settingText(value)));
    event.transition->getValueTransitions().erase("ImageQualityProfile");
}
