// Reads arbitrary bytes as a plug-in package's manifest: a package, a refusal, or the reader's
// own errors, and every accepted entry names only bare library files. The same bytes go through
// the download service's manifest reader, which answers entries or "Invalid plugins.info".
#include "core/BackingStore.h"
#include "core/Exceptions.h"
#include "dom/Attribute.h"
#include "fuzz/support/FuzzSupport.h"
#include "fennick/PluginManifest.h"
#include "host/ManifestReader.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QvFuzz::runRoot();
    {
        Qvist::PluginManifest packaged{Qvist::File(L"C:\\fuzz.zip")};
        try {
            packaged.parse(std::string(reinterpret_cast<const char*>(data), size));
        } catch (const Qvist::Exception& e) {
            QvFuzz::check(e.msg() == "Invalid plugins.info" && packaged.entries().empty());
        }
    }
    Qvist::SmartPtr<Qvist::BackingStore> manifest(new Qvist::BackingStore(0, nullptr));
    manifest->write(reinterpret_cast<const char*>(data), size);
    manifest->seekStart(0);
    Qvist::PropertyManager config;
    config["orvelle.driver.prefix"] = "Qd6u";
    Qvist::PluginPackage package(L"Kv", Qvist::File(L"C:\\fuzz.zip"), nullptr);
    try {
        if (!Qvist::readManifest(manifest, package, config)) {
            QvFuzz::check(package.size() == 0);
            return 0;
        }
        for (const auto& entry : package) {
            QvFuzz::check(entry->filename().empty() || Qvist::isBareFileName(entry->filename()));
            QvFuzz::check(Qvist::isPlainIdentifier(entry->entryPoint()));
            // An empty external name keeps the internal one.
            for (const auto& [internalName, externalName] : entry->sharedLibraries())
                QvFuzz::check(Qvist::isBareFileName(internalName) &&
                              (externalName.empty() || Qvist::isBareFileName(externalName)));
        }
    } catch (const Qvist::ManifestError&) {
    } catch (const Qvist::Dom::AttributeException&) {
    } catch (const Qvist::Dom::AttributeNumberException&) { // an "order" that is not a number
    }
    return 0;
}
