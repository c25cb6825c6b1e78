// Reads arbitrary bytes as a customisation package's manifest through the outdated test of the
// Basic tab's clean-up: an answer every time, the same for the same bytes, and never an
// exception.
#include "basic/CustomisationPackages.h"
#include "core/BackingStore.h"
#include "fuzz/support/FuzzSupport.h"

#include <cstdint>

namespace {

bool outdated(const uint8_t* data, size_t size) {
    Qvist::SmartPtr<Qvist::BackingStore> manifest(new Qvist::BackingStore(0, nullptr));
    manifest->write(reinterpret_cast<const char*>(data), size);
    manifest->seekStart(0);
    return Qvist::isOutdatedManifest(manifest, L"3.2.5.1");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QvFuzz::runRoot();
    QvFuzz::check(outdated(data, size) == outdated(data, size));
    return 0;
}
