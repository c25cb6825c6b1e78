#include "URLResolver.h"

#include "SpoolerCalls.h"
#include "WebFetch.h"

#include "tessel/TesselException.h"
#include "tessel/TesselModule.h"

#include "qvplatform/Paths.h"
#include "qvplatform/Text.h"

#include <fstream>
#include <sstream>

namespace TesselBus {

namespace {

using TesselCore::json;

const char kInfo[] = "InfoResolver";
const char kPrinterData[] = "PrinterDataResolver";
const char kWeb[] = "WebResolver";
const char kSmb[] = "SmbResolver";
const char kUnzip[] = "UnzipActionFilter";

bool startsWith(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool isUnc(const std::string& location) {
    return location.size() > 2 && (location[0] == '\\' || location[0] == '/') &&
           (location[1] == '\\' || location[1] == '/');
}

bool isLocalPath(const std::string& location) {
    return location.size() > 2 && std::isalpha(static_cast<unsigned char>(location[0])) &&
           location[1] == ':' && (location[2] == '\\' || location[2] == '/');
}

std::string readFile(const std::string& location) {
    std::ifstream in(QvPlatform::Paths::toHost(QvPlatform::fromUtf8(location)), std::ios::binary);
    if (!in)
        throw TesselException("RESOLVER.getResource: cannot read " + location);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string asUtf8(std::string bytes) {
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE)
        return QvPlatform::toUtf8(
            QvPlatform::fromUtf16Bytes(reinterpret_cast<const uint8_t*>(bytes.data()) + 2, bytes.size() - 2));
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);
    return bytes;
}

} // namespace

URLResolver::URLResolver(const json& options) : options_(options) {}

bool URLResolver::has(const std::string& scheme) {
    std::lock_guard<std::mutex> guard(lock_);
    return schemes_.count(scheme) > 0;
}

json URLResolver::AddScheme(const json& name, const json& parameters) {
    const std::string& scheme = name.asString();
    std::lock_guard<std::mutex> guard(lock_);
    if (scheme == kInfo) {
        for (auto it = parameters.begin(); it != parameters.end(); ++it)
            info_[it.key()] = it.value();
    } else if (scheme == kPrinterData) {
        printer_ = QvPlatform::fromUtf8(parameters.asString());
    } else if (scheme != kWeb && scheme != kSmb) {
        throw TesselException("RESOLVER.AddScheme: no scheme \"" + scheme + "\"");
    }
    schemes_.insert(scheme);
    return json(true);
}

json URLResolver::AddAction(const json& name, const json&) {
    if (name.asString() != kUnzip)
        throw TesselException("RESOLVER.AddAction: no action \"" + name.asString() + "\"");
    std::lock_guard<std::mutex> guard(lock_);
    actions_.insert(name.asString());
    return json(true);
}

std::string URLResolver::read(const std::string& location) {
    if (startsWith(location, "info://") && has(kInfo)) {
        std::lock_guard<std::mutex> guard(lock_);
        if (!info_.containsKey(location) || !info_[location].isString())
            throw TesselException("RESOLVER.getResource: no information " + location);
        return info_[location].asString();
    }
    if (startsWith(location, "printerdata://") && has(kPrinterData)) {
        std::wstring printer;
        {
            std::lock_guard<std::mutex> guard(lock_);
            printer = printer_;
        }
        auto value = printerDataText(printer, QvPlatform::fromUtf8(location.substr(14)));
        if (!value)
            throw TesselException("RESOLVER.getResource: no printer data " + location);
        return QvPlatform::toUtf8(*value);
    }
    if ((startsWith(location, "http://") || startsWith(location, "https://")) && has(kWeb))
        return fetchWeb(location);
    if (isUnc(location) && has(kSmb))
        return readFile(location);
    if (isLocalPath(location))
        return readFile(location);
    throw TesselException("RESOLVER.getResource: no scheme reads " + location);
}

json URLResolver::getResource(const json& location, const json& conversion) {
    std::string content = read(location.asString());
    return conversion.isString() && conversion.asString() == "toUTF8" ? asUtf8(std::move(content)) : content;
}

namespace {

void fill(TesselMeta::MetaClass& cls) {
    cls.constructorWithOptions<URLResolver>()
        .method("AddScheme", &URLResolver::AddScheme)
        .method("AddAction", &URLResolver::AddAction)
        .method("getResource", &URLResolver::getResource);
}

const TesselMeta::ClassRegistration registration("URLResolver", fill);

} // namespace

} // namespace TesselBus
