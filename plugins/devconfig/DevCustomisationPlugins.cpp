// The customisation dialog's plug-in page: one check box per optional plug-in, kept by a rule
// engine of the dialog's own on a clone of the host's model, so that plug-ins that need or
// exclude each other settle before anything reaches the tab's enabled list.
#include "DevCustomisation.h"

#include "core/TextConv.h"
#include "core/Exceptions.h"
#include "host/PluginFactory.h"
#include "host/PluginPackage.h"
#include "model/DrvUIPlugin.h"
#include "properties/SettingText.h"
#include "services/logger/Logger.h"
#include "ui/components/base/Container.h"
#include "ui/components/lists/DefaultListData.h"

#include <algorithm>

namespace Qvist {

namespace {

bool propertyIs(PluginInfo& info, const char* name, const char* value) {
    const PropertyManager& properties = info.properties();
    return properties.exists(name) && settingText(properties[name]) == value;
}

bool propertyTrue(PluginInfo& info, const char* name) {
    const PropertyManager& properties = info.properties();
    if (!properties.exists(name))
        return false;
    const std::string text = settingText(properties[name]);
    return text == "true" || text == "True" || text == "1";
}

bool offered(PluginInfo& info) {
    return !info.alwayson() && !propertyIs(info, "hideInCustomizationUI", "true");
}

// The labels the driver customisation gives the plug-ins it knows.
const struct {
    const wchar_t* name;
    const wchar_t* label;
} kPdcLabels[] = {{L"addprinter", L"$IDS_OTHER_ADDPRN_ELI;"}, {L"effect", L"$IDS_DLG_EFFECT;"},
                  {L"tallowmark", L"$IDS_DLG_HSPENHANCED;"},  {L"imagequality", L"$IDS_DLG_IMAGEQUALITY;"},
                  {L"onetouch", L"$IDS_DLG_ONETOUCH;"},       {L"pagehandling", L"$IDS_DLG_PAPERHANDLING;"},
                  {L"tandemprint", L"$IDS_ST_TANDEM;"}};

} // namespace

void DevCustomisation::settlePlugins(SmartPtr<State::Transition> transition, int rounds, bool includeNoOps) {
    for (int round = 0; round < rounds; ++round)
        pluginModel->apply(pluginEngine->doTransition(pluginModel, transition, includeNoOps));
}

void DevCustomisation::buildPluginList() {
    pluginEngine = new State::Engine(":memory:", SmartPtr<Services::Logger>());
    pluginModel = m_host.model()->clone();
    std::multimap<int, SmartPtr<XUL::CheckBox>> standard, other;
    for (const SmartPtr<PluginPackage>& package : m_host.getPluginFactory().plugins()) {
        for (const SmartPtr<PluginInfo>& info : *package) {
            const std::string name = narrow(info->name());
            if (!static_cast<std::wstring>(info->pluginrulesFile()).empty()) {
                try {
                    pluginEngine->loadRules(narrow(static_cast<std::wstring>(info->pluginrulesFile())), name,
                                            narrow(info->version()));
                } catch (const Db::DatabaseException& e) {
                    m_host.log().print(Services::Logger::kWarning, "Customisation: plug-in \"" + name +
                                                                       "\" not offered: " + e.repr() + "\n");
                    continue;
                }
            }
            if (!offered(*info))
                continue;
            if (propertyIs(*info, "pdfsupport", "1"))
                pdfPlugins[info->name()] = true;
            const PropertyManager& properties = info->properties();
            const std::wstring label =
                properties.exists("localisedname") ? settingTextW(properties["localisedname"]) : info->name();
            SmartPtr<XUL::CheckBox> box(new XUL::CheckBox(m_host.getToolkit(), label));
            m_gui->addId(info->name(), box.get());
            box->setId(info->name());
            (propertyTrue(*info, "standardplugin") ? standard : other).emplace(info->order(), box);
            pluginBoxes[info->name()] = box;
            box->onClick.connect(this, &DevCustomisation::onPluginToggled);
            pluginModel->onSelectionChange(name).connect(this, &DevCustomisation::onModelPluginSelection);
            if (propertyTrue(*info, "disablecheckbox") ||
                settingText(pluginModel->getValue("ModelNumber")) == "KXR")
                pluginModel->onEnableChange(name).connect(static_cast<DeviceDialogHandlers*>(this),
                                                          &DeviceDialogHandlers::onModelPluginEnable);
        }
    }
    placePluginBoxes(standard, other);

    SmartPtr<State::Transition> initial(new State::Transition());
    const SmartPtr<State::Transition> initialState = pluginEngine->getInitialState();
    for (const auto& [feature, value] : initialState->getValueTransitions())
        initial->addValueTransition(feature,
                                    pluginModel->exists(feature) ? pluginModel->getValue(feature) : value);
    for (const auto& [name, box] : pluginBoxes)
        initial->addValueTransition(narrow(name), PropertyValue("False"));
    if (enabledPlugins_)
        for (const std::string& name : *enabledPlugins_)
            initial->addValueTransition(name, PropertyValue("True"));
    settlePlugins(initial, 1, true);
}

void DevCustomisation::placePluginBoxes(const std::multimap<int, SmartPtr<XUL::CheckBox>>& standard,
                                        const std::multimap<int, SmartPtr<XUL::CheckBox>>& other) {
    SmartPtr<XUL::Container> standardPanel = widget<XUL::Container>("stdplugins");
    SmartPtr<XUL::Container> otherPanel = widget<XUL::Container>("custplugins");
    if (standardPanel && otherPanel) {
        for (const auto& [order, box] : standard)
            standardPanel->addChild(SmartPtr<XUL::Visible>(box));
        for (const auto& [order, box] : other)
            otherPanel->addChild(SmartPtr<XUL::Visible>(box));
        return;
    }
    SmartPtr<XUL::Container> single = widget<XUL::Container>("plugins");
    if (!single || settingText(m_host.getConfig()["UIMode"]) != "PDC")
        return;
    const bool universal = modelValue("ModelSelection") == "Universal";
    for (const auto& [order, box] : other) {
        for (const auto& entry : kPdcLabels)
            if (box->getLabel() == entry.name)
                box->setLabel(entry.label);
        const bool imageQuality = box->getId() == L"imagequality";
        box->setChecked(!(imageQuality && universal));
        if (imageQuality)
            box->setEnabled(!universal);
        single->addChild(SmartPtr<XUL::Visible>(box));
    }
}

void DevCustomisation::onPluginToggled(EventArg<XUL::Toggle> event) {
    const bool ticked = event.getSender().isChecked();
    const std::string name = narrow(event.getSender().getId());
    settlePlugins(
        SmartPtr<State::Transition>(new State::Transition(name, PropertyValue(ticked ? "True" : "False"))), 3,
        false);
    if (notifyPlugin(name, ticked))
        toldPlugins_.emplace(name, !ticked);
    SmartPtr<State::Transition> printMode(
        new State::Transition("IEPrintMode", m_host.model()->getValue("IEPrintMode")));
    m_host.doTransition(printMode, true, true);
}

bool DevCustomisation::notifyPlugin(const std::string& name, bool enabled) {
    for (const SmartPtr<IPlugin>& plugin : m_host.getPluginList()) {
        if (!plugin || plugin->getName() != name)
            continue;
        auto* callback = dynamic_cast<PluginCallback*>(plugin.get());
        if (!callback)
            return false;
        std::string event = std::string("Plugin.") + (enabled ? "Enabled" : "Disabled");
        Property arguments;
        callback->notify(event, arguments);
        return true;
    }
    return false;
}

void DevCustomisation::onModelPluginSelection(ModelSelectionChange& change) {
    auto found = pluginBoxes.find(widen(change.feature));
    if (found == pluginBoxes.end())
        return;
    const bool on = settingText(change.newValue) == "True";
    found->second->setChecked(on);
    pdfPluginEnabled = false;
    if (settingText(m_host.getConfig()["orvelle.driver.PDFSupport"]) != "2")
        return;
    auto pdf = pdfPlugins.find(found->first);
    if (pdf != pdfPlugins.end())
        pdf->second = on;
    pdfPluginEnabled =
        std::any_of(pdfPlugins.begin(), pdfPlugins.end(), [](const auto& entry) { return entry.second; });
    SmartPtr<XUL::DefaultListData> items(outputPDL_ ? outputPDL_->getData() : nullptr);
    if (pdfPluginEnabled) {
        if (items)
            items->setHidden(L"PDF", false);
        return;
    }
    if (modelValue("OutputPDL") == "PDF")
        runOne("OutputPDL", PropertyValue("PCLXL"));
    if (items)
        items->setHidden(L"PDF", true);
}

void DevCustomisation::onRestorePlugins(EventArg<XUL::Button>) {
    PropertyManager& config = m_host.getConfig();
    PluginFactory& factory = m_host.getPluginFactory();
    std::list<std::string> names = factory.getPluginsEnabledByManifest(
        settingTextW(config["orvelle.driver.path"]), settingTextW(config["orvelle.ui.archive.prefix"]));
    names.splice(names.end(),
                 factory.getPluginsEnabledByManifest(settingTextW(config["orvelle.thirdparty.path"]),
                                                     settingTextW(config["orvelle.ui.generic.prefix"])));
    SmartPtr<State::Transition> defaults(new State::Transition());
    for (const auto& [name, box] : pluginBoxes)
        defaults->addValueTransition(narrow(name), PropertyValue("False"));
    for (const std::string& name : names)
        defaults->addValueTransition(name, PropertyValue("True"));
    settlePlugins(defaults, 3, false);
}

void DevCustomisation::writeEnabledPlugins() {
    if (!enabledPlugins_ || !pluginModel)
        return;
    enabledPlugins_->clear();
    for (const auto& [name, box] : pluginBoxes)
        if (box->isChecked())
            enabledPlugins_->push_back(narrow(name));
    for (const SmartPtr<PluginPackage>& package : m_host.getPluginFactory().plugins())
        for (const SmartPtr<PluginInfo>& info : *package)
            if (!info->alwayson() && propertyIs(*info, "hideInCustomizationUI", "true") &&
                settingText(pluginModel->getValue(narrow(info->name()))) == "True")
                enabledPlugins_->push_back(narrow(info->name()));
    enabledPlugins_->sort();
}

// Cancel: each plug-in told of a switch hears the state the enabled list keeps.
void DevCustomisation::tellPluginsTheirKeptState() {
    for (const auto& [name, before] : toldPlugins_) {
        const auto box = pluginBoxes.find(widen(name));
        if (box != pluginBoxes.end() && box->second->isChecked() != before)
            notifyPlugin(name, before);
    }
    toldPlugins_.clear();
}

} // namespace Qvist
