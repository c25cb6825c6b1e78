// The outlines of the pattern's text lines from the outline program: the record it reads, the
// result it leaves, and every way it can fail.
#include "SecurityPattern.h"
#include "secpattern/HspTextOutline.h"
#include "secpattern/SubfilterHsp.h"

#include "core/TextConv.h"
#include "qvplatform/Processes.h"
#include "qvplatform/Threads.h"
#include "testing/CaptureLogger.h"

#include <gtest/gtest.h>

#include <cstring>
#include <windows.h>

namespace {

using namespace Qvist;
using namespace StockTesting;
using Hsp = OneSubfilter<SubfilterHsp>;

const FontStyleInfo kFont("DejaVu Sans", 24, FontStyleInfo::Regular);
const DrawingInfo kDrawing(4960, 7016, 600, 0, 0, 0);

std::vector<std::string> resultFilesIn(const std::wstring& folder) {
    std::vector<std::string> names;
    const std::string host = QvPlatform::Paths::toHost(folder);
    if (std::filesystem::exists(host))
        for (const auto& entry : std::filesystem::directory_iterator(host))
            if (entry.path().extension() == ".tmp")
                names.push_back(entry.path().filename().string());
    return names;
}

std::wstring tmp() {
    wchar_t buffer[1024];
    const DWORD n = GetEnvironmentVariableW(L"TMP", buffer, 1024);
    return std::wstring(buffer, n);
}

class HspOutlineTest : public ::testing::Test {
protected:
    SecurityPattern installed;
};

TEST_F(HspOutlineTest, TheRecordCarriesTheCutTextsAndTheDrawingInts) {
    const std::string text(70, 't'), face123(123, 'f'), face124(124, 'g');
    std::string record =
        Stock::encodeHspOutlineRequest(text, FontStyleInfo(face123, 24, FontStyleInfo::Regular), kDrawing);
    ASSERT_EQ(record.size(), 208u);
    EXPECT_EQ(record.substr(0, 62), std::string(61, 't') + '\0');
    EXPECT_EQ(record.substr(62, 124), face123 + '\0');
    record = Stock::encodeHspOutlineRequest("é" + std::string(60, 'x'),
                                            FontStyleInfo(face124, 24, FontStyleInfo::Regular),
                                            DrawingInfo(1, 2, 3, 4, 5, 6));
    EXPECT_EQ(record.substr(62, 124), std::string(123, 'g') + '\0');
    // A character that does not fit is left out whole.
    EXPECT_EQ(std::string(record.c_str()), "é" + std::string(59, 'x'));
    int32_t ints[5];
    std::memcpy(ints, record.data() + 188, sizeof ints);
    EXPECT_EQ(std::vector<int32_t>(ints, ints + 5), (std::vector<int32_t>{24, 1, 2, 3, 4}));
    EXPECT_EQ(record.substr(186, 2), std::string(2, '\0'));
}

TEST_F(HspOutlineTest, TheProgramDrawsTheLineAndItsResultIsGoneAfterwards) {
    Hsp hsp(SecurityPattern::settings());
    Rect extent;
    SmartPtr<Path> outline = Stock::requestTextOutline(*hsp.filter, "COPY", kFont, kDrawing, extent);
    ASSERT_TRUE(outline);
    EXPECT_FALSE(outline->empty());
    EXPECT_GT(extent.width, 100);
    EXPECT_GT(extent.height, 50);
    EXPECT_TRUE(resultFilesIn(tmp()).empty());
    // The program read the record as it was sent, from a section of its own.
    const auto received = installed.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received.begin()->first.rfind("HSPMEM", 0), 0u);
    EXPECT_EQ(received.begin()->second, Stock::encodeHspOutlineRequest("COPY", kFont, kDrawing));
}

TEST_F(HspOutlineTest, ALineWithoutAUsableResultHasNoOutlineAndKeepsItsExtent) {
    // The bound of 60 s, scaled to a second and a half.
    QvPlatform::setTimeoutScale(1.5 / 60);
    for (const char* mode : {"no file", "short counts", "counts past the end", "hang"}) {
        SCOPED_TRACE(mode);
        installed.setMode(mode);
        SmartPtr<QvTesting::CaptureLogger> log(new QvTesting::CaptureLogger("warning"));
        Hsp hsp(SecurityPattern::settings());
        hsp.controller->setLogger(log);
        Rect extent(1, 2, 3, 4);
        EXPECT_FALSE(Stock::requestTextOutline(*hsp.filter, "COPY", kFont, kDrawing, extent));
        EXPECT_EQ(extent.toString(), Rect(1, 2, 3, 4).toString());
        EXPECT_TRUE(resultFilesIn(tmp()).empty());
        if (std::string(mode) == "hang") {
            EXPECT_NE(log->text().find("did not finish"), std::string::npos) << log->text();
        }
    }
    QvPlatform::setTimeoutScale(1);
    installed.setMode("");
    // Nothing is started without an absolute install folder.
    QvPlatform::Processes::clear();
    Hsp relative(SecurityPattern::settings({{"orvelle.pdlwriter.path", "Program Files"}}));
    Rect extent;
    EXPECT_FALSE(Stock::requestTextOutline(*relative.filter, "COPY", kFont, kDrawing, extent));
    EXPECT_TRUE(QvPlatform::Processes::started().empty());
}

TEST_F(HspOutlineTest, ATemporaryFolderWithBlanksReachesTheProgramWhole) {
    const std::wstring before = tmp();
    const std::wstring spaced = L"C:\\Users\\user\\Temp Files\\pattern jobs";
    std::filesystem::create_directories(QvPlatform::Paths::toHost(spaced));
    SetEnvironmentVariableW(L"TMP", spaced.c_str());
    Hsp hsp(SecurityPattern::settings());
    Rect extent;
    const bool drawn = bool(Stock::requestTextOutline(*hsp.filter, "COPY", kFont, kDrawing, extent));
    SetEnvironmentVariableW(L"TMP", before.c_str());
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(resultFilesIn(spaced).empty());
}

TEST(HspOutlineResultTest, BothCountsMustFitTheFile) {
    auto count = [](uint64_t n) {
        std::string word(8, '\0');
        for (int i = 0; i < 8; ++i)
            word[i] = char(n >> (8 * i));
        return word;
    };
    struct Case {
        std::string file;
        bool read;
        const char *extent, *outline;
    };
    const Case cases[] = {
        {count(7) + "0,0,5,6" + count(5) + "M 0,0", true, "0,0,5,6", "M 0,0"},
        {count(0) + count(0), true, "", ""},
        {count(7) + "0,0,5,6", false, "", ""},
        {count(8) + "0,0,5,6", false, "", ""},
        {count(7) + "0,0,5,6" + count(~0ull) + "M", false, "", ""},
        {"short", false, "", ""},
    };
    for (const Case& c : cases) {
        std::string extent, outline;
        EXPECT_EQ(Stock::readHspOutlineResult(c.file, extent, outline), c.read);
        if (c.read) {
            EXPECT_EQ(extent, c.extent);
            EXPECT_EQ(outline, c.outline);
        }
    }
}

} // namespace
