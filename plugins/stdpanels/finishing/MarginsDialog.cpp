#include "finishing/MarginsDialog.h"

#include "core/ShipmentCulture.h"
#include "core/TextConv.h"
#include "finishing/DialogDocument.h"
#include "finishing/LengthUnits.h"
#include "finishing/TransitionOf.h"
#include "lists/PickedItem.h"
#include "model/ConfigurationQueries.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "ui/components/Toolkit.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/statics/StaticImage.h"

#include <utility>

namespace Qvist {

namespace {

const wchar_t* const kDocument = L"chrome://base/content/dlg_margin.xul";
const wchar_t* const kConfirmation = L"chrome://base/content/dlg_confirmcustommargin.xul";
const wchar_t* const kBitmaps = L"chrome://base/content/bitmaps/";
// The margin fields' least value while the print area is not extended.
constexpr int kLeastMargin = 4200;

// The gutter and image shift controls, greyed together while there is no gutter.
const wchar_t* const kGutterParts[] = {L"lblGutter",          L"lblImageShift",    L"grpGutterImageShift",
                                       L"lblGutterPosition",  L"lblGutterOffset",  L"lblHorizontalShift",
                                       L"lblVerticalShift",   L"lblPreview",       L"imgGutterPosition",
                                       L"imgShiftHorizontal", L"imgShiftVertical", L"imgGutterPreview",
                                       L"imgShiftHPreview",   L"imgShiftVPreview"};

bool contains(const std::wstring& text, const wchar_t* part) {
    return text.find(part) != std::wstring::npos;
}

// What the user has typed so far as a number: a lone sign or point, or both, counts as 0.
float typedNumber(const std::wstring& text) {
    return text == L"-" || text == L"." || text == L"-." ? 0.0f : wideToFloat(text);
}

} // namespace

MarginsDialog::MarginsDialog(UIHost& host) : host_(host) {
    gui_ = openDialogDocument(*host_.getGUI(), kDocument);
    SmartPtr<XUL::SubDialog> root = gui_ ? SmartPtr<XUL::SubDialog>(gui_->getRoot()) : nullptr;
    if (!root || !findControls())
        return;
    buildPreviewTable();
    connectHandlers();
    if (configFlag(std::as_const(host_.getConfig()), "orvelle.enhance.minimumvoid")) {
        extendPrintArea_ = gui_->findComponent(L"ExtendPrintArea");
        if (extendPrintArea_)
            extendPrintArea_->onClick.connect(this, &MarginsDialog::onExtendPrintAreaToggled);
    } else if (SmartPtr<XUL::Visible> control = gui_->findComponent(L"ExtendPrintArea")) {
        control->hide();
    }
    if (SmartPtr<XUL::Button> defaults = gui_->findComponent(L"btn_MarginDetailDefault"))
        defaults->onClick.connect(this, &MarginsDialog::onDefaultClicked);
    root->accepting.connect(this, &MarginsDialog::onOk);
    root->cancelling.connect(this, &MarginsDialog::onCancel);
    host_.modelSavepoint();
    host_.validateFeaturesByAnnotation("dependency", "dlg_margins");
    gui_->show();
}

MarginsDialog::~MarginsDialog() = default;

// A document without one of the fields is not shown: the dialog would edit part of its features.
bool MarginsDialog::findControls() {
    left_ = gui_->findComponent(L"CustomMarginLeft");
    right_ = gui_->findComponent(L"CustomMarginRight");
    top_ = gui_->findComponent(L"CustomMarginTop");
    bottom_ = gui_->findComponent(L"CustomMarginBottom");
    inch_ = gui_->findComponent(L"inch");
    mm_ = gui_->findComponent(L"mm");
    leftRange_ = gui_->findComponent(L"txt_MarginLeft");
    rightRange_ = gui_->findComponent(L"txt_MarginRight");
    topRange_ = gui_->findComponent(L"txt_MarginTop");
    bottomRange_ = gui_->findComponent(L"txt_MarginBottom");
    gutterOffset_ = gui_->findComponent(L"GutterOffset");
    gutterPosition_ = gui_->findComponent(L"GutterPosition");
    parallelShift_ = gui_->findComponent(L"ParallelShift");
    autoReduction_ = gui_->findComponent(L"AutoReduction");
    shiftHorizontal_ = gui_->findComponent(L"ImageShiftHorizontal");
    shiftVertical_ = gui_->findComponent(L"ImageShiftVertical");
    gutterRange_ = gui_->findComponent(L"txt_GutterOffset");
    shiftHorizontalRange_ = gui_->findComponent(L"txt_ImageShiftHorizontal");
    shiftVerticalRange_ = gui_->findComponent(L"txt_ImageShiftVertical");
    for (XUL::FloatTextBox* box : numberFields())
        if (!box)
            return false;
    return inch_ && mm_ && leftRange_ && rightRange_ && topRange_ && bottomRange_ && gutterPosition_ &&
           parallelShift_ && autoReduction_ && gutterRange_ && shiftHorizontalRange_ && shiftVerticalRange_;
}

std::array<XUL::FloatTextBox*, 7> MarginsDialog::numberFields() const {
    return {left_.get(),         right_.get(),           top_.get(),          bottom_.get(),
            gutterOffset_.get(), shiftHorizontal_.get(), shiftVertical_.get()};
}

void MarginsDialog::connectHandlers() {
    SmartPtr<Model> model = host_.model();
    model->onSelectionChange("CustomMarginUnit").connect(this, &MarginsDialog::onMarginUnitChanged);
    model->onSelectionChange("ExtendPrintArea").connect(this, &MarginsDialog::onExtendPrintAreaChanged);
    model->onSelectionChange("GutterPosition").connect(this, &MarginsDialog::onGutterPositionChanged);
    model->onSelectionChange("GutterEffect").connect(this, &MarginsDialog::onGutterEffectChanged);
    for (const char* feature :
         {"GutterPosition", "GutterEffect", "GutterOffset", "ImageShiftHorizontal", "ImageShiftVertical"})
        model->onSelectionChange(feature).connect(this, &MarginsDialog::updatePreview);
    model->onSelectionChange("Gutter").connect(this, &MarginsDialog::onGutterChanged);

    for (XUL::FloatTextBox* box : numberFields())
        box->onChange.connect(this, &MarginsDialog::onFieldCommitted);
    left_->onInput.connect(this, &MarginsDialog::onLeftMarginTyped);
    shiftHorizontal_->onInput.connect(this, &MarginsDialog::onImageShiftTyped);
    shiftVertical_->onInput.connect(this, &MarginsDialog::onImageShiftTyped);
    inch_->onClick.connect(this, &MarginsDialog::onUnitSelected);
    mm_->onClick.connect(this, &MarginsDialog::onUnitSelected);
    parallelShift_->onClick.connect(this, &MarginsDialog::onGutterEffectSelected);
    autoReduction_->onClick.connect(this, &MarginsDialog::onGutterEffectSelected);
    gutterPosition_->onSelect.connect(this, &MarginsDialog::onGutterPositionSelected);
}

void MarginsDialog::buildPreviewTable() {
    const std::pair<const char*, const char*> positions[] = {
        {"GutterLeft", "L"}, {"GutterRight", "R"}, {"GutterTop", "T"}, {"GutterBottom", "B"}};
    pictures_["GutterZero"]["ParallelShift"] = "GIPre_None.bmp";
    pictures_["GutterZero"]["AutoReduction"] = "GIPre_None.bmp";
    for (const auto& [position, letter] : positions) {
        pictures_[position]["ParallelShift"] = std::string("GIPre_PS_") + letter + ".bmp";
        pictures_[position]["AutoReduction"] = std::string("GIPre_AR_") + letter + ".bmp";
    }
    pictures_["ISHZero"] = "red.bmp";
    pictures_["ISHNegative"] = "GIPre_H_Minus.bmp";
    pictures_["ISHPositive"] = "GIPre_H_Plus.bmp";
    pictures_["ISVZero"] = "red.bmp";
    pictures_["ISVNegative"] = "GIPre_V_Minus.bmp";
    pictures_["ISVPositive"] = "GIPre_V_Plus.bmp";
}

std::string MarginsDialog::picture(const std::string& key, const std::string& effect) {
    if (!pictures_.exists(key))
        return std::string();
    Property& entry = pictures_[key];
    if (effect.empty())
        return settingText(entry);
    return entry.exists(effect) ? settingText(entry[effect]) : std::string();
}

std::string MarginsDialog::text(const std::string& feature) const {
    return settingText(host_.model()->getValue(feature));
}

void MarginsDialog::run(const std::string& feature, const PropertyValue& value) {
    host_.doTransition(transitionOf({{feature.c_str(), value}}), false, true);
}

void MarginsDialog::resizeRoot() {
    gui_->getRoot()->resizeWindow();
}

void MarginsDialog::applyMarginUnit(const std::string& unit) {
    if (unit != "INCH" && unit != "MM")
        return;
    const bool inches = unit == "INCH";
    (inches ? inch_ : mm_)->setChecked(true);
    for (XUL::FloatTextBox* box : {left_.get(), right_.get(), top_.get(), bottom_.get()})
        inches ? setupInchField(*box) : setupMmField(*box);
    const bool extended = text("ExtendPrintArea") == "True";
    const wchar_t* range = inches ? (extended ? L"$IDS_STT_EXTEND_INCH;" : L"$IDS_STT_INCH;")
                                  : (extended ? L"$IDS_STT_EXTEND_MM;" : L"$IDS_STT_MM;");
    for (XUL::Label* label : {leftRange_.get(), rightRange_.get(), topRange_.get(), bottomRange_.get()})
        label->setLabel(range);
}

void MarginsDialog::applyGutterUnit(const std::string& unit) {
    if (unit != "INCH" && unit != "MM")
        return;
    const bool inches = unit == "INCH";
    inches ? setupInchField(*gutterOffset_) : setupMmField(*gutterOffset_);
    gutterRange_->setLabel(inches ? L"$IDS_GO_INCH;" : L"$IDS_GO_MM;");
}

void MarginsDialog::applyImageShiftUnit(const std::string& unit) {
    if (unit != "INCH" && unit != "MM")
        return;
    const bool inches = unit == "INCH";
    for (XUL::FloatTextBox* box : {shiftHorizontal_.get(), shiftVertical_.get()})
        inches ? setupInchField(*box) : setupMmField(*box);
    for (XUL::Label* label : {shiftHorizontalRange_.get(), shiftVerticalRange_.get()})
        label->setLabel(inches ? L"$IDS_IS_INCH;" : L"$IDS_IS_MM;");
}

void MarginsDialog::setupInchField(XUL::FloatTextBox& box) {
    setupField(box, true);
}

void MarginsDialog::setupMmField(XUL::FloatTextBox& box) {
    setupField(box, false);
}

// The field's id names its feature and its kind: a margin, an image shift or the gutter width.
void MarginsDialog::setupField(XUL::FloatTextBox& box, bool inches) {
    const std::wstring id = box.getId();
    const std::string feature = narrow(id);
    double value = host_.model()->getValue(feature);
    box.setDecimalPlaces(inches ? 2 : 1);
    const float limit = inches ? 3.94f : 100.0f;
    if (contains(id, L"CustomMargin")) {
        if (text("ExtendPrintArea") == "True") {
            box.setMinimum(0);
        } else {
            if (value < kLeastMargin) {
                value = kLeastMargin;
                run(feature, kLeastMargin);
            }
            box.setMinimum(inches ? 0.17f : 4.2f);
        }
    } else if (contains(id, L"ImageShift")) {
        box.setMinimum(-limit);
    } else if (contains(id, L"Gutter")) {
        box.setMinimum(0);
    }
    box.setMaximum(limit);
    box.setIncrement(inches ? 0.01f : 0.1f);
    box.setFloatValue(static_cast<float>(shownLength(value, inches)));
}

void MarginsDialog::onMarginUnitChanged(ModelSelectionChange& change) {
    const std::string unit = settingText(change.newValue);
    if (unit == "RegionUnit") {
        run("CustomMarginUnit", resolvedRegionUnit());
        return;
    }
    applyMarginUnit(unit);
    applyGutterUnit(unit);
    applyImageShiftUnit(unit);
    resizeRoot();
}

void MarginsDialog::onExtendPrintAreaChanged(ModelSelectionChange& change) {
    SmartPtr<XUL::Toggle> control = gui_->findComponent(widen(change.feature));
    if (!control)
        return;
    control->setChecked(settingText(change.newValue) == "True");
    const std::string unit = text("CustomMarginUnit");
    if (unit == "INCH" || unit == "MM") {
        applyMarginUnit(unit);
        applyGutterUnit(unit);
        applyImageShiftUnit(unit);
    }
    resizeRoot();
}

void MarginsDialog::onGutterPositionChanged(ModelSelectionChange& change) {
    const std::wstring position = settingTextW(change.newValue);
    const std::pair<const wchar_t*, const char*> images[] = {{L"GutterLeft", "3106_GL.bmp"},
                                                             {L"GutterRight", "3106_GR.bmp"},
                                                             {L"GutterTop", "3106_GT.bmp"},
                                                             {L"GutterBottom", "3106_GB.bmp"}};
    for (const auto& [name, file] : images)
        if (position == name)
            showPicture(L"imgGutterPosition", file);
    SmartPtr<XUL::DefaultListData> items = gutterPosition_->getData();
    for (uint64_t i = 0; items && i < items->size(); ++i) {
        if (items->at(i).getId() != position)
            continue;
        XUL::ListItemState state = XUL::StateNormal;
        items->getState(i, state);
        if ((state & XUL::StateHidden) == 0)
            items->setSelectedIndex(i);
        return;
    }
}

void MarginsDialog::onGutterEffectChanged(ModelSelectionChange& change) {
    (settingText(change.newValue) == "ParallelShift" ? parallelShift_ : autoReduction_)->setChecked(true);
}

bool MarginsDialog::showPicture(const wchar_t* image, const std::string& file) {
    SmartPtr<XUL::StaticImage> widget = gui_->findComponent(image);
    if (!widget)
        return false;
    if (SmartPtr<Image> loaded = host_.getToolkit()->loadImage(kBitmaps + widen(file)))
        widget->setImage(loaded);
    return true;
}

void MarginsDialog::updatePreview(ModelSelectionChange&) {
    const std::string position =
        static_cast<int>(host_.model()->getValue("GutterOffset")) < 1 ? "GutterZero" : text("GutterPosition");
    const auto direction = [&](const char* feature, const std::string& prefix) {
        const double shift = host_.model()->getValue(feature);
        return prefix + (shift == 0 ? "Zero" : shift > 0 ? "Positive" : "Negative");
    };
    const std::string gutter = picture(position, text("GutterEffect"));
    const std::string vertical = picture(direction("ImageShiftVertical", "ISV"));
    const std::string horizontal = picture(direction("ImageShiftHorizontal", "ISH"));
    if (!gutter.empty() && !showPicture(L"imgGutterPreview", gutter))
        return;
    if (!vertical.empty() && !showPicture(L"imgShiftVPreview", vertical))
        return;
    if (!horizontal.empty() && !showPicture(L"imgShiftHPreview", horizontal))
        return;
    if (SmartPtr<XUL::Visible> stack = gui_->findComponent(L"stackGutterPreview"))
        stack->forceWindowRedraw();
}

// Without a gutter the gutter and shift controls stay grey for the rest of the visit.
void MarginsDialog::onGutterChanged(ModelSelectionChange& change) {
    if (settingText(change.newValue) != "None")
        return;
    for (XUL::Visible* control :
         {static_cast<XUL::Visible*>(gutterOffset_.get()), static_cast<XUL::Visible*>(gutterPosition_.get()),
          static_cast<XUL::Visible*>(parallelShift_.get()), static_cast<XUL::Visible*>(autoReduction_.get()),
          static_cast<XUL::Visible*>(shiftHorizontal_.get()),
          static_cast<XUL::Visible*>(shiftVertical_.get()), static_cast<XUL::Visible*>(gutterRange_.get()),
          static_cast<XUL::Visible*>(shiftHorizontalRange_.get()),
          static_cast<XUL::Visible*>(shiftVerticalRange_.get())})
        control->setEnabled(false);
    for (const wchar_t* id : kGutterParts)
        if (SmartPtr<XUL::Visible> part = gui_->findComponent(id))
            part->setEnabled(false);
    for (const wchar_t* id : {L"imgShiftHPreview", L"imgShiftVPreview"})
        if (SmartPtr<XUL::Visible> preview = gui_->findComponent(id))
            preview->hide();
}

// A left margin the user only passed through keeps its value: its field may show a rounded
// or clamped number (0.17 inch for 4200 micrometres) that is not to be stored. Typing and the
// spinner's steps, which the box announces as typing, let the next commit through.
void MarginsDialog::onFieldCommitted(SmartPtr<XUL::TextChangeEventArg> event) {
    const std::wstring id = event->getSender().getId();
    if (id == L"CustomMarginLeft" && !leftMarginTyped_)
        return;
    const bool inches = text("CustomMarginUnit") == "INCH";
    run(narrow(id), micrometresOf(double(wideToFloat(event->value)), inches));
    leftMarginTyped_ = false;
}

void MarginsDialog::onLeftMarginTyped(SmartPtr<XUL::TextChangeEventArg>) {
    leftMarginTyped_ = true;
}

// Below the least shift the last character goes; a text still below it is refused.
void MarginsDialog::onImageShiftTyped(SmartPtr<XUL::TextChangeEventArg> event) {
    const float minimum = wideToFloat(event->getSender().getAttribute(L"min"));
    std::wstring& typed = event->value;
    if (minimum >= 0 || typed.empty() || typedNumber(typed) >= minimum)
        return;
    typed.pop_back();
    if (!typed.empty() && typedNumber(typed) < minimum)
        event->cancel();
}

void MarginsDialog::onUnitSelected(EventArg<XUL::Toggle> event) {
    run("CustomMarginUnit", event.getSender().getId() == L"mm" ? "MM" : "INCH");
}

void MarginsDialog::onGutterEffectSelected(EventArg<XUL::Toggle> event) {
    run("GutterEffect", event.getSender().getId());
}

void MarginsDialog::onGutterPositionSelected(EventArg<XUL::ComboBox> event) {
    run(narrow(event.getSender().getId()), pickedId(event));
}

// Extending the print area asks the user to confirm that the printer may not reach the edges;
// the answer is not read.
void MarginsDialog::onExtendPrintAreaToggled(EventArg<XUL::Toggle> event) {
    const bool extended = event.getSender().isChecked();
    run(narrow(event.getSender().getId()), extended ? "True" : "False");
    if (!extended)
        return;
    if (SmartPtr<XUL::GUI> confirmation = openDialogDocument(*gui_, kConfirmation))
        confirmation->show();
}

void MarginsDialog::onDefaultClicked(EventArg<XUL::Button>) {
    host_.setDefaultsV2("custom_margins", true);
}

void MarginsDialog::onOk(XUL::SubDialogEventArg&) {
    host_.modelCommit();
}

// Every handler goes before the rollback: its own changes must not resolve the unit or lift a
// margin again, and the fields, which commit once more as the dialog closes, reach the model no more.
void MarginsDialog::onCancel(XUL::SubDialogEventArg&) {
    disconnectAll();
    host_.modelRollback();
}

} // namespace Qvist
