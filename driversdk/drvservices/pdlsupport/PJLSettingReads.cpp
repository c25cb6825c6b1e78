/*
 * Answers reads of job settings through one lookup, find, which returns a pointer to the stored
 * value or null. value replaces null with Property::NONE, so the conversions and comparisons need
 * no null check of their own. Callers that must tell unset from set use find, has or a read with a
 * fallback.
 */
#include "pdlsupport/PJLSettingReads.h"

#include "pdlsupport/PJLHeaderSettings.h"
#include "properties/Property.h"

#include <cstring>

namespace Qvist::PJLRead {

const PropertyValue* find(const Job& job, const HashedName& name) {
    if (!job)
        return nullptr;
    // The record's answer is final: when it returns null, the scope is not asked as well.
    if (const PJLHeaderSettings* header = PJLHeaderSettings::of(job.get()))
        return header->find(name);
    return job->findDefined(name.text);
}

const PropertyValue& value(const Job& job, const HashedName& name) {
    const PropertyValue* found = find(job, name);
    return found ? *found : Property::NONE;
}

PropertyValue read(const Job& job, const HashedName& name) {
    return value(job, name);
}

std::string text(const Job& job, const HashedName& name) {
    return static_cast<std::string>(value(job, name));
}

int integer(const Job& job, const HashedName& name) {
    return static_cast<int>(value(job, name));
}

bool truth(const Job& job, const HashedName& name) {
    return static_cast<bool>(value(job, name));
}

PropertyValue lookUp(const Job& job, const HashedName& name, const PropertyValue& fallback) {
    const PropertyValue* found = find(job, name);
    return found ? *found : fallback;
}

std::string textOr(const Job& job, const HashedName& name, const char* fallback) {
    const PropertyValue* found = find(job, name);
    // The fallback must not be null, since a std::string is built from it when the setting is
    // unset.
    return found ? static_cast<std::string>(*found) : std::string(fallback);
}

bool truthOr(const Job& job, const HashedName& name, bool fallback) {
    const PropertyValue* found = find(job, name);
    return found ? static_cast<bool>(*found) : fallback;
}

bool has(const Job& job, const HashedName& name) {
    return find(job, name) != nullptr;
}

bool isText(const PropertyValue& value, const char* text) {
    // The type is tested before the pointer is read as characters. An integer 1 therefore does not
    // match the text "1".
    return value.propertyType() == PropertyValue::String &&
           std::strcmp(static_cast<const char*>(value.toPtr()), text) == 0;
}

bool is(const Job& job, const HashedName& name, const char* expected) {
    return isText(value(job, name), expected);
}

// This is not the negation of is(): for an unset setting it gives false, where !is() gives true.
bool setOtherThan(const Job& job, const HashedName& name, const char* text) {
    const PropertyValue* found = find(job, name);
    return found && !isText(*found, text);
}

bool isMonochromeLike(const Job& job) {
    const PropertyValue& colour = value(job, "Color");
    return isText(colour, "Black-White") || isText(colour, "TwinColor");
}

} // namespace Qvist::PJLRead
