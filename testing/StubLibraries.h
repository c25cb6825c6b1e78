// Programs run with a broken stand-in of a library they load at first use: the stand-ins of
// libcairo, libtiff, libcrypto, libnetsnmp and the bus core's web reader that the test build
// makes, each alone in a folder of its kind and library (bin/stublibs/<kind>/<library>), put
// first on the child's library path.
#pragma once
#include "testing/ChildProcess.h"
#include "testing/PlatformRoot.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace QvTesting {

struct StubKind {
    const char* folder;
    bool loads; // whether the loader takes it (it then lacks every call looked up in it)
};
inline constexpr StubKind kBareStub{"bare", true};              // defines none of the library's calls
inline constexpr StubKind kUnloadableStub{"unloadable", false}; // needs a call nothing defines

// The folder of the stand-in of `kind` of the library `fileName` ("libtiff.so.6").
inline std::string stubFolder(const StubKind& kind, const std::string& fileName) {
    return binDir() + "/stublibs/" + kind.folder + "/" + fileName.substr(0, fileName.find('.'));
}

// The loader's reason for refusing the stand-in `fileName` of `kind` when `symbol` is looked
// up in it (a stand-in that cannot be loaded fails before any look-up).
inline std::string stubFault(const StubKind& kind, const std::string& fileName, const std::string& symbol) {
    return stubFolder(kind, fileName) + "/" + fileName +
           ": undefined symbol: " + (kind.loads ? symbol : "qvUndefinedCall");
}

// The message a process ends with at the first use of the stand-in `fileName` of `kind`, a
// library it cannot go on without whose first call looked up is `firstCall`: for example
// "cannot go on without TIFFCleanup of libtiff.so.6: <folder>/libtiff.so.6: undefined symbol:
// TIFFCleanup".
inline std::string stubEnding(const StubKind& kind, const std::string& fileName, const std::string& firstCall) {
    return "cannot go on without " + (kind.loads ? firstCall + " of " : std::string()) + fileName + ": " +
           stubFault(kind, fileName, firstCall) + "\n";
}

// A copy of the bus core alone in `folder` (made afresh), for a child that has the folder first
// on its library path: the web reader the core loads from its own folder is then missing, or
// whatever the test puts there.
inline void copyBusCoreAlone(const std::string& folder) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(binDir() + "/libtesselcore.so", folder + "/libtesselcore.so");
}

// How a program run on a library path ended, and what it wrote to its output and errors.
struct StubRun {
    int status = -1; // its exit status, -1 when a signal ended it
    int signal = 0;  // the signal that ended it, 0 when it exited
    std::string output;
};

// This process's environment with `folder` first on the library path.
inline std::vector<std::string> environmentOnLibraryPath(const std::string& folder) {
    const char* path = std::getenv("LD_LIBRARY_PATH");
    return ChildProcess::environmentWith("LD_LIBRARY_PATH",
                                         folder + (path && *path ? ":" + std::string(path) : ""));
}

// Runs `argv` in `environment` and waits for its end.
inline StubRun runInEnvironment(const std::vector<std::string>& argv,
                                const std::vector<std::string>& environment) {
    ChildProcess child(argv, environment, currentRoot() + "/library-path-run.log",
                       ChildProcess::Streams::OutputAndErrors);
    StubRun run;
    run.status = child.wait();
    run.signal = child.endSignal();
    run.output = child.output();
    return run;
}

// Runs `argv` with `folder` first on its library path.
inline StubRun runOnLibraryPath(const std::vector<std::string>& argv, const std::string& folder) {
    return runInEnvironment(argv, environmentOnLibraryPath(folder));
}

} // namespace QvTesting
