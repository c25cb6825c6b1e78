// A fresh platform root under /tmp for one benchmark program, removed with everything in it
// when the program's run ends, so no run reads or leaves state in the user's own root.
#pragma once
#include <qvplatform.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace QvBench {

class ScratchRoot {
public:
    ScratchRoot() {
        char pattern[] = "/tmp/qvbench_XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            throw std::filesystem::filesystem_error("cannot make the benchmark's platform root",
                                                    std::error_code(errno, std::generic_category()));
        path_ = pattern;
        QvPlatform::setRoot(path_);
    }
    ~ScratchRoot() {
        QvPlatform::setRoot("");
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchRoot(const ScratchRoot&) = delete;
    ScratchRoot& operator=(const ScratchRoot&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace QvBench
