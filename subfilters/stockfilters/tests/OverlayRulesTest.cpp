// The page rules of a multiple-overlay job: which file a rule text gives each page.
#include "overlays/SubfilterOverlayUse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Qvist::SmartPtr;

std::vector<std::string> namesFor(const std::string& text, int pages) {
    SmartPtr<SubfilterOverlayUse> filter(new SubfilterOverlayUse(nullptr));
    filter->readOverlayRules(text.c_str());
    std::vector<std::string> names;
    for (int page = 1; page <= pages; ++page)
        names.push_back(filter->selectOverlayName(page));
    return names;
}

TEST(OverlayRulesTest, EachPageGetsTheFileOfTheFirstRuleThatNamesIt) {
    struct Case {
        const char* text;
        std::vector<std::string> pages; // from page 1
    };
    const Case cases[] = {
        // A page list before the even pages; 4 is even but its page rule comes first.
        {"a.opa;1,3-5$b.opa;Even", {"a.opa", "b.opa", "a.opa", "a.opa", "a.opa", "b.opa", ""}},
        // Odd pages before all pages.
        {"a.opa;All$c.opa;Odd", {"c.opa", "a.opa", "c.opa", "a.opa"}},
        // Substring tests, in the order All, Even, Odd.
        {"a.opa;AllPages$", {"a.opa", "a.opa"}},
        {"x.opa;Evenly$", {"", "x.opa", ""}},
        {"x.opa;OddEven$", {"", "x.opa"}},
        // Ranges either way round; a number twice selects as once.
        {"r.opa;7-5$", {"", "", "", "", "r.opa", "r.opa", "r.opa", ""}},
        {"b.opa;5,5$", {"", "", "", "", "b.opa", ""}},
        // Tokens that name no page: 0, a leading "-", a range with a 0 end, no number at all.
        {"a.opa;0,-2,3-0,x,-$b.opa;All", {"b.opa", "b.opa", "b.opa"}},
        // An empty name for unmatched pages; empty items and items without ";" are passed over.
        {"a.opa;2$$;All$junk$", {"", "a.opa", ""}},
        // A later item of a kind replaces the earlier one.
        {"a.opa;Even$b.opa;Even", {"", "b.opa"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(namesFor(c.text, static_cast<int>(c.pages.size())), c.pages);
    }
}

TEST(OverlayRulesTest, RulesWithoutPagesAreKeptAndRangesCostOneEntry) {
    SmartPtr<SubfilterOverlayUse> filter(new SubfilterOverlayUse(nullptr));
    filter->readOverlayRules("a.opa;0,-2,3-0$big.opa;1-2000000000$");
    ASSERT_EQ(filter->pageRules().size(), 2u);
    EXPECT_TRUE(filter->pageRules()[0].pages.empty());
    ASSERT_EQ(filter->pageRules()[1].pages.size(), 1u);
    EXPECT_EQ(filter->selectOverlayName(1999999999), "big.opa");
    EXPECT_EQ(filter->selectOverlayName(2000000001), "");
    // A second text adds behind the first.
    filter->readOverlayRules("c.opa;1$");
    EXPECT_EQ(filter->selectOverlayName(1), "big.opa");
}

} // namespace
