/*
 * Checks the settings XML in both directions: the text that OPAPropertyWriter builds, and the same
 * text read into a Property tree by PropertyParser or into the contexts of an OldPropertyManager
 * by OldPropertyParser. The small helpers wrap each direction as one call on strings. A manager
 * reports what changed since its last save, so buildScenario takes one text before a save and
 * leaves a second set of changes pending. The two golden files hold these texts, and the reading
 * tests use them as input. Trees are compared whole, flattened into a sorted map of paths.
 */
#include "properties/OldPropertyManager.h"
#include "properties/Property.h"
#include "properties/OPAPropertyWriter.h"
#include "properties/OldPropertyParser.h"
#include "properties/PropertyParser.h"

#include "sdk/tests/support/StoreText.h"
#include "testing/Golden.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace Qvist;
using Qvist::Services::OldPropertyParser;
using Qvist::Services::OPAPropertyWriter;
using Qvist::Services::PropertyParser;
using QvTesting::storeWithText;
using QvTesting::textOfStore;

namespace {

// A file next to these tests.
std::string fixture(const std::string& name) {
    // The name may carry a subfolder, as in "golden/ConfigGeneration0.xml"; it is resolved against
    // the source tree, not the working directory.
    return QvTesting::readFile(QvTesting::sourceDir() + "/sdk/tests/services/" + name);
}

// Holds all five characters that XML has named escapes for, so one round trip through an attribute
// covers each of them.
const char* const kAwkward = "He said \"5 < 6\" & 'so' > 4";

// The text comes back with the root already closed, so this belongs after the last property and
// the last exitContext.
std::string finished(OPAPropertyWriter& w) {
    SmartPtr<BackingStore> out = w.finish();
    return textOfStore(*out);
}

// Before the first save the walk reports everything set so far; after a save it reports only later
// changes. The walk is a separate step from save, so a caller that wants the text of a generation
// takes it first.
std::string written(OldPropertyManager& m) {
    OPAPropertyWriter w;
    m.processModifiedProperties(w);
    return finished(w);
}

// Entries are added to what root already holds, so a second call on the same tree lays a change
// set over the first text. False means an XML error, and entries read before it stay in the tree.
bool readTree(Property& root, const std::string& xml) {
    PropertyParser p(root);
    return p.parse(storeWithText(xml), -1);
}

// Reads into whatever context is current in m. After a complete read that context is current
// again; after an XML error m stays in the context where the error struck.
bool readManager(OldPropertyManager& m, const std::string& xml) {
    OldPropertyParser p(m);
    return p.parse(storeWithText(xml), -1);
}

// The whole tree as "path=kind:text" entries; String values show as s:, others by kind number.
typedef std::map<std::string, std::string> Paths;
// Goes depth first and enters each child before its own children; the starting node gets no entry
// of its own. Names are joined as they are, so a child with an empty name shows as "/" and a child
// "in" below it as "//in". The map sorts the entries, so the order of the walk does not matter to
// a comparison.
void collect(const Property& node, const std::string& prefix, Paths& out) {
    for (const auto& [name, child] : node) {
        std::string path = prefix + "/" + name;
        // The number is the enumerator's value: an integer 7 shows as "2:7", and a node without a
        // value, such as a plain context, as "0:0". Renumbering the kinds would change the
        // expected texts below.
        std::string kind = child.propertyType() == PropertyValue::String
                               ? "s:"
                               : std::to_string(static_cast<int>(child.propertyType())) + ":";
        out[path] = kind + static_cast<std::string>(child);
        collect(child, path, out);
    }
}
Paths paths(const Property& root) {
    Paths out;
    collect(root, "", out);
    return out;
}

// The generations scenario: everything set, saved, then changed in each way there is.
void buildScenario(OldPropertyManager& m, std::string& firstGeneration) {
    // Set before any context is entered, so it lands at the top as "/Resolution" and is visible
    // from the contexts below.
    m.setLocalString("Resolution", "600");
    m.enterContext("Job");
    m.setLocalInt("Copies", 1);
    m.setLocalBool("Collate", true);
    m.setLocalString("Title", kAwkward);
    m.enterContext("Page");
    m.setLocalString("Orientation", "Portrait");
    m.setLocalString("Duplex", "None");
    m.setLocalFloat("Scale", 0.75f);
    // Two exits, one for Page and one for Job. With one fewer, Finishing would be created inside
    // Job.
    m.exitContext();
    m.exitContext();
    m.enterContext("Finishing");
    m.setLocalString("Staple", "Off");
    m.exitContext();
    // The text has to be taken before the save: the save starts a new generation, and a walk after
    // it would leave all of these values out.
    firstGeneration = written(m);
    m.save();

    m.enterContext("Job");
    m.setLocalInt("Copies", 1);                  // same text: not a change
    m.setLocalString("Title", "Quarterly <Q3>"); // new text
    m.enterContext("Page");
    m.setLocalString("Orientation", "Landscape");
    m.remove("Duplex", ""); // dates from before the save: recorded
    m.setLocalString("Temp", "1");
    m.remove("Temp", ""); // set and removed in one generation: no trace
    m.exitContext();
    m.exitContext();
}

// What the first text gives when read into an empty tree. Copies, Collate and Scale were set as an
// integer, a boolean and a float but come back as strings, since an attribute carries only text
// and no kind.
const Paths kFirstGenerationTree = {
    {"/Finishing", "0:0"},
    {"/Finishing/Staple", "s:Off"},
    {"/Job", "0:0"},
    {"/Job/Collate", "s:true"},
    {"/Job/Copies", "s:1"},
    {"/Job/Page", "0:0"},
    {"/Job/Page/Duplex", "s:None"},
    {"/Job/Page/Orientation", "s:Portrait"},
    {"/Job/Page/Scale", "s:0.75"},
    {"/Job/Title", std::string("s:") + kAwkward},
    {"/Resolution", "s:600"},
};

} // namespace

TEST(OPAPropertyWriter, EmptyWriterWritesTheRootAlone) {
    OPAPropertyWriter w;
    std::string text = finished(w);
    EXPECT_EQ(text, "<QvConfig>\n</QvConfig>\n");
    // 11 bytes for the opening line and 12 for the closing one, newlines included, so no
    // terminating zero is counted in the store.
    EXPECT_EQ(text.size(), 23u);
}

TEST(OPAPropertyWriter, OneLinePerCallInCallOrder) {
    OPAPropertyWriter w;
    w.processProperty("n", Property(PropertyValue(2)));
    w.enterContext("outer");
    w.enterContext("in ner");
    // A removal is written as its name alone; the value handed over with it is dropped.
    w.processRemovedProperty("gone", Property(PropertyValue("never written")));
    // Seven digits on purpose: numbers are written with six significant digits and a three-digit
    // exponent, so 1234567 becomes 1.23457e+006 and the last digit is lost to a reader.
    w.processProperty("d", Property(PropertyValue(1234567.0)));
    w.processProperty("b", Property(PropertyValue(false)));
    w.exitContext();
    w.exitContext();
    // Nesting shows only in the order of the tags, as lines are not indented by depth. The space
    // in "in ner" passes through unescaped.
    EXPECT_EQ(finished(w), "<QvConfig>\n"
                           "<Property name=\"n\" value=\"2\" />\n"
                           "<Context name=\"outer\">\n"
                           "<Context name=\"in ner\">\n"
                           "<Remove name=\"gone\" />\n"
                           "<Property name=\"d\" value=\"1.23457e+006\" />\n"
                           "<Property name=\"b\" value=\"false\" />\n"
                           "</Context>\n"
                           "</Context>\n"
                           "</QvConfig>\n");
}

TEST(OPAPropertyWriter, SpecialCharactersAreEscapedAndReadBackUnchanged) {
    // The same five special characters in a name, used for both the context and the property,
    // since names and values are each written as attributes.
    const std::string name = "a&b<'c'>\"d\"";
    OPAPropertyWriter w;
    w.enterContext(name);
    w.processProperty(name, Property(PropertyValue(kAwkward)));
    w.exitContext();
    std::string text = finished(w);
    EXPECT_EQ(text, "<QvConfig>\n"
                    "<Context name=\"a&amp;b&lt;&apos;c&apos;&gt;&quot;d&quot;\">\n"
                    "<Property name=\"a&amp;b&lt;&apos;c&apos;&gt;&quot;d&quot;\" "
                    "value=\"He said &quot;5 &lt; 6&quot; &amp; &apos;so&apos; &gt; 4\" />\n"
                    "</Context>\n"
                    "</QvConfig>\n");

    // Both readers have to undo the escaping. The first index finds the context and the second the
    // property of the same name inside it.
    Property tree;
    ASSERT_TRUE(readTree(tree, text));
    EXPECT_EQ(static_cast<std::string>(tree[name][name]), kAwkward);

    OldPropertyManager m;
    ASSERT_TRUE(readManager(m, text));
    m.enterContext(name);
    EXPECT_EQ(m.getString(name), kAwkward);
}

TEST(ConfigXml, GenerationsScenarioWritesTheGoldenTexts) {
    OldPropertyManager m;
    std::string first;
    // After this call the first text is in hand and the second generation is still unsaved, so the
    // walk in the last line sees only the changes.
    buildScenario(m, first);
    EXPECT_GOLDEN("sdk/tests/services/golden/ConfigGeneration0.xml", first);
    EXPECT_GOLDEN("sdk/tests/services/golden/ConfigGeneration1.xml", written(m));
}

TEST(ConfigXml, GoldenTextsReadBackIntoATree) {
    std::string first = fixture("golden/ConfigGeneration0.xml");
    std::string changes = fixture("golden/ConfigGeneration1.xml");
    Property tree;
    ASSERT_TRUE(readTree(tree, first));
    EXPECT_EQ(paths(tree), kFirstGenerationTree);

    // The changes apply on top; removals are not acted on by the reader.
    ASSERT_TRUE(readTree(tree, changes));
    // Only two entries differ. Duplex keeps "None" although the scenario removed it, and Temp, set
    // and removed within one generation, does not appear.
    Paths expected = kFirstGenerationTree;
    expected["/Job/Title"] = "s:Quarterly <Q3>";
    expected["/Job/Page/Orientation"] = "s:Landscape";
    EXPECT_EQ(paths(tree), expected);
}

TEST(ConfigXml, GoldenTextsReadBackIntoContexts) {
    std::string first = fixture("golden/ConfigGeneration0.xml");
    std::string changes = fixture("golden/ConfigGeneration1.xml");
    OldPropertyManager m;
    // This manager has never been saved, so all that the read sets counts as a change, and the
    // walk below can give the whole text back.
    ASSERT_TRUE(readManager(m, first));
    EXPECT_EQ(m.getCurrentContext(), "GLOBAL");
    // Read back and walked again, the store writes the same text.
    EXPECT_EQ(written(m), first);

    m.enterContext("Job");
    EXPECT_EQ(m.getInt("Copies"), 1);
    EXPECT_TRUE(m.getBool("Collate"));
    EXPECT_EQ(m.getString("Title"), kAwkward);
    EXPECT_EQ(m.getString("Resolution"), "600"); // through the parent
    m.enterContext("Page");
    EXPECT_FLOAT_EQ(m.getFloat("Scale"), 0.75f);
    EXPECT_TRUE(m.exists("Duplex", "Page"));
    m.exitContext();
    m.exitContext();

    // The change set read after a save is exactly what the next walk reports, less the
    // removal, which readers leave alone.
    m.save();
    // The save just before closed the generation of the first text. Without it the next walk would
    // report those values again together with the changes.
    ASSERT_TRUE(readManager(m, changes));
    EXPECT_EQ(m.getCurrentContext(), "GLOBAL");
    // A context in which no property changed still gets its pair of tags, as Finishing shows,
    // while unchanged properties such as Copies are left out.
    EXPECT_EQ(written(m), "<QvConfig>\n"
                          "<Context name=\"Finishing\">\n"
                          "</Context>\n"
                          "<Context name=\"Job\">\n"
                          "<Property name=\"Title\" value=\"Quarterly &lt;Q3&gt;\" />\n"
                          "<Context name=\"Page\">\n"
                          "<Property name=\"Orientation\" value=\"Landscape\" />\n"
                          "</Context>\n"
                          "</Context>\n"
                          "</QvConfig>\n");
    m.enterContext("Job");
    m.enterContext("Page");
    // The value from the first text is still there, because reading the removal did nothing.
    EXPECT_EQ(m.getString("Duplex"), "None");
}

TEST(PropertyParser, DriverConfigurationReadsIntoFlatChildren) {
    std::string xml = fixture("data/driver-config.xml");
    Property config;
    ASSERT_TRUE(readTree(config, xml));
    // Context names with a dot, such as stdpanels.dll, stay one child as well. The file path shows
    // its ampersand unescaped and its backslashes untouched.
    EXPECT_EQ(paths(config), (Paths{
                                 {"/logger", "0:0"},
                                 {"/logger/log.file", "s:C:\\Logs\\driver & spool.log"},
                                 {"/logger/log.level.names", "s:Error|Warning|Trace"},
                                 {"/logger/log.rotate", "s:true"},
                                 {"/orvelle.driver.prefix", "s:ov"},
                                 {"/orvelle.driver.version", "s:3.0.12"},
                                 {"/plugins", "0:0"},
                                 {"/plugins/stdpanels.dll", "0:0"},
                                 {"/plugins/stdpanels.dll/ui.tab.order", "s:5"},
                             }));
    // A dotted key is one child, not a path.
    EXPECT_FALSE(config.exists("orvelle"));
    EXPECT_EQ(static_cast<std::string>(config["orvelle.driver.prefix"]), "ov");

    // The context store sees the same file the same way.
    OldPropertyManager m;
    ASSERT_TRUE(readManager(m, xml));
    EXPECT_EQ(m.getString("orvelle.driver.prefix"), "ov");
    // The logger context is asked for by name from the global one, without entering it.
    EXPECT_EQ(m.getSimilarKeys("log.", "logger"),
              (std::list<std::string>{"log.file", "log.level.names", "log.rotate"}));
    m.enterContext("plugins");
    m.enterContext("stdpanels.dll");
    EXPECT_EQ(m.getInt("ui.tab.order"), 5);
    // Looked up from two contexts down, so the value is found through both parents.
    EXPECT_EQ(m.getString("orvelle.driver.version"), "3.0.12");
}

TEST(PropertyParser, ElementsOfTheVocabularyAndTheirLimits) {
    Property tree;
    // An integer put in by hand. It has to come through as "2:7", with value and kind intact,
    // although the text holds a Remove of the same name.
    tree["keep"] = PropertyValue(7);
    // The root element's name is free: Settings serves here as QvConfig does elsewhere, and
    // neither makes a node.
    ASSERT_TRUE(readTree(tree, "<Settings>"
                               "<Context name=\"a\"><Property name=\"b\" value=\"1\" /></Context>"
                               "<Property name=\"a\" value=\"top\" />"
                               "<Property value=\"nameless\" />"
                               "<Property name=\"novalue\" />"
                               "<Remove name=\"keep\" value=\"x\" />"
                               "<Context><Property name=\"in\" value=\"unnamed\" /></Context>"
                               "</Settings>"));
    // A missing name counts as the empty name, so the nameless property and the unnamed context
    // share one child, "/", which holds both the value and the child "in". A property without a
    // value attribute becomes an empty string rather than being skipped.
    EXPECT_EQ(paths(tree), (Paths{
                               {"/", "s:nameless"},
                               {"//in", "s:unnamed"},
                               {"/a", "s:top"}, // the value replaced, the child kept
                               {"/a/b", "s:1"},
                               {"/keep", "2:7"},
                               {"/novalue", "s:"},
                           }));
}

TEST(PropertyParser, ReadsIntoANodeOfALargerTreeWithoutLeavingIt) {
    Property whole;
    Property& branch = whole["branch"];
    // A Context as the outermost element is treated like an inner one and makes the child x, while
    // the plain root r in the next read adds no level.
    ASSERT_TRUE(readTree(branch, "<Context name=\"x\"><Property name=\"p\" value=\"1\" /></Context>"));
    // This read starts again at branch, not at x where the last one had been, so y becomes a
    // sibling of x. The end tags must not climb past branch either, or q would land beside it in
    // the larger tree.
    ASSERT_TRUE(readTree(branch, "<r><Context name=\"y\"></Context><Property name=\"q\" value=\"2\" /></r>"));
    EXPECT_EQ(paths(whole), (Paths{
                                {"/branch", "0:0"},
                                {"/branch/q", "s:2"},
                                {"/branch/x", "0:0"},
                                {"/branch/x/p", "s:1"},
                                {"/branch/y", "0:0"},
                            }));
}

TEST(ConfigXml, ChangesBeforeAnXmlErrorStay) {
    // The tag of q is never closed, so the error strikes before q is complete. The element p
    // before it is whole and has already been stored.
    const std::string broken = "<QvConfig><Context name=\"a\"><Property name=\"p\" value=\"1\" />"
                               "<Property name=\"q\" value=\"2\" </Context></QvConfig>";
    Property tree;
    EXPECT_FALSE(readTree(tree, broken));
    EXPECT_EQ(paths(tree), (Paths{{"/a", "0:0"}, {"/a/p", "s:1"}}));

    OldPropertyManager m;
    EXPECT_FALSE(readManager(m, broken));
    // The end tag of a is never reached, so the manager is not taken back to the global context. A
    // caller that goes on after a failed read has to allow for this.
    EXPECT_EQ(m.getCurrentContext(), "a");
    EXPECT_EQ(m.getString("p"), "1");
    EXPECT_FALSE(m.exists("q"));
}

TEST(OldPropertyParser, ReadsIntoTheCurrentContextAndLeavesItCurrent) {
    OldPropertyManager m;
    m.enterContext("outer");
    m.setLocalString("b", "kept");
    // Traced: a is created inside outer, its b is set to 1 and then to 2, and neither Remove has
    // an effect. The property without a name is stored under the empty name in outer.
    ASSERT_TRUE(readManager(m, "<QvConfig>"
                               "<Context name=\"a\"><Property name=\"b\" value=\"1\" />"
                               "<Property name=\"b\" value=\"2\" />"
                               "<Remove name=\"b\" /></Context>"
                               "<Remove name=\"b\" />"
                               "<Property value=\"nameless\" />"
                               "</QvConfig>"));
    EXPECT_EQ(m.getCurrentContext(), "outer");
    // The b read inside a is a separate value and does not touch the one in outer.
    EXPECT_EQ(m.getString("b"), "kept");
    EXPECT_EQ(m.getString(""), "nameless");
    m.enterContext("a");
    EXPECT_EQ(m.getString("b"), "2");
    m.exitContext();
    m.exitContext();
    // Lookup goes up through the parents and never down, so from the global context the b in outer
    // and the one in a are both out of sight.
    EXPECT_FALSE(m.exists("b"));
    // The name "a" reaches the context nested in outer even from the global one, and b, though set
    // twice there, is listed once.
    EXPECT_EQ(m.getSimilarKeys("b", "a"), (std::list<std::string>{"b"}));
}
