#include "properties/Property.h"

#include "core/TextConv.h"

#include <tuple>
#include <utility>

namespace Qvist {

const Property Property::NONE;

Property::Property() : parent(nullptr) {}

Property::Property(const PropertyValue& value) : PropertyValue(value), parent(nullptr) {}

Property::Property(const Property& other)
    : Base(), PropertyValue(other), names(other.names),
      label(other.label ? std::make_unique<std::string>(*other.label) : nullptr), children(other.children),
      parent(nullptr) {
    adoptChildren();
}

Property::Property(Property&& other) noexcept
    : Base(), PropertyValue(std::move(other)), names(other.names), label(std::move(other.label)),
      children(std::move(other.children)), parent(nullptr) {
    other.children.clear();
    other.names = 0;
    adoptChildren();
}

Property::~Property() {}

void Property::adoptChildren() {
    for (auto& entry : children)
        entry.second.parent = this;
}

bool Property::isBelow(const Property& node) const {
    for (const Property* p = parent; p; p = p->parent)
        if (p == &node)
            return true;
    return false;
}

Property& Property::operator=(const Property& other) {
    if (this == &other)
        return *this;
    // The source may lie inside the subtree being replaced, or hold this node inside its own:
    // copy it whole first, then take the copy's children over.
    Property copy(other);
    PropertyValue::operator=(copy);
    label.swap(copy.label);
    children.swap(copy.children);
    std::swap(names, copy.names);
    adoptChildren();
    return *this;
}

Property& Property::operator=(const PropertyValue& value) {
    PropertyValue::operator=(value);
    return *this;
}

void Property::reset() {
    PropertyValue::operator=(PropertyValue());
    label.reset();
    children.clear();
    names = 0;
}

bool Property::sameLabel(const Property& other) const {
    if (!label || !other.label)
        return !label && !other.label;
    return *label == *other.label;
}

bool Property::operator==(const Property& other) const {
    return !(*this != other);
}

bool Property::operator!=(const Property& other) const {
    return !sameLabel(other) || PropertyValue::operator!=(other);
}

Property& Property::child(std::string_view name) {
    auto it = children.lower_bound(name);
    if (it == children.end() || it->first != name) {
        it = children.emplace_hint(it, std::piecewise_construct, std::forward_as_tuple(name),
                                   std::forward_as_tuple());
        names |= nameBit(name);
    }
    it->second.parent = this;
    return it->second;
}

const Property& Property::constChild(std::string_view name) const {
    if (!mayHold(name))
        return NONE;
    auto it = children.find(name);
    if (it == children.end())
        return NONE;
    // Written only when it changes, so that reading a settled tree writes nothing.
    if (it->second.parent != this)
        it->second.resetParent(this);
    return it->second;
}

Property& Property::operator[](const std::string& name) {
    return child(name);
}
Property& Property::operator[](const char* name) {
    return child(name);
}
Property& Property::operator[](const std::wstring& name) {
    return child(narrow(name));
}
Property& Property::operator[](const wchar_t* name) {
    return child(narrow(name));
}
const Property& Property::operator[](const std::string& name) const {
    return constChild(name);
}
const Property& Property::operator[](const char* name) const {
    return constChild(name);
}
const Property& Property::operator[](const std::wstring& name) const {
    return constChild(narrow(name));
}
const Property& Property::operator[](const wchar_t* name) const {
    return constChild(narrow(name));
}

Property::iterator Property::find(const std::wstring& name) {
    return find(narrow(name));
}
Property::const_iterator Property::find(const std::wstring& name) const {
    return find(narrow(name));
}
bool Property::exists(const std::wstring& name) const {
    return exists(narrow(name));
}

void Property::remove(const std::string& name) {
    auto it = find(name);
    if (it != children.end())
        children.erase(it);
}

void Property::remove(const std::wstring& name) {
    remove(narrow(name));
}

void Property::merge(const Property& other) {
    if (&other == this)
        return; // every child would be assigned to itself
    if (other.isBelow(*this)) {
        // Assigning other's children here could replace other itself part-way through.
        Property copy(other);
        merge(copy);
        return;
    }
    for (const auto& entry : other.children)
        child(entry.first) = entry.second;
}

void Property::changeValue(const PropertyChangedEventArg& event) {
    if (parent)
        parent->changeValue(event);
}

void Property::swapChildren(Property& other) {
    children.swap(other.children);
    std::swap(names, other.names);
    adoptChildren();
    other.adoptChildren();
}

} // namespace Qvist
