// How the PJL header reads a job's settings from its scope node; lookups go up the scope chain.
// A setting that no scope holds reads as the text "0", the integer 0 and false; a comparison
// with a text matches only a value that is that text, exactly. A null node holds nothing.
// Values are read where the scope holds them: a read copies nothing but its answer and builds
// no key. While the job's header is written, its reads go to the header's record of the job.
// The reads are out of line: a header makes over a hundred of them from many places, and one
// copy of the lookup serves them all; a name's hash is worked out where the name is written.
#pragma once
#include "core/SmartPtr.h"
#include "dom/ScopeNode.h"
#include "pdlsupport/NameTable.h"
#include "properties/PropertyValue.h"

#include <string>
#include <string_view>

namespace Qvist::PJLRead {

using Job = SmartPtr<Dom::ScopeNode>;

// The setting as the nearest scope that defines it holds it; null when none does.
const PropertyValue* find(const Job& job, const HashedName& name);
// The same, Empty when no scope defines it.
const PropertyValue& value(const Job& job, const HashedName& name);
PropertyValue read(const Job& job, const HashedName& name);
std::string text(const Job& job, const HashedName& name);
int integer(const Job& job, const HashedName& name);
bool truth(const Job& job, const HashedName& name);
// The setting, or `fallback` when no scope holds it.
PropertyValue lookUp(const Job& job, const HashedName& name, const PropertyValue& fallback);
// The same as a text or a truth value, without making the fallback a value first.
std::string textOr(const Job& job, const HashedName& name, const char* fallback);
bool truthOr(const Job& job, const HashedName& name, bool fallback);
bool has(const Job& job, const HashedName& name);
// Whether the value is that text, exactly: what comparing it with PropertyValue(text) says,
// without making that value.
bool isText(const PropertyValue& value, const char* text);
bool is(const Job& job, const HashedName& name, const char* expected);
// Whether a scope holds the setting as something other than that text: what comparing
// lookUp(job, name, text) with PropertyValue(text) for inequality says.
bool setOtherThan(const Job& job, const HashedName& name, const char* text);
// "Black-White" and "TwinColor" jobs print without the colour-only commands.
bool isMonochromeLike(const Job& job);

} // namespace Qvist::PJLRead
