#include "paper/DlgCustomPaperSizeDetail.h"

#include "core/ShipmentCulture.h"
#include "core/TextConv.h"
#include "forms/Forms.h"
#include "model/UIHost.h"
#include "paper/FormsPrinter.h"
#include "properties/SettingText.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/DefaultListData.h"

#include <qvplatform/Text.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Qvist {

namespace {

const wchar_t* const kConfirmLarge = L"chrome://base/content/dlg_confirmcustom.xul";
constexpr uint64_t kMaxNameLength = 31;
// Sizes beyond these (micrometres) are asked about: the largest the default family takes.
constexpr int32_t kConfirmWidth = 297000;
constexpr int32_t kConfirmHeight = 431800;

} // namespace

std::wstring concreteCustomPaperUnit(SubDialogHelper& dialog) {
    std::wstring unit = settingTextW(dialog.getModelValue("CusPapSizUnit", PropertyValue("")));
    if (unit == L"RegionUnit") {
        unit = isNorthAmericanShipment() ? L"INCH" : L"MM";
        dialog.setModelValue("CusPapSizUnit", PropertyValue(narrow(unit)));
    }
    return unit;
}

DlgCustomPaperSizeDetail::DlgCustomPaperSizeDetail(UIHost& host, SmartPtr<XUL::GUI> parent)
    : SubDialogHelper(L"dlg_custompapersizedetail", host, parent, L"base") {}

DlgCustomPaperSizeDetail::~DlgCustomPaperSizeDetail() = default;

double DlgCustomPaperSizeDetail::parseNumber(const std::wstring& text) {
    std::wistringstream stream(text);
    stream.imbue(std::locale::classic());
    stream.exceptions(std::ios::failbit | std::ios::badbit);
    double value = 0;
    stream >> value;
    return value;
}

int32_t DlgCustomPaperSizeDetail::micrometres(double length, bool inches) {
    return static_cast<int32_t>(std::lround(length * (inches ? 25400.0 : 1000.0)));
}

void DlgCustomPaperSizeDetail::clampToLimits(double& width, double& height) const {
    const double minWidth = inchMode ? limits->getMinWidthInch() : limits->getMinWidthMM();
    const double maxWidth = inchMode ? limits->getMaxWidthInch() : limits->getMaxWidthMM();
    const double minHeight = inchMode ? limits->getMinHeightInch() : limits->getMinHeightMM();
    const double maxHeight = inchMode ? limits->getMaxHeightInch() : limits->getMaxHeightMM();
    width = width > maxWidth ? maxWidth : width < minWidth ? minWidth : width;
    height = height > maxHeight ? maxHeight : height < minHeight ? minHeight : height;
}

void DlgCustomPaperSizeDetail::showSize(double width, double height, bool inches) {
    inchMode = inches;
    clampToLimits(width, height);
    if (widthLabel)
        widthLabel->setLabel(inches ? limits->getWidthRangeTextInch() : limits->getWidthRangeTextMM());
    if (heightLabel)
        heightLabel->setLabel(inches ? limits->getHeightRangeTextInch() : limits->getHeightRangeTextMM());
    const auto fill = [&](SmartPtr<XUL::FloatTextBox>& box, double low, double high, double value) {
        if (!box)
            return;
        box->setDecimalPlaces(inches ? 2 : 1);
        box->setMinimum(static_cast<float>(low));
        box->setMaximum(static_cast<float>(high));
        box->setIncrement(inches ? 0.01f : 0.1f);
        box->setFloatValue(static_cast<float>(value));
    };
    fill(widthBox, inches ? limits->getMinWidthInch() : limits->getMinWidthMM(),
         inches ? limits->getMaxWidthInch() : limits->getMaxWidthMM(), width);
    fill(heightBox, inches ? limits->getMinHeightInch() : limits->getMinHeightMM(),
         inches ? limits->getMaxHeightInch() : limits->getMaxHeightMM(), height);
    if (SmartPtr<XUL::SubDialog> root = getDialog())
        root->resizeWindow();
}

void DlgCustomPaperSizeDetail::showInInches() {
    showSize(form.width / 25400.0, form.height / 25400.0, true);
}

void DlgCustomPaperSizeDetail::showInMillimetres() {
    showSize(form.width / 1000.0, form.height / 1000.0, false);
}

void DlgCustomPaperSizeDetail::preShow() {
    form = Form(L"", 100000, 148000);
    sizeFrozen = false;
    const std::string family = settingText(getModelValue("ModelSelection", PropertyValue("")));
    const std::string variant = settingText(getModelValue("MervaleModel", PropertyValue("")));
    const std::wstring unit = concreteCustomPaperUnit(*this);
    limits = new CustomPaperSizeLimits(family, variant);
    nameBox = find<XUL::TextBox>(L"name");
    widthBox = find<XUL::FloatTextBox>(L"width");
    heightBox = find<XUL::FloatTextBox>(L"height");
    widthLabel = find<XUL::Label>(L"widthLbl");
    heightLabel = find<XUL::Label>(L"heightLbl");
    inchRadio = find<XUL::Toggle>(L"inch");
    mmRadio = find<XUL::Toggle>(L"mm");
    if (unit == L"MM") {
        // The boxes keep the value and step of the document.
        if (mmRadio)
            mmRadio->setChecked(true);
        inchMode = false;
        if (widthLabel)
            widthLabel->setLabel(limits->getWidthRangeTextMM());
        if (heightLabel)
            heightLabel->setLabel(limits->getHeightRangeTextMM());
        for (auto [box, low, high] :
             {std::tuple{widthBox, limits->getMinWidthMM(), limits->getMaxWidthMM()},
              std::tuple{heightBox, limits->getMinHeightMM(), limits->getMaxHeightMM()}})
            if (box) {
                box->setDecimalPlaces(1);
                box->setMinimum(static_cast<float>(low));
                box->setMaximum(static_cast<float>(high));
            }
    } else {
        if (inchRadio)
            inchRadio->setChecked(true);
        showInInches();
    }
    collectExistingNames();
    if (nameBox) {
        nameBox->setMaxLen(kMaxNameLength);
        nameBox->onInput.connect(this, &DlgCustomPaperSizeDetail::onNameChanged);
        setOkDlgButtonEnable(false);
    }
    for (SmartPtr<XUL::FloatTextBox>& box : {std::ref(widthBox), std::ref(heightBox)})
        if (box)
            box->onChange.connect(this, &DlgCustomPaperSizeDetail::onSizeTextChanged);
    if (inchRadio)
        inchRadio->onClick.connect(this, &DlgCustomPaperSizeDetail::onInchSelected);
    if (mmRadio)
        mmRadio->onClick.connect(this, &DlgCustomPaperSizeDetail::onMillimetreSelected);
    getModel()->onSelectionChange("CusPapSizUnit").connect(this, &DlgCustomPaperSizeDetail::onUnitChanged);
}

void DlgCustomPaperSizeDetail::onInchSelected(EventArg<XUL::Toggle>) {
    showInInches();
}

void DlgCustomPaperSizeDetail::onMillimetreSelected(EventArg<XUL::Toggle>) {
    showInMillimetres();
}

void DlgCustomPaperSizeDetail::onUnitChanged(ModelSelectionChange& change) {
    const bool inches = settingIs(change.newValue, "INCH");
    if (inchRadio)
        inchRadio->setChecked(inches);
    if (mmRadio)
        mmRadio->setChecked(!inches);
    if (inches)
        showInInches();
    else
        showInMillimetres();
}

// A text that is no number is left for OK, which refuses it.
void DlgCustomPaperSizeDetail::onSizeTextChanged(SmartPtr<XUL::TextChangeEventArg> event) {
    if (sizeFrozen)
        return;
    double value = 0;
    try {
        value = parseNumber(event->value);
    } catch (const std::ios_base::failure&) {
        return;
    }
    (event->getSender().getId() == L"width" ? form.width : form.height) = micrometres(value, inchMode);
}

void DlgCustomPaperSizeDetail::onNameChanged(SmartPtr<XUL::TextChangeEventArg> event) {
    setOkDlgButtonEnable(!event->value.empty() && isNameUnique(event->value));
}

void DlgCustomPaperSizeDetail::onDoNotShowAgainToggled(EventArg<XUL::Toggle> event) {
    setModelValue("CusDoNotShowDialog", PropertyValue(flagText(event.getSender().isChecked())));
}

bool DlgCustomPaperSizeDetail::isNameUnique(const std::wstring& name) const {
    const std::wstring folded = QvPlatform::foldCase(name);
    for (const std::vector<std::wstring>* names : {&documentSizeNames, &outputSizeNames, &printerFormNames})
        if (std::find(names->begin(), names->end(), folded) != names->end())
            return false;
    return true;
}

void DlgCustomPaperSizeDetail::collectExistingNames() {
    documentSizeNames.clear();
    outputSizeNames.clear();
    printerFormNames.clear();
    SmartPtr<XUL::GUI> pages = getHost().getGUI();
    Services::Localise& localise = getHost().getToolkit()->getLocalise();
    const auto collect = [&](const wchar_t* list, const std::wstring& prefix,
                             std::vector<std::wstring>& names) {
        SmartPtr<XUL::ComboBox> box = pages ? SmartPtr<XUL::ComboBox>(pages->findComponent(list)) : nullptr;
        SmartPtr<XUL::DefaultListData> items = box ? SmartPtr<XUL::DefaultListData>(box->getData()) : nullptr;
        if (!items)
            return;
        // The custom entries are the forms themselves, which the printer's list below holds.
        for (uint64_t i = items->size(); i-- > 0;)
            if (items->at(i).getId().rfind(prefix, 0) != 0)
                names.push_back(QvPlatform::foldCase(localise.localiseString(items->at(i).getLabel())));
    };
    collect(L"OriginalPaperSize", L"OPS_", documentSizeNames);
    collect(L"PrintPaperSize", L"PPS_", outputSizeNames);
    printerFormNames = listPrinterFormNames(formsPrinter(getHost().getConfig()));
}

std::vector<std::wstring> DlgCustomPaperSizeDetail::listPrinterFormNames(Printer printer) const {
    std::vector<std::wstring> names = getFormNames(printer);
    for (std::wstring& name : names)
        name = QvPlatform::foldCase(name);
    return names;
}

bool DlgCustomPaperSizeDetail::onClickOk() {
    double width = 0, height = 0;
    try {
        width = parseNumber(widthBox ? widthBox->getValue() : std::wstring());
        height = parseNumber(heightBox ? heightBox->getValue() : std::wstring());
    } catch (const std::ios_base::failure&) {
        return false;
    }
    // The size is fixed now: the boxes' own commits while the dialog closes change it no more.
    sizeFrozen = true;
    form.name = nameBox ? nameBox->getValue() : std::wstring();
    clampToLimits(width, height);
    if (inchMode) {
        width *= 25.4;
        height *= 25.4;
    }
    if (width > height)
        std::swap(width, height);
    width = std::min(width, limits->getMaxWidthMM());
    height = std::min(height, limits->getMaxHeightMM());
    form.width = micrometres(width, false);
    form.height = micrometres(height, false);
    setModelValue("CusPapSizUnit", PropertyValue(inchMode ? "INCH" : "MM"));
    if ((form.width > kConfirmWidth || form.height > kConfirmHeight) &&
        !settingIs(getModelValue("CusDoNotShowDialog", PropertyValue("")), "True"))
        if (SmartPtr<XUL::GUI> confirm = getGUI()->openSubDialog(kConfirmLarge)) {
            if (SmartPtr<XUL::CheckBox> again = confirm->findComponent(L"DoNotShowAgain"))
                again->onClick.connect(this, &DlgCustomPaperSizeDetail::onDoNotShowAgainToggled);
            confirm->show();
        }
    return true;
}

} // namespace Qvist
