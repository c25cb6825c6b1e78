// A page-model node as one of its classes, found without a search of the class tree when the
// node is of the class most callers hold.
#pragma once
#include "dom/INode.h"

#include <typeinfo>

namespace Qvist::Dom {

// `node` as a `Wanted`, or null when it is none (or null itself). A node whose exact class is
// `Likely` (a `Wanted` itself or a class derived from it) is known by its type alone.
template <class Wanted, class Likely = Wanted> Wanted* nodeAs(INode* node) {
    if (node && typeid(*node) == typeid(Likely))
        return static_cast<Likely*>(node);
    return dynamic_cast<Wanted*>(node);
}

} // namespace Qvist::Dom
