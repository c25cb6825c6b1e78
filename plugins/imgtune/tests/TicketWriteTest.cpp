// The image-quality settings written into print tickets through the host's conversion, against
// one golden file of the whole case table: the pure-black table by colour mode, overprinting,
// the colour balance with and without its details, sharpness, colour management and red seal,
// the model lists and the levels. Each ticket also passes the test schema, and the caller's
// settings lose only the two ticket-only settings.
#include "fixture/ImgTuneFixture.h"

#include "TicketLevel.h"
#include "testing/TicketXml.h"
#include "ticket/PTtoProperty.h"

#include <gtest/gtest.h>

using namespace Qvist;
using QvTesting::Values;

namespace {

class TicketWrite : public QvTesting::ImgTuneFixture {};

// A colour job on a model of none of the lists, with the General profile.
Values colourJob() {
    return {{"Color", "Color"},
            {"ModelNumber", "Corlis 2540"},
            {"ImageQualityType", "General"},
            {"ImageQualityProfile", "$IDS_IMAGE_QUALITY_DEFAULT_GENERAL;"},
            {"Contrast", "1"},
            {"Saturation", "-1"},
            {"Brightness", "-4"},
            {"BackgroundAdjustment", "-5"},
            {"Sharpness", "2"},
            {"SharpnessOn", "True"},
            {"RedSealMode", "False"}};
}

Values with(Values values, const Values& changes) {
    for (const auto& [name, value] : changes)
        values[name] = value;
    return values;
}

Values without(Values values, const std::string& name) {
    values.erase(name);
    return values;
}

// The twelve colour-balance ranges, each its own level.
Values ranges() {
    Values out;
    int level = -4;
    for (const char* colour : {"Cyan", "Black", "Yellow", "Magenta"})
        for (const char* band : {"Low", "Mid", "High"})
            out[std::string(colour) + band] = std::to_string(level++);
    return out;
}

// Advanced colour management with the printer's own profiles, by index.
Values advanced(const char* custom) {
    return {{"ImageQualityType", "Advanced"}, {"CustRgbSrcProfile", custom}, {"RgbSrcProfile", "1"},
            {"CmykSrcProfile", "1"},          {"DestinationProfile", "3"},   {"RenderingIntent", "Default"},
            {"DeviceColourOnly", "True"}};
}

// The model rules: the eco thin-line and darkness-model rule settings as the tab leaves them
// before the user changed anything.
Values modelRules(const char* model) {
    return {{"ModelNumber", model},
            {"Smoothing", "True"},
            {"PrinterDarknessOn", "True"},
            {"PrinterDarkness", "-2"},
            {"DistinguishThinLines", "False"},
            {"DistinguishThinLinesSetForEcoIstrel", "False"},
            {"SmoothingSetForFerrow", "False"}};
}

struct Case {
    const char* name;
    Values settings;
    PTLevel level = PTLevelDefault;
};

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const char* colour : {"Color", "Black-White", "TwinColor"})
        for (const char* pureBlack :
             {"None", "Auto", "Text", "Text_Graphics", "Text_Graphics_Images", "Other"})
            for (const char* pureGray : {"True", "False"})
                out.push_back({"pure black", with(colourJob(), {{"Color", colour},
                                                                {"PureBlack", pureBlack},
                                                                {"PureGray", pureGray},
                                                                {"BlackOverPrint", "Text"},
                                                                {"PostscriptOverPrint", "True"}})});
    out.push_back({"no pure black", colourJob()});
    out.push_back({"colour balance without details",
                   with(with(colourJob(), ranges()), {{"ColourBalanceDetail", "False"},
                                                      {"CyanText", "-2"},
                                                      {"BlackText", "3"},
                                                      {"YellowText", "-1"},
                                                      {"MagentaText", "0"}})});
    out.push_back({"colour balance with details",
                   with(with(colourJob(), ranges()), {{"ColourBalanceDetail", "True"}, {"CyanText", "-2"}})});
    out.push_back({"colour balance ranges only", with(colourJob(), ranges())});
    out.push_back({"sharpness off", with(colourJob(), {{"SharpnessOn", "False"}})});
    out.push_back(
        {"sharpness without its switch", with(colourJob(), {{"Sharpness", "-3"}, {"SharpnessOn", ""}})});
    out.push_back({"advanced, printer profiles", with(colourJob(), advanced("-1"))});
    out.push_back(
        {"advanced, printer profiles with an intent",
         with(with(colourJob(), advanced("-1")),
              {{"RenderingIntent", "Perceptual"}, {"RgbSrcProfile", "0"}, {"CmykSrcProfile", "4"}})});
    out.push_back({"advanced, custom profile 3", with(colourJob(), advanced("3"))});
    out.push_back({"advanced, the device's custom profile", with(colourJob(), advanced("0"))});
    out.push_back({"red seal on", with(colourJob(), {{"RedSealMode", "True"}})});
    // Ticket-only values a caller left in its settings pass on when nothing derives them anew.
    out.push_back({"ticket-only settings left over",
                   with(without(colourJob(), "RedSealMode"),
                        {{"RedSealFeature", "01"}, {"AutoTrappingFeature", "True"}})});
    out.push_back({"auto trapping of a CvN model",
                   with(colourJob(), {{"CvNModel", "True"}, {"AutoTrapping", "True"}})});
    out.push_back(
        {"auto trapping set for a CvN model",
         with(colourJob(),
              {{"CvNModel", "True"}, {"AutoTrapping", "False"}, {"AutoTrappingSetForCvNModel", "True"}})});
    out.push_back(
        {"no auto trapping in black and white",
         with(colourJob(), {{"CvNModel", "True"}, {"AutoTrapping", "True"}, {"Color", "Black-White"}})});
    for (const char* model : {"Corlis 2540", "Ferrow 1155", "EX-ISTREL 3560", "Hollet 6090"})
        for (PTLevel level : {PTLevelDefault, PTLevelJob, PTLevelDocument})
            out.push_back({"model rules", with(colourJob(), modelRules(model)), level});
    return out;
}

std::string describe(const Case& c) {
    std::string text = c.name;
    text += " (level " + std::to_string(static_cast<int>(c.level)) + "):";
    for (const auto& [name, value] : c.settings)
        text += " " + name + "=" + value;
    return text;
}

TEST_F(TicketWrite, EachCaseWritesItsGoldenTicket) {
    createHost();
    PTtoProperty bridge(*host);
    std::string all;
    for (const Case& c : cases()) {
        const std::string title = describe(c);
        SCOPED_TRACE(title);
        Property settings = QvTesting::settingsOf(c.settings);
        const std::string document = QvTesting::ticketDocument(bridge.convertPMtoPT(settings, c.level));
        EXPECT_EQ(QvTesting::schemaErrors(document), "");
        all += "== " + title + "\n" + QvTesting::canonicalXml(document) + "\n";
        // The caller's settings are as they were, less the ticket-only two.
        EXPECT_FALSE(settings.exists("RedSealFeature"));
        EXPECT_FALSE(settings.exists("AutoTrappingFeature"));
        Values left;
        for (const auto& [name, value] : settings)
            left[name] = settingText(value);
        Values expected = c.settings;
        expected.erase("RedSealFeature");
        expected.erase("AutoTrappingFeature");
        EXPECT_EQ(left, expected);
    }
    EXPECT_GOLDEN("plugins/imgtune/tests/golden/tickets.txt", all);
}

TEST(TicketLevel, OnlyTheFourLowestNegativeLevelsChangeTheirText) {
    // The level, and its ticket text.
    const std::pair<const char*, const char*> levels[] = {
        {"-1", "FF"}, {"-2", "FE"}, {"-3", "FD"}, {"-4", "FC"},   {"-5", "-5"},
        {"0", "0"},   {"3", "3"},   {"", ""},     {"-01", "-01"}, {" -1", " -1"}};
    for (const auto& [level, ticket] : levels) {
        EXPECT_EQ(encodeTicketLevel(level), ticket) << level;
        EXPECT_EQ(decodeTicketLevel(ticket), level) << ticket;
    }
    for (const char* other : {"ff", "FB", "F", "FFF", "OFF"})
        EXPECT_EQ(decodeTicketLevel(other), other);
}

} // namespace
