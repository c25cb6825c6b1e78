// The reference-counted node of a document or page tree. A node owns its children; the
// links up and sideways own nothing.
#pragma once
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "dom/Attribute.h"
#include "dom/NodeArena.h"
#include "dom/NodeBlocks.h"

#include <cstdint>
#include <new>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Qvist {

class PageElementCache;

namespace Dom {

class Node;

enum NodePersonality : uint32_t {
    PERSONALITY_DEFAULT = 0,
    PERSONALITY_PAGE_ELEMENTS = 1,
};

class INode : public RefCount {
public:
    // A node of no document: its names are shared with other such nodes, or kept in an arena
    // of its own when the shared names are full.
    INode(unsigned int type, const std::string& name);
    // A node whose names go into `arena`, the arena of the document it belongs to.
    INode(NodeArena& arena, unsigned int type, std::string_view name);
    ~INode() override;

    // A node of kind T that lives inside `arena`, made with T's constructor that takes the
    // arena first.
    template <class T, class... Args> static T* createIn(NodeArena& arena, Args&&... args) {
        T* node = new (arena) T(arena, std::forward<Args>(args)...);
        node->inArena_ = true;
        return node;
    }

    // Nodes live in node blocks (dom/NodeBlocks), or inside an arena: made by createIn, or as a
    // node of a tree's copy (clone puts the nodes of one copy together in an arena of its own).
    // Deleting a node destroys it and hands its memory back accordingly.
    static void* operator new(size_t size);
    static void operator delete(INode* node, std::destroying_delete_t, size_t size);
    static void operator delete(void* p); // for a node whose construction failed

    // While one lives, the nodes this thread makes are placed together in one arena of their
    // own, as the nodes of a tree's copy are, its first block sized for `nodes` nodes; the
    // arena goes with the last of them. For a reader that builds a whole tree at once.
    class PlacedTogether {
    public:
        explicit PlacedTogether(size_t nodes);
        ~PlacedTogether();
        PlacedTogether(const PlacedTogether&) = delete;
        PlacedTogether& operator=(const PlacedTogether&) = delete;

    private:
        NodeArena* arena_;
        NodeArena* previousArena_;
        void* previousLast_;
    };

    virtual SmartPtr<INode> clone() const = 0;
    // This node as an element with attributes; null for a node of another kind.
    virtual Node* asElement() { return nullptr; }
    // This node alone: the copy clone makes of each node of a tree, without the children.
    SmartPtr<INode> cloneWithoutChildren() const { return shallowClone(); }
    // A clone of each child, in order, the copies made together.
    std::vector<SmartPtr<INode>> cloneChildren() const;
    virtual bool containsAttr(const std::string& name) const = 0;
    virtual const Attribute& getAttr(int index) const;
    // Lets getAttr(0) on a modifiable node pick the index form.
    const Attribute& getAttr(int index) { return static_cast<const INode*>(this)->getAttr(index); }
    virtual Attribute& getAttr(const std::string& name) = 0;
    virtual const Attribute& getAttr(const std::string& name) const = 0;
    virtual void setAttr(const std::string& name, const Attribute& value) = 0;
    virtual void removeAttr(const std::string& name) = 0;
    virtual const std::string& getAttrName(int index) const;
    virtual int getAttrNum() const;
    virtual SmartPtr<INode> getParent();
    virtual SmartPtr<INode> getSibling();
    virtual SmartPtr<INode> getFirstChild() const;
    virtual bool hasChildNodes() const;
    virtual const std::string& getNamespace() const;
    virtual const std::string& getNamespacePrefix() const;
    virtual void setNamespace(const std::string& ns);
    virtual void setNamespacePrefix(const std::string& prefix);
    virtual void prune(bool flag = false);
    // Detaches every listed node from its parent, as prune does one at a time, in one pass over
    // each parent's children and one removal from each page element cache for all the subtrees
    // leaving it. Null nodes, nodes without a parent and repeated nodes are passed over.
    static void pruneAll(const std::vector<SmartPtr<INode>>& nodes);
    virtual void graft(SmartPtr<INode> newParent);

    unsigned int getType() const { return type_; }
    unsigned int getTypeMask() const { return 1u << (type_ % 32); }
    const std::string& getName() const { return *name_; }
    void setName(const std::string& name) { name_ = &intern(name); }
    void setPersonality(NodePersonality p) { personality_ = p; }

    void setCache(PageElementCache* cache) { cache_ = cache; }
    PageElementCache* getPageElementCache() const { return cache_; }
    bool isCached() const { return cache_ != nullptr; }

    size_t getNumChildren() const { return children_.size(); }
    // An index at or past the end raises the standard out-of-range error, here and in
    // removeChild and replaceChild.
    SmartPtr<INode> getChild(size_t index) const;
    // The same below getNumChildren, unchecked and without a reference of its own: for walks.
    INode* childAt(size_t index) const { return children_[index].get(); }
    // The page element cache this node belongs to is told of every subtree that joins or
    // leaves it: by adding, inserting, removing, replacing, detaching and attaching.
    void addChild(SmartPtr<INode> node);
    void addChild(SmartPtr<INode> node, size_t index);
    void removeChild(size_t index);
    void replaceChild(size_t index, SmartPtr<INode> node);
    std::vector<SmartPtr<INode>> detachChildren();
    void attachChildren(std::vector<SmartPtr<INode>>& nodes);
    int containsChild(const std::string& name) const;

protected:
    static void* operator new(size_t size, NodeArena& arena);
    static void operator delete(void* p, NodeArena& arena);

    // A node of its own whose name outlives every node (a constant of its class).
    INode(unsigned int type, const std::string* lastingName);

    virtual SmartPtr<INode> internalClone() const = 0;
    // This node without its children: what clone copies of each node of a tree.
    virtual SmartPtr<INode> shallowClone() const { return internalClone(); }
    // The copy of the whole tree below this node, built without recursion, so that trees of
    // any depth clone on a thread's default stack.
    SmartPtr<INode> cloneTree() const;
    [[noreturn]] static void badIndex();
    // While a copy places its nodes: `bytes` more taken right after the next node placed, in
    // the same piece of the arena and not zero-filled, for a part of it the copy fills at
    // once (its attribute table); takeSetAside hands them out, once, and null when not placed.
    static void setAsideWithNextPlaced(size_t bytes);
    static void* takeSetAside();
    void setParent(RawPtr<INode> parent) { parent_ = parent; }
    void setSibling(RawPtr<INode> sibling) { sibling_ = sibling; }
    NodePersonality personality() const { return personality_; }
    // The kept copy of a name of this node, an attribute or a namespace.
    const std::string& intern(std::string_view name);
    // The same for a name the shared names hold: that copy itself, unless the node keeps its
    // names in an arena that takes none.
    const std::string& internFromShared(const std::string& shared) {
        return !arena_ || arena_->takesSharedNames() ? shared : intern(shared);
    }
    // The arena of the node's document (or of the copy it is part of); null for a node of no
    // document.
    NodeArena* documentArena() const { return inArena_ ? arena_ : nullptr; }
    // Memory from the node's arena (documentArena, not null) for a part of the node.
    void* allocateInArena(size_t size) const;
    // Whether every name this node holds (its own, its attributes' and its namespace's) is a
    // shared name or a constant, so that another node may hold the same copy.
    bool namesOutliveNodes() const { return arena_ == nullptr; }
    // The links as they are stored, for navigation that filters them.
    INode* parentLink() const { return parent_.get(); }
    INode* siblingLink() const { return sibling_.get(); }
    INode* firstChildLink() const { return children_.empty() ? nullptr : children_.front().get(); }

    static const std::string& emptyString();

private:
    // A node's children, in node blocks: a list is made and freed with almost every node that
    // has children. detachChildren and attachChildren hand them over as a standard vector.
    using ChildList = std::vector<SmartPtr<INode>, NodeBlocks::Allocator<SmartPtr<INode>>>;

    // Takes the arena memory the node was just placed in by a copy (see operator new); gives
    // the lasting name of the node it copies, if any (null for a node not placed).
    const std::string* claimPlacement();
    // This node's copy without children, made while a copy places its nodes.
    SmartPtr<INode> placedCopy() const;
    // Adds a child to a node of a copy being made.
    void adoptCopy(SmartPtr<INode> node);
    // Copies of the trees below `roots`, in order, their nodes together in one arena of their
    // own, which goes when the last of them is gone.
    static std::vector<SmartPtr<INode>> copyTrees(std::span<const INode* const> roots);

    unsigned int type_;
    NodePersonality personality_ = PERSONALITY_DEFAULT;
    bool inArena_ = false; // the node's memory is part of arena_
    NodeArena* arena_;     // the document's arena, the node's own, or null
    PageElementCache* cache_ = nullptr;
    const std::string* name_;
    RawPtr<INode> parent_;
    RawPtr<INode> sibling_;
    ChildList children_;
};

} // namespace Dom
} // namespace Qvist
