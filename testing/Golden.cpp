/*
 * Moves whole files in and out byte for byte, and picks the text a golden test compares with: the
 * stored file, or the fresh text once it has been stored.
 */
#include "testing/Golden.h"
#include "testing/PlatformRoot.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace QvTesting {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("cannot write " + path);
    out << bytes;
}

std::string expectGolden(const std::string& relativePath, const std::string& actual) {
    std::string path = sourceDir() + "/" + relativePath;
    const char* update = std::getenv("QV_UPDATE_GOLDEN");
    // Only the exact value "1" rewrites the file; returning the text itself then makes the
    // comparison in EXPECT_GOLDEN hold.
    if (update && std::string(update) == "1") {
        writeFile(path, actual);
        return actual;
    }
    return readFile(path);
}

} // namespace QvTesting
