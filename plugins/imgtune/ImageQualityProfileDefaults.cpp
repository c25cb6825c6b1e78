// Finding a profile by its shown name and applying the printer's defaults file to profiles.
#include "ImageQualityPlugin.h"
#include "PrinterDefaultsFile.h"

#include "core/Exceptions.h"
#include "core/TextConv.h"
#include "properties/SettingText.h"

#include <utility>

using namespace Qvist;

std::wstring ImageQualityPlugin::printerDataValueName() const {
    return L"imagequality" + outputPdlSuffix;
}

std::wstring ImageQualityPlugin::findProfileId(const std::wstring& label) {
    if (!listData)
        return std::wstring();
    for (const ImageQualityListItem& row : listData->items)
        if (row.label == label)
            return row.id;
    const PropertyManager& config = getHost().getConfig();
    const bool downloads = config.exists("orvelle.fennick.userdata") &&
                           static_cast<bool>(config["orvelle.fennick.userdata"]) &&
                           config.exists("orvelle.fennick.userdata.support") &&
                           static_cast<bool>(config["orvelle.fennick.userdata.support"]);
    if (!monochromeModel && downloads)
        for (const ImageQualityListItem& row : listData->items)
            if (row.label == label + L"_G")
                return row.id;
    return std::wstring();
}

void ImageQualityPlugin::applyPrinterDefaults(Property& target) {
    try {
        const File path = printerDefaultsFile(getHost().getConfig());
        if (!path.exists())
            return;
        PropertyManager defaults;
        defaults.load(path);
        if (!defaults.exists("ImageQualityProfile"))
            return;
        // Only the entries the profile has already are replaced.
        auto replaceHeld = [&](Property& profile) {
            for (auto& [name, value] : profile)
                if (defaults.exists(name))
                    value = Property(std::as_const(defaults)[name]);
        };
        if (monochromeModel) {
            replaceHeld(target);
            return;
        }
        const std::string colour = settingText(defaults["Color"]);
        const std::wstring id = colour == "TwinColor" || colour == "Black-White"
                                    ? std::wstring(L"General_BW")
                                    : findProfileId(settingTextW(defaults["ImageQualityProfile"]));
        if (id.empty() || !target.exists(id))
            return;
        replaceHeld(target[id]);
    } catch (const Services::URLException&) {
        // A defaults file that names what cannot be resolved ends here; what was copied stays.
    }
}
