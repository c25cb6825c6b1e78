// The tab panel element of a driver: drivertab="true" makes a driver tab panel of driver tab pages
// with the panel's size (the height reduced once on a Japanese system, never below 0), the
// buttons localised; any other value a plain panel of plain pages.
#include "model/DriverBuilders.h"
#include "model/DriverTabPanel.h"
#include "previews/TabPageDriver.h"
#include "qvplatform/Identity.h"
#include "sdk/tests/support/StoreText.h"
#include "sdk/tests/support/Win32Peers.h"
#include "ui/xul/GUI.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace Qvist;
using namespace Qvist::XUL;

namespace {

class DriverBuilders : public QvTesting::Win32PeerTest {
protected:
    void SetUp() override {
        Win32PeerTest::SetUp();
        toolkit->getElementBuilder().addElementType("tabpanel",
                                                    new Services::FreeFuncBuilder(&buildTabPanelElement));
        toolkit->getElementBuilder().addElementType(
            "tabpagedriver", new Services::FreeFuncBuilder(&buildTabPageDriverElement));
        toolkit->getLocalise().load(QvTesting::storeWithText(
            "<!ENTITY IDS_DLGOK \"Fine\">\n<!ENTITY IDS_DLGCANCEL \"Stop\">\n"
            "<!ENTITY IDS_OS_DEFAULT_APPLY \"Use\">\n<!ENTITY IDS_BTN_HELP \"Aid\">\n"));
    }
    SmartPtr<TabPanel> panelOf(const std::string& attributes) {
        gui = new GUI(toolkit, L"document", nullptr);
        gui->addDocumentPart(QvTesting::storeWithText(
            "<tabpanel" + attributes +
            R"(><tabpage id="a" label="A"/><label/><tabpage id="b"/><tabpage id="c"/></tabpanel>)"));
        gui->build();
        return gui->getRoot();
    }
    void TearDown() override {
        gui = nullptr;
        QvPlatform::Version::reset();
        QvPlatform::Locale::reset();
        Win32PeerTest::TearDown();
    }
    SmartPtr<GUI> gui;
};

TEST_F(DriverBuilders, ADriverTabMakesDriverPagesOfThePanelsSizeWithLocalisedButtons) {
    SmartPtr<TabPanel> panel = panelOf(R"( drivertab="true" width="300" height="200" title="Paper")");
    ASSERT_TRUE(dynamic_cast<DriverTabPanel*>(panel.get()));
    ASSERT_EQ(panel->getNumPages(), 3u);
    for (const SmartPtr<TabPage>& page : panel->getPages()) {
        EXPECT_TRUE(dynamic_cast<TabPageDriver*>(page.get()));
        EXPECT_EQ(page->getActualSize(), Dimension(300, 200));
    }
    EXPECT_EQ(panel->getPages()[0]->getLabel(), L"A");
    EXPECT_EQ(panel->getTitle(), L"Paper");
    EXPECT_EQ(panel->getLabelok(), L"Fine");
    EXPECT_EQ(panel->getLabelcancel(), L"Stop");
    EXPECT_EQ(panel->getLabelapply(), L"Use");
    EXPECT_EQ(panel->getLabelhelp(), L"Aid");
}

TEST_F(DriverBuilders, OnlyTheExactTextTrueMakesADriverPanel) {
    for (const char* value : {"TRUE", "1", ""}) {
        SCOPED_TRACE(value);
        SmartPtr<TabPanel> panel = panelOf(std::string(" drivertab=\"") + value + "\"");
        ASSERT_TRUE(panel);
        EXPECT_EQ(typeid(*panel), typeid(TabPanel));
        ASSERT_EQ(panel->getNumPages(), 3u);
        EXPECT_EQ(typeid(*panel->getPages()[0]), typeid(TabPage));
    }
}

TEST_F(DriverBuilders, OnAJapaneseSystemEveryPageIsFiftyLowerOnceAndNeverBelowZero) {
    struct Case {
        uint32_t major, minor;
        uint16_t language;
        const char* height;
        uint32_t pageHeight;
    };
    const Case cases[] = {
        {10, 0, 0x0411, "200", 150}, {6, 2, 0x0804, "200", 150}, {6, 1, 0x0411, "200", 200},
        {10, 0, 0x0409, "200", 200}, {10, 0, 0x0411, "30", 0},   {10, 0, 0x0411, "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height + std::string(" ") + std::to_string(c.language));
        QvPlatform::Version::setWindowsVersion(c.major, c.minor);
        QvPlatform::Locale::setUiLanguage(c.language);
        SmartPtr<TabPanel> panel =
            panelOf(std::string(R"( drivertab="true" width="300" height=")") + c.height + "\"");
        ASSERT_EQ(panel->getNumPages(), 3u);
        for (const SmartPtr<TabPage>& page : panel->getPages())
            EXPECT_EQ(page->getActualSize(), Dimension(300, c.pageHeight));
    }
}

} // namespace
