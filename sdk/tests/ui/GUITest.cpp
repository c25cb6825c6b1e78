#include "core/Exceptions.h"
#include "core/File.h"
#include "core/TextConv.h"
#include "dom/TextNode.h"
#include "qvplatform/Paths.h"
#include "sdk/tests/support/ChromePackage.h"
#include "sdk/tests/support/StoreText.h"
#include "sdk/tests/support/TestWidgets.h"
#include "services/Archive.h"
#include "testing/CaptureLogger.h"
#include "testing/RecordingButtonPeers.h"
#include "testing/ZipBuilder.h"
#include "ui/components/buttons/RadioButton.h"
#include "ui/components/statics/Label.h"
#include "ui/xul/GUI.h"
#include "ui/xul/XULDocLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>

using namespace Qvist;
using namespace Qvist::XUL;
using Qvist::Services::XULDocLoader;

namespace {

// A widget for any element, which remembers the element's name and attributes.
class ElementBox : public QvTesting::TestBox {
public:
    ElementBox(SmartPtr<Toolkit> toolkit, const std::string& id, std::string text)
        : TestBox(toolkit, id), text_(std::move(text)) {}
    // name#id(attr=value,...){children}, attributes in their order.
    std::string dump() const {
        std::string out = text_;
        if (!children.empty()) {
            out += "{";
            for (size_t i = 0; i < children.size(); ++i) {
                out += i ? " " : "";
                SmartPtr<ElementBox> box = children[i];
                out += box ? box->dump() : "label";
            }
            out += "}";
        }
        return out;
    }

private:
    std::string text_;
};

// Builds an ElementBox for every element (a "label" element gives a Label), registering ids,
// tab orders and context menus as the element builders do, and its element children.
class TestElementBuilder : public Services::BuilderFunctor {
public:
    SmartPtr<Visible> build(SmartPtr<XULDocLoader> loader, SmartPtr<Dom::INode> element) override {
        const std::string id = element->containsAttr("id") ? element->getAttr("id").toString() : "";
        SmartPtr<Visible> widget;
        if (element->getName() == "label") {
            widget = new Label(loader->getToolkit(), widen(element->getAttr("value").toString()));
            widget->setId(widen(id));
        } else {
            std::string text = element->getName() + (id.empty() ? "" : "#" + id);
            std::string attrs;
            for (int i = 0; i < element->getAttrNum(); ++i)
                if (element->getAttrName(i) != "id")
                    attrs += (attrs.empty() ? "" : ",") + element->getAttrName(i) + "=" +
                             element->getAttr(i).toString();
            SmartPtr<ElementBox> box(
                new ElementBox(loader->getToolkit(), id, text + (attrs.empty() ? "" : "(" + attrs + ")")));
            for (size_t i = 0; i < element->getNumChildren(); ++i) {
                SmartPtr<Dom::INode> child = element->getChild(i);
                if (child->getType() != Dom::TextNode::Type)
                    box->addChild(loader->getToolkit()->getElementBuilder().build(loader, child));
            }
            widget = box;
        }
        if (!id.empty())
            loader->addId(widen(id), widget.get());
        if (element->containsAttr("tabafter"))
            loader->addTabAfter(widget, element->getAttr("tabafter").toString());
        if (element->containsAttr("context"))
            loader->addContext(widget, element->getAttr("context").toString());
        return widget;
    }
};

// Notes what it finds by id when the GUI is built.
class BuiltWatcher : public SignalTarget {
public:
    std::vector<std::wstring> ids;
    std::vector<std::string> found;
    void onBuilt(SmartPtr<GUI> gui) {
        for (const std::wstring& id : ids)
            found.push_back(gui->findComponent(id) ? narrow(id) : "-" + narrow(id));
    }
};

class Documents : public QvTesting::WidgetTest {
protected:
    Documents() {
        for (const char* name : {"window", "box", "tabpanel", "tabpage", "label", "vbox"})
            toolkit->getElementBuilder().addElementType(name, new TestElementBuilder);
    }
    SmartPtr<GUI> gui(const std::vector<std::string>& parts) {
        SmartPtr<GUI> g(new GUI(toolkit, L"root_document", nullptr));
        for (const std::string& part : parts)
            g->addDocumentPart(QvTesting::storeWithText(part));
        return g;
    }
    // The widget tree of the built document.
    std::string dumpOf(const std::vector<std::string>& parts) {
        SmartPtr<GUI> g = gui(parts);
        g->build();
        SmartPtr<ElementBox> root = g->getRoot();
        return root ? root->dump() : "none";
    }
    // Serves the files as the chrome package "app" (chrome://app/content/<name>).
    void servePackage(const std::map<std::string, std::string>& files) {
        QvTesting::serveChromePackage(*toolkit, L"app", files);
    }
};

const std::string kMain = R"(<window id="A" title="main">
  <tabpanel id="P">
    <tabpage id="B"><box id="b1"/></tabpage>
    <tabpage id="C"/>
  </tabpanel>
</window>)";

TEST_F(Documents, OverlaysMergeByIdAndAppendTheRest) {
    struct Case {
        const char* what;
        std::vector<std::string> overlays;
        std::string tree;
    };
    const Case cases[] = {
        {"no overlay", {}, "window#A(title=main){tabpanel#P{tabpage#B{box#b1} tabpage#C}}"},
        {"a page merged into its namesake, the rest appended",
         {R"(<overlay id="P"><tabpage id="B" label="Bee"><box id="b2"/></tabpage><box/></overlay>)"},
         "window#A(title=main){tabpanel#P{tabpage#B(label=Bee){box#b1 box#b2} tabpage#C box}}"},
        {"two overlays on one element, in order",
         {R"(<overlay id="C"><box id="x"/></overlay>)", R"(<overlay id="C"><box id="y"/></overlay>)"},
         "window#A(title=main){tabpanel#P{tabpage#B{box#b1} tabpage#C{box#x box#y}}}"},
        {"a later overlay sees what an earlier one added",
         {R"(<overlay id="C"><box id="x"/></overlay>)",
          R"(<overlay id="x" size="2"><box id="z"/></overlay>)"},
         "window#A(title=main){tabpanel#P{tabpage#B{box#b1} tabpage#C{box#x(size=2){box#z}}}}"},
        {"the root's attributes are copied too",
         {R"(<overlay id="A" title="over" extra="1"/>)"},
         "window#A(title=over,extra=1){tabpanel#P{tabpage#B{box#b1} tabpage#C}}"},
        {"an unknown id changes nothing",
         {R"(<overlay id="nowhere"><box id="q"/></overlay>)"},
         "window#A(title=main){tabpanel#P{tabpage#B{box#b1} tabpage#C}}"},
        // The target holds a child with the overlay's own id: the overlay root is never merged
        // into that child, so its content arrives once.
        {"the overlay's id again below its target",
         {R"(<overlay id="b1"><box id="b1"/></overlay>)", R"(<overlay id="b1"><box id="deep"/></overlay>)"},
         "window#A(title=main){tabpanel#P{tabpage#B{box#b1{box#b1 box#deep}} tabpage#C}}"},
        // Two overlay elements share the id of one target child: the one merged is not also
        // appended.
        {"a duplicate id duplicates nothing",
         {R"(<overlay id="B"><box id="b1" n="1"/><vbox><box id="b1" n="2"/></vbox></overlay>)"},
         "window#A(title=main){tabpanel#P{tabpage#B{box#b1(n=2) box#b1(n=1) vbox} tabpage#C}}"},
        // B is found inside C and merged first: C then brings nothing of it along.
        {"an element merged from inside another merged one",
         {R"(<overlay id="P"><tabpage id="C"><tabpage id="B" label="inC"/></tabpage></overlay>)"},
         "window#A(title=main){tabpanel#P{tabpage#B(label=inC){box#b1} tabpage#C}}"},
        {"an element merged from inside one appended",
         {R"(<overlay id="P"><box><tabpage id="C" label="x"/><box id="kept"/></box></overlay>)"},
         "window#A(title=main){tabpanel#P{tabpage#B{box#b1} tabpage#C(label=x) box{box#kept}}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> parts = {kMain};
        parts.insert(parts.end(), c.overlays.begin(), c.overlays.end());
        EXPECT_EQ(dumpOf(parts), c.tree);
    }
}

TEST_F(Documents, AnOverlayOfThousandsOfMatchingIdsMergesEachOnce) {
    // 4,000 ids in the main part, each matched by the overlay in the other order and given an
    // attribute and a child; one element more is appended.
    constexpr int kIds = 4000;
    std::string main = "<window id=\"w\">", overlay = "<overlay id=\"w\">", tree = "window#w{";
    for (int i = 0; i < kIds; ++i) {
        const std::string n = std::to_string(i), back = std::to_string(kIds - 1 - i);
        main += "<box id=\"i" + n + "\"/>";
        overlay += "<box id=\"i" + back + "\" n=\"" + back + "\"><box id=\"c" + back + "\"/></box>";
        tree += (i ? " " : "") + std::string("box#i") + n + "(n=" + n + "){box#c" + n + "}";
    }
    EXPECT_EQ(dumpOf({main + "</window>", overlay + "<box id=\"new\"/></overlay>"}), tree + " box#new}");
}

TEST_F(Documents, ADTDIsLoadedOncePerDocumentHoweverOftenItIsNamed) {
    // "a" named again after "b" would make "a"'s text win again if it were read again.
    const std::string twice = R"(<?xul-localise src="chrome://app/content/a.dtd"?>
<?xul-localise src="chrome://app/content/b.dtd"?><?xul-localise src="chrome://app/content/a.dtd"?>)";
    servePackage({
        {"main.xul", twice + R"(<window id="w"/>)"},
        {"over.xul", twice + R"(<overlay id="w"/>)"},
        {"other.xul", R"(<?xul-localise src="chrome://app/content/a.dtd"?><window id="w"/>)"},
        {"a.dtd", "<!ENTITY paper \"A\">\n"},
        {"b.dtd", "<!ENTITY paper \"B\">\n"},
    });
    SmartPtr<GUI> g(new GUI(toolkit, L"root_document", nullptr));
    g->addDocumentPart(L"chrome://app/content/main.xul");
    EXPECT_EQ(toolkit->getLocalise().localiseString(L"$paper;"), L"B");
    g->addDocumentPart(L"chrome://app/content/over.xul");
    EXPECT_EQ(toolkit->getLocalise().localiseString(L"$paper;"), L"B") << "named again in an overlay";
    SmartPtr<GUI> other(new GUI(toolkit, L"other_document", nullptr));
    other->addDocumentPart(L"chrome://app/content/other.xul");
    EXPECT_EQ(toolkit->getLocalise().localiseString(L"$paper;"), L"A") << "another document reads it again";
}

TEST_F(Documents, BadPartsThrowAndLeaveTheDocumentAsItWas) {
    struct Case {
        const char* what;
        std::string part;
        std::string error;
    };
    const Case cases[] = {
        {"a second main part", "<window id=\"Z\"/>",
         "XULDocLoaderError: Document already has a main part, only overlays may be added"},
        {"not well-formed", "<overlay id=\"C\"><box id=\"cut\">",
         "XULDocLoaderError: Document part is not well-formed XML"},
        {"a document type",
         "<!DOCTYPE overlay [<!ENTITY e \"x\">]><overlay id=\"C\"><box id=\"e\"/></overlay>",
         "XULDocLoaderError: Document part is not well-formed XML"},
        {"no root element", "", "XULDocLoaderError: Document part is not well-formed XML"},
        {"an overlay without id", "<overlay><box/></overlay>", "AttributeException: id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmartPtr<GUI> g = gui({kMain});
        try {
            g->addDocumentPart(QvTesting::storeWithText(c.part));
            ADD_FAILURE() << "nothing thrown";
        } catch (const Exception& e) {
            EXPECT_EQ(e.repr(), c.error);
        }
        g->addDocumentPart(QvTesting::storeWithText(R"(<overlay id="C"><box id="ok"/></overlay>)"));
        g->build();
        EXPECT_EQ(SmartPtr<ElementBox>(g->getRoot())->dump(),
                  "window#A(title=main){tabpanel#P{tabpage#B{box#b1} tabpage#C{box#ok}}}");
    }
    SmartPtr<GUI> empty = gui({});
    try {
        empty->addDocumentPart(QvTesting::storeWithText("<overlay id=\"A\"/>"));
        ADD_FAILURE() << "nothing thrown";
    } catch (const Exception& e) {
        EXPECT_EQ(e.repr(), "XULDocLoaderError: Document has no main part, overlays cannot be added");
    }
}

TEST_F(Documents, ADTDNamedInAnOverlayLocalisesEveryLabelAndOnlyChromeAddressesAreFollowed) {
    servePackage({
        {"main.xul", R"(<window id="w"><label id="l" value="$paper;"/></window>)"},
        {"over.xul", R"(<?xul-localise src="chrome://app/content/strings.dtd"?>
<?xul-localise src="file:///etc/secret.dtd"?><?other src="chrome://app/content/none.dtd"?>
<overlay id="w"><label id="m" value="$size;"/></overlay>)"},
        {"strings.dtd", "<!ENTITY paper \"Paper\">\n<!ENTITY size \"Size\">\n"},
    });
    SmartPtr<QvTesting::CaptureLogger> warnings = QvTesting::CaptureLogger::install("warning");
    toolkit->setLogger(Services::Logger::getInstance());
    SmartPtr<GUI> g(new GUI(toolkit, L"root_document", nullptr));
    g->addDocumentPart(L"chrome://app/content/main.xul");
    g->addDocumentPart(L"chrome://app/content/over.xul");
    EXPECT_EQ(toolkit->getLocalise().localiseString(L"$size;"), L"Size")
        << "loaded while parsing, before build";
    g->build();
    QvTesting::realise(*g->getRoot());
    EXPECT_EQ(log().of("l")[1], "setLabel Paper");
    EXPECT_EQ(log().of("m")[1], "setLabel Size");
    const std::string lines = warnings->text();
    EXPECT_NE(lines.find("xul-localise skipped, not a chrome address: file:///etc/secret.dtd"),
              std::string::npos)
        << lines;
    Services::Logger::setInstance(nullptr);
}

TEST_F(Documents, TabOrdersAndContextMenusResolveAfterTheWholeTreeExists) {
    SmartPtr<GUI> g = gui({R"(<window id="w">
      <box id="first" tabafter="second" context="menu"/>
      <box id="second" tabafter="missing" context="missing"/>
      <box id="menu"/>
    </window>)"});
    g->build();
    SmartPtr<Visible> first = g->findComponent(L"first");
    SmartPtr<Visible> second = g->findComponent(L"second");
    EXPECT_EQ(first->getPopupMenu().get(), g->findComponent(L"menu").get());
    EXPECT_FALSE(second->getPopupMenu());
    QvTesting::realise(*g->getRoot());
    const Lines calls = log().of("first");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "setTabAfter second"), calls.end());
    for (const std::string& call : log().of("second"))
        EXPECT_EQ(call.find("setTabAfter"), std::string::npos);
}

TEST_F(Documents, TheGUIsLifeCycleErrors) {
    SmartPtr<GUI> g = gui({});
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string error;
    };
    const Case before[] = {
        {"getRoot", [&] { g->getRoot(); },
         "GUINotBuilt: You cannot get the root component until the GUI is built"},
        {"show", [&] { g->show(); }, "GUINotBuilt: You cannot show the GUI until the GUI is built"},
    };
    const Case after[] = {
        {"build", [&] { g->build(); }, "GUIAlreadyBuilt: You cannot build this GUI again"},
        {"a part", [&] { g->addDocumentPart(QvTesting::storeWithText(kMain)); },
         "GUIAlreadyBuilt: You cannot add new parts to the document after the GUI is built"},
        {"a part by address", [&] { g->addDocumentPart(L"chrome://app/content/none.xul"); },
         "GUIAlreadyBuilt: You cannot add new parts to the document after the GUI is built"},
    };
    auto check = [](const Case& c) {
        SCOPED_TRACE(c.what);
        try {
            c.call();
            ADD_FAILURE() << "nothing thrown";
        } catch (const Exception& e) {
            EXPECT_EQ(e.repr(), c.error);
        }
    };
    for (const Case& c : before)
        check(c);
    EXPECT_FALSE(g->findComponent(L"x"));
    g->build();
    EXPECT_FALSE(g->getRoot()) << "no main part: built without a root";
    g->show();
    for (const Case& c : after)
        check(c);
}

TEST_F(Documents, SlotsOnBuiltFindEveryWidgetAndTheLastOfTwoNamesakes) {
    SmartPtr<GUI> g = gui(
        {R"(<window id="w"><box id="a" tabafter="z"/><box id="twice" n="1"/><box id="twice" n="2"/></window>)",
         R"(<overlay id="w"><box id="z"/></overlay>)"});
    BuiltWatcher watcher;
    watcher.ids = {L"w", L"a", L"z", L"twice", L"none"};
    g->built.connect(&watcher, &BuiltWatcher::onBuilt);
    g->build();
    EXPECT_EQ(watcher.found, (Lines{"w", "a", "z", "twice", "-none"}));
    EXPECT_EQ(SmartPtr<ElementBox>(g->findComponent(L"twice"))->dump(), "box#twice(n=2)");
}

TEST_F(Documents, NestedRadioGroupsRestoreTheOuterOneWhenTheyClose) {
    SmartPtr<GUI> g = gui({});
    SmartPtr<XULDocLoader> loader(new XULDocLoader(g.get()));
    SmartPtr<RadioGroup> outer(new RadioGroupV2), inner(new RadioGroupV2), plain(new RadioGroup);
    loader->setRadioGroup(outer);
    loader->setRadioGroup(inner);
    EXPECT_EQ(loader->getRadioGroup().get(), inner.get());
    loader->setRadioGroup(SmartPtr<RadioGroup>());
    EXPECT_EQ(loader->getRadioGroup().get(), outer.get());
    SmartPtr<RadioButton> joins(new RadioButton(toolkit, loader->getRadioGroup()));
    EXPECT_EQ(SmartPtr<RadioGroupV2>(outer)->getButtons().size(), 1u);
    // A version-1 group never nests: closing it leaves no group.
    loader->setRadioGroup(plain);
    loader->setRadioGroup(SmartPtr<RadioGroup>());
    EXPECT_FALSE(loader->getRadioGroup());
}

SmartPtr<Visible> refuse(SmartPtr<XULDocLoader>, SmartPtr<Dom::INode>) {
    throw Exception("BuilderError", "refused");
}

class SubDialogs : public Documents {
protected:
    SubDialogs() {
        servePackage({{"dlg.xul", R"(<window id="dlg"><box id="inside"/></window>)"},
                      {"broken.xul", "<window id=\"x\">"},
                      {"main.xul", R"(<window id="top"><box id="outside"/></window>)"}});
        parent = new GUI(toolkit, L"root_document", nullptr);
        parent->addDocumentPart(L"chrome://app/content/main.xul");
        parent->build();
    }
    SmartPtr<GUI> parent;
    const std::wstring url = L"chrome://app/content/dlg.xul";
};

TEST_F(SubDialogs, ASubDialogIsItsOwnDocumentUnderTheParentsRoot) {
    SmartPtr<GUI> dialog = parent->openSubDialog(url);
    EXPECT_EQ(dialog->getParent().get(), parent.get());
    EXPECT_EQ(dialog->getName(), url);
    EXPECT_EQ(dialog->getRoot()->getParent().get(), parent->getRoot().get());
    EXPECT_TRUE(dialog->findComponent(L"inside"));
    EXPECT_FALSE(parent->findComponent(L"inside"));
    EXPECT_FALSE(dialog->findComponent(L"outside"));
    EXPECT_EQ(parent->findSubDialog(url).get(), dialog.get());
    dialog = SmartPtr<GUI>();
    EXPECT_FALSE(parent->findSubDialog(url));
}

TEST_F(SubDialogs, TheSecondOfTwoWithOneAddressKeepsTheEntry) {
    SmartPtr<GUI> first = parent->openSubDialog(url);
    SmartPtr<GUI> second = parent->openSubDialog(url);
    EXPECT_EQ(parent->findSubDialog(url).get(), second.get());
    first = SmartPtr<GUI>();
    EXPECT_EQ(parent->findSubDialog(url).get(), second.get());
    EXPECT_TRUE(second->findComponent(L"inside"));
}

TEST_F(SubDialogs, AFailedOpeningReachesTheCallerAndLeavesNoEntry) {
    SmartPtr<GUI> working = parent->openSubDialog(url);
    for (const std::wstring& bad :
         {std::wstring(L"chrome://app/content/broken.xul"), std::wstring(L"chrome://app/content/gone.xul")})
        EXPECT_THROW(parent->openSubDialog(bad), Exception);
    EXPECT_FALSE(parent->findSubDialog(L"chrome://app/content/broken.xul"));
    // A failed second opening of an address gives the entry back to the first.
    toolkit->getElementBuilder().addElementType("window", new Services::FreeFuncBuilder(refuse));
    EXPECT_THROW(parent->openSubDialog(url), Exception);
    EXPECT_EQ(parent->findSubDialog(url).get(), working.get());
}

TEST_F(SubDialogs, ASubDialogOutlivingItsParentForgetsIt) {
    SmartPtr<GUI> dialog = parent->openSubDialog(url);
    parent = SmartPtr<GUI>();
    EXPECT_FALSE(dialog->getParent());
    EXPECT_FALSE(dialog->getRoot()->getParent());
    QvTesting::realise(*dialog->getRoot());
    dialog = SmartPtr<GUI>(); // under ASan: no use of the parent or its root
}

TEST_F(Documents, AReleasedWidgetIsNotFound) {
    SmartPtr<GUI> g = gui({R"(<window id="w"><box id="gone"/><box id="kept"/></window>)"});
    g->build();
    SmartPtr<Container> root = g->getRoot();
    root->removeChild(g->findComponent(L"gone"));
    EXPECT_FALSE(g->findComponent(L"gone"));
    EXPECT_TRUE(g->findComponent(L"kept"));
    SmartPtr<Visible> made(new QvTesting::TestLeaf(toolkit, "made"));
    g->addId(L"made", made.get());
    EXPECT_EQ(g->findComponent(L"made").get(), made.get());
    made = SmartPtr<Visible>();
    EXPECT_FALSE(g->findComponent(L"made"));
}

} // namespace
