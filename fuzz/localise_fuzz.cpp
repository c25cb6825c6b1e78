// Reads arbitrary bytes as an entity file and replaces references with the resulting table.
#include "core/BackingStore.h"
#include "core/TextConv.h"
#include "services/Localise.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Qvist::SmartPtr<Qvist::BackingStore> store(new Qvist::BackingStore(0, nullptr));
    if (size > 0)
        store->write(reinterpret_cast<const char*>(data), size);
    Qvist::Services::Localise table(store);
    std::string text(reinterpret_cast<const char*>(data), size > 256 ? 256 : size);
    table.localiseString(Qvist::widen(text));
    return 0;
}
