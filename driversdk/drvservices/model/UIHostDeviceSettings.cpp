// The device steps of a host's set-up: the initial device settings (the printer's stored copy,
// or on its first set-up the defaults file, the customisation and the device's own answers) and
// the device status object with its SNMP settings.
#include "model/UIHost.h"

#include "core/AutoLock.h"
#include "core/Exception.h"
#include "core/PrinterRegistry.h"
#include "core/RegistryError.h"
#include "core/TextConv.h"
#include "kvtc/snmp/PortAddress.h"
#include "kvtc/snmp/SNMPSettings.h"
#include "properties/SettingText.h"
#include "services/URLResolver.h"
#include "services/logger/Trace.h"

#include <exception>

namespace Qvist {

namespace {

// The SNMP settings a new status object brings into the model, in this order.
const char* const kSNMPSettings[] = {"SNMPVersion",  "SNMPCommunityName", "SNMPUserIDFile",
                                     "SNMPUserName", "SNMPAuthPassword",  "SNMPPrivPassword",
                                     "AuthProtocol", "PrivacyProtocol"};

const wchar_t* const kObjectNames = L"chrome://base/content/cvx_oids.ifo";

void logException(Services::Logger& logger, const char* operation, const std::string& message) {
    logger.printf(Services::Logger::kError, "Exception %s %s: %s\n", __FILE_NAME__, operation,
                  message.c_str());
}

// Runs `step`; what it throws is logged for `operation` and gives false.
template <class Step> bool runLogged(Services::Logger& logger, const char* operation, Step&& step) {
    try {
        step();
        return true;
    } catch (const Exception& error) {
        logException(logger, operation, error.msg());
    } catch (const RegistryError& error) {
        logException(logger, operation, narrow(error.what()));
    } catch (const std::exception& error) {
        logException(logger, operation, error.what());
    } catch (...) {
        logException(logger, operation, "Unhandled Windows C++ Exception!");
    }
    return false;
}

bool configFlag(const PropertyManager& config, const char* key) {
    return config.exists(key) && static_cast<bool>(config[key]);
}

} // namespace

void UIHost::initMFPStatus(bool lookup) {
    Services::PerformanceScope trace(getLogger(), "initMFPStatus");
    AutoLock hold(mutex, true);
    PropertyManager& config = getConfig();
    const PropertyManager& devSettings = initialDevSettings;

    if (settingText(model_->getValue("LocalDiscoveryIP")).empty() && devSettings.exists("LocalDiscoveryIP"))
        config["LocalDiscoveryIP"] = devSettings["LocalDiscoveryIP"];

    bool snmp = settingIs(model_->getValue("JobSNMPCommunication"), "SNMPCommunication");
    if (configFlag(config, "orvelle.pdc.modified"))
        snmp = true;
    if (settingIs(devSettings["SNMPForAll"], "False"))
        snmp = false;

    if (SmartPtr<MFPStatus> current = mfpStatus) {
        std::wstring printer = settingTextW(std::as_const(config)["orvelle.printer.name"]);
        wchar_t address[kAddressBufferLength] = {};
        bool ipv6 = false;
        bool ipx = false;
        GetIPAddress(printer.data(), 0, address, ipv6, ipx, lookup, current);
        if (narrow(address) == current->getAddress())
            return;
    }

    runLogged(log(), "initMFPStatus", [&] {
        SmartPtr<BackingStore> objectNames = getToolkit()->getURLResolver().resolve(kObjectNames);
        if (!objectNames)
            return;
        SmartPtr<MFPStatus> status(new MFPStatus(config, objectNames));
        status->setSNMP(snmp);
        status->init();
        InitialiseMFPStatusSNMPParameters(status, config, initialDevSettings, true);
        SmartPtr<State::Transition> settings(new State::Transition());
        for (const char* name : kSNMPSettings)
            settings->addValueTransition(name, devSettings[name]);
        doTransition(settings, false, true);
        setMFPStatus(status);
    });
}

} // namespace Qvist
