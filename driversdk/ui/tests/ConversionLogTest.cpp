// The debug copies of the conversions' documents: written only with the "ptprovider" bit, into
// the folder the environment gives, one new file per call, with no snapshot or password text.
#include "ConversionLog.h"

#include "core/TextConv.h"
#include "qvplatform/Identity.h"
#include "qvplatform/Paths.h"
#include "testing/CaptureLogger.h"
#include "testing/Golden.h"
#include "testing/PlatformRoot.h"

#include <processenv.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace Qvist;
namespace fs = std::filesystem;

namespace {

// Moves on by one character after a match, so overlapping matches count. A run of nine asterisks
// holds the eight-asterisk mask twice, which means the exact counts in the tests also fix the
// length of the mask.
size_t occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// A ticket with a DEVMODE snapshot, a password parameter and an ordinary one.
const char* const kTicket =
    "<psf:PrintTicket "
    "xmlns:psf=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework\" "
    "xmlns:ns0000=\"urn:qvist:printschema:private\" version=\"1\">"
    "<psf:ParameterInit name=\"ns0000:PageDevmodeSnapshot\"><psf:Value>UVZTVGRldm1vZGU=</psf:Value>"
    "</psf:ParameterInit>"
    "<psf:ParameterInit "
    "name=\"ns0000:JobPrivatePrintPassword\"><psf:Value>4711</psf:Value></psf:ParameterInit>"
    "<psf:ParameterInit name=\"ns0000:JobNickName\"><psf:Value>Maren</psf:Value></psf:ParameterInit>"
    "</psf:PrintTicket>";

// Points the user profile at a folder under the test's own root and puts the real environment back
// afterwards, since the variables belong to the whole process.
class ConversionLog : public ::testing::Test {
protected:
    void SetUp() override {
        log = QvTesting::CaptureLogger::install("error|warning|ptprovider");
        // Saved before USERPROFILE is overwritten below; the other order would store the test's
        // value as the original.
        for (const wchar_t* name : {L"USERPROFILE", L"TMP", L"TEMP"})
            saved.emplace_back(name, variable(name));
        setVariable(L"USERPROFILE", L"C:\\Users\\user");
        fs::create_directories(host(L"C:\\Users\\user\\KESTROVA"));
    }
    void TearDown() override {
        for (const auto& [name, value] : saved)
            setVariable(name, value);
        Services::Logger::setInstance(nullptr);
    }

    static std::wstring variable(const wchar_t* name) {
        wchar_t buffer[1024] = {};
        // For a value that does not fit, the call returns the size it needs, 1024 or more, and the
        // buffer is not used. Such a value reads as empty, and so does a variable that is not set.
        const DWORD length = GetEnvironmentVariableW(name, buffer, 1024);
        return std::wstring(buffer, length < 1024 ? length : 0);
    }
    static void setVariable(const wchar_t* name, const std::wstring& value) {
        SetEnvironmentVariableW(name, value.c_str());
    }
    static std::string host(const std::wstring& windowsPath) {
        return QvPlatform::Paths::toHost(windowsPath);
    }

    // The log files in the folder.
    static std::set<std::string> logsIn(const std::wstring& folder) {
        std::set<std::string> names;
        // A folder that does not exist counts as one without logs, because the directory iterator
        // would throw on it.
        if (fs::exists(host(folder)))
            for (const auto& file : fs::directory_iterator(host(folder)))
                if (file.path().extension() == ".log")
                    names.insert(file.path().filename().string());
        return names;
    }

    Qvist::SmartPtr<QvTesting::CaptureLogger> log;
    // The names are kept as plain pointers, which is enough because they are string literals.
    std::vector<std::pair<const wchar_t*, std::wstring>> saved;
};

// Errors and warnings stay on, so it is the missing bit that stops the copy and not a silent
// logger.
TEST_F(ConversionLog, WritesNothingWithoutThePtProviderBit) {
    log->setLogLevel(Services::Logger::kError | Services::Logger::kWarning);
    EXPECT_EQ(writeConversionLog(Conversion::TicketToDevmode, kTicket), L"");
    EXPECT_TRUE(logsIn(L"C:\\Users\\user\\KESTROVA").empty());
}

// A profile that is set decides alone: when its KESTROVA folder is missing nothing is written,
// although TMP is there. TMP and then TEMP come into play when the profile is empty.
TEST_F(ConversionLog, PicksTheFolderFromTheEnvironment) {
    struct Case {
        const char* name;
        std::wstring profile;
        std::wstring tmp;
        std::wstring temp;
        bool kestrova;       // the profile's KESTROVA folder exists
        std::wstring folder; // where the file lands; empty for none
    };
    const Case cases[] = {
        {"the profile's folder", L"C:\\Users\\user", L"C:\\tmp", L"C:\\temp", true,
         L"C:\\Users\\user\\KESTROVA"},
        {"its folder missing", L"C:\\Users\\user", L"C:\\tmp", L"C:\\temp", false, L""},
        {"no profile", L"", L"C:\\tmp", L"C:\\temp", true, L"C:\\tmp"},
        {"no profile nor TMP", L"", L"", L"C:\\temp", true, L"C:\\temp"},
        {"none of the three", L"", L"", L"", true, L""},
    };
    fs::create_directories(host(L"C:\\tmp"));
    fs::create_directories(host(L"C:\\temp"));
    for (const Case& c : cases) {
        // Rebuilds the starting state, so that a case without the folder does not find the one an
        // earlier case left.
        fs::remove_all(host(L"C:\\Users\\user\\KESTROVA"));
        if (c.kestrova)
            fs::create_directories(host(L"C:\\Users\\user\\KESTROVA"));
        // Logs of earlier cases are removed because the check below expects exactly one in the
        // folder.
        for (const wchar_t* folder : {L"C:\\tmp", L"C:\\temp"})
            for (const std::string& name : logsIn(folder))
                fs::remove(host(folder) + "/" + name);
        setVariable(L"USERPROFILE", c.profile);
        setVariable(L"TMP", c.tmp);
        setVariable(L"TEMP", c.temp);

        const std::wstring path = writeConversionLog(Conversion::DevmodeToTicket, kTicket);
        EXPECT_EQ(path.empty(), c.folder.empty()) << c.name;
        if (c.folder.empty())
            continue;
        const std::set<std::string> files = logsIn(c.folder);
        ASSERT_EQ(files.size(), 1u) << c.name;
        const std::string name = *files.begin();
        // rfind from position 0 is a test for the prefix; the brace shows that the GUID follows at
        // once.
        EXPECT_EQ(name.rfind("Qv.3.0_dm2pt_{", 0), 0u) << c.name << ": " << name;
        // 38 is a GUID of 36 characters with its two braces and 4 is ".log", so the name has 13 +
        // 38 + 4 = 55 characters and nothing else in it.
        EXPECT_EQ(name.size(), std::string("Qv.3.0_dm2pt_").size() + 38 + 4) << name;
    }
}

// The conversions differ, but both names go through the same masking, so the two files are checked
// alike.
TEST_F(ConversionLog, TwoWritesGiveTwoFilesWithoutTheSnapshotOrPasswords) {
    const std::wstring first = writeConversionLog(Conversion::TicketToDevmode, kTicket);
    const std::wstring second = writeConversionLog(Conversion::Capabilities, kTicket);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    const std::set<std::string> files = logsIn(L"C:\\Users\\user\\KESTROVA");
    ASSERT_EQ(files.size(), 2u);
    for (const std::string& name : files) {
        const std::string text = QvTesting::readFile(host(L"C:\\Users\\user\\KESTROVA") + "/" + name);
        EXPECT_EQ(text.find("UVZTVGRldm1vZGU="), std::string::npos) << text;
        EXPECT_EQ(text.find("4711"), std::string::npos) << text;
        // One mask for the snapshot and one for the password. The ordinary nickname and the
        // snapshot's parameter name must stay readable, so the masking replaces values and not
        // whole elements.
        EXPECT_EQ(occurrences(text, "********"), 2u) << text;
        EXPECT_NE(text.find("Maren"), std::string::npos) << text;
        EXPECT_NE(text.find("ns0000:PageDevmodeSnapshot"), std::string::npos) << text;
        EXPECT_EQ(text.back(), '\n');
    }
}

TEST_F(ConversionLog, EveryCodeAndPasswordElementIsMaskedWhateverItsKind) {
    // name, kind, how the value is given
    const struct {
        const char* name;
        const char* kind;
        bool inAttribute;
    } cases[] = {
        {"JobDepartmentCode", "Property", false},       {"JobDepartmentCodeEx", "ParameterInit", false},
        {"JobPrivatePassword", "Property", false},      {"JobPrivatePasswordEx", "Property", true},
        {"JobStowageBoxPasswordEx", "Property", false}, {"JobProjectCode", "ParameterInit", true},
    };
    // Each ticket holds one secret element and one ordinary one, so a single mask and a surviving
    // nickname show that exactly the right value was replaced. The secret is given once as element
    // text and once as an attribute across the table, since both forms have to be covered.
    for (const auto& c : cases) {
        const std::string value =
            c.inAttribute ? "<psf:Value value=\"S3cr3t-1\"/>" : "<psf:Value>S3cr3t-1</psf:Value>";
        const std::string ticket =
            std::string("<psf:PrintTicket xmlns:psf=\"http://schemas.microsoft.com/windows/2003/08/printing/"
                        "printschemaframework\" xmlns:ns0000=\"urn:qvist:printschema:private\">") +
            "<psf:" + c.kind + " name=\"ns0000:" + c.name + "\">" + value + "</psf:" + c.kind + ">" +
            "<psf:Property "
            "name=\"ns0000:JobNickName\"><psf:Value>Maren</psf:Value></psf:Property></psf:PrintTicket>";
        const std::wstring path = writeConversionLog(Conversion::DevmodeToTicket, ticket);
        ASSERT_FALSE(path.empty()) << c.name;
        const std::string text = QvTesting::readFile(host(path));
        EXPECT_EQ(text.find("S3cr3t-1"), std::string::npos) << c.name << ": " << text;
        EXPECT_EQ(occurrences(text, "********"), 1u) << c.name << ": " << text;
        EXPECT_NE(text.find("Maren"), std::string::npos) << c.name;
    }
    // A value named by its mapped setting alone.
    const std::wstring path =
        writeConversionLog(Conversion::TicketToDevmode,
                           "<PrintTicket><Property mappedName=\"PrivatePrintPswd\" name=\"ns0000:Other\">"
                           "<Value value=\"S3cr3t-1\"/></Property></PrintTicket>");
    // Here the name attribute is ns0000:Other and gives no hint, so the value is recognised by
    // mappedName.
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(QvTesting::readFile(host(path)).find("S3cr3t-1"), std::string::npos);
}

TEST_F(ConversionLog, NeverWritesOverAnExistingFileOrThroughALink) {
    // The next GUID is known, so the file's name is too.
    QvPlatform::Guids::setSequence(1);
    // The first write serves to learn the path that this GUID sequence leads to.
    const std::wstring path = writeConversionLog(Conversion::TicketToDevmode, kTicket);
    ASSERT_FALSE(path.empty());
    const std::string target = QvTesting::currentRoot() + "/elsewhere.txt";
    QvTesting::writeFile(target, "keep me");
    // The link needs the name to itself: creating one over an existing file fails.
    fs::remove(host(path));
    fs::create_symlink(target, host(path));
    // Restarting the sequence makes the second write aim at the same name, where the link now
    // stands. It has to give up with an empty path, and the link's target must keep its text.
    QvPlatform::Guids::setSequence(1);
    EXPECT_EQ(writeConversionLog(Conversion::TicketToDevmode, kTicket), L"");
    EXPECT_EQ(QvTesting::readFile(target), "keep me");
    // Returns to ordinary GUIDs, so that the fixed sequence does not carry over to later tests.
    QvPlatform::Guids::reset();
}

// The element is left open, so the text cannot be parsed. The caller gets an empty path, the
// folder stays empty and the log reports the reason once.
TEST_F(ConversionLog, ATextThatIsNoDocumentIsNotCopied) {
    EXPECT_EQ(writeConversionLog(Conversion::TicketToDevmode, "<psf:PrintTicket><unclosed>"), L"");
    EXPECT_TRUE(logsIn(L"C:\\Users\\user\\KESTROVA").empty());
    EXPECT_EQ(log->count("not well-formed"), 1u);
}

} // namespace
