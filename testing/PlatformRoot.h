// A fresh platform root for each test: a private temporary folder that the platform
// stand-in uses for drives, known folders, registry and spooler, removed afterwards.
#pragma once
#include <string>

namespace QvTesting {

class PlatformRoot {
public:
    PlatformRoot();
    ~PlatformRoot();
    PlatformRoot(const PlatformRoot&) = delete;
    PlatformRoot& operator=(const PlatformRoot&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string previous_;
};

// The root of the current test (set by the test main for every test).
const std::string& currentRoot();

// Folders of the build: the source tree (QV_SOURCE_DIR, set by ctest) and the folder with
// programs and libraries (the test program's own folder, unless QV_BIN_DIR says otherwise).
std::string sourceDir();
std::string binDir();

// Removes a folder tree without following links.
void removeTree(const std::string& path);

} // namespace QvTesting
