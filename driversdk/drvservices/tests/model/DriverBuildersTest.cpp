// The driver's elements: the tab panel (drivertab="true" makes a driver tab panel whose pages the
// "tabpagedriver" builder makes, with the panel's size reduced once on a Japanese system and never
// below 0, the buttons localised; any other value a plain panel of plain pages) and the watermark
// preview with its text settings, picture and minimum size.
#include "model/DriverBuilders.h"
#include "model/DriverTabPanel.h"
#include "previews/TabPageDriver.h"
#include "previews/WMPreview.h"
#include "qvplatform/Identity.h"
#include "qvplatform/Paths.h"
#include "sdk/tests/support/StoreText.h"
#include "sdk/tests/support/Win32Peers.h"
#include "testing/Golden.h"
#include "testing/Pictures.h"
#include "ui/xul/GUI.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <typeinfo>

using namespace Qvist;
using namespace Qvist::XUL;

namespace {

// Registers the driver's builders with a toolkit and builds small documents through a GUI, so a
// test sees the whole way from attribute text to finished element and not one builder alone.
class DriverBuilders : public QvTesting::Win32PeerTest {
protected:
    void SetUp() override {
        Win32PeerTest::SetUp();
        toolkit->getElementBuilder().addElementType("tabpanel",
                                                    new Services::FreeFuncBuilder(&buildTabPanelElement));
        toolkit->getElementBuilder().addElementType(
            "tabpagedriver", new Services::FreeFuncBuilder(&buildTabPageDriverElement));
        toolkit->getElementBuilder().addElementType("preview",
                                                    new Services::FreeFuncBuilder(&buildPreviewElement));
        // The texts are unusual on purpose: a button labelled "Fine" or "Stop" must have got its
        // label from this store.
        toolkit->getLocalise().load(QvTesting::storeWithText(
            "<!ENTITY IDS_DLGOK \"Fine\">\n<!ENTITY IDS_DLGCANCEL \"Stop\">\n"
            "<!ENTITY IDS_OS_DEFAULT_APPLY \"Use\">\n<!ENTITY IDS_BTN_HELP \"Aid\">\n"));
    }
    // The GUI is kept in the member while the test looks at its elements. The next call replaces
    // it, and the document part has to be added before build().
    SmartPtr<Visible> built(const std::string& document) {
        gui = new GUI(toolkit, L"document", nullptr);
        gui->addDocumentPart(QvTesting::storeWithText(document));
        gui->build();
        return gui->getRoot();
    }
    // The label between the pages is not a page, so the panel ends up with three pages from four
    // children. The attributes have to start with a blank, because they are joined straight to the
    // tag name.
    SmartPtr<TabPanel> panelOf(const std::string& attributes) {
        return built("<tabpanel" + attributes +
                     R"(><tabpage id="a" label="A"/><label/><tabpage id="b"/><tabpage id="c"/></tabpanel>)");
    }
    void TearDown() override {
        // Released before the base class ends the toolkit the GUI was made with.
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
        // The pages state no size of their own and take over that of the panel.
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
        // typeid is needed here: a DriverTabPanel is also a TabPanel and would pass a
        // dynamic_cast.
        EXPECT_EQ(typeid(*panel), typeid(TabPanel));
        ASSERT_EQ(panel->getNumPages(), 3u);
        EXPECT_EQ(typeid(*panel->getPages()[0]), typeid(TabPage));
    }
}

// The reduction needs both the version and the language. 6.2 and 10.0 reduce and 6.1 does not;
// 0x0804 reduces like 0x0411, and 0x0409 does not. A height of 200 gives 150 on all three pages
// and not 150, 100 and 50. A height of 30 gives 0, where an unsigned 30 - 50 would wrap to a huge
// number.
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
        // Version and language have to be set before the panel is built, because the size is
        // worked out during the build.
        QvPlatform::Version::setWindowsVersion(c.major, c.minor);
        QvPlatform::Locale::setUiLanguage(c.language);
        SmartPtr<TabPanel> panel =
            panelOf(std::string(R"( drivertab="true" width="300" height=")") + c.height + "\"");
        ASSERT_EQ(panel->getNumPages(), 3u);
        for (const SmartPtr<TabPage>& page : panel->getPages())
            EXPECT_EQ(page->getActualSize(), Dimension(300, c.pageHeight));
    }
}

// Builds what the builder it replaces builds, noting the element names it was given.
class NotingBuilder : public Services::BuilderFunctor {
public:
    // The list is kept by reference and belongs to the caller, so it must outlive every build that
    // goes through this object.
    NotingBuilder(SmartPtr<Services::BuilderFunctor> inner, std::vector<std::string>& names)
        : inner_(inner), names_(names) {}
    SmartPtr<Visible> build(SmartPtr<Services::XULDocLoader> loader, SmartPtr<Dom::INode> element) override {
        // Notes the name before passing the element on, so the entries stand in the order in which
        // the builds begin.
        names_.push_back(element->getAttr("id").toString() + ":" + element->getName());
        return inner_->build(loader, element);
    }

private:
    SmartPtr<Services::BuilderFunctor> inner_;
    std::vector<std::string>& names_;
};

TEST_F(DriverBuilders, TheDriverPanelsPagesAreBuiltByTheBuilderRegisteredForDriverPages) {
    std::vector<std::string> names;
    Services::GUIElementBuilder& elements = toolkit->getElementBuilder();
    // The registered builder is fetched as an argument before the new one takes its place, so the
    // wrapper gets the former builder and not itself.
    for (const char* kind : {"tabpage", "tabpagedriver"})
        elements.addElementType(kind, new NotingBuilder(elements.getElementType(kind), names));
    panelOf(R"( drivertab="true")");
    // The document says "tabpage", yet the builder is given elements named "tabpagedriver" with
    // their ids kept: the driver panel passes its pages on under the other name, in document
    // order.
    EXPECT_EQ(names, (std::vector<std::string>{"a:tabpagedriver", "b:tabpagedriver", "c:tabpagedriver"}));
    names.clear();
    panelOf(R"( drivertab="false")");
    EXPECT_EQ(names, (std::vector<std::string>{"a:tabpage", "b:tabpage", "c:tabpage"}));
}

TEST_F(DriverBuilders, APreviewKeepsItsTextSettingsPictureAndMinimumSize) {
    // The document names the picture by its Windows path, while the test has to write it where
    // that path lies on the host.
    const std::string picture = QvPlatform::Paths::toHost(L"C:\\pictures\\mark.png");
    std::filesystem::create_directories(std::filesystem::path(picture).parent_path());
    // A picture 4 wide and 3 high, so the width read back below shows that this file was loaded.
    QvTesting::writeFile(picture, QvTesting::encodePng(QvTesting::pattern(4, 3, 3)));
    SmartPtr<WMPreview> preview = built(
        R"(<preview id="mark" width="120" height="80" textopacity="40" textalign="center" fontsize="24" )"
        R"(fontfamily="Sans" image="C:\pictures\mark.png" textvalue="DRAFT"/>)");
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->getId(), L"mark");
    EXPECT_EQ(preview->getMinimumSize(), Dimension(120, 80));
    EXPECT_EQ(preview->getOpacity(), 40.0);
    // "center" is no position name: the text stands in the centre.
    EXPECT_EQ(preview->getTextPos(), CC);
    EXPECT_EQ(preview->getFontSize(), 24.0);
    EXPECT_EQ(preview->getFontFamily(), L"Sans");
    EXPECT_EQ(preview->getText(), L"DRAFT");
    ASSERT_TRUE(preview->getImage());
    EXPECT_EQ(preview->getImage()->getWidth(), 4);

    // Without attributes the size is 0 by 0, the text is empty and there is no picture, so code
    // using a preview has to expect a null image.
    SmartPtr<WMPreview> bare = built(R"(<preview/>)");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->getMinimumSize(), Dimension(0, 0));
    EXPECT_EQ(bare->getText(), L"");
    EXPECT_FALSE(bare->getImage());
}

} // namespace
