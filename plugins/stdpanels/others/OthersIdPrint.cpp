// The ID print settings dialog: its choices filled from the settings, the ones the output
// language or the colour mode cannot print hidden, and the settings written back on OK.
#include "others/OthersPlugin.h"

#include "core/TextConv.h"
#include "others/IdPrintFontSize.h"
#include "properties/SettingText.h"
#include "ui/components/lists/DefaultListData.h"

#include <array>
#include <span>

using namespace Qvist;

namespace {

const wchar_t* const kDialog = L"chrome://base/content/dlg_idprintsettings.xul";
const std::array<const char*, 4> kPositions = {"BOTTOMLEFT", "TOPLEFT", "BOTTOMRIGHT", "TOPRIGHT"};
const std::array<const char*, 10> kFonts = {"Helvetica", "AlbertusMT",       "Chicago",      "Eurostile",
                                            "Geneva",    "GillSans",         "LetterGothic", "Monaco",
                                            "Taffy",     "TimesNewRomanPSMT"};
const std::array<const char*, 8> kColours = {"Black", "Grey",     "Red",        "Green",
                                             "Blue",  "LightRed", "LightGreen", "LightBlue"};
// Where "PCLXL" and black-and-white printing end their choices.
constexpr uint64_t kRestrictedChoices = 2;

// The index of `value` in the column; 0 for any other value.
uint64_t indexOf(std::span<const char* const> column, const std::string& value) {
    for (size_t i = 0; i < column.size(); ++i)
        if (value == column[i])
            return i;
    return 0;
}

// The value of the index in the column; the first for an index outside it.
const char* valueAt(std::span<const char* const> column, uint64_t index) {
    return index < column.size() ? column[index] : column[0];
}

SmartPtr<XUL::DefaultListData> itemsOf(const SmartPtr<XUL::ComboBox>& box) {
    return box ? SmartPtr<XUL::DefaultListData>(box->getData()) : nullptr;
}

// Selects the index, after hiding the entries from kRestrictedChoices on when `restricted`.
void choose(XUL::DefaultListData& items, uint64_t index, bool restricted) {
    if (restricted) {
        for (uint64_t i = kRestrictedChoices; i < items.size(); ++i)
            items.setHidden(i, true);
        if (index >= kRestrictedChoices)
            index = 0;
    }
    items.setSelectedIndex(index);
}

} // namespace

struct OthersPlugin::IdPrintControls {
    SmartPtr<XUL::DefaultListData> positions, fonts, colours;
    SmartPtr<XUL::TextBox> size;
};

std::optional<OthersPlugin::IdPrintControls> OthersPlugin::idPrintControls() {
    if (!idPrintDialog)
        return std::nullopt;
    IdPrintControls controls{
        itemsOf(SmartPtr<XUL::ComboBox>(idPrintDialog->findComponent(L"cmb_IDPrintPosition"))),
        itemsOf(SmartPtr<XUL::ComboBox>(idPrintDialog->findComponent(L"cmb_IDPrintFont"))),
        itemsOf(SmartPtr<XUL::ComboBox>(idPrintDialog->findComponent(L"cmb_IDPrintFontColor"))),
        SmartPtr<XUL::TextBox>(idPrintDialog->findComponent(L"txt_FontSize"))};
    if (!controls.positions || !controls.fonts || !controls.colours || !controls.size)
        return std::nullopt;
    return controls;
}

void OthersPlugin::onIDPrintClicked(EventArg<XUL::Button>) {
    SmartPtr<XUL::GUI> hostGui = getHost().getGUI();
    idPrintDialog = hostGui ? hostGui->openSubDialog(kDialog) : nullptr;
    const std::optional<IdPrintControls> controls = idPrintControls();
    if (!controls)
        return;
    choose(*controls->positions, indexOf(kPositions, valueOf("IDPrintPosition")),
           valueOf("OutputPDL") == "PCLXL");
    choose(*controls->fonts, indexOf(kFonts, valueOf("IDPrintFont")), false);
    choose(*controls->colours, indexOf(kColours, valueOf("IDPrintFontColour")),
           valueOf("Color") == "Black-White");
    controls->size->setValue(settingTextW(std::as_const(model().toPropManager())["IDPrintFontSize"]));
    SmartPtr<XUL::SubDialog> root = idPrintDialog->getRoot();
    if (root)
        root->accepting.connect(this, &OthersPlugin::onIDPrintDialogOK);
    idPrintDialog->show();
}

void OthersPlugin::onIDPrintDialogOK(XUL::SubDialogEventArg&) {
    const std::optional<IdPrintControls> controls = idPrintControls();
    if (!controls)
        return;
    SmartPtr<State::Transition> transition(
        new State::Transition("IDPrintPosition", valueAt(kPositions, controls->positions->selectedIndex())));
    transition->addValueTransition("IDPrintFont", valueAt(kFonts, controls->fonts->selectedIndex()));
    transition->addValueTransition("IDPrintFontColour",
                                   valueAt(kColours, controls->colours->selectedIndex()));
    transition->addValueTransition("IDPrintFontSize", idPrintFontSize(narrow(controls->size->getValue())));
    apply(transition);
    model().toPropManager().keep();
    const std::pair<const char*, const char*> shown[] = {
        {"txt_IDPrintPosition", "IDPrintPosition"},
        {"txt_IDPrintFont", "IDPrintFont"},
        {"txt_IDPrintFontSize", "IDPrintFontSize"},
        {"txt_IDPrintFontColor", "IDPrintFontColour"},
    };
    for (const auto& [id, setting] : shown)
        if (SmartPtr<XUL::TextBox> box = find<XUL::TextBox>(widen(id).c_str()))
            box->setValue(widen(valueOf(setting)));
}
