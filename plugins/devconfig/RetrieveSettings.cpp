#include "RetrieveSettings.h"

#include "DeviceOptionRetrieval.h"
#include "SNMPException.h"

#include "kvtc/snmp/PortAddress.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "services/Localise.h"
#include "services/logger/Logger.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/dialogs/MessagePopup.h"
#include "ui/components/peers/Peer.h"
#include "ui/components/Toolkit.h"

#include <windows.h>

#include <chrono>

namespace Qvist::XUL {

namespace {

const wchar_t kProgressDialog[] = L"chrome://devicesettings/content/dlg_retrieveSettings.xul";
const wchar_t kConfirmCustomPaper[] = L"chrome://devicesettings/content/dlg_confirmcustompaper.xul";
// The features a device reports its capabilities in.
const char* const kCapabilities[] = {"HSPSupported", "RedSealModeSupport", "EnableAnywhereJobSupport",
                                     "EnableDuplexAdjustmentSupport"};

SmartPtr<State::Transition> capabilitiesOff() {
    SmartPtr<State::Transition> off(new State::Transition());
    for (const char* feature : kCapabilities)
        off->addValueTransition(feature, PropertyValue("False"));
    return off;
}

} // namespace

class RetrieveSettings::HandOver : public RefCount {
public:
    explicit HandOver(std::function<void()> work) : work(std::move(work)) {}
    std::function<void()> work;
    bool done = false;
};

RetrieveSettings::RetrieveSettings(UIHost& host, SmartPtr<GUI> parentGui, bool notifySheet)
    : Util::Thread(true), m_host(&host), m_parentGui(parentGui), m_notifySheet(notifySheet) {
    m_completed.connect(this, &RetrieveSettings::onRetrieved);
    handOvers_.connect(this, &RetrieveSettings::onHandOver);
}

RetrieveSettings::~RetrieveSettings() {
    // The thread uses the members: it ends before they go.
    finish();
}

int32_t RetrieveSettings::execute() {
    UIHost& host = *m_host;
    if (settingText(host.getConfig()["UIMode"]) == "PDC")
        return 0;
    // A host that made no session at its set-up (its device settings were stored) makes it now.
    if (!host.getMFPStatus())
        host.initMFPStatus(true, "RetrieveSettings::execute");
    wchar_t address[260] = {};
    DWORD code = kNoAddress;
    if (!getCurrentPrinterIPAddress(host.getConfig(), host.getMFPStatus(), address, true, code) &&
        code != kAddressUnknown) {
        applyWithoutDevice();
        return 0;
    }
    SmartPtr<SubDialog> dialog;
    try {
        m_dialogGui = m_parentGui ? m_parentGui->openSubDialog(kProgressDialog) : SmartPtr<GUI>();
        dialog = SmartPtr<SubDialog>(m_dialogGui ? m_dialogGui->getRoot() : SmartPtr<Visible>());
    } catch (const Exception& e) {
        host.log().print(Services::Logger::kWarning,
                         "Retrieval: the progress dialog cannot be opened: " + e.repr() + "\n");
    }
    if (!dialog)
        return -1;
    inputs_ = RetrievalInputs::take(host);
    dialog->cancelling.connect(this, &RetrieveSettings::onCancel);
    dialog->showing.connect(this, &RetrieveSettings::onDialogShowing);
    m_dialogGui->show();
    join(INFINITE);
    if (!started_) {
        host.log().print(Services::Logger::kWarning,
                         "Retrieval: the progress dialog ended before it was shown\n");
        return -1;
    }
    if (m_aborted)
        m_result = 0;
    return m_result;
}

void RetrieveSettings::onDialogShowing(EventArg<Visible>) {
    if (started_)
        return;
    started_ = true;
    start();
}

// No device address: nothing is asked, the settings say that nothing could be.
void RetrieveSettings::applyWithoutDevice() {
    UIHost& host = *m_host;
    SmartPtr<State::Transition> transition(new State::Transition());
    if (IsNetworkPortDriver(host.getConfig()))
        transition = capabilitiesOff();
    else if (settingText(host.model()->getValue("EnableAnywhereJob")) == "DefaultOn")
        transition->addValueTransition("EnableAnywhereJobSupport", PropertyValue("False"));
    transition->addValueTransition("SNMPRetrievalFailed", PropertyValue("True"));
    host.doTransition(transition, false, true);
}

bool RetrieveSettings::run() {
    try {
        m_retrieved = retrieveDeviceOptions(*this);
    } catch (const SNMPException& e) {
        m_host->log().print(Services::Logger::kInfo, "Retrieval: " + e.msg() + "\n");
        m_result = -1;
    } catch (const Exception& e) {
        m_host->log().print(Services::Logger::kWarning, "Retrieval failed: " + e.repr() + "\n");
        m_result = -1;
    } catch (const std::exception& e) {
        m_host->log().print(Services::Logger::kWarning, std::string("Retrieval failed: ") + e.what() + "\n");
        m_result = -1;
    } catch (...) {
        m_host->log().print(Services::Logger::kWarning, "Retrieval failed\n");
        m_result = -1;
    }
    if (m_result == -1) {
        m_retrieved = nullptr;
        handOver([this] { applyFailureSettings(); });
    }
    postCompletion();
    return true;
}

void RetrieveSettings::applyFailureSettings() {
    UIHost& host = *m_host;
    if (!IsNetworkPortDriver(host.getConfig())) {
        host.doTransition(capabilitiesOff(), false, true);
        return;
    }
    Model& model = *host.model();
    const auto is = [&](const char* feature, const char* value) {
        return settingText(model.getValue(feature)) == value;
    };
    if (!is("XMLCustomisation", "true"))
        return;
    // What the customisation package promises stands for what the device could not say.
    const struct {
        const char* switchFeature;
        const char* switchValue;
        const char* feature;
        const char* value;
    } promised[] = {
        {"EnableHSP", "DefaultOn", "HSPSupported", "True"},
        {"EnableRedSeal", "DefaultOn", "RedSealModeSupport", "True"},
        {"EnableAnywhereJob", "DefaultOn", "EnableAnywhereJobSupport", "True"},
        {"EnableDuplexAdjustment", "DefaultOn", "EnableDuplexAdjustmentSupport", "True"},
        {"EnableDuplexAdjustment", "DefaultOff", "EnableDuplexAdjustmentSupport", "False"},
    };
    for (const auto& row : promised)
        if (is(row.switchFeature, row.switchValue))
            host.doTransition(
                SmartPtr<State::Transition>(new State::Transition(row.feature, PropertyValue(row.value))),
                false, true);
}

void RetrieveSettings::postCompletion() {
    SmartPtr<Dialog> root(m_dialogGui->getRoot());
    root->getPeer()->postEvent(m_completed, EventArg<Dialog>(root));
}

void RetrieveSettings::onRetrieved(EventArg<Dialog>) {
    bool confirm = false;
    if (m_retrieved && !m_aborted) {
        const State::Transition::ValueMap& values = m_retrieved->getValueTransitions();
        const auto valueOf = [&](const std::string& feature) {
            auto it = values.find(feature);
            return it == values.end() ? std::string() : settingText(it->second);
        };
        for (int drawer = 1; drawer <= 4 && !confirm; ++drawer) {
            const std::string size = "Drawer" + std::to_string(drawer) + "_PaperSize";
            confirm = valueOf("Custom" + size) == kCustomPaperMarker && valueOf(size) != "Custom";
        }
        m_host->doTransition(m_retrieved, false, m_notifySheet);
    }
    if (SmartPtr<ModalDialog> dialog = SmartPtr<ModalDialog>(m_dialogGui ? m_dialogGui->getRoot() : nullptr))
        dialog->close();
    if (!confirm)
        return;
    try {
        if (SmartPtr<GUI> confirmation = m_parentGui->openSubDialog(kConfirmCustomPaper))
            confirmation->show();
    } catch (const Exception& e) {
        m_host->log().print(Services::Logger::kWarning,
                            "Retrieval: the custom paper confirmation cannot be opened: " + e.repr() + "\n");
    }
}

void RetrieveSettings::onCancel(SubDialogEventArg& event) {
    SmartPtr<SubDialog> dialog(m_dialogGui->getRoot());
    if (dialog) {
        dialog->setClosable(false);
        if (SmartPtr<Button> cancel = dialog->getCancelButton())
            cancel->disable();
    }
    m_aborted = true;
    event.cancel();
}

// ---- The link, on the retrieval thread ----

SmartPtr<MFPStatus> RetrieveSettings::status() {
    return m_host->getMFPStatus();
}

RetrievalInputs RetrieveSettings::inputs() {
    std::lock_guard<std::mutex> hold(lock_);
    return inputs_;
}

void RetrieveSettings::apply(SmartPtr<State::Transition> transition, bool includeNoOps, bool markChanged) {
    handOver([this, transition, includeNoOps, markChanged] {
        m_host->doTransition(transition, includeNoOps, markChanged);
        RetrievalInputs taken = RetrievalInputs::take(*m_host);
        std::lock_guard<std::mutex> hold(lock_);
        inputs_ = std::move(taken);
    });
}

void RetrieveSettings::warnPaperSize() {
    handOver([this] {
        SmartPtr<Toolkit> toolkit = m_host->getToolkit();
        const std::wstring title = toolkit->getLocalise().localiseString(L"$IDS_DRAWER_POPUP_CONFIRM;");
        SmartPtr<MessagePopup> popup(new MessagePopup(toolkit, m_parentGui->getRoot(),
                                                      L"$IDS_PAPERSIZE_ERRORMSG;", title,
                                                      MessageType::Warning, ButtonCombination::Ok));
        popup->realise();
    });
}

void RetrieveSettings::handOver(std::function<void()> work) {
    SmartPtr<HandOver> item(new HandOver(std::move(work)));
    SmartPtr<Dialog> root(m_dialogGui->getRoot());
    root->getPeer()->postEvent(handOvers_, item);
    std::unique_lock<std::mutex> hold(lock_);
    while (!item->done && !stopRequested())
        done_.wait_for(hold, std::chrono::milliseconds(50));
}

void RetrieveSettings::onHandOver(SmartPtr<HandOver> item) {
    try {
        item->work();
    } catch (const Exception& e) {
        m_host->log().print(Services::Logger::kWarning, "Retrieval: " + e.repr() + "\n");
    } catch (...) {
        m_host->log().print(Services::Logger::kWarning, "Retrieval: a settings change failed\n");
    }
    std::lock_guard<std::mutex> hold(lock_);
    item->done = true;
    done_.notify_all();
}

} // namespace Qvist::XUL
