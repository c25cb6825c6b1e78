// Print tickets to DEVMODEs and back through the print-ticket provider, on a printer with the
// demo's two packages: every option of their features both ways, the paper sizes, custom papers
// as user forms, the merge with the caller's ticket, the XPS paper source, the DEVMODE snapshot
// and its bounds, a failing plug-in, and the host's lock.
#include "support/DemoPrinter.h"

#include "TicketLookup.h"
#include "core/LittleEndian.h"
#include "core/TextConv.h"
#include "properties/SettingText.h"
#include "testing/DevmodeBuffers.h"
#include "testing/TicketXml.h"
#include "ticket/TicketNode.h"

#include <qvplatform/Spooler.h>
#include <qvplatform/XmlDom.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>
#include <list>
#include <thread>

using namespace Qvist;
using namespace QvTesting;
namespace Sp = QvPlatform::Spooler;

namespace {

// An opening tag only: users append their features and close the element themselves. It binds
// every prefix the tests' own features use except vnd, which those elements declare.
const std::string kRootOpen =
    "<psf:PrintTicket "
    "xmlns:psf=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework\" "
    "xmlns:psk=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:ns0000=\"urn:qvist:printschema:private\" version=\"1\">";

std::string option(const std::string& feature, const std::string& name) {
    return "<psf:Feature name=\"" + feature + "\"><psf:Option name=\"" + name + "\"/></psf:Feature>";
}

// "name:first option's name" (or "name=value" for a parameter) of each feature of the ticket.
std::vector<std::string> features(IXMLDOMDocument2* ticket) {
    // Lines keep the order of the ticket's children. A child with neither an Option nor a Value
    // gives its bare name, and one without a name attribute gives an empty line, which the merge
    // test relies on.
    std::vector<std::string> out;
    SmartPtr<Dom::INode> root = importedRoot(ticket);
    for (size_t i = 0; i < root->getNumChildren(); ++i) {
        SmartPtr<Dom::INode> child = root->getChild(i);
        std::string line = Ticket::attributeText(*child, "name");
        if (SmartPtr<Dom::INode> first = findChildElement(child, "Option", ""))
            line += ":" + Ticket::attributeText(*first, "name");
        else if (SmartPtr<Dom::INode> value = findChildElement(child, "Value", ""))
            line += "=" + Ticket::attributeText(*value, "value");
        out.push_back(line);
    }
    return out;
}

bool holdsFeature(IXMLDOMDocument2* ticket, const std::string& name) {
    return indexOfChildByName(importedRoot(ticket), name) >= 0;
}

// The value of the user form's name in the ticket's page size; "(none)" without one.
std::string userFormOf(IXMLDOMDocument2* ticket) {
    // Each step yields null when its element is missing and the next steps pass the null on, so a
    // ticket without a page size and one with a standard paper both end in "(none)".
    SmartPtr<Dom::INode> size = findChildElement(importedRoot(ticket), "Feature", "psk:PageMediaSize");
    SmartPtr<Dom::INode> custom = size ? findChildElement(size, "Option", "ns0000:UserForm") : nullptr;
    SmartPtr<Dom::INode> name =
        custom ? findChildElement(custom, "ScoredProperty", "ns0000:UserFormName") : nullptr;
    SmartPtr<Dom::INode> value = name ? name->getFirstChild() : nullptr;
    return value ? Ticket::attributeText(*value, "value") : "(none)";
}

class TicketConversions : public DemoPrinter {
protected:
    // The id of the spooler form of that name among the host's papers.
    int formId(const std::wstring& name) {
        // The forms come from the host, not from the spooler directly. An unknown name records a
        // failure but does not stop the test, and the 0 returned then leads to a name that matches
        // no form.
        for (const Form2& form : demoHost().getForms())
            if (form.winName == name)
                return form.id;
        ADD_FAILURE() << narrow(name);
        return 0;
    }
    // "(absent)" keeps a setting that does not exist apart from one that exists and is empty, such
    // as CustomPrintPaperSize before a form is chosen.
    std::string setting(QvPrintSys::WholeDevmode& devmode, const std::string& name) {
        PropertyManager settings = settingsOf(devmode);
        return settings.exists(name) ? settingText(settings[name]) : "(absent)";
    }
    void addPoster() {
        // Form sizes are in thousandths of a millimetre, so this is 250 by 350 mm. The public part
        // of a DEVMODE counts in tenths, where the same paper is 2500 by 3500.
        Sp::FormSetup poster;
        poster.name = L"Poster 250";
        poster.cx = 250000;
        poster.cy = 350000;
        Sp::addForm(poster);
    }
};

TEST_F(TicketConversions, EveryOptionOfTheDemoPackagesComesBackThroughTicketAndDevmode) {
    // One value makes the whole round: settings to DEVMODE, to ticket, to a fresh DEVMODE, to a
    // second ticket. Comparing the setting shows that the value arrived; comparing the two feature
    // lists shows that nothing else in the ticket moved or changed.
    auto check = [&](const std::string& feature, const PropertyValue& value) {
        const std::string text = settingText(value);
        std::vector<Setting> changes = {{feature, value}};
        if (feature == "PaperSize") // the paper the public part names
            changes.push_back({"OriginalPaperSize", value});
        QvPrintSys::WholeDevmode start = devmodeWith(changes);
        // Stops the test if the value did not even enter the first DEVMODE, since the later
        // comparisons would then say nothing about the ticket.
        ASSERT_EQ(setting(start, feature), text) << feature;
        Document ticket = toTicket(start);
        EXPECT_EQ(schemaErrors(documentXml(ticket.get())), "") << feature << " " << text;
        const std::vector<std::string> sent = features(ticket.get());

        // Starts from the defaults rather than from a copy of the first DEVMODE, so a value that
        // differs from the default can have come only from the ticket.
        QvPrintSys::WholeDevmode back = devmodeWith({});
        ASSERT_EQ(ui().ticketToDevmode(ticket.get(), back), S_OK) << feature << " " << text;
        EXPECT_EQ(setting(back, feature), text) << feature;
        Document again = toTicket(back);
        EXPECT_EQ(features(again.get()), sent) << feature << " " << text;
    };
    for (const char* feature :
         {"PaperSize", "MediaType", "Duplex", "ColourMode", "Staple", "NUp", "Collate"}) {
        // The options are asked from the engine, so an option added to the packages is covered
        // without a change here. The check for an empty list keeps a renamed feature from passing
        // with no rounds at all.
        const std::list<std::string> options = demoHost().engine()->getOptions(feature);
        EXPECT_FALSE(options.empty()) << feature;
        for (const std::string& o : options)
            check(feature, o);
    }
    // Copies is a number without a list of options, so two values stand for it.
    for (int copies : {1, 7})
        check("Copies", copies);
}

TEST_F(TicketConversions, PrintPaperSizeOriginalTakesTheTicketsSizeAsTheOriginal) {
    QvPrintSys::WholeDevmode start = devmodeWith({{"PaperSize", "A5"}, {"OriginalPaperSize", "A5"}});
    // The print paper set beforehand decides where the ticket's A5 goes. With "Original" it
    // becomes the original size and the print paper stays as it was; with "A4" it replaces the
    // print paper.
    for (const char* before : {"Original", "A4"}) {
        // Built anew in each round because the conversion works on the caller's ticket itself and
        // may take the page size out of it.
        Document ticket = toTicket(start);
        ASSERT_TRUE(holdsFeature(ticket.get(), "psk:PageMediaSize"));
        QvPrintSys::WholeDevmode target = devmodeWith({{"PrintPaperSize", before}});
        ASSERT_EQ(ui().ticketToDevmode(ticket.get(), target), S_OK);
        EXPECT_EQ(setting(target, "PaperSize"), "A5") << before;
        if (std::string(before) == "Original") {
            EXPECT_EQ(setting(target, "PrintPaperSize"), "Original");
            EXPECT_EQ(setting(target, "OriginalPaperSize"), "A5");
            EXPECT_TRUE(holdsFeature(ticket.get(), "psk:PageMediaSize"))
                << "the caller's ticket keeps its size";
        } else {
            EXPECT_EQ(setting(target, "PrintPaperSize"), "A5");
            // Here the ticket's size has been used up as the print paper, and the feature is gone
            // from the caller's document after the call.
            EXPECT_FALSE(holdsFeature(ticket.get(), "psk:PageMediaSize"));
        }
    }
}

TEST_F(TicketConversions, ACustomPaperGoesOutAsAUserFormAndComesBackAsItsFormName) {
    addPoster();
    QvPrintSys::WholeDevmode start =
        devmodeWith({{"PrintPaperSize", "Custom"}, {"CustomPrintPaperSize", "Poster 250"}});
    Document ticket = toTicket(start);
    const int id = formId(L"Poster 250");
    // The number in the ticket is the form's id less one: a form with id 120 would go out as
    // UserForm119.
    EXPECT_EQ(userFormOf(ticket.get()), "UserForm" + std::to_string(id - 1));
    EXPECT_EQ(schemaErrors(documentXml(ticket.get())), "");

    QvPrintSys::WholeDevmode target = devmodeWith({{"PrintPaperSize", "A4"}});
    // The name has to be empty at first, or finding "Poster 250" at the end would prove nothing.
    ASSERT_EQ(setting(target, "CustomPrintPaperSize"), "");
    // The ticket names the form by its number alone.
    EXPECT_EQ(documentXml(ticket.get()).find("Poster"), std::string::npos);
    // As the ticket holds no name, the conversion has to look the number up among the host's forms
    // to get "Poster 250" back.
    ASSERT_EQ(ui().ticketToDevmode(ticket.get(), target), S_OK);
    EXPECT_EQ(setting(target, "CustomPrintPaperSize"), "Poster 250");
}

TEST_F(TicketConversions, TheCustomFormStepFindsTheFormByNameThenBySize) {
    addPoster();
    struct Case {
        const char* what;
        std::vector<Setting> settings;
        short width, length; // tenths of a millimetre of a user-sized public part; 0 for A4
        bool userForm;
    };
    // The poster is 2500 by 3500 in tenths of a millimetre. 2505 by 3495 is half a millimetre off
    // on each side and matches, while 2520 is 2 mm too wide and does not. In the first row 1234 by
    // 2345 fits no such form, so the match must come from the name.
    const Case cases[] = {
        {"both sizes custom: the print paper's name, not the DEVMODE's size",
         {{"PrintPaperSize", "Custom"}, {"CustomPrintPaperSize", "Poster 250"}},
         1234,
         2345,
         true},
        {"an original of no form's name but within 1 mm of one", {}, 2505, 3495, true},
        {"an original 2 mm off", {}, 2520, 3500, false},
        {"a print paper of no form",
         {{"PrintPaperSize", "Custom"}, {"CustomPrintPaperSize", "Nothing"}},
         0,
         0,
         false},
    };
    // Computed once from the poster's id; rows that should find no form compare with "(none)"
    // instead.
    const std::string expected = "UserForm" + std::to_string(formId(L"Poster 250") - 1);
    for (const Case& c : cases) {
        QvPrintSys::WholeDevmode devmode = devmodeWith(c.settings);
        // A width of 0 leaves the public part as devmodeWith made it.
        if (c.width) {
            DEVMODEW* dm = devmode.publicPart();
            // Marks the paper code, width and length as valid and the form name as not valid, so
            // the size is what describes the paper. The mask is applied last and clears that one
            // bit.
            dm->dmFields =
                (dm->dmFields | DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH) & ~DWORD{DM_FORMNAME};
            dm->dmPaperSize = DMPAPER_USER;
            dm->dmPaperWidth = c.width;
            dm->dmPaperLength = c.length;
        }
        Document ticket = toTicket(devmode);
        EXPECT_EQ(userFormOf(ticket.get()), c.userForm ? expected : "(none)") << c.what;
    }
}

TEST_F(TicketConversions, TheXpsRoadTakesThePaperSourceFromTheDefaultSource) {
    struct Case {
        const char* pdl;
        const char* override; // null: no "OverrideDPS"
        short source;
        const char* paperSource; // null: not set
    };
    // The source is set only for XPS with "False"; each of the first three rows breaks one part of
    // that condition. Sources 2 and 3 cross over on purpose: DMBIN_LOWER is 2 and gives Drawer3,
    // DMBIN_MIDDLE is 3 and gives Drawer2.
    const Case cases[] = {
        {"PCLXL", "False", 2, nullptr}, {"XPS", nullptr, 2, nullptr},   {"XPS", "True", 2, nullptr},
        {"XPS", "False", 1, "Drawer1"}, {"XPS", "False", 2, "Drawer3"}, {"XPS", "False", 3, "Drawer2"},
        {"XPS", "False", 5, "Auto"},    {"XPS", "False", 258, "LCF"},
    };
    // The paper source is observed through the log alone, so the levels have to let its line
    // through.
    log->setLogLevel("error|warning|verbose");
    for (const Case& c : cases) {
        // This is a reference into the shared host, so its values last from one row to the next.
        // The row without an override must therefore remove the "False" that the first row left.
        PropertyManager& device = demoHost().getInitialDevSettings();
        device["OutputPDL"] = c.pdl;
        if (c.override)
            device["OverrideDPS"] = c.override;
        else if (device.exists("OverrideDPS"))
            device.remove("OverrideDPS");
        QvPrintSys::WholeDevmode devmode = devmodeWith({});
        // dmDefaultSource counts only with its bit in dmFields, so both are set.
        devmode.publicPart()->dmFields |= DM_DEFAULTSOURCE;
        devmode.publicPart()->dmDefaultSource = c.source;
        // Cleared after the DEVMODE is built, so the counts below cover the conversion to the
        // ticket alone.
        log->clear();
        toTicket(devmode);
        const std::string line = std::string("PaperSource = ") + (c.paperSource ? c.paperSource : "");
        const std::string what =
            std::string(c.pdl) + " " + (c.override ? c.override : "-") + " " + std::to_string(c.source);
        // The expected line is counted with its line end, so a longer value with the same
        // beginning would not match. Rows without a source look for the bare prefix, which would
        // catch any value.
        if (c.paperSource)
            EXPECT_EQ(log->count(line + "\n"), 1u) << what << "\n" << log->text();
        else
            EXPECT_EQ(log->count("PaperSource = "), 0u) << what;
    }
}

TEST_F(TicketConversions, TheMergeKeepsThePluginsFeaturesOverTheCallersAndSortsByLocalName) {
    // Adds a feature with two options. Its kvtc: names appear in the ticket under ns0000:, which
    // is how the caller's JobPrintType below comes to clash with it.
    addTicketPackage(
        "jobs",
        "insert into features values (65536, 'JobPrintType', null, 'enum', 65537);"
        "insert into atoms values (65537, 65536, 'Normal', 1);"
        "insert into atoms values (65538, 65536, 'Secure', 1);"
        "insert into annotations values (65536, 'devmode', 'jobs');",
        "<psf:PrintCapabilities xmlns:psf=\"urn:f\"><psf:Feature name=\"kvtc:JobPrintType\" "
        "mappedName=\"JobPrintType\"><psf:Property name=\"psf:SelectionType\"><psf:Value>psk:PickOne"
        "</psf:Value></psf:Property><psf:Option name=\"kvtc:Normal\" mappedName=\"Normal\"/>"
        "<psf:Option name=\"kvtc:Secure\" mappedName=\"Secure\"/></psf:Feature></psf:PrintCapabilities>");
    // The caller's elements are out of order and cover each outcome: JobPrintType, PageMediaSize
    // and DocumentNUp clash with the plug-ins, JobInputBin and the two colour profile features are
    // to vanish, and the vendor's feature and its nameless note are to stay.
    const std::string caller =
        kRootOpen + option("psk:JobInputBin", "psk:Manual") + option("ns0000:JobPrintType", "ns0000:Secure") +
        option("psk:PageDestinationColorProfile", "psk:Application") +
        option("psk:PageDestinationColorProfileURI", "psk:None") +
        "<psf:Feature name=\"vnd:Stacker\" xmlns:vnd=\"urn:example:vendor:stacker\"><psf:Option "
        "name=\"vnd:Offset\"/></psf:Feature><vnd:Note xmlns:vnd=\"urn:example:vendor:note\">kept</vnd:Note>" +
        option("psk:PageMediaSize", "psk:ISOA3") + option("psk:DocumentNUp", "psk:SixteenPagesPerSheet") +
        "</psf:PrintTicket>";
    // Each setting differs from the caller's option for the same feature, Normal against Secure, 2
    // pages against 16 and A4 against A3, so the result shows which side won.
    QvPrintSys::WholeDevmode devmode = devmodeWith(
        {{"JobPrintType", "Normal"}, {"NUp", "2"}, {"PaperSize", "A4"}, {"OriginalPaperSize", "A4"}});
    auto convert = [&] {
        // Each run parses the caller's text again, because the conversion writes its result into
        // the document it is given.
        Document ticket = ticketDocument(caller);
        EXPECT_EQ(ui().provider().ConvertDevModeToPrintTicket(devmode.publicPart()->dmSize,
                                                              devmode.publicPart(), devmode.privateSize(),
                                                              devmode.privateBlock(), ticket.get()),
                  S_OK);
        return ticket;
    };
    Document ticket = convert();
    const std::string xml = documentXml(ticket.get());
    EXPECT_EQ(schemaErrors(xml), "") << xml;
    const std::vector<std::string> merged = features(ticket.get());
    // Counts rather than searches, so that a feature merged in twice fails as well.
    auto has = [&](const std::string& line) { return std::count(merged.begin(), merged.end(), line); };
    EXPECT_EQ(has("ns0000:JobPrintType:ns0000:Normal"), 1) << xml;
    EXPECT_EQ(has("ns0000:JobPrintType:ns0000:Secure"), 0);
    EXPECT_EQ(has("vnd:Stacker:vnd:Offset"), 1) << "a feature only the caller has stays";
    EXPECT_EQ(has("psk:DocumentNUp:psk:TwoPagesPerSheet"), 1) << "the plug-in's option wins";
    EXPECT_EQ(has("psk:PageMediaSize:psk:ISOA4"), 1);
    // Both searches have to miss. npos is the largest size_t, so npos + npos wraps round to the
    // same value as 2 * npos; a hit at index 0 would give npos instead and fail.
    for (const std::string& line : merged)
        EXPECT_EQ(line.find("JobInputBin") + line.find("PageDestinationColorProfile"), 2 * std::string::npos)
            << line;
    EXPECT_EQ(merged.back(), "") << "the unnamed element comes last";
    // Order is judged on local names: psk:DocumentNUp sorts before ns0000:JobPrintType, although
    // the prefixes alone would put them the other way round. Elements without a name are left out,
    // as they have no place in that order.
    std::vector<std::string> names;
    SmartPtr<Dom::INode> root = importedRoot(ticket.get());
    for (size_t i = 0; i < root->getNumChildren(); ++i)
        if (root->getChild(i)->containsAttr("name"))
            names.emplace_back(Ticket::localName(root->getChild(i)->getAttr("name").toString()));
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << xml;
    // The second conversion starts from the same input, so any order that varied between runs
    // would show as different text.
    EXPECT_EQ(documentXml(convert().get()), xml) << "the same bytes every run";
}

TEST_F(TicketConversions, OnlyASnapshotOfTheSameDeviceIsRestoredAndWithinTheCallersBuffers) {
    // Builds a whole DEVMODE for the named device and marks it with a scale of 77, which shows
    // later whether the snapshot was restored.
    auto snapshotOf = [&](const std::wstring& device, size_t extraPublic) {
        Bytes whole = wholeDevmode(publicDevmode(device), CoreLayout::Unidrv, 16, emptyBlock());
        devmodeIn(whole)->dmScale = 77;
        devmodeIn(whole)->dmFields |= DM_SCALE;
        // The filler goes between the public part and the core part. dmSize has to grow by the
        // same amount, as it tells a reader where the core part and then the block begin.
        whole.insert(whole.begin() + sizeof(DEVMODEW), extraPublic, uint8_t{0x5A});
        devmodeIn(whole)->dmSize = static_cast<WORD>(sizeof(DEVMODEW) + extraPublic);
        return base64(whole, 76);
    };
    for (const wchar_t* device : {L"Office", L"Other"}) {
        Document ticket = ticketDocument(snapshotTicket(snapshotOf(device, 0)));
        QvPrintSys::WholeDevmode target = devmodeWith({});
        // Read before the conversion: a snapshot of the other device has to leave this value in
        // place.
        const short scale = target.publicPart()->dmScale;
        ASSERT_EQ(ui().ticketToDevmode(ticket.get(), target), S_OK);
        EXPECT_EQ(target.publicPart()->dmScale, device == std::wstring(L"Office") ? 77 : scale)
            << narrow(device);
    }

    // A snapshot larger than both parts of the caller's DEVMODE fills them only.
    QvPrintSys::WholeDevmode model = devmodeWith({});
    // The 64 bytes behind the part that is passed as usable are guards. The snapshot's public part
    // is 32 bytes longer than a DEVMODEW, so copying it whole would overwrite half of them.
    std::vector<uint8_t> publicPart(sizeof(DEVMODEW) + 64, 0xAB);
    std::memcpy(publicPart.data(), model.publicPart(), sizeof(DEVMODEW));
    constexpr size_t kSmallBlock = 64;
    // The same arrangement for the private part: the call is told of 64 bytes, and the 0xCD bytes
    // behind them must survive.
    std::vector<uint8_t> block(kSmallBlock + 64, 0xCD);
    Document ticket = ticketDocument(snapshotTicket(snapshotOf(L"Office", 32)));
    EXPECT_EQ(ui().provider().ConvertPrintTicketToDevMode(ticket.get(), sizeof(DEVMODEW),
                                                          reinterpret_cast<DEVMODEW*>(publicPart.data()),
                                                          kSmallBlock, block.data()),
              S_OK);
    EXPECT_TRUE(std::all_of(publicPart.begin() + sizeof(DEVMODEW), publicPart.end(),
                            [](uint8_t b) { return b == 0xAB; }));
    EXPECT_TRUE(std::all_of(block.begin() + kSmallBlock, block.end(), [](uint8_t b) { return b == 0xCD; }));
    // The signature lies at bytes 4 to 7, within the 64 bytes offered. The buffer was filled with
    // 0xCD, so finding it there proves that the block was copied and not just skipped.
    EXPECT_EQ(LittleEndian::loadU32(block.data() + 4), KestBlock::kSignature)
        << "the snapshot's block arrived";
}

TEST_F(TicketConversions, APluginThatThrowsFailsTheConversionWithOneErrorLine) {
    // Unlike the jobs package above, this one has no annotation row and leaves the Value of its
    // selection type empty. With it loaded, the conversion fails in both directions.
    addTicketPackage(
        "broken",
        "insert into features values (69632, 'Broken', null, 'enum', 69633);"
        "insert into atoms values (69633, 69632, 'On', 1);",
        "<psf:PrintCapabilities xmlns:psf=\"urn:f\"><psf:Feature name=\"kvtc:Broken\" mappedName=\"Broken\">"
        "<psf:Property name=\"psf:SelectionType\"><psf:Value/></psf:Property>"
        "<psf:Option name=\"kvtc:On\" mappedName=\"On\"/></psf:Feature></psf:PrintCapabilities>");
    QvPrintSys::WholeDevmode devmode = devmodeWith({});
    const std::string caller = kRootOpen + option("ns0000:Broken", "ns0000:On") + "</psf:PrintTicket>";

    Document ticket = ticketDocument(caller);
    // Taken as text before the call, since a partly merged document could not be told from the
    // original afterwards.
    const std::string before = documentXml(ticket.get());
    log->clear();
    EXPECT_EQ(ui().provider().ConvertDevModeToPrintTicket(devmode.publicPart()->dmSize, devmode.publicPart(),
                                                          devmode.privateSize(), devmode.privateBlock(),
                                                          ticket.get()),
              E_FAIL);
    // The count of all lines comes first, then the method's name: the failure is reported once,
    // under the provider's method, and not again by the layers it passes through.
    EXPECT_EQ(log->lines().size(), 1u) << log->text();
    EXPECT_EQ(log->count("Qvist::PTProvider::ConvertDevModeToPrintTicket"), 1u) << log->text();
    EXPECT_EQ(documentXml(ticket.get()), before) << "the caller's ticket is as it was";

    // Clears the first failure's line so that the opposite direction is counted by itself.
    log->clear();
    EXPECT_EQ(ui().ticketToDevmode(ticket.get(), devmode), E_FAIL);
    EXPECT_EQ(log->lines().size(), 1u) << log->text();
    EXPECT_EQ(log->count("Exception "), 1u) << log->text();
    EXPECT_EQ(log->count("Qvist::PTProvider::ConvertPrintTicketToDevMode"), 1u) << log->text();
}

TEST_F(TicketConversions, ATicketOfAnotherWriterInThePublishedNamespacesComesBackThroughADevmode) {
    // Three features and one numeric parameter, each of which has to arrive as a setting of the
    // demo packages: FourPagesPerSheet as "4", TwoSidedLongEdge as "LongEdge".
    const std::string outside =
        outsideTicket({{"psk:PageMediaSize", "psk:ISOA5"},
                       {"psk:DocumentNUp", "psk:FourPagesPerSheet"},
                       {"psk:JobDuplexAllDocumentsContiguously", "psk:TwoSidedLongEdge"}},
                      {{"psk:JobCopiesAllDocuments", 3}});
    EXPECT_EQ(schemaErrors(outside), "");
    QvPrintSys::WholeDevmode devmode = devmodeWith({});
    Document ticket = ticketDocument(outside);
    ASSERT_EQ(ui().ticketToDevmode(ticket.get(), devmode), S_OK);
    EXPECT_EQ(setting(devmode, "PaperSize"), "A5");
    EXPECT_EQ(setting(devmode, "NUp"), "4");
    EXPECT_EQ(setting(devmode, "Duplex"), "LongEdge");
    EXPECT_EQ(setting(devmode, "Copies"), "3");

    Document back = toTicket(devmode);
    const std::string written = documentXml(back.get());
    // Checks the way back too: the ticket written here has to use the published URIs, so that
    // other readers can understand it.
    EXPECT_EQ(rootNamespaceOf(written), kPublishedFrameworkUri);
    EXPECT_NE(written.find(std::string("xmlns:psk=\"") + kPublishedKeywordsUri + "\""), std::string::npos)
        << written;
    EXPECT_EQ(schemaErrors(written), "");
    // Each entry has to be there exactly once, in the form features() gives: a colon before an
    // option and an equals sign before the parameter's value.
    const std::vector<std::string> sent = features(back.get());
    for (const char* expected :
         {"psk:PageMediaSize:psk:ISOA5", "psk:DocumentNUp:psk:FourPagesPerSheet",
          "psk:JobDuplexAllDocumentsContiguously:psk:TwoSidedLongEdge", "psk:JobCopiesAllDocuments=3"})
        EXPECT_EQ(std::count(sent.begin(), sent.end(), expected), 1) << expected;
}

TEST_F(TicketConversions, ADocumentWhosePsfIsAnotherNamespaceIsNoTicket) {
    // The third argument puts another URI behind the psf prefix while the element names stay the
    // same, so the refusal has to rest on the namespace and not on the prefix.
    const std::string foreign =
        outsideTicket({{"psk:PageMediaSize", "psk:ISOA5"}}, {}, "http://example.invalid/other/framework");
    QvPrintSys::WholeDevmode devmode = devmodeWith({});
    // Copies dmSize bytes of the public part, so a conversion that failed after changing some
    // fields would be noticed.
    const std::vector<uint8_t> before(reinterpret_cast<const uint8_t*>(devmode.publicPart()),
                                      reinterpret_cast<const uint8_t*>(devmode.publicPart()) +
                                          devmode.publicPart()->dmSize);
    Document ticket = ticketDocument(foreign);
    const std::string text = documentXml(ticket.get());
    log->clear();
    EXPECT_EQ(ui().ticketToDevmode(ticket.get(), devmode), E_FAIL);
    EXPECT_EQ(log->count("Exception "), 1u) << log->text();
    // The log has to name the namespace that was found, which tells a reader of the log why the
    // ticket was refused.
    EXPECT_EQ(log->count("http://example.invalid/other/framework"), 1u) << log->text();
    EXPECT_TRUE(
        std::equal(before.begin(), before.end(), reinterpret_cast<const uint8_t*>(devmode.publicPart())))
        << "the DEVMODE is as it came";
    EXPECT_EQ(documentXml(ticket.get()), text) << "the ticket is as it came";

    // Nor is it a ticket to merge into, or one that completes capabilities.
    EXPECT_EQ(ui().provider().ConvertDevModeToPrintTicket(devmode.publicPart()->dmSize, devmode.publicPart(),
                                                          devmode.privateSize(), devmode.privateBlock(),
                                                          ticket.get()),
              E_FAIL);
    // The refused merge must leave the document alone as well.
    EXPECT_EQ(documentXml(ticket.get()), text);
}

TEST_F(TicketConversions, AConversionWaitsForTheHostsLock) {
    // Both are made before the other thread takes the lock; toTicket converts too and could wait
    // for it.
    QvPrintSys::WholeDevmode devmode = devmodeWith({});
    Document ticket = toTicket(devmode);
    std::promise<void> locked, release;
    // The lock is taken and given back on the same thread, which holds it until the test says so.
    std::thread other([&] {
        UIHost& host = demoHost();
        host.lock();
        locked.set_value();
        release.get_future().wait();
        host.unlock();
    });
    // Without this wait the conversion could start before the lock is held and finish at once.
    locked.get_future().wait();
    // The async policy forces a thread of its own. A deferred call would not start until get(),
    // and wait_for would report deferred instead of timeout.
    std::future<HRESULT> conversion =
        std::async(std::launch::async, [&] { return ui().ticketToDevmode(ticket.get(), devmode); });
    // An EXPECT rather than an ASSERT: returning here would destroy a thread that has not been
    // joined, which ends the process.
    EXPECT_EQ(conversion.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    // Has to come before join(), as the other thread does not end until it is released.
    release.set_value();
    other.join();
    // The long limit is reached only if the conversion hangs; get() is then not called, though the
    // future's destructor still waits for the call to end.
    ASSERT_EQ(conversion.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_EQ(conversion.get(), S_OK);
}

} // namespace
