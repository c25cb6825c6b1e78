/*
 * Checks how a PropertyManager is written as XML and read back. Documents travel in a BackingStore
 * both ways: save() hands one out and text() turns it into a string, while storeOf() wraps
 * hand-written XML for load(). Several tests share the tree from sample(), two plain values and
 * one group. The last test nests Items up to the parser's limit and runs on a small stack.
 */
#include "core/BackingStore.h"
#include "properties/PropertyManager.h"
#include "services/XmlParser.h"

#include "testing/SmallStack.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qvist;
using QvTesting::onSmallStack;

namespace {

std::string text(SmartPtr<BackingStore> s) {
    size_t n = 0;
    const char* p = s->getBuffer(&n);
    return std::string(p, n);
}

SmartPtr<BackingStore> storeOf(const std::string& t) {
    SmartPtr<BackingStore> s(new BackingStore(0, nullptr));
    s->write(t.data(), t.size());
    // Rewinds after the write, so that load() reads from the first byte.
    s->seekStart(0);
    return s;
}

PropertyManager sample() {
    PropertyManager m;
    m["Copies"] = 2;
    m["PaperSize"] = "A4";
    // TAB_OTHERS gets a child but no value of its own, and the saved document then shows it with
    // value 0.
    m["TAB_OTHERS"]["SNMPVersion"] = "1";
    return m;
}

} // namespace

TEST(PropertyXml, SavesTheOneLineDocument) {
    PropertyManager m = sample();
    EXPECT_EQ(text(m.save()),
              "<QvPropertyManager><Item id=\"Copies\" value=\"2\"/><Item id=\"PaperSize\" value=\"A4\"/>"
              "<Item id=\"TAB_OTHERS\" value=\"0\"><Item id=\"SNMPVersion\" value=\"1\"/></Item>"
              "</QvPropertyManager>");
}

TEST(PropertyXml, RoundTripTurnsValuesIntoTexts) {
    PropertyManager m;
    m["b"] = true;
    m["i"] = 2;
    m["d"] = 0.5;
    m["g"]["inner"] = "x";
    // XML parsers may turn a raw tab or line break in an attribute into a space, so these survive
    // such a parser only when written as character references.
    m["special"] = "& < > \" '\ttab\nline\rret";
    PropertyManager back;
    EXPECT_TRUE(back.load(m.save()));
    EXPECT_EQ(back["b"].propertyType(), PropertyValue::String);
    EXPECT_EQ(static_cast<std::string>(back["b"]), "true");
    EXPECT_EQ(static_cast<std::string>(back["i"]), "2");
    EXPECT_EQ(static_cast<std::string>(back["d"]), "0.5");
    EXPECT_EQ(static_cast<std::string>(back["g"]), "0");
    EXPECT_EQ(static_cast<std::string>(back["g"]["inner"]), "x");
    EXPECT_EQ(static_cast<std::string>(back["special"]), "& < > \" '\ttab\nline\rret");
}

TEST(PropertyXml, DoublesKeepTheirPrecision) {
    PropertyManager m;
    // A third needs more than six significant digits to come back as the same double; with six it
    // would return as 0.333333, and 1234567 as 1234570.
    m["third"] = 1.0 / 3.0;
    m["big"] = 1234567.0;
    PropertyManager back;
    ASSERT_TRUE(back.load(m.save()));
    EXPECT_EQ(static_cast<double>(back["third"]), 1.0 / 3.0);
    EXPECT_EQ(static_cast<double>(back["big"]), 1234567.0);
}

TEST(PropertyXml, EmptyManagerSavesNothingAndLoadingNothingChangesNothing) {
    PropertyManager empty;
    EXPECT_EQ(empty.save()->size(), 0u);
    PropertyManager m = sample();
    EXPECT_FALSE(m.load(empty.save()));
    // Counts top-level entries: the child of TAB_OTHERS is not a fourth.
    EXPECT_EQ(m.size(), 3u);
}

TEST(PropertyXml, LoadingMergesAndSkipsWhatIsNotAnIdentifiedItem) {
    PropertyManager m;
    m["A"] = "1";
    // B is merged in beside A. The Item without an id is dropped together with its child C, D has
    // the wrong element name, and E has an id but no value.
    ASSERT_TRUE(m.load(
        storeOf("<QvPropertyManager><Item id=\"B\" value=\"2\"/><Item value=\"x\"><Item id=\"C\" "
                "value=\"3\"/></Item><Other id=\"D\" value=\"4\"/><Item id=\"E\"/></QvPropertyManager>")));
    EXPECT_EQ(static_cast<std::string>(m["A"]), "1");
    EXPECT_EQ(static_cast<std::string>(m["B"]), "2");
    EXPECT_FALSE(m.exists("C"));
    EXPECT_FALSE(m.exists("D"));
    EXPECT_FALSE(m.exists("E"));
}

TEST(PropertyXml, WrongRootOrBrokenDocumentIsReportedAndChangesNothing) {
    // The second text holds a whole Item before the missing end tag, so a loader that stored
    // entries while parsing would already have set A to 2.
    const char* docs[] = {"<qvpropertymanager><Item id=\"A\" value=\"2\"/></qvpropertymanager>",
                          "<QvPropertyManager><Item id=\"A\" value=\"2\"/>", "not xml at all"};
    for (const char* d : docs) {
        PropertyManager m;
        m["A"] = "1";
        EXPECT_FALSE(m.load(storeOf(d))) << d;
        EXPECT_EQ(static_cast<std::string>(m["A"]), "1") << d;
    }
}

TEST(PropertyXml, ProfileSaveLeavesOutOnlyTopLevelNames) {
    PropertyManager m = sample();
    m["Nested"]["Copies"] = 3;
    std::string t = text(m.saveProfileFea({"Copies"}));
    EXPECT_EQ(t.find("<Item id=\"Copies\" value=\"2\"/>"), std::string::npos);
    EXPECT_NE(t.find("<Item id=\"Copies\" value=\"3\"/>"), std::string::npos);
    EXPECT_EQ(text(m.saveProfileFea({})), text(m.save()));
    PropertyManager one;
    one["Copies"] = 1;
    // With its single entry left out, the manager saves an empty store, not a root element without
    // children.
    EXPECT_EQ(one.saveProfileFea({"Copies"})->size(), 0u);
}

TEST(PropertyXml, TagPerEntryText) {
    PropertyManager m = sample();
    SmartPtr<BackingStore> s(new BackingStore(0, nullptr));
    m.toXML(s);
    EXPECT_EQ(
        text(s),
        "\n<Copies>2</Copies>\n\n<PaperSize>A4</PaperSize>\n\n<TAB_OTHERS>\n<SNMPVersion>1</SNMPVersion>\n"
        "</TAB_OTHERS>\n");
}

namespace {

// A property document nested `depth` elements deep, the root included.
std::string nested(int depth) {
    // As the manager writes it: the innermost Item, having no children, as an empty-element tag.
    std::string open = "<QvPropertyManager>", close = "</QvPropertyManager>";
    // The root is level 1, so depth 3 gives two Items, L1 around L2.
    for (int level = 1; level < depth; ++level) {
        const bool innermost = level == depth - 1;
        open += "<Item id=\"L" + std::to_string(level) + "\" value=\"v\"" + (innermost ? "/>" : ">");
        if (!innermost)
            close = "</Item>" + close;
    }
    return open + close;
}

} // namespace

TEST(PropertyXml, TheDeepestDocumentAcceptedLoadsSavesAndIsFreedOnAOneMegabyteStack) {
    const int deepest = Services::XmlParser::kMaxDepth;
    onSmallStack([&] {
        const std::string document = nested(deepest);
        {
            // Load, save, copy and the destructors at the end of the block all run on the small
            // stack, at full depth.
            PropertyManager m;
            ASSERT_TRUE(m.load(storeOf(document)));
            EXPECT_EQ(text(m.save()), document);
            PropertyManager copy = m;
            EXPECT_EQ(text(copy.save()), document);
        }
        PropertyManager tooDeep;
        EXPECT_FALSE(tooDeep.load(storeOf(nested(deepest + 1))));
    });
}
