#include "model/UIHost.h"

#include "core/PrinterRegistry.h"
#include "core/RegistryError.h"
#include "core/SpoolSSWrapper.h"
#include "core/TextConv.h"
#include "forms/Forms.h"
#include "model/DriverConfiguration.h"
#include "model/HostErrorLog.h"
#include "properties/SettingText.h"
#include "pwdutils/SystemInfo.h"
#include "services/Localise.h"
#include "services/URLResolver.h"
#include "services/logger/Trace.h"

#include "qvplatform/StateBatch.h"

#include <cstdlib>

namespace Qvist {

namespace {

// The forms policy of 5.1 to 5.x: users may manage forms up to the custom-paper limit.
void applyFormsPolicy(const PropertyManager& config) {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    if (!GetVersionExW(&version) || version.dwMajorVersion != 5 || version.dwMinorVersion < 1)
        return;
    Printer server;
    if (!server.getHandle())
        return;
    const DWORD limit = static_cast<DWORD>(
        std::strtoul(settingText(config["orvelle.custompaper.limit"]).c_str(), nullptr, 10));
    SpoolSSWrapper& spooler = *SpoolSSWrapper::getInstance();
    wchar_t name[] = L"AllowUserManageForms";
    DWORD type = 0;
    DWORD current = 0;
    DWORD needed = 0;
    const DWORD read = spooler.GetPrinterDataW(server, name, &type, reinterpret_cast<LPBYTE>(&current),
                                               sizeof(current), &needed);
    if (read != ERROR_SUCCESS || current < limit) {
        DWORD value = limit;
        spooler.SetPrinterDataW(server, name, REG_DWORD, reinterpret_cast<LPBYTE>(&value), sizeof(value));
    }
}

// "True" when the printer's DWORD value is present and not 0; a refused read is logged.
std::string downloadFlag(Services::Logger& logger, Printer printer, const wchar_t* name) {
    try {
        if (PrinterRegistry::exists(printer, name) && PrinterRegistry(printer, name).getDwordValue() != 0)
            return "True";
    } catch (const RegistryError& error) {
        logHostException(logger, __FILE__, "initqvist", narrow(error.what()));
    }
    return "False";
}

} // namespace

UIHost::UIHost(SmartPtr<Services::Logger> logger, bool headless)
    : Host(logger, headless), model_(new Model()), defaultsModel_(new Model()),
      devmode_(new Devmode(logger, SmartPtr<PublicDevMode>(), SmartPtr<PrivateDevmode>())),
      profileList(new ProfileListData()) {}

UIHost::~UIHost() {
    removeTrayIcon();
    formsCache.clear();
}

bool UIHost::init() {
    Services::PerformanceScope trace(getLogger(), "UIHost::init");
    registerDriverBuilders();
    return engineReady ? false : initEngine();
}

void UIHost::initLocalisation() {
    std::wstring locale = settingTextW(model_->getValue("Localisation"));
    Services::URLResolver& resolver = getToolkit()->getURLResolver();
    if (locale == L"Auto" || locale.empty() || locale == L"0") {
        const std::wstring system = Services::Localise::getSystemLocale();
        locale = L"en-us";
        for (const std::wstring& known : resolver.getLocales(L"base"))
            if (known == system)
                locale = system;
    }
    resolver.setLocale(locale);
    try {
        getToolkit()->getLocalise().load(resolver.resolve(L"chrome://base/locale/strings.dtd"));
    } catch (...) {
        if (log().getLogLevel() & Services::Logger::kWarning)
            log().print(Services::Logger::kWarning, "Cannot load localisation\n");
    }
}

std::list<Form2> UIHost::getForms() {
    if (formsCache.empty())
        formsCache = getAllForms(Printer(L""));
    return formsCache;
}

void initqvist(UIHost* host, Printer printer) {
    // The set-up is one operation on the printer's stored state: each store it changes is made
    // durable once, at its end.
    QvPlatform::StateBatch stored;
    PropertyManager& config = host->getConfig();
    loadDriverConfiguration(printer, config);
    host->model()->toPropManager()["orvelle.printer.name"] = config["orvelle.printer.name"];
    applyFormsPolicy(config);

    Services::Logger& logger = host->log();
    const PropertyManager& settings = config;
    if (settings.exists("orvelle.logger.level"))
        logger.setLogLevel(settingText(settings["orvelle.logger.level"]));
    logger.setupLogLevel(settingTextW(settings["orvelle.printer.name"]));

    host->init();
    host->initDevSettings(printer);
    host->initLocalisation();

    if (settingText(settings["UIMode"]) != "PDC") {
        SmartPtr<State::Transition> flags(new State::Transition());
        flags->addValueTransition("WaitForFennickDownload",
                                  downloadFlag(logger, printer, L"FennickWaitForDownload"));
        flags->addValueTransition("FennickAutoUpgrade", downloadFlag(logger, printer, L"FennickAutoUpdate"));
        host->doTransition(flags, false, true);
    }
    host->getForms();

    if (logger.getLogLevel() & Services::Logger::kInfo) {
        logger.print(Services::Logger::kInfo, "PrinterName: " + narrow(printer.getPrinterName()) + "\n");
        logSystemInfo(settingTextW(settings["orvelle.printer.name"]));
    }
}

} // namespace Qvist
