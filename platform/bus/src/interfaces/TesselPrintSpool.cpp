// The bus's print-spool interface ("TesselPrintSpool"): a printer's driver name, and installing
// a driver from its INF file.
#include "Locations.h"
#include "SpoolerCalls.h"

#include "tessel/ITessel.h"
#include "tessel/TesselException.h"
#include "tessel/TesselModule.h"

#include "qvplatform/Text.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace TesselBus {

namespace {

using TesselCore::json;

std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The INF's text: UTF-16LE after its mark, otherwise as it is.
std::string infText(const std::string& path) {
    std::ifstream in(hostPath(path), std::ios::binary);
    if (!in)
        throw TesselException("SPL.installDriver: cannot read " + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xFF &&
        static_cast<unsigned char>(text[1]) == 0xFE)
        return QvPlatform::toUtf8(
            QvPlatform::fromUtf16Bytes(reinterpret_cast<const uint8_t*>(text.data()) + 2, text.size() - 2));
    return text;
}

// "DriverVer = 05/01/2026,6.2.10.4" gives 6.2.10.4 packed four 16-bit parts, most significant first;
// nothing when the INF has no such line.
bool driverVersion(const std::string& inf, uint64_t& version) {
    std::istringstream lines(inf);
    for (std::string line; std::getline(lines, line);) {
        const std::string l = lower(line);
        const size_t key = l.find_first_not_of(" \t");
        if (key == std::string::npos || l.compare(key, 9, "driverver") != 0)
            continue;
        const size_t comma = line.find(',');
        if (comma == std::string::npos)
            return false;
        std::istringstream parts(line.substr(comma + 1));
        version = 0;
        for (int i = 0; i < 4; ++i) {
            unsigned long part = 0;
            char dot;
            if (!(parts >> part) || part > 0xFFFF)
                return false;
            version = (version << 16) | part;
            if (i < 3 && !(parts >> dot && dot == '.'))
                return false;
        }
        return true;
    }
    return false;
}

class TesselPrintSpool : public ITessel {
public:
    explicit TesselPrintSpool(const json&) {}

    json getDriverName(const json& printer) {
        return QvPlatform::toUtf8(printerDriverName(QvPlatform::fromUtf8(printer.asString())));
    }
    // True once the driver is installed at the INF's version; false when the INF does not name the
    // driver, has no version, or the spooler refused.
    json installDriver(const json& driver, const json& infPath) {
        const std::string& name = driver.asString();
        const std::string inf = infText(infPath.asString());
        uint64_t version = 0;
        if (name.empty() || lower(inf).find("\"" + lower(name) + "\"") == std::string::npos ||
            !driverVersion(inf, version))
            return json(false);
        return json(installPrinterDriver(QvPlatform::fromUtf8(name), version,
                                         QvPlatform::fromUtf8(infPath.asString())));
    }
};

void fill(TesselMeta::MetaClass& cls) {
    cls.constructorWithOptions<TesselPrintSpool>()
        .method("getDriverName", &TesselPrintSpool::getDriverName)
        .method("installDriver", &TesselPrintSpool::installDriver);
}

const TesselMeta::ClassRegistration registration("TesselPrintSpool", fill);

} // namespace

} // namespace TesselBus
