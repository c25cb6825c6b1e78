// One named context of the context store: text properties, the removals not yet saved, and
// the sub-contexts it owns. Lookups that miss here continue in the parent.
#pragma once
#include "properties/PropValue.h"

#include <list>
#include <map>
#include <memory>
#include <string>

namespace Qvist {

class PropertyProcessor;

struct Context {
    typedef std::map<std::string, PropValue> Properties;
    typedef std::map<std::string, std::unique_ptr<Context>> SubContexts;

    Context(const std::string& name, Context* parent);
    // Properties with their levels, the name and a deep copy of every sub-context; no removal
    // records and no parent.
    Context(const Context& other);
    Context& operator=(const Context&) = delete;
    ~Context();

    // The direct sub-context of that name, or null.
    Context* findSubContext(const std::string& name);
    // The direct sub-context of that name, created when missing.
    Context* getSubContext(const std::string& name);

    // The text here or in the nearest ancestor that has it; empty when none has.
    std::string getProp(const std::string& name);
    bool exists(const std::string& name);
    // Setting the text a property already has keeps its level.
    void setProp(const std::string& name, const std::string& value, int level);
    // The properties become copies of other's; removal records and sub-contexts stay.
    void updateProp(Context* other);
    // With a context name other than this one's, erases in every sub-context instead. A
    // property older than `level` is remembered as removed.
    void eraseProp(const std::string& name, const std::string& context, int level);
    // Names containing `pattern` in this context (when `context` is empty or names it) and
    // in every context below, sorted and without repeats.
    std::list<std::string> getSimilar(const std::string& pattern, const std::string& context);
    // Deletes every context of that name below this one, at any depth.
    void eraseContext(const std::string& name);
    // Forgets the removal records here and below.
    void save();
    // Reports the removals, the properties of generation `level`, then each sub-context
    // between enterContext and exitContext.
    void processModifiedProperties(PropertyProcessor& processor, int level);

    // Whether this context lies in the subtree of a context called `name` other than
    // `top`, which eraseContext(name) on `top` deletes.
    bool isInside(const std::string& name, const Context* top) const;

    Properties properties;
    Properties removedProperties;
    SubContexts subContexts;
    std::string name;
    Context* parent;

private:
    void collectSimilar(const std::string& pattern, const std::string& context, std::list<std::string>& out);
};

} // namespace Qvist
