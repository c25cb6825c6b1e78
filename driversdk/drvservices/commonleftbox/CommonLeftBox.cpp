#include "commonleftbox/CommonLeftBox.h"

#include "commonleftbox/DlgPrivatePrint.h"
#include "core/TextConv.h"
#include "model/Model.h"
#include "model/ModelEnableChange.h"
#include "model/ModelSelectionChange.h"
#include "model/HostErrorLog.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"
#include "services/logger/Logger.h"
#include "ui/components/dialogs/DocumentRef.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/tabs/PreAcceptEventArg.h"
#include "ui/components/tabs/TabPanel.h"
#include "ui/xul/GUI.h"

#include <algorithm>
#include <mutex>

namespace Qvist {

namespace {

struct MakerSlot {
    std::mutex lock;
    CommonLeftBox::Maker maker;
};

MakerSlot& makerSlot() {
    static MakerSlot slot;
    return slot;
}

const char* const kPrintJob = "PrintJob";
const std::wstring kOverlay = L"Overlay";
const std::wstring kAnywhere = L"Anywhere";
const wchar_t* const kBoxSuffix = L"_common_leftbox";

// The job types whose settings button and label are disabled: they open no sub-dialog.
bool opensNothing(const std::wstring& jobType) {
    return jobType == L"Normal" || jobType == L"Proof" || jobType == L"Hold" || jobType == kAnywhere;
}

// The combo's items; null for a combo without a default list.
SmartPtr<XUL::DefaultListData> itemsOf(const SmartPtr<XUL::ComboBox>& combo) {
    return combo ? SmartPtr<XUL::DefaultListData>(combo->getData()) : nullptr;
}

// Hides the first item whose id is `id`; false when there is none.
bool hideFirst(XUL::DefaultListData& items, const std::wstring& id, bool hidden) {
    for (uint64_t i = 0; i < items.size(); ++i)
        if (items.at(i).getId() == id) {
            items.setHidden(i, hidden);
            return true;
        }
    return false;
}

SmartPtr<State::Transition> transition(const std::string& feature, const std::string& value) {
    return SmartPtr<State::Transition>(new State::Transition(feature, value));
}

} // namespace

CommonLeftBox::CommonLeftBox() = default;

CommonLeftBox::~CommonLeftBox() {
    if (!recorded_)
        return;
    // The box's child goes with it, unless a later box took the name meanwhile.
    Property& boxes = host->getConfig()["CommonLeftBoxes"];
    if (boxes.exists(boxId_) && boxes[boxId_].propertyType() == PropertyValue::Object &&
        static_cast<SmartPtr<RefCount>>(boxes[boxId_]).get() == static_cast<RefCount*>(box.get()))
        boxes.remove(boxId_);
}

std::unique_ptr<CommonLeftBox> CommonLeftBox::make() {
    Maker maker;
    {
        std::lock_guard<std::mutex> hold(makerSlot().lock);
        maker = makerSlot().maker;
    }
    if (maker)
        return maker();
    return std::make_unique<CommonLeftBox>();
}

void CommonLeftBox::setMaker(Maker maker) {
    std::lock_guard<std::mutex> hold(makerSlot().lock);
    makerSlot().maker = std::move(maker);
}

void CommonLeftBox::setup(UIHost& uiHost, SmartPtr<XUL::GUI> gui, const std::string& boxId) {
    host = &uiHost;
    model = uiHost.model();
    toolkit = uiHost.getToolkit();
    GUI = gui;
    boxId_ = boxId;
    if (boxId.empty() || !gui)
        return;
    box = SmartPtr<XUL::DocumentRef>(gui->findComponent(widen(boxId)));
    if (!box) {
        uiHost.log().print(Services::Logger::kWarning,
                           "CommonLeftBox: no box \"" + boxId + "\" on the page\n");
        return;
    }
    uiHost.getConfig()["CommonLeftBoxes"][boxId] = PropertyValue(SmartPtr<RefCount>(box.get()));
    recorded_ = true;
    // Before the box's own restore handler: "None" is selected before the defaults come back.
    profiles = new Profiles(uiHost, gui, box);
    if (SmartPtr<XUL::Visible> root = gui->getRoot())
        root->shown.connect(this, &CommonLeftBox::onShow);
    model->onSelectionChange(kPrintJob).connect(this, &CommonLeftBox::onModelComboBoxChanged);
    model->onEnableChange(kPrintJob).connect(this, &CommonLeftBox::onModelEnablePrintJob);
    model->onEnableChange("EnableAnywhereJobSupport").connect(this, &CommonLeftBox::onModelEnableAnywhereJob);
    connectPreAccept();

    if (SmartPtr<XUL::Button> summary = findInBox<XUL::Button>(L"button_guisettings", false))
        summary->onClick.connect(this, &CommonLeftBox::onUserClickedGuiSettings);
    if (SmartPtr<XUL::Button> settings = findInBox<XUL::Button>(L"button_printjob", true))
        settings->onClick.connect(this, &CommonLeftBox::onUserClickedPrintJobSettings);
    findInBox<XUL::Visible>(L"label_printjob", true);
    restoreButton = findInBox<XUL::Button>(L"button_restoredefaults", false);
    if (restoreButton)
        restoreButton->onClick.connect(this, &CommonLeftBox::onUserClickRestoreDefaults);
    jobCombo = findInBox<XUL::ComboBox>(L"PrintJob", true);
    if (jobCombo)
        jobCombo->onSelect.connect(this, &CommonLeftBox::onUserChangedPrintJob);
}

void CommonLeftBox::connectPreAccept() {
    SmartPtr<XUL::TabPanel> panel = SmartPtr<XUL::TabPanel>(GUI->getRoot());
    if (!panel) {
        host->log().print(Services::Logger::kWarning,
                          "CommonLeftBox: the page of \"" + boxId_ + "\" is no tab panel; no OK check\n");
        return;
    }
    // The configuration names the panel that has the check: a second sheet on the same host
    // gets one of its own.
    PropertyManager& config = host->getConfig();
    const Property& connected = config["OnPreAcceptCalled"];
    if (connected.propertyType() == PropertyValue::Object &&
        static_cast<SmartPtr<RefCount>>(connected).get() == static_cast<RefCount*>(panel.get()))
        return;
    config["OnPreAcceptCalled"] = PropertyValue(SmartPtr<RefCount>(panel.get()));
    config["SubDialogOpened"] = "true";
    panel->preAccept.connect(this, &CommonLeftBox::onPreAccept);
}

void CommonLeftBox::onPreAccept(SmartPtr<XUL::PreAcceptPanel> panel) {
    bool failed = true;
    runLogged(host->log(), __FILE_NAME__, "CommonLeftBox::onPreAccept", [&] {
        PropertyManager& config = host->getConfig();
        PropertyManager& values = host->model()->toPropManager();
        if (settingIs(config["SubDialogOpened"], "true") && !settingIs(values["SubDialogOpened"], "false")) {
            failed = false;
            return;
        }
        config["SubDialogOpened"] = "true";
        if (showCommonLeftBxSubDlgs()) {
            setSubDialogOpened(false);
            panel->cancel();
        } else {
            values["SubDialogOpened"] = static_cast<const Property&>(config["SubDialogOpened"]);
        }
        failed = false;
    });
    if (failed) {
        setSubDialogOpened(false);
        panel->cancel();
    }
}

template <class Widget> SmartPtr<Widget> CommonLeftBox::findInBox(const wchar_t* id, bool required) {
    SmartPtr<Widget> widget = box ? SmartPtr<Widget>(box->findComponent(id)) : nullptr;
    if (!widget && required && host)
        host->log().print(Services::Logger::kWarning,
                          "CommonLeftBox: the box \"" + boxId_ + "\" has no " + narrow(id) + "\n");
    return widget;
}

Signal<EventArg<XUL::Button>>& CommonLeftBox::signalRestoreDefaultClick() {
    return restoreButton ? restoreButton->onClick : restoreDefaultClick_;
}

void CommonLeftBox::showPrivatePrint(UIHost& uiHost, SmartPtr<XUL::GUI> gui) {
    if (!gui)
        return;
    SmartPtr<DlgPrivatePrint> dialog(new DlgPrivatePrint(uiHost, gui));
    dialog->show();
}

void CommonLeftBox::onShow(EventArg<XUL::Visible>) {
    SmartPtr<State::Transition> t(new State::Transition());
    const std::list<std::string> enabled = host->getEnabledPlugins();
    if (std::find(enabled.begin(), enabled.end(), "effect") == enabled.end()) {
        const bool overlayChosen = settingIs(model->getValue(kPrintJob), "Overlay");
        for (const std::wstring& plugin : host->getPlugins()) {
            SmartPtr<XUL::DocumentRef> other(GUI->findComponent(plugin + kBoxSuffix));
            SmartPtr<XUL::ComboBox> combo =
                other ? SmartPtr<XUL::ComboBox>(other->findComponent(L"PrintJob")) : nullptr;
            SmartPtr<XUL::DefaultListData> items = itemsOf(combo);
            if (!items)
                continue;
            for (uint64_t i = 0; i < items->size(); ++i)
                if (items->at(i).getId() == kOverlay) {
                    items->setHidden(i, true);
                    if (overlayChosen)
                        t->addValueTransition(kPrintJob, std::string("Normal"));
                }
        }
    }
    t->addValueTransition("OverlayImageName", std::string());
    host->doTransition(t, false, true);

    const PropertyValue jobType = model->getValue(kPrintJob);
    if (settingIs(jobType, "Scheduled") ||
        (settingIs(jobType, "Multiple") && settingIs(model->getValue("MultiPrintJobType"), "SchedulePrint")))
        host->getConfig()["SubDialogOpened"] = "false";
}

void CommonLeftBox::onModelEnablePrintJob(ModelEnableChange& change) {
    if (SmartPtr<XUL::DefaultListData> items = itemsOf(jobCombo))
        hideFirst(*items, widen(settingText(change.option)), !change.enabled);
}

void CommonLeftBox::onModelEnableAnywhereJob(ModelEnableChange& change) {
    // Only ever hides: an "Anywhere" hidden once stays hidden until the page is built again.
    if (model->getEnabled(change.feature, "True"))
        return;
    if (SmartPtr<XUL::DefaultListData> items = itemsOf(jobCombo))
        hideFirst(*items, kAnywhere, true);
}

void CommonLeftBox::onModelComboBoxChanged(ModelSelectionChange& change) {
    SmartPtr<XUL::ComboBox> combo =
        box ? SmartPtr<XUL::ComboBox>(box->findComponent(widen(change.feature))) : nullptr;
    SmartPtr<XUL::DefaultListData> items = itemsOf(combo);
    if (!items)
        return;
    const std::wstring value = widen(settingText(change.newValue));
    for (uint64_t i = 0; i < items->size(); ++i) {
        XUL::ListItem& item = items->at(i);
        if (item.getId() != value)
            continue;
        if (!item.isHidden()) {
            items->setSelectedIndex(i);
        } else if (change.feature == kPrintJob) {
            // The resulting selection change comes back here with "Normal".
            host->doTransition(transition(kPrintJob, "Normal"), false, true);
            return;
        }
        break;
    }
    updateJobButtons();
}

void CommonLeftBox::updateJobButtons() {
    SmartPtr<XUL::DefaultListData> items = itemsOf(jobCombo);
    if (!items || items->selectedIndex() >= items->size())
        return;
    const bool enable = !opensNothing(items->selectedItem().getId());
    for (const wchar_t* id : {L"button_printjob", L"label_printjob"})
        if (SmartPtr<XUL::Visible> widget = findInBox<XUL::Visible>(id, false))
            widget->setEnabled(enable);
}

void CommonLeftBox::onUserChangedPrintJob(EventArg<XUL::ComboBox> event) {
    SmartPtr<XUL::DefaultListData> items = itemsOf(jobCombo);
    if (!items || event.getVarData() >= items->size())
        return;
    const std::string jobType = narrow(items->at(event.getVarData()).getId());
    SmartPtr<State::Transition> t = transition(kPrintJob, jobType);
    if (jobType == "Anywhere")
        t->addValueTransition("ShowAdvancedProfile", std::string("False"));
    host->doTransition(t, false, true);
    setSubDialogOpened(false);
}

void CommonLeftBox::setSubDialogOpened(bool opened) {
    const char* text = opened ? "true" : "false";
    host->getConfig()["SubDialogOpened"] = text;
    model->toPropManager()["SubDialogOpened"] = text;
}

} // namespace Qvist
