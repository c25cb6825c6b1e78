/*
 * Keeps an element's attributes in one growing array, in the order they were added, and finds them
 * by name with a scan. Additions by setAttr and the append methods end in addKept, which grows the
 * table through makeRoom; the append methods do not search for the name first. Entries point at
 * interned names and do not own them. Copies are made by shallowClone, which fills the node that
 * internalClone returns.
 */
#include "dom/Node.h"

#include "core/Exceptions.h"
#include "dom/NodeBlocks.h"

#include <cstring>
#include <new>
#include <utility>

namespace Qvist::Dom {

const std::string Node::cTypeName = "Node";

Node::Node(const std::string& name) : INode(Type, name) {}
Node::Node(const std::string& name, const std::string& ns, const std::string& prefix) : INode(Type, name) {
    setNamespace(ns);
    setNamespacePrefix(prefix);
}
Node::Node(unsigned int type, const std::string& name) : INode(type, name) {}
Node::Node(NodeArena& arena, std::string_view name) : INode(arena, Type, name) {}
Node::Node(SharedName name) : INode(Type, &name.text) {}

Node::~Node() {
    // Entries are built by placement new in raw memory, so they are destroyed by hand before the
    // table goes. Slots from attrCount_ on hold no object.
    for (uint32_t i = 0; i < attrCount_; ++i)
        attrs_[i].~Entry();
    freeTable(attrs_);
}

// A node of a document takes its tables from the document's arena, which frees them all at
// once; any other node from the thread's node blocks.
Node::Entry* Node::newTable(size_t count) {
    size_t bytes = count * sizeof(Entry);
    if (documentArena())
        return static_cast<Entry*>(allocateInArena(bytes));
    return static_cast<Entry*>(NodeBlocks::take(bytes, false));
}

void Node::freeTable(Entry* table) {
    if (table && !documentArena())
        NodeBlocks::give(table);
}

// A linear scan with a one-entry memo, so that containsAttr followed by getAttr of the same
// name scans once.
Attribute* Node::find(const std::string& name) const {
    // The name is compared again, so a memo left by another name only falls through to the scan.
    // The index is not checked against attrCount_, so whatever removes entries must call forget().
    if (memo_ && *attrs_[memo_ - 1].name == name)
        return &attrs_[memo_ - 1].value;
    for (uint32_t i = 0; i < attrCount_; ++i) {
        if (*attrs_[i].name == name) {
            memo_ = i + 1;
            return &attrs_[i].value;
        }
    }
    return nullptr;
}

bool Node::containsAttr(const std::string& name) const {
    return find(name) != nullptr;
}

Attribute& Node::getAttr(const std::string& name) {
    if (Attribute* a = find(name))
        return *a;
    throw AttributeException(name);
}

const Attribute& Node::getAttr(const std::string& name) const {
    if (Attribute* a = find(name))
        return *a;
    throw AttributeException(name);
}

const Attribute& Node::getAttr(int index) const {
    if (index < 0 || static_cast<uint32_t>(index) >= attrCount_)
        badIndex();
    return attrs_[static_cast<size_t>(index)].value;
}
const std::string& Node::getAttrName(int index) const {
    if (index < 0 || static_cast<uint32_t>(index) >= attrCount_)
        badIndex();
    return *attrs_[static_cast<size_t>(index)].name;
}
int Node::getAttrNum() const {
    return static_cast<int>(attrCount_);
}

void Node::makeRoom(size_t count) {
    // The count is the total wanted, not an increase: with room for 4, makeRoom(3) does nothing.
    if (count <= attrCapacity_)
        return;
    Entry* table = newTable(count);
    for (uint32_t i = 0; i < attrCount_; ++i) {
        // Entries keep their index, so memo_ stays valid, but references to attributes obtained
        // earlier dangle once the table has moved.
        new (&table[i]) Entry{attrs_[i].name, std::move(attrs_[i].value)};
        attrs_[i].~Entry();
    }
    freeTable(attrs_);
    attrs_ = table;
    attrCapacity_ = static_cast<uint32_t>(count);
}

void Node::add(std::string_view name, Attribute&& value) {
    addKept(&intern(name), std::move(value));
}

void Node::addKept(const std::string* kept, Attribute&& value) {
    // Capacity runs 0, 2, 4, 8 unless reserveAttrs has set another size.
    if (attrCount_ == attrCapacity_)
        makeRoom(attrCapacity_ ? 2 * size_t(attrCapacity_) : 2);
    new (&attrs_[attrCount_]) Entry{kept, std::move(value)};
    ++attrCount_;
}

void Node::setAttr(const std::string& name, const Attribute& value) {
    forget();
    if (Attribute* a = find(name)) {
        *a = value;
        return;
    }
    // The copy is made before add can move the table, so the value may be one of this node's own
    // attributes.
    add(name, Attribute(value));
}

void Node::removeAttr(const std::string& name) {
    forget();
    for (uint32_t i = 0; i < attrCount_; ++i) {
        if (*attrs_[i].name == name) {
            // Later entries shift down to keep the order: removing b from a, b, c moves c to index
            // 1, then destroys slot 2 and leaves a count of 2.
            for (uint32_t k = i + 1; k < attrCount_; ++k) {
                attrs_[k - 1].name = attrs_[k].name;
                attrs_[k - 1].value = std::move(attrs_[k].value);
            }
            attrs_[--attrCount_].~Entry();
            return;
        }
    }
}

void Node::reserveAttrs(size_t count) {
    makeRoom(count);
}

void Node::appendAttr(const char* name, const char* value) {
    appendAttr(name, Attribute(value, std::strlen(value)));
}

void Node::appendAttr(std::string_view name, Attribute&& value) {
    forget();
    add(name, std::move(value));
}

void Node::appendSharedAttr(const std::string& sharedName, Attribute&& value) {
    forget();
    addKept(&internFromShared(sharedName), std::move(value));
}

SmartPtr<INode> Node::internalClone() const {
    return new Node(getName());
}

// Names that outlive every node are taken over as they are; any other is kept by the copy. A
// placed copy's table lies right after it, filled here.
SmartPtr<INode> Node::shallowClone() const {
    // Must come before internalClone, since the room is set aside with the next node placed, which
    // has to be the copy.
    setAsideWithNextPlaced(size_t(attrCount_) * sizeof(Entry));
    SmartPtr<INode> copy = internalClone();
    void* setAside = takeSetAside();
    Node* element = copy->asElement();
    if (!element)
        return copy;
    const bool sameNames = namesOutliveNodes();
    auto nameOf = [&](const std::string* name) { return sameNames ? name : &element->intern(*name); };
    element->ns_ = ns_ ? nameOf(ns_) : nullptr;
    element->prefix_ = prefix_ ? nameOf(prefix_) : nullptr;
    element->forget();
    // Attributes the copy already got from internalClone are dropped, so its list ends up equal to
    // this node's.
    for (uint32_t i = 0; i < element->attrCount_; ++i)
        element->attrs_[i].~Entry();
    element->attrCount_ = 0;
    // Outside an arena freeTable would pass this pointer to NodeBlocks, so the set-aside room is
    // used only for a copy that has an arena.
    if (attrCount_ > element->attrCapacity_ && setAside && element->documentArena()) {
        element->attrs_ = static_cast<Entry*>(setAside); // a table in the arena is not freed alone
        element->attrCapacity_ = attrCount_;
    } else
        element->makeRoom(attrCount_);
    for (uint32_t i = 0; i < attrCount_; ++i) {
        new (&element->attrs_[i]) Entry{nameOf(attrs_[i].name), attrs_[i].value};
        // Counted one by one, so if copying a value throws, the copy's destructor meets only
        // finished entries.
        ++element->attrCount_;
    }
    return copy;
}

SmartPtr<INode> Node::clone() const {
    return cloneTree();
}

} // namespace Qvist::Dom
