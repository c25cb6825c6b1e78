#include "resources/NodeResource.h"

#include "services/DomXmlParser.h"
#include "services/XMLWriter.h"

namespace Qvist {

NodeResource::NodeResource(const std::string& id, SmartPtr<Dom::INode> tree)
    : Resource("node", ".xml", id), tree_(tree) {}

NodeResource::NodeResource(const std::string& id, SmartPtr<BackingStore> xml) : Resource("node", ".xml", id) {
    if (!xml)
        return;
    Services::DomXmlParser parser;
    parser.setProcessTextNodes(false);
    xml->seekStart(0);
    // A document that does not parse gives no tree, not the part read before the error.
    if (parser.parse(xml, -1))
        tree_ = parser.detachRoot();
}

NodeResource::~NodeResource() = default;

SmartPtr<BackingStore> NodeResource::getData() {
    SmartPtr<BackingStore> out(new BackingStore(0, nullptr));
    if (tree_)
        Services::XMLWriter(out, false).writeXML(tree_);
    return out;
}

} // namespace Qvist
