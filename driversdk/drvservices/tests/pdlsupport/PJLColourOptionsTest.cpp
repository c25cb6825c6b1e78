/*
 * Runs the PJL writer's colour entries on jobs built from lists of settings and checks the text
 * that lands in a recording stream. A fixture helper builds the page, sets driver type and
 * technology, and lets the options and then the balance write to one stream. On it rest a golden
 * file for the wide cross product, a table of single settings, and tests of overprint and toner
 * balance. Other tests call the writer's value helpers directly or load a template with a single
 * entry.
 */
#include "pdlsupport/PJLWriter.h"

#include "tests/support/OpenPJLWriter.h"
#include "tests/support/PJLLines.h"
#include "tests/support/PJLEntriesTest.h"
#include "tests/support/RecordingStream.h"
#include "tests/support/ScopeChain.h"
#include "testing/Golden.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Qvist;
using DrvTesting::OpenPJLWriter;
using DrvTesting::RecordingStream;
using DrvTesting::ScopeChain;
using Job = SmartPtr<Dom::ScopeNode>;
using Settings = std::vector<std::pair<const char*, PropertyValue>>;

// The inherited writer is reused by each colourLines call within a test, so the helper sets driver
// type and technology anew every time and no call depends on the one before.
class PJLColourOptionsTest : public DrvTesting::PJLEntriesTest {
protected:
    // The colour options and the colour balance of a job with these settings.
    std::string colourLines(const Settings& settings, int drvType, const std::string& tech = "UNIDRV") {
        const Job page = DrvTesting::pageWith(settings);
        writer->setDrvType(drvType);
        writer->setDriverTech(tech);
        // A new stream per call keeps the lines of one job out of the next job's result.
        SmartPtr<RecordingStream> out(new RecordingStream);
        writer->writeColourOptions(out, page);
        writer->writeColourBalance(out, page);
        return out->bytes;
    }
};

// Settings that every branch of the colour options reads, with values that show their mapping.
const Settings kAllColourSettings = {
    {"Sharpness", 5},
    {"Brightness", -1},
    {"Contrast", 255},
    {"Saturation", 256},
    {"ImageQualityType", "Advanced"},
    {"CustRgbSrcProfile", "2"},
    {"RgbSrcProfile", "3"},
    {"CmykSrcProfile", "1"},
    {"DestinationProfile", "2"},
    {"DeviceColourOnly", true},
    {"RenderingIntent", "Perceptual"},
    {"PostscriptOverPrint", true},
    {"CvNModel", "False"},
    {"AutoTrapping", true},
    {"BlackOverPrint", "Text"},
    {"CyanText", 1},
    {"MagentaText", -2},
    {"YellowText", 300},
    {"BlackText", 16},
};

// Colour mode x PDL x driver technology x profile choice, each job's lines under a heading.
TEST_F(PJLColourOptionsTest, SectionsMatchTheGoldenFileForEveryKindOfJob) {
    // Collects 3 colour modes x 3 driver types x 2 technologies x 3 profiles, 54 sections, into
    // one text. The loop order fixes the order of the sections, so changing it or a heading
    // changes the golden file too.
    std::string all;
    for (const char* colour : {"FullColor", "Black-White", "TwinColor"})
        for (int drvType : {1, 2, 4})
            for (const char* tech : {"PSCRIPT", "UNIDRV"})
                for (const char* profile : {"customizedrgbprofile", "srcprinterprofiles", "noprofile"}) {
                    // A fresh copy each time: the two entries appended below would otherwise pile
                    // up in the shared list from one combination to the next.
                    Settings settings = kAllColourSettings;
                    settings.emplace_back("Color", colour);
                    settings.emplace_back("AdvancedProfile", profile);
                    all += std::string("# ") + colour + " drvType " + std::to_string(drvType) + " " + tech +
                           " " + profile + "\n" + colourLines(settings, drvType, tech);
                }
    EXPECT_GOLDEN("driversdk/drvservices/tests/pdlsupport/golden/pjl_colour_sections.txt", all);
}

// One row of the settings table: the job's settings, a line that must appear, and optionally a
// text that must not. The first field labels the row when it fails.
struct LineCase {
    const char* what;
    Settings settings;
    int drvType;
    const char* line;   // a line that is written
    const char* absent; // a text that no line holds (or null)
};

TEST_F(PJLColourOptionsTest, ColourOptionsFollowTheJobsSettings) {
    const Settings advanced = {{"ImageQualityType", "Advanced"}, {"AdvancedProfile", "srcprinterprofiles"}};
    // Takes the base list by value, so the shared advanced and custom lists stay as they are and
    // each row adds its own entries at the end.
    auto with = [](Settings s, const Settings& more) {
        s.insert(s.end(), more.begin(), more.end());
        return s;
    };
    const Settings custom = {{"ImageQualityType", "Advanced"}, {"AdvancedProfile", "customizedrgbprofile"}};
    // Negative numbers are written as value + 256 in hex: -1 gives 255, so FF, the same as a plain
    // 255. Values are first held to -256..256, so 600 becomes 256 and prints as 100, while -300
    // becomes -256 and prints as 00. Profile numbers are shifted: RGB source 4 prints 3 and
    // destination 1 prints 0, while CMYK 3 prints 1, CMYK 1 prints None and CMYK 0 drops the line.
    // Rows that expect an absence also name a line that is written, so an empty output cannot pass
    // them.
    const std::vector<LineCase> cases = {
        {"sharpness off",
         {{"SharpnessOn", false}, {"Sharpness", 7}},
         1,
         "@PJL SET SHARPNESS=OFF\n",
         "SHARPNESS=07"},
        {"sharpness on by default", {{"Sharpness", 7}}, 1, "@PJL SET SHARPNESS=07\n", nullptr},
        {"brightness -1", {{"Brightness", -1}}, 1, "@PJL SET BRIGHTNESS=FF\n", nullptr},
        {"brightness 255", {{"Brightness", 255}}, 1, "@PJL SET BRIGHTNESS=FF\n", nullptr},
        {"brightness 256", {{"Brightness", 256}}, 1, "@PJL SET BRIGHTNESS=100\n", nullptr},
        {"brightness 600 counts as 256", {{"Brightness", 600}}, 1, "@PJL SET BRIGHTNESS=100\n", nullptr},
        {"brightness -300 counts as -256", {{"Brightness", -300}}, 1, "@PJL SET BRIGHTNESS=00\n", nullptr},
        {"no brightness", {}, 1, "@PJL SET BRIGHTNESS=00\n", nullptr},
        {"no saturation for twin colour",
         {{"Color", "TwinColor"}, {"Saturation", 3}},
         1,
         "@PJL SET BACKGROUND=00\n",
         "SATURATION"},
        {"custom RGB 0", with(custom, {{"CustRgbSrcProfile", "0"}}), 2, "@PJL SET CUSTOMRGBPROFILE=DEFAULT\n",
         nullptr},
        {"custom RGB 2", with(custom, {{"CustRgbSrcProfile", "2"}}), 1, "@PJL SET CUSTOMRGBPROFILE=12\n",
         nullptr},
        {"no custom RGB reads 0", custom, 4, "@PJL SET CUSTOMRGBPROFILE=DEFAULT\n", nullptr},
        {"CMYK 1 is None", with(advanced, {{"CmykSrcProfile", "1"}}), 2, "@PJL SET CMYKSOURCE=None\n",
         nullptr},
        {"CMYK 3 is 1", with(advanced, {{"CmykSrcProfile", "3"}}), 2, "@PJL SET CMYKSOURCE=1\n", nullptr},
        {"CMYK 0 is no line", with(advanced, {{"CmykSrcProfile", "0"}}), 2, "@PJL SET DEVICECOLOR=OFF\n",
         "CMYKSOURCE"},
        {"RGB and output minus one", with(advanced, {{"RgbSrcProfile", "4"}, {"DestinationProfile", "1"}}), 4,
         "@PJL SET RGBSOURCE=3\n@PJL SET OUTPUTPROFILE=0\n", nullptr},
        {"no source profiles for PCL XL", with(advanced, {{"RgbSrcProfile", "4"}}), 1,
         "@PJL SET BACKGROUND=00\n", "SOURCE"},
        {"no device colour line for PCL XL", advanced, 1, "@PJL SET BACKGROUND=00\n", "DEVICECOLOR"},
        {"profiles only when advanced",
         {{"AdvancedProfile", "customizedrgbprofile"}},
         2,
         "@PJL SET BACKGROUND=00\n",
         "PROFILE"},
        {"profiles only for the three PDLs", custom, 3, "@PJL SET BACKGROUND=00\n", "PROFILE"},
        {"device colour only", with(advanced, {{"DeviceColourOnly", true}}), 2, "@PJL SET DEVICECOLOR=ON\n",
         nullptr},
        {"Default intent writes none", with(advanced, {{"RenderingIntent", "Default"}}), 2,
         "@PJL SET DEVICECOLOR=OFF\n", "RENDERINTENT"},
        {"no intent reads 0", advanced, 2, "@PJL SET RENDERINTENT=ZERO\n", nullptr},
        {"an intent", with(advanced, {{"RenderingIntent", "Colorimetric"}}), 4,
         "@PJL SET RENDERINTENT=COLORIMETRIC\n", nullptr},
        {"black overprint on twin colour",
         {{"Color", "TwinColor"}, {"BlackOverPrint", "Text"}},
         2,
         "@PJL SET BLACKOVERPRINT=TEXTGRAPHIC\n",
         nullptr},
        {"black overprint text", {{"BlackOverPrint", "Text"}}, 4, "@PJL SET BLACKOVERPRINT=TEXT\n", nullptr},
        {"black overprint other",
         {{"BlackOverPrint", "Images"}},
         2,
         "@PJL SET BLACKOVERPRINT=OFF\n",
         nullptr},
        {"no black overprint for PCL XL",
         {{"BlackOverPrint", "Text"}},
         1,
         "@PJL SET BACKGROUND=00\n",
         "BLACKOVERPRINT"},
        {"trapping for PostScript",
         {{"CvNModel", "False"}, {"AutoTrapping", true}},
         2,
         "@PJL SET TRAPPING=ON\n",
         nullptr},
        {"no trapping without the model setting",
         {{"AutoTrapping", true}},
         2,
         "@PJL SET BACKGROUND=00\n",
         "TRAPPING"},
        {"CvN trapping asked for",
         {{"CvNModel", "True"}, {"AutoTrappingSetForCvNModel", "True"}},
         1,
         "@PJL SET TRAPPING=ON\n",
         nullptr},
        {"CvN trapping from the job",
         {{"CvNModel", "True"}, {"AutoTrapping", true}},
         2,
         "@PJL SET TRAPPING=ON\n",
         nullptr},
        {"CvN trapping off", {{"CvNModel", "True"}}, 4, "@PJL SET TRAPPING=OFF\n", nullptr},
        {"no CvN trapping in black and white",
         {{"CvNModel", "True"}, {"Color", "Black-White"}, {"AutoTrapping", true}},
         2,
         "@PJL SET BACKGROUND=00\n",
         "TRAPPING"},
    };
    for (const LineCase& c : cases) {
        const std::string lines = colourLines(c.settings, c.drvType);
        // Searches instead of comparing the whole output, so other colour lines may surround the
        // expected one. The newline at the end of each expected text matters: without it, a search
        // for CMYKSOURCE=1 would also accept CMYKSOURCE=12.
        EXPECT_NE(lines.find(c.line), std::string::npos) << c.what << "\n" << lines;
        // A null absent means the row makes no claim about missing text, and find must not be
        // given a null pointer.
        if (c.absent) {
            EXPECT_EQ(lines.find(c.absent), std::string::npos) << c.what << "\n" << lines;
        }
    }
}

// Monochrome jobs still get the line, with OFF, although the setting is on. The technology name is
// matched by case: "pscript" yields no overprint line at all.
TEST_F(PJLColourOptionsTest, PostScriptOverprintIsOffForMonochromeJobs) {
    const Settings on = {{"PostscriptOverPrint", true}};
    EXPECT_NE(colourLines(on, 2, "PSCRIPT").find("@PJL SET PSOVERPRINT=ON\n"), std::string::npos);
    Settings blackWhite = on;
    blackWhite.emplace_back("Color", "Black-White");
    EXPECT_NE(colourLines(blackWhite, 2, "PSCRIPT").find("@PJL SET PSOVERPRINT=OFF\n"), std::string::npos);
    EXPECT_EQ(colourLines(on, 2, "pscript").find("PSOVERPRINT"), std::string::npos);
}

TEST_F(PJLColourOptionsTest, ColourBalanceWritesLowMiddleHighPerToner) {
    // With the detail setting on, each toner has its own high, middle and low value, and a value
    // left out counts as 0. MagentaHigh, YellowMid and the like are left out here on purpose to
    // show the zeros.
    const Settings detail = {{"ColourBalanceDetail", "True"},
                             {"CyanHigh", 1},
                             {"CyanMid", 2},
                             {"CyanLow", 3},
                             {"BlackHigh", -1},
                             {"BlackLow", 700}};
    const std::string lines = colourLines(detail, 1);
    // The order in the text is low, middle, high, so cyan 3, 2, 1 gives 030201. For black, 700 is
    // held to 256 and takes three digits, 100, the missing middle gives 00 and -1 gives FF:
    // 10000FF, seven characters instead of six.
    EXPECT_NE(lines.find("@PJL SET CYANBALANCE=030201\n@PJL SET MAGENTABALANCE=000000\n"
                         "@PJL SET YELLOWBALANCE=000000\n@PJL SET BLACKBALANCE=10000FF\n"),
              std::string::npos)
        << lines;
    // Without the detail setting the toner's Text value stands for all three positions: 5 becomes
    // 050505. A black and white job writes no cyan line even though CyanText is set.
    const std::string blackWhite =
        colourLines({{"Color", "Black-White"}, {"CyanText", 5}, {"BlackText", 5}}, 1);
    EXPECT_EQ(blackWhite.find("CYAN"), std::string::npos);
    EXPECT_NE(blackWhite.find("@PJL SET BLACKBALANCE=050505\n"), std::string::npos);
    // Twin colour keeps the magenta line, and -1 becomes FF in each of the three positions.
    const std::string twin = colourLines({{"Color", "TwinColor"}, {"MagentaText", -1}}, 1);
    EXPECT_NE(twin.find("@PJL SET MAGENTABALANCE=FFFFFF\n"), std::string::npos);
}

TEST(PJLColourBalanceValueTest, ValuesStayWithinTheirFieldWidths) {
    // The pairs sit on both sides of each limit. -257 is held to -256, and adding 256 gives 0;
    // -255 gives 1 and -1 gives 255. From 0 upwards the value stays, up to 256, where 257 and
    // 100000 also end. So the result lies in 0..256, and 256 is the one value that needs three hex
    // digits.
    const std::vector<std::pair<int, int>> cases = {
        {-100000, 0}, {-257, 0},  {-256, 0},  {-255, 1},  {-1, 255},     {0, 0},
        {255, 255},   {256, 256}, {257, 256}, {511, 256}, {100000, 256},
    };
    for (const auto& [value, capped] : cases)
        EXPECT_EQ(OpenPJLWriter::capColourBalanceValue(value), capped) << value;
}

// A template without the profile entries: no line carries a bare number or word.
TEST_F(PJLColourOptionsTest, AProfileEntryTheTemplateLacksWritesNoLine) {
    // A separate writer is needed because the fixture's own has its templates loaded already; this
    // one knows just the Brightness entry.
    SmartPtr<OpenPJLWriter> bare(new OpenPJLWriter);
    DrvTesting::loadTemplates(*bare,
                              {"<JobControl><E name=\"Brightness\"><Default>SET BRIGHTNESS=</Default></E>"
                               "</JobControl>"});
    for (const char* profile : {"customizedrgbprofile", "srcprinterprofiles"}) {
        ScopeChain chain;
        DrvTesting::setAll(*chain.job, kAllColourSettings);
        chain.job->setProperty("AdvancedProfile", profile, false);
        // Driver type 2 is one for which the table above expects profile lines, so their absence
        // here comes from the template and not from the driver type.
        bare->setDrvType(2);
        SmartPtr<RecordingStream> out(new RecordingStream);
        bare->writeColourOptions(out, Job(chain.job.get()));
        // Compares the whole output, so a stray value from any of the other settings would fail.
        // Brightness is -1 in the shared list, hence FF.
        EXPECT_EQ(out->bytes, "@PJL SET BRIGHTNESS=FF\n") << profile;
    }
}

// A row of inputs and the four texts expected for them. Null is kept apart from a word such as
// "None", because an unset property is a case of its own.
struct PureBlackCase {
    const char* pureBlack; // null: not set
    const char* pureGray;  // null: not set
    const char* colour;
    std::vector<std::string> values; // selectedBlack, black, selectedGray, gray
};

TEST(PJLPureBlackTest, FillsTheFourTextsByTheTable) {
    // In these rows PureGray "False" gives gray the texts 8 and 0 whatever black has. With any
    // other word, or unset, gray repeats black's pair: "Text" with no gray setting gives 9, 1 and
    // 9, 1. For black, "None" gives 8 and 0. With "Auto" and gray "False" the colour mode decides:
    // full colour gives 0 and 1, black and white gives 8 and 1.
    const std::vector<PureBlackCase> cases = {
        {"None", "False", "FullColor", {"8", "0", "8", "0"}},
        {"None", nullptr, "Black-White", {"8", "0", "8", "0"}},
        {nullptr, nullptr, "FullColor", {"0", "1", "0", "1"}},
        {"Auto", "True", "TwinColor", {"0", "1", "0", "1"}},
        {"Auto", "False", "FullColor", {"0", "1", "8", "0"}},
        {"Auto", "False", "Black-White", {"8", "1", "8", "0"}},
        {nullptr, "False", "TwinColor", {"8", "1", "8", "0"}},
        {"Auto", "Maybe", "FullColor", {"8", "1", "8", "1"}},
        {"Text", nullptr, "FullColor", {"9", "1", "9", "1"}},
        {"Text_Graphics", "True", "FullColor", {"11", "1", "11", "1"}},
        {"Text_Graphics_Images", "Other", "FullColor", {"15", "1", "15", "1"}},
        {"Text_Graphics_Images", "False", "FullColor", {"15", "1", "8", "0"}},
        {"Text", "False", "Black-White", {"9", "1", "8", "0"}},
        {"Graphics", nullptr, "FullColor", {"8", "1", "8", "1"}},
    };
    for (const PureBlackCase& c : cases) {
        ScopeChain chain;
        // Black is set on the job and gray on the document, while the call below asks at the page.
        // The values are therefore found through the scope chain, not on the node passed in.
        if (c.pureBlack)
            chain.job->setProperty("PureBlack", c.pureBlack, false);
        if (c.pureGray)
            chain.document->setProperty("PureGray", c.pureGray, false);
        chain.job->setProperty("Color", c.colour, false);
        // Filled with a word that no row expects, so an output the function leaves untouched shows
        // up in the comparison.
        std::vector<std::string> values(4, "unset");
        // The result is true for every row, also when neither property is set; the four texts come
        // back through the reference arguments, in the order of the table.
        EXPECT_TRUE(OpenPJLWriter::getPureBlackAndGray(Job(chain.page.get()), values[0], values[1], values[2],
                                                       values[3]));
        EXPECT_EQ(values, c.values) << (c.pureBlack ? c.pureBlack : "-") << " "
                                    << (c.pureGray ? c.pureGray : "-");
    }
}

} // namespace
