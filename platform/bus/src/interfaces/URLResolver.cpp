#include "URLResolver.h"

#include "BusState.h"
#include "HostTables.h"
#include "Locations.h"
#include "MemoryFolders.h"
#include "SchemeAddresses.h"
#include "SpoolerCalls.h"
#include "WebFetch.h"
#include "ZipFiles.h"

#include "tessel/TesselControl.h"
#include "tessel/TesselException.h"
#include "tessel/TesselModule.h"

#include "qvplatform/Paths.h"
#include "qvplatform/Text.h"

#include <algorithm>
#include <filesystem>
#include <atomic>
#include <fstream>
#include <functional>
#include <unistd.h>
#include <sstream>

namespace TesselBus {

namespace {

using TesselCore::json;

const char kInfo[] = "InfoResolver";
const char kPrinterData[] = "PrinterDataResolver";
const char kWeb[] = "WebResolver";
const char kSmb[] = "SmbResolver";
const char kUnzip[] = "UnzipActionFilter";

bool isUnc(const std::string& location) {
    return location.size() > 2 && (location[0] == '\\' || location[0] == '/') &&
           (location[1] == '\\' || location[1] == '/');
}

bool isLocalPath(const std::string& location) {
    return location.size() > 2 && std::isalpha(static_cast<unsigned char>(location[0])) &&
           location[1] == ':' && (location[2] == '\\' || location[2] == '/');
}

std::string readFile(const std::string& location) {
    std::ifstream in(hostPath(location), std::ios::binary);
    if (!in)
        throw TesselException("RESOLVER.getResource: cannot read " + location);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace fs = std::filesystem;

const char kPrinterDataPrefix[] = "printerdata://";

bool isPrinterData(const std::string& location) {
    return startsWith(location, kPrinterDataPrefix);
}

std::wstring printerDataName(const std::string& location) {
    return QvPlatform::fromUtf8(location.substr(sizeof kPrinterDataPrefix - 1));
}

// Writes the file whole: a temporary file beside it, renamed over it.
void replaceFile(const fs::path& target, const std::function<void(const fs::path&)>& write) {
    fs::create_directories(target.parent_path());
    static std::atomic<unsigned> serial{0};
    const fs::path temporary =
        target.parent_path() /
        ("~" + target.filename().string() + "." + std::to_string(getpid()) + "-" + std::to_string(++serial));
    QvPlatform::Paths::NewEntry entry(target.string());
    try {
        write(temporary);
        fs::rename(temporary, target);
        entry.made();
    } catch (...) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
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

URLResolver::URLResolver(const json& options) : options_(options), session_(sessionOf(options)) {}

std::string URLResolver::local(const std::string& location) const {
    return hostPath(windowsPathOf(location, session_));
}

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
    const SchemeAddress address = schemeAddress(location);
    std::string folder, path;
    if (memoryPlaceOf(location, folder, path)) {
        if (auto held = memoryFile(folder, path))
            return *held;
        if (address.kind == SchemeAddress::kMemory)
            throw TesselException("RESOLVER.getResource: nothing held at " + location);
    }
    switch (address.kind) {
    case SchemeAddress::kPath: {
        // The path of a place that holds something; the empty text for one that does not.
        std::error_code ec;
        return fs::exists(local(location), ec) ? windowsPathOf(location, session_) : std::string();
    }
    case SchemeAddress::kData:
    case SchemeAddress::kResource:
        return readFile(windowsPathOf(location, session_));
    case SchemeAddress::kInstaller: {
        auto value = sessionValue(session_, TesselControl::kInstallerValues, address.rest);
        if (!value || !value->isString())
            throw TesselException("RESOLVER.getResource: the installer serves no " + location);
        return value->asString();
    }
    default:
        break;
    }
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
    if (isWebAddress(location) && has(kWeb))
        return fetchWeb(location);
    if (isUnc(location) && has(kSmb))
        return readFile(location);
    if (isLocalPath(location))
        return readFile(location);
    throw TesselException("RESOLVER.getResource: no scheme reads " + location);
}

std::wstring URLResolver::printer() {
    std::lock_guard<std::mutex> guard(lock_);
    if (!schemes_.count(kPrinterData))
        throw TesselException("RESOLVER: no printer data scheme was added");
    return printer_;
}

json URLResolver::setResource(const json& location, const json& content, const json&) {
    const std::string& where = location.asString();
    const std::string& text = content.asString();
    if (isPrinterData(where)) {
        bool stored;
        json list;
        bool isList = false;
        try {
            list = json::parse(text);
            isList = list.isArray();
        } catch (const TesselException&) {
        }
        if (isList) {
            std::vector<std::wstring> items;
            for (const json& item : list.elements())
                items.push_back(QvPlatform::fromUtf8(item.asString()));
            stored = setPrinterDataList(printer(), printerDataName(where), items);
        } else {
            stored = setPrinterDataText(printer(), printerDataName(where), QvPlatform::fromUtf8(text));
        }
        if (!stored)
            throw TesselException("RESOLVER.setResource: cannot store " + where);
        return json(true);
    }
    try {
        replaceFile(local(where), [&](const fs::path& file) {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << text;
            out.close();
            if (!out)
                throw TesselException("RESOLVER.setResource: cannot write " + where);
        });
    } catch (const fs::filesystem_error& e) {
        throw TesselException("RESOLVER.setResource: " + std::string(e.what()));
    }
    return json(true);
}

json URLResolver::actionResource(const json& source, const json& target, const json& action) {
    const std::string& from = source.asString();
    const std::string& what = action.asString();
    try {
        if (what == "delete") {
            if (from.empty())
                throw TesselException("RESOLVER.actionResource: nothing to delete");
            if (isPrinterData(from)) {
                if (!deletePrinterData(printer(), printerDataName(from)))
                    throw TesselException("RESOLVER.actionResource: no printer data " + from);
                return json(true);
            }
            if (schemeAddress(from).kind == SchemeAddress::kMemory) {
                std::string folder, path;
                if (memoryPlaceOf(from, folder, path))
                    dropMemoryFolder(folder);
                return json(true);
            }
            fs::remove_all(local(from));
            return json(true);
        }
        const std::string& to = target.asString();
        if (what == "copy") {
            replaceFile(local(to), [&](const fs::path& file) { fs::copy_file(local(from), file); });
        } else if (what == "move") {
            const fs::path a = local(from), b = local(to);
            if (a != b) {
                fs::create_directories(b.parent_path());
                QvPlatform::Paths::NewEntry entry(b.string());
                fs::rename(a, b);
                entry.made();
            }
        } else if (what == "unzip") {
            std::string folder, path;
            if (schemeAddress(to).kind == SchemeAddress::kMemory && memoryPlaceOf(to, folder, path))
                unzipToMemory(local(from), folder);
            else
                unzipReplacing(local(from), local(to));
        } else {
            throw TesselException("RESOLVER.actionResource: no action \"" + what + "\"");
        }
    } catch (const fs::filesystem_error& e) {
        throw TesselException("RESOLVER.actionResource " + what + ": " + e.what());
    }
    return json(true);
}

json URLResolver::stat(const json& location) {
    std::string where = location.asString();
    const size_t query = where.find('?');
    if (query != std::string::npos)
        where.erase(query);
    json files = json::array();
    const fs::path folder = local(where);
    std::error_code ec;
    std::vector<std::string> names;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) {
            // The walk's paths are the folder's followed by the names below it.
            std::string name = it->path().lexically_relative(folder).string();
            std::replace(name.begin(), name.end(), '/', '\\');
            names.push_back(std::move(name));
        }
    std::sort(names.begin(), names.end());
    for (std::string& name : names)
        files.push_back(std::move(name));
    json answer = json::object();
    answer["Files"] = std::move(files);
    return answer;
}

json URLResolver::exists(const json& location) {
    const std::string& where = location.asString();
    if (isPrinterData(where))
        return json(printerDataText(printer(), printerDataName(where)).has_value());
    const SchemeAddress address = schemeAddress(where);
    std::string folder, path;
    if (memoryPlaceOf(where, folder, path) && inMemory(folder, path))
        return json(true);
    if (address.kind == SchemeAddress::kMemory)
        return json(false);
    if (address.kind == SchemeAddress::kInstaller)
        return json(sessionValue(session_, TesselControl::kInstallerValues, address.rest).has_value());
    std::error_code ec;
    return json(fs::exists(local(where), ec));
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
        .method("getResource", &URLResolver::getResource)
        .method("setResource", &URLResolver::setResource)
        .method("actionResource", &URLResolver::actionResource)
        .method("stat", &URLResolver::stat)
        .method("exists", &URLResolver::exists);
}

const TesselMeta::ClassRegistration registration("URLResolver", fill);

} // namespace

} // namespace TesselBus
