#include "PackageManager.h"

#include "DigestCalls.h"
#include "HostTables.h"
#include "Locations.h"
#include "SchemeAddresses.h"
#include "tessel/SafeEntryName.h"
#include "WebFetch.h"

#include "tessel/TesselException.h"
#include "tessel/TesselManager.h"
#include "tessel/TesselModule.h"

#include "qvplatform/Paths.h"
#include "qvplatform/Text.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace TesselBus {

namespace {

using TesselCore::json;

std::string readText(const std::string& location, bool missingIsEmpty, const std::string& session) {
    if (isWebAddress(location))
        return fetchWeb(location);
    std::ifstream in(hostPath(windowsPathOf(location, session)), std::ios::binary);
    if (!in) {
        if (missingIsEmpty)
            return std::string();
        throw TesselException("PKG: cannot read " + location);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const json* member(const json& entry, const char* key) {
    auto it = entry.find(key);
    return it == entry.end() ? nullptr : &it.value();
}

std::string textOf(const json& entry, const char* key) {
    const json* m = member(entry, key);
    return m && m->isString() ? m->asString() : std::string();
}

bool flag(const json& entry, const char* key) {
    const json* m = member(entry, key);
    return m && m->isBool() && m->asBool();
}

json filtered(const json& list, const char* key) {
    json out = json::array();
    for (const json& entry : list.elements())
        if (flag(entry, key))
            out.push_back(entry);
    return out;
}

std::string md5Of(const std::string& file) {
    const DigestCalls& calls = digestCalls();
    std::unique_ptr<EVP_MD_CTX, decltype(calls.EVP_MD_CTX_free)> ctx(calls.EVP_MD_CTX_new(),
                                                                     calls.EVP_MD_CTX_free);
    calls.EVP_DigestInit_ex(ctx.get(), calls.EVP_md5(), nullptr);
    std::ifstream in(file, std::ios::binary);
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        calls.EVP_DigestUpdate(ctx.get(), buffer, static_cast<size_t>(in.gcount()));
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    calls.EVP_DigestFinal_ex(ctx.get(), digest, &length);
    std::string hex;
    for (unsigned i = 0; i < length; ++i)
        QvPlatform::appendHexByte(hex, digest[i], false);
    return hex;
}

bool sameDigest(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The address of an entry's archive: its "path" below the folder of the service's list.
std::string archiveAddress(const std::string& serviceList, const std::string& path) {
    if (isWebAddress(path))
        return path;
    const size_t slash = serviceList.find_last_of(isWebAddress(serviceList) ? "/" : "/\\");
    return (slash == std::string::npos ? std::string() : serviceList.substr(0, slash + 1)) + path;
}

} // namespace

PackageManager::PackageManager(const json& options) : options_(options) {}

void PackageManager::warn(const std::string& text) {
    if (!options_.containsKey("sessionId") || !options_["sessionId"].isString())
        return;
    try {
        TesselManager::getInstance().session(options_["sessionId"].asString()).jCall("LOGGER.Warning", text);
    } catch (const TesselException&) {
        // No logger in the session: the warning has nowhere to go.
    }
}

json PackageManager::SetTarget(const json& key) {
    target_ = key.asString();
    return json(true);
}

json PackageManager::ListAllPackages(const json& location, const json& keys) {
    const std::string text = readText(location.asString(), true, sessionOf(options_));
    json out = json::array();
    if (text.empty())
        return out;
    const json document = json::parse(text);
    json wanted = keys.isArray() ? keys : json::array();
    if (!keys.isArray())
        wanted.push_back(keys);
    for (const json& key : wanted.elements()) {
        const json* list = document.isObject() ? member(document, key.asString().c_str()) : nullptr;
        if (list && list->isArray())
            for (const json& entry : list->elements())
                out.push_back(entry);
    }
    return out;
}

json PackageManager::ListValidPackages(const json& location, const json& keys) {
    return FilterValidPackags(ListAllPackages(location, keys.isNull() ? json(kDefaultListKey) : keys));
}

json PackageManager::WritePackages(const json& list, const json& path) {
    json document = json::object();
    document[target_] = list;
    const fs::path file = hostPath(path.asString());
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const fs::path temporary = file.string() + ".writing-" + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << document.stringify(true, 4, 0);
        out.close();
        if (!out)
            throw TesselException("PKG.WritePackages: cannot write " + path.asString());
    }
    fs::rename(temporary, file, ec);
    if (ec)
        throw TesselException("PKG.WritePackages: cannot write " + path.asString() + ": " + ec.message());
    return json(true);
}

json PackageManager::IsValidPackage(const json& list) {
    json out = json::array();
    for (json entry : list.elements()) {
        if (!entry.isObject())
            continue;
        const bool valid = !textOf(entry, "path").empty() && !textOf(entry, "Type").empty() &&
                           isSafeFileName(textOf(entry, "Archive"));
        entry["valid"] = valid;
        out.push_back(std::move(entry));
    }
    return out;
}

json PackageManager::FilterValidPackags(const json& list) {
    return filtered(IsValidPackage(list), "valid");
}

json PackageManager::IsEnabledPackage(const json& list) {
    json out = json::array();
    for (json entry : list.elements()) {
        if (!entry.isObject())
            continue;
        bool enabled = true;
        if (const json* enable = member(entry, "enable")) {
            json conditions = enable->isArray() ? *enable : json::array();
            if (!enable->isArray())
                conditions.push_back(*enable);
            for (const json& condition : conditions.elements()) {
                const json* cond = condition.isObject() ? member(condition, "cond") : nullptr;
                const std::string text = cond && cond->isString() ? cond->asString() : std::string();
                if (text == "true")
                    continue;
                if (text != "false")
                    warn("PackageManager: the condition \"" + text + "\" of " + textOf(entry, "path") +
                         " cannot be evaluated; the package is not enabled");
                enabled = false;
                break;
            }
        }
        entry["enabled"] = enabled;
        out.push_back(std::move(entry));
    }
    return out;
}

json PackageManager::FilterEnabledPackags(const json& list) {
    return filtered(IsEnabledPackage(list), "enabled");
}

json PackageManager::DiffPackages(const json& fresh, const json& old) {
    json out = json::array();
    auto findIn = [](const json& list, const std::string& path) -> const json* {
        for (const json& entry : list.elements())
            if (textOf(entry, "path") == path)
                return &entry;
        return nullptr;
    };
    // A path listed twice is one package: its first entry speaks for it, later ones are passed over.
    std::set<std::string> seen;
    for (json entry : fresh.elements()) {
        if (!seen.insert(textOf(entry, "path")).second)
            continue;
        const json* before = findIn(old, textOf(entry, "path"));
        const bool deploy = !member(entry, "deploy") || flag(entry, "deploy");
        if (!deploy) {
            if (before) {
                json gone = *before;
                gone["status"] = "remove";
                out.push_back(std::move(gone));
            }
            continue;
        }
        entry["status"] = !before                                                    ? "new"
                          : sameDigest(textOf(*before, "MD5"), textOf(entry, "MD5")) ? "unchanged"
                                                                                     : "updated";
        out.push_back(std::move(entry));
    }
    std::set<std::string> gone;
    for (const json& entry : old.elements())
        if (!findIn(fresh, textOf(entry, "path")) && gone.insert(textOf(entry, "path")).second) {
            json gone = entry;
            gone["status"] = "remove";
            out.push_back(std::move(gone));
        }
    return out;
}

json PackageManager::FilterToDownloadPackages(const json& list) {
    json out = json::array();
    for (const json& entry : list.elements()) {
        const std::string status = textOf(entry, "status");
        if (status == "new" || status == "updated")
            out.push_back(entry);
    }
    return out;
}

std::string PackageManager::cacheFolder(const std::string& localList) const {
    const size_t slash = localList.find_last_of("\\/");
    return (slash == std::string::npos ? std::string() : localList.substr(0, slash + 1)) + "cache\\";
}

json PackageManager::download(const json& list, const std::string& serviceList, const std::string& cache) {
    json valid = json::array(), invalid = json::array();
    const std::string cacheHost = hostPath(cache);
    std::error_code ec;
    fs::create_directories(cacheHost, ec);
    for (json entry : list.elements()) {
        const std::string archive = textOf(entry, "Archive");
        auto refuse = [&](const std::string& reason) {
            warn("PackageManager: " + textOf(entry, "path") + ": " + reason);
            entry["reason"] = reason;
            invalid.push_back(entry);
        };
        if (!isSafeFileName(archive)) {
            refuse("the archive name \"" + archive + "\" is no plain file name");
            continue;
        }
        const json* size = member(entry, "size");
        if (!size || !size->isNumber() || size->asReal() < 0 || size->asReal() > double(kMaxArchiveBytes)) {
            refuse("the archive size is missing or larger than " + std::to_string(kMaxArchiveBytes) +
                   " bytes");
            continue;
        }
        const size_t announced = static_cast<size_t>(size->asReal());
        const fs::path target = fs::path(cacheHost) / archive;
        const fs::path partial = target.string() + ".part-" + std::to_string(getpid());
        try {
            const std::string source = archiveAddress(serviceList, textOf(entry, "path"));
            if (isWebAddress(source))
                fetchWebToFile(source, partial.string(), announced);
            else
                fs::copy_file(hostPath(source), partial, fs::copy_options::overwrite_existing);
            const uintmax_t got = fs::file_size(partial);
            if (got != announced)
                throw TesselException("the archive holds " + std::to_string(got) + " bytes, not the " +
                                      std::to_string(announced) + " announced");
            if (!sameDigest(md5Of(partial.string()), textOf(entry, "MD5")))
                throw TesselException("the archive's MD5 is not the one announced");
            fs::rename(partial, target);
        } catch (const std::exception& e) {
            fs::remove(partial, ec);
            refuse(e.what());
            continue;
        }
        entry["ArchiveRoot"] = cache;
        valid.push_back(std::move(entry));
    }
    json answer = json::object();
    answer["ValidPackages"] = std::move(valid);
    answer["InvalidPackages"] = std::move(invalid);
    return answer;
}

json PackageManager::Download(const json& list, const json& serviceList) {
    json entries = list.isArray() ? list : json::array();
    if (!list.isArray())
        entries.push_back(list);
    const std::string& service = serviceList.asString();
    return download(entries, service, cacheFolder(service));
}

json PackageManager::Synchronize(const json& serviceList, const json& localList) {
    const std::string& service = serviceList.asString();
    const std::string& local = localList.asString();
    // An entry that is no valid package is refused, and what is installed under its path stays.
    json refused = json::array(), listed = json::array();
    for (json entry : IsValidPackage(ListAllPackages(service, target_)).elements()) {
        if (flag(entry, "valid")) {
            listed.push_back(std::move(entry));
            continue;
        }
        warn("PackageManager: " + textOf(entry, "path") + " is no valid package");
        entry["reason"] = "no valid package (a path, a type and a plain archive file name)";
        refused.push_back(std::move(entry));
    }
    const json remote = FilterEnabledPackags(listed);
    json installed = json::array();
    for (const json& entry : ListAllPackages(local, target_).elements()) {
        bool keep = true;
        for (const json& r : refused.elements())
            keep = keep && textOf(r, "path") != textOf(entry, "path");
        if (keep)
            installed.push_back(entry);
    }
    const json diff = DiffPackages(remote, installed);
    const json fetched = download(FilterToDownloadPackages(diff), service, cacheFolder(local));

    // The changes that can be carried out: what downloaded whole, and what goes.
    json changed = json::array();
    for (const json& entry : fetched["ValidPackages"].elements())
        changed.push_back(entry);
    for (const json& entry : diff.elements())
        if (textOf(entry, "status") == "remove")
            changed.push_back(entry);
    if (!changed.empty() && options_.containsKey("sessionId"))
        TesselManager::getInstance()
            .session(options_["sessionId"].asString())
            .jCall("EVENT.Emit", "PKG.Synchronized", changed.stringify(false, 0, 0));

    json valid = json::array();
    for (const json& entry : diff.elements()) {
        const std::string status = textOf(entry, "status");
        if (status == "unchanged")
            valid.push_back(entry);
    }
    for (const json& entry : fetched["ValidPackages"].elements())
        valid.push_back(entry);
    json answer = json::object();
    answer["ValidPackages"] = std::move(valid);
    for (const json& entry : fetched["InvalidPackages"].elements())
        refused.push_back(entry);
    answer["InvalidPackages"] = std::move(refused);
    return answer;
}

namespace {

void fill(TesselMeta::MetaClass& cls) {
    cls.constructorWithOptions<PackageManager>()
        .method("SetTarget", &PackageManager::SetTarget)
        .method("ListAllPackages", &PackageManager::ListAllPackages)
        .method("ListValidPackages", &PackageManager::ListValidPackages)
        .method("WritePackages", &PackageManager::WritePackages)
        .method("IsValidPackage", &PackageManager::IsValidPackage)
        .method("FilterValidPackags", &PackageManager::FilterValidPackags)
        .method("IsEnabledPackage", &PackageManager::IsEnabledPackage)
        .method("FilterEnabledPackags", &PackageManager::FilterEnabledPackags)
        .method("DiffPackages", &PackageManager::DiffPackages)
        .method("FilterToDownloadPackages", &PackageManager::FilterToDownloadPackages)
        .method("Download", &PackageManager::Download)
        .method("Synchronize", &PackageManager::Synchronize);
}

const TesselMeta::ClassRegistration registration("PackageManager", fill);

} // namespace

} // namespace TesselBus
