#include "pdlsupport/PJLWriter.h"

#include "core/Scramble.h"
#include "kvtc/snmp/ComplementHexEncode.h"
#include "qvplatform/Identity.h"
#include "tests/support/OpenPJLWriter.h"
#include "tests/support/PJLEntriesTest.h"
#include "tests/support/PJLLines.h"
#include "tests/support/RecordingStream.h"
#include "core/SpoolSSWrapper.h"
#include "core/TextConv.h"
#include "pdlsupport/UnicastSpoolerOStream.h"
#include "properties/SecretSettings.h"
#include "tests/support/SpooledPJLJob.h"
#include "testing/SpoolerFixture.h"
#include "testing/CaptureLogger.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Qvist;
using DrvTesting::jobWith;
using DrvTesting::OpenPJLWriter;
using DrvTesting::pick;
using DrvTesting::RecordingStream;
using DrvTesting::Settings;
using Lines = std::vector<std::string>;

class PJLSecretLinesTest : public DrvTesting::PJLEntriesTest {
protected:
    void TearDown() override {
        QvPlatform::CodePages::reset();
        Services::Logger::setInstance(nullptr);
    }

    using Section = void (OpenPJLWriter::*)(const SmartPtr<OutputStream>&, const OpenPJLWriter::Job&);
    std::string written(Section section, const Settings& settings) {
        SmartPtr<RecordingStream> out(new RecordingStream);
        ((*writer).*section)(out, jobWith(settings));
        return out->bytes;
    }
};

struct SecretCase {
    const char* what;
    Settings settings;
    std::string written;
};

TEST_F(PJLSecretLinesTest, ThePrivatePrintPasswordInTheFormTheDeviceReads) {
    const Settings scrambled = {{"EncryptionEnabled", true}};
    const auto with = DrvTesting::joined;
    const Settings wide = {{"ExtendCharsforPassword", "True"}};
    const std::vector<SecretCase> cases = {
        {"scrambled, stored wide: UTF-8 scramble, 4 + 2n characters",
         with(with(scrambled, wide), {{"PrivatePrintPassword", encryptUTF16(L"abc")}}),
         "@PJL SET PRIVATEPASSWORDEX=ffffe9d9c9\n"},
        {"scrambled, stored narrow: unchanged", with(scrambled, {{"PrivatePrintPassword", Encrypt("abc")}}),
         "@PJL SET PRIVATEPASSWORDEX=e9ffd9ffc9ff\n"},
        {"clear, stored wide: in the job's code page",
         with(wide, {{"PrivatePrintPassword", encryptUTF16(L"abc")}, {"JobCharCode", 1252}}),
         "@PJL SET PRIVATEPASSWORD=abc\n"},
        {"clear, stored wide, double-byte code page",
         with(wide, {{"PrivatePrintPassword", encryptUTF16(L"\u5C71")}, {"JobCharCode", 932}}),
         "@PJL SET PRIVATEPASSWORD=\x8E\x52\n"},
        {"clear, stored wide, a character outside the code page",
         with(wide, {{"PrivatePrintPassword", encryptUTF16(L"a\u5C71")}, {"JobCharCode", 1252}}),
         "@PJL SET PRIVATEPASSWORD=a?\n"},
        {"clear, stored wide, an unknown code page",
         with(wide, {{"PrivatePrintPassword", encryptUTF16(L"abc")}, {"JobCharCode", 12345}}),
         "@PJL SET PRIVATEPASSWORD=\n"},
        {"clear, stored narrow: the password's bytes",
         {{"PrivatePrintPassword", Encrypt("p\xC3\xA4ss")}},
         "@PJL SET PRIVATEPASSWORD=p\xC3\xA4ss\n"},
        {"\"true\" in lower case keeps the narrow form",
         with(scrambled, {{"ExtendCharsforPassword", "true"}, {"PrivatePrintPassword", Encrypt("abc")}}),
         "@PJL SET PRIVATEPASSWORDEX=e9ffd9ffc9ff\n"},
        {"empty, scrambled", with(scrambled, {{"PrivatePrintPassword", ""}}),
         "@PJL SET PRIVATEPASSWORDEX=\n"},
        {"empty, clear", {{"PrivatePrintPassword", ""}}, "@PJL SET PRIVATEPASSWORD=\n"},
        {"empty, clear wide", with(wide, {{"PrivatePrintPassword", ""}}), "@PJL SET PRIVATEPASSWORD=\n"},
        {"absent, scrambled narrow: the text of nothing", scrambled, "@PJL SET PRIVATEPASSWORDEX=0\n"},
        {"absent, scrambled wide", with(scrambled, wide), "@PJL SET PRIVATEPASSWORDEX=\n"},
        {"absent, clear", {}, "@PJL SET PRIVATEPASSWORD=\n"},
        {"a clear password holding a line end stays on its line",
         {{"PrivatePrintPassword", Encrypt("12\n@PJL SET HOLD=OFF")}},
         "@PJL SET PRIVATEPASSWORD=12@PJL SET HOLD=OFF\n"},
    };
    for (const SecretCase& c : cases)
        EXPECT_EQ(written(&OpenPJLWriter::writePrivatePrint, c.settings), c.written) << c.what;
}

TEST_F(PJLSecretLinesTest, DepartmentAndProjectCodes) {
    struct Writer {
        Section section;
        const char* property;
        const char* clear;
        const char* scrambled;
    };
    const Writer writers[] = {
        {&OpenPJLWriter::writeDepartmentCode, "DepartmentCode", "SET DEPTCODE=", "SET DEPTCODEEX="},
        {&OpenPJLWriter::writeProjectCode, "ProjectCode", "SET PROJECTCODE=", "SET PROJECTCODEEX="},
    };
    struct CodeCase {
        const char* what;
        std::optional<PropertyValue> code;
        std::string clear;     // value of the clear entry without scrambling
        bool scrambledEntry;   // with scrambling, the scrambled entry (else the clear one, no value)
        std::string scrambled; // its value
    };
    const std::vector<CodeCase> cases = {
        {"three characters", PropertyValue("abc"), "abc", true, "e9ffd9ffc9ff"},
        {"a number", PropertyValue(42), "42", true, complementHexEncode("42")},
        {"-1 is no code", PropertyValue("-1"), "", false, ""},
        {"empty is no code", PropertyValue(""), "", false, ""},
        {"absent is no code", std::nullopt, "", false, ""},
    };
    for (const Writer& w : writers)
        for (const CodeCase& c : cases) {
            Settings settings;
            if (c.code)
                settings.push_back({w.property, *c.code});
            EXPECT_EQ(written(w.section, settings), "@PJL " + std::string(w.clear) + c.clear + "\n")
                << w.property << ": " << c.what;
            settings.push_back({"EncryptionEnabled", "True"});
            EXPECT_EQ(written(w.section, settings),
                      "@PJL " + std::string(c.scrambledEntry ? w.scrambled : w.clear) + c.scrambled + "\n")
                << w.property << " scrambled: " << c.what;
        }
    // Four characters per byte, and the same form as the framework's scramble.
    EXPECT_EQ(complementHexEncode("abc"), "e9ffd9ffc9ff");
    EXPECT_EQ(complementHexEncode(""), "");
    EXPECT_EQ(complementHexEncode(std::string("\x00\xFF", 2)), "ffff00ff");
}

TEST_F(PJLSecretLinesTest, TheBoxLines) {
    const Settings box = {{"PrintJob", "Stowage"},
                          {"stowageBoxNumber", "7"},
                          {"stowageBoxName", "Team"},
                          {"stowageBoxFolder", "Q1"},
                          {"stowageBoxPassword", ""}};
    auto with = [&box](const Settings& more) { return DrvTesting::joined(box, more); };
    const Lines team = {"SET BOX=ON", "SET BOXNUMBER=007", "SET BOXNAME=Team", "SET BOXFOLDER=Q1"};
    auto teamWith = [&team](const std::string& line) {
        Lines lines = team;
        lines.push_back(line);
        return lines;
    };
    struct BoxCase {
        const char* what;
        Settings settings;
        Lines lines;
    };
    const std::vector<BoxCase> cases = {
        {"a box job", box, team},
        {"12 gives 012",
         with({{"stowageBoxNumber", 12}}),
         {"SET BOX=ON", "SET BOXNUMBER=012", "SET BOXNAME=Team", "SET BOXFOLDER=Q1"}},
        {"1234 stays",
         with({{"stowageBoxNumber", "1234"}}),
         {"SET BOX=ON", "SET BOXNUMBER=1234", "SET BOXNAME=Team", "SET BOXFOLDER=Q1"}},
        {"the public box: a name line without its value",
         with({{"stowageBoxNumber", "0"}, {"stowageBoxName", "Public Box"}}),
         {"SET BOX=ON", "SET BOXNUMBER=000", "SET BOXNAME=", "SET BOXFOLDER=Q1"}},
        {"box 0 of another name",
         with({{"stowageBoxNumber", "0"}}),
         {"SET BOX=ON", "SET BOXNUMBER=000", "SET BOXNAME=Team", "SET BOXFOLDER=Q1"}},
        {"no name: no name line",
         with({{"stowageBoxNumber", "5"}, {"stowageBoxName", ""}}),
         {"SET BOX=ON", "SET BOXNUMBER=005", "SET BOXFOLDER=Q1"}},
        {"no name and no number: nothing at all",
         with({{"stowageBoxNumber", ""}, {"stowageBoxName", ""}}),
         {}},
        {"the folder line always",
         with({{"stowageBoxFolder", ""}}),
         {"SET BOX=ON", "SET BOXNUMBER=007", "SET BOXNAME=Team", "SET BOXFOLDER="}},
        {"settings the job lacks read as 0",
         {{"PrintJob", "Stowage"}},
         {"SET BOX=ON", "SET BOXNUMBER=000", "SET BOXNAME=0", "SET BOXFOLDER=0", "SET BOXPASSWORD=0"}},
        {"a multiple job kept in a box", with({{"PrintJob", "Multiple"}, {"MultiPrintJobStowage", true}}),
         team},
        {"a multiple job not kept", with({{"PrintJob", "Multiple"}, {"MultiPrintJobStowage", false}}), {}},
        {"a box job whatever the multiple-job flag", with({{"MultiPrintJobStowage", false}}), team},
        {"another kind of job", with({{"PrintJob", "Normal"}}), {}},
        {"no kind", {{"stowageBoxNumber", "7"}, {"stowageBoxName", "Team"}}, {}},
        {"a name holding a command stays on its line",
         with({{"stowageBoxName", "Team\n@PJL SET HOLD=OFF"}}),
         {"SET BOX=ON", "SET BOXNUMBER=007", "SET BOXNAME=Team@PJL SET HOLD=OFF", "SET BOXFOLDER=Q1"}},

        {"scrambled, stored wide",
         with({{"EncryptionEnabled", true},
               {"ExtendCharsforPassword", "True"},
               {"stowageBoxPassword", encryptUTF16(L"abc")}}),
         teamWith("SET BOXPASSWORDEX=ffffe9d9c9")},
        {"scrambled, stored narrow",
         with({{"EncryptionEnabled", true}, {"stowageBoxPassword", Encrypt("abc")}}),
         teamWith("SET BOXPASSWORDEX=e9ffd9ffc9ff")},
        {"clear, wide: the ANSI code page",
         with({{"ExtendCharsforPassword", "True"}, {"stowageBoxPassword", "p\xC3\xA4ss"}}),
         teamWith("SET BOXPASSWORD=p\xE4ss")},
        {"clear, narrow: UTF-8", with({{"stowageBoxPassword", "p\xC3\xA4ss"}}),
         teamWith("SET BOXPASSWORD=p\xC3\xA4ss")},
        {"an empty password: no line", with({{"stowageBoxPassword", ""}, {"EncryptionEnabled", true}}), team},
        {"absent, scrambled wide: nothing decodes",
         {{"PrintJob", "Stowage"}, {"EncryptionEnabled", true}, {"ExtendCharsforPassword", "True"}},
         {"SET BOX=ON", "SET BOXNUMBER=000", "SET BOXNAME=0", "SET BOXFOLDER=0", "SET BOXPASSWORDEX="}},
    };
    for (const BoxCase& c : cases)
        EXPECT_EQ(pick(written(&OpenPJLWriter::writeBoxInfo, c.settings), {""}), c.lines) << c.what;
}

TEST_F(PJLSecretLinesTest, BoxNameAndFolderFollowTheJobAndTheClearPasswordTheSystem) {
    QvPlatform::CodePages::setACP(1250);
    const Settings settings = {
        {"PrintJob", "Stowage"},
        {"stowageBoxNumber", "3"},
        {"stowageBoxName", "\xE5\xB1\xB1"},           // one character, 932 has it
        {"stowageBoxFolder", "\xC5\x82\xE5\xB1\xB1"}, // one that only 1250 has, then it
        {"JobCharCode", 932},
        {"ExtendCharsforPassword", "True"},
        {"stowageBoxPassword", "\xC5\x82"}};
    EXPECT_EQ(pick(written(&OpenPJLWriter::writeBoxInfo, settings), {""}),
              (Lines{"SET BOX=ON", "SET BOXNUMBER=003", "SET BOXNAME=\x8E\x52", "SET BOXFOLDER=?\x8E\x52",
                     "SET BOXPASSWORD=\xB3"}));
}

// A whole job through a spooler stream with the process logger at every level: the job's
// printer data carries the secrets as the device reads them, and the log none of them.
class PJLSecretsAndTheLogTest : public QvTesting::SpoolerFixture {
protected:
    void TearDown() override { Services::Logger::setInstance(nullptr); }

    std::string spooledJob(const Settings& settings) {
        DrvTesting::PJLJobSetup job;
        job.job = settings;
        return DrvTesting::spoolPJLJob(job);
    }
};

TEST_F(PJLSecretsAndTheLogTest, NoSecretReachesTheLog) {
    SmartPtr<QvTesting::CaptureLogger> log = QvTesting::CaptureLogger::install("");
    log->setLogLevel(-1);
    const std::vector<std::string> secrets = {"Pr1vate", "Auth3nt", "Dept4711", "Proj0815", "B0xPass"};
    // Each secret in every form it could take: clear, scrambled narrow, wide and over UTF-8.
    auto forms = [](const std::string& secret) {
        return std::vector<std::string>{secret, Encrypt(secret), encryptUTF16(widen(secret)),
                                        encryptUTF8(secret), complementHexEncode(secret)};
    };
    const Settings common = {{"UseUserAuthentication", true}, {"DepartmentCode", "Dept4711"},
                             {"ProjectCode", "Proj0815"},     {"CvNModel", "True"},
                             {"PrintJob", "Multiple"},        {"MultiPrintJobType", "PrivatePrint"},
                             {"MultiPrintJobStowage", true},  {"stowageBoxNumber", "4"},
                             {"stowageBoxName", "Team"}};
    struct Run {
        const char* what;
        Settings settings;
    };
    const std::vector<Run> runs = {
        {"clear, a password holding a line end",
         {{"UserAuthenticationPwd", "Auth3nt"},
          {"PrivatePrintPassword", Encrypt("Pr1vate\n")},
          {"stowageBoxPassword", "B0xPass"}}},
        {"scrambled, stored wide",
         {{"EncryptionEnabled", true},
          {"ExtendCharsforPassword", "True"},
          {"UserAuthenticationPwd", encryptUTF16(L"Auth3nt")},
          {"PrivatePrintPassword", encryptUTF16(L"Pr1vate")},
          {"stowageBoxPassword", encryptUTF16(L"B0xPass")}}},
    };
    for (const Run& run : runs) {
        log->clear();
        const std::string job = spooledJob(DrvTesting::joined(common, run.settings));
        EXPECT_NE(job.find("@PJL SET PRIVATEPASSWORD"), std::string::npos) << run.what;
        EXPECT_NE(job.find("@PJL SET DEPTCODE"), std::string::npos) << run.what;
        const std::string logged = log->text();
        for (const std::string& secret : secrets)
            for (const std::string& form : forms(secret))
                EXPECT_EQ(logged.find(form), std::string::npos)
                    << run.what << ": " << secret << " as " << form;
        EXPECT_EQ(logged.find("@PJL"), std::string::npos) << run.what;
    }
    // The clear password that lost its line end was named by its entry alone.
    log->clear();
    spooledJob({{"PrintJob", "Private"}, {"PrivatePrintPassword", Encrypt("Pr1vate\n")}});
    EXPECT_EQ(log->count("PJL PrivatePrint: control codes or quotes were taken out of the value"), 1u);
}

// The settings the writer sends as secrets are those every log dump masks.
TEST(PJLSecretSettings, EverySecretTheWriterSendsIsMaskedInTheLogs) {
    for (const char* name : {"PrivatePrintPassword", "stowageBoxPassword", "UserAuthenticationPwd", "DepartmentCode",
                             "ProjectCode", "solutions.fax.deptcode"})
        EXPECT_TRUE(isSecretSetting(name)) << name;
}

} // namespace
