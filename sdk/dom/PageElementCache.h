// What a document node asks of the page element cache it belongs to: to be told when a
// subtree joins or leaves one of its nodes.
//
// A subtree may join while a caller walks the cache's lists: the fill, stroke and GDI-brush
// getters of glyph runs and paths install a brush made from a colour attribute as a new
// property element, and subfilters call them while they iterate a list. A cache therefore
// only appends what joins (never reorders or moves what it holds), and its lists are walked
// by position, so a walk in progress stays valid and meets the new nodes after the ones it
// has seen. A page is used by one thread at a time (the pipeline hands whole pages to the
// writer thread), so no lock is needed for this.
#pragma once
#include "core/SmartPtr.h"

namespace Qvist {

namespace Dom {
class INode;
}

class PageElementCache {
public:
    virtual ~PageElementCache() = default;
    virtual void addPageElementTree(SmartPtr<Dom::INode> node) = 0;
    virtual void removePageElementTree(SmartPtr<Dom::INode> node) = 0;
};

} // namespace Qvist
