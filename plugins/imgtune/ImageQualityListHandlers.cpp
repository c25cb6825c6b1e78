// The handlers that keep the image-quality profile list in step with the model: which rows are
// offered for the colour mode and the enabled profile types, and which row is selected.
#include "ImageQualityPlugin.h"

#include "ProfileModelQueries.h"
#include "core/TextConv.h"
#include "properties/SettingText.h"

#include <cstdint>

using namespace Qvist;

namespace {

// Twin colour counts as black and white here: the handlers below give both modes the same profile
// and row states.
bool isTwoColourMode(const std::string& colour) {
    return colour == "Black-White" || colour == "TwinColor";
}

} // namespace

// Works on rows by their type. Rows of the general types are left alone, because
// onColourModeChanged sets their states from the colour mode.
void ImageQualityPlugin::onProfileTypeEnabled(ModelEnableChange& change) {
    if (!listData)
        return;
    UIHost& host = dynamic_cast<UIHost&>(getHost());
    const std::wstring type = widen(change.option);
    const bool general = change.option == "General" || change.option == "General_BW";
    const bool hideAdvanced = change.option == "Advanced" && modelText(host, "OutputPDL") == "PCLXL" &&
                              !isLargeColourProfileModel(host);
    for (uint64_t i = 0; i < listData->size(); ++i) {
        const ImageQualityListItem& row = listData->items[i];
        if (row.type != type)
            continue;
        // A hidden row stays hidden when its type is enabled again; for advanced rows
        // onShowAdvancedProfileChanged decides whether they show.
        if (!change.enabled && hideAdvanced)
            listData->setState(i, XUL::StateHidden);
        else if (!general && row.state != XUL::StateHidden)
            listData->setState(i, change.enabled ? XUL::StateNormal : XUL::StateDisabled);
    }
}

void ImageQualityPlugin::onShowAdvancedProfileChanged(ModelSelectionChange& change) {
    if (!listData)
        return;
    UIHost& host = dynamic_cast<UIHost&>(getHost());
    const bool turnedOff = settingText(change.newValue) == "False";
    // Falls back to "General" only on a real change from "True" to "False" while the default
    // advanced profile is in use; a repeated "False" just hides the rows again.
    if (settingText(change.oldValue) == "True" && turnedOff &&
        modelText(host, "ImageQualityProfile") == "$IDS_IMAGE_QUALITY_DEFAULT_ADVANCED;")
        applyProfile(L"General");
    const bool hidden =
        turnedOff || (modelText(host, "OutputPDL") == "PCLXL" && !isLargeColourProfileModel(host));
    const bool twoColours = isTwoColourMode(modelText(host, "Color"));
    for (uint64_t i = 0; i < listData->size(); ++i) {
        const ImageQualityListItem& row = listData->items[i];
        if (row.type != L"Advanced")
            continue;
        // A disabled row keeps its state when the rows are shown, while a hidden one takes its
        // state from the colour mode: with "TwinColor" it comes back disabled, with "Color"
        // normal.
        if (hidden)
            listData->setState(i, XUL::StateHidden);
        else if (row.state != XUL::StateDisabled)
            listData->setState(i, twoColours ? XUL::StateDisabled : XUL::StateNormal);
    }
}

void ImageQualityPlugin::onColourModeChanged(ModelSelectionChange& change) {
    if (!listData)
        return;
    UIHost& host = dynamic_cast<UIHost&>(getHost());
    const std::string colour = settingText(change.newValue);
    const bool mono = isTwoColourMode(colour);
    std::wstring hide;
    std::wstring select;
    if (!monochromeModel) {
        auto typeLabel = gui ? gui->findComponent(L"imagequalityType_label") : SmartPtr<XUL::Visible>();
        if (mono) {
            if (typeLabel)
                typeLabel->setEnabled(false);
            hide = L"General";
            // Applying only on a changed value keeps a repeated notification from overwriting the
            // model's settings; "Black-White" to "TwinColor" differs and applies the profile
            // again.
            if (colour != settingText(change.oldValue)) {
                applyProfile(L"General_BW");
                select = L"General_BW";
            }
        } else if (colour == "Auto" || colour == "Color") {
            if (typeLabel)
                typeLabel->setEnabled(true);
            hide = L"General_BW";
            // Going back to colour applies "General" only from "Black-White" and with the default
            // general profile's name in the model. Otherwise the row states change but nothing is
            // applied or selected here.
            if (settingText(change.oldValue) == "Black-White" &&
                modelText(host, "ImageQualityProfile") == "$IDS_IMAGE_QUALITY_DEFAULT_GENERAL;") {
                applyProfile(L"General");
                select = L"General";
            }
        }
    }
    for (uint64_t i = 0; i < listData->size(); ++i) {
        const ImageQualityListItem& row = listData->items[i];
        if (row.type != L"General") {
            // Only normal rows are disabled, so hidden advanced rows do not reappear. Going back
            // to colour does not enable these rows here; onProfileTypeEnabled does that when their
            // type is enabled.
            if (mono && row.state == XUL::StateNormal)
                listData->setState(i, XUL::StateDisabled);
        } else if (row.id == hide) {
            listData->setState(i, XUL::StateHidden);
        } else {
            listData->setState(i, mono ? XUL::StateDisabled : XUL::StateNormal);
        }
    }
    // Must follow the loop, since setState moves the selection to row 0 when it hides or disables
    // the selected row. In black and white the "General_BW" row is itself disabled and is still
    // selected here.
    if (!select.empty())
        listData->setSelected(select);
}

void ImageQualityPlugin::onCurrentProfileChanged(ModelSelectionChange& change) {
    if (!listData)
        return;
    UIHost& host = dynamic_cast<UIHost&>(getHost());
    std::wstring id = findProfileId(settingTextW(change.newValue));
    // In a two-colour mode the name in the model does not count: the row is "General_BW", or
    // "General_Mono" on a monochrome model.
    if (isTwoColourMode(modelText(host, "Color"))) {
        id = L"General_BW";
        if (monochromeModel)
            id = L"General_Mono";
    }
    // An empty identifier means no row has the name, and the selection stays. A name that leads to
    // the row already selected raises no new selection event, as setSelected then does nothing.
    if (!id.empty())
        listData->setSelected(id);
}

void ImageQualityPlugin::deleteSelectedProfile() {
    if (!listData || listData->selectedIndex() >= listData->size())
        return;
    // Only a stored user profile can be deleted: not a built-in row, not an empty slot.
    const uint64_t index = listData->selectedIndex();
    const ImageQualityListItem& row = listData->items[index];
    // The lookup goes through a const view so that asking for "readonly" cannot add the entry to
    // the profile.
    if (index < ImageQualityListData::kFirstUserRow || !listData->profiles.exists(narrow(row.id)) ||
        settingText(std::as_const(listData->profiles)[narrow(row.id)]["readonly"]) == "true")
        return;
    // The mark must be set before the first removal, and only once, so that a single revert on
    // cancel brings back every profile deleted since.
    if (!listMarked) {
        listData->profiles.mark();
        listMarked = true;
    }
    listData->removeProfileAt(index);
    saveProfileFile();
    applyProfile(L"General");
}

void ImageQualityPlugin::onProfileListSelection(EventArg<XUL::RichList>) {
    if (listData && listData->selectedIndex() < listData->size())
        applyProfile(listData->selectedItem().getId());
}

void ImageQualityPlugin::onProfileLoaded(LoadProfileEventArg event) {
    if (!event.applied || !listData || listData->selectedIndex() >= listData->size())
        return;
    UIHost& host = dynamic_cast<UIHost&>(getHost());
    Property& profile = profileNode(listData->items[listData->selectedIndex()].id);
    const PropertyManager& values = host.model()->toPropManager();
    if (settingText(profile["ImageQualityNameText"]) != settingText(values["ImageQualityProfile"])) {
        // The event is emitted directly because setSelected would do nothing for the row that is
        // already selected.
        listData->onSelectionChange.emit(
            XUL::ListDataEventArg(*listData, listData->selectedIndex(), XUL::SelectionChanged));
        return;
    }
    takeModelValues(host, profile);
    // The values are already changed in place in the list's profiles. With replaceOnly set, a
    // built-in profile, which has no user row, takes up no free slot.
    listData->storeProfile(profile, true);
    saveProfileFile();
}

void ImageQualityPlugin::onSheetCancel(EventArg<XUL::TabPanel>) {
    if (!listMarked || !listData)
        return;
    // The mark is set once per sheet; a second cancel of the same sheet finds none left.
    if (listData->profiles.markCount() > 0)
        listData->profiles.revert();
    // A deletion is written to the file at once, so the reverted profiles have to be written over
    // it.
    saveProfileFile();
}

void ImageQualityPlugin::onSheetAccept(EventArg<XUL::TabPanel>) {
    if (!listData)
        return;
    // Comes before the save so that the file gets the model's current monochrome settings.
    if (monochromeModel)
        storeMonochromeProfile();
    if (listMarked && listData->profiles.markCount() > 0)
        listData->profiles.keep();
    saveProfileFile();
}

void ImageQualityPlugin::onConfigurationImported(ImportExportEventArg) {
    if (monochromeModel || !listData)
        return;
    const File working = settingsFolder / L"imagequality.xml";
    if (!working.exists())
        return;
    listData->replaceFromFile(working);
    // An imported file without profiles would leave the list empty, so the package's copy is
    // extracted over it and read instead.
    if (listData->profiles.size() == 0 && getLibrary()) {
        getLibrary()->extract(settingsFolder, std::string("imagequality.xml"));
        listData->replaceFromFile(working);
    }
    UIHost& host = dynamic_cast<UIHost&>(getHost());
    host.validateFeaturesByAnnotation("dependency", "importexport");
    // Reading the file rebuilt the rows, "General_BW" among them even when the file lacks it, so
    // it has to be hidden again for the colour modes.
    const std::string colour = modelText(host, "Color");
    if (colour == "Auto" || colour == "Color")
        for (uint64_t i = 0; i < listData->size(); ++i)
            if (listData->items[i].type == L"General" && listData->items[i].id == L"General_BW")
                listData->setState(i, XUL::StateHidden);
}

void ImageQualityPlugin::onConfigurationExport(ImportExportEventArg) {
    const PropertyManager& config = getHost().getConfig();
    UIHost& host = dynamic_cast<UIHost&>(getHost());
    if (!listData || modelText(host, "IncludeUserdata") != "True" ||
        !config.exists("orvelle.user.localdata.path"))
        return;
    // Only the folder's base name is used, so a settings folder ending in "abc" exports to
    // "abc/imagequality.xml" below the user-data path.
    const File pdlFolder(settingTextW(config["orvelle.pdlsettings.folder"]));
    listData->exportFile(File(settingTextW(config["orvelle.user.localdata.path"])) / pdlFolder.basename() /
                         L"imagequality.xml");
}
