// Any bytes as the object-name map: read into a session, then every name of the text and a few
// fixed ones looked up. Each ends as a map, never as a crash.
#include "core/BackingStore.h"
#include "kvtc/snmp/MFPStatus.h"
#include "properties/PropertyManager.h"
#include "testing/PlatformRoot.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QvTesting::PlatformRoot root;
    Qvist::PropertyManager config;
    Qvist::SmartPtr<Qvist::BackingStore> text(new Qvist::BackingStore());
    text->write(reinterpret_cast<const char*>(data), size);
    Qvist::SmartPtr<Qvist::MFPStatus> session(new Qvist::MFPStatus(config, text));
    const std::string all(reinterpret_cast<const char*>(data), size);
    for (size_t start = 0; start < all.size();) {
        const size_t end = std::min(all.find_first_of(",\n", start), all.size());
        session->lookupOid(all.substr(start, end - start));
        start = end + 1;
    }
    for (const char* name : {"", "OID_VornGeneralDpModel", "1.3.6.1.2.1.1.2.0"})
        session->lookupOid(name);
    return 0;
}
