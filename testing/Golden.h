// Golden-file helpers: compare a text with a file under the source tree. With
// QV_UPDATE_GOLDEN=1 in the environment the file is (re)written instead.
#pragma once
#include <string>

namespace QvTesting {

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
// Path relative to the source tree.
std::string expectGolden(const std::string& relativePath, const std::string& actual);

} // namespace QvTesting

#define EXPECT_GOLDEN(rel, actual)                                                                           \
    EXPECT_EQ(::QvTesting::expectGolden(rel, actual), (actual)) << "golden " << (rel)
