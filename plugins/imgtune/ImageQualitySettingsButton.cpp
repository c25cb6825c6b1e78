// The tab's settings buttons: the advanced settings dialog on the chosen profile, and the name
// it suggests for saving a built-in profile as a user profile.
#include "ImageQualityPlugin.h"
#include "SettingsDialog.h"

#include "ProfileModelQueries.h"

#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"
#include "ui/components/Toolkit.h"

#include <string>

using namespace Qvist;

std::wstring ImageQualityPlugin::nextSettingsName() {
    if (!listData)
        return std::wstring();
    const uint64_t end = ImageQualityListData::kFirstUserRow + ImageQualityListData::kUserSlots;
    for (uint64_t row = ImageQualityListData::kFirstUserRow; row < end && row < listData->size(); ++row)
        if (listData->at(row).getState() == XUL::StateDisabled)
            return getHost().getToolkit()->getLocalise().localiseString(
                L"$IDS_ICT_SETTINGS" + std::to_wstring(row - 5) + L";");
    return std::wstring();
}

void ImageQualityPlugin::onSettingsButton(EventArg<XUL::Button>) {
    if (!listData || listData->selectedIndex() >= listData->size())
        return;
    UIHost& host = dynamic_cast<UIHost&>(getHost());
    std::wstring id = listData->selectedItem().getId();
    const std::string colour = modelText(host, "Color");
    if (colour == "TwinColor" || colour == "Black-White")
        id = L"General_BW";
    if (monochromeModel)
        id = L"General_Mono";
    // An empty user slot holds no profile: opening one would add an empty profile to the list.
    if (!listData->profiles.exists(id))
        return;
    Property& profile = profileNode(id);
    Property copy(profile);
    XUL::SettingsDialog dialog(host, profile, copy, getSettings(), adminContext);
    dialog.readOnly = settingText(copy["readonly"]) == "true";
    if (dialog.readOnly)
        dialog.suggestedName = nextSettingsName();
    if (!listMarked) {
        listData->profiles.mark();
        listMarked = true;
    }
    const auto [savedAsProfile, accepted] = dialog.run();
    if (savedAsProfile) {
        // With every user slot taken nothing is stored: nothing is selected or applied.
        const int64_t row = listData->storeProfile(copy, false);
        if (row >= 0) {
            listData->setSelectedIndex(static_cast<uint64_t>(row));
            host.doTransition(SmartPtr<State::Transition>(new State::Transition(
                                  "ImageQualityProfile", PropertyValue(settingText(copy["ImageQualityNameText"])))),
                              false, true);
        } else {
            host.logWarning("Image quality: no free user profile slot; the settings were not stored\n");
        }
    }
    if (accepted)
        saveProfileFile();
}
