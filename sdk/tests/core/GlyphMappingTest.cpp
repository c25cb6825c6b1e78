#include "core/GlyphMapping.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qvist;

namespace {
using G = GlyphMappingItem;
GlyphMappingItem item(uint32_t flags, int32_t index, double advance = 0, double u = 0, double v = 0,
                      int32_t cu = 1, int32_t cg = 1) {
    GlyphMappingItem i;
    i.flags = flags;
    i.index = index;
    i.advance = advance;
    i.uOffset = u;
    i.vOffset = v;
    i.clusterCodeUnitCount = cu;
    i.clusterGlyphCount = cg;
    return i;
}
void expectSame(const GlyphMappingItem& a, const GlyphMappingItem& e, const std::string& what) {
    EXPECT_EQ(a.flags, e.flags) << what;
    EXPECT_EQ(a.index, e.index) << what;
    EXPECT_EQ(a.advance, e.advance) << what;
    EXPECT_EQ(a.uOffset, e.uOffset) << what;
    EXPECT_EQ(a.vOffset, e.vOffset) << what;
    EXPECT_EQ(a.clusterCodeUnitCount, e.clusterCodeUnitCount) << what;
    EXPECT_EQ(a.clusterGlyphCount, e.clusterGlyphCount) << what;
}
} // namespace

TEST(GlyphMapping, ParsesEntries) {
    struct Case {
        const char* text;
        std::vector<GlyphMappingItem> items;
    };
    const Case cases[] = {
        {"72", {item(G::HasIndex, 72)}},
        {"72,50.5;73", {item(G::HasIndex | G::HasAdvance, 72, 50.5), item(G::HasIndex, 73)}},
        {"(2:1)72,50", {item(G::HasIndex | G::HasAdvance, 72, 50, 0, 0, 2, 1)}},
        {"(3)40", {item(G::HasIndex, 40, 0, 0, 0, 3, 1)}},
        {"(1:2)40", {item(G::HasIndex, 40, 0, 0, 0, 1, 2)}},
        // Parts left out stay out: no index means the character's own glyph.
        {"1;;2", {item(G::HasIndex, 1), item(0, 0), item(G::HasIndex, 2)}},
        {"", {item(0, 0)}},
        {";", {item(0, 0), item(0, 0)}},
        {"72,,5", {item(G::HasIndex | G::HasUOffset, 72, 0, 5)}},
        {",30", {item(G::HasAdvance, 0, 30)}},
        {"1,2,3,4,5", {item(G::HasIndex | G::HasAdvance | G::HasUOffset | G::HasVOffset, 1, 2, 3, 4)}},
        {" 7 , 1.5e1", {item(G::HasIndex | G::HasAdvance, 7, 15)}},
        {"99999999999", {item(G::HasIndex, 2147483647)}},
        {"x9", {item(0, 0)}},
    };
    for (const auto& c : cases) {
        GlyphMapping m{std::string(c.text)};
        ASSERT_EQ(m.size(), c.items.size()) << c.text;
        for (size_t i = 0; i < m.size(); ++i)
            expectSame(m[i], c.items[i], c.text);
    }
}

// Writing keeps exactly the parts that were given, so a written mapping reads back the same.
TEST(GlyphMapping, WritingRoundTrips) {
    EXPECT_EQ(GlyphMapping("72,50.5").toString(), "72,50.5000");
    EXPECT_EQ(GlyphMapping("72,50.5;73").toString(), "72,50.5000;73");
    EXPECT_EQ(GlyphMapping("(2:1)72,50").toString(), "(2)72,50.0000");
    for (const char* text : {"72", "72,50.5000", "(2)72,50.0000", "(2:3)72", "(1:2)5,1.0000,2.0000,3.0000",
                             "72,,5.0000", "72,,,-1.2500", "1;;2", ";", "", ",30.0000", "(3)"}) {
        EXPECT_EQ(GlyphMapping(text).toString(), text);
    }

    GlyphMapping built;
    built.push_back(
        item(G::HasIndex | G::HasAdvance | G::HasUOffset | G::HasVOffset, -3, 0.12345, 1e6, -0.00004));
    built.push_back(item(G::HasIndex, 5));
    EXPECT_EQ(built.toString(), "-3,0.1235,1000000.0000,-0.0000;5");
    EXPECT_EQ(GlyphMapping().toString(), "");
}
