// The left box's set-up on a sheet's tab panel: the boxes recorded in the configuration, the OK
// check connected once per panel and what it asks, a check that throws, and the print-time set-up
// that connects nothing.
#include "tests/fixture/LeftBoxFixture.h"

#include "core/Exception.h"
#include "ui/components/tabs/PreAcceptEventArg.h"
#include "ui/components/tabs/TabPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

const char* const kBoxIds[] = {"basic_common_leftbox", "finishing_common_leftbox", "others_common_leftbox",
                               "imagequality_common_leftbox"};

// A box whose job sub-dialog is played by the test: counted, answered with Cancel or OK, or
// failing.
class AskingBox : public CommonLeftBox {
public:
    bool showCommonLeftBxSubDlgs() override {
        ++asked;
        if (fails)
            throw Exception("DialogBroken", "the dialog document is damaged");
        return cancels;
    }
    int asked = 0;
    bool cancels = false;
    bool fails = false;
};

class LeftBoxSetUp : public QvTesting::LeftBoxFixture {
protected:
    void SetUp() override {
        LeftBoxFixture::SetUp();
        setUp();
        registerTestPages();
    }
    void TearDown() override {
        asking.clear();
        sheets.clear();
        LeftBoxFixture::TearDown();
    }
    // A new sheet: the panel document built, and a box set up on each of its first `count` pages.
    SmartPtr<XUL::GUI> openSheet(size_t count = 4) {
        SmartPtr<XUL::GUI> gui(new XUL::GUI(host->getToolkit(), L"sheet", nullptr));
        gui->addDocumentPart(L"chrome://lefttest/content/panel.xul");
        gui->build();
        sheets.push_back(gui);
        for (size_t i = 0; i < count; ++i) {
            asking.push_back(std::make_unique<AskingBox>());
            asking.back()->setup(*host, gui, kBoxIds[i]);
        }
        return gui;
    }
    // OK on the sheet: true when the accept went through.
    bool pressOK(SmartPtr<XUL::GUI> gui) {
        SmartPtr<XUL::TabPanel> panel = gui->getRoot();
        SmartPtr<XUL::PreAcceptPanel> accept(new XUL::PreAcceptPanel(panel));
        panel->preAccept.emit(accept);
        return !accept->isCancelled();
    }
    // The user picks the job type in the first box of `gui`.
    void chooseJob(SmartPtr<XUL::GUI> gui, const wchar_t* jobType) {
        SmartPtr<XUL::ComboBox> combo =
            SmartPtr<XUL::DocumentRef>(gui->findComponent(L"basic_common_leftbox"))
                ->findComponent(L"PrintJob");
        SmartPtr<XUL::DefaultListData> items = combo->getData();
        combo->onSelect.emit(EventArg<XUL::ComboBox>(combo, items->getIndex(jobType)));
    }
    int asked() {
        int total = 0;
        for (const auto& box : asking)
            total += box->asked;
        return total;
    }
    // The two copies of "SubDialogOpened", absent ones as std::nullopt.
    void setFlags(std::optional<std::string> configured, std::optional<std::string> modelled) {
        host->getConfig().remove("SubDialogOpened");
        modelValues().remove("SubDialogOpened");
        if (configured)
            host->getConfig()["SubDialogOpened"] = *configured;
        if (modelled)
            modelValues()["SubDialogOpened"] = *modelled;
    }

    std::vector<std::unique_ptr<AskingBox>> asking;
    std::vector<SmartPtr<XUL::GUI>> sheets;
};

TEST_F(LeftBoxSetUp, OKAsksForTheJobsSubDialogUnlessBothFlagsSayItWasConfirmed) {
    const struct {
        std::optional<std::string> configured, modelled;
        bool asks;
    } cases[] = {
        {"true", std::nullopt, false}, {"true", "true", false},       {"true", "false", true},
        {"false", "true", true},       {"false", std::nullopt, true}, {std::nullopt, "true", true},
    };
    SmartPtr<XUL::GUI> sheet = openSheet(1);
    for (const auto& c : cases) {
        for (bool cancels : {false, true}) {
            SCOPED_TRACE(c.configured.value_or("(absent)") + " " + c.modelled.value_or("(absent)") +
                         (cancels ? " cancelled" : " accepted"));
            setFlags(c.configured, c.modelled);
            asking[0]->asked = 0;
            asking[0]->cancels = cancels;
            const bool accepted = pressOK(sheet);
            EXPECT_EQ(asking[0]->asked, c.asks ? 1 : 0);
            EXPECT_EQ(accepted, !(c.asks && cancels)) << "a cancelled dialog keeps the sheet open";
            if (!c.asks)
                continue;
            const std::string both = cancels ? "false" : "true";
            EXPECT_EQ(subDialogOpened(), std::make_pair(both, both));
        }
    }
}

TEST_F(LeftBoxSetUp, FourPagesAreRecordedAndAskOnceAndADestroyedBoxTakesItsRecordAlong) {
    SmartPtr<XUL::GUI> sheet = openSheet();
    const Property& boxes = host->getConfig()["CommonLeftBoxes"];
    for (const char* id : kBoxIds) {
        ASSERT_TRUE(boxes.exists(id)) << id;
        EXPECT_EQ(static_cast<SmartPtr<RefCount>>(boxes[id]).get(),
                  static_cast<RefCount*>(SmartPtr<XUL::Visible>(sheet->findComponent(widen(id))).get()));
    }
    EXPECT_EQ(config("SubDialogOpened"), "true") << "the first set-up confirms the unchanged job";
    chooseJob(sheet, L"Scheduled");
    EXPECT_TRUE(pressOK(sheet));
    EXPECT_EQ(asked(), 1) << "one check for the four boxes";

    asking[1].reset();
    EXPECT_FALSE(boxes.exists("finishing_common_leftbox"));
    EXPECT_TRUE(boxes.exists("basic_common_leftbox"));
}

TEST_F(LeftBoxSetUp, ASecondSheetOnTheSameHostAsksAgainAfterAChangeOfJobType) {
    SmartPtr<XUL::GUI> first = openSheet(2);
    chooseJob(first, L"Scheduled");
    EXPECT_TRUE(pressOK(first));
    EXPECT_EQ(asked(), 1);
    asking.clear();

    SmartPtr<XUL::GUI> second = openSheet(2);
    EXPECT_TRUE(pressOK(second));
    EXPECT_EQ(asked(), 0) << "confirmed on the first sheet";
    asking[0]->cancels = true;
    chooseJob(second, L"Private");
    EXPECT_FALSE(pressOK(second));
    EXPECT_EQ(asked(), 1);
}

TEST_F(LeftBoxSetUp, ASubDialogThatThrowsKeepsTheSheetOpenAndIsLogged) {
    SmartPtr<XUL::GUI> sheet = openSheet(1);
    setFlags("false", std::nullopt);
    asking[0]->fails = true;
    EXPECT_FALSE(pressOK(sheet));
    EXPECT_NE(log->text().find("Exception CommonLeftBox.cpp CommonLeftBox::onPreAccept: "), std::string::npos)
        << log->text();
    EXPECT_NE(log->text().find("the dialog document is damaged"), std::string::npos) << log->text();
    EXPECT_EQ(subDialogOpened(), std::make_pair(std::string("false"), std::string("false")));
}

TEST_F(LeftBoxSetUp, ThePrintTimeSetUpConnectsAndRecordsNothing) {
    SmartPtr<XUL::GUI> sheet = openSheet(0);
    asking.push_back(std::make_unique<AskingBox>());
    asking[0]->setup(*host, sheet, "");
    EXPECT_EQ(asking[0]->getProfileList(), nullptr);
    EXPECT_FALSE(host->getConfig().exists("CommonLeftBoxes"));
    EXPECT_FALSE(host->getConfig().exists("OnPreAcceptCalled"));
    setFlags("false", "false");
    EXPECT_TRUE(pressOK(sheet));
    EXPECT_EQ(asked(), 0);
}

} // namespace
