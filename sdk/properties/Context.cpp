#include "properties/Context.h"

#include "properties/PropertyProcessor.h"
#include "properties/PropertyValue.h"

namespace Qvist {

Context::Context(const std::string& name, Context* parent) : name(name), parent(parent) {}

Context::Context(const Context& other) : properties(other.properties), name(other.name), parent(nullptr) {
    for (const auto& [key, sub] : other.subContexts) {
        auto copy = std::make_unique<Context>(*sub);
        copy->parent = this;
        subContexts.emplace(key, std::move(copy));
    }
}

Context::~Context() {}

Context* Context::findSubContext(const std::string& name) {
    auto it = subContexts.find(name);
    return it == subContexts.end() ? nullptr : it->second.get();
}

Context* Context::getSubContext(const std::string& name) {
    auto& slot = subContexts[name];
    if (!slot)
        slot = std::make_unique<Context>(name, this);
    return slot.get();
}

std::string Context::getProp(const std::string& name) {
    for (Context* c = this; c; c = c->parent) {
        auto it = c->properties.find(name);
        if (it != c->properties.end())
            return it->second.value;
    }
    return std::string();
}

bool Context::exists(const std::string& name) {
    for (Context* c = this; c; c = c->parent)
        if (c->properties.count(name))
            return true;
    return false;
}

void Context::setProp(const std::string& name, const std::string& value, int level) {
    auto it = properties.find(name);
    if (it == properties.end())
        properties.emplace(name, PropValue(value, level));
    else if (it->second.value != value)
        it->second = PropValue(value, level);
}

void Context::updateProp(Context* other) {
    if (other != this)
        properties = other->properties;
}

void Context::eraseProp(const std::string& name, const std::string& context, int level) {
    if (!context.empty() && context != this->name) {
        for (auto& entry : subContexts)
            entry.second->eraseProp(name, context, level);
        return;
    }
    auto it = properties.find(name);
    if (it == properties.end())
        return;
    // A property set and erased within one generation leaves no trace.
    if (it->second.level != level)
        removedProperties.emplace(name, it->second);
    properties.erase(it);
}

std::list<std::string> Context::getSimilar(const std::string& pattern, const std::string& context) {
    std::list<std::string> out;
    collectSimilar(pattern, context, out);
    out.sort();
    out.unique();
    return out;
}

void Context::collectSimilar(const std::string& pattern, const std::string& context,
                             std::list<std::string>& out) {
    if (context.empty() || context == name)
        for (const auto& entry : properties)
            if (entry.first.find(pattern) != std::string::npos)
                out.push_back(entry.first);
    for (auto& entry : subContexts)
        entry.second->collectSimilar(pattern, context, out);
}

void Context::eraseContext(const std::string& name) {
    subContexts.erase(name);
    for (auto& entry : subContexts)
        entry.second->eraseContext(name);
}

bool Context::isInside(const std::string& name, const Context* top) const {
    for (const Context* c = this; c && c != top; c = c->parent)
        if (c->name == name)
            return true;
    return false;
}

void Context::save() {
    removedProperties.clear();
    for (auto& entry : subContexts)
        entry.second->save();
}

void Context::processModifiedProperties(PropertyProcessor& processor, int level) {
    for (const auto& [key, removed] : removedProperties)
        processor.processRemovedProperty(key, Property(PropertyValue(removed.value)));
    for (const auto& [key, prop] : properties)
        if (prop.level == level)
            processor.processProperty(key, Property(PropertyValue(prop.value)));
    for (auto& [key, sub] : subContexts) {
        processor.enterContext(key);
        sub->processModifiedProperties(processor, level);
        processor.exitContext();
    }
}

} // namespace Qvist
