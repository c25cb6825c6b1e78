#include "pdlsupport/PJLWriter.h"

#include "tests/support/OpenPJLWriter.h"
#include "tests/support/RecordingStream.h"
#include "tests/support/ScopeChain.h"
#include "testing/CaptureLogger.h"
#include "testing/Golden.h"
#include "qvplatform/Identity.h"
#include "qvplatform/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using namespace Qvist;
using DrvTesting::OpenPJLWriter;
using DrvTesting::RecordingStream;
using QvTesting::CaptureLogger;

// The first template: the session texts, a single-value entry, an option entry and an entry
// that the second template has as well.
const char* const kFirst = R"(<?xml version="1.0" encoding="UTF-8"?>
<JobControl>
  <BeginSession>\x1B%-12345X@PJL JOB\n</BeginSession>
  <EndSession>\x1B%-12345X@PJL EOJ\n\x1B%-12345X</EndSession>
  <Entry name="JobName"><Default>SET JOBNAME=</Default></Entry>
  <Entry name="Sharpness">
    <Option name="Low">SET SHARPNESS=1</Option>
    <Option name="High">SET SHARPNESS=3</Option>
    <Default>SET SHARPNESSMODE=ON</Default>
  </Entry>
  <Entry name="Resolution"><Default>SET RESOLUTION=</Default></Entry>
</JobControl>
)";

const char* const kSecond = R"(<?xml version="1.0" encoding="UTF-8"?>
<JobControl>
  <EndSession>@PJL EOJ NAME="second"\n</EndSession>
  <Entry name="Resolution"><Default>SET BITSPERPIXEL=</Default></Entry>
  <Entry name="Copies"><Default>SET COPIES=</Default></Entry>
  <Entry name="EmptyDefault"><Option name="On">SET MODE=ON</Option><Default/></Entry>
  <Entry name="Escapes"><Default>SET A=\x1B\nSET B=\n\x1BSET C=\x1b</Default></Entry>
</JobControl>
)";

class PJLWriterTest : public ::testing::Test {
protected:
    // A writer with the given templates loaded, in that order.
    SmartPtr<OpenPJLWriter> writerWith(const std::vector<const char*>& texts) {
        SmartPtr<OpenPJLWriter> writer(new OpenPJLWriter);
        DrvTesting::loadTemplates(*writer, std::vector<std::string>(texts.begin(), texts.end()));
        return writer;
    }

    SmartPtr<RecordingStream> stream{new RecordingStream};
};

TEST_F(PJLWriterTest, HeaderLinesAndFooterMatchTheGoldenFile) {
    SmartPtr<OpenPJLWriter> writer = writerWith({kFirst, kSecond});
    ASSERT_EQ(writer->templateCount(), 2u);

    EXPECT_TRUE(writer->writeHeader(stream));
    EXPECT_EQ(stream->flushes, 0); // the session texts are written as they are, unflushed
    writer->writeLine(stream, writer->findInXML("JobName", PJLValue::quoted("Quarterly report")));
    writer->writeLine(stream, writer->findInXMLSubElem("Sharpness", "High"));
    writer->writeLine(stream, writer->findInXMLSubElem("Sharpness", "Medium"));
    writer->writeLine(stream, writer->findInXML("Resolution", "600"));
    writer->writeLine(stream, writer->findInXML("Copies", "2"));
    EXPECT_EQ(stream->flushes, 5); // one per line
    EXPECT_TRUE(writer->writeFooter(stream));

    EXPECT_GOLDEN("driversdk/drvservices/tests/pdlsupport/golden/pjl_header.txt", stream->bytes);
    EXPECT_EQ(stream->bytes.substr(0, 9), "\x1B%-12345X"); // nothing before the prologue
}

// One row per edge case of the lookups: templates loaded, the text looked up.
struct LookupCase {
    const char* what;
    std::vector<const char*> templates;
    std::function<std::string(OpenPJLWriter&)> lookup;
    std::string expected;
};

TEST_F(PJLWriterTest, LookupsFollowTheTemplateRules) {
    const std::vector<LookupCase> cases = {
        {"no template", {}, [](OpenPJLWriter& w) { return w.findInXML("JobName", "x"); }, ""},
        {"an entry of both templates, the earlier first",
         {kFirst, kSecond},
         [](OpenPJLWriter& w) { return w.findInXML("Resolution", "600"); },
         "SET RESOLUTION=600\n@PJL SET BITSPERPIXEL=600"},
        {"the order of loading decides",
         {kSecond, kFirst},
         [](OpenPJLWriter& w) { return w.findInXML("Resolution"); },
         "SET BITSPERPIXEL=\n@PJL SET RESOLUTION="},
        {"an option, then the Default",
         {kFirst},
         [](OpenPJLWriter& w) { return w.findInXMLSubElem("Sharpness", "Low"); },
         "SET SHARPNESS=1\n@PJL SET SHARPNESSMODE=ON"},
        {"a missing option gives the Default alone",
         {kFirst},
         [](OpenPJLWriter& w) { return w.findInXMLSubElem("Sharpness", "Medium"); },
         "SET SHARPNESSMODE=ON"},
        {"an empty option gives nothing",
         {kFirst},
         [](OpenPJLWriter& w) { return w.findInXML("Sharpness", "", "9"); },
         ""},
        {"a single-value entry ignores the option",
         {kFirst},
         [](OpenPJLWriter& w) { return w.findInXMLSubElem("JobName", "Low"); },
         "SET JOBNAME="},
        {"an empty Default after another piece is a bare separator",
         {kSecond},
         [](OpenPJLWriter& w) { return w.findInXMLSubElem("EmptyDefault", "On"); },
         "SET MODE=ON\n@PJL "},
        {"escapes before and after each other; a lower-case b is no escape",
         {kSecond},
         [](OpenPJLWriter& w) { return w.findInXML("Escapes"); },
         "SET A=\x1B\nSET B=\n\x1BSET C=\\x1b"},
        {"a value is not scanned for escapes",
         {kFirst},
         [](OpenPJLWriter& w) { return w.findInXML("Resolution", "\\n\\x1B"); },
         "SET RESOLUTION=\\n\\x1B"},
        {"an unknown entry",
         {kFirst, kSecond},
         [](OpenPJLWriter& w) { return w.findInXML("Nothing", "1"); },
         ""},
    };
    for (const LookupCase& c : cases) {
        SmartPtr<OpenPJLWriter> writer = writerWith(c.templates);
        EXPECT_EQ(c.lookup(*writer), c.expected) << c.what;
    }
}

// A template that names one option twice.
const char* const kOptionTwice = R"(<?xml version="1.0" encoding="UTF-8"?>
<JobControl>
  <Entry name="Media">
    <Option name="Plain">SET MEDIA=PLAIN</Option>
    <Option name="Thick">SET MEDIA=THICK</Option>
    <Option name="Plain">SET MEDIAWEIGHT=</Option>
    <Default>SET MEDIAMODE=ON</Default>
  </Entry>
</JobControl>
)";

// The entry writer gathers a line's pieces on the stack and makes its value safe there; what it
// writes is what writing the joined lookup as one line gives, values longer than its buffers and
// options named twice included.
TEST_F(PJLWriterTest, TheEntryWriterWritesTheLineOfTheJoinedLookup) {
    const std::string longValue = std::string(300, 'v') + "\n\"\x1B" + std::string(400, 'w');
    struct Case {
        std::vector<const char*> templates;
        const char* name;
        const char* option;
        std::string value;
    };
    const std::vector<Case> cases = {
        {{kFirst}, "Sharpness", "High", ""},
        {{kFirst}, "Sharpness", "Medium", ""},
        {{kFirst, kSecond}, "Resolution", "", "600"},
        {{kSecond}, "EmptyDefault", "On", ""},
        {{kOptionTwice}, "Media", "Plain", ""},
        {{kOptionTwice}, "Media", "Thick", "\"x\""},
        {{kFirst}, "JobName", "", longValue},
        {{kFirst, kSecond}, "Resolution", "", longValue},
        {{kFirst}, "Nothing", "", "1"},
    };
    for (const Case& c : cases) {
        SmartPtr<OpenPJLWriter> writer = writerWith(c.templates);
        SmartPtr<RecordingStream> joined(new RecordingStream);
        writer->writeLine(joined, writer->findInXML(c.name, c.option, PJLValue(c.value)));
        SmartPtr<RecordingStream> written(new RecordingStream);
        writer->writeValue(written, c.name, c.option, c.value);
        EXPECT_EQ(written->bytes, joined->bytes) << c.name << " " << c.option;
        EXPECT_EQ(written->flushes, joined->flushes) << c.name << " " << c.option;
    }
    // Both texts of the option named twice, in document order, then the Default.
    SmartPtr<OpenPJLWriter> writer = writerWith({kOptionTwice});
    EXPECT_EQ(writer->findInXMLSubElem("Media", "Plain"),
              "SET MEDIA=PLAIN\n@PJL SET MEDIAWEIGHT=\n@PJL SET MEDIAMODE=ON");
}

TEST_F(PJLWriterTest, AnEmptyDefaultAfterAPieceBecomesABarePJLLine) {
    SmartPtr<OpenPJLWriter> writer = writerWith({kSecond});
    writer->writeLine(stream, writer->findInXMLSubElem("EmptyDefault", "On"));
    writer->writeLine(stream, writer->findInXML("Nothing"));
    EXPECT_EQ(stream->bytes, "@PJL SET MODE=ON\n@PJL \n");
    EXPECT_EQ(stream->flushes, 1);
}

TEST_F(PJLWriterTest, WithoutTemplatesNothingIsWritten) {
    SmartPtr<OpenPJLWriter> writer = writerWith({});
    EXPECT_FALSE(writer->writeHeader(stream));
    EXPECT_FALSE(writer->writeFooter(stream));
    EXPECT_FALSE(writer->writeHeader(SmartPtr<OutputStream>()));
    EXPECT_EQ(stream->bytes, "");
}

TEST_F(PJLWriterTest, TheFirstTemplateWithASessionTextServesAndOtherRootsNeverMatch) {
    const char* other =
        "<Other><BeginSession>no</BeginSession><Entry name=\"Copies\"><Default>X</Default></Entry></Other>";
    SmartPtr<OpenPJLWriter> writer = writerWith({other, kSecond, kFirst});
    EXPECT_TRUE(writer->writeHeader(stream)); // the second template has none: the third's
    EXPECT_EQ(stream->bytes, "\x1B%-12345X@PJL JOB\n");
    stream->bytes.clear();
    EXPECT_TRUE(writer->writeFooter(stream));
    EXPECT_EQ(stream->bytes, "@PJL EOJ NAME=\"second\"\n");
    EXPECT_EQ(writer->findInXML("Copies", "1"), "SET COPIES=1");
}

TEST_F(PJLWriterTest, ATemplateThatDoesNotLoadIsLoggedByNameAndAddsNothing) {
    SmartPtr<CaptureLogger> log = CaptureLogger::install("warning");
    SmartPtr<OpenPJLWriter> writer = writerWith({"<JobControl><Entry name=\"A\">"});
    writer->setXML(File(L"C:\\missing.xml"));
    EXPECT_EQ(writer->templateCount(), 0u);
    EXPECT_FALSE(writer->writeFooter(stream));
    EXPECT_EQ(log->count("template1.xml"), 1u);
    EXPECT_EQ(log->count("missing.xml"), 1u);
    Services::Logger::setInstance(SmartPtr<Services::Logger>());
}

// Values that try to end the line, start a command or leave the quoted string.
TEST_F(PJLWriterTest, ValuesCannotInjectCommands) {
    const std::vector<std::string> attempts = {
        "name\n@PJL SET COPIES=999",
        "name\r@PJL SET COPIES=999",
        std::string("name\x1B%-12345X") + "%!PS showpage",
        std::string("na\0me", 5),
        "name\" COPIES=\"999",
        "\t\x1B\x1F\x01",
    };
    SmartPtr<OpenPJLWriter> writer = writerWith({kFirst, kSecond});
    for (const std::string& value : attempts) {
        for (bool quoted : {true, false}) {
            stream->bytes.clear();
            const PJLValue v = quoted ? PJLValue::quoted(value) : PJLValue(value);
            writer->writeLine(stream, writer->findInXML(quoted ? "JobName" : "Copies", v));
            const std::string& out = stream->bytes;
            EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << value;
            EXPECT_EQ(out.back(), '\n') << value;
            EXPECT_EQ(out.find('\x1B'), std::string::npos) << value;
            EXPECT_TRUE(std::none_of(out.begin(), out.end() - 1, [](char c) {
                return static_cast<unsigned char>(c) < 0x20;
            })) << value;
            EXPECT_EQ(std::count(out.begin(), out.end(), '"'), quoted ? 2 : 0) << value;
        }
    }
    EXPECT_EQ(PJLValue::quoted("a\"b\n").text(), "\"a'b\"");
}

// "WQZ_PJL_Metadata" as the job holds it, and what reaches the printer.
struct MetadataCase {
    const char* what;
    std::string value;
    std::string written;
    size_t warnings;
};

TEST_F(PJLWriterTest, MetadataPassesOnlyPJLCommands) {
    const std::vector<MetadataCase> cases = {
        {"two commands", "@PJL SET A=1\\n@PJL COMMENT x\\n", "@PJL SET A=1\n@PJL COMMENT x\n", 0},
        {"a last line without its line feed gets one", "@PJL SET A=1", "@PJL SET A=1\n", 0},
        {"the universal exit", "@PJL SET A=1\\n\x1B%-12345X@PJL SET B=2\\n", "@PJL SET A=1\n", 1},
        {"not a PJL line", "%!PS\\n@PJL SET A=1\\nPJL SET B=2\\n", "@PJL SET A=1\n", 1},
        {"an ENTER command, any case", "@PJL ENTER LANGUAGE=PCLXL\\n@PJL  enter\\n@PJL ENTERX=1\\n",
         "@PJL ENTERX=1\n", 1},
        {"a carriage return", "@PJL SET A=1\r\\n", "", 1},
        {"an empty value", "", "", 0},
    };
    for (const MetadataCase& c : cases) {
        SmartPtr<CaptureLogger> log = CaptureLogger::install("warning");
        DrvTesting::ScopeChain chain;
        chain.job->setProperty("WQZ_PJL_Metadata", c.value, false);
        SmartPtr<RecordingStream> out(new RecordingStream);
        OpenPJLWriter::writeAdditionalFeatures(out, chain.page);
        EXPECT_EQ(out->bytes, c.written) << c.what;
        EXPECT_EQ(out->flushes, c.written.empty() ? 0 : 1) << c.what;
        EXPECT_EQ(log->lines().size(), c.warnings) << c.what;
        EXPECT_EQ(log->count("SET"), 0u) << c.what; // no value is logged
    }
    Services::Logger::setInstance(SmartPtr<Services::Logger>());

    DrvTesting::ScopeChain none;
    OpenPJLWriter::writeAdditionalFeatures(stream, none.page);
    EXPECT_EQ(stream->bytes, "");
}

struct CodePageCase {
    std::wstring text;
    unsigned int codePage;
    std::string bytes;
};

TEST_F(PJLWriterTest, ConvertsToTheJobsCodePage) {
    const std::vector<CodePageCase> cases = {
        {L"Gr\u00FC\u00DFe", 1252,
         "Gr\xFC\xDF"
         "e"},
        {L"Gr\u00FC\u00DFe", 0,
         "Gr\xFC\xDF"
         "e"}, // the ANSI page
        {L"\u5C71\u7530", 932, "\x8E\x52\x93\x63"},
        {L"\u03A9", 1252, "?"}, // no best fit, no transliteration
        {L"\u00E9\u03A9", 1253, "?\xD9"},
        {L"abc", 12345, ""},
        {L"Gr\u00FC\u00DFe", 65001,
         "Gr\xC3\xBC\xC3\x9F"
         "e"},
        {L"abc", 65000, ""},
        {std::wstring(L"ab\0cd", 5), 1252, "ab"}, // cut at the first NUL
        {L"", 1252, ""},
    };
    for (const CodePageCase& c : cases)
        EXPECT_EQ(OpenPJLWriter::convertStringByCodePage(c.text, c.codePage), c.bytes) << c.codePage;

    QvPlatform::CodePages::setACP(932);
    EXPECT_EQ(OpenPJLWriter::convertStringByCodePage(L"\u5C71", 0), "\x8E\x52");
    QvPlatform::CodePages::reset();
}

TEST_F(PJLWriterTest, FilterControlCodesKeepsPrintableAndHighBytes) {
    EXPECT_EQ(OpenPJLWriter::filterControlCodes("a\tb\xE9"), "ab\xE9");
    EXPECT_EQ(OpenPJLWriter::filterControlCodes(std::string("\0\x1F \x7F\"", 5)), " \x7F\"");
}

} // namespace
