#include "dom/ScopeNode.h"

#include "dom/ScopePropertyWriter.h"
#include "properties/OldPropertyManager.h"
#include "properties/PropertyManager.h"

namespace Qvist::Dom {

ScopeNode::ScopeNode(unsigned int type, const std::string& name) : IntermediateNodeNonBlocking(type, name) {}
ScopeNode::ScopeNode(unsigned int type, const std::string* className)
    : IntermediateNodeNonBlocking(type, className) {}

namespace {

// The bag's own entry of the name, when it is defined; inline in the walks up the chain.
[[gnu::always_inline]] inline const Property* definedIn(const Property& bag, const Property::Key& name) {
    const Property* p = bag.findChild(name);
    return p && p->propertyType() != PropertyValue::Empty ? p : nullptr;
}

} // namespace

ScopeNode::~ScopeNode() = default;

const Property* ScopeNode::defined(const Property::Key& name) const {
    return definedIn(asProperty(), name);
}

const Property* ScopeNode::definedUp(const Property::Key& name) const {
    for (const ScopeNode* s = this; s; s = s->scopeParent_.get())
        if (const Property* p = definedIn(s->asProperty(), name))
            return p;
    return nullptr;
}

const Property* ScopeNode::findDefined(std::string_view name) const {
    return definedUp(Property::Key(name));
}

const Property& ScopeNode::definedEntry(std::string_view name) const {
    const Property* p = findDefined(name);
    return p ? *p : Property::NONE;
}

Property ScopeNode::getProperty(const std::string& name) const {
    const Property* p = findDefined(name);
    return p ? *p : Property();
}

Property ScopeNode::getProperty(const std::string& name, const PropertyValue& defaultValue) const {
    const Property* p = findDefined(name);
    return p ? *p : Property(defaultValue);
}

Property ScopeNode::getPropertyBlock(const std::string& name) const {
    const auto it = Property::find(name);
    if (it != Property::end())
        return it->second;
    return scopeParent_ ? scopeParent_->getProperty(name) : Property();
}

bool ScopeNode::isDefined(const Property::Key& name, bool inherit) const {
    return (inherit ? definedUp(name) : defined(name)) != nullptr;
}

bool ScopeNode::hasProperty(const std::string& name, bool inherit) const {
    return isDefined(Property::Key(name), inherit);
}

bool ScopeNode::hasProperty(const char* name, bool inherit) const {
    return isDefined(Property::Key(name), inherit);
}

bool ScopeNode::tryGetProperty(const std::string& name, PropertyValue& out) const {
    const Property* p = findDefined(name);
    if (p)
        out = *p;
    return p != nullptr;
}

ScopeNode* ScopeNode::settingScope(bool atRoot) {
    ScopeNode* target = this;
    while (atRoot && target->scopeParent_)
        target = target->scopeParent_.get();
    return target;
}

void ScopeNode::setProperty(const std::string& name, const PropertyValue& value, bool atRoot) {
    settingScope(atRoot)->Property::operator[](name) = value;
}

void ScopeNode::setProperty(const char* name, const PropertyValue& value, bool atRoot) {
    settingScope(atRoot)->Property::operator[](name) = value;
}

void ScopeNode::removeProperty(const std::string& name, bool upwards, bool mask) {
    if (mask)
        Property::operator[](name).reset();
    else
        Property::remove(name);
    if (!upwards)
        return;
    for (ScopeNode* s = scopeParent_.get(); s; s = s->scopeParent_.get())
        s->Property::operator[](name).reset();
}

bool ScopeNode::copyScope(SmartPtr<ScopeNode> target) {
    if (target && target.get() != this)
        target->asProperty() = asProperty();
    return true;
}

void ScopeNode::loadFromPropManager(PropertyManager& manager) {
    for (const auto& [name, property] : manager)
        Property::operator[](name) = static_cast<const PropertyValue&>(property);
}

void ScopeNode::loadFromPropManager(OldPropertyManager& manager) {
    ScopePropertyWriter writer(this);
    manager.processModifiedProperties(writer);
}

} // namespace Qvist::Dom
