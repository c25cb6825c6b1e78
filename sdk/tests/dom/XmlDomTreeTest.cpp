/*
 * Writes small XML files to a folder and reads them back with getXMLDomTree, checking the element
 * tree of a good file and the null result for input that gives no tree.
 */
#include "core/BackingStore.h"
#include "core/File.h"
#include "dom/XmlDomTree.h"
#include "sdk/tests/support/StoreText.h"

#include <gtest/gtest.h>

using Qvist::File;
using Qvist::Dom::getXMLDomTree;

namespace {

const File kFolder(L"C:\\Users\\user\\docs");

std::wstring fileWith(const std::wstring& name, const std::string& text) {
    kFolder.mkdirs();
    File file = kFolder / name;
    EXPECT_TRUE(QvTesting::storeWithText(text)->save(file));
    return file;
}

TEST(XmlDomTree, AFileIsReadAsElementsWithoutText) {
    std::wstring path = fileWith(L"a.xml", "<root x=\"1\">text<child/>more</root>");
    auto root = getXMLDomTree(path);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getName(), "root");
    // The text on both sides of the child must not appear as nodes, so one child remains.
    ASSERT_EQ(root->getNumChildren(), 1u);
    EXPECT_EQ(root->getChild(0)->getName(), "child");
}

TEST(XmlDomTree, MissingEmptyAndBrokenFilesGiveNull) {
    std::wstring missing = kFolder / L"missing.xml";
    EXPECT_FALSE(getXMLDomTree(missing));
    // The failed read must not have created the file.
    EXPECT_FALSE(File(missing).exists());
    std::wstring empty = fileWith(L"empty.xml", "");
    EXPECT_FALSE(getXMLDomTree(empty));
    std::wstring broken = fileWith(L"broken.xml", "<root><child></root>");
    EXPECT_FALSE(getXMLDomTree(broken));
    // A folder exists as a path but cannot be read as a file.
    std::wstring folder = kFolder;
    EXPECT_FALSE(getXMLDomTree(folder));
}

} // namespace
