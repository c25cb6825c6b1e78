// The tab's starts of an option retrieval: the update button and its kin, the activation of the
// page after the printer's address changed, and the network search offered after a failed run.
#include "DeviceSettingsPlugin.h"
#include "RetrieveSettings.h"

#include "core/Exception.h"
#include "devdialogs/DeviceDialogs.h"

namespace Qvist::XUL {

namespace {

void enableWidget(std::map<std::string, SmartPtr<Visible>>& widgets, const char* key, bool enabled) {
    auto it = widgets.find(key);
    if (it == widgets.end() || !it->second)
        return;
    if (enabled)
        it->second->enable();
    else
        it->second->disable();
}

} // namespace

int32_t DeviceSettingsPlugin::retrieve(bool notifySheet) {
    RetrieveSettings retrieval(uiHost(), m_gui, notifySheet);
    return retrieval.execute();
}

void DeviceSettingsPlugin::markRetrievalFailed() {
    run("SNMPRetrievalFailed", PropertyValue("True"));
}

bool DeviceSettingsPlugin::searchedForPrinter() {
    std::unique_ptr<DeviceDialogs> dialogs = DeviceDialogs::make();
    return dialogs->devLdpopup(uiHost(), m_gui, getSettings()) &&
           dialogs->devLocalDiscovery(uiHost(), m_gui, getSettings());
}

void DeviceSettingsPlugin::updateNow() {
    enableWidget(m_widgets, "UpdateAutomatically", false);
    enableWidget(m_widgets, "UpdateNow", false);
    if (value("ModelNumber") == "RQX")
        return;
    if (retrieve(true) == -1) {
        if (searchedForPrinter())
            retrieve(true);
        else
            markRetrievalFailed();
    }
    enableWidget(m_widgets, "UpdateAutomatically", true);
    enableWidget(m_widgets, "UpdateNow", true);
}

void DeviceSettingsPlugin::onPageActivated(EventArg<TabPage>) {
    if (m_retrievePending == 1) {
        m_retrieveResult = retrieve(false);
        m_retrievePending = 0;
    }
    offerLocalDiscovery();
    updateRetrievalControls();
}

void DeviceSettingsPlugin::offerLocalDiscovery() {
    if (value("UpdateAutomatically") != "True")
        return;
    try {
        if (m_retrieveResult != -1 || value("ModelNumber") == "RQX")
            return;
        m_retrieveResult = 0;
        if (!searchedForPrinter()) {
            markRetrievalFailed();
            return;
        }
        if (retrieve(false) != -1) {
            enableWidget(m_widgets, "UpdateNow", true);
            enableWidget(m_widgets, "UpdateAutomatically", true);
        }
    } catch (const Exception& e) {
        // The offer is a courtesy: whatever went wrong in it leaves the tab as it is.
        getHost().log().print(Services::Logger::kWarning,
                              "Device settings tab: the search offer failed: " + e.repr() + "\n");
    } catch (...) {
        getHost().log().print(Services::Logger::kWarning, "Device settings tab: the search offer failed\n");
    }
}

} // namespace Qvist::XUL
