// What the document stand-in keeps alive, for the tests' census and the window manager's.
#include "DomObjects.h"

#include "qvplatform/Immortal.h"
#include "qvplatform/Text.h"
#include "qvplatform/Windows.h"
#include "qvplatform/XmlDom.h"

#include <mutex>
#include <set>

namespace QvMsxml {

namespace {

// One mutex guards both members. The store pointers own nothing: a Store enters itself when
// constructed and leaves when destroyed. Document nodes are not in the node count.
struct Census {
    std::mutex mutex;
    std::set<Store*> stores;
    size_t referencedNodes = 0;
};

Census& census() {
    static QvPlatform::Immortal<Census> state;
    return state.get();
}

// The mutex is held for the whole walk. A dying store must take it in noteStore before its nodes
// are freed, so no store or node listed here can vanish midway.
std::vector<std::string> lines() {
    Census& c = census();
    std::lock_guard<std::mutex> lock(c.mutex);
    std::vector<std::string> out;
    for (const Store* store : c.stores) {
        const Node* root = store->document ? store->document->documentElement() : nullptr;
        out.push_back("xml document " + (root ? QvPlatform::toUtf8(root->name) : std::string("(empty)")));
        // Walks the store's own list and not the tree, so nodes taken out of the tree but still
        // referenced are reported too.
        for (const auto& node : store->nodes())
            if (node->references() > 0 && node->type != NODE_DOCUMENT)
                out.push_back("xml node " + QvPlatform::toUtf8(node->name) + " with " +
                              std::to_string(node->references()) + " references");
    }
    return out;
}

} // namespace

void noteStore(Store* store, bool alive) {
    static std::once_flag registered;
    // Registration happens once, with the first store, and before the mutex is taken, so the
    // window manager's code is not entered with it held.
    std::call_once(registered, [] { QvPlatform::Windows::addCensusSource("xml document", lines); });
    Census& c = census();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (alive)
        c.stores.insert(store);
    else
        c.stores.erase(store);
}

// Called only when a node's count goes from 0 to 1 or back to 0, so a node with five references
// counts once.
void noteReferenced(bool referenced) {
    Census& c = census();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (referenced)
        ++c.referencedNodes;
    else
        --c.referencedNodes;
}

} // namespace QvMsxml

namespace QvPlatform::XmlDom {

size_t liveDocuments() {
    QvMsxml::Census& c = QvMsxml::census();
    std::lock_guard<std::mutex> lock(c.mutex);
    return c.stores.size();
}

size_t liveNodes() {
    QvMsxml::Census& c = QvMsxml::census();
    std::lock_guard<std::mutex> lock(c.mutex);
    return c.referencedNodes;
}

std::vector<std::string> census() {
    return QvMsxml::lines();
}

} // namespace QvPlatform::XmlDom
