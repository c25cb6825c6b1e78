/*
 * Checks the block of PJL lines that the writer produces for device options, from copies and job
 * comment to application name and toner mode. A helper opens a job, applies its settings, adds the
 * values that earlier blocks would have worked out, and returns the bytes written. Most tests then
 * pick out the lines with given starts and compare them with a table row, which leaves the rest of
 * the block free to change. The first and last tests compare the whole block, for an empty job and
 * for a full one, and so fix the order of the lines.
 */
#include "pdlsupport/PJLWriter.h"

#include "tests/support/HookWriter.h"
#include "tests/support/OpenPJLWriter.h"
#include "tests/support/PJLEntriesTest.h"
#include "tests/support/PJLLines.h"
#include "tests/support/RecordingStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Qvist;
using DrvTesting::OpenJob;
using DrvTesting::OpenPJLWriter;
using DrvTesting::pick;
using DrvTesting::RecordingStream;
using DrvTesting::Settings;
using Lines = std::vector<std::string>;

// What the earlier blocks hand the copies block.
struct Earlier {
    // The defaults describe a plain job. Driver type 1 with collate "None" writes no copies line,
    // so tests about other lines need not deal with one.
    int drvType = 1;
    std::string collate = "None";
    std::string modelNumber;
    // Must be set for a schedule line to appear; the date and time settings alone do not bring it
    // about.
    bool scheduled = false;
    // Used for the application name, apart from the job's JobCharCode, which governs the LDAP
    // server name.
    unsigned int nameCodePage = 0;
};

class PJLDeviceOptionsTest : public DrvTesting::PJLEntriesTest {
protected:
    // Returns the complete block for one job. Each call opens its own job and stream, so settings
    // do not carry over between the rows of a table; the driver type, which lives in the shared
    // writer, is set each time for the same reason.
    std::string block(const Settings& settings, const Earlier& earlier = {}) {
        OpenJob open;
        DrvTesting::setAll(*open.job, settings);
        writer->setDrvType(earlier.drvType);
        SmartPtr<RecordingStream> out(new RecordingStream);
        // The values are matched to the fields by position, so a field added or moved in
        // JobOptions has to be followed here.
        OpenPJLWriter::JobOptions options{out,
                                          open.controller,
                                          SmartPtr<SubfilterCore>(open.writer.get()),
                                          OpenPJLWriter::Job(open.job.get()),
                                          earlier.collate,
                                          earlier.modelNumber,
                                          earlier.scheduled,
                                          earlier.nameCodePage};
        writer->writeDeviceOptions(options);
        return out->bytes;
    }
};

TEST_F(PJLDeviceOptionsTest, AJobWithoutSettings) {
    // These lines come without any setting, so each shows a fallback: SC 5, code page 1252, 600
    // dpi, one page per sheet counter. The application name has no fallback word and reads as "0".
    // No copies line appears, because the default collate is "None".
    EXPECT_EQ(block({}), "@PJL SET SC=5\n"
                         "@PJL SET CHARCODE=1252\n"
                         "@PJL SET RESOLUTIONDPI=600\n"
                         "@PJL SET HSP=0\n"
                         "@PJL SET NUPCOUNTER=1\n"
                         "@PJL SET EDGETOEDGE=OFF\n"
                         "@PJL SET APPNAME=\"0\"\n");
}

TEST_F(PJLDeviceOptionsTest, CopiesByDriverCollateAndModel) {
    struct CopiesCase {
        int drvType;
        const char* collate;
        const char* copies;
        const char* modelNumber;
        Lines lines;
    };
    // Driver type 1 goes by collate: "Sort" and "Group" write the line even for one copy, "None"
    // never does in these rows. Types 2 and 4 go by the number: 3 copies are written under "None",
    // 1 copy is not. Types 0 and 3 write nothing. Model "ZAD" changes type 1 to ZADCOPIES for
    // "Sort" and "RotatedSort", but not for "Group", and type 2 then writes no copies line.
    const std::vector<CopiesCase> cases = {
        {1, "None", "3", "", {}},
        {1, "Sort", "3", "", {"SET COPIES=3"}},
        {1, "Group", "1", "", {"SET COPIES=1"}},
        {2, "None", "3", "", {"SET COPIES=3"}},
        {2, "Sort", "1", "", {}},
        {4, "Group", "5", "", {"SET COPIES=5"}},
        {4, "None", "1", "", {}},
        {0, "Sort", "3", "", {}},
        {3, "Sort", "3", "", {}},
        {1, "Sort", "3", "ZAD", {"SET ZADCOPIES=3"}},
        {1, "RotatedSort", "3", "ZAD", {"SET ZADCOPIES=3"}},
        {1, "Group", "3", "ZAD", {"SET COPIES=3"}},
        {1, "None", "3", "ZAD", {}},
        {2, "Sort", "3", "ZAD", {}},
        {2, "Group", "3", "ZAD", {}},
        {1, "None", "3", "zad", {}},
    };
    for (const CopiesCase& c : cases) {
        Earlier earlier;
        earlier.drvType = c.drvType;
        earlier.collate = c.collate;
        earlier.modelNumber = c.modelNumber;
        // Both starts are picked, so a row also fails when the wrong one of the two commands is
        // written, or both of them.
        EXPECT_EQ(pick(block({{"NumberOfCopies", c.copies}}, earlier), {"SET COPIES", "SET ZADCOPIES"}),
                  c.lines)
            << c.drvType << " " << c.collate << " " << c.copies << " " << c.modelNumber;
    }
}

// One row for the line tests. An empty lines list is a claim too: none of the picked starts may
// occur in the block.
struct LinesCase {
    const char* what;
    Settings settings;
    Lines lines;
};

// Adds a table runner to the block helper, so that a test states just its rows and the line starts
// it cares about.
class PJLDeviceLinesTest : public PJLDeviceOptionsTest {
protected:
    // The starts apply to all rows of a call, and so does earlier; rows that need another driver
    // type or collate go into a call of their own. Lines are compared in the order written, which
    // lets a row check order as well as content.
    void expect(const std::vector<LinesCase>& cases, const std::vector<std::string_view>& starts,
                const Earlier& earlier = {}) {
        for (const LinesCase& c : cases)
            EXPECT_EQ(pick(block(c.settings, earlier), starts), c.lines) << c.what;
    }
};

TEST_F(PJLDeviceLinesTest, JobValuesAndTheirDefaults) {
    // The resolution setting is a name, not a number: "_1200dpi" must come out as 1200.
    expect(
        {
            {"the defaults",
             {},
             {"SET SC=5", "SET CHARCODE=1252", "SET RESOLUTIONDPI=600", "SET NUPCOUNTER=1"}},
            {"the job's",
             {{"JobSC", 3}, {"JobCharCode", 932}, {"Resolution", "_1200dpi"}, {"NupCounter", "4"}},
             {"SET SC=3", "SET CHARCODE=932", "SET RESOLUTIONDPI=1200", "SET NUPCOUNTER=4"}},
        },
        {"SET SC", "SET CHARCODE", "SET RESOLUTIONDPI", "SET NUPCOUNTER"});
    // The version is appended to the comment, so without a comment there is no line.
    // orvelle.pdc.version wins over orvelle.driver.version, and with neither the version reads 0.
    // Carriage return and line feed are dropped from the comment, which keeps "@PJL SET COPIES=9"
    // inside the comment line instead of starting a command.
    expect(
        {
            {"no comment, no version line", {{"orvelle.driver.version", "1.2.3"}}, {}},
            {"the driver's version",
             {{"orvelle.driver.version", "1.2.3"}, {"ePTKWJobComment", "Quarterly"}},
             {"COMMENT VERSION=Quarterly 1.2.3"}},
            {"the configuration's version first",
             {{"orvelle.driver.version", "1.2.3"}, {"orvelle.pdc.version", "7.0"}, {"ePTKWJobComment", "Q"}},
             {"COMMENT VERSION=Q 7.0"}},
            {"no version at all", {{"ePTKWJobComment", "Q"}}, {"COMMENT VERSION=Q 0"}},
            {"a comment holding a command",
             {{"ePTKWJobComment", "Q\r\n@PJL SET COPIES=9"}, {"orvelle.driver.version", "1"}},
             {"COMMENT VERSION=Q@PJL SET COPIES=9 1"}},
        },
        {"COMMENT VERSION"});
    // Picks both starts to fix that the location ID comes before HSP. The ID here has eight
    // digits, too few for a check value, hence 0000.
    expect(
        {
            {"location ID before the pattern",
             {{"SubmissionLocationID", "0123-4567"}, {"HspOn", "On"}},
             {"SET LOCATIONID=0123-4567", "SET HSP=0000"}},
            {"no location ID", {}, {"SET HSP=0"}},
        },
        {"SET LOCATIONID", "SET HSP"});
}

TEST_F(PJLDeviceLinesTest, TheSecurityPatternCheckValue) {
    // The expected value agrees with adding the four groups digit by digit and keeping the last
    // hex digit of each sum. First digits: 0 + 4 + 8 + 12 = 24, hex 18, gives 8; second: 1 + 5 + 9
    // + 13 = 28, hex 1C, gives C; then 32 gives 0 and 36 gives 4. With X counted as 0 the first
    // sum is 20, hex 14, so 4C04. Fewer than 16 digits give 0000, while a plain 0 means off or an
    // empty ID.
    expect(
        {
            {"grouped ID",
             {{"HspOn", "On"}, {"SubmissionLocationID", "0123-4567-89AB-CDEF"}},
             {"SET HSP=8C04"}},
            {"the same without dashes",
             {{"HspOn", "On"}, {"SubmissionLocationID", "0123456789ABCDEF"}},
             {"SET HSP=8C04"}},
            {"lower-case digits",
             {{"HspOn", "On"}, {"SubmissionLocationID", "0123456789abcdef"}},
             {"SET HSP=8C04"}},
            {"only the first 16 count",
             {{"HspOn", "On"}, {"SubmissionLocationID", "0123456789ABCDEFFFFF"}},
             {"SET HSP=8C04"}},
            {"other characters count 0",
             {{"HspOn", "On"}, {"SubmissionLocationID", "0123-X567-89AB-CDEF"}},
             {"SET HSP=4C04"}},
            {"a short ID",
             {{"HspOn", "On"}, {"SubmissionLocationID", "0123-4567-89AB-CDE"}},
             {"SET HSP=0000"}},
            {"on without an ID: it reads 0", {{"HspOn", "On"}}, {"SET HSP=0000"}},
            {"on with an empty ID", {{"HspOn", "On"}, {"SubmissionLocationID", ""}}, {"SET HSP=0"}},
            {"\"on\" is not \"On\"",
             {{"HspOn", "on"}, {"SubmissionLocationID", "0123-4567-89AB-CDEF"}},
             {"SET HSP=0"}},
            {"off", {{"SubmissionLocationID", "0123-4567-89AB-CDEF"}}, {"SET HSP=0"}},
        },
        {"SET HSP"});
}

TEST_F(PJLDeviceLinesTest, ScheduleBoxLdapAndRedSeal) {
    const Settings schedule = {{"SchedulePrintDate", "2026/03/05"}, {"SchedulePrintTime", "08:00"}};
    // The same settings run twice, with and without this flag, to show that the flag decides.
    Earlier scheduled;
    scheduled.scheduled = true;
    expect({{"scheduled", schedule, {"SET SCHEDULETIME=2026/03/05 08:00"}}}, {"SET SCHEDULETIME"}, scheduled);
    expect({{"not scheduled", schedule, {}}}, {"SET SCHEDULETIME"});

    // The box number is padded to three digits, 7 to 007. The row lists the copies first because
    // they must precede the box lines.
    expect({{"a box job, after the copies",
             {{"PrintJob", "Stowage"},
              {"stowageBoxNumber", "7"},
              {"stowageBoxName", "Team"},
              {"NumberOfCopies", 2}},
             {"SET COPIES=2", "SET BOX=ON", "SET BOXNUMBER=007"}}},
           {"SET COPIES", "SET BOX=", "SET BOXNUMBER"}, [] {
               Earlier e;
               // Needed for the copies line to exist at all: under driver type 1 the default
               // collate "None" would leave it out, and the order could not be checked.
               e.collate = "Sort";
               return e;
           }());

    // The two properties JobCharCode and JobCharcode differ in one letter's case and are given
    // different code pages. The three UTF-8 bytes come out as 8E 52, their form in code page 932,
    // so the first one is used. An unknown code page converts the name to nothing, and the line is
    // then left out instead of being written empty.
    expect(
        {
            {"an LDAP server",
             {{"UserAuthenticationType", "LDAP"}, {"LDAP", "ldap.example.org"}},
             {"SET LDAPSERVER=ldap.example.org"}},
            {"in the code page of \"JobCharCode\"",
             {{"UserAuthenticationType", "LDAP"},
              {"LDAP", "\xE5\xB1\xB1"},
              {"JobCharCode", 932},
              {"JobCharcode", 1252}},
             {"SET LDAPSERVER=\x8E\x52"}},
            {"no server", {{"UserAuthenticationType", "LDAP"}}, {}},
            {"a server that converts to nothing",
             {{"UserAuthenticationType", "LDAP"}, {"LDAP", "ldap"}, {"JobCharCode", 12345}},
             {}},
            {"another authentication", {{"UserAuthenticationType", "Device"}, {"LDAP", "ldap"}}, {}},
        },
        {"SET LDAPSERVER"});

    // Whether the line appears depends on the profile settings, and its value on the red seal
    // ones. Custom RGB suppresses it just when the quality type is "Advanced"; under "General" it
    // stays. RedSealModeSupport "False" does not remove the line but turns "True" into OFF.
    expect(
        {
            {"no profile setting", {{"RedSealMode", "True"}}, {"SET REDSEAL=ON"}},
            {"printer profiles",
             {{"ImageQualityType", "Advanced"},
              {"AdvancedProfile", "srcprinterprofiles"},
              {"RedSealMode", "True"}},
             {"SET REDSEAL=ON"}},
            {"advanced custom RGB",
             {{"ImageQualityType", "Advanced"},
              {"AdvancedProfile", "customizedrgbprofile"},
              {"RedSealMode", "True"}},
             {}},
            {"general custom RGB",
             {{"ImageQualityType", "General"},
              {"AdvancedProfile", "customizedrgbprofile"},
              {"RedSealMode", "False"}},
             {"SET REDSEAL=OFF"}},
            {"another profile", {{"AdvancedProfile", "other"}, {"RedSealMode", "True"}}, {}},
            {"no red seal setting: \"0\", which the template lacks", {}, {}},
            {"red seal the model lacks",
             {{"RedSealMode", "True"}, {"RedSealModeSupport", "False"}},
             {"SET REDSEAL=OFF"}},
        },
        {"SET REDSEAL"});
}

TEST_F(PJLDeviceLinesTest, DeviceSpecificLines) {
    // The start "SET PROJECTCODE" also matches PROJECTCODEEX, so one pick covers the plain and the
    // encrypted form and would show both if both were written. CvNModel must be exactly "True";
    // "true" gives no line.
    expect(
        {
            {"project code for the CvN family",
             {{"CvNModel", "True"}, {"ProjectCode", "P7"}},
             {"SET PROJECTCODE=P7"}},
            {"scrambled",
             {{"CvNModel", "True"}, {"ProjectCode", "abc"}, {"EncryptionEnabled", true}},
             {"SET PROJECTCODEEX=e9ffd9ffc9ff"}},
            {"not for others", {{"CvNModel", "true"}, {"ProjectCode", "P7"}}, {}},
        },
        {"SET PROJECTCODE"});
    // The setting is compared as the text "True": a boolean true does not count and gives OFF.
    expect(
        {
            {"extended area", {{"ExtendPrintArea", "True"}}, {"SET EDGETOEDGE=ON"}},
            {"not extended", {{"ExtendPrintArea", true}}, {"SET EDGETOEDGE=OFF"}},
        },
        {"SET EDGETOEDGE"});
    // The line needs the support setting as the text "True" and a duplex setting other than
    // "None". A missing duplex setting passes that test, so the line appears, with OFF because no
    // adjustment was asked for.
    expect(
        {
            {"no duplex setting counts as not \"None\"",
             {{"EnableDuplexAdjustmentSupport", "True"}},
             {"SET DUPLEXADJUST=OFF"}},
            {"adjusted",
             {{"EnableDuplexAdjustmentSupport", "True"},
              {"_2SidePrinting", "LongEdge"},
              {"DuplexAdjustment", "True"}},
             {"SET DUPLEXADJUST=ON"}},
            {"one-sided", {{"EnableDuplexAdjustmentSupport", "True"}, {"_2SidePrinting", "None"}}, {}},
            {"not supported", {{"EnableDuplexAdjustmentSupport", true}, {"_2SidePrinting", "LongEdge"}}, {}},
        },
        {"SET DUPLEXADJUST"});
    // For this model the line is written even without a TonerMode, with BLACK as its value. The
    // model is taken from ModelSelection; the GalwynModel setting has no influence.
    expect(
        {
            {"Galwyn: black", {{"ModelSelection", "Galwyn"}}, {"SET TONERMODE=BLACK"}},
            {"Galwyn: erasable",
             {{"ModelSelection", "Galwyn"}, {"TonerMode", "Erasable"}},
             {"SET TONERMODE=ERASABLE"}},
            {"other models: none", {{"ModelSelection", "Brevan"}, {"TonerMode", "Erasable"}}, {}},
            {"the Galwyn flag is no model", {{"GalwynModel", "True"}}, {}},
        },
        {"SET TONERMODE"});
}

TEST_F(PJLDeviceLinesTest, TheApplicationName) {
    Earlier japanese;
    japanese.nameCodePage = 932;
    // The name stands in double quotes, so a quote inside it would end the text early and is
    // written as an apostrophe. Carriage return, line feed and the escape character are removed,
    // while the printable rest, such as %-12345X, stays. The 300-character name shows that no
    // length limit is applied.
    expect({{"no name: the text of nothing", {}, {"SET APPNAME=\"0\""}},
            {"a quote inside becomes an apostrophe",
             {{"AppName", "Word \"draft\""}},
             {"SET APPNAME=\"Word 'draft'\""}},
            {"line ends and the universal exit cannot break out",
             {{"AppName", "App\r\n@PJL SET COPIES=9\x1B%-12345X"}},
             {"SET APPNAME=\"App@PJL SET COPIES=9%-12345X\""}},
            {"a long name stays whole",
             {{"AppName", std::string(300, 'a')}},
             {"SET APPNAME=\"" + std::string(300, 'a') + "\""}}},
           {"SET APPNAME"});
    // The two code pages are set against each other: the name comes out in 932, from nameCodePage,
    // although JobCharCode says 1252.
    expect({{"in the names' code page",
             {{"AppName", "\xE5\xB1\xB1"}, {"JobCharCode", 1252}},
             {"SET APPNAME=\"\x8E\x52\""}}},
           {"SET APPNAME"}, japanese);
}

TEST_F(PJLDeviceLinesTest, TheBlockInOrder) {
    // Driver type 2 writes the copies because there are 2 of them, and the schedule flag lets the
    // date and time through, so both lines take part in the order.
    Earlier earlier;
    earlier.drvType = 2;
    earlier.collate = "Sort";
    earlier.scheduled = true;
    // Turns on nearly every optional line at once and compares the whole text, so a line that is
    // added, lost or moved fails here. Some values come from what is not set: BOXPASSWORD is 0
    // without a password, DUPLEXADJUST is OFF without an adjustment, and TONERMODE is BLACK
    // without a toner mode.
    EXPECT_EQ(block({{"NumberOfCopies", 2},
                     {"JobSC", 4},
                     {"ePTKWJobComment", "Q"},
                     {"orvelle.driver.version", "2.1"},
                     {"JobCharCode", 1252},
                     {"SubmissionLocationID", "0123-4567-89AB-CDEF"},
                     {"HspOn", "On"},
                     {"SchedulePrintDate", "2026/03/05"},
                     {"SchedulePrintTime", "08:00"},
                     {"PrintJob", "Stowage"},
                     {"stowageBoxNumber", "7"},
                     {"stowageBoxName", "Team"},
                     {"stowageBoxFolder", "Q1"},
                     {"UserAuthenticationType", "LDAP"},
                     {"LDAP", "ldap1"},
                     {"RedSealMode", "True"},
                     {"CvNModel", "True"},
                     {"ProjectCode", "P7"},
                     {"ExtendPrintArea", "True"},
                     {"EnableDuplexAdjustmentSupport", "True"},
                     {"AppName", "Editor"},
                     {"ModelSelection", "Galwyn"}},
                    earlier),
              "@PJL SET SC=4\n"
              "@PJL COMMENT VERSION=Q 2.1\n"
              "@PJL SET CHARCODE=1252\n"
              "@PJL SET RESOLUTIONDPI=600\n"
              "@PJL SET LOCATIONID=0123-4567-89AB-CDEF\n"
              "@PJL SET HSP=8C04\n"
              "@PJL SET NUPCOUNTER=1\n"
              "@PJL SET COPIES=2\n"
              "@PJL SET SCHEDULETIME=2026/03/05 08:00\n"
              "@PJL SET BOX=ON\n"
              "@PJL SET BOXNUMBER=007\n"
              "@PJL SET BOXNAME=Team\n"
              "@PJL SET BOXFOLDER=Q1\n"
              "@PJL SET BOXPASSWORD=0\n"
              "@PJL SET LDAPSERVER=ldap1\n"
              "@PJL SET REDSEAL=ON\n"
              "@PJL SET PROJECTCODE=P7\n"
              "@PJL SET EDGETOEDGE=ON\n"
              "@PJL SET DUPLEXADJUST=OFF\n"
              "@PJL SET APPNAME=\"Editor\"\n"
              "@PJL SET TONERMODE=BLACK\n");
}

} // namespace
