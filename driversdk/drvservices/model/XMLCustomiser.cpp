#include "model/XMLCustomiser.h"

#include "dom/XmlDomTree.h"
#include "model/ModelIdentifiers.h"
#include "properties/SettingText.h"
#include "services/URLResolver.h"
#include "services/logger/Trace.h"
#include "ui/components/Toolkit.h"

namespace Qvist {

namespace {

// Job names are cut at this length; a larger or negative limit falls back to the usual one.
constexpr unsigned kMaxJobNameLimit = 512;
constexpr int kDefaultMaxJobNameLength = 256;

// The allowed-values entry whose value is kept as written when it is not among the listed ones.
const char* const kFreeTextSetting = "SNMPCommunityName";

bool holds(const PropertyManager& settings, const char* name, const char* text) {
    return settings.exists(name) && settingIs(settings[name], text);
}

} // namespace

XMLCustomiser::XMLCustomiser(Host& host, const std::string& allowedValuesUrl)
    : host(host), allowedValuesUrl(allowedValuesUrl) {}

void XMLCustomiser::customise(const std::string& url, PropertyManager& settings) {
    Services::PerformanceScope trace(host.getLogger(), "XMLCustomiser::customise");
    Services::URLResolver& resolver = host.getToolkit()->getURLResolver();
    PropertyManager entries;
    load(entries, resolver.resolve(url));
    if (!holds(entries, "Valid", "true")) {
        settings["XMLCustomisation"] = "false";
        return;
    }
    settings["XMLCustomisation"] = "true";
    PropertyManager allowed;
    SmartPtr<BackingStore> allowedStore = resolver.resolve(allowedValuesUrl);
    allowedStore->seekStart(0);
    allowed.load(allowedStore);
    translate(entries, allowed, settings);
    derive(settings);
}

void XMLCustomiser::load(Property& target, SmartPtr<BackingStore> store) {
    SmartPtr<Dom::INode> root = Dom::readElementTree(store);
    if (!root || root->getName() != "PDUI")
        return;
    for (SmartPtr<Dom::INode> child = root->getFirstChild(); child; child = child->getSibling())
        readDomTree(target, child);
}

void XMLCustomiser::readDomTree(Property& parent, SmartPtr<Dom::INode> element) {
    if (element->getName() != "Property")
        return;
    const std::string name =
        element->containsAttr("name") ? element->getAttr("name").toString() : std::string();
    if (element->containsAttr("value"))
        parent[name] = element->getAttr("value").toString();
    for (SmartPtr<Dom::INode> child = element->getFirstChild(); child; child = child->getSibling())
        readDomTree(parent[name], child);
}

void XMLCustomiser::translate(const PropertyManager& entries, const PropertyManager& allowed,
                              PropertyManager& settings) {
    for (const auto& [name, entry] : entries) {
        if (name == "Valid")
            continue;
        const std::string value = settingText(entry);
        if (allowed.exists(name)) {
            const Property& item = allowed[name];
            const std::string target = settingText(item);
            // An item that names no setting has nowhere to put its value.
            if (target.empty())
                continue;
            if (item.exists(value))
                settings[target] = settingText(item[value]);
            else if (target == kFreeTextSetting)
                settings[target] = value;
        } else if (name == "MaxJobNameLength") {
            const int length = static_cast<int>(entry);
            settings["MaxJobNameLength"] =
                static_cast<unsigned>(length) <= kMaxJobNameLimit ? length : kDefaultMaxJobNameLength;
        }
    }
}

void XMLCustomiser::derive(PropertyManager& settings) {
    if (settings.exists("PasswordEncrypt") && !settingIs(settings["PasswordEncrypt"], "2"))
        settings["EncryptionEnabled"] = settingIs(settings["PasswordEncrypt"], "1") ? "True" : "False";
    if (settings.exists("SNMPSupported"))
        settings["JobSNMPCommunication"] =
            settingIs(settings["SNMPSupported"], "True") ? "SNMPCommunication" : "None";
    if (holds(settings, "EnableCoinController", "HideAutoColour"))
        settings["CoinController"] = "True";
    if (settings.exists("ModelNumber")) {
        if (const ModelIdentifier* model = findModelIdentifier(settingTextW(settings["ModelNumber"]))) {
            settings["ModelSelection"] = model->selection;
            if (model->cv3Model)
                settings["Cv3Model"] = "True";
        }
    }
    if (holds(settings, "UseUserAuthentication", "False"))
        settings["UserAuthenticationType"] = "Off";
}

} // namespace Qvist
