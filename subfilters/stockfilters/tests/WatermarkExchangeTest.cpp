// The exchange with the watermark assistant: a job through the library asks once per distinct
// request, the double's misbehaviour costs only the outline, a hung assistant is ended, and
// requests of two pipelines or two processes at once never meet.
#include "OneSubfilter.h"
#include "WatermarkAssistant.h"
#include "assistant/AssistantExchange.h"
#include "watermark/SubfilterWatermark.h"

#include "core/TextConv.h"
#include "dom/PathElement.h"
#include "qvplatform/Processes.h"
#include "qvplatform/Threads.h"
#include "testing/CaptureLogger.h"
#include "testing/LayoutJob.h"
#include "testing/SecondProcess.h"

#include "windows.h"

#include <filesystem>
#include <thread>

namespace {

using namespace Qvist;
using namespace StockTesting;
using QvTesting::LayoutSettings;

using Watermark = OneSubfilter<SubfilterWatermark>;

// Settings of b go behind those of a, and repeats stay in the list. The tests count on the later
// entry winning: settings() brings WatermarkText DRAFT, the first test appends CONFIDENTIAL, and
// the assistant must receive CONFIDENTIAL.
LayoutSettings with(LayoutSettings a, const LayoutSettings& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The Data of the stamp the page got last, "-" for a bare one.
std::string stampData(const Caches& out) {
    if (out.size() != 1)
        return "no page";
    SmartPtr<Dom::FixedPage> page = pageOf(out[0]);
    // The stamp is taken to be the last child, which holds for a watermark laid over the page;
    // with WatermarkLayering set to Underlay it sits near the front and this would look at page
    // content instead.
    SmartPtr<Dom::INode> last = page->getChild(page->getNumChildren() - 1);
    auto* path = dynamic_cast<Dom::PathElement*>(last.get());
    if (!path)
        return "no path";
    return path->containsAttr("Data") ? path->getData() : "-";
}

// "WMMEM" and a decimal number.
bool isSectionName(const std::string& name) {
    // The size test asks for at least one digit, since the search from position 5 finds nothing
    // wrong in an empty rest: WMMEM7 passes, WMMEM and WMMEM7a do not.
    return name.size() > 5 && name.starts_with("WMMEM") &&
           name.find_first_not_of("0123456789", 5) == std::string::npos;
}

// The assistants started since the last clear.
size_t assistantRuns() {
    size_t runs = 0;
    for (const auto& started : QvPlatform::Processes::started())
        runs += started.application.ends_with(L"WM.exe");
    return runs;
}

// Result files left in the temporary folder.
size_t leftInTemp() {
    wchar_t buffer[512];
    const DWORD n = GetEnvironmentVariableW(L"TMP", buffer, 512);
    const std::string folder = QvPlatform::Paths::toHost(std::wstring(buffer, n));
    size_t left = 0;
    if (std::filesystem::exists(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            left += entry.path().extension() == ".tmp";
    return left;
}

// The expected request bytes, written by offset and without WatermarkOutlineRequest, so a shifted
// field in that class shows up as a difference. The buffer starts zeroed, which supplies the
// padding and the ends of both strings.
std::string record(float width, float height, const std::string& face, const std::string& text) {
    std::string r(1324, '\0');
    // The width written is that of the argument's type, so the types matter: -45.0f fills four
    // bytes, while -45.0 would fill eight and reach past 281, where the text begins.
    auto put = [&](size_t at, auto v) { std::memcpy(r.data() + at, &v, sizeof v); };
    put(0, width);
    put(4, height);
    put(8, int32_t(72));
    put(12, int32_t(600));
    // At most 255 bytes of the face are copied, to offsets 17 to 271, which leaves the zero at 272
    // as its end. A face of 300 bytes loses its last 45.
    std::memcpy(r.data() + 17, face.data(), std::min<size_t>(face.size(), 255));
    put(276, -45.0f);
    std::memcpy(r.data() + 281, text.data(), text.size());
    // The anchor for text centred both ways is the middle of the page: 4960 by 7016 gives 2480 and
    // 3508.
    put(1308, width / 2);
    put(1312, height / 2);
    put(1316, int32_t(6));
    put(1320, int32_t(24));
    return r;
}

// Four pages of one size in two documents make one request, so one start and one section must
// serve them all; a job without the watermark runs first as the measure of what stamping adds.
TEST(WatermarkExchangeTest, AJobThroughTheLibraryAsksOnceAndStampsEveryPageOfEveryDocument) {
    WatermarkAssistant assistant;
    const std::string face = "DejaVu Sans" + std::string(289, 'x'); // 300 bytes
    QvTesting::LayoutJob job;
    job.documents = {3, 1};
    job.writer = QvTesting::LayoutWriter::Pages;
    for (int page = 1; page <= 4; ++page)
        job.shapes[page] = {4960, 7016, {}};
    job.readSettings = {"Watermark",          "WatermarkText",      "WatermarkTextFont",
                        "WatermarkTextAngle", "WatermarkTextWidth", "WatermarkTextHeight"};
    const QvTesting::LayoutJobOutput plain = QvTesting::runLayoutJob(job);
    job.settings = with(WatermarkAssistant::settings(), {{"WatermarkText", "CONFIDENTIAL"},
                                                         {"WatermarkTextFont", face},
                                                         {"WatermarkTextAngle", "45"},
                                                         {"WatermarkTextWidth", "C"},
                                                         {"WatermarkTextHeight", "C"}});
    QvPlatform::Processes::clear();
    const QvTesting::LayoutJobOutput stamped = QvTesting::runLayoutJob(job);

    EXPECT_EQ(assistantRuns(), 1u);
    const auto received = assistant.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(isSectionName(received.begin()->first)) << received.begin()->first;
    const std::string expected = record(4960, 7016, face, "CONFIDENTIAL");
    EXPECT_EQ(received.begin()->second, expected);
    EXPECT_EQ(received.begin()->second[272], '\0');

    ASSERT_EQ(stamped.pages.size(), 4u);
    ASSERT_EQ(plain.pages.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(stamped.pages[i].children, plain.pages[i].children + 1) << "page " << i + 1;
        for (const std::string& name : job.readSettings)
            EXPECT_EQ(stamped.pages[i][name], "-") << name << " on page " << i + 1;
    }
    for (const std::string& name : job.readSettings)
        EXPECT_EQ(stamped.job.count(name), 0u) << name;
    EXPECT_EQ(leftInTemp(), 0u);
}

TEST(WatermarkExchangeTest, TheAssistantStartsByItsFullPathWithEveryArgumentWhole) {
    WatermarkAssistant assistant;
    // The blanks make lost quoting visible: unquoted, the program path would fall into four pieces
    // and this folder into three, giving nine arguments where four are expected.
    ASSERT_TRUE(SetEnvironmentVariableW(L"TMP", L"C:\\Temp Folder\\with blanks"));
    std::filesystem::create_directories(QvPlatform::Paths::toHost(L"C:\\Temp Folder\\with blanks"));
    QvPlatform::Processes::clear();
    Watermark w(WatermarkAssistant::settings());
    EXPECT_TRUE(stampData(w.run(testPage(4960, 7016, {}, 1))).starts_with("F 1 M "));
    const auto started = QvPlatform::Processes::started();
    ASSERT_EQ(started.size(), 1u);
    const std::wstring program = std::wstring(WatermarkAssistant::kFolder) + L"\\Qd6uWM.exe";
    EXPECT_EQ(started[0].application, program);
    ASSERT_EQ(started[0].arguments.size(), 4u);
    EXPECT_EQ(started[0].arguments[0], program);
    EXPECT_EQ(started[0].arguments[1], L"outline");
    EXPECT_TRUE(isSectionName(narrow(started[0].arguments[2])));
    EXPECT_EQ(started[0].arguments[3], L"C:\\Temp Folder\\with blanks");
    EXPECT_EQ(started[0].showWindow, SW_HIDE);
    EXPECT_EQ(leftInTemp(), 0u);
}

TEST(WatermarkExchangeTest, AnAssistantThatMisbehavesCostsTheOutlineOnlyAndIsAskedAgain) {
    WatermarkAssistant assistant;
    // Kept so that the shortened bound can be undone in each round. An ASSERT that left the loop
    // before the reset would pass the short bound on to later tests.
    const double scale = QvPlatform::timeoutScale();
    for (const char* mode : {"no file", "length 0", "short file", "length past the end", "hang"}) {
        SCOPED_TRACE(mode);
        assistant.setMode(mode);
        // The bound of 60 s, scaled to a second and a half.
        QvPlatform::setTimeoutScale(1.5 / 60);
        SmartPtr<QvTesting::CaptureLogger> log(new QvTesting::CaptureLogger("warning"));
        // A new pipeline for each mode: an outline is kept within its pipeline, so one carried
        // over from the previous round's good answer would hide the misbehaviour.
        Watermark w(WatermarkAssistant::settings());
        w.controller->setLogger(log);
        EXPECT_EQ(stampData(w.run(testPage(4960, 7016, {}, 1))), "-");
        EXPECT_EQ(log->lines().size(), 1u) << log->text();
        if (std::string(mode) == "hang") {
            EXPECT_NE(log->text().find("did not finish"), std::string::npos) << log->text();
        }
        EXPECT_EQ(leftInTemp(), 0u);
        // A failure is not kept: the same request, once the assistant behaves, gets its outline
        // (within the whole bound: a loaded machine may take more than the shortened one).
        QvPlatform::setTimeoutScale(scale);
        assistant.setMode("");
        EXPECT_TRUE(stampData(w.run(testPage(4960, 7016, {}, 1))).starts_with("F 1 M "));
    }
}

TEST(WatermarkExchangeTest, NoAssistantStartsWithoutAnAbsoluteInstallFolder) {
    // The double is installed although it must not run, so that a missing start is due to the
    // folder setting and not to a missing program.
    WatermarkAssistant assistant;
    for (const char* folder : {"", "Orvelle Print Driver", "..\\Orvelle Print Driver"}) {
        SCOPED_TRACE(folder);
        QvPlatform::Processes::clear();
        SmartPtr<QvTesting::CaptureLogger> log(new QvTesting::CaptureLogger("warning"));
        Watermark w(with(WatermarkAssistant::settings(), {{"orvelle.pdlwriter.path", folder}}));
        w.controller->setLogger(log);
        EXPECT_EQ(stampData(w.run(testPage(4960, 7016, {}, 1))), "-");
        EXPECT_EQ(QvPlatform::Processes::started().size(), 0u);
        EXPECT_EQ(log->lines().size(), 1u) << log->text();
    }
}

TEST(WatermarkExchangeTest, EachDistinctRequestAsksOnceAndOnlyThen) {
    WatermarkAssistant assistant;
    QvPlatform::Processes::clear();
    Watermark w(WatermarkAssistant::settings());
    const std::string a4 = stampData(w.run(testPage(4960, 7016, {}, 1)));
    EXPECT_EQ(stampData(w.run(testPage(4960, 7016, {}, 1))), a4);
    EXPECT_EQ(assistantRuns(), 1u);
    // The page size is part of the request: the anchor moves with it.
    const std::string letter = stampData(w.run(testPage(5100, 6600, {}, 1)));
    EXPECT_EQ(assistantRuns(), 2u);
    EXPECT_NE(letter, a4);
    // So are the resolution and the alignments, which the assistant draws by.
    w.run(testPage(4960, 7016, {{"WatermarkTextWidth", "L"}}, 1));
    // The alignment comes from the page's own settings here, and it too changes the request, so a
    // third run is due though the page size was already asked for.
    EXPECT_EQ(assistantRuns(), 3u);
    EXPECT_EQ(stampData(w.run(testPage(5100, 6600, {}, 1))).empty(), false);
}

// Each text's outline as a pipeline of its own gets it.
std::map<std::string, std::string> outlinesAlone(const std::vector<std::string>& texts) {
    std::map<std::string, std::string> outlines;
    for (const std::string& text : texts) {
        Watermark w(with(WatermarkAssistant::settings(), {{"WatermarkText", text}}));
        outlines[text] = stampData(w.run(testPage(4960, 7016, {}, 1)));
    }
    return outlines;
}

// The outline a pipeline of its own stamps for the text; a warning fails the test.
std::string stampText(const std::string& text) {
    Watermark w(with(WatermarkAssistant::settings(), {{"WatermarkText", text}}));
    SmartPtr<QvTesting::CaptureLogger> log(new QvTesting::CaptureLogger("warning"));
    w.controller->setLogger(log);
    const std::string data = stampData(w.run(testPage(4960, 7016, {}, 1)));
    EXPECT_EQ(log->text(), "") << text;
    return data;
}

TEST(WatermarkExchangeTest, TwoPipelinesInTwoThreadsEachGetTheirOwnOutline) {
    WatermarkAssistant assistant;
    const std::vector<std::string> texts = {"LEFT THREAD", "right thread", "Third", "iv"};
    const auto alone = outlinesAlone(texts);
    std::map<std::string, std::string> together;
    std::mutex lock;
    std::vector<std::thread> threads;
    for (const std::string& text : texts)
        threads.emplace_back([&, text] {
            // The stamping stays outside the lock so that the requests overlap; the lock guards
            // only the shared map.
            const std::string got = stampText(text);
            std::lock_guard<std::mutex> hold(lock);
            together[text] = got;
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(together, alone);
    // The received folder holds the four requests made alone as well as the four from the threads,
    // so eight are due; two sharing a section name would leave fewer.
    EXPECT_EQ(assistant.received().size(), 2 * texts.size()); // every request its own section
    EXPECT_EQ(leftInTemp(), 0u);
}

// GoogleTest skips a test with the DISABLED_ prefix in an ordinary run; this one is the other half
// of the next test, which starts it by name in a second process.
TEST(WatermarkExchangeTest, DISABLED_StampsForAnotherProcess) {
    // Must come before the assistant is made, since its constructor creates the install folder and
    // the link under the root in force.
    ASSERT_TRUE(QvTesting::adoptStartingRoot());
    WatermarkAssistant assistant;
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(stampText("other process " + std::to_string(i)).starts_with("F 1 M "));
}

TEST(WatermarkExchangeTest, TwoProcessesAtOnceEachGetTheirOwnOutline) {
    WatermarkAssistant assistant;
    std::string output;
    int status = -1;
    std::thread other([&] {
        status =
            QvTesting::runTestOnThisRoot("WatermarkExchangeTest.DISABLED_StampsForAnotherProcess", output);
    });
    // Once the other process has asked (its start changes this process's environment, which
    // a start from here must not read meanwhile), this one asks alongside it.
    for (int wait = 0; wait < 3000 && assistant.received().empty(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<std::string> mine;
    for (int i = 0; i < 4; ++i)
        mine.push_back(stampText("this process " + std::to_string(i)));
    // Status and output are written by the thread and may be read only after this. No ASSERT may
    // come earlier: returning with the thread still joinable would end the process.
    other.join();
    EXPECT_EQ(status, 0) << output;
    std::set<std::string> texts;
    for (const auto& [section, bytes] : assistant.received())
        texts.insert(WatermarkRecord::read(bytes).text);
    // Four texts from each process. Records are keyed by section name, so two requests under one
    // name would leave fewer than 8.
    EXPECT_EQ(texts.size(), 8u);
    std::vector<std::string> again;
    for (int i = 0; i < 4; ++i)
        again.push_back(stampText("this process " + std::to_string(i)));
    EXPECT_TRUE(mine == again);
}

TEST(WatermarkExchangeTest, TextsAreCutAtACodePointWithinTheirLimit) {
    struct Case {
        std::string text;
        size_t limit;
        std::string expected;
    };
    // Limits count bytes. With 254 letters the two bytes of é would end at 256, so the whole
    // character goes; with 253 they end at exactly 255 and it stays.
    const Case cases[] = {
        {"short", 255, "short"},
        {std::string(254, 'a') + "\xC3\xA9", 255, std::string(254, 'a')}, // é would cross
        {std::string(253, 'a') + "\xC3\xA9", 255, std::string(253, 'a') + "\xC3\xA9"},
        {std::string(253, 'a') + "\xE2\x82\xAC", 255, std::string(253, 'a')}, // € would cross
        {std::string(252, 'a') + "\xF0\x9F\x98\x80", 255, std::string(252, 'a')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Stock::cutUtf8(c.text, c.limit), c.expected) << c.text.size();
}

TEST(WatermarkExchangeTest, TheResultReaderTakesOnlyALengthThatFitsTheFile) {
    struct Case {
        const char* name;
        std::string file;
        bool ok;
        std::string outline;
    };
    // The file starts with a four-byte length in the machine's own byte order, with the outline
    // behind it.
    auto length = [](uint32_t n) { return std::string(reinterpret_cast<const char*>(&n), 4); };
    // The largest length is there for overflow: 0xFFFFFFFF plus the four bytes of the length word
    // wraps to 3 in 32 bits, which would seem to fit this file of six bytes.
    const Case cases[] = {
        {"a whole outline", length(5) + "F1 Mz", true, "F1 Mz"},
        {"bytes after the outline are ignored", length(2) + "F1 Mz", true, "F1"},
        {"length 0", length(0), false, ""},
        {"shorter than the length word", std::string("\x05\x00", 2), false, ""},
        {"a length past the end", length(6) + "F1 Mz", false, ""},
        {"a length past the limit", length(0xFFFFFFFF) + "F1", false, ""},
        {"empty", "", false, ""},
    };
    for (const Case& c : cases) {
        // Filled beforehand so that a refused file must be seen to empty the outline, and not
        // merely leave it alone.
        std::string outline = "left over";
        EXPECT_EQ(SubfilterWatermark::readOutlineResult(c.file, outline), c.ok) << c.name;
        EXPECT_EQ(outline, c.outline) << c.name;
    }
}

} // namespace
