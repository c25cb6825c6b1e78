#include "DocumentSheet.h"

#include "PrinterUI.h"
#include "SheetLife.h"

#include "core/ShipmentCulture.h"
#include "core/TextConv.h"
#include "devmode/Devmode.h"
#include "kvtc/snmp/DevicePorts.h"
#include "kvtc/snmp/SNMPSettings.h"
#include "model/ConfigurationQueries.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "pwdutils/PWdUtilHelper.h"

#include <windows.h>

#include <memory>
#include <utility>

namespace Qvist {

namespace {

// The device settings whose values the sheet takes over the DEVMODE's.
const char* const kDeviceOverrides[] = {"OverrideDPS", "LargePaperSizeSupportInOPS"};
// The paper sources that name no drawer of the device settings.
const char* const kSourcesWithoutDrawer[] = {"Auto", "Bypass"};

std::string textOf(const PropertyManager& settings, const char* name) {
    return settings.exists(name) ? settingText(settings[name]) : std::string();
}

} // namespace

std::wstring DocumentSheet::hostKey() {
    return std::to_wstring(GetCurrentThreadId()) + L"_UI";
}

DocumentSheet::DocumentSheet(PROPSHEETUI_INFO& info, OEMUIPSPARAM& param, IPrintCoreHelper* core)
    : info_(info), param_(param), core_(core),
      holder_(UIHost::acquire(Printer(param.hPrinter, false), hostKey())), host_(*holder_->get()) {
    info_.Result = CPSUI_OK;
    const PropertyManager& settings = config();
    printer_ = Printer(settingTextW(settings["orvelle.printer.name"]));
    userFolder_ = File(settingTextW(settings["orvelle.user.path"]));
    const std::wstring name = printer_.getPrinterName();
    host_.getInitialSettings()["orvelle.printer.name"] = name;
    modelSettings()["orvelle.printer.name"] = name;
}

PropertyManager& DocumentSheet::config() const {
    return host_.getConfig();
}

PropertyManager& DocumentSheet::modelSettings() const {
    return host_.model()->toPropManager();
}

void DocumentSheet::run(SmartPtr<State::Transition> transition) const {
    host_.doTransition(std::move(transition), false, true);
}

HRESULT DocumentSheet::init() {
    PropertyManager& devSettings = host_.getInitialDevSettings();
    PropertyManager& initial = host_.getInitialSettings();
    host_.updateFennickCustomisation(true);
    host_.setDefaultModel(modelSettings());
    for (const char* name : kDeviceOverrides)
        if (std::as_const(devSettings).exists(name))
            initial[name] = std::as_const(devSettings)[name];
    host_.devmode()->readFrom(param_.pPublicDM, static_cast<KestDevMode*>(param_.pOEMDM), core_, initial);
    PWdUtilHelper::make(printer_, userFolder_)->toProperty(devSettings, modelSettings());
    host_.setPropSheetHandle(info_.hComPropSheet);
    host_.setPropSheetFuntionPtr(info_.pfnComPropSheet);

    const std::string postcard = textOf(initial, "ThickPaperTypeForPostcard");
    takeDrawerPaper();
    SmartPtr<State::Transition> settings = settingsTransition(initial);
    host_.initShipmentCulture(settings);
    run(settings);
    if (postcard == "False") {
        const std::string thick = settingText(host_.model()->getValue("ThickPaperTypeForPostcard"));
        if (thick != "False")
            run(SmartPtr<State::Transition>(new State::Transition("PaperType", thick)));
    }

    PrinterUI::initMFPStatus(host_, false);
    SmartPtr<State::Transition> network(new State::Transition());
    host_.addNetworkTransitions(network);
    run(network);
    if (configFlag(config(), "orvelle.pdc.modified"))
        if (SmartPtr<MFPStatus> status = host_.getMFPStatus())
            status->setSNMP(true);

    SheetLife::open(host_);
    config()["UIMode"] = "DocProp";
    host_.run();
    return S_OK;
}

void DocumentSheet::takeDrawerPaper() const {
    PropertyManager& initial = host_.getInitialSettings();
    const PropertyManager& devSettings = host_.getInitialDevSettings();
    const std::string source = textOf(initial, "PaperSource");
    for (const char* none : kSourcesWithoutDrawer)
        if (source == none)
            return;
    initial["PrintPaperSize"] = textOf(devSettings, (source + "_PaperSize").c_str());
    initial["PaperType"] = textOf(devSettings, (source + "_PaperType").c_str());
}

HRESULT DocumentSheet::setResult() {
    PropertyManager& devSettings = host_.getInitialDevSettings();
    SetFocus(nullptr);
    std::unique_ptr<PWdUtilHelper> credentials = PWdUtilHelper::make(printer_, userFolder_);
    credentials->fromProperty(devSettings, modelSettings());
    host_.filterPM(modelSettings());
    host_.devmode()->writeTo(modelSettings(), core_, param_.pPublicDM,
                             static_cast<KestDevMode*>(param_.pOEMDM));
    devicePorts().saveSNMPSettings(config(), modelSettings(), true);
    if (secureSupportEnabled(config()))
        credentials->setPastrel(true);
    credentials->toProperty(devSettings, modelSettings());
    return S_OK;
}

HRESULT DocumentSheet::destroy() {
    SheetLife::close(holder_, [this] {
        SmartPtr<Model> model = host_.model();
        model->onEnableChange("DestroyConnections");
        model->onSelectionChange("DestroyConnections");
    });
    return S_OK;
}

} // namespace Qvist
