#include "DevFennick.h"

#include "ShownAsGiven.h"

#include "core/Exception.h"
#include "core/Printer.h"
#include "core/TextConv.h"
#include "fennick/DownloadCommandLine.h"
#include "fennick/FennickDownloader.h"
#include "model/ConfigurationQueries.h"
#include "model/Model.h"
#include "properties/SettingText.h"
#include "services/logger/Logger.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/dialogs/MessagePopup.h"
#include "ui/components/dialogs/SubDialog.h"

namespace Qvist {

namespace {

const wchar_t kDocument[] = L"chrome://devicesettings/content/dlg_fennick.xul";
const char* const kToggles[] = {"FennickAutoUpgrade", "WaitForFennickDownload"};

std::wstring trimmed(const std::wstring& text) {
    const std::wstring blanks = whitespaceChars<wchar_t>();
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::wstring::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

const std::wstring DevFennick::kNoUri(1, L'\x1b');

std::pair<std::wstring, std::wstring> DevFennick::show() {
    Model& model = *m_host.model();
    if (!openSubDialog(owner_, kDocument, "Download service"))
        return {};
    SmartPtr<XUL::SubDialog> root(m_gui->getRoot());
    root->showing.connect(this, &DevFennick::onDialogShowing);
    discovery_ = configFlag(m_host.getConfig(), "orvelle.fennick.discovery");
    locations_ = widget<XUL::ListView>("FennickLocations");
    if (discovery_ && locations_) {
        locationsModel_ = SmartPtr<XUL::DefaultListViewData>(locations_->getData());
        if (locationsModel_)
            locationsModel_->onSelectionChange.connect(this, &DevFennick::onLocationSelected);
    } else if (locations_) {
        locations_->hide();
    }
    if (discovery_)
        startBrowsing();
    for (const char* feature : kToggles)
        model.onSelectionChange(feature).connect(this, &DevFennick::onToggleSelectionChange);
    for (const char* feature : kToggles)
        model.onEnableChange(feature).connect(this, &DevFennick::onToggleEnableChange);
    connectWidgets();
    root->accepting.connect(this, &DevFennick::onAccept);
    root->cancelling.connect(this, &DevFennick::onCancel);
    m_host.validateFeaturesByAnnotation("dependency", "dlg_fennick");
    showStartingUri();
    m_host.modelSavepoint();
    m_gui->show();
    releaseBrowseSession();
    shutDownSession();
    return {name_, uri_};
}

void DevFennick::connectWidgets() {
    uriBox_ = widget<XUL::TextBox>("FennickUri");
    if (uriBox_) {
        uriBox_->onInput.connect(this, &DevFennick::onUriChanged);
        uriBox_->onChange.connect(this, &DevFennick::onUriChanged);
    }
    for (const char* id : {"WaitForFennickDownload", "FennickAutoUpgrade"})
        if (SmartPtr<XUL::Toggle> toggle = widget<XUL::Toggle>(id))
            toggle->onChange.connect(this, &DevFennick::onToggleChanged);
    if (SmartPtr<XUL::Button> details = widget<XUL::Button>("FennickDetails")) {
        const PropertyManager& config = m_host.getConfig();
        if (config.exists(std::string("orvelle.fennick.serverdetails")) &&
            settingText(config["orvelle.fennick.serverdetails"]) == "1")
            details->onClick.connect(this, &DevFennick::onDetails);
        else
            details->hide();
    }
}

void DevFennick::showStartingUri() {
    if (uri_.empty() || uri_ == kNoUri) {
        setAddressWidgetsEnabled(false);
        return;
    }
    if (uriBox_)
        uriBox_->setValue(uri_);
    if (!discovery_ || !locationsModel_)
        return;
    {
        std::lock_guard<std::mutex> guard(listedLock_);
        listed_.insert(uri_);
    }
    locationsModel_->push_back(XUL::DefaultListViewItem(uri_, nullptr, {shownAsGiven(name_), uri_}));
    locationsModel_->setSelected(uri_);
}

void DevFennick::setAddressWidgetsEnabled(bool enabled) {
    if (SmartPtr<XUL::Button> ok = SmartPtr<XUL::SubDialog>(m_gui->getRoot())->getOKButton())
        ok->setEnabled(enabled);
    for (const char* id : {"FennickAutoUpgrade", "FennickDetails"})
        if (SmartPtr<XUL::Visible> w = widget<XUL::Visible>(id))
            w->setEnabled(enabled);
}

void DevFennick::onLocationSelected(XUL::ListDataEventArg event) {
    if (event.type != XUL::SelectionChanged || event.index == XUL::DefaultListViewData::kNoSelection ||
        !locationsModel_ || event.index >= locationsModel_->size())
        return;
    const std::vector<std::wstring> columns = locationsModel_->at(event.index).getData();
    if (columns.size() != 2)
        return;
    selectedName_ = givenFromShown(columns[0]);
    if (uriBox_)
        uriBox_->setValue(columns[1]);
    // A chosen service is an address to keep, as a typed one is.
    setAddressWidgetsEnabled(!trimmed(columns[1]).empty());
}

void DevFennick::onUriChanged(SmartPtr<XUL::TextChangeEventArg> event) {
    const std::wstring text = trimmed(event->value);
    runTransition("FennickUri", PropertyValue(text));
    setAddressWidgetsEnabled(!text.empty());
}

void DevFennick::onToggleChanged(EventArg<XUL::Toggle> event) {
    runTransition(narrow(event.getSender().getId()),
                  PropertyValue(event.getSender().isChecked() ? "True" : "False"));
}

void DevFennick::onToggleSelectionChange(ModelSelectionChange& change) {
    if (SmartPtr<XUL::Toggle> toggle = widget<XUL::Toggle>(change.feature))
        toggle->setChecked(settingTextW(change.newValue) == L"True");
}

void DevFennick::onToggleEnableChange(ModelEnableChange& change) {
    if (settingTextW(change.option) != L"True")
        return;
    if (SmartPtr<XUL::Toggle> toggle = widget<XUL::Toggle>(change.feature))
        toggle->setEnabled(change.enabled);
}

void DevFennick::onAccept(XUL::SubDialogEventArg& event) {
    const std::wstring text = trimmed(uriBox_ ? uriBox_->getValue() : std::wstring());
    const auto keepOpen = [&] {
        event.cancel();
        if (uriBox_)
            uriBox_->setSelection(0, static_cast<int>(uriBox_->getValue().size()));
    };
    if (!isWebAddress(text)) {
        showMessage(L"$IDS_FENNICK_URI_INVALID_MSG;", XUL::ButtonCombination::Ok);
        keepOpen();
        return;
    }
    stopBrowsing();
    uri_ = text;
    name_ = selectedName_;
    runTransition("FennickUri", PropertyValue(uri_));
    runTransition("FennickName", PropertyValue(name_));

    Property config(m_host.getConfig());
    config["fennick.log.name"] = "checkuri.log";
    std::unique_ptr<FennickDownloader> checker =
        FennickDownloader::make(config, Printer(settingTextW(config["orvelle.printer.name"])));
    checker->setUri(uri_);
    if (checker->validateFennickUri() ||
        showMessage(L"$IDS_FENNICK_URI_FAILED_MSG;", XUL::ButtonCombination::YesNo) == XUL::ModalResult::Yes) {
        showMessage(L"$IDS_FENNICK_URI_MSG;", XUL::ButtonCombination::Ok);
        m_host.modelCommit();
        return;
    }
    uri_ = kNoUri;
    keepOpen();
}

void DevFennick::onCancel(XUL::SubDialogEventArg&) {
    stopBrowsing();
    m_host.modelRollback();
}

uint32_t DevFennick::showMessage(const wchar_t* message, XUL::ButtonCombination buttons) {
    SmartPtr<XUL::Toolkit> toolkit = m_host.getToolkit();
    const Services::Localise& localise = toolkit->getLocalise();
    SmartPtr<XUL::MessagePopup> popup(new XUL::MessagePopup(toolkit, m_gui->getRoot(), localise.localiseString(message),
                                                            localise.localiseString(L"$IDS_CONFIRM;"),
                                                            XUL::MessageType::Information, buttons));
    popup->realise();
    return popup->getResult();
}

void DevFennick::logFailure(const std::string& what, const std::exception& e) {
    m_host.log().print(Services::Logger::kWarning, "Download service: " + what + " failed: " + e.what() + "\n");
}

} // namespace Qvist
