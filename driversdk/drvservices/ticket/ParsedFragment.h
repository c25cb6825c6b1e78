// The tree of the fragment text a plug-in read last. A fragment is resolved anew on every call,
// so a changed package is seen at once, but the same text always parses to the same tree: while
// the text is unchanged the tree read before is returned, and the text is parsed only when it
// differs. Its callers only read the tree (PTPlugin::sharedSchemaFromURL), so one tree serves
// them all.
#pragma once
#include "core/BackingStore.h"
#include "core/SmartPtr.h"
#include "dom/INode.h"

#include <functional>
#include <mutex>
#include <string>

namespace Qvist {

class ParsedFragment {
public:
    using Parse = std::function<SmartPtr<Dom::INode>(SmartPtr<BackingStore>)>;

    // The tree of the store's text: the one kept when the text is the one it was parsed from,
    // else what `parse` makes of the store (read from its start), kept from then on.
    SmartPtr<Dom::INode> treeOf(SmartPtr<BackingStore> store, const Parse& parse);

private:
    std::mutex lock_;
    std::string text_;
    SmartPtr<Dom::INode> tree_;
};

} // namespace Qvist
