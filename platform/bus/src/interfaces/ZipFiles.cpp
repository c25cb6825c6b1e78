#include "ZipFiles.h"

#include "tessel/SafeEntryName.h"

#include "tessel/TesselException.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;

namespace TesselBus {

namespace {

struct Archive {
    unzFile file;
    explicit Archive(const std::string& path) : file(unzOpen64(path.c_str())) {
        if (!file)
            throw TesselException("cannot open the archive " + path);
    }
    ~Archive() { unzClose(file); }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
};

// The current entry's name, read with its header once unless it is longer than usual.
std::string currentName(unzFile file) {
    unz_file_info64 info{};
    char usual[512];
    if (unzGetCurrentFileInfo64(file, &info, usual, sizeof usual, nullptr, 0, nullptr, 0) != UNZ_OK)
        throw TesselException("a damaged archive entry");
    if (info.size_filename <= sizeof usual)
        return std::string(usual, info.size_filename);
    std::string name(info.size_filename, '\0');
    unzGetCurrentFileInfo64(file, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr,
                            0);
    return name;
}

fs::path below(const std::string& folder, const std::string& name) {
    std::string relative = name;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return fs::path(folder) / relative;
}

// Makes the folder unless it is the one made last.
void makeFolder(const fs::path& folder, fs::path& last) {
    if (folder == last)
        return;
    fs::create_directories(folder);
    last = folder;
}

// Passes the current entry's bytes to `write` piece by piece; whether they read whole with
// their checksum.
bool readCurrent(unzFile file, const std::function<void(const char*, size_t)>& write) {
    if (unzOpenCurrentFile(file) != UNZ_OK)
        return false;
    char buffer[65536];
    int n;
    while ((n = unzReadCurrentFile(file, buffer, sizeof buffer)) > 0)
        write(buffer, static_cast<size_t>(n));
    const bool crcOk = unzCloseCurrentFile(file) == UNZ_OK;
    return n == 0 && crcOk;
}

void writeCurrent(unzFile file, const fs::path& target) {
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    const bool whole = readCurrent(
        file, [&](const char* bytes, size_t n) { out.write(bytes, static_cast<std::streamsize>(n)); });
    out.close();
    if (!whole || !out)
        throw TesselException("cannot unpack the archive entry " + target.filename().string());
}

// Every entry's name, each checked.
std::vector<std::string> checkedNames(unzFile file) {
    std::vector<std::string> names;
    for (int r = unzGoToFirstFile(file); r == UNZ_OK; r = unzGoToNextFile(file)) {
        std::string name = currentName(file);
        if (!isSafeRelativePath(name))
            throw TesselException("the archive entry \"" + name + "\" would land outside its folder");
        names.push_back(std::move(name));
    }
    return names;
}

bool isFolderEntry(const std::string& name) {
    return !name.empty() && (name.back() == '/' || name.back() == '\\');
}

} // namespace

void unzipReplacing(const std::string& archive, const std::string& folder) {
    Archive zip(archive);
    const std::vector<std::string> names = checkedNames(zip.file);
    static std::atomic<unsigned> serial{0};
    const fs::path target(folder);
    const fs::path fresh = target.parent_path() / (target.filename().string() + ".unpacking-" +
                                                   std::to_string(getpid()) + "-" + std::to_string(++serial));
    try {
        fs::create_directories(fresh);
        fs::path made = fresh;
        // The entries come in the order their names were read.
        auto name = names.begin();
        for (int r = unzGoToFirstFile(zip.file); r == UNZ_OK && name != names.end();
             r = unzGoToNextFile(zip.file), ++name) {
            const fs::path path = below(fresh.string(), *name);
            if (isFolderEntry(*name)) {
                makeFolder(path, made);
            } else {
                makeFolder(path.parent_path(), made);
                writeCurrent(zip.file, path);
            }
        }
        fs::remove_all(target);
        fs::rename(fresh, target);
    } catch (const fs::filesystem_error& e) {
        fs::remove_all(fresh);
        throw TesselException(std::string("cannot unpack the archive: ") + e.what());
    } catch (...) {
        std::error_code ignored;
        fs::remove_all(fresh, ignored);
        throw;
    }
}

void readArchive(const std::string& archive,
                 const std::function<void(const std::string& name, std::string content)>& take) {
    Archive zip(archive);
    checkedNames(zip.file);
    for (int r = unzGoToFirstFile(zip.file); r == UNZ_OK; r = unzGoToNextFile(zip.file)) {
        std::string name = currentName(zip.file);
        if (isFolderEntry(name))
            continue;
        std::string content;
        if (!readCurrent(zip.file, [&](const char* bytes, size_t n) { content.append(bytes, n); }))
            throw TesselException("cannot unpack the archive entry " + name);
        take(name, std::move(content));
    }
}

void extractEntries(const std::string& archive, const std::vector<std::string>& names,
                    const std::string& folder) {
    Archive zip(archive);
    for (const std::string& name : names) {
        if (!isSafeRelativePath(name) || isFolderEntry(name))
            throw TesselException("the archive entry \"" + name + "\" would land outside its folder");
        if (unzLocateFile(zip.file, name.c_str(), 0) != UNZ_OK)
            throw TesselException("the archive holds no entry \"" + name + "\"");
        try {
            const fs::path path = below(folder, name);
            fs::create_directories(path.parent_path());
            writeCurrent(zip.file, path);
        } catch (const fs::filesystem_error& e) {
            throw TesselException(std::string("cannot extract: ") + e.what());
        }
    }
}

} // namespace TesselBus
