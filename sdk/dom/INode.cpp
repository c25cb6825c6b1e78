#include "dom/INode.h"

#include "core/Exception.h"
#include "dom/NodeBlocks.h"
#include "pipeline/PageElementCache.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Qvist::Dom {

namespace {

// While clone copies a tree on this thread, the copy's arena, which the nodes made meanwhile
// are placed in, and the memory of the last one placed, which its constructor claims; and the
// name of the node being copied when that name outlives every node, which the next node placed
// takes as it is when made with the same name. The arena's references for the nodes to come
// are taken together, `reserved` of them left; the bytes the next node placed takes beyond its
// own, and where the last such bytes lie. Read for every node copied: kept at a fixed place of
// the thread's data (the initial-exec model), found without a look-up call.
struct Placing {
    NodeArena* arena = nullptr;
    void* last = nullptr;
    const std::string* lastingName = nullptr;
    int reserved = 0;
    size_t extra = 0;
    void* setAside = nullptr;
};
[[gnu::tls_model("initial-exec")]] thread_local Placing placing;

// The arena references taken at once for a copy: one a node, up to a bound.
constexpr size_t kMostReserved = 1 << 20;

// The nodes a copy's list first makes room for, for each tree copied.
constexpr size_t kNodesPerRoot = 4;

// The list of source and copy pairs a copy walks, kept by the thread for its next copy, so that
// copies made one after another take no heap block for it. A copy begun while the list is in use
// (by a node class whose own copy makes a copy) lists its nodes apart; a list grown past the
// bound goes back to the heap once its copy is made.
using CopyPairs = std::vector<std::pair<const INode*, INode*>>;
constexpr size_t kMostPairsKept = 4096;
struct KeptPairs {
    CopyPairs pairs;
    bool inUse = false;
};
[[gnu::tls_model("initial-exec")]] thread_local KeptPairs keptPairs;

// The thread's kept list for one copy, or a list of its own when that one is in use.
class PairsForCopy {
public:
    PairsForCopy() : kept_(keptPairs), borrowed_(!kept_.inUse) { kept_.inUse = true; }
    ~PairsForCopy() {
        if (!borrowed_)
            return;
        if (kept_.pairs.capacity() > kMostPairsKept)
            CopyPairs().swap(kept_.pairs);
        else
            kept_.pairs.clear();
        kept_.inUse = false;
    }
    PairsForCopy(const PairsForCopy&) = delete;
    PairsForCopy& operator=(const PairsForCopy&) = delete;
    CopyPairs& list() { return borrowed_ ? kept_.pairs : own_; }

private:
    KeptPairs& kept_;
    bool borrowed_;
    CopyPairs own_;
};

// What the arena of a copy sets aside for each node of the tree copied: the node and its
// attribute table, so that most copies take one block.
constexpr size_t kCopyBytesPerNode = 256;

// While a tree is taken apart on this thread, the arena whose nodes it is destroying and the
// references on it their memory held: given back in one step when the take-apart is done or
// moves on to another arena's nodes, not in one atomic step a node. Deferred, the arena only
// lives a little longer. Read for every node of an arena destroyed: kept at a fixed place of the
// thread's data.
struct Releasing {
    NodeArena* arena = nullptr;
    int held = 0;

    void flush() noexcept {
        if (held > 0)
            arena->release(held);
        held = 0;
    }
};
[[gnu::tls_model("initial-exec")]] thread_local Releasing releasing;

// A node of node blocks (not of an arena) destroyed, its memory given back.
void destroyInBlocks(INode* node) noexcept {
    node->~INode();
    NodeBlocks::give(node);
}

} // namespace

INode::INode(unsigned int type, const std::string& name) : type_(type), arena_(nullptr) {
    const std::string* lasting = claimPlacement();
    // A copy is most often made with the name of the node it copies, the lasting name itself.
    name_ = lasting && (lasting == &name || *lasting == name) ? lasting : &intern(name);
}

INode::INode(unsigned int type, const std::string* lastingName)
    : type_(type), arena_(nullptr), name_(lastingName) {
    claimPlacement();
}

// A node placed in a copy's arena belongs to it; the reference on the arena taken for its
// memory is dropped with the memory.
const std::string* INode::claimPlacement() {
    Placing& now = placing;
    if (now.last != static_cast<void*>(this))
        return nullptr;
    const std::string* lasting = now.lastingName;
    now.last = nullptr;
    now.lastingName = nullptr;
    arena_ = now.arena;
    inArena_ = true;
    return lasting;
}

INode::INode(NodeArena& arena, unsigned int type, std::string_view name)
    : type_(type), arena_(&arena), name_(&arena.intern(name)) {
    arena.addRef();
}

// Children that this node holds the last reference of are taken apart here, their own
// children first moved onto a list, so that a tree of any depth is destroyed without
// recursion. A node of node blocks is destroyed and its block given back in place, as its
// deletion would, without the call through its deleting destructor. The take-apart is a call of
// its own, so that a node without children (most of a tree's) is destroyed without its set-up.
INode::~INode() {
    auto takeApart = [this]() __attribute__((noinline)) {
        // A take-apart begun by a destructor of this one's nodes keeps its own count.
        const Releasing outer = releasing;
        releasing = {};
        ChildList pending;
        pending.swap(children_);
        while (!pending.empty()) {
            SmartPtr<INode> node = std::move(pending.back());
            pending.pop_back();
            node->setParent(nullptr);
            if (!node->isOnlyReference())
                continue; // held elsewhere too: the subtree stays whole
            if (pending.empty())
                pending.swap(node->children_); // the same order, without a list of its own
            else {
                for (auto& child : node->children_)
                    pending.push_back(std::move(child));
                node->children_.clear();
            }
            INode* last = node.detach();
            if (last->inArena_) {
                if (last->arena_ != releasing.arena) {
                    releasing.flush();
                    releasing.arena = last->arena_;
                }
                last->relOnlyRef();
            } else
                destroyInBlocks(last);
        }
        releasing.flush();
        releasing = outer;
    };
    if (!children_.empty())
        takeApart();
    if (arena_ && !inArena_)
        arena_->release();
}

void INode::badIndex() {
    throw std::out_of_range("invalid vector<T> subscript");
}

SmartPtr<INode> INode::cloneTree() const {
    const INode* self = this;
    return std::move(copyTrees({&self, 1}).front());
}

std::vector<SmartPtr<INode>> INode::cloneChildren() const {
    // The roots of a page's usual number of children are listed on the stack.
    constexpr size_t kRootsOnStack = 64;
    const size_t count = children_.size();
    if (count <= kRootsOnStack) {
        const INode* roots[kRootsOnStack];
        for (size_t i = 0; i < count; ++i)
            roots[i] = children_[i].get();
        return copyTrees({roots, count});
    }
    std::vector<const INode*> roots;
    roots.reserve(count);
    for (const auto& child : children_)
        roots.push_back(child.get());
    return copyTrees(roots);
}

std::vector<SmartPtr<INode>> INode::copyTrees(std::span<const INode* const> roots) {
    if (roots.empty())
        return {};
    // Every node of the trees with its copy, level by level: the roots, then the children of
    // each node in turn. A node's copy is made where its parent's copy takes its children, and
    // those children come next in the list in the same order. The arena is sized for all the
    // nodes at once. A page's content is mostly shapes, each with a few nodes below it.
    PairsForCopy pairs;
    CopyPairs& nodes = pairs.list();
    nodes.reserve(roots.size() * kNodesPerRoot);
    for (const INode* root : roots)
        nodes.emplace_back(root, nullptr);
    for (size_t i = 0; i < nodes.size(); ++i)
        for (const auto& child : nodes[i].first->children_)
            nodes.emplace_back(child.get(), nullptr);
    PlacedTogether placed(nodes.size());
    std::vector<SmartPtr<INode>> copies;
    copies.reserve(roots.size());
    for (size_t i = 0; i < roots.size(); ++i) {
        copies.push_back(roots[i]->placedCopy());
        nodes[i].second = copies.back().get();
    }
    size_t next = roots.size();
    for (const auto& [source, copy] : nodes) {
        if (source->children_.empty())
            continue;
        copy->children_.reserve(copy->children_.size() + source->children_.size());
        for (const auto& child : source->children_) {
            copy->adoptCopy(child->placedCopy());
            nodes[next++].second = copy->children_.back().get();
        }
    }
    return copies;
}

// addChild for a copy's own node while the copy is made: nothing is filed yet.
void INode::adoptCopy(SmartPtr<INode> node) {
    if (cache_) {
        addChild(std::move(node));
        return;
    }
    if (!children_.empty())
        children_.back()->sibling_ = node.get();
    node->parent_ = this;
    children_.push_back(std::move(node));
}

// The arena's references for the nodes to come are taken at once; those left over go back in
// one step at the end. A copy made while another is placed takes its own, and the other
// goes on taking one reference a node.
INode::PlacedTogether::PlacedTogether(size_t nodes)
    : arena_(NodeArena::createForCopy(nodes * kCopyBytesPerNode)), previousArena_(placing.arena),
      previousLast_(placing.last) {
    if (placing.reserved > 0) {
        placing.arena->release(placing.reserved);
        placing.reserved = 0;
    }
    const int reserved = static_cast<int>(std::min(nodes, kMostReserved));
    arena_->addRef(reserved);
    placing = {arena_, nullptr, nullptr, reserved, 0, nullptr};
}

INode::PlacedTogether::~PlacedTogether() {
    const int left = placing.reserved;
    placing = {previousArena_, previousLast_, nullptr, 0, 0, nullptr};
    arena_->release(left + 1);
}

void INode::setAsideWithNextPlaced(size_t bytes) {
    placing.extra = bytes;
    placing.setAside = nullptr;
}

void* INode::takeSetAside() {
    Placing& now = placing;
    void* p = now.setAside;
    now.setAside = nullptr;
    now.extra = 0;
    return p;
}

// A name that outlives every node need not be looked up again for the copy. The first node
// placed, the copy itself, takes the name off the record; one left there (no node made) is a
// lasting name, taken only by a node of the same name, and goes with the copy's record.
SmartPtr<INode> INode::placedCopy() const {
    placing.lastingName = namesOutliveNodes() ? name_ : nullptr;
    return shallowClone();
}

void* INode::operator new(size_t size) {
    Placing& now = placing;
    if (NodeArena* arena = now.arena) {
        void* p;
        if (now.extra) {
            // The node's size is rounded as the arena rounds each piece, so the bytes set aside
            // start aligned for any object.
            constexpr size_t align = alignof(std::max_align_t);
            const size_t own = (size + align - 1) & ~(align - 1);
            p = arena->allocateAlone(own + now.extra, now.extra);
            now.setAside = static_cast<char*>(p) + own;
            now.extra = 0;
        } else
            p = arena->allocateAlone(size);
        if (now.reserved > 0)
            --now.reserved;
        else
            arena->addRef();
        now.last = p;
        return p;
    }
    return NodeBlocks::take(size);
}

void* INode::operator new(size_t size, NodeArena& arena) {
    return arena.allocate(size);
}

// A node inside an arena drops its reference on the arena only once it is destroyed, since
// the arena holds the node's own memory; any other node drops it in its destructor. (The node
// is the start of its memory, as for every node class.)
void INode::operator delete(INode* node, std::destroying_delete_t, size_t size) {
    if (node->inArena_) {
        NodeArena* arena = node->arena_;
        node->~INode();
        NodeArena::retire(node, size);
        if (Releasing& now = releasing; now.arena == arena)
            ++now.held;
        else
            arena->release();
    } else {
        destroyInBlocks(node);
    }
}

// A node whose construction fails while a copy places nodes was placed in the copy's arena.
void INode::operator delete(void* p) {
    if (NodeArena* arena = placing.arena) {
        if (placing.last == p)
            placing.last = nullptr;
        arena->release();
        return;
    }
    NodeBlocks::give(p);
}

void INode::operator delete(void*, NodeArena&) {}

// A copy still being made is reached by this thread alone.
void* INode::allocateInArena(size_t size) const {
    NodeArena* arena = documentArena();
    return arena == placing.arena ? arena->allocateAlone(size) : arena->allocate(size);
}

const std::string& INode::intern(std::string_view name) {
    if (!arena_ || arena_->takesSharedNames()) {
        if (const std::string* shared = NodeArena::internShared(name))
            return *shared;
        if (!arena_)
            arena_ = NodeArena::create();
    }
    return arena_->intern(name);
}

const std::string& INode::emptyString() {
    static const std::string empty;
    return empty;
}

const Attribute& INode::getAttr(int) const {
    static const Attribute zero(0);
    return zero;
}

const std::string& INode::getAttrName(int) const {
    return emptyString();
}
int INode::getAttrNum() const {
    return 0;
}
SmartPtr<INode> INode::getParent() {
    return parent_.get();
}
SmartPtr<INode> INode::getSibling() {
    return sibling_.get();
}
SmartPtr<INode> INode::getFirstChild() const {
    return firstChildLink();
}
bool INode::hasChildNodes() const {
    return !children_.empty();
}
const std::string& INode::getNamespace() const {
    return emptyString();
}
const std::string& INode::getNamespacePrefix() const {
    return emptyString();
}
void INode::setNamespace(const std::string&) {}
void INode::setNamespacePrefix(const std::string&) {}

SmartPtr<INode> INode::getChild(size_t index) const {
    if (index >= children_.size())
        badIndex();
    return children_[index];
}

void INode::addChild(SmartPtr<INode> node) {
    if (cache_)
        cache_->addPageElementTree(node);
    if (!children_.empty())
        children_.back()->setSibling(node.get());
    node->setParent(this);
    node->setSibling(nullptr);
    children_.push_back(std::move(node));
}

void INode::addChild(SmartPtr<INode> node, size_t index) {
    if (index > children_.size())
        throw Exception("INodeException", "Index out of bounds");
    if (cache_)
        cache_->addPageElementTree(node);
    if (index > 0)
        children_[index - 1]->setSibling(node.get());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), node);
    node->setSibling(index + 1 < children_.size() ? children_[index + 1].get() : nullptr);
    node->setParent(this);
}

void INode::removeChild(size_t index) {
    if (index >= children_.size())
        badIndex();
    SmartPtr<INode> child = children_[index];
    child->setSibling(nullptr);
    if (child->cache_)
        child->cache_->removePageElementTree(child);
    child->setParent(nullptr);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    if (index > 0)
        children_[index - 1]->setSibling(index < children_.size() ? children_[index].get() : nullptr);
}

void INode::replaceChild(size_t index, SmartPtr<INode> node) {
    if (index >= children_.size())
        badIndex();
    SmartPtr<INode> old = children_[index];
    old->setSibling(nullptr);
    if (old->cache_)
        old->cache_->removePageElementTree(old);
    old->setParent(nullptr);
    if (cache_)
        cache_->addPageElementTree(node);
    children_[index] = node;
    if (index > 0)
        children_[index - 1]->setSibling(node.get());
    node->setParent(this);
    node->setSibling(index + 1 < children_.size() ? children_[index + 1].get() : nullptr);
}

std::vector<SmartPtr<INode>> INode::detachChildren() {
    ChildList leaving;
    leaving.swap(children_);
    std::vector<SmartPtr<INode>> taken;
    taken.reserve(leaving.size());
    for (auto& child : leaving) {
        if (child->cache_)
            child->cache_->removePageElementTree(child);
        child->setParent(nullptr);
        taken.push_back(std::move(child));
    }
    return taken;
}

// The nodes join in one pass, the list sized once, each linked to the next whatever its
// sibling was before (the list need not be one parent's whole chain: copies, a chosen few).
void INode::attachChildren(std::vector<SmartPtr<INode>>& nodes) {
    if (nodes.empty())
        return;
    const size_t needed = children_.size() + nodes.size();
    if (needed > children_.capacity())
        children_.reserve(std::max(needed, 2 * children_.capacity()));
    INode* previous = children_.empty() ? nullptr : children_.back().get();
    for (auto& node : nodes) {
        if (cache_)
            cache_->addPageElementTree(node);
        if (previous)
            previous->setSibling(node.get());
        previous = node.get();
        node->setParent(this);
        children_.push_back(std::move(node));
    }
    previous->setSibling(nullptr);
    nodes.clear();
}

int INode::containsChild(const std::string& name) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->getName() == name)
            return static_cast<int>(i);
    return -1;
}

void INode::prune(bool) {
    if (INode* parent = parent_.get()) {
        // The parent's own list gives the position, whatever its navigation filters.
        SmartPtr<INode> self(this); // the parent's reference keeps the count above zero
        for (size_t i = 0; i < parent->children_.size(); ++i) {
            if (parent->children_[i].get() == this) {
                parent->removeChild(i);
                break;
            }
        }
    }
    parent_ = nullptr;
}

void INode::pruneAll(const std::vector<SmartPtr<INode>>& nodes) {
    std::unordered_set<INode*> leaving, parentSeen;
    std::vector<INode*> parents;
    std::unordered_map<PageElementCache*, std::vector<SmartPtr<INode>>> byCache;
    for (const SmartPtr<INode>& node : nodes) {
        INode* parent = node ? node->parent_.get() : nullptr;
        if (!parent || !leaving.insert(node.get()).second)
            continue;
        if (parentSeen.insert(parent).second)
            parents.push_back(parent);
        if (node->cache_)
            byCache[node->cache_].push_back(node);
    }
    for (auto& [cache, roots] : byCache)
        cache->removePageElementTrees(roots);
    for (INode* parent : parents) {
        ChildList kept;
        kept.reserve(parent->children_.size());
        for (SmartPtr<INode>& child : parent->children_) {
            if (leaving.count(child.get()) == 0) {
                kept.push_back(std::move(child));
                continue;
            }
            child->setSibling(nullptr);
            child->setParent(nullptr); // still held by the caller's list
        }
        parent->children_ = std::move(kept);
        for (size_t i = 0; i < parent->children_.size(); ++i)
            parent->children_[i]->setSibling(i + 1 < parent->children_.size() ? parent->children_[i + 1].get()
                                                                              : nullptr);
    }
}

void INode::graft(SmartPtr<INode> newParent) {
    newParent->addChild(this);
}

} // namespace Qvist::Dom
