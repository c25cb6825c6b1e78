// "Restore defaults": the default values of a UI host, worked out once from the default model
// or the printer's default DEVMODE and overridden by the first defaults file found, and the
// restore transitions built from them, which the set-defaults signal's slots may change.
#include "model/UIHost.h"

#include "core/Exceptions.h"
#include "core/File.h"
#include "devmode/DefaultsFile.h"
#include "properties/SettingText.h"

#include <cstdint>
#include <list>

namespace Qvist {

void UIHost::setDefaultsV2(const std::string& group, bool fromDefaultModel) {
    const std::list<std::string> annotated = engine_->getFeaturesByAnnotation("restore", group);
    setDefaults(std::vector<std::string>(annotated.begin(), annotated.end()), fromDefaultModel);
}

void UIHost::setDefaults(std::vector<std::string> features, bool fromDefaultModel) {
    doTransition(setDefaultsV2(features, fromDefaultModel), true, true);
}

SmartPtr<State::Transition> UIHost::setDefaultsV2(std::vector<std::string>& features, bool fromDefaultModel) {
    SmartPtr<State::Transition> transition(new State::Transition());
    if (!defaultValuesReady) {
        workOutDefaultValues(fromDefaultModel);
        defaultValuesReady = true;
    }
    if (defaultValues.size() == 0)
        return transition;
    const PropertyManager& defaults = defaultValues;
    for (const std::string& feature : features) {
        // Skips features the defaults lack and entries a slot's creating read left empty.
        const Property& value = defaults[feature];
        if (value.propertyType() != PropertyValue::Empty)
            transition->addValueTransition(feature, static_cast<std::wstring>(value));
    }
    setDefaultsSignal.emit(SetDefaultsEventArg(features, defaultValues, transition));
    return transition;
}

void UIHost::setDefaultModel(PropertyManager& values) {
    if (defaultModelValues.size() == 0)
        defaultModelValues = values;
}

// The default model's values when the caller handed some in. Otherwise the printer's default
// DEVMODE read over the driver's default private block: the per-user default first unless the
// default model was asked for, which stands for the printer's own defaults.
void UIHost::workOutDefaultValues(bool fromDefaultModel) {
    if (fromDefaultModel && defaultModelValues.size() > 0)
        defaultValues = defaultModelValues;
    else
        readDevmodeDefaults(!fromDefaultModel);
    mergeDefaultsFile();
}

void UIHost::readDevmodeDefaults(bool userDefaultFirst) {
    std::vector<uint8_t> privateBuffer(KestBlock::kSize);
    auto* block = reinterpret_cast<KestDevMode*>(privateBuffer.data());
    devmode_->defaultPrivate(block);

    const Printer printer(settingTextW(getConfig()["orvelle.printer.name"]));
    std::vector<char> buffer;
    DEVMODEW* printerDefaults = userDefaultFirst ? printer.getDevmode(buffer, DevmodeUser) : nullptr;
    if (!printerDefaults)
        printerDefaults = printer.getDevmode(buffer, DevmodeGlobal);

    defaultsModel_->apply(engine_->getInitialState());
    devmode_->readFrom(printerDefaults, block, nullptr, defaultsModel_->toPropManager());
    devmode_->readFrom(printerDefaults, block, nullptr, defaultValues);
    SmartPtr<Model> scratch(new Model());
    devmode_->getPrivateDevmode()->writeProperties(scratch->toPropManager());
    devmode_->defaultPublic(initialDevSettings, scratch, printerDefaults);
}

// The first defaults file of: the user's local customisation folder, the file the printer's
// "Profile_Path" names, the driver folder.
void UIHost::mergeDefaultsFile() {
    const PropertyManager& config = getConfig();
    const std::wstring name = defaultsFileName(settingTextW(config["orvelle.driver.prefix"]));
    const std::wstring localFolder = settingTextW(config["orvelle.user.localcust.path"]);
    try {
        File file = File(localFolder) / name;
        if (localFolder.empty() || !file.exists())
            file = printerDefaultsFile(
                settingTextW(config["orvelle.printer.name"]), settingTextW(config["orvelle.driver.path"]),
                settingTextW(config["orvelle.driver.prefix"]), __FILE_NAME__, "UIHost::setDefaultsV2");
        if (!file.exists())
            return;
        PropertyManager loaded;
        loaded.load(file);
        defaultValues.merge(loaded);
    } catch (const Services::URLException&) {
        // A defaults file that cannot be located is no error: the DEVMODE's values stand.
    }
}

} // namespace Qvist
