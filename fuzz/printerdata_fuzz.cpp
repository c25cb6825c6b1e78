// Stored printer-data and registry values read from arbitrary bytes: decoding either throws
// IOException or gives bytes that encode and decode back to themselves.
#include "core/Exceptions.h"
#include "services/PrinterDataValue.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Value = Qvist::Services::PrinterDataValue;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> value(data, data + size);
    try {
        Value::decode(value);
    } catch (const Qvist::IOException&) {
        return 0;
    }
    if (value.size() > Value::kMaxExpandedSize)
        __builtin_trap();
    for (bool compress : {false, true}) {
        std::vector<uint8_t> again = value;
        Value::encode(again, compress);
        Value::decode(again);
        if (again != value)
            __builtin_trap();
    }
    return 0;
}
