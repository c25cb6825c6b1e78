// Page-model nodes made as the pipeline makes them, by element name through the node factory.
#pragma once
#include "dom/NodeFactory.h"

#include <gtest/gtest.h>

#include <string>

namespace QvTesting {

// The factory's node for the name as a T; a failed test when it is not one.
template <class T> Qvist::SmartPtr<T> makeNode(const std::string& name) {
    Qvist::SmartPtr<T> node = Qvist::Dom::NodeFactory::getInstance()->createNodeInstance(name);
    EXPECT_TRUE(node) << name;
    return node;
}

} // namespace QvTesting
