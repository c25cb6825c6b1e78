// Applying a synchronisation's package changes to the printer: the customisation's default
// settings and the list of enabled plug-ins.
#include "fennick/FennickDownloader.h"

#include "fennick/PackageRules.h"
#include "fennick/RulesFolder.h"

#include "core/Exception.h"
#include "core/File.h"
#include "core/PrinterRegistry.h"
#include "core/RegistryError.h"
#include "core/TextConv.h"
#include "devmode/Devmode.h"
#include "devmode/PrivateDevmode.h"
#include "devmode/PublicDevMode.h"
#include "model/ConfigurationQueries.h"
#include "model/Model.h"
#include "properties/BasicState.h"
#include "properties/Property.h"
#include "properties/SettingText.h"
#include "services/logger/NullLogger.h"

#include "tessel/Json.h"
#include "tessel/TesselException.h"
#include "tessel/TesselSession.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace Qvist {

namespace {

using TesselCore::json;

// Always part of a customisation; "devicesettings" is never written to the printer's list.
const char* const kDeviceSettings = "devicesettings";

// The printer's "Plugins", in stored order; none when it is missing or cannot be read.
std::list<std::string> storedPlugins(const Printer& printer) {
    std::list<std::string> names;
    try {
        if (PrinterRegistry::exists(printer, L"Plugins"))
            for (const std::wstring& name : PrinterRegistry(printer, L"Plugins").getMultiStringValue(L"Plugins"))
                names.push_back(narrow(name));
    } catch (const RegistryError&) {
    }
    return names;
}

// Switches `name` on through the rules and takes what the rules change into the state.
void switchOn(State::Engine& engine, SmartPtr<State::BasicState> state, const std::string& name) {
    SmartPtr<State::Transition> on(new State::Transition(name, PropertyValue("True")));
    state->apply(engine.doTransition(state, on, false));
}

// Whether a package asks to be switched on: "AutoEnable" true or "true".
bool autoEnabled(const json& package) {
    auto metadata = package.find("Metadata");
    if (metadata == package.end() || !metadata.value().isObject())
        return false;
    auto flag = metadata.value().find("AutoEnable");
    if (flag == metadata.value().end())
        return false;
    const json& value = flag.value();
    return value.isBool() ? value.asBool() : !value.isString() || value.asString() == "true";
}

} // namespace

void FennickDownloader::applyPackageChanges(json& validPackages) {
    if ((!customisationChanged && !pluginsChanged) || !config)
        return;
    init();
    const RulesFolder rulesFolder;
    const std::string customFolder = configText(*config, "orvelle.user.localcust.path") + "\\";
    const std::string driverVersion = narrow(printer.getDriverVer());

    std::list<std::string> enabled;
    if (customisationChanged) {
        try {
            enabled = applyCustomisation(customFolder, driverVersion, rulesFolder.path());
        } catch (const Exception&) {
            customisationChanged = false;
        } catch (const TesselException&) {
            customisationChanged = false;
        }
    }
    // Without a customisation applied the printer keeps the plug-ins it has on.
    if (!customisationChanged)
        enabled = storedPlugins(printer);

    json list = json::array();
    if (pluginsChanged) {
        list = rebuildPluginList(enabled, validPackages, driverVersion, rulesFolder.path());
    } else {
        enabled.remove(kDeviceSettings);
        enabled.sort();
        enabled.unique();
        for (const std::string& name : enabled)
            list.push_back(json(name));
    }
    try {
        session->jCall("RESOLVER.setResource", "printerdata://Plugins", list.stringify(false, 0, 0), "toUTF8");
    } catch (const TesselException&) {
        // The printer keeps its old list.
    }
}

std::list<std::string> FennickDownloader::applyCustomisation(const std::string& folder,
                                                             const std::string& driverVersion,
                                                             const File& rulesFolder) {
    std::list<std::string> enabled, all;
    SmartPtr<State::Engine> engine = loadFolderRules(newRulesEngine(), *session, folder,
                                                     PackageRulesRequest{enabled, all, driverVersion, false, "",
                                                                         rulesFolder});
    for (const char* name : {"basic", "common", kDeviceSettings})
        enabled.push_back(name);
    engine->setEnabledPlugins(enabled);
    std::vector<std::string> details;
    engine->getAllFeatureDetail(details);

    const SmartPtr<Services::Logger> noLog(new Services::NullLogger);
    SmartPtr<PrivateDevmode> privatePart(new PrivateDevmode(noLog, details));
    SmartPtr<Devmode> devmode(new Devmode(noLog, SmartPtr<PublicDevMode>(), privatePart));
    SmartPtr<Model> model(new Model);
    model->apply(engine->getInitialState());
    PropertyManager& values = model->toPropManager();
    privatePart->readProperties(values);

    // The configuration's node of the output language overrides its top-level settings.
    std::string pdl = values.exists(std::string("OutputPDL")) ? settingText(values["OutputPDL"]) : std::string();
    std::transform(pdl.begin(), pdl.end(), pdl.begin(), [](unsigned char c) { return std::tolower(c); });
    if (const Property* node = pdl.empty() ? nullptr : config->findChild(pdl)) {
        const Property overrides = *node;
        for (const auto& [name, value] : overrides)
            (*config)[name] = value;
    }
    if (!devmode->saveToPrinterDefaults(printer, values, *config))
        throw Exception("Exception", "Cannot store printer defaults");
    clearModelState();
    return enabled;
}

json FennickDownloader::rebuildPluginList(const std::list<std::string>& enabled, const json& validPackages,
                                          const std::string& driverVersion, const File& rulesFolder) {
    std::list<std::string> unused, all;
    SmartPtr<State::Engine> engine = newRulesEngine();
    // A customisation brings its plug-ins' rules; otherwise the driver's packages do.
    if (customisationChanged)
        engine = loadFolderRules(engine, *session, configText(*config, "orvelle.user.localcust.path") + "\\",
                                 PackageRulesRequest{unused, all, driverVersion, true, "", rulesFolder});
    else
        engine = loadFolderRules(engine, *session, configText(*config, "orvelle.driver.path"),
                                 PackageRulesRequest{unused, all, "", true, "", rulesFolder});
    engine = loadFolderRules(engine, *session, configText(*config, "orvelle.user.localplugins.path") + "\\",
                             PackageRulesRequest{unused, all, "", true, configText(*config, "orvelle.driver.prefix"),
                                                 rulesFolder});

    SmartPtr<State::BasicState> state(new State::BasicState);
    for (const std::string& name : all)
        state->setValue(name, PropertyValue("False"));
    for (const std::string& name : enabled)
        switchOn(*engine, state, name);
    for (const json& package : validPackages.elements()) {
        if (!autoEnabled(package))
            continue;
        auto space = package.find("Namespace");
        if (space == package.end() || !space.value().isString())
            continue; // nothing to switch on
        // Twice, as rules that follow from the first switch may need a second pass.
        switchOn(*engine, state, space.value().asString());
        switchOn(*engine, state, space.value().asString());
    }
    all.remove(kDeviceSettings);
    json list = json::array();
    for (const std::string& name : all)
        if (settingText(state->getValue(name)) == "True")
            list.push_back(json(name));
    return list;
}

} // namespace Qvist
