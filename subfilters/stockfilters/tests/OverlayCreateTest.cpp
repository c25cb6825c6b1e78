// Making overlay files: an overlay job prints nothing and leaves its first page, inside one
// Canvas and with its resources, in the file it names; a diverted file is moved into place by
// the overlay assistant.
#include "OverlayJobs.h"
#include "overlays/SubfilterOverlayCreate.h"

#include "dom/ImageBrush.h"
#include "qvplatform/Integrity.h"
#include "qvplatform/Libraries.h"
#include "qvplatform/Processes.h"

#include <gtest/gtest.h>

namespace {

using namespace Qvist;
using namespace StockTesting;

// Page n of a job: its marks "p<n>a" and "p<n>b" and, on page 1, a path filled with a PNG logo.
SmartPtr<Dom::FixedPage> numberedPage(int n) {
    SmartPtr<Dom::FixedPage> p = markedPage({"p" + std::to_string(n) + "a", "p" + std::to_string(n) + "b"});
    if (n == 1)
        p->addChild(filledBy(
            "logo", imageBrush(pngOf("logo.png", QvTesting::encodePng(QvTesting::pattern(8, 4, 3))))));
    return p;
}

QvTesting::LayoutJobOutput runOverlayJob(const std::string& target, const std::vector<int>& documents) {
    QvTesting::LayoutJob job;
    job.documents = documents;
    job.settings = overlayJobSettings(target);
    job.writer = QvTesting::LayoutWriter::Pages;
    job.page = numberedPage;
    return QvTesting::runLayoutJob(job);
}

bool holdsFixedPage(const SmartPtr<Dom::INode>& node) {
    if (node->getType() == 4)
        return true;
    for (size_t i = 0; i < node->getNumChildren(); ++i)
        if (holdsFixedPage(node->getChild(i)))
            return true;
    return false;
}

class OverlayCreateTest : public ::testing::Test {
protected:
    void SetUp() override {
        installOverlayAssistant();
        QvPlatform::Processes::clear();
    }
    void TearDown() override { QvPlatform::Integrity::reset(); }
};

TEST_F(OverlayCreateTest, AThreePageJobLeavesPageOneInOneCanvasWithItsImageAndPrintsNothing) {
    const std::string target = inUserFolder("letterhead.opa");
    const QvTesting::LayoutJobOutput out = runOverlayJob(target, {3});
    EXPECT_TRUE(out.pages.empty());
    EXPECT_EQ(out.bytes, "");

    const OverlayContent file = readOverlayFile(target);
    ASSERT_TRUE(file.read);
    ASSERT_EQ(file.pages.size(), 1u);
    const SmartPtr<Dom::INode> canvas = file.pages[0];
    EXPECT_EQ(canvas->getName(), "Canvas");
    EXPECT_EQ(childNames(canvas), "p1a p1b logo");
    EXPECT_FALSE(holdsFixedPage(canvas));
    // The logo's brush holds its image, stored with the file.
    SmartPtr<Dom::INode> fill = canvas->getChild(2)->getFirstChild()->getFirstChild();
    auto* brush = dynamic_cast<Dom::ImageBrush*>(fill.get());
    ASSERT_NE(brush, nullptr);
    SmartPtr<Image> logo(brush->getImageResource());
    ASSERT_TRUE(logo);
    SmartPtr<RawImage> raster = logo->getRawImage();
    ASSERT_TRUE(raster);
    EXPECT_EQ(raster->getWidth(), 8);
    EXPECT_EQ(raster->getHeight(), 4);
    EXPECT_TRUE(QvPlatform::Processes::started().empty());
}

TEST_F(OverlayCreateTest, TwoDocumentsLeaveTheSecondDocumentsFirstPage) {
    const std::string target = inUserFolder("two.opa");
    runOverlayJob(target, {2, 2});
    const OverlayContent file = readOverlayFile(target);
    ASSERT_TRUE(file.read);
    ASSERT_EQ(file.pages.size(), 1u);
    EXPECT_EQ(childNames(file.pages[0]), "p3a p3b");
}

// The decision at job start, on a controller with one writer of its own.
TEST_F(OverlayCreateTest, OnlyAnOverlayJobWithATargetReplacesTheWriters) {
    struct Case {
        const char* name;
        QvTesting::LayoutSettings settings;
        bool creating;
    };
    const Case cases[] = {
        {"an ordinary job", {}, false},
        {"an overlay job without a target", {{"PrintJob", "Overlay"}}, false},
        {"an empty target", {{"PrintJob", "Overlay"}, {"OverlayDestFileName", ""}}, false},
        {"a target of another kind of job",
         {{"PrintJob", "Normal"}, {"OverlayDestFileName", inUserFolder("a.opa")}},
         false},
        {"an overlay job", {{"PrintJob", "Overlay"}, {"OverlayDestFileName", inUserFolder("a.opa")}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneSubfilter<SubfilterOverlayCreate> one(c.settings);
        SmartPtr<SubfilterCore> writer(new SubfilterCore("own.writer", WRITER, one.controller));
        one.controller->appendFilter(writer);
        one.run(markedPage({"a"}));
        EXPECT_EQ(bool(one.filter->getJob()->getProperty("creatingOverlay")), c.creating);
        EXPECT_TRUE(holdsEntry(SmartPtr<Dom::ScopeNode>(one.filter->getJob().get()), "creatingOverlay"));
        EXPECT_EQ(one.filter->enabled(), c.creating);
        const auto& writers = one.controller->getWriterFilters();
        ASSERT_EQ(writers.size(), 1u);
        EXPECT_EQ(writers[0]->getName(), c.creating ? "overlay.writer" : "own.writer");
    }
}

// Where the file lands: in place at medium integrity and through the broker; diverted at low
// integrity without the broker, and then moved to its place by the assistant.
TEST_F(OverlayCreateTest, ADivertedFileIsMovedToItsPlaceByTheAssistant) {
    namespace Integrity = QvPlatform::Integrity;
    const std::string target = inUserFolder("moved.opa");
    const std::wstring copy =
        Integrity::redirectFolder() + L"\\C\\Users\\user\\AppData\\Local\\Orvelle\\moved.opa";
    Integrity::setWriteDiversion(true);

    makeOverlay(target, [] { return markedPage({"medium"}); });
    EXPECT_TRUE(QvPlatform::Processes::started().empty());
    EXPECT_EQ(childNames(readOverlayFile(target).pages.at(0)), "medium");

    Integrity::setLevel(0x1000);
    makeOverlay(target, [] { return markedPage({"low"}); });
    const auto started = QvPlatform::Processes::started();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].commandLine, L"\"" + widen(kDriverFolder) + L"\\ovlassist.exe\" \"\\\\?\\" + copy +
                                          L"\" \"" + widen(target) + L"\"");
    EXPECT_TRUE(started[0].spawned);
    Integrity::setLevel(0x2000); // the test reads as itself again
    EXPECT_EQ(childNames(readOverlayFile(target).pages.at(0)), "low");
    EXPECT_FALSE(std::filesystem::exists(QvPlatform::Paths::toHost(copy)));

    QvPlatform::Processes::clear();
    QvPlatform::Libraries::mapName(L"ieframe.dll", QvTesting::binDir() + "/qvbroker.dll");
    Integrity::setLevel(0x1000);
    makeOverlay(target, [] { return markedPage({"brokered"}); });
    Integrity::setLevel(0x2000);
    EXPECT_TRUE(QvPlatform::Processes::started().empty());
    EXPECT_EQ(childNames(readOverlayFile(target).pages.at(0)), "brokered");
}

// Without the job's user only the user's folder may be written, and never a device or a
// relative path; the job ends as usual.
TEST_F(OverlayCreateTest, TargetsOutsideTheUsersFolderAreRefusedWithoutTheJobsUser) {
    for (const char* target :
         {"C:\\Windows\\system.opa", "C:\\Users\\user\\AppData\\Local\\Orvelle\\..\\x.opa", "letter.opa",
          "C:\\Users\\user\\AppData\\Local\\Orvelle\\NUL.opa"}) {
        SCOPED_TRACE(target);
        const QvTesting::LayoutJobOutput out = makeOverlay(target, [] { return markedPage({"a"}); });
        EXPECT_TRUE(out.pages.empty());
        EXPECT_FALSE(hostFileExists(target));
    }
}

} // namespace
