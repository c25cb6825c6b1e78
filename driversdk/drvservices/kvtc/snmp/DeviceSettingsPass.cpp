#include "kvtc/snmp/DeviceSettingsPass.h"

#include "kvtc/snmp/DeviceLists.h"
#include "kvtc/snmp/DeviceQueries.h"
#include "kvtc/snmp/DrawerMedia.h"
#include "kvtc/snmp/MFPStatus.h"
#include "properties/PropertyManager.h"
#include "properties/SettingText.h"

namespace Qvist {
namespace {

using Query = bool (*)(SmartPtr<MFPStatus>, std::string&);

// When a writer assigns its answer.
enum class Assign { kWhenAnswered, kAlways };

// One option: the query's answer, from the start text, into the property.
void writeOption(const SmartPtr<MFPStatus>& status, PropertyManager& settings, const char* property,
                 Query query, const char* start, Assign assign = Assign::kWhenAnswered) {
    std::string value = start;
    const bool answered = query(status, value);
    if (answered || assign == Assign::kAlways)
        settings[property] = value;
}

bool stowageStatus(SmartPtr<MFPStatus> status, std::string& value) {
    value = status->isStowageEnabled() ? "True" : "False";
    return true;
}

void updateModelSelection(const SmartPtr<MFPStatus>& status, PropertyManager& settings) {
    std::wstring model;
    std::wstring family;
    getMFPModel(status, model, family);
    settings["ModelNumber"] = model;
    settings["ModelSelection"] = family;
}

void updateCoinController(const SmartPtr<MFPStatus>& status, PropertyManager& settings) {
    writeOption(status, settings, "CoinController", getMFPCoinController, "False", Assign::kAlways);
}

// The options read one after the other between the model and the password encryption.
struct OptionWriter {
    const char* property;
    Query query;
    const char* start;
    Assign assign;
};

const OptionWriter kOptions[] = {
    {"HolePunchUnit", getMFPHolePunchUnit, "None", Assign::kWhenAnswered},
    {"FinisherModel", getMFPFinisherType, "None", Assign::kWhenAnswered},
    {"ExternalLCF", getMFPExternalLCF, "None", Assign::kWhenAnswered},
    {"InserterUnit", getMFPInserterUnit, "False", Assign::kWhenAnswered},
    {"AutoDuplexingUnit", getMFPAutoDuplexing, "False", Assign::kWhenAnswered},
    {"Harddisk", getMFPHarddiskPresent, "False", Assign::kWhenAnswered},
    {"Drawers", getMFPInputDrawers, "", Assign::kWhenAnswered},
    {"HSPSupported", getMFPHSPStatus, "", Assign::kWhenAnswered},
    {"RedSealModeSupport", getMFPRedSealMode, "False", Assign::kWhenAnswered},
    {"StowageSupported", stowageStatus, "", Assign::kAlways},
    {"EnableAnywhereJobSupport", getMFPRedSealMode, "anywhere", Assign::kWhenAnswered},
    {"EnableDuplexAdjustmentSupport", getMFPAutoDuplexing, "adjustment", Assign::kWhenAnswered},
    {"Lumeta", getMFPRedSealMode, "lumeta", Assign::kWhenAnswered},
};

void updatePasswordEncryption(const SmartPtr<MFPStatus>& status, PropertyManager& settings, bool customised) {
    const PropertyManager& read = settings;
    const bool forcedOn = settingIs(read["PasswordEncrypt"], "1");
    std::string answer;
    if (!getMFPPwdEncryption(status, answer)) {
        settings["EncryptionEnabled"] = forcedOn ? "True" : "False";
        return;
    }
    if (customised && settingIs(read["PasswordEncrypt"], "0"))
        settings["EncryptionEnabled"] = "False";
    else
        settings["EncryptionEnabled"] = answer == "True" || forcedOn ? "True" : "False";
}

} // namespace

void getRedSealMode(SmartPtr<MFPStatus> status, PropertyManager& settings) {
    writeOption(status, settings, "RedSealModeSupport", getMFPRedSealMode, "False");
}

void updateRegionCode(SmartPtr<MFPStatus> status, PropertyManager& settings) {
    writeOption(status, settings, "MFPRegion", getMFPRegionCode, "invalid", Assign::kAlways);
}

DevicePassResult runDeviceSettingsPass(SmartPtr<MFPStatus> status, PropertyManager& settings) {
    const PropertyManager& read = settings;
    const bool customised = settingIs(read["XMLCustomisation"], "true");
    const bool hideAutoColour = customised && settingIs(read["EnableCoinController"], "HideAutoColour");

    if (!status || !status->isResponsive(false)) {
        if (customised && settingIs(read["EnableCoinController"], "FollowSnmp"))
            settings["CoinController"] = "False";
        return DevicePassResult::kNoDevice;
    }
    if (customised) {
        if (read.exists("AutoConfig") && settingIs(read["AutoConfig"], "false")) {
            settings["CoinController"] = "False";
            return DevicePassResult::kAutoConfigOff;
        }
        if (hideAutoColour)
            settings["CoinController"] = "True";
        else
            updateCoinController(status, settings);
    }

    updateModelSelection(status, settings);
    for (const OptionWriter& option : kOptions)
        writeOption(status, settings, option.property, option.query, option.start, option.assign);
    updatePasswordEncryption(status, settings, customised);
    retrieveDrawerMedia(status, settings);
    updateRestrictionSettings(status, settings);
    updateRegionCode(status, settings);
    if (!hideAutoColour)
        updateCoinController(status, settings);
    settings["SNMPRetrievalFailed"] = "False";
    settings["DrawersInitFlag"] = "True";
    writeOption(status, settings, "DefaultDuplexMode", getMFPDefaultDuplexMode, "NotSet");
    updateUserPaperTypes(status, settings);
    // A time-out anywhere in the pass leaves the session unresponsive.
    return status->isResponsive(false) ? DevicePassResult::kComplete : DevicePassResult::kStopped;
}

} // namespace Qvist
