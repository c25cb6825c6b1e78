// Changing files of a zip with the system's zip tool: written files replace or join the others,
// removed ones go, and every other entry keeps its bytes.
#include "testing/Command.h"
#include "testing/PlatformRoot.h"
#include "testing/ZipBuilder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using QvTesting::run;
using QvTesting::shellWord;

std::string entry(const std::string& zip, const std::string& name) {
    return run("unzip -p " + shellWord(zip) + " " + shellWord(name)).out;
}

// "method compressed-size crc" of the entry, as unzip lists it.
std::string stored(const std::string& zip, const std::string& name) {
    return run("unzip -v " + shellWord(zip) + " | awk '$8 == \"" + name + "\" {print $2, $3, $7}'").out;
}

TEST(ZipUpdate, WrittenFilesReplaceOrJoinRemovedOnesGoAndTheRestKeepTheirBytes) {
    std::string library;
    for (int i = 0; i < 200000; ++i)
        library.push_back(static_cast<char>((i * 31) ^ (i >> 7)));
    const std::string zip = QvTesting::currentRoot() + "/it's a package.zip";
    std::ofstream(zip, std::ios::binary) << QvTesting::ZipBuilder()
                                                .add({"lib.bin", library, 8})
                                                .add("a.txt", "old a")
                                                .add("b.txt", "b")
                                                .build();
    const std::string before = stored(zip, "lib.bin");
    ASSERT_NE(before, "");

    EXPECT_EQ(QvTesting::updateZip(zip, {{"a.txt", "new a"}, {"dir/c.txt", "c"}, {"b.txt", nullptr}}), "");
    EXPECT_EQ(entry(zip, "a.txt"), "new a");
    EXPECT_EQ(entry(zip, "dir/c.txt"), "c");
    EXPECT_EQ(run("unzip -l " + shellWord(zip) + " b.txt").status, 11) << "b.txt is gone";
    EXPECT_EQ(entry(zip, "lib.bin"), library);
    EXPECT_EQ(stored(zip, "lib.bin"), before) << "compressed as it was";

    // A name the zip does not hold is nothing to remove; a zip that is not there is an error.
    EXPECT_EQ(QvTesting::updateZip(zip, {{"missing.txt", nullptr}}), "");
    EXPECT_NE(QvTesting::updateZip(QvTesting::currentRoot() + "/none.zip", {{"x", nullptr}}), "");
}

} // namespace
