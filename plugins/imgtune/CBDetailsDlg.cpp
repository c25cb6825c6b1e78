#include "CBDetailsDlg.h"

#include "core/Exception.h"
#include "core/TextConv.h"
#include "model/UIHost.h"
#include "properties/PropertyManager.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"
#include "ui/components/Toolkit.h"

#include <cstdlib>

namespace Qvist::XUL {

namespace {

const wchar_t* const kDocument = L"chrome://imagequality/content/dlg_iqbalancedetail.xul";
const wchar_t* const kColours[] = {L"Cyan", L"Magenta", L"Yellow", L"Black"};
const wchar_t* const kRanges[] = {L"Low", L"Mid", L"High"};

bool isBlack(const std::wstring& id) {
    return id.rfind(L"Black", 0) == 0;
}

} // namespace

CBDetailsDlg::CBDetailsDlg(UIHost& host, Property& source, Property& target, SmartPtr<GUI> parentGui,
                           bool monochrome)
    : host_(host), source_(source), target_(target), monochrome_(monochrome) {
    try {
        gui_ = parentGui ? parentGui->openSubDialog(kDocument) : SmartPtr<GUI>();
    } catch (const Exception& e) {
        host_.logWarning("Image quality: the balance details cannot be opened: " + e.repr() + "\n");
        gui_ = nullptr;
    }
    SmartPtr<SubDialog> root = gui_ ? SmartPtr<SubDialog>(gui_->getRoot()) : SmartPtr<SubDialog>();
    if (!root)
        return;
    root->accepting.connect(this, &CBDetailsDlg::onDetailsOK);
    for (const wchar_t* id : {L"incLow", L"incMedium", L"incHigh", L"decLow", L"decMedium", L"decHigh"})
        if (SmartPtr<Button> button = gui_->findComponent(id))
            button->onClick.connect(this, &CBDetailsDlg::userClickedStepRange);
    if (SmartPtr<Button> restore = gui_->findComponent(L"but_iqbd_restoredefaults"))
        restore->onClick.connect(this, &CBDetailsDlg::userClickedRestoreDefaults);
    layoutDetails();
    gui_->show();
}

CBDetailsDlg::~CBDetailsDlg() = default;

SmartPtr<IntegerTextBox> CBDetailsDlg::box(const std::wstring& id) const {
    return SmartPtr<IntegerTextBox>(gui_->findComponent(id));
}

bool CBDetailsDlg::blackWhite() const {
    return settingText(host_.model()->getValue("Color")) == "Black-White";
}

void CBDetailsDlg::layoutDetails() {
    rangeBoxIds_.clear();
    for (const wchar_t* colour : kColours)
        for (const wchar_t* range : kRanges)
            rangeBoxIds_.push_back(std::wstring(colour) + range);
    const auto set = [&](std::initializer_list<const wchar_t*> ids, void (Visible::*how)(bool), bool on) {
        for (const wchar_t* id : ids)
            if (SmartPtr<Visible> widget = gui_->findComponent(id))
                ((*widget).*how)(on);
    };
    if (blackWhite()) {
        set({L"lbl_iqbd_cyan", L"lbl_iqbd_magenta", L"lbl_iqbd_yellow"}, &Visible::setEnabled, false);
        set({L"lbl_iqbd_black"}, &Visible::setEnabled, true);
    }
    const std::initializer_list<const wchar_t*> monoSpacers = {L"mono_img_spacer", L"mono_low_spacer",
                                                               L"mono_mid_spacer", L"mono_high_spacer",
                                                               L"mono_range_spacer"};
    const std::initializer_list<const wchar_t*> colourSpacers = {L"color_img_spacer", L"color_range_spacer"};
    if (monochrome_) {
        set({L"lbl_iqbd_cyan", L"lbl_iqbd_magenta", L"lbl_iqbd_yellow", L"lbl_cyan_range", L"lbl_magenta_range",
             L"lbl_yellow_range", L"img_balancedetail_cyan", L"img_balancedetail_magenta",
             L"img_balancedetail_yellow"},
            &Visible::setVisible, false);
        for (const std::wstring& id : rangeBoxIds_)
            if (!isBlack(id))
                if (SmartPtr<IntegerTextBox> colourBox = box(id))
                    colourBox->setVisible(false);
        set(monoSpacers, &Visible::setVisible, true);
        set(colourSpacers, &Visible::setVisible, false);
    } else {
        set(monoSpacers, &Visible::setVisible, false);
        set(colourSpacers, &Visible::setVisible, true);
    }
    const bool onlyBlack = blackWhite();
    for (const std::wstring& id : rangeBoxIds_) {
        SmartPtr<IntegerTextBox> rangeBox = box(id);
        if (!rangeBox)
            continue;
        if (source_.exists(id))
            rangeBox->setValue(settingTextW(source_[id]));
        else
            rangeBox->setIntValue(0);
        rangeBox->enableSpinnerOnly(true);
        if (onlyBlack && !isBlack(id)) {
            rangeBox->enableSpinnerOnly(false);
            rangeBox->setEnabled(false);
        }
    }
}

void CBDetailsDlg::userClickedStepRange(EventArg<Button> event) {
    const std::wstring id = event.getSender().getId();
    const std::wstring range = id.substr(3) == L"Medium" ? L"Mid" : id.substr(3);
    const bool up = id.rfind(L"inc", 0) == 0;
    const bool onlyBlack = blackWhite();
    for (const wchar_t* colour : kColours) {
        if (onlyBlack && std::wstring(colour) != L"Black")
            continue;
        if (SmartPtr<IntegerTextBox> rangeBox = box(colour + range))
            up ? rangeBox->inc() : rangeBox->dec();
    }
}

void CBDetailsDlg::userClickedRestoreDefaults(EventArg<Button>) {
    PropertyManager defaults;
    try {
        defaults.load(host_.getToolkit()->getURLResolver().resolve(
            std::wstring(L"chrome://imagequality/content/imagequality.xml")));
    } catch (const Exception&) {
        // No defaults document: every box restores 0.
    }
    const std::string name = settingText(source_);
    const Property* entry = std::as_const(defaults).findChild(name);
    for (const std::wstring& id : rangeBoxIds_)
        if (SmartPtr<IntegerTextBox> rangeBox = box(id)) {
            const Property* value = entry ? entry->findChild(narrow(id)) : nullptr;
            rangeBox->setIntValue(value ? std::atoi(settingText(*value).c_str()) : 0);
        }
}

void CBDetailsDlg::onDetailsOK(SubDialogEventArg&) {
    confirmed_ = true;
    SmartPtr<State::Transition> transition(new State::Transition());
    for (const std::wstring& id : rangeBoxIds_)
        if (SmartPtr<IntegerTextBox> rangeBox = box(id)) {
            const std::wstring text = rangeBox->getValue();
            target_[id] = text;
            transition->addValueTransition(narrow(id), PropertyValue(narrow(text)));
        }
    host_.doTransition(transition, true, true);
}

} // namespace Qvist::XUL
