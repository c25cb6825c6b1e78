// The device queries that decide by the device's product and model families: the model, the
// hard disk, the finisher, the input drawers and the coin controller.
#include "kvtc/snmp/DeviceQueries.h"

#include "core/TextConv.h"
#include "kvtc/snmp/CodeTexts.h"
#include "kvtc/snmp/MFPStatus.h"
#include "model/DeviceModels.h"
#include "model/ModelIdentifiers.h"
#include "snmp/SnmpDefs.h"

#include <algorithm>
#include <initializer_list>

namespace Qvist {
namespace {

const wchar_t kUniversal[] = L"Universal";

template <size_t N> bool listed(const std::array<const char*, N>& products, const std::wstring& product) {
    return std::any_of(products.begin(), products.end(),
                       [&](const char* entry) { return widen(entry) == product; });
}

// The text of an object read only to be compared: empty when the device gives none.
std::wstring textOf(MFPStatus& status, const std::string& object) {
    std::wstring text;
    status.getString(object, text);
    return text;
}

bool isOneOf(const std::wstring& text, std::initializer_list<const wchar_t*> texts) {
    return std::any_of(texts.begin(), texts.end(), [&](const wchar_t* entry) { return text == entry; });
}

// The finishers the output-bin names tell of, on the families that name their bins.
const char* finisherByBinNames(MFPStatus& status) {
    if (!status.isIstrelModel() && !status.isHolletModel() && !status.isGalwynModel() &&
        !status.isQuenbyModel() && !status.isTarrowModel() && !status.isMervModel())
        return nullptr;
    if (textOf(status, "OID_PrtOutputName_InnerTray") == L"OFFSET CATCH TRAY")
        return "OffSetStacker";
    if (isOneOf(textOf(status, "OID_PrtOutputName_JobSeparatorUpper"),
                {L"JOB SEPARATOR UPPER", L"JOB SEPARATOR LOWER", L"STACKER (UPPER)", L"STACKER"}))
        return "JobSeparator";
    if (isOneOf(textOf(status, "OID_PrtOutputName_OffsetStacker"), {L"OFFSET CATCH TRAY", L"OFFSET STACKER"}))
        return "OffSetStacker";
    return nullptr;
}

// The saddle-stitch finishers (finisher codes 4 and 7); false for a code of no finisher.
bool saddleStitchFinisher(MFPStatus& status, std::string& value) {
    int code = 0;
    if (status.getInteger("OID_VornFinisherSaddleStitch", code) != SNMP_CLASS_SUCCESS)
        return false;
    if (code == 3) {
        const bool fixedTray = status.isVQModel() || status.isExTolvModel() || status.isExVQModel() ||
                               status.isIstrelModel() || status.isHolletModel() || status.isGalwynModel() ||
                               status.isMervModel();
        value = fixedTray ? "SaddleStitchFinisher_2TraynFixedTray" : "SaddleStitchFinisher_2Tray";
        return true;
    }
    if (code == 4) {
        value = status.isKelvarnModel() ? "Finisher_2Tray" : "Finisher_2Trayn1FixedTray";
        return true;
    }
    return false;
}

// The codes each fitted input unit reports.
constexpr int kDrawer1 = 3;
constexpr int kDrawer2 = 4;
constexpr int kDrawer3 = 8;
constexpr int kDrawer4 = 9;
constexpr int kLCF = 13;

// The VQ family has drawers 1 and 2 always.
const char* vqDrawers(int d3, int d4, int lcf) {
    if (d3 == kDrawer3) {
        if (d4 == 0 && lcf == 0)
            return "Drawer1_2_Drawer3";
        if (d4 == kDrawer4 && lcf == 0)
            return "Drawer1_2_Drawer3_4";
        return "None";
    }
    return d3 == 0 && d4 == 0 && lcf == kLCF ? "Drawer1_2_LCF" : "None";
}

const char* otherDrawers(int d1, int d2, int d3, int d4, int lcf) {
    const bool first = d1 == kDrawer1;
    const bool second = d2 == kDrawer2;
    if (lcf == kLCF)
        return !first ? "None" : second ? "Drawer1_2_LCF" : "Drawer1_LCF";
    if (d4 == kDrawer4) {
        if (!first || d3 != kDrawer3)
            return "None";
        return second ? "Drawer1_2_Drawer3_4" : "Drawer1_Drawer3_4";
    }
    if (d3 == kDrawer3)
        return first && second ? "Drawer1_2_Drawer3" : "Drawer1_Drawer3";
    if (first)
        return second ? "Drawer1_Drawer2" : "Drawer1";
    return "None";
}

bool isUniversalType(MFPStatus& status) {
    return status.isUniversalModel() || status.isUniVQModel() || status.isUniTolvModel() ||
           status.isIstrelModel() || status.isHolletModel() || status.isGalwynModel();
}

bool isControllerPlatform(MFPStatus& status) {
    return status.isCVXModel() || status.isExVQModel() || status.isExTolvModel() ||
           status.isDunmereFerrowModel() || status.isLomarisModel();
}

} // namespace

void getMFPModel(SmartPtr<MFPStatus> status, std::wstring& modelIdentifier, std::wstring& familyCode) {
    const std::wstring product = status->getProduct();
    modelIdentifier = kUniversal;
    familyCode = kUniversal;
    const DeviceModel* row = findDeviceModel(product);
    const ModelIdentifier* identifier = row ? findModelIdentifier(widen(row->identifier)) : nullptr;
    if (identifier) {
        modelIdentifier = widen(identifier->number);
        familyCode = widen(identifier->selection);
    }
}

bool getMFPHarddiskPresent(SmartPtr<MFPStatus> status, std::string& value) {
    value = "False";
    const std::wstring product = status->getProduct();
    if (product == kUniversal || listed(kOptionalHarddiskProducts, product)) {
        int code = 0;
        if (status->getInteger("OID_KVTCGeneralDpSecurityHDDInstallation", code) != SNMP_CLASS_SUCCESS) {
            value = "True";
            return false;
        }
        if (code >= 1 && code <= 4)
            value = "True";
        return true;
    }
    if (!listed(kHarddisklessProducts, product))
        value = "True";
    return true;
}

bool getMFPFinisherType(SmartPtr<MFPStatus> status, std::string& value) {
    value = "None";
    if (const char* byBins = finisherByBinNames(*status)) {
        value = byBins;
        return true;
    }
    const int code = readCode(*status, "OID_vornGeneralDpFinisherPresent");
    if (code == 4 || code == 7)
        return saddleStitchFinisher(*status, value);
    const char* finisher = codeText(code,
                                    {{3, "HangingFinisher_1Tray"},
                                     {5, "None"},
                                     {6, "SaddleStitchFinisher_1Tray"},
                                     {8, "InnerFinisher"},
                                     {9, "InnerFinisher_1Tray"}},
                                    nullptr);
    if (!finisher)
        return false;
    value = finisher;
    return true;
}

bool getMFPInputDrawers(SmartPtr<MFPStatus> status, std::string& value) {
    value = "None";
    int d1 = 0;
    if (status->getInteger("OID_VornInputLocation_Drawer1", d1) != SNMP_CLASS_SUCCESS)
        return false;
    const int d2 = readCode(*status, "OID_VornInputLocation_Drawer2");
    const int d3 = readCode(*status, "OID_VornInputLocation_Drawer3");
    const int d4 = readCode(*status, "OID_VornInputLocation_Drawer4");
    const int lcf = readCode(*status, "OID_VornInputLocation_LCF");
    value = status->isVQModel() ? vqDrawers(d3, d4, lcf) : otherDrawers(d1, d2, d3, d4, lcf);
    return true;
}

bool getMFPCoinController(SmartPtr<MFPStatus> status, std::string& value) {
    value = "False";
    if (isUniversalType(*status)) {
        if (isOneOf(textOf(*status, "OID_CoinControllerCheck_Normal"), {L"1", L"2", L"3"}) &&
            isOneOf(textOf(*status, "OID_CoinControllerCheck_Odd"), {L"4", L"5", L"6", L"7"}))
            value = "True";
    } else if (isControllerPlatform(*status)) {
        const int normal = readCode(*status, "OID_CoinControllerCheck_NormalCVX");
        if (normal == 8) {
            value = "True_ShowAuto";
        } else if (normal >= 4 && normal <= 6) {
            const int odd = readCode(*status, "OID_CoinControllerCheck_OddCVX");
            if (odd >= 4 && odd <= 7)
                value = "True";
        }
    }
    return true;
}

} // namespace Qvist
