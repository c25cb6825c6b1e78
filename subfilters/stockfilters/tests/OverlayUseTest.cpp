// Placing overlays: the file an earlier overlay job made goes under or over every page, or the
// file the page rules choose for each page; files that are missing, broken or of the other
// output language leave the pages as they are.
#include "OverlayJobs.h"
#include "overlays/SubfilterOverlayUse.h"

#include "core/UserToken.h"
#include "pdlsupport/SubfilterSorter_DriverCustom.h"
#include "qvplatform/Files.h"
#include "qvplatform/Token.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace Qvist;
using namespace StockTesting;
using Use = OneSubfilter<SubfilterOverlayUse>;

// An overlay file holding one path named by the mark.
std::string overlayOf(const std::string& name, const std::string& mark) {
    const std::string target = inUserFolder(name);
    makeOverlay(target, [&] { return markedPage({mark}); });
    EXPECT_TRUE(hostFileExists(target)) << target;
    return target;
}

// A file of the name that is no job archive.
std::string brokenFile(const std::string& name) {
    const std::string target = inUserFolder(name);
    std::ofstream(QvPlatform::Paths::toHost(widen(target))) << "not an archive";
    return target;
}

QvTesting::LayoutSettings single(const std::string& source, const QvTesting::LayoutSettings& more = {}) {
    QvTesting::LayoutSettings settings = {{"OverlaySourceFileName", source},
                                          {"OverlayImage", "OverlayImage"},
                                          {"orvelle.user.path", kUserFolder}};
    settings.insert(settings.end(), more.begin(), more.end());
    return settings;
}

// The page after the subfilter: its children's names, a placed overlay shown as "[<its marks>]"
// and "[<marks>]ovl" when it carries the feature mark.
std::string after(Use& use, const SmartPtr<Dom::FixedPage>& in) {
    Caches out = use.run(in);
    EXPECT_EQ(out.size(), 1u);
    if (out.empty())
        return "";
    const SmartPtr<Dom::FixedPage> page = pageOf(out[0]);
    std::string names;
    for (size_t i = 0; i < page->getNumChildren(); ++i) {
        const SmartPtr<Dom::INode> child = page->getChild(i);
        names += i ? " " : "";
        if (child->getName() == "Canvas")
            names += "[" + childNames(child) + "]" +
                     (child->containsAttr("Feature") ? std::string(child->getAttr("Feature")) : "");
        else
            names += std::string(child->getAttr("Name"));
    }
    return names;
}

std::string after(Use& use) {
    return after(use, markedPage({"c1", "c2"}));
}

class OverlayUseTest : public ::testing::Test {
protected:
    void SetUp() override { QvPlatform::Token::reset(); }
};

TEST_F(OverlayUseTest, TheOverlayGoesUnderOrOverEachPageAsACopy) {
    const std::string file = overlayOf("logo.opa", "logo");
    struct Case {
        const char* name;
        QvTesting::LayoutSettings more;
        const char* page;
    };
    const Case cases[] = {
        {"no layering", {}, "[logo] c1 c2"},
        {"underlay", {{"OverlayLayering", "Underlay"}}, "[logo] c1 c2"},
        {"underlay for pass-through",
         {{"OverlayLayering", "Underlay"}, {"PSPassthrough", "1"}},
         "[logo]ovl c1 c2"},
        {"overlay", {{"OverlayLayering", "Overlay"}}, "c1 c2 [logo]"},
        {"overlay for pass-through",
         {{"OverlayLayering", "Overlay"}, {"PSPassthrough", "1"}},
         "c1 c2 [logo]"},
        {"the pattern mode", {{"OverlayImage", "HSP"}}, "[logo] c1 c2"},
        {"a page of another mode", {}, "c1 c2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Use use(single(file, c.more));
        SmartPtr<Dom::FixedPage> in = markedPage({"c1", "c2"});
        if (std::string(c.name) == "a page of another mode")
            in->setProperty("OverlayImage", PropertyValue("None"), false);
        EXPECT_EQ(after(use, in), c.page);
        EXPECT_TRUE(holdsEntry(SmartPtr<Dom::ScopeNode>(use.filter->getJob().get()), "ProcessedOverlay"));
    }
    // Each page has a copy of its own.
    Use use(single(file));
    Caches first = use.run(markedPage({}));
    Caches second = use.run(markedPage({}));
    EXPECT_NE(pageOf(first[0])->getChild(0).get(), pageOf(second[0])->getChild(0).get());
    EXPECT_EQ(use.filter->filesRead(), 1u);
}

TEST_F(OverlayUseTest, PagesPassUnchangedWhenTheOverlayCannotBeUsed) {
    const std::string good = overlayOf("good.opa", "logo");
    const std::string ps3 = overlayOf("PS3\\form.opa", "ps3");
    const std::string pcl6 = overlayOf("PCL6\\form.opa", "pcl6");
    const std::string broken = brokenFile("broken.opa");
    std::ofstream(QvPlatform::Paths::toHost(widen(inUserFolder("notes.txt")))) << "text";
    struct Case {
        const char* name;
        QvTesting::LayoutSettings settings;
        const char* page;
        bool enabled, marked; // the subfilter is on; "ProcessedOverlay" is set
    };
    const Case cases[] = {
        {"no source", {{"OverlayImage", "OverlayImage"}}, "c1 c2", false, true},
        {"a source of no overlay", single(inUserFolder("notes.txt")), "c1 c2", false, true},
        {"no mode", {{"OverlaySourceFileName", good}}, "c1 c2", false, true},
        {"another mode", single(good, {{"OverlayImage", "Overlay"}}), "c1 c2", false, true},
        {"a missing file", single(inUserFolder("gone.opa")), "c1 c2", true, true},
        {"a broken file", single(broken), "c1 c2", false, false},
        {"PostScript's folder for PCL XL", single(ps3, {{"OutputPDL", "PCLXL"}}), "c1 c2", false, true},
        {"PCL's folder for PostScript", single(pcl6, {{"OutputPDL", "PS"}}), "c1 c2", false, true},
        {"PostScript's folder for PostScript", single(ps3, {{"OutputPDL", "PS"}}), "[ps3] c1 c2", true, true},
        {"a file outside the user's folder", single("C:\\Windows\\good.opa"), "c1 c2", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Use use(c.settings);
        EXPECT_EQ(after(use), c.page);
        EXPECT_EQ(use.filter->enabled(), c.enabled);
        EXPECT_EQ(holdsEntry(SmartPtr<Dom::ScopeNode>(use.filter->getJob().get()), "ProcessedOverlay"),
                  c.marked);
    }
}

// Two documents of 4 and 3 pages; page numbers restart with each document.
TEST_F(OverlayUseTest, MultipleModeGivesEachPageItsFileReadingEachOnce) {
    const std::string a = overlayOf("a.opa", "A"), b = overlayOf("b.opa", "B");
    const std::string c = brokenFile("c.opa");
    const std::string rules = a + ";1,4-5$" + c + ";3$" + b + ";Even";
    Use use(single(rules, {{"OverlayImage", "MultipleOverlayImage"}}));
    std::vector<std::string> pages;
    std::vector<std::string> marks;
    for (int document : {4, 3}) {
        for (int n = 1; n <= document; ++n) {
            Caches out = use.run(markedPage({"c"}));
            const SmartPtr<Dom::FixedPage> page = pageOf(out.at(0));
            pages.push_back(page->getNumChildren() == 2 ? childNames(page->getChild(0)) : "-");
            marks.push_back(text(SmartPtr<Dom::ScopeNode>(page.get()), "OverlaySourceFileName") == c ? "c"
                                                                                                     : "");
        }
        use.endDocument();
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"A", "B", "-", "A", "A", "B", "-"}));
    // The broken file marks its pages only, and is tried again for each.
    EXPECT_EQ(marks, (std::vector<std::string>{"", "", "c", "", "", "", "c"}));
    EXPECT_EQ(use.filter->filesRead(), 4u);
}

TEST_F(OverlayUseTest, ANameInTheJobsCodePageOpens) {
    const std::string file = overlayOf("lettre \xC3\xA9t\xC3\xA9.opa", "accent");
    Use use(single(file, {{"ePTKWJobCharcode", "1252"}}));
    EXPECT_EQ(after(use), "[accent] c1 c2");
    EXPECT_EQ(SubfilterOverlayUse::toCodePage(L"\u00e9t\u00e9", 1252), "\xE9t\xE9");
    EXPECT_EQ(SubfilterOverlayUse::toCodePage(L"\u00e9", 99999), "");
    // A code page that is no number leaves the name as it is.
    Use plain(single(file, {{"ePTKWJobCharcode", "latin"}}));
    EXPECT_EQ(after(plain), "[accent] c1 c2");
}

TEST_F(OverlayUseTest, WithTheJobsUserAFileOutsideTheUsersFolderIsReadAsThatUser) {
    const std::string inside = overlayOf("shared.opa", "shared");
    const std::string outside = "C:\\Shared\\forms\\shared.opa";
    std::filesystem::create_directories(QvPlatform::Paths::toHost(L"C:\\Shared\\forms"));
    std::filesystem::copy_file(QvPlatform::Paths::toHost(widen(inside)),
                               QvPlatform::Paths::toHost(widen(outside)));
    HANDLE const alice = reinterpret_cast<HANDLE>(0xA11CE);
    Use use(single(outside));
    use.filter->getJob()->setProperty("XPS.UserToken",
                                      PropertyValue(SmartPtr<RefCount>(new UserToken(alice))), false);
    QvPlatform::Files::reset();
    EXPECT_EQ(after(use), "[shared] c1 c2");
    bool asAlice = false;
    for (const auto& open : QvPlatform::Files::opened())
        asAlice = asAlice || (open.path == widen(outside) && open.token == alice);
    EXPECT_TRUE(asAlice);
    EXPECT_EQ(QvPlatform::Token::current(), nullptr);
}

// A second job on the same subfilter starts afresh: its missing file gives no overlay of the
// first, its rules are its own. The job's end clears the overlay settings and still passes on.
TEST_F(OverlayUseTest, NothingOfAJobCarriesIntoTheNext) {
    const std::string a = overlayOf("first.opa", "first");
    Use use(single(a));
    EXPECT_EQ(after(use), "[first] c1 c2");
    use.filter->endJob();
    const auto& events = use.filter->getOutputBuffer();
    ASSERT_FALSE(events.empty());
    EXPECT_TRUE(events.back()->getEventMask() & Controller::JOB_END);
    use.filter->getOutputBuffer().clear();
    // Cleared with empty entries on the subfilter's own job node.
    const SmartPtr<Dom::ScopeNode> job(use.filter->getJob().get());
    for (const char* name :
         {"HSPLayering", "OverlayImage", "OverlaySourceFileName", "OverlayOccurance", "OverlayLayering"})
        EXPECT_TRUE(holdsEntry(job, name)) << name;

    job->setProperty("OverlaySourceFileName", PropertyValue(inUserFolder("gone.opa")), false);
    job->setProperty("OverlayImage", PropertyValue("OverlayImage"), false);
    use.filter->startJob();
    EXPECT_EQ(after(use), "c1 c2");
}

TEST_F(OverlayUseTest, PerPageOverlaysComeBeforeNup) {
    for (const auto& [occurrence, weight] : {std::pair{"PerPage", 1250u}, {"PerSheet", 1600u}, {"", 1600u}}) {
        SCOPED_TRACE(occurrence);
        Use use({{"OverlayOccurance", occurrence}});
        SubfilterSorter_DriverCustom sorter;
        use.filter->configureSorter(use.controller, &sorter);
        EXPECT_EQ(sorter.getComparator().weights.at("overlay.use"), weight);
    }
}

} // namespace
