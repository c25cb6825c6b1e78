// A private platform root for one fuzz run, removed with everything below it when the run
// ends, so a target leaves no file behind.
#pragma once
#include <qvplatform.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace QvFuzz {

inline void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes `bytes` as the file at `path`, making its folder first.
inline void writeFile(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class FuzzRoot {
public:
    explicit FuzzRoot(const char* name) {
        std::string pattern = std::string("/tmp/") + name + "_XXXXXX";
        if (mkdtemp(pattern.data()))
            path_ = pattern;
        QvPlatform::setRoot(path_);
    }
    ~FuzzRoot() {
        std::error_code ec;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ec);
    }
    FuzzRoot(const FuzzRoot&) = delete;
    FuzzRoot& operator=(const FuzzRoot&) = delete;

    const std::string& path() const { return path_; }
    // Removes what the last input left under the root.
    void clear(const std::string& folder) const {
        std::error_code ec;
        std::filesystem::remove_all(path_ + "/" + folder, ec);
    }

private:
    std::string path_;
};

} // namespace QvFuzz
