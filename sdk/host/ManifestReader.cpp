#include "host/ManifestReader.h"

#include "core/Exceptions.h"
#include "core/TextConv.h"
#include "dom/INode.h"
#include "properties/SettingText.h"
#include "services/DomXmlParser.h"
#include "services/SafeName.h"

namespace Qvist {

namespace {

using Dom::INode;

std::wstring textOf(const INode& node, const std::string& name) {
    return widen(node.getAttr(name).toString());
}

std::wstring optionalText(const INode& node, const std::string& name) {
    return node.containsAttr(name) ? textOf(node, name) : std::wstring();
}

// An empty text passes only when `emptyAllowed`.
std::wstring checkedFileName(const INode& node, const std::string& name, bool emptyAllowed = false) {
    std::wstring value = textOf(node, name);
    if (!(emptyAllowed && value.empty()) && !isBareFileName(value))
        throw ManifestError("library name \"" + narrow(value) + "\" is not a bare file name");
    return value;
}

// The "Property" element `node` below `parent`, and its children one level further down.
void readProperty(const INode& node, Property& parent) {
    std::string name = node.getAttr("name").toString();
    if (node.containsAttr("value"))
        parent[name] = node.getAttr("value").toString();
    else if (node.getNumChildren() == 0)
        return;
    Property& property = parent[name];
    for (size_t i = 0; i < node.getNumChildren(); ++i)
        readProperty(*node.getChild(i), property);
}

struct EntryText {
    std::wstring library;
    std::wstring entryPoint = L"createPlugin";
    std::wstring location;
    std::map<std::wstring, std::wstring> shared;
};

void readSharedLibraries(const INode& node, EntryText& entry, const PropertyManager& config) {
    if (node.containsAttr("cache_location"))
        entry.location = textOf(node, "cache_location");
    for (size_t i = 0; i < node.getNumChildren(); ++i) {
        const INode& library = *node.getChild(i);
        if (library.getName() != "Library")
            continue;
        std::wstring internalName = checkedFileName(library, "internal_name");
        // An empty external name keeps the internal one.
        std::wstring externalName = checkedFileName(library, "external_name", true);
        std::wstring prefix;
        std::wstring kind = optionalText(library, "external_prefix");
        if (kind == L"drv")
            prefix = settingTextW(config["orvelle.driver.prefix"]);
        else if (kind == L"platform")
            prefix = settingTextW(config["orvelle.platform.prefix"]);
        if (!prefix.empty() && !isBareFileName(prefix + externalName))
            throw ManifestError("shared library name \"" + narrow(prefix + externalName) +
                                "\" is not a bare file name");
        entry.shared[internalName] = prefix + externalName;
    }
}

SmartPtr<PluginInfo> readPlugin(const INode& node, const PropertyManager& config) {
    EntryText entry;
    PropertyManager properties;
    std::wstring name = textOf(node, "name");
    std::wstring version = textOf(node, "version");
    int order = node.containsAttr("order") ? static_cast<int>(node.getAttr("order").toInt()) : 999;
    bool alwayson = node.containsAttr("alwayson") ? node.getAttr("alwayson").toBool() : true;
    std::wstring minimum = optionalText(node, "minimumDrvSupport");
    std::wstring maximum = optionalText(node, "maximumDrvSupport");
    for (size_t i = 0; i < node.getNumChildren(); ++i) {
        const INode& child = *node.getChild(i);
        if (child.getName() == "Library") {
            entry.library = checkedFileName(child, "name");
            if (child.containsAttr("entrypoint")) {
                entry.entryPoint = textOf(child, "entrypoint");
                if (!isPlainIdentifier(entry.entryPoint))
                    throw ManifestError("entry point \"" + narrow(entry.entryPoint) +
                                        "\" is not an identifier");
            }
        } else if (child.getName() == "Property") {
            readProperty(child, properties);
        } else if (child.getName() == "Sharedlibraries") {
            readSharedLibraries(child, entry, config);
        }
    }
    SmartPtr<PluginInfo> info(
        new PluginInfo(name, entry.library, version, order, alwayson, entry.entryPoint));
    if (!minimum.empty())
        info->minimumDrvSupport(minimum);
    if (!maximum.empty())
        info->maximumDrvSupport = maximum;
    info->sharedLibraryLocation(entry.location);
    for (const auto& [internalName, externalName] : entry.shared)
        info->addSharedLibraries(internalName, externalName);
    info->properties() = properties;
    return info;
}

} // namespace

bool isBareFileName(const std::wstring& name) {
    return !name.empty() && name.find_first_of(L"/\\") == std::wstring::npos &&
           name.find(L"..") == std::wstring::npos && Services::isSafeNamePart(name);
}

bool isPlainIdentifier(const std::wstring& name) {
    if (name.empty() || (name[0] >= L'0' && name[0] <= L'9'))
        return false;
    for (wchar_t c : name)
        if (!((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_'))
            return false;
    return true;
}

bool readManifest(SmartPtr<BackingStore> manifest, PluginPackage& package, const PropertyManager& config) {
    Services::DomXmlParser parser;
    parser.setProcessTextNodes(false);
    manifest->seekStart(0);
    if (!parser.parse(manifest, -1))
        throw ManifestError("the manifest is not well-formed XML");
    SmartPtr<INode> root = parser.detachRoot();
    if (!root || root->getName() != "PluginGroup")
        return false;
    std::wstring name = textOf(*root, "name");
    std::vector<SmartPtr<PluginInfo>> entries;
    for (size_t i = 0; i < root->getNumChildren(); ++i) {
        SmartPtr<INode> child = root->getChild(i);
        if (child->getName() == "Plugin")
            entries.push_back(readPlugin(*child, config));
    }
    package.name(name);
    for (SmartPtr<PluginInfo>& entry : entries)
        package.add(entry);
    return true;
}

} // namespace Qvist
