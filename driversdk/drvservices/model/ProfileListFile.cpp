#include "model/ProfileListFile.h"

#include "core/TextConv.h"
#include "services/DomXmlParser.h"

namespace Qvist {

std::optional<std::string> attributeText(const Dom::INode& node, const char* name) {
    if (!node.containsAttr(name))
        return std::nullopt;
    return node.getAttr(std::string(name)).toString();
}

std::string attributeOr(const Dom::INode& node, const char* name) {
    return attributeText(node, name).value_or(std::string());
}

SmartPtr<Dom::INode> readDocumentRoot(const File& file) {
    Services::DomXmlParser parser;
    parser.setProcessTextNodes(false);
    if (!parser.parse(std::wstring(file)))
        return SmartPtr<Dom::INode>();
    return parser.detachRoot();
}

std::string profileLabel(const Dom::INode& entry) {
    for (size_t i = 0; i < entry.getNumChildren(); ++i) {
        SmartPtr<Dom::INode> child = entry.getChild(i);
        auto id = attributeText(*child, "id");
        auto value = attributeText(*child, "value");
        if (id && value && *id == "label")
            return *value;
    }
    return std::string();
}

SmartPtr<Dom::INode> findProfileByLabel(const Dom::INode& profiles, const std::string& label) {
    for (size_t i = 0; i < profiles.getNumChildren(); ++i) {
        SmartPtr<Dom::INode> entry = profiles.getChild(i);
        if (profileLabel(*entry) == label)
            return entry;
    }
    return SmartPtr<Dom::INode>();
}

void setProfileLabel(Dom::INode& entry, const std::string& label) {
    for (size_t i = 0; i < entry.getNumChildren(); ++i) {
        SmartPtr<Dom::INode> child = entry.getChild(i);
        if (attributeText(*child, "id") == std::optional<std::string>("label")) {
            child->setAttr("value", Dom::Attribute(label));
            return;
        }
    }
}

SmartPtr<Dom::INode> readProfilesNode(const File& file) {
    SmartPtr<Dom::INode> root = readDocumentRoot(file);
    if (!root)
        return root;
    for (size_t i = 0; i < root->getNumChildren(); ++i) {
        SmartPtr<Dom::INode> child = root->getChild(i);
        if (attributeText(*child, "id") == std::optional<std::string>("profiles"))
            return child;
    }
    return SmartPtr<Dom::INode>();
}

std::string relativeProfilePath(const File& folder, const File& subfolder, const std::string& text) {
    const std::wstring outer = folder;
    const std::wstring inner = subfolder;
    if (inner.compare(0, outer.size(), outer) != 0 || inner.size() <= outer.size())
        return text;
    return narrow(inner.substr(outer.size() + 1) + File::slash) + text;
}

} // namespace Qvist
