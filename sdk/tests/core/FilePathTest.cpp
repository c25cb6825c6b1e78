/*
 * Checks File as a path value without touching the disk: how text is normalised, how a path splits
 * into parts, and how parts are joined. Construction from text, assignment from text and join turn
 * slashes into backslashes, while /= and assignment from another File keep the characters as they
 * are.
 */
#include "core/File.h"

#include <gtest/gtest.h>

using Qvist::File;
using Qvist::operator/;

TEST(FilePath, TextSeparatorsBecomeBackslashes) {
    EXPECT_EQ(File(std::string("C:/a/b.txt")), std::wstring(L"C:\\a\\b.txt"));
    EXPECT_EQ(File(std::wstring(L"C:/a\\b")), std::wstring(L"C:\\a\\b"));
    File f;
    EXPECT_EQ(f, std::wstring());
    f = std::string("x/y");
    EXPECT_EQ(f, std::wstring(L"x\\y"));
    f = std::wstring(L"p/q");
    EXPECT_EQ(f, std::string("p\\q"));
    EXPECT_NE(f, std::string("P\\Q")); // comparison keeps case
    // Narrow text is UTF-8.
    EXPECT_EQ(File(std::string("C:/\xC3\xA9t\xC3\xA9")), std::wstring(L"C:\\\u00e9t\u00e9"));
    // Comparing with narrow text goes through UTF-8 as well: the single wide character equals the
    // two bytes C3 A9.
    EXPECT_EQ(File(std::string("C:/\xC3\xA9")), std::string("C:\\\xC3\xA9"));
}

TEST(FilePath, PartsOfAPath) {
    struct Case {
        const wchar_t* path;
        const wchar_t* folder;
        const wchar_t* name;
        const wchar_t* basename;
        const wchar_t* ext;
    };
    // The folder is what precedes the last separator, without that separator, so a path ending in
    // a backslash has an empty name.
    const Case cases[] = {
        {L"C:/a/b.txt", L"C:\\a", L"b.txt", L"b", L".txt"},
        {L"C:\\my.dir\\file", L"C:\\my.dir", L"file", L"file", L".dir\\file"},
        {L"x.txt", L"", L"x.txt", L"x", L".txt"},
        {L"archive.tar.gz", L"", L"archive.tar.gz", L"archive.tar", L".gz"},
        {L"noext", L"", L"noext", L"noext", L""},
        {L".profile", L"", L".profile", L"", L""},
        {L"C:\\a\\", L"C:\\a", L"", L"", L""},
        {L"", L"", L"", L"", L""},
    };
    for (const auto& c : cases) {
        File f{std::wstring(c.path)};
        EXPECT_EQ(f.path(), std::wstring(c.folder)) << c.path;
        EXPECT_EQ(f.name(), c.name) << c.path;
        EXPECT_EQ(f.basename(), c.basename) << c.path;
        EXPECT_EQ(f.ext(), c.ext) << c.path;
    }
}

TEST(FilePath, JoiningPutsExactlyOneBackslashBetweenParts) {
    EXPECT_EQ(File(L"C:\\a\\").join(L"b"), L"C:\\a\\b");
    EXPECT_EQ(File(L"C:\\a").join(std::string("b/c")), L"C:\\a\\b\\c");
    // An empty left side gets no separator; a leading backslash would turn the relative "b" into a
    // rooted path.
    EXPECT_EQ(File().join(L"b"), L"b");
    EXPECT_EQ(File(L"C:\\a") / File(L"b"), L"C:\\a\\b");
    EXPECT_EQ(File(L"C:\\a") / "b" / L"c", L"C:\\a\\b\\c");
    // Neither operand is a Qvist type, so argument-dependent lookup would not find this operator;
    // the using declaration at the top makes it visible.
    EXPECT_EQ(std::string("C:/a") / std::wstring(L"b"), L"C:\\a\\b");
    EXPECT_EQ(std::wstring(L"C:/a/") / std::string("b/c"), L"C:\\a\\b\\c");
    EXPECT_EQ(std::string("a") / std::string("b"), L"a\\b");
    EXPECT_EQ(std::wstring(L"a") / std::wstring(L"b"), L"a\\b");
}

TEST(FilePath, AppendingInPlaceKeepsThePartAsItIs) {
    File f(L"C:\\a");
    // Only the joining backslash is added; the slash inside the part stays, which lets the lines
    // below tell assignment from copy construction.
    f /= std::wstring(L"b/c");
    EXPECT_EQ(f, L"C:\\a\\b/c");
    // Assignment copies the path unchanged; copy construction normalises it.
    File assigned;
    assigned = f;
    EXPECT_EQ(assigned, L"C:\\a\\b/c");
    File copied(f);
    EXPECT_EQ(copied, L"C:\\a\\b\\c");
    // The path already ends in a backslash, so the first append must not add a second one, while
    // the next append must add its own.
    File g(L"C:\\a\\");
    g /= std::string("d");
    g /= File(L"e");
    EXPECT_EQ(g, L"C:\\a\\d\\e");
}
