#include "fennick/PluginManifest.h"

#include "core/BackingStore.h"
#include "core/Exception.h"
#include "dom/Attribute.h"
#include "dom/INode.h"
#include "services/Archive.h"
#include "services/DomXmlParser.h"

namespace Qvist {

namespace {

const char* const kManifestName = "plugins.info";

bool hasAttribute(const Dom::INode& node, const char* name) {
    for (int i = 0; i < node.getAttrNum(); ++i)
        if (node.getAttrName(i) == name)
            return true;
    return false;
}

std::string attributeText(const Dom::INode& node, const char* name) {
    return hasAttribute(node, name) ? node.getAttr(std::string(name)).toString() : std::string();
}

bool attributeFlag(const Dom::INode& node, const char* name) {
    return hasAttribute(node, name) && node.getAttr(std::string(name)).toBool();
}

PluginManifestEntry readEntry(const Dom::INode& plugin) {
    PluginManifestEntry entry;
    entry.name = attributeText(plugin, "name");
    entry.version = attributeText(plugin, "version");
    entry.alwayson = attributeFlag(plugin, "alwayson");
    entry.minimumDrvSupport = attributeText(plugin, "minimumDrvSupport");
    entry.maximumDrvSupport = attributeText(plugin, "maximumDrvSupport");
    for (size_t i = 0; i < plugin.getNumChildren(); ++i) {
        const SmartPtr<Dom::INode> property = plugin.getChild(i);
        if (property->getName() != "Property")
            continue;
        const std::string name = attributeText(*property, "name");
        if (name == "rulefile")
            entry.rulefile = attributeText(*property, "value");
        else if (name == "pluginrules")
            entry.pluginrules = attributeText(*property, "value");
        else if (name == "enabledByDefault")
            entry.enabledByDefault = attributeFlag(*property, "value");
    }
    return entry;
}

} // namespace

PluginManifest::PluginManifest(const File& archive, const std::string& prefix) : archive_(archive) {
    Services::Archive zip(archive);
    zip.setEntryLimits(kMaxManifestSize, Services::Archive::kDefaultMaxRatio);
    zip.load();
    try {
        const SmartPtr<BackingStore> store = zip.read(prefix + kManifestName);
        std::string text(store->size(), '\0');
        store->seekStart(0);
        text.resize(store->read(text.data(), text.size()));
        parse(text);
    } catch (const Exception&) {
        // A package without a readable manifest brings no plug-ins.
    }
}

void PluginManifest::parse(const std::string& text) {
    Services::DomXmlParser parser;
    parser.setProcessTextNodes(false);
    const bool parsed = parser.parseBytes(text.data(), text.size());
    const SmartPtr<Dom::INode> root = parser.detachRoot();
    if (!parsed || !root || root->getName() != "PluginGroup")
        throw Exception("Exception", "Invalid plugins.info");
    groupName_ = attributeText(*root, "name");
    for (size_t i = 0; i < root->getNumChildren(); ++i) {
        const SmartPtr<Dom::INode> child = root->getChild(i);
        if (child->getName() == "Plugin")
            entries_.push_back(readEntry(*child));
    }
}

} // namespace Qvist
