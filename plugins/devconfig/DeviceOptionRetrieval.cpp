#include "DeviceOptionRetrieval.h"

#include "SNMPException.h"

#include "core/TextConv.h"
#include "kvtc/snmp/DeviceLists.h"
#include "kvtc/snmp/DeviceQueries.h"
#include "kvtc/snmp/MFPStatus.h"
#include "kvtc/snmp/PortAddress.h"
#include "model/ModelEnableTable.h"
#include "properties/SettingText.h"
#include "snmp/SnmpDefs.h"

#include <windows.h>

namespace Qvist {

namespace {

using Query = bool (*)(SmartPtr<MFPStatus>, std::string&);

// One query whose answer is one feature: the answer starts as `start`; a failed query raises
// `failure` or, without one, writes what the query left in the answer.
struct OptionQuery {
    const char* feature;
    Query query;
    const char* start;
    const char* failure;
};

SmartPtr<State::Transition> single(const std::string& feature, const PropertyValue& value) {
    return SmartPtr<State::Transition>(new State::Transition(feature, value));
}

SmartPtr<State::Transition> ask(SmartPtr<MFPStatus> status, const OptionQuery& option) {
    std::string answer = option.start;
    if (!option.query(status, answer) && option.failure)
        throw SNMPException(option.failure);
    return single(option.feature, PropertyValue(answer));
}

bool stowageStatus(SmartPtr<MFPStatus> status, std::string& value) {
    getMFPStowageStatus(status, value);
    return true;
}

// The installed units, each required.
const OptionQuery kUnits[] = {
    {"HolePunchUnit", getMFPHolePunchUnit, "", "Cannot retrieve holepunch type"},
    {"FinisherModel", getMFPFinisherType, "", "Cannot retrieve finisher"},
    {"ExternalLCF", getMFPExternalLCF, "", "Cannot retrieve external LCF"},
    {"InserterUnit", getMFPInserterUnit, "", "Cannot retrieve inserter unit"},
    {"Drawers", getMFPInputDrawers, "", "Cannot retrieve drawer 1"},
};
const OptionQuery kHardcopySecurity = {"HSPSupported", getMFPHSPStatus, "", "Cannot retrieve HSP Enabled"};
const OptionQuery kStowage = {"StowageSupported", stowageStatus, "", nullptr};
const OptionQuery kCoinController = {"CoinController", getMFPCoinController, "False", nullptr};
// The optional modes after the drawer papers, in order, the default duplex mode between them.
const OptionQuery kModesBeforeDuplex[] = {
    {"MFPRegion", getMFPRegionCode, "invalid", nullptr},
    {"RedSealModeSupport", getMFPRedSealMode, "", nullptr},
    {"Harddisk", getMFPHarddiskPresent, "False", nullptr},
    {"AutoDuplexingUnit", getMFPAutoDuplexing, "False", nullptr},
};
const OptionQuery kModesAfterDuplex[] = {
    {"EnableAnywhereJobSupport", getMFPRedSealMode, "anywhere", nullptr},
    {"EnableDuplexAdjustmentSupport", getMFPAutoDuplexing, "adjustment", nullptr},
    {"Lumeta", getMFPRedSealMode, "lumeta", nullptr},
};

SmartPtr<State::Transition> retrieveBlackFree(SmartPtr<MFPStatus> status) {
    return single("BlackFree", PropertyValue(status->getBlackFreeFeatures() == 3 ? "Enabled" : "Disabled"));
}

SmartPtr<State::Transition> retrieveDefaultDuplexMode(SmartPtr<MFPStatus> status) {
    int code = 0;
    const char* mode = "NotSet";
    if (status->getInteger("OID_kvtcGeneralDpDefaultDuplexMode", code) == SNMP_CLASS_SUCCESS)
        mode = code == 4 ? "Duplex" : code == 3 ? "Simplex" : "NotSet";
    return single("DefaultDuplexMode", PropertyValue(mode));
}

const char* encryptionByDefault(const RetrievalInputs& inputs) {
    return inputs.model("PasswordEncrypt") == "1" ? "True" : "False";
}

// The private-print password encryption the device reports, the customisation's setting first.
const char* retrieveEncryption(SmartPtr<MFPStatus> status, const RetrievalInputs& inputs) {
    std::string answer;
    if (!getMFPPwdEncryption(status, answer))
        return encryptionByDefault(inputs);
    if (inputs.model("XMLCustomisation") == "true" && inputs.model("PasswordEncrypt") == "0")
        return "False";
    return answer == "True" ? "True" : encryptionByDefault(inputs);
}

// The run after the probe: every handler merged into `result` in order, the abort flag looked at
// after each. A device that stops answering on the way ends the run as a silent one does.
class OptionRun {
public:
    OptionRun(RetrievalLink& link, SmartPtr<MFPStatus> status, SmartPtr<State::Transition> result)
        : link_(link), status_(status), result_(result), atProbe_(new State::Transition()) {
        atProbe_->merge(result);
    }

    // Whether the run goes on after `step` (which may throw) was merged.
    template <class Step> bool merge(Step step) {
        SmartPtr<State::Transition> found;
        try {
            found = step();
        } catch (const SNMPException&) {
            checkAnswering();
            throw;
        }
        checkAnswering();
        result_->merge(found);
        return !link_.aborted();
    }

    // The device answered up to now; else the settings of the probe are applied again.
    void checkAnswering() {
        if (status_->isResponsive(false))
            return;
        link_.apply(copy(atProbe_), true, false);
        throw SNMPException("mfp is not responsive");
    }

    static SmartPtr<State::Transition> copy(SmartPtr<State::Transition> transition) {
        SmartPtr<State::Transition> made(new State::Transition());
        made->merge(transition);
        return made;
    }

private:
    RetrievalLink& link_;
    SmartPtr<MFPStatus> status_;
    SmartPtr<State::Transition> result_;
    SmartPtr<State::Transition> atProbe_;
};

// Points the session at the printer. False when the printer has no device address: `result`
// then holds the port connection (and a file port's encryption) and nothing is asked.
bool prepareSession(MFPStatus& status, SmartPtr<MFPStatus> session, const RetrievalInputs& inputs,
                    State::Transition& result) {
    PropertyManager config = inputs.config;
    status.setSNMP(settingText(config["JobSNMPCommunication"]) != "None");
    status.setCommunity(inputs.model("SNMPCommunityName"));
    wchar_t address[260] = {};
    DWORD code = kNoAddress;
    if (getCurrentPrinterIPAddress(config, session, address, true, code)) {
        status.setAddress(narrow(address));
    } else if (code != kAddressUnknown) {
        const std::string port = status.getPortType();
        if (!port.empty())
            result.addValueTransition("PortConnection", PropertyValue(port));
        if (port == "FILE")
            result.addValueTransition("EncryptionEnabled", PropertyValue(encryptionByDefault(inputs)));
        return false;
    } else {
        std::string discovered = inputs.model("LocalDiscoveryIP");
        if (discovered.empty() && inputs.hasInitialDiscoveryAddress)
            discovered = inputs.initialDiscoveryAddress;
        if (!discovered.empty())
            status.setPortType("TCPIP");
        status.setAddress(discovered);
    }
    const std::string port = status.getPortType();
    if (!port.empty())
        result.addValueTransition("PortConnection", PropertyValue(port));
    return true;
}

} // namespace

SmartPtr<State::Transition> retrieveModel(SmartPtr<MFPStatus> status, const RetrievalInputs& inputs) {
    std::wstring identifier, family;
    getMFPModel(status, identifier, family);
    if (!disabledModelRow(inputs.config, narrow(identifier))) {
        SmartPtr<State::Transition> model = single("ModelNumber", PropertyValue(identifier));
        model->addValueTransition("ModelSelection", PropertyValue(family));
        return model;
    }
    if (inputs.model("Product") == "Zenlore")
        throw SNMPException("Model not supported");
    return SmartPtr<State::Transition>(new State::Transition());
}

SmartPtr<State::Transition> retrieveDeviceOptions(RetrievalLink& link) {
    SmartPtr<State::Transition> result = single("SNMPRetrievalFailed", PropertyValue("True"));
    SmartPtr<MFPStatus> status = link.status();
    if (!status)
        return result;
    RetrievalInputs inputs = link.inputs();
    if (!prepareSession(*status, status, inputs, *result))
        return result;
    status->setResponsive(true);
    if (link.aborted())
        return result;
    if (!status->isResponsive(true)) {
        link.apply(OptionRun::copy(result), true, false);
        throw SNMPException("mfp is not responsive");
    }
    OptionRun run(link, status, result);
    if (!run.merge([&] { return retrieveModel(status, inputs); }))
        return result;
    // The model identification reaches the tab while the options are read.
    link.apply(OptionRun::copy(result), true, false);
    inputs = link.inputs();

    for (const OptionQuery& unit : kUnits)
        if (!run.merge([&] { return ask(status, unit); }))
            return result;
    if (!run.merge([&] { return retrieveBlackFree(status); }) ||
        !run.merge([&] { return ask(status, kHardcopySecurity); }) ||
        !run.merge([&] { return ask(status, kStowage); }) ||
        !run.merge([&] { return retrieveUserAuthentication(status, inputs); }) ||
        !run.merge([&] { return retrieveUserPaperTypes(status, inputs); }))
        return result;
    if (!(inputs.model("XMLCustomisation") == "true" &&
          inputs.model("EnableCoinController") == "HideAutoColour"))
        run.merge([&] { return ask(status, kCoinController); });
    if (link.aborted())
        return result;
    if (!run.merge([&] { return retrieveDrawerPapers(status, link, inputs); }))
        return result;
    for (const OptionQuery& mode : kModesBeforeDuplex)
        if (!run.merge([&] { return ask(status, mode); }))
            return result;
    if (!run.merge([&] { return retrieveDefaultDuplexMode(status); }))
        return result;
    for (const OptionQuery& mode : kModesAfterDuplex)
        if (!run.merge([&] { return ask(status, mode); }))
            return result;
    const char* encryption = retrieveEncryption(status, inputs);
    run.checkAnswering();
    result->addValueTransition("EncryptionEnabled", PropertyValue(encryption));
    result->addValueTransition("SNMPRetrievalFailed", PropertyValue("False"));
    return result;
}

} // namespace Qvist
