/*
 * Warns about drawers that restrict colour or two-sided printing, relabels the paper type list for
 * printers that show weights, and reads driver margins from the configuration. The warning only
 * informs: it leaves the model and the chosen source as they are. The relabelling walks the list
 * and rewrites the labels in place, going by item ids and model values. The two margin readers
 * share one helper and differ in the paper size setting they look up.
 */
#include "basic/BasicPlugin.h"

#include "core/TextConv.h"
#include "properties/SettingText.h"
#include "services/Localise.h"
#include "ui/components/Toolkit.h"
#include "ui/components/dialogs/MessagePopup.h"
#include "ui/components/lists/DefaultListData.h"

#include <cstdlib>

using namespace Qvist;

namespace {

const wchar_t* const kWeightSuffix = L"_WGT";
const wchar_t* const kUserType = L"UserType";

// The margin of one side as the configuration holds it, in millimetres.
float marginOf(const Property& margins, const std::string& paper, const char* side) {
    const std::string key = paper + "_DriverMargin_" + side;
    if (!margins.exists(key))
        return 0.0f;
    // The stored number is in thousandths of a millimetre: 4230 gives 4.23. Text that is no number
    // counts as 0.
    return static_cast<float>(std::atol(settingText(margins[key]).c_str()) / 1000.0);
}

bool marginsOf(Host& host, const std::string& paper, float& left, float& right, float& top, float& bottom) {
    const PropertyManager& config = host.getConfig();
    // Static, so that the reference below can stay bound to it. Without configured margins the
    // sides are looked up in this empty property and come out as 0.
    static const Property none;
    const Property& margins = config.exists("DriverMargin") ? config["DriverMargin"] : none;
    left = marginOf(margins, paper, "left");
    right = marginOf(margins, paper, "right");
    top = marginOf(margins, paper, "top");
    bottom = marginOf(margins, paper, "bottom");
    return true;
}

// The label of a paper type that is not a user type, for the weight-labelled family or not. A
// label without its closing ";" is not a string id and stays as it is.
std::wstring weightLabel(const std::wstring& label, bool weights) {
    const size_t end = label.find(L';');
    if (end == std::wstring::npos)
        return label;
    const std::wstring suffix = kWeightSuffix;
    // The size test comes first because end - suffix.size() would wrap round for a short label.
    const bool marked =
        end >= suffix.size() && label.compare(end - suffix.size(), suffix.size(), suffix) == 0;
    // With weights, $IDS_A; becomes $IDS_A_WGT;. A label already holding the suffix is left alone,
    // so repeated calls do not add it twice.
    if (weights && label.find(suffix) == std::wstring::npos)
        return label.substr(0, end) + suffix + L";";
    if (!weights && marked)
        return label.substr(0, end - suffix.size()) + L";";
    return label;
}

// Upper-cases a to z only, one code unit at a time.
std::wstring upperAscii(std::wstring text) {
    for (wchar_t& c : text)
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    return text;
}

} // namespace

void BasicPlugin::onPaperSourceSelected(ModelSelectionChange& change) {
    const std::wstring source = settingTextW(change.newValue);
    if (source == L"Auto" || source == L"Bypass")
        return;
    const std::wstring attribute = settingTextW(uiHost().model()->getValue(narrow(source) + "_Attribute"));
    // OneSide_Black carries both limits, so its message gets both lines; Black alone gives only
    // the colour line.
    const bool sides = attribute == L"OneSide" || attribute == L"OneSide_Black";
    const bool colour = attribute == L"Black" || attribute == L"OneSide_Black";
    if (!sides && !colour)
        return;
    SmartPtr<XUL::Toolkit> toolkit = getHost().getToolkit();
    const Services::Localise& localise = toolkit->getLocalise();
    const auto line = [&](const wchar_t* id) { return L"-  " + localise.localiseString(id) + L"\n"; };
    std::wstring message =
        localise.localiseString(L"$IDS_DRAWER_POPUP_ERRORMES_SETTING_NOT_ALLOWED;") + L"\n";
    if (colour)
        message += line(L"$IDS_DRAWER_POPUP_COLOR;");
    if (sides)
        message += line(L"$IDS_DRAWER_POPUP_2_SIDED_PRINTING;");
    message += localise.localiseString(L"$IDS_DRAWER_POPUP_CONFIRM_PRINT_SETTING;");
    SmartPtr<XUL::MessagePopup> popup(new XUL::MessagePopup(
        toolkit, gui->getRoot(), message, localise.localiseString(L"$IDS_DRAWER_POPUP_CONFIRM;"),
        XUL::MessageType::Warning, XUL::ButtonCombination::Ok));
    popup->realise();
}

void BasicPlugin::onCvNModelChanged(ModelSelectionChange& change) {
    if (!paperTypeList)
        return;
    SmartPtr<XUL::DefaultListData> types = paperTypeList->getData();
    if (!types)
        return;
    // A change of another feature counts as no weights and brings the plain labels back.
    const bool weights = change.feature == "CvNModel" && settingIs(change.newValue, "True");
    Model& model = *uiHost().model();
    for (uint64_t i = 0; i < types->size(); ++i) {
        const XUL::ListItem& item = types->at(i);
        const std::wstring id = item.getId();
        const size_t user = id.find(kUserType);
        std::wstring label;
        if (user == std::wstring::npos) {
            label = weightLabel(item.getLabel(), weights);
        } else {
            // With weights, the model text stored under the id from UserType onwards becomes the
            // label. If that is empty, UserType1 gives $IDS_CMBPTC_USERTYPE1_WGT; and without
            // weights it gives $IDS_CMBPTC_USERTYPE1;.
            if (weights)
                label = settingTextW(model.getValue(narrow(id.substr(user))));
            if (label.empty())
                label = L"$IDS_CMBPTC_" + upperAscii(id) + (weights ? L"_WGT;" : L";");
        }
        types->setLabel(i, label);
    }
}

// Results are in millimetres. All four are written on each call and the result is true, which lets
// updatePaperSizeAndScale ignore it.
bool BasicPlugin::getDriverMargins(float& left, float& right, float& top, float& bottom) {
    return marginsOf(getHost(), settingText(uiHost().model()->getValue("PaperSize")), left, right, top,
                     bottom);
}

bool BasicPlugin::getOriginalDriverMargins(float& left, float& right, float& top, float& bottom) {
    return marginsOf(getHost(), settingText(uiHost().model()->getValue("OriginalPaperSize")), left, right,
                     top, bottom);
}
