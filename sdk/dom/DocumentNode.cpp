/*
 * Names the document element and makes the same-type node used for cloning.
 */
#include "dom/DocumentNode.h"

namespace Qvist::Dom {

const std::string DocumentNode::cTypeName = "Document";

SmartPtr<INode> DocumentNode::internalClone() const {
    return new DocumentNode(getType());
}

} // namespace Qvist::Dom
