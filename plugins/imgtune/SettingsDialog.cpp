// The settings dialog's construction (documents, controls, connections, savepoint, the colour
// document's initial state), run, the OK step with the overwrite prompt, Cancel and help.
#include "SettingsDialog.h"

#include "core/Exception.h"
#include "core/TextConv.h"
#include "kvtc/snmp/MFPStatus.h"
#include "model/UIHost.h"
#include "profiles/OverwriteProfileDialog.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/tabs/TabPage.h"
#include "ui/components/text/SpinnerTextBox.h"
#include "ui/components/text/TextBox.h"

namespace Qvist::XUL {

namespace {

const wchar_t* const kColourDocument = L"chrome://imagequality/content/dlg_iqsetting.xul";
const wchar_t* const kMonoDocument = L"chrome://imagequality/content/dlg_monoiqsetting.xul";

// The controls of the colour document, in the order they are found.
const std::vector<const wchar_t*> kColourControls = {
    L"SaveSettings", L"ImageQualityName", L"NameLabel", L"ImageQualityType", L"TypeLabel", L"Halftone",
    L"Resolution", L"AllTextBlack", L"DistinguishThinLines", L"PureBlackChk", L"PureGray", L"PureBlackLabel",
    L"PureBlack", L"BlackOverPrintChk", L"PureBlackSeperator", L"RgbSrcProfile", L"CmykSrcProfile",
    L"DestinationProfile", L"DeviceColourOnly", L"RenderingIntent", L"CustRgbSrcProfile", L"srcprinterprofiles",
    L"customizedrgbprofile", L"lblsrcprinterprofiles", L"lblcustomizedrgbprofile", L"lblrgb", L"lblcmyk",
    L"lbldest", L"lblrend", L"imgrgb", L"imgcmyk", L"imgdest", L"sourceprofiles", L"printerprofile",
    L"BlackOverPrintLabel", L"BlackOverPrint", L"BlackOverPrintSeperator", L"PostscriptOverPrint",
    L"PostscriptOverPrintSeperator", L"AutoTrapping", L"RedSealMode", L"RestoreDefaultBasic", L"DecrementAll",
    L"IncrementAll", L"AllLabel", L"CyanLabel", L"CyanText", L"CyanScroll", L"MagentaLabel", L"MagentaText",
    L"MagentaScroll", L"YellowLabel", L"YellowText", L"YellowScroll", L"BlackLabel", L"BlackText",
    L"BlackScroll", L"ColourBalanceDetail", L"ColourBalanceDetailEdit", L"RestoreDefaultBalance", L"Contrast",
    L"ContrastScroll", L"Brightness", L"BrightnessScroll", L"BackgroundAdjustment", L"BackgroundScroll",
    L"SaturationText", L"SaturationScroll", L"SaturationLabel", L"SharpnessOn", L"Sharpness",
    L"SharpnessScroll", L"RestoreDefaultAttributes", L"btn_AdvRestoreDefault", L"btn_AdvUpdate"};

// The controls of the monochrome document.
const std::vector<const wchar_t*> kMonoControls = {
    L"BlackLabel", L"BlackText",  L"BlackScroll", L"ColourBalanceDetail", L"ColourBalanceDetailEdit",
    L"Contrast",   L"ContrastScroll", L"Brightness", L"BrightnessScroll", L"BackgroundAdjustment",
    L"BackgroundScroll", L"SharpnessOn", L"Sharpness", L"SharpnessScroll", L"RestoreDefaultMono"};

// The boxes that run disables and strips of their spinners, which leaves the sliders and buttons
// to change these values. "SharpnessOn" is a toggle and therefore not listed.
const std::vector<const wchar_t*> kColourValueBoxes = {L"CyanText", L"MagentaText", L"YellowText",
                                                       L"BlackText", L"Contrast", L"Brightness",
                                                       L"BackgroundAdjustment", L"SaturationText", L"Sharpness"};
const std::vector<const wchar_t*> kMonoValueBoxes = {L"BlackText", L"Contrast", L"Brightness",
                                                     L"BackgroundAdjustment", L"Sharpness"};
// One slider for each value box, in the same order: "BackgroundAdjustment" goes with
// "BackgroundScroll", "SaturationText" with "SaturationScroll".
const std::vector<const wchar_t*> kColourSliders = {L"CyanScroll", L"MagentaScroll", L"YellowScroll",
                                                    L"BlackScroll", L"ContrastScroll", L"BrightnessScroll",
                                                    L"BackgroundScroll", L"SaturationScroll", L"SharpnessScroll"};
const std::vector<const wchar_t*> kMonoSliders = {L"BlackScroll", L"ContrastScroll", L"BrightnessScroll",
                                                  L"BackgroundScroll", L"SharpnessScroll"};

// The help topic of each page of the colour document by its label as written.
const std::pair<const wchar_t*, const char*> kPageHelp[] = {
    {L"$IDS_COLOR_BALANCE_BASIC_TITLE;", "basic_helpid"},
    {L"$IDS_DLG_COLOR_BALANCE_TITLE;", "color_bal_helpid"},
    {L"$IDS_IMAGE_ATTRIBUTE_TITLE;", "ImageAtr_helpid"}};

bool anyOf(const std::string& value, std::initializer_list<const char*> options) {
    for (const char* option : options)
        if (value == option)
            return true;
    return false;
}

} // namespace

// Each row starts with the id of a combo box and the profile entry that stores its list.
// constructColour goes through the table twice, first to show the stored lists and then to connect
// them.
const SettingsDialog::ProfileList SettingsDialog::kProfileLists[4] = {
    {L"RgbSrcProfile", "RgbSrcProfiles", 1, 0},
    {L"CmykSrcProfile", "CmykSrcProfiles", 2, 1},
    {L"DestinationProfile", "DestinationProfiles", 1, 2},
    {L"CustRgbSrcProfile", "CustRgbSrcProfiles", 1, 3}};

// Does everything short of showing the dialog. If the document cannot be opened, gui_ stays empty
// and run returns {false, false}, so a caller may construct and run without a test in between. The
// host must outlive this object, because the savepoint guard keeps a reference to it and may roll
// back through it on destruction.
SettingsDialog::SettingsDialog(UIHost& host, Property& profile, Property& workingCopy,
                               PropertyManager& pluginSettings, bool adminContext)
    : host_(host), profile_(profile), workingCopy_(workingCopy), pluginSettings_(pluginSettings),
      adminContext_(adminContext), savepoint_(host) {
    // Needed first: it selects the document here and the set of model signals in connectModel.
    monochrome_ = model("MonochromeModel") == "True";
    SmartPtr<GUI> owner = host_.getGUI();
    try {
        gui_ = owner ? owner->openSubDialog(monochrome_ ? kMonoDocument : kColourDocument) : SmartPtr<GUI>();
    } catch (const Exception& e) {
        // A document that fails to open is logged and becomes an empty gui_. Exceptions of types
        // other than Exception still leave the constructor.
        host_.logWarning("Image quality: the settings dialog cannot be opened: " + e.repr() + "\n");
        gui_ = nullptr;
    }
    if (!gui_)
        return;
    if (monochrome_)
        constructMono();
    else
        constructColour();
}

// The guard rolls the model back when the visit ended neither by OK nor by Cancel.
SettingsDialog::~SettingsDialog() = default;

// An id that the document lacks gets no entry in controls_ and is not reported. The lookups that
// connect signals therefore test their result one by one.
void SettingsDialog::findControls(const std::vector<const wchar_t*>& ids) {
    for (const wchar_t* id : ids)
        if (SmartPtr<Visible> found = gui_->findComponent(id))
            controls_[id] = found;
}

// The monochrome visit has no profile name and no saving under a name, so its OK goes to a simpler
// handler. A missing root costs only the three root connections here, while constructColour gives
// up without one.
void SettingsDialog::constructMono() {
    if (SmartPtr<SubDialog> root = gui_->getRoot()) {
        root->helpRequested.connect(this, &SettingsDialog::onMonoHelpClick);
        root->accepting.connect(this, &SettingsDialog::onMonoOKClick);
        root->cancelling.connect(this, &SettingsDialog::onCancelClick);
    }
    findControls(kMonoControls);
    monoList_ = {"Contrast", "Brightness", "BackgroundAdjustment", "SharpnessOn", "Sharpness", "BlackText",
                 "ColourBalanceDetail"};
    for (const wchar_t* id : kMonoValueBoxes)
        if (SmartPtr<TextBox> box = control<TextBox>(id)) {
            box->onChange.connect(this, &SettingsDialog::userChangedValueText);
            box->onInput.connect(this, &SettingsDialog::userChangedValueText);
        }
    for (const wchar_t* id : kMonoSliders)
        if (SmartPtr<ScrollBar> slider = control<ScrollBar>(id))
            slider->onChange.connect(this, &SettingsDialog::userMovedSlider);
    if (SmartPtr<Toggle> detail = control<Toggle>(L"ColourBalanceDetail"))
        detail->onClick.connect(this, &SettingsDialog::userToggledBalanceDetail);
    if (SmartPtr<Button> edit = control<Button>(L"ColourBalanceDetailEdit"))
        edit->onClick.connect(this, &SettingsDialog::userClickedBalanceDetailEdit);
    if (SmartPtr<Toggle> sharpness = control<Toggle>(L"SharpnessOn"))
        sharpness->onClick.connect(this, &SettingsDialog::userToggledSharpness);
    if (SmartPtr<Button> restore = control<Button>(L"RestoreDefaultMono"))
        restore->onClick.connect(this, &SettingsDialog::userClickedRestoreDefaultMono);
    // Taken before run puts the profile's values into the model, so Cancel undoes those values
    // together with the user's changes.
    savepoint_.begin();
    connectModel();
}

// Without a root this returns before the savepoint is taken, and run then shows nothing. Otherwise
// the order is: find the controls, show the stored lists, connect the controls, take the
// savepoint, connect the model and set the initial state.
void SettingsDialog::constructColour() {
    root_ = gui_->getRoot();
    if (!root_)
        return;
    root_->setSelectedPage(0);
    findControls(kColourControls);
    // "AdvancedProfile" is a model feature without a control of that id. It goes with the two
    // radio buttons "srcprinterprofiles" and "customizedrgbprofile": onPreAccept compares its
    // value with the id of the first.
    colourManagementList_ = {"RgbSrcProfile",    "CustRgbSrcProfile", "CmykSrcProfile", "DestinationProfile",
                             "DeviceColourOnly", "AdvancedProfile",   "RenderingIntent"};
    basicList_ = {"SaveSettings",      "ImageQualityName",    "ImageQualityType", "Halftone",
                  "Resolution",        "AllTextBlack",        "DistinguishThinLines",
                  "PureBlackChk",      "PureGray",            "PureBlack",        "BlackOverPrintChk",
                  "BlackOverPrint",    "PostscriptOverPrint", "AutoTrapping",     "RedSealMode"};
    colourBalanceList_ = {"CyanText", "MagentaText", "YellowText", "BlackText", "ColourBalanceDetail"};
    imageAttributeList_ = {"Contrast", "Brightness", "BackgroundAdjustment", "SaturationText", "SharpnessOn",
                           "Sharpness"};
    if (SmartPtr<Visible> save = control(L"SaveSettings"))
        save->setEnabled(host_.model()->getEnabled("SaveSettings", "True"));

    // preAccept passes its handler a panel that can be cancelled, which onPreAccept needs to keep
    // the dialog open after a refused overwrite.
    root_->preAccept.connect(this, &SettingsDialog::onPreAccept);
    root_->cancelling.connect(this, &SettingsDialog::onQueryCancel);
    if (SmartPtr<Toggle> save = control<Toggle>(L"SaveSettings"))
        save->onClick.connect(this, &SettingsDialog::userToggledSaveSettings);
    if (SmartPtr<TextBox> name = control<TextBox>(L"ImageQualityName")) {
        name->onChange.connect(this, &SettingsDialog::userChangedName);
        name->onInput.connect(this, &SettingsDialog::userChangedName);
    }
    for (const wchar_t* id : {L"ImageQualityType", L"Halftone", L"Resolution"})
        if (SmartPtr<ComboBox> combo = control<ComboBox>(id))
            combo->onSelect.connect(this, &SettingsDialog::userChangedSelection);
    for (const wchar_t* id :
         {L"RgbSrcProfile", L"CustRgbSrcProfile", L"CmykSrcProfile", L"DestinationProfile", L"RenderingIntent"})
        if (SmartPtr<ComboBox> combo = control<ComboBox>(id))
            combo->onSelect.connect(this, &SettingsDialog::userChangedColourProfile);
    // The stored lists fill the boxes before their changes are mirrored into the profile.
    for (const ProfileList& list : kProfileLists)
        showStoredProfileList(control<ComboBox>(list.combo), list.node);
    for (const ProfileList& list : kProfileLists)
        connectProfileList(list);

    for (const wchar_t* id : {L"DeviceColourOnly", L"AllTextBlack", L"DistinguishThinLines", L"PureGray",
                              L"PostscriptOverPrint", L"AutoTrapping", L"RedSealMode"})
        if (SmartPtr<Toggle> box = control<Toggle>(id))
            box->onClick.connect(this, &SettingsDialog::userToggledCheckBox);
    for (const wchar_t* id : {L"srcprinterprofiles", L"customizedrgbprofile"})
        if (SmartPtr<Toggle> radio = control<Toggle>(id))
            radio->onClick.connect(this, &SettingsDialog::userToggledProfileSource);
    if (SmartPtr<Toggle> box = control<Toggle>(L"PureBlackChk"))
        box->onClick.connect(this, &SettingsDialog::userToggledPureBlack);
    if (SmartPtr<Toggle> box = control<Toggle>(L"BlackOverPrintChk"))
        box->onClick.connect(this, &SettingsDialog::userToggledBlackOverPrint);
    for (const wchar_t* id : {L"PureBlack", L"BlackOverPrint"})
        if (SmartPtr<ComboBox> combo = control<ComboBox>(id))
            combo->onSelect.connect(this, &SettingsDialog::userChangedSelection);
    // Both step buttons share userClickedStepAll, so the direction has to come from the event
    // argument.
    const std::pair<const wchar_t*, void (SettingsDialog::*)(EventArg<Button>)> buttons[] = {
        {L"RestoreDefaultBasic", &SettingsDialog::userClickedRestoreDefaultBasic},
        {L"DecrementAll", &SettingsDialog::userClickedStepAll},
        {L"IncrementAll", &SettingsDialog::userClickedStepAll},
        {L"ColourBalanceDetailEdit", &SettingsDialog::userClickedBalanceDetailEdit},
        {L"RestoreDefaultBalance", &SettingsDialog::userClickedRestoreDefaultBalance},
        {L"RestoreDefaultAttributes", &SettingsDialog::userClickedRestoreDefaultAttributes},
        {L"btn_AdvRestoreDefault", &SettingsDialog::userClickedAdvRestoreDefault},
        {L"btn_AdvUpdate", &SettingsDialog::userClickedAdvUpdate}};
    for (const auto& [id, handler] : buttons)
        if (SmartPtr<Button> button = control<Button>(id))
            button->onClick.connect(this, handler);
    for (const wchar_t* id : kColourValueBoxes)
        if (SmartPtr<TextBox> box = control<TextBox>(id)) {
            box->onChange.connect(this, &SettingsDialog::userChangedValueText);
            box->onInput.connect(this, &SettingsDialog::userChangedValueText);
        }
    for (const wchar_t* id : kColourSliders)
        if (SmartPtr<ScrollBar> slider = control<ScrollBar>(id))
            slider->onChange.connect(this, &SettingsDialog::userMovedSlider);
    if (SmartPtr<Toggle> detail = control<Toggle>(L"ColourBalanceDetail"))
        detail->onClick.connect(this, &SettingsDialog::userToggledBalanceDetail);
    if (SmartPtr<Toggle> sharpness = control<Toggle>(L"SharpnessOn"))
        sharpness->onClick.connect(this, &SettingsDialog::userToggledSharpness);

    // Precedes setInitialState, so whatever the initial state changes in the model is part of the
    // visit and goes with a rollback.
    savepoint_.begin();
    connectModel();
    root_->helpRequested.connect(this, &SettingsDialog::onHelpClick);
    setInitialState();
}

// Routes model changes to the handlers of this dialog. The monochrome document gets only the
// features it has controls for, which are the two value groups and the one enable change outside
// the colour branches.
void SettingsDialog::connectModel() {
    Model& m = *host_.model();
    using Selection = void (SettingsDialog::*)(ModelSelectionChange&);
    auto onValue = [&](std::initializer_list<const char*> features, Selection handler) {
        for (const char* feature : features)
            m.onSelectionChange(feature).connect(this, handler);
    };
    if (!monochrome_) {
        onValue({"ShowAdvancedProfile"}, &SettingsDialog::onModelShowAdvancedProfileChange);
        onValue({"ImageQualityType", "Halftone", "Resolution"}, &SettingsDialog::onModelComboBoxChange);
        onValue({"SaveSettings", "DeviceColourOnly", "AllTextBlack", "DistinguishThinLines", "PureGray",
                 "PostscriptOverPrint", "AutoTrapping", "RedSealMode"},
                &SettingsDialog::onModelCheckBoxChange);
        onValue({"RgbSrcProfile", "CustRgbSrcProfile", "CmykSrcProfile", "DestinationProfile", "RenderingIntent"},
                &SettingsDialog::onModelColourProfileChange);
        onValue({"AdvancedProfile"}, &SettingsDialog::onModelAdvancedProfileChange);
        // "PureBlack" and "BlackOverPrint" have two handlers each: one of their own, connected
        // first, and the general combo box handler they share with "Halftone" and the others.
        onValue({"PureBlack"}, &SettingsDialog::onModelPureBlackChange);
        onValue({"PureBlack"}, &SettingsDialog::onModelComboBoxChange);
        onValue({"BlackOverPrint"}, &SettingsDialog::onModelBlackOverPrintChange);
        onValue({"BlackOverPrint"}, &SettingsDialog::onModelComboBoxChange);
        onValue({"CyanText", "MagentaText", "YellowText", "Saturation"}, &SettingsDialog::onModelValueChange);
    }
    onValue({"BlackText", "Contrast", "Brightness", "BackgroundAdjustment", "Sharpness"},
            &SettingsDialog::onModelValueChange);
    onValue({"ColourBalanceDetail", "SharpnessOn"}, &SettingsDialog::onModelCheckBoxChange);
    if (!monochrome_) {
        m.onEnableChange("SaveSettings").connect(this, &SettingsDialog::onModelSaveSettingsEnable);
        m.onEnableChange("Resolution").connect(this, &SettingsDialog::onModelResolutionEnable);
        m.onEnableChange("AutoTrapping").connect(this, &SettingsDialog::onModelAutoTrappingEnable);
        m.onEnableChange("PostscriptOverPrint").connect(this, &SettingsDialog::onModelPostscriptOverPrintEnable);
        m.onEnableChange("RedSealMode").connect(this, &SettingsDialog::onModelRedSealModeEnable);
        m.onEnableChange("RedSealModeSupport").connect(this, &SettingsDialog::onModelRedSealModeSupportEnable);
    }
    m.onEnableChange("SharpnessOn").connect(this, &SettingsDialog::onModelSharpnessOnEnable);
}

// ---- Initial state of the colour document ----

bool SettingsDialog::autoTrappingShown() {
    // Two routes lead to a shown box. With "PS" output and a family of the PostScript group, only
    // "Mervale" depends further on its "MervaleModel". In all other cases the last line decides,
    // without regard to the output language.
    const std::string selection = model("ModelSelection");
    const std::string mervale = model("MervaleModel");
    // One of the two age features at "Cv3" is enough to take both "EX-VQ" and "EX-TOLV" out of the
    // PostScript group.
    const bool newAge = model("EX-VQAge") == "Cv3" || model("EX-TOLVAge") == "Cv3";
    const bool psFamily = anyOf(selection, {"Mervale", "Dunmere", "Lomaris", "Corlis"}) ||
                          (anyOf(selection, {"EX-VQ", "EX-TOLV"}) && !newAge);
    // "Mervale" with a "MervaleModel" of "HIGH" shows the box under "PS" and hides it under
    // another language; with "HIGH2" it is shown under both.
    if (model("OutputPDL") == "PS" && psFamily)
        return selection != "Mervale" || anyOf(mervale, {"HIGH", "HIGH2", "LOW", "LOW2"});
    return anyOf(mervale, {"HIGH2", "LOW2"}) || anyOf(selection, {"Corlis", "Lomaris"});
}

bool SettingsDialog::deviceListsReachable() {
    // The model's setting is tested before the status is fetched, so "None" ends the question
    // without asking the host for one.
    if (model("JobSNMPCommunication") == "None")
        return false;
    SmartPtr<MFPStatus> status = host_.getMFPStatus();
    if (!status)
        return false;
    // A port other than "LPR" counts as reachable as it stands; only "LPR" has to prove itself
    // through isResponsive.
    return status->getPortType() != "LPR" || status->isResponsive(false);
}

bool SettingsDialog::deviceListsMissing() {
    // True when the model's index points into a device list of which the profile has no stored
    // copy. An index up to `least` needs no such list: "CmykSrcProfile" at 1 does not count and at
    // 2 does, while the others count from 1.
    auto above = [&](const char* feature, int least, const char* node) {
        // atoi turns empty or non-numeric text into 0, which is above neither limit used here, so
        // an unset feature does not ask for a list.
        return std::atoi(model(feature).c_str()) > least && !profile_.exists(node);
    };
    // With "PCLXL" output only the custom RGB list matters; the other three indices are not looked
    // at.
    if (model("OutputPDL") == "PCLXL")
        return above("CustRgbSrcProfile", 0, "CustRgbSrcProfiles");
    return above("RgbSrcProfile", 0, "RgbSrcProfiles") || above("CmykSrcProfile", 1, "CmykSrcProfiles") ||
           above("DestinationProfile", 0, "DestinationProfiles") ||
           above("CustRgbSrcProfile", 0, "CustRgbSrcProfiles");
}

bool SettingsDialog::redSealSupported() {
    if (model("RedSealModeSupport") == "True")
        return true;
    // The fallback for a model that does not report support itself. It needs a usable port,
    // "EnableRedSeal" at "DefaultOn" and a failed SNMP retrieval, all three together.
    SmartPtr<MFPStatus> status = host_.getMFPStatus();
    // The order keeps the device query for last: isResponsive is asked only when the port name is
    // not ruled out, a status exists and its type is "LPR".
    const bool usablePort = !anyOf(model("PortConnection"), {"LPT", "COM", "FILE", "USB", "IPX", "SPX"}) &&
                            status && (status->getPortType() != "LPR" || status->isResponsive(false));
    return usablePort && model("EnableRedSeal") == "DefaultOn" && model("SNMPRetrievalFailed") == "True";
}

void SettingsDialog::setInitialState() {
    // Where several steps touch one control, the later one wins. "RedSealMode" is first shown and
    // enabled by support and may then be disabled again, so the steps cannot be reordered freely.
    layoutBlackOverPrint();
    setEnabled({L"ImageQualityName", L"NameLabel", L"ImageQualityType", L"TypeLabel"}, false);
    // The driver technology decides between two controls: a "PSCRIPT" driver keeps PostScript
    // overprint and loses the all-black-text box, and any other driver the reverse.
    if (settingText(host_.getConfig()["orvelle.driver.tech"]) != "PSCRIPT") {
        setShown({L"PostscriptOverPrint", L"PostscriptOverPrintSeperator"}, false);
    } else {
        setShown({L"AllTextBlack"}, false);
        setEnabled({L"AllTextBlack"}, false);
    }
    if (control(L"AutoTrapping"))
        setShown({L"AutoTrapping"}, autoTrappingShown());
    layoutColourProfiles();
    updateGroupEnabling("All");
    // An unreachable device turns the update button off and no fetch is tried. A reachable one is
    // asked at once only if the model points into a list that the profile lacks; otherwise the
    // update is left to the button.
    if (!deviceListsReachable())
        setEnabled({L"btn_AdvUpdate"}, false);
    else if (deviceListsMissing())
        refreshDeviceProfileLists();
    const bool redSeal = redSealSupported();
    setShown({L"RedSealMode"}, redSeal);
    setEnabled({L"RedSealMode"}, redSeal);
    // This can only take the box away: a supported red seal stays visible but disabled when
    // "XMLCustomisation" is "false" and the type is not "General".
    if (model("XMLCustomisation") == "false" && model("ImageQualityType") != "General")
        setEnabled({L"RedSealMode"}, false);
    host_.validateFeaturesByAnnotation("dependency", "dlg_iqsetting");
    const std::string colour = model("Color");
    // Saving is off for the two-colour modes and, in "PDC" mode, for the "Universal" model. run
    // has further conditions of its own that turn the same box off.
    if (colour == "Black-White" || colour == "TwinColor" ||
        (settingText(host_.getConfig()["UIMode"]) == "PDC" && model("ModelSelection") == "Universal"))
        setEnabled({L"SaveSettings"}, false);
}

// ---- run ----

std::pair<bool, bool> SettingsDialog::run() {
    // Puts the profile's values into the model as one transition, fits the document to the result
    // and shows it. The first flag returned tells whether the settings were saved under a name,
    // the second whether the dialog was accepted. After a failed construction it returns before
    // the model is touched.
    if (!gui_ || (!monochrome_ && !root_))
        return {false, false};
    SmartPtr<State::Transition> transition(new State::Transition());
    const bool large = largeFamily();
    const bool galwyn = model("GalwynModel") == "True";
    const bool exTolv = model("ModelSelection") == "EX-TOLV";
    // In the large families, trapping that is already on or marked as set in the model outweighs
    // the value stored in the profile, which is replaced by "True" below.
    const bool keepTrapping =
        large && (model("AutoTrappingSetForCvNModel") == "True" || model("AutoTrapping") == "True");
    for (const auto& [name, value] : std::as_const(profile_)) {
        // A "GalwynModel" keeps the model's current values for these four features and takes the
        // rest as stored. The continue also keeps it clear of the two overrides that follow.
        if (galwyn) {
            if (!anyOf(name, {"Halftone", "AllTextBlack", "DistinguishThinLines", "Resolution"}))
                transition->addValueTransition(name, PropertyValue(settingText(value)));
            continue;
        }
        // On "EX-TOLV" the dialog opens at "_600dpi" whatever resolution the profile holds.
        if (name == "Resolution" && exTolv)
            transition->addValueTransition(name, PropertyValue("_600dpi"));
        else if (name == "AutoTrapping" && keepTrapping)
            transition->addValueTransition(name, PropertyValue("True"));
        else
            transition->addValueTransition(name, PropertyValue(settingText(value)));
    }
    apply(transition, true);
    if (monochrome_) {
        for (const wchar_t* id : kMonoValueBoxes)
            if (SmartPtr<SpinnerTextBox> box = control<SpinnerTextBox>(id)) {
                box->hideSpinnerOnly(true);
                box->setEnabled(false);
            }
    } else {
        showProfileName();
        // Read after the transition is applied, so this is the type of the profile being opened,
        // not the one the model had before.
        if (model("ImageQualityType") != "Advanced") {
            root_->removePage(L"tab_iqadvanced");
            // The language comes from the initial device settings, not from the current model.
            // Outside the large families, "PCLXL" there hides the "Advanced" entry too, so the
            // type cannot be chosen when its page is gone.
            if (settingText(host_.getInitialDevSettings()["OutputPDL"]) == "PCLXL" && !large)
                if (SmartPtr<DefaultListData> types = typeItems(); types && hasItem(*types, L"Advanced"))
                    types->setHidden(L"Advanced", true);
        }
        // Without the admin context saving is off whatever the count. With it, both conditions are
        // needed: 26 profiles alone leave the box as setInitialState set it, and so does readOnly
        // with 25.
        if (!adminContext_ || (profileCount() >= 26 && readOnly))
            setEnabled({L"SaveSettings"}, false);
        for (const wchar_t* id : kColourValueBoxes)
            if (SmartPtr<SpinnerTextBox> box = control<SpinnerTextBox>(id)) {
                box->hideSpinnerOnly(true);
                box->setEnabled(false);
            }
        openingType_ = selectedTypeId();
    }
    // The OK handlers set both flags while the dialog is up, so they are read only after show
    // returns.
    gui_->show();
    return {savedAsProfile_, accepted_};
}

// ---- OK, Cancel, help ----

void SettingsDialog::copyModelValuesInto(Property& target, const Property& names) {
    // `names` supplies the keys and its values are ignored, so the caller decides which features
    // are taken over. The target gains entries it did not have.
    for (const auto& [name, ignored] : names) {
        const std::string value = model(name.c_str());
        // An empty text counts as nothing to copy: the target keeps its old value instead of being
        // blanked.
        if (!value.empty())
            target[name] = value;
    }
}

// Takes one of three ways. Saving under a name already in use asks first, then either finishes in
// onOverwriteOK or keeps the dialog open. Saving under a new name fills the working copy, and not
// saving fills the profile itself; these two share the steps at the end.
void SettingsDialog::onPreAccept(SmartPtr<PreAcceptPanel> panel) {
    const std::wstring name = nameText();
    Property* target = &profile_;
    if (isChecked(L"SaveSettings")) {
        // The first entry with exactly this name decides. Entries without "ImageQualityNameText"
        // cannot match.
        for (const auto& [id, other] : std::as_const(profile_.getParent()))
            if (other.exists("ImageQualityNameText") && settingTextW(other["ImageQualityNameText"]) == name) {
                // Reset before the prompt, so that an answer from an earlier attempt in the same
                // visit does not count for this one.
                overwriteConfirmed_ = false;
                SmartPtr<OverwriteProfileDialog> prompt(new OverwriteProfileDialog(host_, gui_));
                if (prompt->profileOverwrite())
                    onOverwriteOK();
                else
                    onOverwriteCancel();
                // The savepoint stays open after a refusal, so the user can change the name and
                // press OK again, or still cancel the whole visit.
                if (!overwriteConfirmed_)
                    panel->cancel();
                // The shared steps are skipped after either answer: a confirmed overwrite has
                // already been copied and committed by onOverwriteOK.
                return;
            }
        workingCopy_["ImageQualityNameText"] = name;
        workingCopy_["readonly"] = "false";
        savedAsProfile_ = true;
        target = &workingCopy_;
    } else {
        // A type chosen in the dialog lasts only when the settings are saved. Otherwise the model
        // returns to the profile's own type before the values are copied, so a profile opened as
        // "Photograph" stays "Photograph".
        const std::string type = settingText(profile_["ImageQualityType"]);
        if (model("ImageQualityType") != type)
            applyOne("ImageQualityType", PropertyValue(type));
        if (type != "Advanced" && settingText(host_.getInitialDevSettings()["OutputPDL"]) == "PCLXL")
            if (SmartPtr<DefaultListData> types = typeItems(); types && hasItem(*types, L"Advanced"))
                types->setState(L"Advanced", StateNormal);
    }
    copyModelValuesInto(*target, workingCopy_);
    // -1 means no custom profile and is kept when "srcprinterprofiles" is chosen or the box is
    // missing. convertPMtoPT reads the value the same way for an "Advanced" type: -1 keeps the
    // separate source and destination settings, 0 gives "DEFAULT".
    int custom = -1;
    if (model("AdvancedProfile") != "srcprinterprofiles")
        if (SmartPtr<ComboBox> combo = control<ComboBox>(L"CustRgbSrcProfile"))
            custom = static_cast<int>(combo->getData()->selectedIndex());
    applyOne("CustRgbSrcProfile", PropertyValue(custom));
    accepted_ = true;
    // Last, so that the index applied just above is committed as well. The guard is closed from
    // here on and its destructor rolls nothing back.
    savepoint_.commit();
}

// A confirmed overwrite keeps the visit's changes like any OK.
void SettingsDialog::onOverwriteOK() {
    // Finishes the visit by itself, because onPreAccept returns right after the prompt: it fills
    // the working copy, sets the three flags and commits.
    const std::wstring name = nameText();
    workingCopy_["ImageQualityNameText"] = name;
    workingCopy_["readonly"] = "false";
    workingCopy_ = PropertyValue(name);
    // The working copy is both the target and the list of names here, so existing entries are
    // assigned during the loop and none is inserted.
    copyModelValuesInto(workingCopy_, workingCopy_);
    overwriteConfirmed_ = true;
    savedAsProfile_ = true;
    accepted_ = true;
    savepoint_.commit();
}

// Leaves the savepoint and the result flags alone; onPreAccept sees the cleared flag and cancels
// the closing.
void SettingsDialog::onOverwriteCancel() {
    overwriteConfirmed_ = false;
}

// Undoes everything since the savepoint, including the values run applied at opening. accepted_ is
// not touched and run returns it as it is.
void SettingsDialog::onQueryCancel(EventArg<TabPanel>) {
    savepoint_.rollback();
}

// The monochrome counterpart of onQueryCancel, separate because a sub-dialog's signal carries
// another argument type.
void SettingsDialog::onCancelClick(SubDialogEventArg&) {
    savepoint_.rollback();
}

// Needs no name and no prompt: the working copy only lends its entry names, and the values go
// straight into the profile. savedAsProfile_ is left unset.
void SettingsDialog::onMonoOKClick(SubDialogEventArg&) {
    copyModelValuesInto(profile_, workingCopy_);
    accepted_ = true;
    savepoint_.commit();
}

// The key is the name of an entry in the plug-in's settings, and the help topic is that entry's
// value.
void SettingsDialog::showHelpTopic(const char* key) {
    host_.showHelp(settingTextW(pluginSettings_["helpfile"]), settingTextW(pluginSettings_[key]));
}

void SettingsDialog::onMonoHelpClick(SubDialogEventArg&) {
    showHelpTopic("mono_color_bal_helpid");
}

// Starts from the advanced page's key, which stays when the selection is out of range or the label
// is not in kPageHelp. Pages are matched by label and not by position, so the page that run may
// remove does not shift the topics of the others.
void SettingsDialog::onHelpClick(EventArg<TabPanel>) {
    const char* key = "Advance_helpid";
    const int selected = root_->getSelectedPage();
    const auto& pages = root_->getPages();
    if (selected >= 0 && static_cast<size_t>(selected) < pages.size())
        for (const auto& [label, topic] : kPageHelp)
            if (pages[static_cast<size_t>(selected)]->getLabel() == label)
                key = topic;
    showHelpTopic(key);
}

} // namespace Qvist::XUL
