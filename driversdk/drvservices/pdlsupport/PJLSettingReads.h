// How the PJL header reads a job's settings from its scope node; lookups go up the scope chain.
// A setting that no scope holds reads as the text "0", the integer 0 and false; a comparison
// with a text matches only a value that is that text, exactly. A null node holds nothing.
// Values are read where the scope holds them: a read copies nothing but its answer and builds
// no key. While the job's header is written, its reads go to the header's record of the job.
#pragma once
#include "core/SmartPtr.h"
#include "dom/ScopeNode.h"
#include "pdlsupport/PJLHeaderSettings.h"
#include "properties/Property.h"
#include "properties/PropertyValue.h"

#include <cstring>
#include <string>
#include <string_view>

namespace Qvist::PJLRead {

using Job = SmartPtr<Dom::ScopeNode>;

// The setting as the nearest scope that defines it holds it; null when none does.
inline const PropertyValue* find(const Job& job, std::string_view name) {
    if (!job)
        return nullptr;
    if (const PJLHeaderSettings* header = PJLHeaderSettings::of(job.get()))
        return header->find(name);
    return job->findDefined(name);
}
// The same, Empty when no scope defines it.
inline const PropertyValue& value(const Job& job, std::string_view name) {
    const PropertyValue* found = find(job, name);
    return found ? *found : Property::NONE;
}
inline PropertyValue read(const Job& job, std::string_view name) {
    return value(job, name);
}
inline std::string text(const Job& job, std::string_view name) {
    return static_cast<std::string>(value(job, name));
}
inline int integer(const Job& job, std::string_view name) {
    return static_cast<int>(value(job, name));
}
inline bool truth(const Job& job, std::string_view name) {
    return static_cast<bool>(value(job, name));
}
// The setting, or `fallback` when no scope holds it.
inline PropertyValue lookUp(const Job& job, std::string_view name, const PropertyValue& fallback) {
    const PropertyValue* found = find(job, name);
    return found ? *found : fallback;
}
inline bool has(const Job& job, std::string_view name) {
    return find(job, name) != nullptr;
}
// Whether the value is that text, exactly: what comparing it with PropertyValue(text) says,
// without making that value.
inline bool isText(const PropertyValue& value, const char* text) {
    return value.propertyType() == PropertyValue::String &&
           std::strcmp(static_cast<const char*>(value.toPtr()), text) == 0;
}
inline bool is(const Job& job, std::string_view name, const char* expected) {
    return isText(value(job, name), expected);
}
// "Black-White" and "TwinColor" jobs print without the colour-only commands.
inline bool isMonochromeLike(const Job& job) {
    const PropertyValue& colour = value(job, "Color");
    return isText(colour, "Black-White") || isText(colour, "TwinColor");
}

} // namespace Qvist::PJLRead
