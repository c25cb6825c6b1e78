// The Basic settings in print tickets and back, through the base package's schema document: a
// ticket written at a level, renamed as the print system returns it ("kvtc:" to "ns0000:") and
// read into fresh settings gives the settings back; what each level writes; the settings later
// plug-ins see; and tickets of the wrong shape.
#include "tests/fixture/StdPanelsFixture.h"

#include "core/BackingStore.h"
#include "core/Scramble.h"
#include "core/TextConv.h"
#include "properties/SettingText.h"
#include "sdk/tests/support/StoreText.h"
#include "services/XMLWriter.h"
#include "ticket/BasicTicket.h"
#include "ticket/BuildStamp.h"
#include "ticket/SchemaCache.h"
#include "ticket/SchemaParser.h"
#include "core/UserToken.h"
#include "dom/Node.h"
#include "qvplatform/Identity.h"
#include "qvplatform/Token.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>

using namespace Qvist;

namespace {

using Values = std::map<std::string, std::string>;

std::string written(SmartPtr<Dom::INode> node) {
    SmartPtr<BackingStore> store(new BackingStore(0, nullptr));
    Services::XMLWriter(store, false).writeXML(node);
    return QvTesting::textOfStore(*store);
}

SmartPtr<Dom::INode> parsed(const std::string& text) {
    SchemaParser parser;
    parser.parse(QvTesting::storeWithText(text), -1);
    return parser.root;
}

// As the print system hands a ticket back: the driver's namespace under its own prefix.
std::string renamed(std::string text) {
    for (size_t at = text.find("kvtc:"); at != std::string::npos; at = text.find("kvtc:", at))
        text.replace(at, 5, "ns0000:");
    return text;
}

Property settingsOf(const Values& values) {
    Property settings;
    for (const auto& [name, value] : values)
        settings[name] = value;
    return settings;
}

// The settings' texts of the names; "(absent)" for those it lacks.
Values textsOf(const Property& settings, const std::vector<std::string>& names) {
    Values out;
    for (const std::string& name : names)
        out[name] = settings.exists(name) ? settingText(settings[name]) : "(absent)";
    return out;
}

// The common Basic settings of a job, before its job type.
Values basicJob() {
    return {{"PaperSize", "A4"},           {"PaperSource", "Drawer2"},
            {"PaperType", "Thick1"},       {"Color", "Black-White"},
            {"Orientation", "Landscape"},  {"NumberOfCopies", "3"},
            {"_2SidePrinting", "TwoSide"}, {"Nin1", "_4in1"},
            {"ScaleType", "None"},         {"Destination", "Inner"},
            {"CopyHandling", "Group"},     {"ModelSelection", "Corlis"}};
}

class BasicTicket : public QvTesting::StdPanelsFixture {
protected:
    void SetUp() override {
        StdPanelsFixture::SetUp();
        setUp();
        basic = makeBasic();
        setBuildStamp(BuildStamp{"Jun 19 2020", "13:05:52"});
        // Scheduled times are local: the zone is pinned.
        const char* zone = std::getenv("TZ");
        savedZone_ = zone ? std::optional<std::string>(zone) : std::nullopt;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        setBuildStamp(std::nullopt);
        if (savedZone_)
            setenv("TZ", savedZone_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        basic = nullptr;
        StdPanelsFixture::TearDown();
    }
    // The ticket text the settings give at the level.
    std::string ticketOf(Property& settings, PTLevel level) {
        return written(basic->convertPMtoPT(settings, level));
    }
    // Written at the level, returned by the print system and read into fresh settings.
    Property roundTrip(Property settings, PTLevel level) {
        const std::string text = renamed(ticketOf(settings, level));
        Property back;
        basic->convertPTtoPM(parsed(text), back);
        return back;
    }

    SmartPtr<BasicPlugin> basic;

private:
    std::optional<std::string> savedZone_;
};

TEST_F(BasicTicket, EachJobTypeComesBackFromATicketAtBothWholeAndJobLevel) {
    const std::string stored = Encrypt("1234");
    struct Case {
        const char* name;
        Values job;      // over basicJob()
        Values expected; // the job type's settings read back
    };
    const std::vector<Case> cases = {
        {"normal", {{"PrintJob", "Normal"}}, {{"PrintJob", "Normal"}}},
        {"hold", {{"PrintJob", "Hold"}}, {{"PrintJob", "Hold"}, {"Hold", "(absent)"}}},
        {"proof", {{"PrintJob", "Proof"}}, {{"PrintJob", "Proof"}, {"Proof", "(absent)"}}},
        {"scheduled",
         {{"PrintJob", "Scheduled"}, {"SchedulePrintDate", "20201231"}, {"SchedulePrintTime", "2359"}},
         {{"PrintJob", "Scheduled"}, {"SchedulePrintDateTime", "1609459140"}, {"Scheduled", "(absent)"}}},
        {"private in clear",
         {{"PrintJob", "Private"}, {"PrivatePrintPassword", stored}, {"EncryptionEnabled", "False"}},
         {{"PrintJob", "Private"}, {"PrivatePrintPassword", stored}, {"PrivatePrintPswd", "(absent)"}}},
        {"private enciphered",
         {{"PrintJob", "Private"}, {"PrivatePrintPassword", stored}, {"EncryptionEnabled", "True"}},
         {{"PrintJob", "Private"}, {"PrivatePrintPassword", stored}, {"PrivatePrintPswdEx", "(absent)"}}},
        {"stowage with print",
         {{"PrintJob", "Stowage"}, {"stowageBoxPrint", "true"}},
         {{"PrintJob", "Stowage"}, {"stowageBoxPrint", "true"}}},
    };
    std::vector<Case> all = cases;
    const std::pair<const char*, Values> multiple[] = {
        {"SchedulePrint", {{"SchedulePrintDate", "20201231"}, {"SchedulePrintTime", "2359"}}},
        {"PrivatePrint", {{"PrivatePrintPassword", stored}}},
        {"HoldPrint", {}},
        {"ProofPrint", {}},
        {"ProofPrivatePrint", {{"PrivatePrintPassword", stored}}},
        {"ProofHoldPrint", {}},
    };
    for (const auto& [type, extra] : multiple) {
        Case c{
            type, extra, {{"PrintJob", "Multiple"}, {"MultiPrintJobType", type}, {"Multiple", "(absent)"}}};
        c.job["PrintJob"] = "Multiple";
        c.job["MultiPrintJobType"] = type;
        if (extra.count("PrivatePrintPassword"))
            c.expected["PrivatePrintPassword"] = stored;
        if (extra.count("SchedulePrintDate"))
            c.expected["SchedulePrintDateTime"] = "1609459140";
        all.push_back(c);
    }
    const Values basics = {{"PaperSize", "A4"},           {"PaperSource", "Drawer2"},
                           {"PaperType", "Thick1"},       {"Color", "Black-White"},
                           {"Orientation", "Landscape"},  {"NumberOfCopies", "3"},
                           {"_2SidePrinting", "TwoSide"}, {"Nin1", "_4in1"},
                           {"ScaleType", "None"}};
    for (const Case& c : all)
        for (PTLevel level : {PTLevelDefault, PTLevelJob}) {
            SCOPED_TRACE(std::string(c.name) + " at level " + std::to_string(level));
            Values job = basicJob();
            for (const auto& [name, value] : c.job)
                job[name] = value;
            const Property back = roundTrip(settingsOf(job), level);
            std::vector<std::string> names;
            for (const auto& entry : basics)
                names.push_back(entry.first);
            EXPECT_EQ(textsOf(back, names), basics);
            names.clear();
            for (const auto& entry : c.expected)
                names.push_back(entry.first);
            EXPECT_EQ(textsOf(back, names), c.expected);
            // Collation travels at the job level only; at the whole level the setting does.
            EXPECT_EQ(settingText(back["CopyHandling"]), "Group");
        }
}

TEST_F(BasicTicket, TheKeptDeviationsOfARoundTrip) {
    // An upper exit of a "Universal" model is written as the inner tray at the job level and
    // stays so; of a "Corlis" model it comes back.
    struct Case {
        const char* model;
        const char* number;
        const char* back;
    };
    const Case cases[] = {{"Universal", "Universal", "Inner"}, {"Corlis", "Corlis 2540", "UpperExit"}};
    for (const Case& c : cases) {
        Values job = basicJob();
        job["Destination"] = "UpperExit";
        job["ModelSelection"] = c.model;
        Property settings = settingsOf(job);
        const std::string text = renamed(ticketOf(settings, PTLevelJob));
        EXPECT_EQ(settingText(settings["Destination"]), "UpperExit") << "the tree is put back";
        Property back;
        back["ModelNumber"] = c.number;
        basic->convertPTtoPM(parsed(text), back);
        EXPECT_EQ(settingText(back["Destination"]), c.back) << c.model;
    }
    // The job type markers of a multiple job stay for later plug-ins, and the stowage with print
    // stays as the ticket had it.
    Values job = basicJob();
    job["PrintJob"] = "Multiple";
    job["MultiPrintJobType"] = "ProofHoldPrint";
    Property settings = settingsOf(job);
    ticketOf(settings, PTLevelDefault);
    EXPECT_EQ(
        textsOf(settings, {"PrintJob", "Multiple", "Proof", "Hold"}),
        (Values{{"PrintJob", "Multiple"}, {"Multiple", "(absent)"}, {"Proof", "True"}, {"Hold", "True"}}));
    job = basicJob();
    job["PrintJob"] = "Stowage";
    job["stowageBoxPrint"] = "true";
    settings = settingsOf(job);
    const std::string text = ticketOf(settings, PTLevelDefault);
    EXPECT_NE(text.find("kvtc:StowageNormal"), std::string::npos) << text;
    EXPECT_EQ(settingText(settings["PrintJob"]), "Stowage;Normal");
}

// Which steps each level takes, seen in the ticket and in the settings afterwards.
TEST_F(BasicTicket, TheLevelsWriteTheirOwnParts) {
    struct Case {
        PTLevel level;
        bool orientationFromSheet;
        bool filterVersion;
        bool collationAndName;
    };
    const Case cases[] = {
        {PTLevelDefault, false, false, false},
        {PTLevelJob, true, true, true},
        {PTLevelDocument, true, false, false},
        {PTLevelPage, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Property settings = settingsOf({{"Orientation", "Landscape"},
                                        {"SheetOrientation", "ReversePortrait"},
                                        {"JobName", "report"},
                                        {"CopyHandling", "Sort"}});
        const std::string text = ticketOf(settings, c.level);
        EXPECT_EQ(settingText(settings["Orientation"]), c.orientationFromSheet ? "Portrait" : "Landscape");
        EXPECT_EQ(text.find("kvtc:FilterVersion") != std::string::npos, c.filterVersion) << text;
        if (c.filterVersion) {
            EXPECT_NE(text.find("Jun 19 2020"), std::string::npos) << text;
            EXPECT_NE(text.find("13:05:52"), std::string::npos) << text;
        }
        EXPECT_EQ(text.find("psk:JobCollateAllDocuments") != std::string::npos, c.collationAndName) << text;
        EXPECT_EQ(text.find("psk:JobName") != std::string::npos, c.collationAndName) << text;
        EXPECT_EQ(settings.exists("CopyHandling"), c.level == PTLevelDefault);
    }
}

TEST_F(BasicTicket, SettingsToTicketEdgeCases) {
    struct Case {
        const char* name;
        PTLevel level;
        Values settings;
        std::vector<std::string> inTicket;    // texts the ticket holds
        std::vector<std::string> notInTicket; // texts it must not hold
        Values after;                         // the settings afterwards
    };
    const std::string longName(300, 'n');
    const std::string stored = Encrypt("1234");
    const std::vector<Case> cases = {
        {"hold at the whole level",
         PTLevelDefault,
         {{"PrintJob", "Hold"}},
         {"kvtc:JobHold", "kvtc:Normal"},
         {},
         {{"PrintJob", "Hold"}, {"Hold", "(absent)"}}},
        {"a password form of just the mark is replaced",
         PTLevelDefault,
         {{"PrintJob", "Private"},
          {"EncryptionEnabled", "True"},
          {"PrivatePrintPassword", stored},
          {"PrivatePrintPswdEx", "ffff"}},
         {stored},
         {},
         {{"PrivatePrintPswdEx", "(absent)"}, {"Private", "(absent)"}}},
        {"a marked password form stays",
         PTLevelDefault,
         {{"PrintJob", "Private"},
          {"EncryptionEnabled", "True"},
          {"PrivatePrintPassword", stored},
          {"PrivatePrintPswdEx", encryptUTF8("1234")}},
         {encryptUTF8("1234")},
         {stored},
         {{"PrivatePrintPswdEx", "(absent)"}}},
        {"the clear password only with encryption off",
         PTLevelDefault,
         {{"PrintJob", "Private"}, {"EncryptionEnabled", "False"}, {"PrivatePrintPassword", stored}},
         {"value=\"1234\""},
         {},
         {{"PrivatePrintPswd", "(absent)"}, {"PrivatePrintPassword", stored}}},
        {"department code -1 removed and put back",
         PTLevelDefault,
         {{"DepartmentCode", "-1"}},
         {},
         {"kvtc:JobDepartmentCode"},
         {{"DepartmentCode", "-1"}}},
        {"twin colour red",
         PTLevelDefault,
         {{"Color", "TwinColor"}, {"ColorRenderMode", "TwinColorRed"}},
         {"kvtc:TwinColor_2KR", "psk:Color"},
         {},
         {{"ColorRenderMode", "TwinColor_2KR"}}},
        {"twin colour outside the table",
         PTLevelDefault,
         {{"Color", "TwinColor"}, {"ColorRenderMode", "RedAndBlack"}},
         {"kvtc:TwinColor_2KR"},
         {},
         {}},
        {"a long job name is cut to 256",
         PTLevelJob,
         {{"JobName", longName}},
         {std::string(256, 'n') + "\""},
         {std::string(257, 'n')},
         {{"JobName", std::string(256, 'n')}}},
        {"no job name at length 0",
         PTLevelJob,
         {{"JobName", "report"}, {"MaxJobNameLength", "0"}},
         {},
         {"report"},
         {{"JobName", ""}}},
        {"markup in the job name", PTLevelJob, {{"JobName", "a<b&c"}}, {"a&lt;b&amp;c"}, {}, {}},
        {"custom with a named form at the whole level",
         PTLevelDefault,
         {{"PaperSize", "Custom"},
          {"UserFormName", "UserForm12"},
          {"UserFormWidth", "100000"},
          {"UserFormHeight", "148000"}},
         {"kvtc:UserForm12", "value=\"100000\"", "value=\"148000\""},
         {"psk:CustomMediaSize"},
         {}},
        {"custom at the job level",
         PTLevelJob,
         {{"PaperSize", "Custom"},
          {"UserFormName", "UserForm12"},
          {"CustomPaperSizeWidth", "100000"},
          {"CustomPaperSizeHeight", "148000"}},
         {"psk:CustomMediaSize", "psk:PageMediaSizeMediaSizeWidth", "value=\"100000\""},
         {"kvtc:UserForm12"},
         {}},
        {"manual feed is the bypass tray",
         PTLevelDefault,
         {{"PaperSource", "Manual"}},
         {"psk:Manual"},
         {},
         {{"PaperSource", "Manual"}}},
        {"rotated sort at the job level",
         PTLevelJob,
         {{"CopyHandling", "RotatedSort"}},
         {"name=\"kvtc:RotatedSort\""},
         {"kvtc:JobCopyHandling"},
         {{"CopyHandling", "(absent)"}}},
        {"a property named by the job type text stays",
         PTLevelDefault,
         {{"PrintJob", "Stowage"}, {"Stowage", "kept"}},
         {},
         {},
         {{"Stowage", "kept"}, {"PrintJob", "Stowage"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Property settings = settingsOf(c.settings);
        const std::string text = ticketOf(settings, c.level);
        EXPECT_TRUE(parsed(text)) << text;
        for (const std::string& wanted : c.inTicket)
            EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\n" << text;
        for (const std::string& unwanted : c.notInTicket)
            EXPECT_EQ(text.find(unwanted), std::string::npos) << unwanted << "\n" << text;
        std::vector<std::string> names;
        for (const auto& entry : c.after)
            names.push_back(entry.first);
        EXPECT_EQ(textsOf(settings, names), c.after);
    }
}

TEST_F(BasicTicket, AJobNameIsNeverCutInsideASurrogatePair) {
    std::wstring name(255, L'n');
    name += {wchar_t(0xD83D), wchar_t(0xDE00)};
    Property settings;
    settings["JobName"] = name;
    ticketOf(settings, PTLevelJob);
    EXPECT_EQ(settingTextW(settings["JobName"]), std::wstring(255, L'n'));
}

TEST_F(BasicTicket, TicketToSettingsEdgeCases) {
    const char* head = "<psf:PrintTicket>";
    const char* tail = "</psf:PrintTicket>";
    const auto media = [](const std::string& option, const std::string& inner) {
        return "<psf:Feature name=\"psk:PageMediaSize\"><psf:Option name=\"" + option + "\">" + inner +
               "</psf:Option></psf:Feature>";
    };
    const auto size = [](const char* side, const std::string& inner) {
        return std::string("<psf:ScoredProperty name=\"psk:MediaSize") + side + "\">" + inner +
               "</psf:ScoredProperty>";
    };
    const auto value = [](const char* v) { return std::string("<psf:Value value=\"") + v + "\"/>"; };
    const auto feature = [](const char* name, const char* option) {
        return std::string("<psf:Feature name=\"") + name + "\"><psf:Option name=\"" + option +
               "\"/></psf:Feature>";
    };
    struct Case {
        const char* name;
        std::string ticket;
        Values before;
        Values after;
    };
    const std::vector<Case> cases = {
        {"a root around the ticket",
         std::string("<ROOT>") + head + feature("kvtc:JobHold", "ns0000:On") + tail + "</ROOT>",
         {},
         {{"PrintJob", "Hold"}}},
        {"a root without a ticket",
         "<ROOT/>",
         {},
         {{"OriginalPaperSize", "(absent)"}, {"CopyHandling", "(absent)"}}},
        {"three pages per sheet", head + std::string(tail), {{"Nin1PagesPerSheet", "3"}}, {{"Nin1", "None"}}},
        {"sixteen pages per sheet",
         head + std::string(tail),
         {{"Nin1PagesPerSheet", "16"}},
         {{"Nin1", "_16in1"}}},
        {"uncollated",
         head + feature("psk:JobCollateAllDocuments", "psk:Uncollated") + tail,
         {},
         {{"CopyHandling", "Group"}}},
        {"rotated sort",
         head + feature("psk:JobCollateAllDocuments", "ns0000:RotatedSort") + tail,
         {},
         {{"CopyHandling", "RotatedSort"}}},
        {"collation does not overwrite",
         head + feature("psk:JobCollateAllDocuments", "psk:Uncollated") + tail,
         {{"CopyHandling", "Sort"}},
         {{"CopyHandling", "Sort"}}},
        {"a collation without an option",
         head + std::string("<psf:Feature name=\"psk:JobCollateAllDocuments\"/>") + tail,
         {},
         {{"CopyHandling", "(absent)"}}},
        {"a named form",
         head + media("ns0000:UserForm12", size("Width", value("100000")) + size("Height", value("148000"))) +
             tail,
         {},
         {{"PaperSize", "Custom"},
          {"PrintPaperSize", "Custom"},
          {"CustomPrintPaperSize", "UserForm12"},
          {"UserFormName", "UserForm12"},
          {"CustomPrintPaperSizeWidth", "100000"},
          {"CustomPaperSizeWidth", "100000"},
          {"UserFormWidth", "100000"},
          {"UserFormHeight", "148000"}}},
        {"a named form of another private prefix",
         head + media("p:UserFormX", size("Width", value("1")) + size("Height", value("2"))) + tail,
         {},
         {{"CustomPrintPaperSize", "UserFormX"}}},
        {"a named form whose size has no value",
         head + media("ns0000:UserForm12", size("Width", "") + size("Height", value("148000"))) + tail,
         {},
         {{"CustomPrintPaperSize", "UserForm12"},
          {"CustomPrintPaperSizeWidth", ""},
          {"UserFormHeight", "148000"}}},
        {"custom media size with parameter references",
         head +
             media("psk:CustomMediaSize",
                   size("Width", "<psf:ParameterRef name=\"psk:PageMediaSizeMediaSizeWidth\"/>")) +
             tail,
         {},
         {{"PaperSize", "Custom"},
          {"CustomPrintPaperSize", "CustomMediaSize"},
          {"CustomPaperSizeWidth", "(absent)"}}},
        {"no media size, no paper defaults",
         head + std::string(tail),
         {},
         {{"OriginalPaperSize", "(absent)"}}},
        {"stowage with print",
         head + feature("kvtc:JobType", "ns0000:StowageNormal") + tail,
         {},
         {{"PrintJob", "Stowage"}, {"stowageBoxPrint", "true"}}},
        {"colour with black and white",
         head + std::string(tail),
         {{"Color", "Color"}, {"ColorRenderMode", "Black-White"}},
         {{"Color", "Auto"}}},
        {"black and white",
         head + std::string(tail),
         {{"Color", "Black-White"}},
         {{"ColorRenderMode", "Black-White"}}},
        {"booklet keeps booklet",
         head + std::string(tail),
         {{"_2SidePrinting", "Booklet"}, {"DuplexMode", "ShortEdge"}},
         {{"_2SidePrinting", "Booklet"}, {"DuplexMode", "(absent)"}}},
        {"tab paper on B5 is plain paper",
         head + media("psk:JISB5", "") + tail,
         {{"PaperType", "Tab"}},
         {{"PaperType", "Plain"}, {"PaperSize", "B5"}}},
        {"tab paper on A4",
         head + media("psk:ISOA4", "") + tail,
         {{"PaperType", "Tab"}},
         {{"PaperSize", "A4Tab"}}},
        {"inner tray of a Corlis model",
         head + std::string(tail),
         {{"Destination", "Inner"}, {"ModelNumber", "Corlis 2540"}},
         {{"Destination", "UpperExit"}}},
        {"inner tray of a Universal model",
         head + std::string(tail),
         {{"Destination", "Inner"}, {"ModelNumber", "Universal"}},
         {{"Destination", "Inner"}}},
        {"a marked password form is stored in the stored form",
         head + std::string(tail),
         {{"Private", "True"}, {"PrivatePrintPswdEx", encryptUTF8("1234")}},
         {{"PrintJob", "Private"},
          {"PrivatePrintPassword", Encrypt("1234")},
          {"PrivatePrintPswdEx", "(absent)"}}},
        {"a wide clear password",
         head + std::string(tail),
         {{"Private", "True"}, {"PrivatePrintPswd", "12"}, {"ExtendCharsforPassword", "True"}},
         {{"PrivatePrintPassword", encryptUTF16(L"12")}, {"PrivatePrintPswd", "(absent)"}}},
        {"multiple with proof and private",
         head + std::string(tail),
         {{"Multiple", "True"}, {"Proof", "True"}, {"Private", "True"}, {"PrivatePrintPswdEx", Encrypt("9")}},
         {{"PrintJob", "Multiple"},
          {"MultiPrintJobType", "ProofPrivatePrint"},
          {"PrivatePrintPassword", Encrypt("9")},
          {"Multiple", "(absent)"},
          {"Proof", "(absent)"},
          {"Private", "(absent)"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Property settings = settingsOf(c.before);
        SmartPtr<Dom::INode> ticket = parsed(c.ticket);
        ASSERT_TRUE(ticket) << c.ticket;
        EXPECT_NO_THROW(basic->convertPTtoPM(ticket, settings));
        std::vector<std::string> names;
        for (const auto& entry : c.after)
            names.push_back(entry.first);
        EXPECT_EQ(textsOf(settings, names), c.after);
    }
}

TEST_F(BasicTicket, AScheduleOfTheWrongShapeSetsNoTimeAndIsLogged) {
    struct Case {
        const char* date;
        const char* time;
        bool set;
    };
    const Case cases[] = {
        {"20201231", "2359", true},  {"2020123", "2359", false},
        {"20201231", "235", false},  {"19691231", "2359", false},
        {"21060101", "0000", false}, {"20201331", "0000", false},
        {"20201200", "0000", false}, {"20201231", "2400", false},
        {"20201231", "23x9", false}, {"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.time);
        Property settings =
            settingsOf({{"Scheduled", "True"}, {"SchedulePrintDate", c.date}, {"SchedulePrintTime", c.time}});
        log->clear();
        scheduleFromTicket(settings);
        EXPECT_EQ(settings.exists("SchedulePrintDateTime"), c.set);
        EXPECT_FALSE(settings.exists("Scheduled"));
        EXPECT_EQ(log->count("scheduled time"), c.set ? 0u : 1u) << log->text();
    }
}

// The user name is the ticket's user's: the thread acts as that user for the query and is
// itself again afterwards, whether or not the query gives a name.
TEST_F(BasicTicket, TheUserNameIsQueriedAsTheTicketsUser) {
    HANDLE token = reinterpret_cast<HANDLE>(0x1234);
    for (bool queryFails : {false, true}) {
        SCOPED_TRACE(queryFails ? "the query fails" : "the query answers");
        QvPlatform::Token::reset();
        QvPlatform::Identity::setUserName(L"alice");
        QvPlatform::Identity::failUserName(queryFails ? ERROR_ACCESS_DENIED : 0);
        Property settings;
        settings["UserName"] = "someone";
        settings["XPS.UserToken"] = SmartPtr<RefCount>(new UserToken(token));
        ticketOf(settings, PTLevelDefault);
        QvPlatform::Identity::failUserName(0);
        EXPECT_EQ(settingText(settings["UserName"]), queryFails ? "" : "alice");
        const std::vector<QvPlatform::Token::Call> calls = QvPlatform::Token::calls();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_TRUE(calls[0].impersonate);
        EXPECT_EQ(calls[0].token, token);
        EXPECT_FALSE(calls[1].impersonate);
        EXPECT_EQ(QvPlatform::Token::current(), nullptr);
    }
    QvPlatform::Identity::reset();
}

TEST_F(BasicTicket, NoPasswordOrNicknameReachesTheLog) {
    log->setLogLevel("error|warning|info|trace");
    log->clear();
    Property settings = settingsOf({{"PrintJob", "Private"},
                                    {"PrivatePrintPassword", Encrypt("s3cret")},
                                    {"NickName", "Nicky"},
                                    {"EncryptionEnabled", "False"}});
    const std::string text = renamed(ticketOf(settings, PTLevelJob));
    Property back;
    basic->convertPTtoPM(parsed(text), back);
    for (const char* secret : {"s3cret", "Nicky"})
        EXPECT_EQ(log->text().find(secret), std::string::npos) << secret;
}

TEST_F(BasicTicket, APasswordInATicketOfAnotherJobTypeNeverStaysInClear) {
    const std::string clear = "<Property mappedName=\"PrivatePrintPswd\" name=\"ns0000:JobPrivatePassword\">"
                              "<Value xsi:type=\"xsd:string\" value=\"1234\"/></Property>";
    const std::string marked =
        "<Property mappedName=\"PrivatePrintPswdEx\" name=\"ns0000:JobPrivatePasswordEx\">"
        "<Value xsi:type=\"xsd:string\" value=\"" +
        encryptUTF8("1234") + "\"/></Property>";
    const auto jobType = [](const char* type) {
        return std::string("<Feature mappedName=\"PrintJob\" name=\"ns0000:JobType\"><Option mappedName=\"") +
               type + "\" name=\"ns0000:" + type + "\"/></Feature>";
    };
    const struct {
        const char* name;
        std::string body;
    } cases[] = {
        {"normal job, clear password", jobType("Normal") + clear},
        {"hold job, clear password", jobType("Normal") +
                                         "<Feature mappedName=\"Hold\" name=\"ns0000:JobHold\">"
                                         "<Option mappedName=\"True\" name=\"ns0000:On\"/></Feature>" +
                                         clear},
        {"no job type, clear password", clear},
        {"normal job, marked password", jobType("Normal") + marked},
    };
    for (const auto& c : cases) {
        Property back;
        basic->convertPTtoPM(parsed("<PrintTicket>" + c.body + "</PrintTicket>"), back);
        EXPECT_EQ(textsOf(back, {"PrivatePrintPswd", "PrivatePrintPswdEx", "PrivatePrintPassword"}),
                  (Values{{"PrivatePrintPswd", "(absent)"},
                          {"PrivatePrintPswdEx", "(absent)"},
                          {"PrivatePrintPassword", Encrypt("1234")}}))
            << c.name;
    }
}

// A schema document is loaded once, also when it does not parse; a load that throws is tried
// again.
TEST_F(BasicTicket, TheSchemaIsLoadedOncePerCache) {
    EXPECT_EQ(basic->getSchema().get(), makeBasic()->getSchema().get()) << "one document for every plug-in";
    EXPECT_EQ(basic->getSchema()->getName(), "PrintCapabilities");
    EXPECT_GT(basic->getSchema()->getNumChildren(), 0u);

    SchemaCache cache;
    int loads = 0;
    SmartPtr<Dom::INode> empty(new Dom::Node("PrintCapabilities", "psf", "psf"));
    const auto failedParse = [&] {
        ++loads;
        return empty;
    };
    EXPECT_EQ(cache.get(failedParse).get(), empty.get());
    EXPECT_EQ(cache.get(failedParse).get(), empty.get());
    EXPECT_EQ(loads, 1);

    SchemaCache retried;
    int attempts = 0;
    EXPECT_THROW(retried.get([&]() -> SmartPtr<Dom::INode> {
        ++attempts;
        throw std::runtime_error("unresolved");
    }),
                 std::runtime_error);
    EXPECT_EQ(retried.get(failedParse).get(), empty.get());
    EXPECT_EQ(attempts, 1);
}

} // namespace
