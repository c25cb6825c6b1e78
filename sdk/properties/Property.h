// A node of a settings tree: a value, a label, children held by name and a link to the holder.
// A node has no name of its own: it is named by the key under which its parent holds it, and
// keys are used whole ("a.b" is one child).
#pragma once
#include "properties/PropertyValue.h"
#include "core/SmartPtr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Qvist {

class BackingStore;
class PropertyChangedEventArg;
namespace Dom {
class INode;
}

// Byte-wise order of names, as std::string compares them; the first bytes are compared in
// place, so that most steps of a search make no call. Transparent: C texts are looked up
// without building a string first.
struct NameOrder {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept {
        if (!a.empty() && !b.empty() && a[0] != b[0])
            return static_cast<unsigned char>(a[0]) < static_cast<unsigned char>(b[0]);
        return a < b;
    }
};

class Property : public PropertyValue {
public:
    typedef std::map<std::string, Property, NameOrder> Children;
    typedef Children::iterator iterator;
    typedef Children::const_iterator const_iterator;

    // What constant lookups return for a missing child: Empty, no label, no children.
    static const Property NONE;

    Property();
    Property(const PropertyValue& value);
    // Deep: value, label and whole subtree; the copy has no parent.
    Property(const Property& other);
    // Takes other's value, label and children; other is left Empty, unlabelled and childless.
    Property(Property&& other) noexcept;
    virtual ~Property();

    // Value, label and a deep copy of other's children; the node's own parent is unchanged.
    // Safe when other lies inside this node's subtree, or this node inside other's.
    Property& operator=(const Property& other);
    // The value only: label, children and parent stay.
    Property& operator=(const PropertyValue& value);
    // Empty, unlabelled and childless, as assigning Property() makes it; the parent stays.
    void reset();

    bool operator==(const PropertyValue& value) const { return PropertyValue::operator==(value); }
    bool operator!=(const PropertyValue& value) const { return PropertyValue::operator!=(value); }
    // Labels and values; children are not compared.
    bool operator==(const Property& other) const;
    bool operator!=(const Property& other) const;

    // The child of that name, created Empty when missing.
    Property& operator[](const std::string& name);
    Property& operator[](const char* name);
    Property& operator[](const std::wstring& name);
    Property& operator[](const wchar_t* name);
    // The child of that name, or NONE; creates nothing.
    const Property& operator[](const std::string& name) const;
    const Property& operator[](const char* name) const;
    const Property& operator[](const std::wstring& name) const;
    const Property& operator[](const wchar_t* name) const;

    iterator find(const std::string& name) { return mayHold(name) ? children.find(name) : children.end(); }
    iterator find(const std::wstring& name);
    const_iterator find(const std::string& name) const {
        return mayHold(name) ? children.find(name) : children.end();
    }
    const_iterator find(const std::wstring& name) const;
    // A child's name with its bit worked out once, for looking the same name up in several
    // bags (a chain of scopes) without working it out again in each.
    class Key {
    public:
        explicit Key(std::string_view name) : name_(name), bit_(nameBit(name)) {}

    private:
        friend class Property;
        std::string_view name_;
        uint16_t bit_;
    };
    // The child of that name, or null; the name is neither copied nor made into a map key.
    const Property* findChild(std::string_view name) const { return findChild(Key(name)); }
    const Property* findChild(const Key& key) const {
        if ((names & key.bit_) == 0)
            return nullptr;
        const auto it = children.find(key.name_);
        return it == children.end() ? nullptr : &it->second;
    }
    bool exists(const std::string& name) const { return findChild(name) != nullptr; }
    bool exists(const std::wstring& name) const;
    void remove(const std::string& name);
    void remove(const std::wstring& name);

    iterator begin() { return children.begin(); }
    iterator end() { return children.end(); }
    const_iterator begin() const { return children.begin(); }
    const_iterator end() const { return children.end(); }
    size_t size() const { return children.size(); }

    // Each child of other replaces the same-named child here (value, label and subtree);
    // children other lacks stay, and this node's own value and label are unchanged.
    void merge(const Property& other);

    // Property XML: an "Item" element with "id" and "value" and one child element per child.
    SmartPtr<Dom::INode> genDomTree(const std::string& id, const std::string& value) const;
    // Reads the "Item" children of `node` into this node's children; nothing is removed.
    void readDomTree(SmartPtr<Dom::INode> node);
    // A simple tag-per-entry text of the children, which nothing reads back.
    void toXML(SmartPtr<BackingStore> store) const;

    bool hasParent() const { return parent != nullptr; }
    Property& getParent() const { return *parent; }

protected:
    // Passes a change event up to the root; a manager at the root signals it.
    virtual void changeValue(const PropertyChangedEventArg& event);
    void resetParent(const Property* holder) const { parent = const_cast<Property*>(holder); }
    // Exchanges the children of the two nodes without copying them; each side's children then
    // point at their new holder.
    void swapChildren(Property& other);

private:
    // The bits of every name held as a child since the children were last replaced whole; a
    // removed child's bit may stay. First of the members, so that it lies in the value's
    // padding and a node costs no more for it.
    uint16_t names = 0;

protected:
    // A text carried with the node: copied and compared, set by nothing else. Held apart,
    // so that a node without one (every node of the system) does not carry an empty text.
    void setLabel(const std::string& text) {
        label = text.empty() ? nullptr : std::make_unique<std::string>(text);
    }

private:
    // One of 16 bits picked from a name's length and three of its bytes: a bag records the bits
    // of the names it has held, so that most lookups of a name a small bag lacks end without a
    // search.
    static uint16_t nameBit(std::string_view name) {
        const size_t n = name.size();
        const uint64_t h = n == 0 ? 0
                                  : (uint64_t(n) << 24) ^ (uint64_t(uint8_t(name[0])) << 16) ^
                                        (uint64_t(uint8_t(name[n / 2])) << 8) ^ uint8_t(name[n - 1]);
        return uint16_t(1u << ((h * 0x9E3779B97F4A7C15ull) >> 60));
    }
    bool mayHold(std::string_view name) const { return (names & nameBit(name)) != 0; }

    Property& child(std::string_view name);
    const Property& constChild(std::string_view name) const;
    // Whether this node lies in the subtree below `node`.
    bool isBelow(const Property& node) const;
    void adoptChildren();

    bool sameLabel(const Property& other) const;

    std::unique_ptr<std::string> label; // null for none
    Children children;
    mutable Property* parent;
};

} // namespace Qvist
