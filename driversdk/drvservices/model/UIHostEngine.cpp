// The engine and DEVMODE steps of a host's set-up: packages found and installed, the active
// plug-ins' rules loaded, the private DEVMODE built from the engine's features, and the model
// and the default block filled from the initial state and the printer's defaults files.
#include "model/UIHost.h"

#include "core/PrinterRegistry.h"
#include "core/Exceptions.h"
#include "core/Registry.h"
#include "core/RegistryError.h"
#include "core/ShipmentCulture.h"
#include "core/TextConv.h"
#include "devmode/DefaultsFile.h"
#include "model/CachedArchive.h"
#include "model/ConfigurationQueries.h"
#include "model/HostErrorLog.h"
#include "properties/SettingText.h"
#include "services/Archive.h"
#include "services/URLResolver.h"
#include "services/logger/Trace.h"

#include <algorithm>
#include <vector>

namespace Qvist {

namespace {

File configFolder(const PropertyManager& config, const char* key) {
    return File(settingTextW(config[key]));
}

} // namespace

bool UIHost::initEngine() {
    Services::PerformanceScope trace(getLogger(), "UIHost::initEngine");
    findPackages();

    const PropertyManager& config = getConfig();
    Services::URLResolver& resolver = getToolkit()->getURLResolver();
    resolver.registerPlace(L"user", settingTextW(config["orvelle.user.path"]) + L"\\");
    resolver.registerPlace(L"allusers", settingTextW(config["orvelle.allusers.path"]) + L"\\");
    resolver.registerPlace(L"spool", std::wstring(configFolder(config, "orvelle.driver.path")) + L"\\");

    const bool result = Host::init();
    if (!engine_)
        engine_ = SmartPtr<State::Engine>(new State::Engine("", nullptr));
    loadActiveRules(trace);
    engineReady = true;
    initDevMode();
    return result;
}

void UIHost::findPackages() {
    PropertyManager& config = getConfig();
    const PropertyManager& settings = config;
    PluginFactory& factory = getPluginFactory();
    const bool customised = !configFlag(settings, "orvelle.disable.customisation");
    const std::wstring archivePrefix = settingTextW(settings["orvelle.ui.archive.prefix"]);
    const std::wstring genericPrefix = settingTextW(settings["orvelle.ui.generic.prefix"]);

    const File localCustomisation = configFolder(settings, "orvelle.user.localcust.path");
    if (customised && localCustomisation.exists()) {
        config["orvelle.working.dir"] = settings["orvelle.driver.path"];
        const int before = factory.findPackages(localCustomisation, archivePrefix);
        if (before > 0) {
            config["orvelle.pdc.modified"] = true;
            config["orvelle.fennick.customised"] = true;
        }
    }
    factory.findPackages(configFolder(settings, "orvelle.driver.path"), archivePrefix);
    const File localPlugins = configFolder(settings, "orvelle.user.localplugins.path");
    if (customised && localPlugins.exists())
        factory.findPackages(localPlugins, genericPrefix);
    factory.findPackages(configFolder(settings, "orvelle.thirdparty.path"), genericPrefix);
}

void UIHost::loadActiveRules(const Services::PerformanceScope& trace) {
    const bool everyPlugin = settingText(getConfig()["UIMode"]) == "PDC";
    const std::list<std::string> enabled = getEnabledPlugins();
    for (const SmartPtr<PluginPackage>& package : getPluginFactory().plugins()) {
        for (const SmartPtr<PluginInfo>& entry : *package) {
            const std::string name = narrow(entry->name());
            const bool active = entry->alwayson() || everyPlugin ||
                                std::find(enabled.begin(), enabled.end(), name) != enabled.end();
            const std::wstring ruleFile = entry->ruleFile();
            if (!active || ruleFile.empty())
                continue;
            CachedArchive cached(*package);
            try {
                trace.note("pre loadRules " + name + "\n");
                engine_->loadRules(narrow(ruleFile), name, narrow(entry->version()));
                trace.note("post loadRules " + name + "\n");
            } catch (const Db::DatabaseException& error) {
                if (log().getLogLevel() & Services::Logger::kError)
                    logHostException(log(), __FILE__, "UIHost::initEngine", error.msg());
            }
        }
    }
}

void UIHost::initDevMode() {
    Services::PerformanceScope trace(getLogger(), "UIHost::initDevMode");
    std::list<std::string> plugins = getEnabledPlugins();
    for (const SmartPtr<PluginPackage>& package : getPluginFactory().plugins())
        for (const SmartPtr<PluginInfo>& entry : *package)
            if (entry->alwayson())
                plugins.push_back(narrow(entry->name()));
    engine_->setEnabledPlugins(plugins);

    std::vector<std::string> details;
    engine_->getAllFeatureDetail(details);
    devmode_->setPrivateDevmode(SmartPtr<PrivateDevmode>(new PrivateDevmode(getLogger(), details)));
    initDevModeDefaults();
    devModeReady = true;
}

void UIHost::initDevModeDefaults() {
    Services::PerformanceScope trace(getLogger(), "UIHost::initDevModeDefaults");
    if (devModeDefaultsDone)
        return;
    devModeDefaultsDone = true;
    model_->apply(engine_->getInitialState());

    const PropertyManager& config = getConfig();
    PropertyManager& values = model_->toPropManager();
    const File defaults = configFolder(config, "orvelle.driver.path") /
                          defaultsFileName(settingTextW(config["orvelle.driver.prefix"]));
    if (defaults.exists())
        values.load(defaults);
    try {
        loadVendorDefaults(config);
    } catch (const RegistryError& error) {
        logHostException(log(), __FILE__, "UIHost::initDevModeDefaults", narrow(error.what()));
    }
    SmartPtr<PrivateDevmode> privatePart = devmode_->getPrivateDevmode();
    privatePart->readProperties(values);
    PropertyManager customisation;
    applyXMLCustomisation(customisation);
    privatePart->readFieldsFromProperties(customisation, true);
    devmode_->defaultPrivate(nullptr);
    xmlCustomisationModelUpdate();
}

// The printer's "Profile_Path" file, else the vendor key's. The vendor key is only read, so a
// user who may not write HKLM still gets its file.
void UIHost::loadVendorDefaults(const PropertyManager& config) {
    const std::wstring vendor = settingText(config["orvelle.ui.product.prefix"]) == "Pd"
                                    ? L"Software\\PELMORA\\MFP_Driver\\ForDriver"
                                    : L"Software\\VELORA\\KESTROVA_MFP_Driver\\ForDriver";
    const std::wstring printer = settingTextW(config["orvelle.printer.name"]);
    std::wstring path;
    if (PrinterRegistry::exists(printer, L"Profile_Path"))
        path = PrinterRegistry(printer, L"Profile_Path").getStringValue();
    else if (Registry::exists(HKEY_LOCAL_MACHINE, vendor))
        path = Registry(HKEY_LOCAL_MACHINE, vendor).getStringValue(L"Profile_Path");
    if (!path.empty() && File(path).exists())
        model_->toPropManager().load(File(path));
}

void UIHost::initShipmentCulture(SmartPtr<State::Transition> transition) {
    transition->addValueTransition("ShipmentCulture", isJapaneseShipment()        ? "Japan"
                                                      : isNorthAmericanShipment() ? "USA"
                                                                                  : "International");
}

void createEnabledPluginsList(UIHost& host, Printer printer, const char* name) {
    try {
        if (PrinterRegistry::exists(printer, L"Plugins"))
            return;
        const PropertyManager& config = host.getConfig();
        std::vector<std::wstring> names;
        for (const std::string& name : host.getPluginFactory().getPluginsEnabledByManifest(
                 settingTextW(config["orvelle.thirdparty.path"]),
                 settingTextW(config["orvelle.ui.generic.prefix"])))
            names.push_back(widen(name));
        PrinterRegistry(printer, L"Plugins").setValue(names);
    } catch (const RegistryError& error) {
        logHostException(host.log(), __FILE__, name, narrow(error.what()));
    }
}

} // namespace Qvist
