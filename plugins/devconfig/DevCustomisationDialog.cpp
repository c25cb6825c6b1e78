// The customisation dialog itself: opening it over the tab under a savepoint of the host's model,
// its PDL controls and their handlers, help by page, OK and Cancel.
#include "DevCustomisation.h"

#include "core/Exception.h"
#include "core/TextConv.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"
#include "services/logger/Logger.h"
#include "ui/components/dialogs/MessagePopup.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/tabs/TabPage.h"

#include <clocale>
#include <cstdlib>
#include <cwchar>

namespace Qvist {

namespace {

const wchar_t kDocument[] = L"chrome://devicesettings/content/dlg_customisation.xul";
const wchar_t kPdlPage[] = L"customization_pdlsettings_tab";

// The help id of each page, by page id; other pages take the PDL settings' one.
const struct {
    const wchar_t* page;
    const char* helpId;
} kPageHelp[] = {{L"customization_plugins_tab", "plugin_helpid"},
                 {L"customization_language_tab", "lang_helpid"},
                 {L"customization_eco_tab", "eco_helpid"}};

// Both helpers accept a null widget, because findControls leaves a member null when the document
// lacks the control.
template <class Kind> void setShown(const SmartPtr<Kind>& widget, bool shown) {
    if (widget)
        widget->setVisible(shown);
}
template <class Kind> void setEnabledIf(const SmartPtr<Kind>& widget, bool enabled) {
    if (widget)
        widget->setEnabled(enabled);
}

// A whole number text in the "C" locale's form; false for anything else.
bool parseFloat(const std::wstring& text, float& value) {
    // Without this test an empty text would pass: strtof converts nothing and leaves the end
    // pointer on the closing null.
    if (text.empty())
        return false;
    const std::string narrowText = narrow(text);
    char* end = nullptr;
    value = std::strtof(narrowText.c_str(), &end);
    // The number must reach the end of the text: "1.5" passes, while "1.5x" stops at the "x" and
    // is refused.
    return end && *end == '\0';
}

} // namespace

void DevCustomisation::warnMissing(const char* id) {
    m_host.log().print(Services::Logger::kWarning,
                       std::string("Customisation: the dialog has no control \"") + id +
                           "\" of the kind it needs\n");
}

void DevCustomisation::findControls() {
    // The kind is deduced from the member, so each call looks for the widget type its member can
    // hold. A missing control is logged and the dialog carries on without it.
    const auto required = [&]<class Kind>(SmartPtr<Kind>& member, const char* id) {
        member = widget<Kind>(id);
        if (!member)
            warnMissing(id);
    };
    required(outputPDL_, "OutputPDL");
    required(outputFormatLabel_, "lbl_OutputFormat");
    required(outputFormat_, "OutputFormat");
    required(printErrorInfo_, "PrintErrorInfo");
    required(compressBitmap_, "CompressBitmap");
    required(jpegCompression_, "JPEGCompression");
    required(boldValue_, "BoldValue");
    required(alternativeDevices_, "cmb_alternative_selecteddevices");
    required(ecoDevices_, "cmb_eco_selecteddevices");
    // The bold label and unit are looked up without a warning; the code works the same when they
    // are absent.
    boldLabel_ = widget<XUL::Label>("lbl_BoldValue");
    boldUnit_ = widget<XUL::Label>("txt_BoldValue");
    // A PDL box without a list is treated as missing, so later code that finds the member set can
    // count on its list having been there.
    if (outputPDL_ && !outputPDL_->getData()) {
        warnMissing("OutputPDL");
        outputPDL_ = nullptr;
    }
}

void DevCustomisation::connectControls() {
    if (alternativeDevices_)
        alternativeDevices_->onSelect.connect(this, &DevCustomisation::onAlternativeDeviceSelected);
    if (ecoDevices_)
        ecoDevices_->onSelect.connect(this, &DevCustomisation::onEcoDeviceSelected);
    // This copies the stored device choices before it selects an item, so what Cancel restores
    // does not depend on the handlers connected just above.
    fillDeviceChoices();
    if (outputPDL_)
        outputPDL_->onSelect.connect(this, &DevCustomisation::onOutputPDLSelected);
    if (jpegCompression_)
        jpegCompression_->onClick.connect(this, &DevCustomisation::onToggleClicked);
    if (boldValue_)
        boldValue_->onChange.connect(this, &DevCustomisation::onBoldValueChanged);
    const std::string product = modelValue("Product");
    // For these two products under a driver other than PSCRIPT, four controls are hidden and the
    // method leaves before connecting their handlers. The PDL, JPEG and bold handlers are
    // connected above this point because they are wanted in either case.
    if ((product == "PEL" || product == "xDRL") && modelValue("DriverTech") != "PSCRIPT") {
        setShown(outputFormatLabel_, false);
        setShown(outputFormat_, false);
        setShown(printErrorInfo_, false);
        setShown(compressBitmap_, false);
        return;
    }
    if (outputFormat_)
        outputFormat_->onSelect.connect(this, &DevCustomisation::onOutputFormatSelected);
    if (printErrorInfo_)
        printErrorInfo_->onClick.connect(this, &DevCustomisation::onToggleClicked);
    if (compressBitmap_)
        compressBitmap_->onClick.connect(this, &DevCustomisation::onToggleClicked);
}

void DevCustomisation::connectModel() {
    Model& model = *m_host.model();
    // The shared handlers are members of the base class, so they are connected through a base
    // pointer, while handlers of this class use "this".
    DeviceDialogHandlers* handlers = this;
    // The feature names here are also widget ids in the document, which is how one shared handler
    // can serve several controls.
    for (const char* feature : {"Localisation", "OutputPDL", "OutputFormat"})
        model.onSelectionChange(feature).connect(handlers, &DeviceDialogHandlers::onModelComboSelection);
    // This is a second connection for the same signal: the base handler deals with the combo box,
    // this one with the controls that depend on the PDL.
    model.onSelectionChange("OutputPDL").connect(this, &DevCustomisation::onModelOutputPDL);
    for (const char* feature : {"PrintErrorInfo", "CompressBitmap", "JPEGCompression"})
        model.onSelectionChange(feature).connect(handlers, &DeviceDialogHandlers::onModelToggleSelection);
    model.onSelectionChange("BoldValue").connect(handlers, &DeviceDialogHandlers::onModelBoldValue);
    for (const char* feature : {"OutputPDL", "OutputFormat"})
        model.onEnableChange(feature).connect(handlers, &DeviceDialogHandlers::onModelComboEnable);
    for (const char* feature : {"PrintErrorInfo", "CompressBitmap", "JPEGCompression"})
        model.onEnableChange(feature).connect(handlers, &DeviceDialogHandlers::onModelToggleEnable);
    for (const char* id : {"OutputPDL", "Localisation"})
        if (SmartPtr<XUL::ComboBox> box = widget<XUL::ComboBox>(id))
            box->onSelect.connect(this, &DevCustomisation::onComboSelected);
    // Each button id is paired with its handler, so another restore button needs just one more
    // row. A button the document lacks is skipped.
    const struct {
        const char* id;
        void (DevCustomisation::*handler)(EventArg<XUL::Button>);
    } buttons[] = {{"btn_RestoreDefPlugin", &DevCustomisation::onRestorePlugins},
                   {"btn_RestoreDefLang", &DevCustomisation::onRestoreLanguage},
                   {"btn_RestoreDefPDL", &DevCustomisation::onRestorePDL}};
    for (const auto& button : buttons)
        if (SmartPtr<XUL::Button> found = widget<XUL::Button>(button.id))
            found->onClick.connect(this, button.handler);
}

// The opening values: the model's choices selected, the pages and items the PDL and the
// driver technology leave.
void DevCustomisation::applyOpeningPDL() {
    // The box gets the model's number directly, since no change signal has to arrive before the
    // dialog is shown.
    if (boldValue_)
        boldValue_->setFloatValue(static_cast<float>(m_host.model()->getValue("BoldValue")));
    for (const char* feature : {"OutputPDL", "Localisation"}) {
        SmartPtr<XUL::ComboBox> box = widget<XUL::ComboBox>(feature);
        SmartPtr<XUL::DefaultListData> items(box ? box->getData() : nullptr);
        const std::wstring value = widen(modelValue(feature));
        // An empty model value selects nothing, and neither does a value that matches no item's
        // id. In both cases the list keeps the selection it had.
        if (!items || value.empty())
            continue;
        for (uint64_t index = 0; index < items->size(); ++index)
            if (items->at(index).getId() == value) {
                items->setSelectedIndex(index);
                break;
            }
    }
    // The PDL is read before the PSCRIPT branch below can change it, so the page removal goes by
    // the value the model had on opening.
    const std::wstring pdl = widen(modelValue("OutputPDL"));
    // The root is used without a null test because show leaves early unless it is a tab panel.
    SmartPtr<XUL::TabPanel> pages(m_gui->getRoot());
    if (pdl == L"XPS")
        pages->removePage(kPdlPage);
    else if (pdl == L"PS")
        setBoldGroupEnabled(false);
    SmartPtr<XUL::DefaultListData> items(outputPDL_ ? outputPDL_->getData() : nullptr);
    const std::string tech = settingText(m_host.getConfig()["orvelle.driver.tech"]);
    if (tech == "PSCRIPT") {
        // The size is tested first because hiding item 0 needs an item to be there.
        if (items && items->size() > 0)
            items->setHidden(static_cast<uint64_t>(0), true);
        // A PSCRIPT driver is put on "PS" whatever was stored. The transition runs after show has
        // set the savepoint, so Cancel undoes it too.
        runOne("OutputPDL", PropertyValue("PS"));
        setEnabledIf(compressBitmap_, false);
    }
    // PDLs the model does not allow are hidden, not removed, so the indices of the other items
    // stay the same.
    if (items)
        for (uint64_t index = 0; index < items->size(); ++index)
            if (!m_host.model()->getEnabled("OutputPDL", narrow(items->at(index).getId())))
                items->setHidden(index, true);
    m_host.validateFeaturesByAnnotation("dependency", "dlg_customisation");
    // The PDF item stays if either source of PDF is there: a UNIDRV driver whose PDFSupport is
    // "1", or an enabled PDF plug-in. PDFSupport "1" under another driver technology is not enough
    // by itself. This step only hides, so it does not bring back an item hidden above.
    const bool pdfAlways =
        tech == "UNIDRV" && settingText(m_host.getConfig()["orvelle.driver.PDFSupport"]) == "1";
    if (items && !pdfAlways && !pdfPluginEnabled)
        for (uint64_t index = 0; index < items->size(); ++index)
            if (items->at(index).getId() == L"PDF")
                items->setHidden(index, true);
}

void DevCustomisation::show() {
    try {
        // Without an owner there is nothing to open over, and the null result takes the same way
        // out as a failed opening.
        m_gui = ownerGui_ ? ownerGui_->openSubDialog(kDocument) : SmartPtr<XUL::GUI>();
    } catch (const Exception& e) {
        m_host.log().print(Services::Logger::kWarning,
                           "Customisation: the dialog cannot be opened: " + e.repr() + "\n");
        m_gui = nullptr;
    }
    SmartPtr<XUL::TabPanel> root(m_gui ? m_gui->getRoot() : SmartPtr<XUL::Visible>());
    // Leaving here is before the savepoint, so a dialog that did not open leaves none behind on
    // the host's model.
    if (!root)
        return;
    root->accepted.connect(this, &DevCustomisation::onAccept);
    root->cancelling.connect(this, &DevCustomisation::onCancel);
    findControls();
    connectControls();
    // The savepoint must stand before applyOpeningPDL, which can run a transition, and before user
    // edits. onAccept commits it and onCancel rolls it back, so each showing needs exactly one.
    m_host.modelSavepoint();
    // The language list has to be filled before applyOpeningPDL looks in it for the model's
    // language.
    fillLocalisationList();
    buildPluginList();
    // The model's signals are connected before the opening values are applied, so a PDL change
    // made there reaches the handlers.
    connectModel();
    applyOpeningPDL();
    root->helpRequested.connect(this, &DevCustomisation::onHelp);
    // The model is asked again here because applyOpeningPDL may have moved the PDL to "PS".
    updatePDLControls(widen(modelValue("OutputPDL")));
    m_gui->show();
}

void DevCustomisation::setBoldGroupEnabled(bool enabled) {
    setEnabledIf(boldLabel_, enabled);
    setEnabledIf(boldValue_, enabled);
    setEnabledIf(boldUnit_, enabled);
}

// Sets the dependent controls from the PDL and the driver technology. It is called on opening,
// after a pick and on a model change, so it has to give the same result when repeated for the same
// PDL.
void DevCustomisation::updatePDLControls(const std::wstring& pdl) {
    const bool postScript = pdl == L"PS";
    const bool psDriver = settingText(m_host.getConfig()["orvelle.driver.tech"]) == "PSCRIPT";
    setEnabledIf(printErrorInfo_, true);
    setEnabledIf(outputFormat_, postScript);
    setEnabledIf(outputFormatLabel_, postScript);
    // A PDL other than "PS" allows JPEG compression and bold but not bitmap compression, whatever
    // the driver.
    if (!postScript) {
        setEnabledIf(jpegCompression_, true);
        setEnabledIf(compressBitmap_, false);
        setBoldGroupEnabled(true);
    } else if (psDriver) {
        // Under a PSCRIPT driver these controls are hidden as well as disabled. The technology
        // comes from the configuration and not from the PDL, so picking another PDL does not lead
        // to the branch below.
        setEnabledIf(jpegCompression_, false);
        setShown(jpegCompression_, false);
        setEnabledIf(compressBitmap_, false);
        setShown(compressBitmap_, false);
        setShown(boldLabel_, false);
        setShown(boldValue_, false);
        setShown(boldUnit_, false);
    } else {
        // PostScript from another driver turns the first case round: bitmap compression is on and
        // JPEG compression off, while bold stays on.
        setEnabledIf(jpegCompression_, false);
        setShown(compressBitmap_, true);
        setEnabledIf(compressBitmap_, true);
        setBoldGroupEnabled(true);
    }
    // This must follow the branches: "PDF" is not "PS", so the first branch has just enabled JPEG
    // compression and this takes it back.
    if (pdl == L"PDF")
        setEnabledIf(jpegCompression_, false);
}

std::wstring DevCustomisation::selectedId(EventArg<XUL::ComboBox>& event) {
    SmartPtr<XUL::ListData> items(event.getSender().getData());
    // The index comes from the event, not from the list's current selection. It is checked against
    // the size, and an index out of range gives an empty id.
    const size_t index = event.getVarData();
    return items && index < items->size() ? items->at(index).getId() : std::wstring();
}

void DevCustomisation::runSelection(EventArg<XUL::ComboBox>& event) {
    const std::wstring id = selectedId(event);
    // The box's id is used as the feature name and the item's id as its value. A combo box that
    // shares this handler must therefore carry the name of a model feature.
    if (!id.empty())
        runOne(narrow(event.getSender().getId()), PropertyValue(id));
}

void DevCustomisation::onOutputPDLSelected(EventArg<XUL::ComboBox> event) {
    const std::wstring pdl = selectedId(event);
    if (pdl.empty())
        return;
    SmartPtr<State::Transition> transition(
        new State::Transition(narrow(event.getSender().getId()), PropertyValue(pdl)));
    m_host.doTransition(transition, false, true);
    // The plug-in model is separate from the host's, so the same transition is run on it too;
    // otherwise the two would disagree on the PDL. The engine returns the changes, and they take
    // effect only through apply.
    if (pluginEngine && pluginModel)
        pluginModel->apply(pluginEngine->doTransition(pluginModel, transition, true));
    updatePDLControls(pdl);
}

void DevCustomisation::onComboSelected(EventArg<XUL::ComboBox> event) {
    runSelection(event);
}

void DevCustomisation::onOutputFormatSelected(EventArg<XUL::ComboBox> event) {
    runSelection(event);
}

void DevCustomisation::onToggleClicked(EventArg<XUL::Toggle> event) {
    const char* value = event.getSender().isChecked() ? "True" : "False";
    const std::string feature = narrow(event.getSender().getId());
    // The toggle's id serves as the feature name, as with the combo boxes, and its state goes to
    // the model as the text "True" or "False".
    runOne(feature, PropertyValue(value));
    // For this one toggle the click is also noted in the plug-in's settings, which are not part of
    // the model and its savepoint.
    if (feature == "JPEGCompression")
        m_settings["JPEGCompressionClick"] = value;
}

// A text the box cannot hold keeps the model's value, which the box shows again.
void DevCustomisation::onBoldValueChanged(SmartPtr<XUL::TextChangeEventArg> event) {
    // Only changes sent by the bold box itself are handled; the id tells them from those of
    // another text box.
    if (!boldValue_ || !event || event->getSender().getId() != boldValue_->getId())
        return;
    float value = 0;
    // Both limits are allowed values. Parsing comes first, so the range test only sees a converted
    // number, and "nan" fails the comparisons and is refused like other bad text.
    if (parseFloat(event->value, value) && value >= boldValue_->getMinimum() &&
        value <= boldValue_->getMaximum()) {
        runOne("BoldValue", PropertyValue(static_cast<double>(value)));
        return;
    }
    // The model was not changed, so its value is put back before the message appears and the user
    // does not see the refused text behind it.
    boldValue_->setFloatValue(static_cast<float>(m_host.model()->getValue("BoldValue")));
    SmartPtr<XUL::MessagePopup> popup(
        new XUL::MessagePopup(m_host.getToolkit(), m_gui->getRoot(), L"$IDS_CUST_BOLDVALUE_INVALID;",
                              L"$IDS_CUST_TITLE;", XUL::MessageType::Warning, XUL::ButtonCombination::Ok));
    popup->show();
    // The change is cancelled on this path only; an accepted value returned above after its
    // transition.
    event->cancel();
}

void DevCustomisation::onModelOutputPDL(ModelSelectionChange& change) {
    // The controls also follow a PDL change that did not start in the combo box, such as the one
    // applyOpeningPDL makes.
    updatePDLControls(settingTextW(change.newValue));
}

// The help of the page shown, by its id: removed pages shift the indices, not the ids.
void DevCustomisation::onHelp(EventArg<XUL::TabPanel> event) {
    XUL::TabPanel& pages = event.getSender();
    const int selected = pages.getSelectedPage();
    std::wstring page;
    // The index is checked for both a negative value and the page count. If it fits neither, the
    // page id stays empty and the default help is used.
    if (selected >= 0 && static_cast<size_t>(selected) < pages.getPages().size())
        page = pages.getPages()[static_cast<size_t>(selected)]->getId();
    // Pages not in the table keep this default, so "customization_alternative_tab" opens the PDL
    // settings' help.
    const char* helpId = "pdlset_helpid";
    for (const auto& entry : kPageHelp)
        if (page == entry.page)
            helpId = entry.helpId;
    try {
        // The table gives only the key. The help file and the topic are both read from the
        // plug-in's settings at the time of the request.
        m_host.showHelp(settingTextW(m_settings["helpfile"]), settingTextW(m_settings[helpId]));
    } catch (const Exception& e) {
        // A failure to show help is logged and goes no further, so the dialog and its unsaved
        // edits stay open.
        m_host.log().print(Services::Logger::kWarning, "Customisation: no help: " + e.repr() + "\n");
    }
}

void DevCustomisation::onAccept(EventArg<XUL::TabPanel>) {
    // The device choices are already in the settings by now, so OK has only the plug-in list to
    // write and the savepoint to commit.
    writeEnabledPlugins();
    m_host.modelCommit();
}

void DevCustomisation::onCancel(EventArg<XUL::TabPanel>) {
    tellPluginsTheirKeptState();
    // The saved values are the copies fillDeviceChoices took on opening, before a pick could
    // overwrite the settings.
    restoreSelectedDevices(m_host, m_settings, savedAltDevice, savedEcoDevice);
}

} // namespace Qvist
