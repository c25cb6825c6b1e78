// Settings to ticket and back over the fragment fixture: which elements a ticket gets for the
// settings and with which values, what a ticket sets, the levels, and a fragment that stays as
// it was however often it is used.
#include "tests/ticket/TicketFixture.h"

#include "core/Exceptions.h"
#include "dom/Node.h"
#include "tests/support/PropertyListing.h"
#include "ticket/PTLevel.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

using namespace Qvist;
using QvTesting::listing;
using QvTesting::TicketFixture;
using QvTesting::valueOf;

namespace {

// Every mapped setting of the fixture, each selecting something.
Property allSettings() {
    // Each case below starts from this full set and takes away or changes one part, so a
    // difference in the ticket can be traced to that part.
    Property s;
    s["ColorMode"] = "Mono";
    s["Stamps"] = "A;B";
    s["PaperSize"] = "A4";
    s["Thickness"] = "heavy";
    s["Tray"] = "Upper";
    s["NUp"] = "2";
    s["Punch"] = "On";
    s["Owner"] = "alice";
    // The one integer among the settings; the other values are text. NUp is the text "2" here, and
    // a case below sets it to the number 2 and expects the same golden file.
    s["Copies"] = 3;
    s["StampText"] = "hello";
    return s;
}

// The helpers run the fixture's plug-in in both directions. ticketText and ticketNames build a
// ticket from settings and reduce it to its written text or its children's names; read parses a
// ticket and applies it to settings; changes then tells what the ticket did to them.
class TicketConversion : public TicketFixture {
protected:
    std::string ticketText(Property& settings, PTLevel level = PTLevelDefault) {
        return written(plugin->convertPMtoPT(settings, level));
    }
    // The names of the ticket's children, in order.
    std::vector<std::string> ticketNames(Property& settings, PTLevel level) {
        // Only direct children of the ticket are asked, and each must carry a name attribute;
        // Options and Values further down do not appear in the result.
        std::vector<std::string> names;
        SmartPtr<Dom::INode> ticket = plugin->convertPMtoPT(settings, level);
        for (size_t i = 0; i < ticket->getNumChildren(); ++i)
            names.push_back(ticket->getChild(i)->getAttr("name").toString());
        return names;
    }
    // The settings that differ in `after`, listed.
    static std::string changes(const Property& before, const Property& after) {
        // The walk covers the names in `after`, so the result lists settings that were added or
        // got another value, not ones that went away. With ColorMode "Color" before and "Mono"
        // after, it is the single line ColorMode, String, Mono.
        Property changed;
        for (const auto& [name, value] : after)
            if (valueOf(before, name) != valueOf(after, name))
                changed[name] = static_cast<const PropertyValue&>(value);
        return listing(changed);
    }
    // The settings a ticket gives, read over `before`.
    Property read(const std::string& ticket, Property before = Property()) {
        // The by-value parameter doubles as the result: the ticket's settings are written over it,
        // and those the ticket does not name carry over. Callers keep their own `before` to
        // compare with.
        plugin->convertPTtoPM(parse(ticket), before);
        return before;
    }
};

// Each case changes the settings above and names the golden file of the whole ticket, which
// cases with the same result share.
TEST_F(TicketConversion, SettingsSelectExactlyTheirElementsOfTheFragment) {
    // The change is applied to a fresh set of all settings in each case, so the order of the cases
    // does not matter. The golden name is completed with directory and extension in the loop;
    // several cases naming one file is how the table states that their inputs are equivalent.
    const struct {
        const char* name;
        std::function<void(Property&)> change;
        const char* golden;
    } cases[] = {
        // Single choice: only the chosen Option, without the selection type or a display name.
        {"every setting", [](Property&) {}, "all"},
        {"single choice missing", [](Property& s) { s.remove("ColorMode"); }, "no_colour"},
        {"single choice unknown", [](Property& s) { s["ColorMode"] = "Sepia"; }, "no_colour"},
        {"single choice by a number's text", [](Property& s) { s["NUp"] = 2; }, "all"},
        // Multiple choice: options in fragment order, tokens whole, each option once.
        {"options in the other order", [](Property& s) { s["Stamps"] = "B;A"; }, "all"},
        {"empty token", [](Property& s) { s["Stamps"] = "A;;B"; }, "all"},
        {"blank after the separator", [](Property& s) { s["Stamps"] = "A; B"; }, "stamp_a"},
        {"option twice", [](Property& s) { s["Stamps"] = "A;A"; }, "stamp_a"},
        {"no option named", [](Property& s) { s["Stamps"] = ";"; }, "no_stamps"},
        // Parameters: the setting's value, else the fragment's default with its type.
        {"parameter missing", [](Property& s) { s.remove("Copies"); }, "default_copies"},
        {"parameter without type", [](Property& s) { s["Copies"] = PropertyValue(); }, "default_copies"},
        {"parameter without default", [](Property& s) { s.remove("StampText"); }, "no_stamp_text"},
        // A scored property keeps the fragment's value for an empty text and goes with its
        // setting; a property without a typed setting never reaches the ticket.
        {"empty scored setting", [](Property& s) { s["Thickness"] = ""; }, "plain_paper"},
        {"scored setting missing", [](Property& s) { s.remove("Thickness"); }, "no_thickness"},
        {"settings without type",
         [](Property& s) {
             // A default-built PropertyValue keeps the name among the settings but without a type,
             // which is not the same as remove. Both names are treated in one case, so one golden
             // file shows the effect on a scored property and on a property.
             s["Thickness"] = PropertyValue();
             s["Owner"] = PropertyValue();
         },
         "untyped"},
        {"property missing", [](Property& s) { s.remove("Owner"); }, "untyped_owner"},
        // A scored property with a ParameterRef is copied as it stands.
        {"custom paper", [](Property& s) { s["PaperSize"] = "Custom"; }, "custom_paper"},
        {"no settings", [](Property& s) { s = Property(); }, "none"},
    };
    for (const auto& c : cases) {
        Property settings = allSettings();
        c.change(settings);
        // Listed after the case's own change and before the conversion, so the last check of the
        // loop sees only what the conversion itself did to the settings.
        const std::string before = listing(settings);
        const std::string text = ticketText(settings);
        // The whole written ticket is compared, so an element too many fails a case just as a
        // missing one does.
        EXPECT_GOLDEN(std::string("driversdk/drvservices/tests/ticket/golden/") + c.golden + ".xml", text)
            << c.name;
        EXPECT_EQ(listing(settings), before) << c.name << ": building a ticket changes no setting";
    }
}

// A ParameterDef of the fragment appears in the ticket as a ParameterInit holding one Value.
// Elements parsed from text have the prefix "psf" but an empty namespace, so the namespace "psf"
// checked here marks elements made in code, a difference in the tree that is checked on the nodes
// themselves.
TEST_F(TicketConversion, BuiltParametersAreFrameworkElements) {
    Property settings = allSettings();
    SmartPtr<Dom::INode> ticket = plugin->convertPMtoPT(settings, PTLevelDefault);
    int parameters = 0;
    for (size_t i = 0; i < ticket->getNumChildren(); ++i) {
        SmartPtr<Dom::INode> child = ticket->getChild(i);
        if (child->getName() != "ParameterInit")
            continue;
        // Counted so that the test cannot pass by meeting no ParameterInit at all. The two
        // expected at the end come from the settings Copies and StampText.
        ++parameters;
        SmartPtr<Dom::INode> value = child->getFirstChild();
        for (SmartPtr<Dom::INode> node : {child, value}) {
            EXPECT_EQ(node->getNamespacePrefix(), "psf");
            EXPECT_EQ(node->getNamespace(), "psf");
        }
        EXPECT_EQ(child->getAttrNum(), 1);
        // Attributes are numbered in the order of their names, so "value" comes before "xsi:type"
        // whichever was set first.
        EXPECT_EQ(value->getAttrName(0), "value");
        EXPECT_EQ(value->getAttrName(1), "xsi:type");
    }
    EXPECT_EQ(parameters, 2);
}

// The first half tests isInLevel on single names, the second the tickets that result from it. A
// name counts by the start of its local part: "psk:DocumentNUp" is tested as "DocumentNUp", which
// passes level 2 because it does not begin with "Job" and fails level 3.
TEST_F(TicketConversion, LevelsLeaveOutJobAndDocumentNames) {
    const struct {
        const char* name;
        // The index is the numeric value of the level, which the loop below casts back to PTLevel;
        // reordering the enumeration would shift the meaning of each column.
        bool levels[4]; // at 0, 1, 2 and 3
    } cases[] = {
        {"psk:JobCollateAllDocuments", {true, true, false, false}},
        {"psk:JobInputBin", {true, true, false, false}},
        {"psk:PageMediaSize", {true, true, true, true}},
        {"psk:DocumentNUp", {true, true, true, false}},
        {"JobLocal", {true, true, false, false}},
        {"DocumentLocal", {true, true, true, false}},
        // The local part begins after the first colon, and the test is exact.
        {"a:Job:x", {true, true, false, false}},
        {"Job:PageX", {true, true, true, true}},
        {"psk:jobInputBin", {true, true, true, true}},
        {"", {true, true, true, true}},
    };
    for (const auto& c : cases)
        for (int level = 0; level < 4; ++level)
            EXPECT_EQ(isInLevel(c.name, static_cast<PTLevel>(level)), c.levels[level])
                << c.name << " " << level;
    // Values on either side of the enumeration admit no name, not even one that all four levels
    // keep.
    EXPECT_FALSE(isInLevel("psk:PageMediaSize", static_cast<PTLevel>(4)));
    EXPECT_FALSE(isInLevel("psk:PageMediaSize", static_cast<PTLevel>(-1)));

    // The fixture's tickets: names are tested on Features, Properties and ParameterDefs only.
    Property settings = allSettings();
    // In fragment terms the nine names shrink to six at document level, where JobAccounting,
    // JobOwner and JobCopiesAllDocuments go, and to five at page level, where DocumentNUp goes
    // too. "kvtcTray" has no colon, so the whole name is tested, and it stays at all levels.
    const std::vector<std::string> all = {
        "psk:PageOutputColor", "kvtc:PageStamps",    "psk:PageMediaSize", "kvtcTray",
        "psk:DocumentNUp",     "kvtc:JobAccounting", "kvtc:JobOwner",     "psk:JobCopiesAllDocuments",
        "kvtc:PageStampText"};
    const std::vector<std::string> document = {"psk:PageOutputColor", "kvtc:PageStamps",
                                               "psk:PageMediaSize",   "kvtcTray",
                                               "psk:DocumentNUp",     "kvtc:PageStampText"};
    const std::vector<std::string> page = {"psk:PageOutputColor", "kvtc:PageStamps", "psk:PageMediaSize",
                                           "kvtcTray", "kvtc:PageStampText"};
    EXPECT_EQ(ticketNames(settings, PTLevelDefault), all);
    EXPECT_EQ(ticketNames(settings, PTLevelJob), all);
    EXPECT_EQ(ticketNames(settings, PTLevelDocument), document);
    EXPECT_EQ(ticketNames(settings, PTLevelPage), page);
    // An unknown level still gives a ticket root, only one without children.
    EXPECT_TRUE(ticketNames(settings, static_cast<PTLevel>(7)).empty());
}

// Each ticket is applied to the same starting settings, and only the differences are expected, one
// line per setting with name, type and value parted by tabs. An empty expectation therefore means
// that the ticket changed nothing: a feature whose options are all unknown leaves its setting
// alone rather than emptying it.
TEST_F(TicketConversion, ATicketSetsTheSettingsOfTheElementsItCarries) {
    const std::string head = "<psf:PrintTicket xmlns:psf=\"urn:f\">";
    const std::string tail = "</psf:PrintTicket>";
    // Integer text is read leniently: "-12abc" gives -12, "many" gives 0, and -2147483649, one
    // below the range of int, is held at INT_MIN. A Value without either type attribute gives
    // text. The private prefix is exchanged only in front of a colon, so "ns0000:PageStamps" finds
    // "kvtc:PageStamps" while "ns0000Tray" finds nothing.
    const struct {
        const char* name;
        std::string ticket;
        std::string expected; // the changes to the settings below, as listed
    } cases[] = {
        {"single choice",
         "<psf:Feature name=\"psk:PageOutputColor\"><psf:Option name=\"psk:Monochrome\"/></psf:Feature>",
         "ColorMode\tString\tMono\n"},
        {"first option decides",
         "<psf:Feature name=\"psk:PageOutputColor\"><psf:Option name=\"psk:Monochrome\"/>"
         "<psf:Option name=\"psk:Color\"/></psf:Feature>",
         "ColorMode\tString\tMono\n"},
        {"unknown option",
         "<psf:Feature name=\"psk:PageOutputColor\"><psf:Option name=\"psk:Sepia\"/></psf:Feature>", ""},
        {"unknown feature",
         "<psf:Feature name=\"psk:PageOutputColour\"><psf:Option name=\"psk:Monochrome\"/></psf:Feature>",
         ""},
        // A nameless option of a single choice gives its scored property's value.
        {"nameless option",
         "<psf:Feature name=\"psk:PageOutputColor\"><psf:Option><psf:ScoredProperty name=\"psk:Tone\">"
         "<psf:Value>Sepia</psf:Value></psf:ScoredProperty></psf:Option></psf:Feature>",
         "ColorMode\tString\tSepia\n"},
        // Multiple choice in ticket order; the private prefix of tickets finds "kvtc" names.
        {"options in ticket order",
         "<psf:Feature name=\"ns0000:PageStamps\"><psf:Option name=\"ns0000:Draft\"/>"
         "<psf:Option name=\"ns0000:Approved\"/></psf:Feature>",
         "Stamps\tString\tB;A\n"},
        {"only unknown options",
         "<psf:Feature name=\"kvtc:PageStamps\"><psf:Option "
         "name=\"kvtc:Unmapped\"/><psf:Option/></psf:Feature>",
         ""},
        {"private prefix without a colon",
         "<psf:Feature name=\"ns0000Tray\"><psf:Option name=\"ns0000Upper\"/></psf:Feature>", ""},
        {"name without a colon",
         "<psf:Feature name=\"kvtcTray\"><psf:Option name=\"kvtcUpper\"/></psf:Feature>",
         "Tray\tString\tUpper\n"},
        // Scored properties below the chosen option.
        {"scored property",
         "<psf:Feature name=\"psk:PageMediaSize\"><psf:Option name=\"psk:ISOA4\"><psf:ScoredProperty "
         "name=\"ns0000:Thickness\"><psf:Value>heavy</psf:Value></psf:ScoredProperty></psf:Option></"
         "psf:Feature>",
         "PaperSize\tString\tA4\nThickness\tString\theavy\n"},
        // Parameters by their value's type.
        {"integer parameter",
         "<psf:ParameterInit name=\"psk:JobCopiesAllDocuments\"><psf:Value xsi:type=\"xsd:integer\">3"
         "</psf:Value></psf:ParameterInit>",
         "Copies\tInt\t3\n"},
        {"text parameter",
         "<psf:ParameterInit name=\"psk:JobCopiesAllDocuments\"><psf:Value xsi:type=\"xsd:string\">3"
         "</psf:Value></psf:ParameterInit>",
         "Copies\tString\t3\n"},
        {"type in the other attribute",
         "<psf:ParameterInit name=\"psk:JobCopiesAllDocuments\"><psf:Value type=\"xsd:integer\">-12abc"
         "</psf:Value></psf:ParameterInit>",
         "Copies\tInt\t-12\n"},
        {"integer that is no number",
         "<psf:ParameterInit name=\"psk:JobCopiesAllDocuments\"><psf:Value xsi:type=\"xsd:integer\">many"
         "</psf:Value></psf:ParameterInit>",
         "Copies\tInt\t0\n"},
        {"integer too large",
         "<psf:ParameterInit name=\"psk:JobCopiesAllDocuments\"><psf:Value xsi:type=\"xsd:integer\"> "
         "99999999999999999999</psf:Value></psf:ParameterInit>",
         "Copies\tInt\t" + std::to_string(INT_MAX) + "\n"},
        {"integer too small",
         "<psf:ParameterInit name=\"psk:JobCopiesAllDocuments\"><psf:Value xsi:type=\"xsd:integer\">"
         "-2147483649</psf:Value></psf:ParameterInit>",
         "Copies\tInt\t" + std::to_string(INT_MIN) + "\n"},
        {"parameter without a value", "<psf:ParameterInit name=\"psk:JobCopiesAllDocuments\"/>", ""},
        {"empty value", "<psf:ParameterInit name=\"kvtc:PageStampText\"><psf:Value/></psf:ParameterInit>",
         "StampText\tString\t\n"},
        {"property", "<psf:Property name=\"ns0000:JobOwner\"><psf:Value>bob</psf:Value></psf:Property>",
         "Owner\tString\tbob\n"},
        // The last of several elements mapped to one setting wins.
        {"two values for one setting",
         "<psf:ParameterInit "
         "name=\"psk:JobCopiesAllDocuments\"><psf:Value>first</psf:Value></psf:ParameterInit>"
         "<psf:ParameterInit "
         "name=\"psk:JobCopiesAllDocuments\"><psf:Value>second</psf:Value></psf:ParameterInit>",
         "Copies\tString\tsecond\n"},
    };
    // ColorMode starts as "Color" so that a ticket choosing "Mono" shows up as a change; had the
    // second Option won in the case with two, no change would be listed. "Untouched" is named by
    // no ticket of the table.
    Property before;
    before["ColorMode"] = "Color";
    before["Untouched"] = "x";
    for (const auto& c : cases) {
        const Property after = read(head + c.ticket + tail, before);
        EXPECT_EQ(changes(before, after), c.expected) << c.name;
        // A "ROOT" wrapper reads like the bare ticket.
        EXPECT_EQ(listing(read("<ROOT>" + head + c.ticket + tail + "</ROOT>", before)), listing(after))
            << c.name;
    }
}

TEST_F(TicketConversion, SettingsComeBackFromTheirTicket) {
    // The listing includes types, so Copies has to come back as the integer 3 and not as the text
    // "3". That depends on the xsi:type written with the parameter's Value.
    Property settings = allSettings();
    settings.remove("Punch"); // its feature is ignored, so no ticket carries it
    for (const char* paper : {"A4", "Custom"}) {
        settings["PaperSize"] = paper;
        // Starts empty, so whatever it holds afterwards was carried by the ticket and not left
        // over from the settings or the previous paper.
        Property back;
        plugin->convertPTtoPM(plugin->convertPMtoPT(settings, PTLevelDefault), back);
        Property expected = settings;
        if (std::string(paper) == "Custom")
            expected.remove("Thickness"); // a scored property of the other paper
        EXPECT_EQ(listing(back), listing(expected)) << paper;
    }
}

TEST_F(TicketConversion, TheFragmentStaysAsItWasAfterAThousandConversions) {
    // A mark that a conversion left in the fragment, such as a selected option, would show in this
    // text when it is written again after the loop.
    const std::string before = written(plugin->getSchema());
    Property settings = allSettings();
    for (int i = 0; i < 1000; ++i) {
        // Stamps, paper and level change with different periods and repeat together every 12
        // rounds. At i = 3 the stamps are "B;A", the paper is "Custom" because 3 % 3 is 0, and the
        // level is PTLevelPage.
        settings["Stamps"] = i % 2 ? "B;A" : "A";
        settings["PaperSize"] = i % 3 ? "A4" : "Custom";
        SmartPtr<Dom::INode> ticket = plugin->convertPMtoPT(settings, static_cast<PTLevel>(i % 4));
        Property back;
        plugin->convertPTtoPM(ticket, back);
    }
    EXPECT_EQ(written(plugin->getSchema()), before);
}

TEST_F(TicketConversion, AnElementTheDomCannotReadRaisesAndLeavesTheTicketAlone) {
    // The last two cases differ in where the value is missing: an empty Value gets no value
    // attribute from the parser, and the other property has no child at all. Both must raise the
    // same exception type as a missing name.
    const struct {
        const char* name;
        const char* element;
    } cases[] = {
        {"feature without name", "<psf:Feature mappedName=\"ColorMode\"/>"},
        {"parameter without name", "<psf:ParameterDef mappedName=\"Copies\"/>"},
        {"selection type without value",
         "<psf:Feature name=\"a\"><psf:Property "
         "name=\"psf:SelectionType\"><psf:Value/></psf:Property></psf:Feature>"},
        {"selection type without child",
         "<psf:Feature name=\"a\"><psf:Property name=\"psf:SelectionType\"/></psf:Feature>"},
    };
    for (const auto& c : cases) {
        // A good element comes first, so the copy was already being edited.
        SmartPtr<Dom::INode> fragment =
            parse(std::string("<psf:PrintCapabilities><psf:Feature name=\"psk:PageOutputColor\"><psf:Option "
                              "name=\"psk:Color\" selected=\"True\"/></psf:Feature>") +
                  c.element + "</psf:PrintCapabilities>");
        const std::string fragmentBefore = written(fragment);
        // The plug-in is built on the tree itself instead of an address, so the test keeps a
        // handle on the fragment and can check it after the exception.
        SmartPtr<QvTesting::SchemaPlugin> broken(new QvTesting::SchemaPlugin(*host, fragment));
        SmartPtr<Dom::INode> ticket(new Dom::Node("PrintTicket", "psf", "psf"));
        // The caller's ticket already holds a feature, so the check below shows that earlier
        // content survives and that nothing was added, not merely that an empty ticket stayed
        // empty.
        plugin->addFragment(ticket, "<psf:Feature name=\"caller\"/>");
        const std::string ticketBefore = written(ticket);
        Property settings = allSettings();
        // Called directly and not through convertPMtoPT, because the promise under test concerns a
        // ticket the caller owns: either all elements are added or none.
        EXPECT_THROW(broken->addFragmentsFromSchema(ticket, settings, PTLevelDefault),
                     Dom::AttributeException)
            << c.name;
        EXPECT_EQ(written(ticket), ticketBefore) << c.name;
        EXPECT_EQ(written(fragment), fragmentBefore) << c.name;
    }
}

} // namespace
