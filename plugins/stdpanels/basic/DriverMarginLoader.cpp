#include "basic/DriverMarginLoader.h"

#include "dom/INode.h"
#include "dom/XmlDomTree.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "services/URLResolver.h"
#include "ui/components/Toolkit.h"

namespace Qvist {

namespace {

const char* const kSides[] = {"left", "right", "top", "bottom"};

std::string attributeText(Dom::INode& node, const char* name) {
    return node.containsAttr(name) ? node.getAttr(name).toString() : std::string();
}

} // namespace

void DriverMarginLoader::load(PropertyManager& config) {
    readDocument(config, host.getToolkit()->getURLResolver().resolve(url));
}

void DriverMarginLoader::readDocument(PropertyManager& config, SmartPtr<BackingStore> store) {
    SmartPtr<Dom::INode> root = Dom::readElementTree(store);
    if (!root || root->getName() != "QvistDriverMargin")
        return;
    for (SmartPtr<Dom::INode> child = root->getFirstChild(); child; child = child->getSibling())
        readModel(config, *child);
}

void DriverMarginLoader::readModel(PropertyManager& config, Dom::INode& node) {
    const std::string family = settingText(host.model()->getValue("ModelSelection"));
    if (node.getName() != "ModelSelection" || attributeText(node, "name") != family)
        return;
    for (SmartPtr<Dom::INode> child = node.getFirstChild(); child; child = child->getSibling())
        readEntry(config, *child);
}

void DriverMarginLoader::readEntry(PropertyManager& config, Dom::INode& node) {
    const std::string paper = attributeText(node, "PaperSize");
    Property& entries = config[node.getName()];
    for (const char* side : kSides)
        entries[paper + "_DriverMargin_" + side] = attributeText(node, side);
}

} // namespace Qvist
