// The context-based settings store: text properties in a tree of named contexts under
// "GLOBAL", a stack of current contexts, and save generations so that what changed since the
// last save can be walked by a PropertyProcessor.
#pragma once
#include "core/RefCount.h"
#include "properties/Context.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace Qvist {

class PropertyProcessor;

class OldPropertyManager : public RefCount {
public:
    OldPropertyManager();
    ~OldPropertyManager() override;

    // Makes the current context's sub-context of that name current, creating it when missing.
    virtual void enterContext(const std::string& name);
    // Back to the previous context; the bottom of the stack stays.
    virtual void exitContext();
    // Makes the root current until the matching exitContext.
    void enterGlobalContext();
    const std::string& getCurrentContext() const;

    // "Global" setters write into the root, "Local" ones into the current context.
    void setGlobalString(const std::string& name, const std::string& value);
    void setLocalString(const std::string& name, const std::string& value);
    void setGlobalBool(const std::string& name, bool value);
    void setLocalBool(const std::string& name, bool value);
    void setGlobalInt(const std::string& name, int value);
    void setLocalInt(const std::string& name, int value);
    void setGlobalFloat(const std::string& name, float value);
    void setLocalFloat(const std::string& name, float value);
    // Sets the property in every context on the stack called `context`.
    void setPropertyString(const std::string& context, const std::string& name, std::string value);

    // Getters read the current context and then its ancestors.
    std::string getString(const std::string& name);
    // "true" and "false" in any case; other texts are true when they begin with a non-zero
    // decimal number.
    bool getBool(const std::string& name);
    int getInt(const std::string& name);
    float getFloat(const std::string& name);
    bool exists(const std::string& name);
    // Whether the lowest context on the stack called `context` itself holds the property.
    bool exists(const std::string& name, std::string context);

    void remove(const std::string& name, std::string context);
    // Erases in every context on the stack called `context`.
    void removeProperty(const std::string& name, std::string context);
    void removeProperties(const std::string& pattern, std::string context);
    // Deletes every context of that name. Stack entries inside a deleted context are replaced
    // by their nearest surviving ancestor, so the stack keeps its depth.
    void removeContext(const std::string& name);

    std::list<std::string> getSimilarKeys(const std::string& pattern, const std::string& context);
    // Copies the sibling context `from` of the current context onto the sibling `to`.
    bool copyContext(const std::string& from, const std::string& to);

    // Starts a new generation and forgets the removal records.
    void save();
    void processModifiedProperties(PropertyProcessor& processor);

private:
    OldPropertyManager(const OldPropertyManager&);
    OldPropertyManager& operator=(const OldPropertyManager&);

    Context* current() const { return contextStack.back(); }

    std::unique_ptr<Context> root;
    std::vector<Context*> contextStack;
    int saveCount;
};

} // namespace Qvist
