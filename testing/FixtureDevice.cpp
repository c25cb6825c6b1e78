/*
 * Keeps one table of device objects and loads it into an SNMP agent. Each row holds the value to
 * serve next to the setting expected from it, so input and expected result can be read and changed
 * together. serveFixtureDevice walks the table and chooses the agent's setter by the row's type
 * text; the expected settings play no part in serving.
 */
#include "testing/FixtureDevice.h"

#include "testing/SnmpAgent.h"

namespace QvTesting {

// The table is built on the first call and then shared by reference. Its rows hold plain pointers
// to string literals, which live as long as the program, so nothing has to be freed.
const std::vector<FixtureObject>& fixtureDeviceObjects() {
    // The same number means different things for different objects: 11 stands for A4 as a paper
    // size but for Envelope as the bypass media type. A changed served value therefore needs the
    // setting for that very object beside it. Some settings are not the served text itself: the
    // model drops the first word of the product name, and the LDAP server list gains a closing #.
    // The drawer location rows carry no setting of their own.
    static const std::vector<FixtureObject> objects = {
        {"OID_VornGeneralDpModel", "octet", kFixtureProduct, "ModelNumber", "EX-KELVARN 7010"},
        {"OID_VornFinisherHolePunchType", "integer", "3", "HolePunchUnit", "_2Holes"},
        {"OID_vornGeneralDpFinisherPresent", "integer", "3", "FinisherModel", "HangingFinisher_1Tray"},
        {"OID_VornInputLocation", "integer", "13", "ExternalLCF", "None"},
        {"OID_KVTCGeneralDpInserterPresent", "integer", "1", "InserterUnit", "False"},
        {"OID_VornInputLocation_Drawer1", "integer", "3", nullptr, nullptr},
        {"OID_VornInputLocation_Drawer2", "integer", "4", nullptr, nullptr},
        {"OID_VornInputLocation_Drawer3", "integer", "8", nullptr, nullptr},
        {"OID_VornInputLocation_Drawer4", "integer", "9", nullptr, nullptr},
        {"OID_VornInputLocation_LCF", "integer", "13", "Drawers", "Drawer1_2_LCF"},
        {"OID_kvtcGeneralDpBlackFreeEnable", "integer", "3", "BlackFree", "Enabled"},
        {"OID_kvtcGeneralDpHardcopySecurityPrintingLevel1", "integer", "0", "HSPSupported", "False"},
        {"OID_kvtcUserAuthenticationEnabled", "integer", "3", nullptr, nullptr},
        {"OID_kvtcGeneralDpPrivatePrintOnlyMode", "integer", "5", "HoldPrintRestriction", "True"},
        {"OID_kvtcUserAuthenticationProcess", "integer", "5", "UserAuthenticationType", "LDAP"},
        {"OID_kvtcUserAuthenticationPrintManagement", "integer", "3", nullptr, nullptr},
        {"OID_kvtcUserAuthenticationPrintJobPasswordAuthentication", "integer", "3", "UseUserAuthentication",
         "True"},
        {"OID_kvtcNetworkAuthLDAPServerName", "column", "ldap.example.test", "LDAPServerNames",
         "ldap.example.test#"},
        {"OID_CoinControllerCheck_Normal", "octet", "0", "CoinController", "False"},
        {"OID_VornInputMediaPaperSize_Drawer1", "integer", "11", "Drawer1_PaperSize", "A4"},
        {"OID_VornInputMediaPaperSize_Drawer2", "integer", "6", "Drawer2_PaperSize", "Letter"},
        {"OID_VornInputMediaPaperSize_Drawer3", "integer", "4", "Drawer3_PaperSize", "Legal"},
        {"OID_VornInputMediaPaperSize_Drawer4", "integer", "12", "Drawer4_PaperSize", "A5"},
        {"OID_VornInputMediaType_Drawer1", "integer", "22", "Drawer1_PaperType", "Plain1"},
        {"OID_VornInputMediaType_Drawer2", "integer", "15", "Drawer2_PaperType", "RecycledPaper"},
        {"OID_VornInputMediaType_Drawer3", "integer", "3", "Drawer3_PaperType", "Thick1"},
        {"OID_VornInputMediaType_Drawer4", "integer", "22", "Drawer4_PaperType", "Plain1"},
        {"OID_kvtcInputMediaKind_Drawer1", "integer", "3", "Drawer1_Attribute", "None"},
        {"OID_kvtcInputMediaKind_Drawer2", "integer", "5", "Drawer2_Attribute", "Cover"},
        {"OID_kvtcInputMediaKind_Drawer3", "integer", "3", "Drawer3_Attribute", "None"},
        {"OID_kvtcInputMediaKind_Drawer4", "integer", "3", "Drawer4_Attribute", "None"},
        {"OID_VornInputMediaPaperSize_LCF", "integer", "11", "LCF_PaperSize", "A4"},
        {"OID_VornInputMediaPaperSize_ExternalLCF", "integer", "6", "ExternalLCF_PaperSize", "Letter"},
        {"OID_VornInputMediaType_LCF", "integer", "22", "LCF_PaperType", "Plain1"},
        {"OID_VornInputMediaType_ExternalLCF", "integer", "23", "ExternalLCF_PaperType", "Plain2"},
        {"OID_VornInputMediaType_BypassTray", "integer", "11", "Bypass_PaperType", "Envelope"},
        {"OID_kvtcInputMediaKind_LCF", "integer", "3", "LCF_Attribute", "None"},
        {"OID_kvtcInputMediaKind_ExternalLCF", "integer", "3", "ExternalLCF_Attribute", "None"},
        {"OID_kvtcInputMediaKind_BypassTray", "integer", "3", "Bypass_Attribute", "None"},
        {"OID_kvtcGeneralDpRegionCode", "integer", "4", "MFPRegion", "europe"},
        {"OID_kvtcGeneralDpRedSealModePrt", "integer", "3", "RedSealModeSupport", "True"},
        {"OID_KVTCGeneralDpDuplexerPresent", "integer", "3", "AutoDuplexingUnit", "True"},
        {"OID_kvtcGeneralDpDefaultDuplexMode", "integer", "4", "DefaultDuplexMode", "Duplex"},
        {"OID_kvtcGeneralDpSeverLessLocationFreeSetting", "integer", "3", "EnableAnywhereJobSupport", "True"},
        {"OID_kvtcGeneralDpDuplexPrintAdjustment", "integer", "1", "EnableDuplexAdjustmentSupport", "False"},
        {"OID_kvtcGeneralDpEcoPrintingFinishingLimitation", "integer", "4", "Lumeta", "True"},
        {"OID_kvtcGeneralDpPrivatePrintPasswordEncryption", "integer", "4", "EncryptionEnabled", "True"},
    };
    return objects;
}

// Rows without a feature are served like the others, since the null fields are not read here.
void serveFixtureDevice(SnmpAgent& agent) {
    for (const FixtureObject& row : fixtureDeviceObjects()) {
        // As a std::string the type is compared by its characters; comparing two char pointers
        // would compare addresses.
        const std::string type = row.type;
        // The number is kept as text in the table, so "13" is served as 13. std::stoi throws on
        // text that does not begin with a number, which would end the loop with only the earlier
        // rows served.
        if (type == "integer")
            agent.setInteger(row.object, std::stoi(row.served));
        else if (type == "column")
            agent.setColumn(row.object, {row.served});
        else
            agent.setString(row.object, row.served);
    }
}

} // namespace QvTesting
