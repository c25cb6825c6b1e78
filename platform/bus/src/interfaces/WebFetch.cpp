#include "WebFetch.h"

#include "BusState.h"
#include "WebTransfer.h"

#include "qvplatform/SystemLibrary.h"
#include "tessel/TesselException.h"

#include <fstream>

namespace TesselBus {

namespace {

// The web library beside the bus core's own, loaded at the first read and kept for the
// process's life; a library that cannot be loaded fails the read (and the next read tries again).
WebTransferFunction webTransfer() {
    static const WebTransferFunction entry = [] {
        const std::string path = busLibraryFolder() + "/" QV_TESSELWEB_FILE;
        std::string why;
        void* library = QvPlatform::SystemLibrary::tryLoad(path.c_str(), why);
        if (!library)
            throw TesselException("the web reader cannot be loaded: " + why);
        void* symbol = QvPlatform::SystemLibrary::tryFunction(library, kWebTransferEntry, why);
        if (!symbol)
            throw TesselException("the web reader " + path + " has no entry point " + kWebTransferEntry);
        return reinterpret_cast<WebTransferFunction>(symbol);
    }();
    return entry;
}

} // namespace

std::string fetchWeb(const std::string& address) {
    std::string body;
    webTransfer()({address, kMaxWebBodyBytes, [&](const char* bytes, size_t n) { body.append(bytes, n); },
                   [&] { body.clear(); }, trustedCertificates});
    return body;
}

void fetchWebToFile(const std::string& address, const std::string& target, size_t maxBytes) {
    std::ofstream out;
    webTransfer()({address, maxBytes,
                   [&](const char* bytes, size_t n) { out.write(bytes, static_cast<std::streamsize>(n)); },
                   [&] {
                       out.close();
                       out.open(target, std::ios::binary | std::ios::trunc);
                   },
                   trustedCertificates});
    out.close();
    if (!out)
        throw TesselException(address + ": cannot write " + target);
}

} // namespace TesselBus
