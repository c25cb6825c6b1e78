// How the PJL header reads a job's settings from its scope node; lookups go up the scope chain.
// A setting that no scope holds reads as the text "0", the integer 0 and false; a comparison
// with a text matches only a value that is that text, exactly. A null node holds nothing.
#pragma once
#include "core/SmartPtr.h"
#include "dom/ScopeNode.h"
#include "properties/PropertyValue.h"

#include <string>

namespace Qvist::PJLRead {

using Job = SmartPtr<Dom::ScopeNode>;

inline PropertyValue read(const Job& job, const std::string& name) {
    return job ? PropertyValue(job->getProperty(name)) : PropertyValue();
}
inline std::string text(const Job& job, const std::string& name) {
    return static_cast<std::string>(read(job, name));
}
inline int integer(const Job& job, const std::string& name) {
    return static_cast<int>(read(job, name));
}
inline bool truth(const Job& job, const std::string& name) {
    return static_cast<bool>(read(job, name));
}
// The setting, or `fallback` when no scope holds it.
inline PropertyValue lookUp(const Job& job, const std::string& name, const PropertyValue& fallback) {
    PropertyValue value = fallback;
    if (job)
        job->tryGetProperty(name, value);
    return value;
}
inline bool has(const Job& job, const std::string& name) {
    return job && job->hasProperty(name, true);
}
inline bool is(const Job& job, const std::string& name, const char* expected) {
    return read(job, name) == PropertyValue(expected);
}
// "Black-White" and "TwinColor" jobs print without the colour-only commands.
inline bool isMonochromeLike(const Job& job) {
    return is(job, "Color", "Black-White") || is(job, "Color", "TwinColor");
}

} // namespace Qvist::PJLRead
