#include "properties/OldPropertyManager.h"

#include "core/WinCrt.h"
#include "properties/NumberText.h"

#include <cctype>
#include <cfloat>
#include <cstring>

namespace Qvist {

namespace {

std::string boolText(bool value) {
    return value ? "true" : "false";
}

std::string floatText(float value) {
    return stringify<double>(static_cast<double>(value));
}

// Whether the C library's atoi would read a non-zero number: white space, an optional sign,
// then the decimal digits up to the first other character.
bool readsNonZero(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && text[i] != 0 && std::strchr(" \t\n\v\f\r", text[i]))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (text[i] != '0')
            return true;
    return false;
}

} // namespace

OldPropertyManager::OldPropertyManager() : root(std::make_unique<Context>("GLOBAL", nullptr)), saveCount(0) {
    contextStack.push_back(root.get());
}

OldPropertyManager::~OldPropertyManager() {}

OldPropertyManager::OldPropertyManager(const OldPropertyManager&) : RefCount(), saveCount(0) {
    throw "You Cant Copy This!!!";
}

OldPropertyManager& OldPropertyManager::operator=(const OldPropertyManager&) {
    throw "You Cant Assign This!!!";
}

void OldPropertyManager::enterContext(const std::string& name) {
    contextStack.push_back(current()->getSubContext(name));
}

void OldPropertyManager::exitContext() {
    if (contextStack.size() > 1)
        contextStack.pop_back();
}

void OldPropertyManager::enterGlobalContext() {
    contextStack.push_back(root.get());
}

const std::string& OldPropertyManager::getCurrentContext() const {
    return current()->name;
}

void OldPropertyManager::setGlobalString(const std::string& name, const std::string& value) {
    root->setProp(name, value, saveCount);
}
void OldPropertyManager::setLocalString(const std::string& name, const std::string& value) {
    current()->setProp(name, value, saveCount);
}
void OldPropertyManager::setGlobalBool(const std::string& name, bool value) {
    setGlobalString(name, boolText(value));
}
void OldPropertyManager::setLocalBool(const std::string& name, bool value) {
    setLocalString(name, boolText(value));
}
void OldPropertyManager::setGlobalInt(const std::string& name, int value) {
    setGlobalString(name, stringify<int>(value));
}
void OldPropertyManager::setLocalInt(const std::string& name, int value) {
    setLocalString(name, stringify<int>(value));
}
void OldPropertyManager::setGlobalFloat(const std::string& name, float value) {
    setGlobalString(name, floatText(value));
}
void OldPropertyManager::setLocalFloat(const std::string& name, float value) {
    setLocalString(name, floatText(value));
}

void OldPropertyManager::setPropertyString(const std::string& context, const std::string& name,
                                           std::string value) {
    for (Context* c : contextStack)
        if (c->name == context)
            c->setProp(name, value, saveCount);
}

std::string OldPropertyManager::getString(const std::string& name) {
    return current()->getProp(name);
}

bool OldPropertyManager::getBool(const std::string& name) {
    std::string text = getString(name);
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return readsNonZero(text);
}

int OldPropertyManager::getInt(const std::string& name) {
    return destringify<int>(getString(name));
}

float OldPropertyManager::getFloat(const std::string& name) {
    double value = destringify<double>(getString(name));
    // A stream's float extraction gives the largest float for a number beyond the range.
    if (value > FLT_MAX)
        return FLT_MAX;
    if (value < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(value);
}

bool OldPropertyManager::exists(const std::string& name) {
    return current()->exists(name);
}

bool OldPropertyManager::exists(const std::string& name, std::string context) {
    if (context.empty())
        return false;
    for (Context* c : contextStack)
        if (c->name == context)
            return c->properties.count(name) != 0;
    return false;
}

void OldPropertyManager::remove(const std::string& name, std::string context) {
    current()->eraseProp(name, context, saveCount);
}

void OldPropertyManager::removeProperty(const std::string& name, std::string context) {
    for (Context* c : contextStack)
        if (c->name == context)
            c->eraseProp(name, context, saveCount);
}

void OldPropertyManager::removeProperties(const std::string& pattern, std::string context) {
    for (const std::string& name : getSimilarKeys(pattern, context)) {
        if (!context.empty())
            removeProperty(name, context);
        else
            current()->eraseProp(name, "", saveCount);
    }
}

void OldPropertyManager::removeContext(const std::string& name) {
    for (Context*& entry : contextStack) {
        while (entry->isInside(name, root.get()))
            entry = entry->parent;
    }
    root->eraseContext(name);
}

std::list<std::string> OldPropertyManager::getSimilarKeys(const std::string& pattern,
                                                          const std::string& context) {
    return root->getSimilar(pattern, context);
}

bool OldPropertyManager::copyContext(const std::string& from, const std::string& to) {
    Context* parent = current()->parent;
    if (from == to || from.empty() || to.empty() || !parent)
        return false;
    Context* source = parent->findSubContext(from);
    if (!source)
        return false;
    if (Context* target = parent->findSubContext(to)) {
        target->updateProp(source);
        return true;
    }
    // The copy is named after the key it is held under, so that siblings keep distinct names.
    auto copy = std::make_unique<Context>(*source);
    copy->name = to;
    copy->parent = parent;
    parent->subContexts.emplace(to, std::move(copy));
    return true;
}

void OldPropertyManager::save() {
    ++saveCount;
    root->save();
}

void OldPropertyManager::processModifiedProperties(PropertyProcessor& processor) {
    root->processModifiedProperties(processor, saveCount);
}

} // namespace Qvist
