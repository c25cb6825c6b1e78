// Setting texts from outside (settings files, DEVMODEs, tickets) read as every kind of value:
// the readers stay within the text, a number read from a text compares as equivalent to that
// text from either side, and integers survive a trip through their own text.
#include "properties/NumberText.h"
#include "properties/PropertyValue.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Qvist::PropertyValue;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const PropertyValue text(bytes);
    const std::string stored = text;
    check(stored.size() == std::strlen(bytes.c_str()));

    const PropertyValue asInt(static_cast<int>(text));
    const PropertyValue asUInt(static_cast<unsigned int>(text));
    const PropertyValue asBool(static_cast<bool>(text));
    const double d = text;
    check(std::isfinite(d));
    const PropertyValue asDouble(d);
    for (const PropertyValue* v : {&asInt, &asUInt, &asBool, &asDouble}) {
        check(text.equivalent(*v));
        check(v->equivalent(text));
    }

    const int i = asInt;
    check(Qvist::destringify<int>(Qvist::stringify<int>(i)) == i);
    const unsigned int u = asUInt;
    check(Qvist::destringify<unsigned int>(Qvist::stringify<unsigned int>(u)) == u);
    static_cast<void>(static_cast<std::wstring>(text));
    static_cast<void>(static_cast<float>(text));
    return 0;
}
