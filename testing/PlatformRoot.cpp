/*
 * Gives a test its own temporary folder as the platform root and finds the folders of the build.
 * Each PlatformRoot keeps the root before it and puts it back at the end, through process-wide
 * state, so nested ones must end in reverse order.
 */
#include "testing/PlatformRoot.h"

#include "qvplatform.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace QvTesting {

namespace {
std::string current;
}

PlatformRoot::PlatformRoot() {
    std::string tmpl = std::filesystem::temp_directory_path().string() + "/qvroot-XXXXXX";
    // mkdtemp replaces the X characters in place, so tmpl holds the real folder name afterwards.
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error("cannot create a platform root under " + tmpl);
    path_ = tmpl;
    previous_ = current;
    current = path_;
    setenv("QV_PLATFORM_ROOT", path_.c_str(), 1);
    QvPlatform::setRoot(path_);
}

PlatformRoot::~PlatformRoot() {
    removeTree(path_);
    current = previous_;
    QvPlatform::setRoot(previous_);
    // An empty previous_ means there was no outer root.
    if (previous_.empty())
        unsetenv("QV_PLATFORM_ROOT");
    else
        setenv("QV_PLATFORM_ROOT", previous_.c_str(), 1);
}

const std::string& currentRoot() {
    return current;
}

std::string sourceDir() {
    const char* s = std::getenv("QV_SOURCE_DIR");
    return s ? s : QV_DEFAULT_SOURCE_DIR;
}

std::string binDir() {
    const char* s = std::getenv("QV_BIN_DIR");
    if (s)
        return s;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

void removeTree(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec); // remove_all does not follow symlinks
}

} // namespace QvTesting
