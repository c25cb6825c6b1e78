/*
 * Keeps one set of tab paper values per kind in a store and lets the user edit one set in a
 * dialog. Construction fills the store from defaults and files; show then picks the kind,
 * remembers its values, fills the widgets and connects the handlers. The handlers write into the
 * store while the dialog is open, so cancelling has to put the remembered values back, while OK
 * stores the final lengths and passes them to the model. Lengths are held in micrometres
 * throughout and converted only for the boxes. Writing the files is a separate step that OK does
 * not take.
 */
#include "paper/TabPaperDialog.h"

#include "commonleftbox/ControlPanelParent.h"
#include "core/Printer.h"
#include "core/ShipmentCulture.h"
#include "core/TextConv.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"
#include "ui/components/lists/DefaultListData.h"

#include <windows.h>

#include <sstream>
#include <vector>

namespace Qvist {

namespace {

const wchar_t* const kDocument = L"chrome://base/content/dlg_tabpaper.xul";
const char* const kManufacturer = "TabPaperManufacturer";
const char* const kExtension = "TabPaperExtension";
const char* const kShift = "TabPaperShift";
// The unit has two names: this one inside a store node, kModelUnits in the model. Code that copies
// between the two therefore handles it apart from the other three features, whose names agree.
const char* const kUnits = "Units";
const char* const kModelUnits = "TabPaperUnits";
const char* const kCustom = "Custom";
constexpr double kMicrometresPerMilliMeter = 1000;
constexpr double kMicrometresPerInch = 25400;

struct Preset {
    const char* kind;
    const char* manufacturer;
    const char* extension;
    const char* shift;
};

// Lengths are micrometres as text, the form the store holds: 12000 is 12 mm and 12700 is half an
// inch. kDefaults picks rows 0 and 3 by position, so adding or moving rows here means adjusting
// those indexes.
const Preset kPresets[] = {
    {"A4Tab", "KOKUYO-A4-S", "12000", "12000"},
    {"A4Tab", "KING-JIM-A4-S", "12000", "12000"},
    {"A4Tab", "Custom", "13000", "13000"},
    {"LetterTab", "Blanks-USA-Copy-5", "12700", "12700"},
    {"LetterTab", "Blanks-USA-Copy-8", "12700", "12700"},
    {"LetterTab", "Custom", "13000", "13000"},
};

// The default stock of each kind: its first preset.
const Preset kDefaults[] = {kPresets[0], kPresets[3]};

// Limits and step are in the displayed unit, not in micrometres. The shift has no minimum here
// because both callers of applyRanges pass 0 for it.
struct Ranges {
    int places;
    float extensionMin, extensionMax, shiftMax, step;
    const wchar_t* extensionText;
    const wchar_t* shiftText;
};

const Ranges kMilliMeterRanges = {1, 10.0f, 20.0f, 30.0f, 0.1f, L"$IDS_STINSP_MM1;", L"$IDS_STINSP_MM3;"};
// The limits are the millimetre ones cut to three places: 10 / 25.4 is 0.3937 and becomes 0.393,
// 20 / 25.4 is 0.7874 and becomes 0.787.
const Ranges kInchRanges = {3, 0.393f, 0.787f, 1.181f, 0.001f, L"$IDS_STINSP_INCH1;", L"$IDS_STINSP_INCH3;"};

std::string regionalUnit() {
    return isNorthAmericanShipment() ? "Inch" : "MilliMeter";
}

// Six significant digits at most, as the settings have always held them.
std::wstring numberText(double x) {
    std::wostringstream out;
    out << x;
    return out ? out.str() : std::wstring();
}

// 0 for a text that holds no number.
double textNumber(const std::wstring& text) {
    std::wistringstream in(text);
    double x = 0;
    // Reading stops at the first character that cannot belong to the number, so text after a
    // leading number is ignored.
    return (in >> x) ? x : 0;
}

void applyRanges(XUL::FloatTextBox* box, float minimum, float maximum, const Ranges& ranges) {
    if (!box)
        return;
    box->setDecimalPlaces(ranges.places);
    box->setMinimum(minimum);
    box->setMaximum(maximum);
    box->setIncrement(ranges.step);
}

} // namespace

// Loading needs no GUI, so the settings can be used without a parent; show then returns without
// opening anything.
TabPaperDialog::TabPaperDialog(UIHost& host, SmartPtr<XUL::GUI> parent, bool reset)
    : host_(host), parentGUI_(parent), files_(host) {
    loadSettings(reset);
}

TabPaperDialog::~TabPaperDialog() = default;

void TabPaperDialog::writeDefaults() {
    const std::string unit = regionalUnit();
    for (const Preset& preset : kDefaults) {
        Property& node = store_[preset.kind];
        node[kManufacturer] = std::string(preset.manufacturer);
        node[kExtension] = std::string(preset.extension);
        node[kShift] = std::string(preset.shift);
        node[kUnits] = unit;
    }
}

// The defaults go in first in every case, so that a shared file without readable items still
// leaves each kind with a whole set of values.
void TabPaperDialog::loadSettings(bool reset) {
    writeDefaults();
    if (reset)
        return;
    // The job's initial settings are considered only when loadShared gives false. The
    // application's file is read last in both cases, so its values go over whatever came before.
    if (!TabPaperFiles::loadShared(files_.sharedPath(), store_))
        copyInitialSettingsToModel();
    TabPaperFiles::loadApplication(files_.applicationPath(), store_);
}

// A connection to a print server whose user has no settings of its own yet takes the tab paper
// settings the job started with.
void TabPaperDialog::copyInitialSettingsToModel() {
    const Printer printer(settingTextW(host_.getConfig()["orvelle.printer.name"]));
    std::vector<char> buffer;
    // A printer without a server name leaves here before its devmode is asked for. The buffer is
    // only needed for the call; its content is not used.
    if (printer.getServerName().empty() || printer.getDevmode(buffer, DevmodeUser))
        return;
    PropertyManager& model = host_.model()->toPropManager();
    PropertyManager& initial = host_.getInitialSettings();
    // The model has to receive the values first, because copyFromModel below reads them from there
    // and not from the initial settings.
    for (const char* feature : {kManufacturer, kExtension, kShift, kModelUnits})
        model[feature] = static_cast<const PropertyValue&>(initial[feature]);
    copyFromModel(settingText(model["PrintPaperSize"]));
}

// OK changes only the store and the model; the files follow when this is called.
void TabPaperDialog::saveSettings() {
    if (isParentControlPanel(host_, L"tab_basic"))
        TabPaperFiles::saveShared(files_.sharedPath(), store_);
    else
        TabPaperFiles::saveApplication(files_.applicationPath(), store_);
}

void TabPaperDialog::copyFromModel(const std::string& kind) {
    PropertyManager& model = host_.model()->toPropManager();
    Property& node = store_[kind];
    for (const char* feature : {kManufacturer, kExtension, kShift})
        node[feature] = static_cast<const PropertyValue&>(model[feature]);
    const std::string unit = settingText(model[kModelUnits]);
    // "RegionUnits" is resolved to a concrete unit before it is stored, because the dialog
    // compares the stored text with "Inch" and "MilliMeter". On a North American shipment it
    // becomes "Inch".
    node[kUnits] = unit == "RegionUnits" ? regionalUnit() : unit;
}

void TabPaperDialog::show(const std::string& kind) {
    // Has to be set before anything below calls current(), which looks up the store node by this
    // name.
    kind_ = kind;
    dialogGUI_ = parentGUI_ ? parentGUI_->openSubDialog(kDocument) : SmartPtr<XUL::GUI>();
    if (!dialogGUI_)
        return;
    extensionRangeLabel_ = dialogGUI_->findComponent(L"TabExtensionLabel2");
    shiftRangeLabel_ = dialogGUI_->findComponent(L"TabShiftLabel");
    manufacturerList_ = dialogGUI_->findComponent(L"TabPaperManufacturer");
    // The kept length and shown text start afresh on every opening, so nothing from an earlier run
    // can pass for an untouched value.
    extension_ = {dialogGUI_->findComponent(L"TabPaperExtension"), 0, {}};
    shift_ = {dialogGUI_->findComponent(L"TabPaperShift"), 0, {}};
    inchToggle_ = dialogGUI_->findComponent(L"Inch");
    milliMeterToggle_ = dialogGUI_->findComponent(L"MilliMeter");

    if (SmartPtr<XUL::DefaultListData> items = manufacturerList_ ? manufacturerList_->getData() : nullptr) {
        const bool a4 = kind == "A4Tab";
        // Of the first four rows, 0 and 1 are hidden for A4Tab and 2 and 3 for any other kind.
        // Later rows are left as they are, and the size test covers a shorter list.
        for (uint64_t row = 0; row < 4 && row < items->size(); ++row)
            items->setHidden(row, a4 ? row < 2 : row >= 2);
    }
    // Taken before any handler is connected, since the handlers overwrite these store values while
    // the user edits.
    savedManufacturer_ = settingTextW(current(kManufacturer));
    savedShift_ = settingTextW(current(kShift));
    savedExtension_ = settingTextW(current(kExtension));
    savedUnits_ = settingTextW(current(kUnits));

    if (manufacturerList_)
        manufacturerList_->onSelect.connect(this, &TabPaperDialog::onManufacturerChanged);
    updateManufacturerControls();
    fillValues();
    // The toggles are connected only after fillValues has checked one of them, so setting the
    // initial state cannot run a unit switch.
    if (inchToggle_)
        inchToggle_->onClick.connect(this, &TabPaperDialog::onInchSelected);
    if (milliMeterToggle_)
        milliMeterToggle_->onClick.connect(this, &TabPaperDialog::onMilliMeterSelected);
    if (SmartPtr<XUL::SubDialog> root = dialogGUI_->getRoot()) {
        root->accepting.connect(this, &TabPaperDialog::onOk);
        root->cancelling.connect(this, &TabPaperDialog::onCancel);
    }
    dialogGUI_->show();
}

void TabPaperDialog::applyManufacturerPreset(const std::string& manufacturer, const std::string& kind) {
    // "Custom" has a row for each kind too, so choosing it sets both lengths to 13000. A
    // manufacturer without a row for this kind leaves the stored lengths alone.
    for (const Preset& preset : kPresets)
        if (kind == preset.kind && manufacturer == preset.manufacturer) {
            store_[kind][kExtension] = std::string(preset.extension);
            store_[kind][kShift] = std::string(preset.shift);
            return;
        }
}

void TabPaperDialog::updateManufacturerControls() {
    const std::wstring manufacturer = settingTextW(current(kManufacturer));
    if (SmartPtr<XUL::DefaultListData> items = manufacturerList_ ? manufacturerList_->getData() : nullptr)
        for (uint64_t i = 0; i < items->size(); ++i)
            if (items->at(i).getId() == manufacturer) {
                items->setSelectedIndex(i);
                break;
            }
    // Only the extension depends on this: a named stock fixes it, while the shift stays editable
    // for every manufacturer.
    const bool custom = manufacturer == widen(kCustom);
    for (SmartPtr<XUL::Visible> widget :
         {SmartPtr<XUL::Visible>(extension_.box), dialogGUI_->findComponent(L"TabExtensionLabel1"),
          SmartPtr<XUL::Visible>(extensionRangeLabel_)})
        if (widget)
            widget->setEnabled(custom);
}

void TabPaperDialog::fillValues() {
    // Any stored unit other than "MilliMeter" is shown as inches. The ranges are set before the
    // lengths because showLength checks each value against the limits its box has at that moment.
    const bool milliMeters = settingText(current(kUnits)) == "MilliMeter";
    if (XUL::Toggle* toggle = milliMeters ? milliMeterToggle_.get() : inchToggle_.get())
        toggle->setChecked(true);
    if (milliMeters)
        setMilliMeterRanges();
    else
        setInchRanges();
    const double perUnit = milliMeters ? kMicrometresPerMilliMeter : kMicrometresPerInch;
    showLength(extension_, textNumber(settingTextW(current(kExtension))), perUnit);
    showLength(shift_, textNumber(settingTextW(current(kShift))), perUnit);
}

void TabPaperDialog::setMilliMeterRanges() {
    applyRanges(extension_.box.get(), kMilliMeterRanges.extensionMin, kMilliMeterRanges.extensionMax,
                kMilliMeterRanges);
    applyRanges(shift_.box.get(), 0, kMilliMeterRanges.shiftMax, kMilliMeterRanges);
    if (extensionRangeLabel_)
        extensionRangeLabel_->setLabel(kMilliMeterRanges.extensionText);
    if (shiftRangeLabel_)
        shiftRangeLabel_->setLabel(kMilliMeterRanges.shiftText);
}

void TabPaperDialog::setInchRanges() {
    applyRanges(extension_.box.get(), kInchRanges.extensionMin, kInchRanges.extensionMax, kInchRanges);
    applyRanges(shift_.box.get(), 0, kInchRanges.shiftMax, kInchRanges);
    if (extensionRangeLabel_)
        extensionRangeLabel_->setLabel(kInchRanges.extensionText);
    if (shiftRangeLabel_)
        shiftRangeLabel_->setLabel(kInchRanges.shiftText);
}

// The box clamps and rounds what it shows; the length it stands for is kept while the box did
// not have to bring it into range.
void TabPaperDialog::showLength(LengthField& field, double micrometres, double perUnit) {
    if (!field.box)
        return;
    const double shown = micrometres / perUnit;
    field.box->setFloatValue(static_cast<float>(shown));
    // For example, 20000 micrometres is 0.7874 inches, above the limit of 0.787. The kept length
    // then follows the box, about 19990, so that it agrees with what the user sees.
    const bool inRange = shown >= field.box->getMinimum() && shown <= field.box->getMaximum();
    field.micrometres = inRange ? micrometres : field.box->getFloatValue() * perUnit;
    field.shownText = field.box->getValue();
}

// The length as the user left it: the kept one while the box shows what it was given.
double TabPaperDialog::enteredLength(const LengthField& field, double perUnit) const {
    if (!field.box)
        return field.micrometres;
    // Comparing texts avoids rounding loss: 12000 micrometres shows as 0.472 inches, and computing
    // back from the box would give about 11989. perUnit has to belong to the unit the text was
    // shown in.
    if (field.box->getValue() == field.shownText)
        return field.micrometres;
    return field.box->getFloatValue() * perUnit;
}

// Lengths pass from one unit to the other as micrometres. The caller sets the new unit's ranges
// beforehand, since showLength tests against them.
void TabPaperDialog::switchUnit(double fromPerUnit, double toPerUnit) {
    const double extension = enteredLength(extension_, fromPerUnit);
    const double shift = enteredLength(shift_, fromPerUnit);
    showLength(extension_, extension, toPerUnit);
    showLength(shift_, shift, toPerUnit);
}

void TabPaperDialog::onManufacturerChanged(EventArg<XUL::ComboBox> event) {
    SmartPtr<XUL::DefaultListData> items = event.getSender().getData();
    const uint64_t index = static_cast<uint64_t>(event.getVarData());
    // An index of -1 turns into the largest unsigned value in the cast above and is rejected here
    // as well.
    if (!items || index >= items->size())
        return;
    const std::string manufacturer = narrow(items->at(index).getId());
    current(kManufacturer) = manufacturer;
    // The preset goes into the store before fillValues reads it back, so lengths typed earlier
    // give way to those of the new stock.
    applyManufacturerPreset(manufacturer, kind_);
    updateManufacturerControls();
    fillValues();
}

void TabPaperDialog::onInchSelected(EventArg<XUL::Toggle>) {
    // A click on the unit already in use must not convert again: an edited 0.5 inch would be read
    // as 0.5 mm, which is 500 micrometres instead of 12700.
    if (settingText(current(kUnits)) == "Inch")
        return;
    setInchRanges();
    switchUnit(kMicrometresPerMilliMeter, kMicrometresPerInch);
    current(kUnits) = std::string("Inch");
}

void TabPaperDialog::onMilliMeterSelected(EventArg<XUL::Toggle>) {
    if (settingText(current(kUnits)) == "MilliMeter")
        return;
    setMilliMeterRanges();
    switchUnit(kMicrometresPerInch, kMicrometresPerMilliMeter);
    // Stored last, so that the unit in the store changes only once the boxes show the new one.
    current(kUnits) = std::string("MilliMeter");
}

void TabPaperDialog::onOk(XUL::SubDialogEventArg&) {
    // Ends an edit still in progress, which commits the box's text.
    SetFocus(nullptr);
    // The unit comes from the toggle, and a missing inch toggle counts as millimetres. An edited
    // 0.5 with inches checked is stored as 12700.
    const bool inches = inchToggle_ && inchToggle_->isChecked();
    const double perUnit = inches ? kMicrometresPerInch : kMicrometresPerMilliMeter;
    current(kShift) = narrow(numberText(enteredLength(shift_, perUnit)));
    current(kExtension) = narrow(numberText(enteredLength(extension_, perUnit)));
    current(kUnits) = std::string(inches ? "Inch" : "MilliMeter");

    // All four values travel in one transition, so the model gets them together. The unit is added
    // outside the loop because its model name differs from its store name.
    SmartPtr<State::Transition> transition(new State::Transition());
    for (const char* feature : {kManufacturer, kExtension, kShift})
        transition->addValueTransition(feature, static_cast<const PropertyValue&>(current(feature)));
    transition->addValueTransition(kModelUnits, static_cast<const PropertyValue&>(current(kUnits)));
    host_.doTransition(transition, true, true);
}

void TabPaperDialog::onCancel(XUL::SubDialogEventArg&) {
    // Undoes what the manufacturer and unit handlers wrote into the store. The model needs no
    // undoing, because only onOk sends it a transition.
    current(kManufacturer) = narrow(savedManufacturer_);
    current(kShift) = narrow(savedShift_);
    current(kExtension) = narrow(savedExtension_);
    current(kUnits) = narrow(savedUnits_);
}

} // namespace Qvist
