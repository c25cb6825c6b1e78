// A node of a settings tree: a value, a label, children held by name and a link to the holder.
// A node has no name of its own: it is named by the key under which its parent holds it, and
// keys are used whole ("a.b" is one child).
#pragma once
#include "properties/PropertyValue.h"
#include "core/SmartPtr.h"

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

class Property : public PropertyValue {
public:
    // Ordered by byte-wise comparison of the names; the transparent comparator lets C texts be
    // looked up without building a string first.
    typedef std::map<std::string, Property, std::less<>> Children;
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

    iterator find(const std::string& name) { return children.find(name); }
    iterator find(const std::wstring& name);
    const_iterator find(const std::string& name) const { return children.find(name); }
    const_iterator find(const std::wstring& name) const;
    // The child of that name, or null; neither copies nor builds a key.
    const Property* findChild(std::string_view name) const {
        const auto it = children.find(name);
        return it == children.end() ? nullptr : &it->second;
    }
    bool exists(const std::string& name) const { return children.find(name) != children.end(); }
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

    // A text carried with the node: copied and compared, set by nothing else. Held apart,
    // so that a node without one (every node of the system) does not carry an empty text.
    void setLabel(const std::string& text) {
        label = text.empty() ? nullptr : std::make_unique<std::string>(text);
    }

private:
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
