#include "resources/ContentTypes.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

TEST(ContentTypes, FlagsByExtension) {
    const struct {
        const char* name;
        int mask, flag;
    } cases[] = {
        {"Resources/Fonts/0A1B.ODTTF", 0x60, 0x20},
        {"fonts/a.ttc", 0x60, 0x40},
        {"a.b/Page1.FPage", 0, 0x10},
        {"image.jpeg", 0, 0x80},
        {"scan.tiff", 0, 0x100},
        {"scan.TIF", 0, 0x100},
        {"pic.rim", 0, 0x8000},
        {"x.ctrn", 0, 0x20000},
        {"x.ctrn", 0x10000, 0x10000},
        {"x.cadj", 0x20000, 0x10000},
        {"nodot", 0xFFFFF, 0},
        {"trailing.", 0xFFFFF, 0},
        {"dir.ttf/file", 0xFFFFF, 0},
        {"a.unknown", 0xFFFFF, 0},
        {nullptr, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(getContentsType(c.name, c.mask), c.flag) << (c.name ? c.name : "(null)") << " " << c.mask;
    EXPECT_EQ(getDefaultContentsTypeByName("x.ctrn"), 0x20000);
    EXPECT_EQ(getDefaultContentsTypeByName("x."), 0);
}

TEST(ContentTypes, ContentTypeTexts) {
    const char* type = "unchanged";
    const char* extension = nullptr;
    const std::string name = "Documents/1/Pages/1.fpage";
    ASSERT_TRUE(getContentsTypeStrExt(&type, &extension, name.c_str()));
    EXPECT_STREQ(type, "application/vnd.ms-package.xps-fixedpage+xml");
    EXPECT_EQ(extension, name.c_str() + name.size() - 5);
    EXPECT_TRUE(getContentsTypeStr(&type, "a.Rels"));
    EXPECT_STREQ(type, "application/vnd.openxmlformats-package.relationships+xml");
    type = "unchanged";
    EXPECT_TRUE(getContentsTypeStr(&type, "Resources/Images/scan.tiff"));
    EXPECT_STREQ(type, "image/tiff");
    type = "unchanged";
    EXPECT_FALSE(getContentsTypeStr(&type, "nodot"));
    EXPECT_FALSE(getContentsTypeStr(&type, "trailing."));
    EXPECT_FALSE(getContentsTypeStrExt(&type, &extension, "a.doc"));
    EXPECT_STREQ(type, "unchanged");

    EXPECT_STREQ(getDefaultContentsType(0x40), "application/vnd.ms-opentype");
    EXPECT_STREQ(getDefaultContentsType(0x8000), "image/raw");
    EXPECT_EQ(getDefaultContentsType(0x2000), nullptr);
    EXPECT_EQ(getDefaultContentsType(0), nullptr);
}

TEST(ContentTypes, TheFunctionsAreExportedUnmangled) {
    for (const char* symbol : {"getContentsTypeStrExt", "getContentsTypeStr", "getDefaultContentsTypeByName",
                               "getDefaultContentsType", "getContentsType"})
        EXPECT_NE(dlsym(RTLD_DEFAULT, symbol), nullptr) << symbol;
}
