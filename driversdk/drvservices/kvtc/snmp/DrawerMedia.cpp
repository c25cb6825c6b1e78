#include "kvtc/snmp/DrawerMedia.h"

#include "kvtc/snmp/CodeTexts.h"
#include "kvtc/snmp/MFPStatus.h"
#include "properties/PropertyManager.h"
#include "properties/SettingText.h"

#include <iterator>

namespace Qvist {
namespace {

// A paper source: the word of its objects' names and the word of its properties' names.
struct Source {
    const char* object;
    const char* property;
};

// The sources in the order they are read; the last, the bypass tray, reports no size.
const Source kSources[] = {{"Drawer1", "Drawer1"},  {"Drawer2", "Drawer2"}, {"Drawer3", "Drawer3"},
                           {"Drawer4", "Drawer4"},  {"LCF", "LCF"},         {"ExternalLCF", "ExternalLCF"},
                           {"BypassTray", "Bypass"}};

const char* const kDrawers[] = {"Drawer1", "Drawer2", "Drawer3", "Drawer4"};

using Translator = std::string (*)(SmartPtr<MFPStatus>, const std::string&);

// One medium of every source (of every source but the bypass tray without `bypass`), object
// "<objectPrefix><object word>" into property "<property word><suffix>".
void readMedium(const SmartPtr<MFPStatus>& status, PropertyManager& settings, Translator translate,
                const char* objectPrefix, const char* suffix, bool bypass) {
    const size_t count = std::size(kSources) - (bypass ? 0 : 1);
    for (size_t i = 0; i < count; ++i)
        settings[std::string(kSources[i].property) + suffix] =
            translate(status, std::string(objectPrefix) + kSources[i].object);
}

} // namespace

std::string updateDrawerPaperSize(SmartPtr<MFPStatus> status, const std::string& objectName) {
    const int code = readCode(*status, objectName);
    // These families name the four sizes that have a turned form without the R.
    if (status->isDunmereFerrowModel() || status->isLomarisModel())
        if (const char* plain =
                codeText(code, {{5, "Letter"}, {10, "A4"}, {14, "B5"}, {21, "ROC16K"}}, nullptr))
            return plain;
    return codeText(code,
                    {{1, "Custom"},
                     {3, "Ledger"},
                     {4, "Legal"},
                     {5, "LetterR"},
                     {6, "Letter"},
                     {7, "Computer"},
                     {8, "Statement"},
                     {9, "A3"},
                     {10, "A4R"},
                     {11, "A4"},
                     {12, "A5"},
                     {13, "B4"},
                     {14, "B5R"},
                     {15, "B5"},
                     {16, "Folio"},
                     {17, "Legal13"},
                     {18, "Square85"},
                     {20, "ROC8K"},
                     {21, "ROC16KR"},
                     {22, "ROC16K"},
                     {24, "undef"},
                     {26, "A3Wide"},
                     {28, "SRA3"},
                     {29, "_320x460mm"},
                     {31, "Legal135"},
                     {32, "Executive"},
                     {33, "EnvelopeCHO3"},
                     {34, "EnvelopeYOU4"},
                     {35, "EnvelopeDL"},
                     {37, "EnvelopeCom10"},
                     {38, "EnvelopeMonarch"},
                     {45, "EnvelopeKaku2"}},
                    "A4");
}

std::string updateDrawerPaperType(SmartPtr<MFPStatus> status, const std::string& objectName) {
    const int code = readCode(*status, objectName);
    const char* plain = status->isExVQModel() ? "Plain_Auto" : "Plain";
    return codeText(
        code, {{3, "Thick1"},           {4, "Thick2"},           {5, "Thick3"},       {6, "Thick4"},
               {7, "Transparency"},     {11, "Envelope"},        {12, "Tab"},         {13, "WaterProof1"},
               {14, "WaterProof2"},     {15, "RecycledPaper"},   {16, "Thick2Back"},  {17, "Thick3Back"},
               {18, "WaterProof1Back"}, {19, "WaterProof2Back"}, {20, "Thick1Back"},  {21, "Thick4Back"},
               {22, "Plain1"},          {23, "Plain2"},          {24, "PlainThin"},   {28, "WaterProof3"},
               {32, "WaterProof4"},     {33, "WaterProof5"},     {34, "WaterProof6"}, {38, "UserType1"},
               {39, "UserType2"},       {40, "UserType3"},       {41, "UserType4"},   {42, "UserType5"},
               {43, "Thick"},           {44, "ThickBack"},       {45, "UserType6"},   {46, "UserType7"},
               {47, "UserType8"},       {48, "UserType9"},       {49, "UserType10"}},
        plain);
}

std::string updateDrawerAttribute(SmartPtr<MFPStatus> status, const std::string& objectName) {
    return codeText(readCode(*status, objectName),
                    {{3, "None"},
                     {4, "Tab"},
                     {5, "Cover"},
                     {6, "Sheet_1"},
                     {7, "Sheet_2"},
                     {8, "Fax"},
                     {9, "Special"},
                     {10, "OneSide"},
                     {11, "Black"},
                     {12, "OneSide_Black"},
                     {13, "Reuse"}},
                    "None");
}

void retrieveDrawerMedia(SmartPtr<MFPStatus> status, PropertyManager& settings) {
    readMedium(status, settings, updateDrawerPaperSize, "OID_VornInputMediaPaperSize_", "_PaperSize", false);
    readMedium(status, settings, updateDrawerPaperType, "OID_VornInputMediaType_", "_PaperType", true);
    readMedium(status, settings, updateDrawerAttribute, "OID_kvtcInputMediaKind_", "_Attribute", true);
    for (const char* drawer : kDrawers)
        applyTabMedia(settings, drawer);
}

void applyTabMedia(PropertyManager& settings, const std::string& position) {
    Property& attribute = settings[position + "_Attribute"];
    if (!settingIs(attribute, "Tab"))
        return;
    Property& size = settings[position + "_PaperSize"];
    size = settingIs(size, "A4") ? "A4Tab" : "LetterTab";
    settings[position + "_PaperType"] = "Tab";
    attribute = "None";
}

} // namespace Qvist
