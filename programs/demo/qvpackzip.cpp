// Build-time tool: writes a package (a zip file) of files and folders of the current folder.
// Usage: qvpackzip OUTPUT.zip ENTRY...
// A folder goes in whole: its own entry ("name/") first, then what it holds, in name order.
// Plug-in libraries (names ending in ".dll", any case) are stored as they are, so that installing
// one is a copy; every other file is deflated at zlib's default level. Each entry carries its
// file's modification time. A file that cannot be written whole is removed.
#include <minizip/zip.h>
#include <zlib.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool isLibrary(const std::string& name) {
    const std::string suffix = ".dll";
    if (name.size() < suffix.size())
        return false;
    return std::equal(suffix.rbegin(), suffix.rend(), name.rbegin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

zip_fileinfo infoOf(const std::string& path) {
    zip_fileinfo info{};
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return info;
    std::tm local{};
    localtime_r(&status.st_mtime, &local);
    info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
    info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
    info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
    info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
    info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
    info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
    return info;
}

class Writer {
public:
    explicit Writer(const std::string& output) : zip_(zipOpen64(output.c_str(), APPEND_STATUS_CREATE)) {}
    ~Writer() {
        if (zip_)
            zipClose(zip_, nullptr);
    }
    bool opened() const { return zip_ != nullptr; }

    // Adds the file or folder at `path` under the same name.
    bool add(const std::string& path) {
        std::error_code error;
        if (fs::is_directory(path, error)) {
            if (!entry(path + "/", infoOf(path), nullptr, 0))
                return false;
            std::vector<std::string> children;
            for (const fs::directory_entry& child : fs::directory_iterator(path, error))
                children.push_back(path + "/" + child.path().filename().string());
            if (error)
                return fail(path, "cannot list");
            std::sort(children.begin(), children.end());
            return std::all_of(children.begin(), children.end(),
                               [&](const std::string& c) { return add(c); });
        }
        std::ifstream in(path, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!in.good() && !in.eof())
            return fail(path, "cannot read");
        return entry(path, infoOf(path), bytes.data(), bytes.size());
    }

    bool close() {
        const int closed = zipClose(zip_, nullptr);
        zip_ = nullptr;
        return closed == ZIP_OK;
    }

private:
    bool entry(const std::string& name, const zip_fileinfo& info, const char* bytes, size_t size) {
        const bool stored = name.back() == '/' || isLibrary(name);
        const int zip64 = size >= 0xFFFFFFFFu ? 1 : 0;
        if (zipOpenNewFileInZip64(zip_, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                  stored ? 0 : Z_DEFLATED, stored ? 0 : Z_DEFAULT_COMPRESSION,
                                  zip64) != ZIP_OK)
            return fail(name, "cannot add");
        bool written = true;
        for (size_t done = 0; written && done < size;) {
            const unsigned piece = static_cast<unsigned>(std::min<size_t>(size - done, 1u << 30));
            written = zipWriteInFileInZip(zip_, bytes + done, piece) == ZIP_OK;
            done += piece;
        }
        if (zipCloseFileInZip(zip_) != ZIP_OK || !written)
            return fail(name, "cannot write");
        return true;
    }

    static bool fail(const std::string& name, const char* what) {
        std::fprintf(stderr, "qvpackzip: %s %s\n", what, name.c_str());
        return false;
    }

    zipFile zip_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: qvpackzip OUTPUT.zip ENTRY...\n");
        return 2;
    }
    const std::string output = argv[1];
    std::remove(output.c_str());
    bool ok = false;
    {
        Writer writer(output);
        if (!writer.opened()) {
            std::fprintf(stderr, "qvpackzip: cannot create %s\n", output.c_str());
            return 1;
        }
        ok = std::all_of(argv + 2, argv + argc, [&](const char* entry) { return writer.add(entry); });
        ok = writer.close() && ok;
    }
    if (!ok)
        std::remove(output.c_str());
    return ok ? 0 : 1;
}
