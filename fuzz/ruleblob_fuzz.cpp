// Rule blobs from downloaded rule databases fed to the expression and condition evaluators:
// neither may read past a blob's end, and a blob that is not whole words is false.
#include "properties/RuleExpression.h"
#include "services/logger/NullLogger.h"

#include <cstddef>
#include <cstdint>

namespace {

using Qvist::PropertyValue;

void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

// Answers selections from the id's bits and values from a fixed list.
struct Cache {
    PropertyValue value;
    bool isSelected(int id) { return (static_cast<unsigned>(id) * 2654435761u) >> 31; }
    PropertyValue getValue(unsigned) { return value; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Qvist::State::RuleExpression;
    // Malformed blobs are logged; the lines are not what is tested here.
    static const bool quiet = (Qvist::Services::Logger::setInstance(new Qvist::Services::NullLogger), true);
    (void)quiet;
    const Blob blob(data, data + size);
    Cache cache;
    const bool value = evalExpr(cache, blob);
    check(!value || size % 4 == 0);
    check(!blob.empty() || !value);
    for (const PropertyValue& v :
         {PropertyValue(std::string()), PropertyValue("600"), PropertyValue(-7), PropertyValue(0.1),
          PropertyValue(4294967295u), PropertyValue("\xC3\xA4x")}) {
        cache.value = v;
        evalCond(cache, 3, blob);
    }
    return 0;
}
