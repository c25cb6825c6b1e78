// The image-quality tab's layout for colour and monochrome models, the administrator context of
// its page, the delete button and "ImageQualityProfileCustom" following the selected profile, and
// the tab's help.
#include "ImageQualityPlugin.h"

#include "ProfileModelQueries.h"

#include "commonleftbox/ControlPanelParent.h"
#include "model/SelectedTabPage.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"
#include "ui/components/base/Container.h"

using namespace Qvist;

namespace {

// Shows the button unless the configuration was customised and it is hidden already.
void showUnlessCustomisedHidden(XUL::Button* button, bool pdcModified) {
    if (button && !(pdcModified && !button->isVisible()))
        button->show();
}

} // namespace

void ImageQualityPlugin::updateLayout() {
    if (!gui)
        return;
    UIHost& host = dynamic_cast<UIHost&>(getHost());
    SmartPtr<XUL::Visible> colour = gui->findComponent(L"imagequality_colour");
    SmartPtr<XUL::Visible> mono = gui->findComponent(L"imagequality_bw");
    SmartPtr<XUL::Visible> shown = monochromeModel ? mono : colour;
    if (SmartPtr<XUL::Visible> other = monochromeModel ? colour : mono)
        other->hide();
    if (shown) {
        shown->show();
        if (auto* container = dynamic_cast<XUL::Container*>(shown.get()))
            container->revalidate();
    }
    if (monochromeModel) {
        if (monoSettingsButton) {
            if (modelText(host, "GalwynModel") == "True")
                showUnlessCustomisedHidden(monoSettingsButton.get(), pdcModified);
            else
                monoSettingsButton->hide();
        }
        return;
    }
    showUnlessCustomisedHidden(settingsButton.get(), pdcModified);
    if (deleteButton)
        deleteButton->show();
    const bool pdc = settingIs(host.getConfig()["UIMode"], "PDC");
    const bool universal = modelText(host, "ModelSelection") == "Universal";
    const std::string mode = modelText(host, "Color");
    const bool fullColour = mode == "Color" || mode == "Auto";
    SmartPtr<XUL::Visible> typeLabel = gui->findComponent(L"imagequalityType_label");
    SmartPtr<XUL::Visible> listLabel = gui->findComponent(L"ImageQualityTypeListLabel");
    if (pdc && universal) {
        for (XUL::Visible* widget : {static_cast<XUL::Visible*>(profileList.get()), typeLabel.get(),
                                     listLabel.get()})
            if (widget)
                widget->disable();
    } else {
        if (typeLabel && fullColour)
            typeLabel->enable();
        for (XUL::Visible* widget : {static_cast<XUL::Visible*>(listLabel.get()),
                                     static_cast<XUL::Visible*>(profileList.get())})
            if (widget)
                widget->enable();
    }
    if (!pdc || !listData)
        return;
    for (uint64_t i = 0; i < listData->size(); ++i) {
        const ImageQualityListItem& row = listData->items[i];
        if (!isBuiltInProfileId(row.id))
            continue;
        if (universal && row.state == XUL::StateNormal)
            listData->setState(i, XUL::StateDisabled);
        else if (!universal && row.state == XUL::StateDisabled && fullColour)
            listData->setState(i, XUL::StateNormal);
    }
}

void ImageQualityPlugin::onLayoutFeatureChanged(ModelSelectionChange&) {
    updateLayout();
}

void ImageQualityPlugin::onRootShown(EventArg<XUL::Visible>) {
    updateLayout();
}

void ImageQualityPlugin::onPageInitialised(RawPtr<XUL::Visible> page) {
    adminContext = isParentControlPanel(SmartPtr<XUL::Visible>(page.get()), false) ||
                   settingIs(getHost().getConfig()["UIMode"], "PDC");
    if (monochromeModel || !deleteButton || !listData)
        return;
    const bool user = listData->selectedIndex() < listData->size() &&
                      !isBuiltInProfileId(listData->selectedItem().getId());
    deleteButton->setEnabled(adminContext && user);
}

void ImageQualityPlugin::onListDataSelection(XUL::ListDataEventArg event) {
    if (event.type != XUL::SelectionChanged || !listData || event.index >= listData->size())
        return;
    const bool user = !isBuiltInProfileId(listData->at(event.index).getId());
    if (adminContext && !monochromeModel && deleteButton)
        deleteButton->setEnabled(user);
    runUserTransition({{"ImageQualityProfileCustom", user ? "True" : "False"}});
}

void ImageQualityPlugin::onHelp(EventArg<XUL::TabPanel>) {
    if (isSelectedTabPage(gui, L"tab_imagequality"))
        showHelp();
}
