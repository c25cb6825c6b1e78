// A page-model node that carries settings: its own property bag and a link to the next scope
// up (a page's document, a document's job), through which lookups continue.
#pragma once
#include "dom/IntermediateNode.h"
#include "properties/Property.h"

#include <string>
#include <string_view>

namespace Qvist {

class OldPropertyManager;
class PropertyManager;

namespace Dom {

// An entry counts as defined when its value is not empty; an empty entry stays in the bag
// and only getPropertyBlock sees it.
class ScopeNode : public IntermediateNodeNonBlocking, private Property {
public:
    using IntermediateNodeNonBlocking::getParent;

    ~ScopeNode() override;

    // The scope above; it is kept alive by this one.
    void setScopeParent(SmartPtr<ScopeNode> parent) { scopeParent_ = parent; }
    SmartPtr<ScopeNode> getScopeParent() const { return scopeParent_; }

    // The first defined entry of the name up the chain; an empty property (or one holding the
    // default) when no scope defines it.
    Property getProperty(const std::string& name) const;
    Property getProperty(const std::string& name, const PropertyValue& defaultValue) const;
    // This scope's own entry even when it is empty, else the lookup above.
    Property getPropertyBlock(const std::string& name) const;
    // Whether this scope (or, with `inherit`, any scope of the chain) defines the name.
    bool hasProperty(const std::string& name, bool inherit) const;
    bool hasProperty(const char* name, bool inherit) const;
    // The first defined value up the chain into `out`; false, `out` unchanged, when none.
    bool tryGetProperty(const std::string& name, PropertyValue& out) const;
    // The first defined entry of the name up the chain, read in place; null when no scope
    // defines it. It stays valid until that scope's entry changes.
    const Property* findDefined(std::string_view name) const;
    // getProperty's answer read in place: that entry, or Property::NONE when no scope defines
    // the name.
    const Property& definedEntry(std::string_view name) const;
    // Its text ("0" when no scope defines the name).
    std::string textOf(std::string_view name) const { return static_cast<std::string>(definedEntry(name)); }
    // Sets the value of the entry here (or, with `atRoot`, on the last scope of the chain),
    // keeping the sub-properties of an existing entry.
    void setProperty(const std::string& name, const PropertyValue& value, bool atRoot);
    void setProperty(const char* name, const PropertyValue& value, bool atRoot);
    // Erases the entry here (with `mask`, leaves an empty one instead); with `upwards` every
    // scope above keeps an empty entry of the name, so no lookup from here finds it.
    void removeProperty(const std::string& name, bool upwards, bool mask);
    // Replaces the target's bag with a copy of this one; scope parents stay. Always true.
    bool copyScope(SmartPtr<ScopeNode> target);
    // The values of the manager's top-level properties, each into the entry of its name.
    void loadFromPropManager(PropertyManager& manager);
    // What the manager reports as set or removed (removed as empty entries), all contexts into
    // the one bag; a name reported twice keeps the last report.
    void loadFromPropManager(OldPropertyManager& manager);
    // The bag, for code that walks or writes it whole.
    Property& asProperty() { return *this; }
    const Property& asProperty() const { return *this; }

protected:
    ScopeNode(unsigned int type, const std::string& name);
    ScopeNode(unsigned int type, const std::string* className);

private:
    // The scope's own entry of the name, when it is defined.
    const Property* defined(const Property::Key& name) const;
    // The first defined entry up the chain, the name's key made once for the whole walk.
    const Property* definedUp(const Property::Key& name) const;
    bool isDefined(const Property::Key& name, bool inherit) const;
    // This scope, or with `atRoot` the last of its chain.
    ScopeNode* settingScope(bool atRoot);

    SmartPtr<ScopeNode> scopeParent_;
};

} // namespace Dom
} // namespace Qvist
