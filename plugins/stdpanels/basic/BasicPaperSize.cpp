/*
 * Keeps the original and print paper sizes, their two lists, the paper source and the automatic
 * zoom consistent. A pick in a list becomes a transition on the model; the change handlers then
 * move the list selection, and defer a correction when the value cannot be shown. A custom size
 * takes two settings, "Custom" plus the form's name, and appears in a list under a prefixed id.
 * Layout, custom size and scaling changes lead to updatePaperSizeAndScale, which reloads the
 * shared customForms and overwrites the scale only while manual scaling is off.
 */
#include "basic/BasicPlugin.h"

#include "core/ShipmentCulture.h"
#include "core/TextConv.h"
#include "forms/Forms.h"
#include "lists/PickedItem.h"
#include "paper/AutoZoom.h"
#include "paper/PaperSources.h"
#include "properties/SettingText.h"
#include "ui/components/lists/DefaultListData.h"

#include <cstdlib>

using namespace Qvist;

namespace {

// Both prefixes must stay four characters long, as the pick handlers cut them off with substr(4).
const wchar_t* const kOriginalPrefix = L"OPS_";
const wchar_t* const kPrintPrefix = L"PPS_";

bool startsWith(const std::wstring& text, const wchar_t* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The id of a custom paper entry of either list.
bool isCustomEntry(const std::wstring& id) {
    return startsWith(id, kOriginalPrefix) || startsWith(id, kPrintPrefix);
}

std::string text(Model& model, const char* feature) {
    return settingText(model.getValue(feature));
}

double millimetres(Model& model, const char* feature) {
    // Settings hold thousandths of a millimetre, so 5000 gives 5.0; text that is no number gives
    // 0.
    return std::atof(text(model, feature).c_str()) / 1000.0;
}

// The index of the first entry that is shown and has the id; none when there is no such entry.
std::optional<uint64_t> shownEntry(XUL::DefaultListData& list, const std::wstring& id) {
    for (uint64_t i = 0; i < list.size(); ++i) {
        const XUL::ListItem& item = list.at(i);
        // The first entry with the id decides: if it is hidden, later ones are not tried.
        if (item.getId() == id)
            return (item.getState() & XUL::StateHidden) ? std::nullopt : std::optional(i);
    }
    return std::nullopt;
}

SmartPtr<State::Transition>
transitionOf(std::initializer_list<std::pair<const char*, PropertyValue>> changes) {
    SmartPtr<State::Transition> transition(new State::Transition());
    for (const auto& [feature, value] : changes)
        transition->addValueTransition(feature, value);
    return transition;
}

const char* defaultPaper() {
    return isNorthAmericanShipment() ? "Letter" : "A4";
}

} // namespace

std::optional<PaperSize> BasicPlugin::paperSizeOf(const std::string& name, bool custom) const {
    // Custom names resolve through paperSizes_, which updatePaperSizeAndScale fills from the
    // printer's forms before it asks.
    return custom ? paperSizes_.custom(name) : PaperSizeTable::standard(name);
}

// Works in three steps: reload the printer's forms, store the dimensions of a custom sheet in use,
// then work out the zoom and store it if scaling is automatic. The forms come first because the
// later lookups by name depend on them.
void BasicPlugin::updatePaperSizeAndScale() {
    UIHost& host = uiHost();
    Model& model = *host.model();
    const std::string print = text(model, "PrintPaperSize");
    const bool printIsOriginal = print == "Original";
    // Original as print size means the sheet takes the document's size, so the document's settings
    // are read instead.
    const std::string inUse = printIsOriginal ? text(model, "OriginalPaperSize") : print;
    customForms = getCustomForms(printer);
    paperSizes_.addCustomForms(customForms);
    if (inUse == "Custom") {
        const std::string feature = printIsOriginal ? "CustomOriginalPaperSize" : "CustomPrintPaperSize";
        const std::wstring name = settingTextW(model.getValue(feature));
        for (const Form& form : customForms)
            if (form.name == name)
                runUserTransition(transitionOf({{(feature + "Width").c_str(), form.width},
                                                {(feature + "Height").c_str(), form.height},
                                                {"CustomPaperSizeWidth", form.width},
                                                {"CustomPaperSizeHeight", form.height}}));
    }
    const bool originalCustom = text(model, "OriginalPaperSize") == "Custom";
    const std::string document =
        originalCustom ? text(model, "CustomOriginalPaperSize") : text(model, "OriginalPaperSize");
    const bool printCustom = print == "Custom";
    const std::string sheet = printCustom ? text(model, "CustomPrintPaperSize") : print;
    const std::string nup = text(model, "Nin1");
    const bool booklet = text(model, "_2SidePrinting") == "Booklet";
    ZoomScales scales;
    // An A4 document on Original or A4, with Nin1 at None and no booklet, needs no zoom and keeps
    // the default scales; A4 on Letter goes through autoZoom. A size that cannot be found also
    // leaves the defaults.
    if ((sheet != "Original" && sheet != document) || nup != "None" || booklet) {
        ZoomLayout layout;
        layout.nup = nup;
        layout.booklet = booklet;
        layout.custom = {millimetres(model, "CustomMarginLeft"), millimetres(model, "CustomMarginRight"),
                         millimetres(model, "CustomMarginTop"), millimetres(model, "CustomMarginBottom")};
        float l, r, t, b;
        // Both calls fill the same four variables, so the first set must be copied before the
        // second call overwrites it.
        getDriverMargins(l, r, t, b);
        layout.sheetDriver = {l, r, t, b};
        getOriginalDriverMargins(l, r, t, b);
        layout.documentDriver = {l, r, t, b};
        const std::optional<PaperSize> documentSize = paperSizeOf(document, originalCustom);
        const std::optional<PaperSize> sheetSize =
            sheet == "Original" ? documentSize : paperSizeOf(sheet, printCustom);
        if (documentSize && sheetSize) {
            layout.document = *documentSize;
            layout.sheet = *sheetSize;
            scales = autoZoom(layout);
        }
    }
    // A manual scale belongs to the user and is not overwritten.
    if (text(model, "ManualScaling") == "None")
        runUserTransition(
            transitionOf({{"CustomSquareScale", scales.square},
                          {"ManualScaleValue", scales.zoom},
                          {"ScaleType", printIsOriginal ? "None" : "ContentSizeToPageImageableSize"}}));
}

void BasicPlugin::onLayoutFeatureChanged(ModelSelectionChange&) {
    updatePaperSizeAndScale();
}

void BasicPlugin::onOriginalPaperSizePicked(EventArg<XUL::ComboBox> event) {
    const std::wstring id = pickedId(event);
    const bool custom = isCustomEntry(id);
    // OPS_Card is stored as Custom with the form name Card; A4 is stored as A4 with an empty form
    // name, which clears an earlier one.
    runUserTransition(transitionOf({{"OriginalPaperSize", custom ? std::wstring(L"Custom") : id},
                                    {"CustomOriginalPaperSize", custom ? id.substr(4) : std::wstring()}}));
}

void BasicPlugin::onPrintPaperSizePicked(EventArg<XUL::ComboBox> event) {
    const std::wstring id = pickedId(event);
    const bool custom = startsWith(id, kPrintPrefix);
    const std::string value = custom ? "Custom" : narrow(id);
    SmartPtr<State::Transition> transition = transitionOf(
        {{"CustomPrintPaperSize", custom ? narrow(id.substr(4)) : std::string()}, {"PrintPaperSize", value}});
    Model& model = *uiHost().model();
    const std::string source = text(model, "PaperSource");
    // With A4 in the selected drawer, picking Letter switches the source to Auto in the same
    // transition.
    if (isDrawerSource(source) && value != text(model, (source + "_PaperSize").c_str()))
        transition->addValueTransition("PaperSource", "Auto");
    runUserTransition(transition);
}

void BasicPlugin::onPaperSizeEnableChanged(ModelEnableChange& change) {
    SmartPtr<XUL::ComboBox> box = gui->findComponent(widen(change.feature));
    SmartPtr<XUL::DefaultListData> list = box ? SmartPtr<XUL::DefaultListData>(box->getData()) : nullptr;
    if (!list)
        return;
    const std::wstring option = settingTextW(change.option);
    for (uint64_t i = 0; i < list->size(); ++i)
        if (list->at(i).getId() == option) {
            list->setHidden(i, !change.enabled);
            break;
        }
    // Custom is one option in the model but can be many entries in a list, so the prefixed entries
    // are shown or hidden with it.
    if (option == L"Custom")
        for (uint64_t i = 0; i < list->size(); ++i)
            if (isCustomEntry(list->at(i).getId()))
                list->setHidden(i, !change.enabled);
}

void BasicPlugin::onOriginalPaperSizeChanged(ModelSelectionChange& change) {
    SmartPtr<XUL::ComboBox> box = gui->findComponent(widen(change.feature));
    SmartPtr<XUL::DefaultListData> list = box ? SmartPtr<XUL::DefaultListData>(box->getData()) : nullptr;
    if (!list)
        return;
    std::wstring wanted = settingTextW(change.newValue);
    if (wanted == L"Custom")
        wanted = kOriginalPrefix + settingTextW(uiHost().model()->getValue("CustomOriginalPaperSize"));
    if (std::optional<uint64_t> entry = shownEntry(*list, wanted)) {
        list->setSelectedIndex(*entry);
        return;
    }
    // A value that is missing or hidden in the list gives way to the default paper, and the form
    // name is cleared with it.
    uiHost().deferTransition(
        transitionOf({{"CustomOriginalPaperSize", std::string()}, {"OriginalPaperSize", defaultPaper()}}));
}

void BasicPlugin::onPrintPaperSizeChanged(ModelSelectionChange& change) {
    SmartPtr<XUL::ComboBox> box = gui->findComponent(widen(change.feature));
    SmartPtr<XUL::DefaultListData> list = box ? SmartPtr<XUL::DefaultListData>(box->getData()) : nullptr;
    if (!list)
        return;
    UIHost& host = uiHost();
    Model& model = *host.model();
    const std::string value = settingText(change.newValue);
    const std::string unrotated = unrotatedPaperName(value);
    // A rotated name is swapped for its unrotated one and nothing else is done for it here: the
    // list and source stay untouched.
    if (unrotated != value) {
        host.deferTransition(transitionOf({{"PrintPaperSize", unrotated}}));
        return;
    }
    std::wstring wanted = widen(value);
    if (value == "Custom")
        wanted = kPrintPrefix + settingTextW(model.getValue("CustomPrintPaperSize"));
    const std::optional<uint64_t> entry = shownEntry(*list, wanted);
    if (entry)
        list->setSelectedIndex(*entry);
    SmartPtr<State::Transition> transition(new State::Transition());
    bool changes = false;
    const std::string source = text(model, "PaperSource");
    // Original names no sheet of its own, so it is not held against the drawer's size.
    if (isDrawerSource(source) && wanted != L"Original" &&
        value != unrotatedPaperName(text(model, (source + "_PaperSize").c_str()))) {
        transition->addValueTransition("PaperSource", "Auto");
        changes = true;
    }
    // Without a visible entry the size falls back to Original, or to a real default sheet for a
    // booklet. The fallback shares one transition with a source change made above.
    if (!entry) {
        transition->addValueTransition("CustomPrintPaperSize", std::string());
        transition->addValueTransition(
            "PrintPaperSize", text(model, "_2SidePrinting") == "Booklet" ? defaultPaper() : "Original");
        changes = true;
    }
    if (changes)
        host.deferTransition(transition);
}

void BasicPlugin::onCustomPaperSizeChanged(ModelSelectionChange& change) {
    const bool original = change.feature == "CustomOriginalPaperSize";
    if (!original && change.feature != "CustomPrintPaperSize")
        return;
    SmartPtr<XUL::ComboBox> box = original ? originalPaperSizeList : printPaperSizeList;
    SmartPtr<XUL::DefaultListData> list = box ? SmartPtr<XUL::DefaultListData>(box->getData()) : nullptr;
    if (!list)
        return;
    if (std::optional<uint64_t> entry =
            shownEntry(*list, (original ? kOriginalPrefix : kPrintPrefix) + settingTextW(change.newValue)))
        list->setSelectedIndex(*entry);
    // This call reloads customForms, so the search below sees the printer's present forms.
    updatePaperSizeAndScale();
    if (!original)
        return;
    const std::wstring name = settingTextW(uiHost().model()->getValue("CustomOriginalPaperSize"));
    for (const Form& form : customForms)
        if (form.name == name)
            uiHost().deferTransition(transitionOf({{"CustomOriginalPaperSizeWidth", form.width},
                                                   {"CustomOriginalPaperSizeHeight", form.height}}));
}

void BasicPlugin::onManualScalingValueEdited(SmartPtr<XUL::TextChangeEventArg> event) {
    // A typed scale sets both values to the same text, whereas the automatic zoom stores two
    // separate results.
    runUserTransition(
        transitionOf({{"CustomSquareScale", event->value}, {"ManualScaleValue", event->value}}));
}

void BasicPlugin::onManualScaleValueChanged(ModelSelectionChange& change) {
    if (SmartPtr<XUL::TextBox> box = gui->findComponent(L"ManualScalingValue"))
        box->setValue(settingTextW(change.newValue));
    // The recalculation writes ManualScaleValue itself; comparing old and new stops the handler
    // from going round again once the value has settled.
    if (text(*uiHost().model(), "ManualScaling") == "None" &&
        settingText(change.oldValue) != settingText(change.newValue))
        updatePaperSizeAndScale();
}

void BasicPlugin::onManualScaleToggled(EventArg<XUL::Toggle> event) {
    const bool manual = event.getSender().isChecked();
    SmartPtr<State::Transition> transition =
        transitionOf({{"ManualScaling", manual ? "ManualScaling" : "None"}});
    if (manual)
        transition->addValueTransition("ScaleType", "CustomSquare");
    runUserTransition(transition);
    // Must follow the transition, because the automatic scale is stored only while ManualScaling
    // reads None.
    if (!manual)
        updatePaperSizeAndScale();
}

void BasicPlugin::onManualScalingChanged(ModelSelectionChange& change) {
    UIHost& host = uiHost();
    Model& model = *host.model();
    const bool manual = settingText(change.newValue) == "ManualScaling";
    if (manualScaleCheck)
        manualScaleCheck->setChecked(manual);
    if (manualScalingValueBox)
        manualScalingValueBox->setEnabled(manual);
    if (!manual) {
        if (printPaperSizeList)
            printPaperSizeList->enable();
        showScale();
        return;
    }
    // Here manual scaling locks the print size to the original one; turning it off enables the
    // list again.
    if (text(model, "ModelSelection") == "Universal" && text(model, "ModelNumber") != "ZVQ") {
        if (printPaperSizeList)
            printPaperSizeList->disable();
        host.deferTransition(transitionOf({{"PrintPaperSize", model.getValue("OriginalPaperSize")}}));
    }
    // 25 is the lowest manual scale: 18, for example, shows as 25, and both scale settings are
    // deferred to 25.
    if (static_cast<int>(model.getValue("ManualScaleValue")) < 25) {
        if (manualScalingValueBox)
            manualScalingValueBox->setValue(L"25");
        host.deferTransition(transitionOf({{"ManualScaleValue", 25}, {"CustomSquareScale", 25}}));
    }
}

void BasicPlugin::onSheetAccepted(EventArg<XUL::TabPanel>) {
    // The dialog is created on demand, so it may be null here.
    if (tabPaperDialog)
        tabPaperDialog->saveSettings();
    updatePaperSizeAndScale();
}
