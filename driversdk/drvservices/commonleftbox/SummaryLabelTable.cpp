// The summary's label table: for every feature the summary may show, the text of each option
// value (a localisation reference or plain text) and, under the feature's own name, its caption.
#include "commonleftbox/DlgPrintJobSettings.h"

#include "core/TextConv.h"
#include "forms/PaperLabels.h"
#include "model/ColourBalanceSettings.h"
#include "model/Model.h"
#include "properties/SettingText.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace Qvist {

namespace {

struct Entry {
    const char* key;
    const char* text;
};
using Entries = std::vector<Entry>;

// A caption of the feature's own name, or none at all.
const char* const kOwnName = "\x01";
const char* const kNoCaption = nullptr;

// The paper sizes: the driver's shared captions, with the summary's own envelope names.
const Entries kPaperSizes = [] {
    Entries entries;
    for (const auto& [key, text] : paperLabels({{"EnvelopeCom10", "$IDS_CMBPS_ENV_COM10;"},
                                                {"EnvelopeMonarch", "$IDS_CMBPS_ENV_MARCH;"},
                                                {"EnvelopeDL", "$IDS_CMBPS_ENV_DL;"},
                                                {"EnvelopeCHO3", "$IDS_CMBPS_ENV_CHO_3;"},
                                                {"EnvelopeCHO4", "$IDS_CMBPS_ENV_CHO_4;"},
                                                {"EnvelopeYOU4", "$IDS_CMBPS_ENV_YOU_3;"},
                                                {"EnvelopeC4", "$IDS_CMBPS_CONFIG_ENV_C4;"},
                                                {"EnvelopeC6", "$IDS_CMBPS_CONFIG_ENV_C6;"},
                                                {"PRC3", "$IDS_CMBPS_CONFIG_PRC_3;"},
                                                {"EnvelopeKaku2", "$IDS_CMBPS_CONFIG_ENV_KAKU2;"},
                                                {"EnvelopeKaku3", "$IDS_CMBPS_CONFIG_ENV_KAKU3;"},
                                                {"Custom", "$IDS_ST_CUST_PSIZE;"}}))
        entries.push_back({key, text});
    return entries;
}();

const Entries kPaperSources = {{"Auto", "$IDS_CMBPSR_AUTO;"},
                               {"Drawer1", "$IDS_CMBPSR_UC;"},
                               {"Drawer2", "$IDS_CMBPSR_LC;"},
                               {"Drawer3", "$IDS_CMBPSR_PED_UC;"},
                               {"Drawer4", "$IDS_CMBPSR_PED_LC;"},
                               {"LCF", "$IDS_CMBPSR_LCF;"},
                               {"ExternalLCF", "$IDS_CMBPSR_EXTERNAL_LCF;"},
                               {"Bypass", "$IDS_CMBPSR_BYPASSFEEDER;"}};
// The cover and insert sources: the paper sources and these.
const Entries kFeederSources = {{"Inserter", "$IDS_CMBPSR_IU;"}, {"Manual", "$IDS_LD_MANUAL_SELECT_TITLE;"}};
const Entries kOnOff = {{"True", "$IDS_ON;"}, {"False", "Off"}};
const Entries kNone = {{"None", "None"}};
const Entries kTabPaperMakers = {{"Blanks-USA-Copy-5", "$IDS_CMBPTD_US5B;"},
                                 {"Blanks-USA-Copy-8", "$IDS_CMBPTD_US8B;"},
                                 {"KOKUYO-A4-S", "$IDS_CMBPTD_KOK;"},
                                 {"KING-JIM-A4-S", "$IDS_CMBPTD_KJIM;"},
                                 {"Custom", "$IDS_CMBPTD_CUST;"}};
const Entries kPrintStyles = {
    {"Blank", "$IDS_100ROW_BLANK;"}, {"_1Side", "$IDS_100ROW_1_SIDE;"}, {"_2Sides", "$IDS_100ROW_2_SIDE;"}};
const Entries kMarginUnits = {{"MM", "$IDS_ST_MM;"}, {"INCH", "$IDS_ST_INCH;"}};

// A feature of the table: its caption (kOwnName, kNoCaption or a text), its own entries, the
// shared sets it takes, and the keys shown as themselves.
struct Feature {
    const char* name;
    const char* caption;
    Entries entries;
    std::vector<const Entries*> sets = {};
    std::vector<const char*> themselves = {};
};

const std::vector<Feature>& features() {
    static const std::vector<Feature> table = {
        {"MaximumResolution",
         "$IDS_SETTINGS_MAXRES;",
         {{"_1200dpi", "$IDS_CMBRESO_1200DPI;"}, {"_600dpi", "$IDS_CMBRESO_600DPI;"}}},
        {"PDL",
         "$IDS_OTHER_PDLSET;",
         {{"PS3", "$IDS_PDL_POSTSCRIPT;"}, {"PCL6", "$IDS_PDL_PCL6;"}},
         {},
         {"XPS"}},
        {"PortConnection",
         "$XXXX;",
         {},
         {},
         {"LPT1", "COM", "FILE", "USB", "Local", "TCPIP", "LPR", "WSD", "Bluetooth", "IPX", "SPX"}},
        {"UpdateAutomaticallyCheckBox", kOwnName, {}, {}, {"Enable"}},
        {"HSPControls", kOwnName, {}, {}, {"Enable"}},
        {"Inserter", "$IDS_STINR_INRUS;", {}, {&kNone}, {"Front", "Back", "Insert", "Interleave"}},
        {"PaperSource", "$IDS_SETTING_PSRC;", {}, {&kPaperSources}},
        {"PaperSize", "Paper Size", {{"Automatic", "$IDS_CMBPS_AUTO;"}}, {&kPaperSizes}},
        {"OriginalPaperSize", "$IDS_SETTING_OPS;", {}, {&kPaperSizes}},
        {"PrintPaperSize", "$IDS_SETTING_PPS;", {{"Original", "$IDS_CMBPPS_SAME_AS_ORG;"}}, {&kPaperSizes}},
        {"PrintJob",
         "$IDS_SETTING_PJ;",
         {{"Normal", "$IDS_ST_NP;"},
          {"Scheduled", "$IDS_ST_SCHP;"},
          {"Private", "$IDS_ST_PRP;"},
          {"Proof", "$IDS_ST_PROP;"},
          {"Hold", "$IDS_ST_HLDP;"},
          {"Anywhere", "$IDS_ST_ANYP;"},
          {"Overlay", "$IDS_ST_PV;"},
          {"Stowage", "$IDS_ST_SB;"},
          {"Multiple", "$IDS_DLG_MULJOB_TITLE;"}}},
        {"TabPaperManufacturer", "$IDS_SETTING_TABP_TM;", {}, {&kTabPaperMakers}},
        // "Color" is both the caption and the option of that name.
        {"Color",
         "$IDS_CMBCLR_COLOR;",
         {{"Auto", "$IDS_CMBCLR_AUTO;"},
          {"Black-White", "$IDS_CMBCLR_BLACKWHITE;"},
          {"TwinColor", "$IDS_CMBCLR_TWINCOLOR;"}}},
        {"TonerMode",
         "$IDS_ST_TONER_MODE;",
         {{"Black", "$IDS_CMBTONER_BLACK;"}, {"Erasable", "$IDS_CMBTONER_ERASABLE;"}}},
        {"_2ndaryPaper",
         kOwnName,
         {{"FrontCover", "$IDS_SETTING_UFC;"},
          {"BackCover", "$IDS_SETTING_UBC;"},
          {"InsertPage", "$IDS_SETTING_INSP;"},
          {"InterleavePage", "$IDS_SETTING_INTP;"}}},
        {"CopyHandling",
         "$IDS_SETTING_COPY_HANDLING;",
         {{"Sort", "$IDS_CMBCH_SORT;"},
          {"Group", "$IDS_CMBCH_GROUP;"},
          {"RotatedSort", "$IDS_CMBCH_ALTERNATE;"}}},
        {"Destination",
         "$IDS_SETTING_DESTINATION;",
         {{"UpperExit", "$IDS_CMBDEST_UPPER_EXIT_TRAY;"},
          {"SideExit", "$IDS_CMBDEST_SIDE_EXIT_TRAY;"},
          {"Tray1", "$IDS_CMBDEST_TRAY1;"},
          {"Tray2", "$IDS_CMBDEST_TRAY2;"},
          {"SaddleTray", "$IDS_SADDLETRAY;"},
          {"Inner", "$IDS_CMBDEST_INNERTRAY;"},
          {"JobSeparatorUpper", "$IDS_CMBDEST_JS_UPPER;"},
          {"JobSeparatorLower", "$IDS_CMBDEST_JS_LOWER;"}}},
        {"Orientation",
         "$IDS_ST_ORI;",
         {{"Portrait", "$IDS_SETTING_PORTRAIT;"},
          {"Landscape", "$IDS_SETTING_LANDSCAPE;"},
          {"ReversePortrait", "$IDS_SETTING_PORTRAIT;"},
          {"ReverseLandscape", "$IDS_SETTING_LANDSCAPE;"}}},
        {"ManualScaling", "$IDS_SETTING_IMGSCALE;", {}, {&kNone}},
        {"ManualScalingValueint", "$IDS_SETTING_IMGSCALE;", {}},
        {"Staple",
         "$IDS_SETTINGS_STAPLE;",
         {{"UL", "$IDS_CMBSTP_ULEFT;"},
          {"UR", "$IDS_CMBSTP_URIGHT;"},
          {"ML", "$IDS_CMBSTP_MLEFT;"},
          {"CT", "$IDS_CMBSTP_CTOP;"},
          {"CD", "$IDS_CMBSTP_CNTRDOUBLE;"}},
         {&kNone},
         {"Saddle"}},
        {"HolePunch",
         "$IDS_SETTING_HP;",
         {{"Top", "$IDS_CMBSTP_CTOP;"}, {"Left", "$IDS_CMBSTP_MLEFT;"}},
         {&kNone}},
        {"Folding", "$IDS_SETTING_FOLDING;", {}, {&kNone}},
        {"CustomMargin", "$IDS_STT_MARGIN;:", {}, {&kNone}},
        {"GutterPosition",
         kNoCaption,
         {{"GutterLeft", "$IDS_GUTTER_LEFT;"},
          {"GutterRight", "$IDS_GUTTER_RIGHT;"},
          {"GutterTop", "$IDS_GUTTER_TOP;"},
          {"GutterBottom", "$IDS_GUTTER_BOTTOM;"}}},
        {"GutterEffect",
         kNoCaption,
         {{"ParallelShift", "$IDS_SETTING_PARALLEL_SHIFT;"},
          {"AutoReduction", "$IDS_SETTING_AUTO_REDUCTION;"}}},
        {"Gutter", "$IDS_SETTING_GUTTER_IMAGESHIFT;", {}},
        {"InsertPage", "$IDS_SETTING_INSP;", {}},
        {"InterleavePage", "$IDS_SETTING_INTP;", {}},
        {"_2SidePrinting",
         "$IDS_SETTINGS_2SIDED;",
         {{"LongEdge", "$IDS_CMB2SP_O_TOLEFT;"},
          {"ShortEdge", "$IDS_CMB2SP_O_TOTOP;"},
          {"Booklet", "$IDS_CMBPROFILE_BKLT;"}},
         {&kNone}},
        {"BookletSettingButton", "$IDS_CMBPROFILE_BKLT;", {}},
        {"Nin1",
         "$IDS_SETTING_N_UP;",
         {{"_2in1", "2"}, {"_4in1", "4"}, {"_6in1", "6"}, {"_8in1", "8"}, {"_9in1", "9"}, {"_16in1", "16"}},
         {&kNone}},
        {"Nin1Direction",
         "$IDS_SETTING_DIRECTIONOFPRINT;",
         {{"L2R", "$IDS_CMBDOP_LEFTTORIGHT;"},
          {"R2L", "$IDS_CMBDOP_RIGHTTOLEFT;"},
          {"L2RC", "$IDS_CMBDOP_LEFTTORIGHTBYCOLUMN;"},
          {"R2LC", "$IDS_CMBDOP_RIGHTTOLEFTBYCOLUMN;"}},
         {&kNone}},
        {"Nin1Rotation",
         "$IDS_ST_NUPROTATION;",
         {{"RotateEnabled", "$IDS_ST_NUPROTATION_ENABLED;"},
          {"RotateDisabled", "$IDS_ST_NUPROTATION_DISABLED;"}}},
        {"Nin1Border", "Nup Border", {}, {&kNone}, {"Border"}},
        {"CustomMarginUnit", "$IDS_STT_MARGIN; $IDS_ST_UNITS;", {}, {&kMarginUnits}},
        {"PosterPrint",
         "$IDS_POSTERPRINT;",
         {{"_1x2", "$IDS_POSTER1TO2;"},
          {"_2x2", "$IDS_POSTER2TO2;"},
          {"_3x3", "$IDS_POSTER3TO3;"},
          {"_4x4", "$IDS_POSTER4TO4;"}},
         {&kNone}},
        {"BookletCenterMarginSize", "Booklet Center Margin Size", {}},
        {"BookletCenterMarginUnit", "$XXXX;", {}, {&kMarginUnits}},
        {"BookletCenterMargin", "Booklet Center Margin", {}, {&kNone}},
        {"CarrowLink", "$IDS_CARROW;", {}, {&kOnOff}},
        {"TonerSave", "$IDS_SETTING_TONS;", {}, {&kOnOff}},
        {"NoPrintBlankPages", "$IDS_SETTING_DNPWP;", {}, {&kOnOff}},
        {"LetterHeadPrintMode",
         kOwnName,
         {{"LetterHeadOn", "$IDS_LETTERHEAD_PRINT_ON;"},
          {"LetterHeadEnhance", "$IDS_LETTERHEAD_PRINT_ENHANCED;"}}},
        {"DuplexAdjustment", "$IDS_DUPLEX_PRINT_ADJUSTMENT;", {}, {&kOnOff}},
        {"JobSNMPCommunication",
         "$IDS_SETTING_SNMPCOMM;",
         {{"SNMPCommunication", "$IDS_ON;"}, {"None", "$IDS_SETTING_SNMPCOMM_OFF;"}}},
        {"DepartmentCode", "Department Code", {}},
        {"chk_deptmask", "$IDS_ST_HIDE_DPTC;", {}, {&kOnOff}},
        {"ProjectCode", "Project Code", {}},
        {"CustomPaperSize", "$IDS_CMBPS_CUST_PSIZES;", {}, {&kOnOff}},
        {"OthersImport", "$IDS_DLG_IMPORT;", {}, {&kOnOff}},
        {"IncludeUserdata", "$IDS_SETTING_INC_USERDATA;", {}, {&kOnOff}},
        {"OthersExport", "$IDS_DLG_EXPORT;", {}, {&kOnOff}},
        {"SNMPSETOPT",
         "$IDS_DLG_SNMPSET;",
         {{"rbV1V2", "$IDS_SNMPSET_OPTV1V2;"}, {"rbV3", "$IDS_SNMPSET_OPTV3;"}}},
        {"rbUserIDFiles", kOwnName, {}, {&kOnOff}},
        {"btUserIDFiles", kOwnName, {}, {&kOnOff}},
        {"rbUserNamePassword", kOwnName, {}, {&kOnOff}},
        {"cbProtcols", kOwnName, {{"MD5", "$IDS_SNMPSET_V3ENCRMD5;"}, {"SHA", "$IDS_SNMPSET_V3ENCRSHA;"}}},
        {"cbPrivacyProtcols",
         kOwnName,
         {{"CBC-DES", "$IDS_SNMPSET_CMBDES;"}, {"CFB-AES-128", "$IDS_SNMPSET_CMBAES;"}},
         {&kNone}},
        {"SNMPRestoreDefault", "$XXXX;", {}, {&kOnOff}},
        {"_2SidedPrinting",
         kOwnName,
         {{"ShortEdge", "$IDS_CMB2SP_O_TOTOP;"},
          {"LongEdge", "$IDS_CMB2SP_O_TOLEFT;"},
          {"Booklet", "$IDS_CMBPROFILE_BKLT;"}},
         {&kNone}},
        {"FrontCover", "$IDS_SETTING_UFC;", {}, {&kNone}},
        {"BackCover", "$IDS_SETTING_UBC;", {}, {&kNone}},
        {"Insert", "$IDS_SETTING_INSP;", {}, {&kNone}},
        {"InsertTabPaperManufacturer", kNoCaption, {}, {&kTabPaperMakers}},
        {"Interleave", "$IDS_SETTING_INTP;", {}, {&kNone}},
        {"InterleaveDuplicate", kOwnName, {}, {&kNone}},
        {"FrontCoverPrintStyle", kOwnName, {}, {&kPrintStyles}},
        {"BackCoverPrintStyle", kOwnName, {}, {&kPrintStyles}},
        {"InsertPrintStyle", kOwnName, {}, {&kPrintStyles}},
        {"InsertPaperSource", kOwnName, {}, {&kPaperSources, &kFeederSources}},
        {"BackCoverPaperSource", kOwnName, {}, {&kPaperSources, &kFeederSources}},
        {"FrontCoverPaperSource", kOwnName, {}, {&kPaperSources, &kFeederSources}},
        {"ImageQualityType",
         "$IDS_SETTING_IMQT;",
         {{"General", "$IDS_IMAGE_QUALITY_DEFAULT_GENERAL;"},
          {"Photograph", "$IDS_IMAGE_QUALITY_DEFAULT_PHOTOGRAPH;"},
          {"Presentation", "$IDS_IMAGE_QUALITY_DEFAULT_PRESENTATION;"},
          {"LineArt", "$IDS_IMAGE_QUALITY_DEFAULT_LINE_ART;"},
          {"Advanced", "$IDS_IMAGE_QUALITY_DEFAULT_ADVANCED;"},
          {"custom", "$IDS_STWM_CUSTOM;"}}},
        {"Halftone",
         "Halftone;",
         {{"Auto", "$IDS_COLOR_BALANCE_BASIC_HALFTONE_AUTO;"},
          {"Smooth", "$IDS_COLOR_BALANCE_BASIC_HALFTONE_SMOOTH;"},
          {"Detail", "$IDS_COLOR_BALANCE_BASIC_HALFTONE_DETAIL;"}}},
        {"Smoothing", "$IDS_SETTING_SMOOTHING;", {}, {&kOnOff}},
        {"PrinterDarknessOn", "$IDS_SETTING_PRINTERDARKNESS;", {}, {&kOnOff}},
        {"Resolution",
         "$IDS_SETTINGS_MAXRES;",
         {{"_600dpi", "$IDS_CMBRESO_600DPI;"},
          {"_1200dpi", "$IDS_CMBRESO_1200DPI;"},
          {"_600x1200dpi", "$IDS_CMBRESO_600X1200DPI;"}}},
        {"AllTextBlack", "$IDS_COLOR_SETTINGS_BASIC_USE_BLACK;", {}, {&kOnOff}},
        {"DistinguishThinLines", "$IDS_STIMAGE_QUALITY_D_THIN_LINES;", {}, {&kOnOff}},
        {"PureBlack",
         "$IDS_COLOR_SETTINGS_BASIC_PURE_BLACK;",
         {},
         {&kNone},
         {"Auto", "Text", "Text_Graphics", "Text_Graphics_Images"}},
        {"PureGray", "$IDS_COLOR_SETTINGS_BASIC_PURE_GRAY;", {}, {&kOnOff}},
        {"BlackOverPrint", kOwnName, {}, {&kNone}, {"Text", "Text_Graphics"}},
        {"PostscriptOverPrint", kOwnName, {}, {&kOnOff}},
        {"RedSealMode", kOwnName, {}, {&kOnOff}},
        {"ColourBalanceDetail", kOwnName, {}, {&kOnOff}},
        {"Sharpness", "$XXX", {{"True", "$XXX"}, {"False", "$XXX"}}},
        {"DeviceColourOnly", kOwnName, {}, {&kOnOff}},
        {"RenderingIntent",
         kOwnName,
         {},
         {},
         {"Default", "Perceptual", "Relative", "Saturation", "Absolute"}},
        {"Watermark", kOwnName, {}, {&kNone}},
        {"HSP", kOwnName, {}, {&kNone}},
        {"XXXX", kNoCaption, {}, {}, {"Watermark-Color", "Black", "Non-Black"}},
        {"FirstPageOnly", "$IDS_SETTING_PONFP;", {{"True", "$IDS_ON;"}}},
        {"WatermarkOccurance", "$IDS_SETTING_PRINTPERPAGE;", {{"PerPage", "$IDS_ON;"}}},
        {"OverlayImage", "$IDS_SETTING_USEOI;", {{"MultipleOverlayImage", "$IDS_TWOOVERLAY;"}}, {&kNone}},
        {"OverlaySource", kOwnName, {}, {}, {"FileNames"}},
        {"OverlayOccurance", kOwnName, {{"PerPage", "$IDS_ON;"}, {"None", "Off"}}},
        {"NegativeImage", "$IDS_SETTING_NEGP;", {}, {&kNone}, {"Negative"}},
        {"MirrorImage", "$IDS_SETTING_MIRROR;", {}, {&kNone}},
        {"Rotate180", "$IDS_SETTING_R180D;", {}, {&kNone}},
        {"Rotate180ForA3LD", "$IDS_EFFECT_ROTATE_180_A3_LD;", {}, {&kNone}},
        {"OneTouchShowDlg", "$IDS_SETTING_TEMPLATE_DLG;", {}, {&kOnOff}},
        {"BlankPadding", "    ", {}},
    };
    return table;
}

// Features with a caption of their own name only, besides the colour balance adjustments.
const char* const kNamedOnly[] = {
    "SharpnessValue",         "RgbSrcProfile",       "CmykSrcProfile",        "DestinationProfile",
    "HspSelectedPatternName", "WatermarkText",       "WatermarkTextColour",   "WatermarkTextAngle",
    "WatermarkTextWidth",     "WatermarkTextHeight", "WatermarkTextFontSize", "WatermarkTextTransparency",
    "WatermarkTextOutline",   "WatermarkTextStyle",  "WatermarkTextFont"};
// Features with the caption "$XXXX;" only.
const char* const kUnnamed[] = {"TabPaperExtension",
                                "TabPaperShift",
                                "NumberOfCopiesint",
                                "CustomMarginLeft",
                                "CustomMarginRight",
                                "CustomMarginTop",
                                "CustomMarginBottom",
                                "DepartmentCodeEx",
                                "NickName",
                                "LDAP",
                                "ProjectCodeEx",
                                "InsertTabPaperExtension",
                                "templateNumberOfCopies"};

// The paper types: key, reference, and whether "InsertPaperType" lists it too.
struct PaperType {
    const char* key;
    const char* text;
    bool insert;
};
const PaperType kPaperTypes[] = {
    {"Plain_Auto", "$IDS_CMBPTC_PLAIN1;", true},
    {"Plain", "$IDS_INR_CMBPT_PLAIN;", true},
    {"RecycledPaper", "$IDS_CMBPTC_RECYCLED;", true},
    {"Thick", "$IDS_CMBPTC_THICK;", false},
    {"Thick1", "$IDS_CMBPTC_THICK1;", true},
    {"Thick2", "$IDS_CMBPTC_THICK2;", true},
    {"Thick3", "$IDS_CMBPTC_THICK3;", true},
    {"Thick4", "$IDS_CMBPTC_THICK4;", true},
    {"Thick5", "$IDS_CMBPTC_THICK5;", false},
    {"WaterProof1", "$IDS_CMBPTC_SPECIAL1;", true},
    {"WaterProof2", "$IDS_CMBPTC_SPECIAL2;", true},
    {"WaterProof3", "$IDS_CMBPTC_SPECIAL3;", false},
    {"WaterProof4", "$IDS_CMBPTC_SPECIAL4;", false},
    {"WaterProof5", "$IDS_CMBPTC_SPECIAL5;", false},
    {"WaterProof6", "$IDS_CMBPTC_SPECIAL6;", false},
    {"Transparency", "$IDS_CMBPTC_TRANS;", true},
    {"Plain1", "$IDS_CMBPTC_PLAIN1TYPE;", true},
    {"Plain2", "$IDS_CMBPTC_PLAIN2;", true},
    {"PlainBack", "$IDS_CMBPTC_PLAIN_BACK;", true},
    {"RecycledPaperBack", "$IDS_CMBPTC_RECYCLED_BACK;", true},
    {"ThickBack", "$IDS_CMBPTC_THICK_BACK;", false},
    {"Thick1Back", "$IDS_CMBPTC_THICK1_BACK;", true},
    {"Thick2Back", "$IDS_THICK2_BACK;", true},
    {"Thick3Back", "$IDS_THICK3_BACK;", true},
    {"Thick4Back", "$IDS_CMBPTC_THICK4_BACK;", true},
    {"WaterProof1Back", "$IDS_CMBPTC_SPECIAL1_BACK;", true},
    {"WaterProof2Back", "$IDS_CMBPTC_SPECIAL2_BACK;", true},
    {"WaterProof3Back", "$IDS_CMBPTC_SPECIAL3_BACK;", false},
    {"Tab", "$IDS_CMBPTC_TAB;", true},
    {"Envelope", "$IDS_CMBPTC_ENVELOPE;", true},
    {"EnvelopeBack", "$IDS_CMBPTC_ENVELOPE_BACK;", true},
    {"Thin", "$IDS_CMBPTC_THIN;", true},
    {"ThinBack", "$IDS_CMBPTC_THIN_BACK;", true},
    {"Envelope1", "$IDS_CMBPTC_ENVELOPE1;", false},
    {"Envelope2", "$IDS_CMBPTC_ENVELOPE2;", false},
    {"Envelope3", "$IDS_CMBPTC_ENVELOPE3;", false},
    {"Envelope4", "$IDS_CMBPTC_ENVELOPE4;", false},
    {"UserType1", "$IDS_CMBPTC_USERTYPE1;", false},
    {"UserType2", "$IDS_CMBPTC_USERTYPE2;", false},
    {"UserType3", "$IDS_CMBPTC_USERTYPE3;", false},
    {"UserType4", "$IDS_CMBPTC_USERTYPE4;", false},
    {"UserType5", "$IDS_CMBPTC_USERTYPE5;", false},
};

bool isUserType(const std::string& key) {
    return key.rfind("UserType", 0) == 0;
}

// The weighted form of a reference: "_WGT" before its closing semicolon.
std::string weighted(const std::string& reference) {
    return reference.substr(0, reference.size() - 1) + "_WGT;";
}

} // namespace

void DlgPrintJobSettings::buildLabelTable() {
    for (const Feature& feature : features()) {
        Property& entry = labelTree[feature.name];
        if (feature.caption == kOwnName)
            entry[feature.name] = feature.name;
        else if (feature.caption)
            entry[feature.name] = feature.caption;
        for (const Entries* set : feature.sets)
            for (const Entry& option : *set)
                entry[option.key] = option.text;
        for (const Entry& option : feature.entries)
            entry[option.key] = option.text;
        for (const char* key : feature.themselves)
            entry[key] = key;
    }
    for (const char* name : kColourBalanceSettings)
        labelTree[name][name] = name;
    for (const char* name : kNamedOnly)
        labelTree[name][name] = name;
    for (const char* name : kUnnamed)
        labelTree[name][name] = "$XXXX;";

    Property& insertTypes = labelTree["InsertPaperType"];
    insertTypes["InsertPaperType"] = "InsertPaperType";
    for (const PaperType& type : kPaperTypes)
        if (type.insert)
            insertTypes[type.key] = type.text;

    Property& paperTypes = labelTree["PaperType"];
    paperTypes["PaperType"] = "$IDS_ST_IP_PT;";
    if (getModel()->getValue("CvNModel") == PropertyValue(std::string("True"))) {
        for (const PaperType& type : kPaperTypes)
            if (!isUserType(type.key))
                paperTypes[type.key] = weighted(type.text);
        for (int i = 1; i <= 10; ++i) {
            std::string key = "UserType" + std::to_string(i);
            std::wstring text = widen(settingText(getModelValue(key, PropertyValue(std::string()))));
            if (text.empty()) {
                std::string upper = key;
                text = widen("$IDS_CMBPTC_" + toUpper(upper) + "_WGT;");
            }
            paperTypes[key] = narrow(text);
        }
    } else {
        for (const PaperType& type : kPaperTypes)
            paperTypes[type.key] = type.text;
    }
}

} // namespace Qvist
