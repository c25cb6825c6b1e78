// Page-model nodes by name, for the targets that push pages through a controller.
#pragma once
#include "core/SmartPtr.h"
#include "dom/INode.h"
#include "dom/NodeFactory.h"

#include <string>

namespace QvFuzz {

inline Qvist::SmartPtr<Qvist::Dom::INode> makeNode(const std::string& name) {
    return Qvist::Dom::NodeFactory::getInstance()->createNodeInstance(name);
}

} // namespace QvFuzz
