// Print tickets read back into the image-quality settings, as the print-ticket provider hands
// them over: settings written, returned by the print system and read into other settings give
// the settings back (levels, sharpness, colour management, red seal); the red-seal options of a
// ticket come back as written; and a package without its fragment writes and reads nothing.
#include "fixture/ImgTuneFixture.h"

#include "ticket/PTtoProperty.h"

#include <gtest/gtest.h>

using namespace Qvist;
using QvTesting::Values;

namespace {

class TicketRead : public QvTesting::ImgTuneFixture {
protected:
    // The settings written into a ticket, passed through the print system's document and read
    // into settings that held only "PaperSize".
    Property roundTrip(const Values& values) {
        PTtoProperty bridge(*host);
        Property settings = QvTesting::settingsOf(values);
        const std::string document =
            QvTesting::ticketDocument(bridge.convertPMtoPT(settings, PTLevelDefault));
        Property back;
        back["PaperSize"] = "A4";
        bridge.convertPTtoPM(QvTesting::ticketTree(document), back);
        EXPECT_EQ(settingText(back["PaperSize"]), "A4");
        return back;
    }
    // The name of the first option of the ticket's feature; "(absent)" without the feature.
    static std::string optionOf(const std::string& document, const std::string& feature) {
        const size_t at = document.find("name=\"ns0000:" + feature + "\"");
        if (at == std::string::npos)
            return "(absent)";
        const std::string option = "<psf:Option name=\"ns0000:";
        const size_t start = document.find(option, at) + option.size();
        return document.substr(start, document.find('"', start) - start);
    }
};

TEST_F(TicketRead, WrittenSettingsComeBackFromTheTicket) {
    struct Case {
        const char* name;
        Values written;
        Values read; // "(absent)" for a setting the reading must not set
    };
    const Values levels = {{"ColourBalanceDetail", "True"},
                           {"Contrast", "-1"},
                           {"Saturation", "-2"},
                           {"Brightness", "-3"},
                           {"BackgroundAdjustment", "-4"},
                           {"CyanHigh", "3"},
                           {"MagentaLow", "-5"},
                           {"YellowMid", "0"},
                           {"BlackLow", "-1"}};
    const Values advanced = {{"ImageQualityType", "Advanced"},
                             {"RgbSrcProfile", "1"},
                             {"CmykSrcProfile", "1"},
                             {"DestinationProfile", "3"},
                             {"RenderingIntent", "Default"}};
    auto with = [](Values values, const Values& changes) {
        for (const auto& [name, value] : changes)
            values[name] = value;
        return values;
    };
    const std::vector<Case> cases = {
        {"levels FF to FC and others as they are",
         levels,
         {{"Contrast", "-1"},
          {"Saturation", "-2"},
          {"Brightness", "-3"},
          {"BackgroundAdjustment", "-4"},
          {"CyanHigh", "3"},
          {"MagentaLow", "-5"},
          {"YellowMid", "0"},
          {"BlackLow", "-1"}}},
        {"sharpness off",
         {{"SharpnessOn", "False"}, {"Sharpness", "2"}},
         {{"SharpnessOn", "False"}, {"Sharpness", "0"}}},
        {"sharpness on, not switched on by reading",
         {{"SharpnessOn", "True"}, {"Sharpness", "-2"}},
         {{"SharpnessOn", "(absent)"}, {"Sharpness", "-2"}}},
        {"printer profiles, the CMYK one \"None\"",
         with(advanced, {{"CustRgbSrcProfile", "-1"}}),
         {{"CustRgbSrcProfile", "-1"},
          {"RgbSrcProfile", "1"},
          {"CmykSrcProfile", "1"},
          {"DestinationProfile", "3"},
          {"RenderingIntent", "Default"}}},
        {"printer profiles, none chosen but CMYK",
         with(advanced, {{"CustRgbSrcProfile", "-1"},
                         {"RgbSrcProfile", "0"},
                         {"DestinationProfile", "0"},
                         {"CmykSrcProfile", "5"},
                         {"RenderingIntent", "Perceptual"}}),
         {{"CustRgbSrcProfile", "-1"},
          {"RgbSrcProfile", "0"},
          {"CmykSrcProfile", "5"},
          {"DestinationProfile", "0"},
          {"RenderingIntent", "Perceptual"}}},
        {"custom profile 3",
         with(advanced, {{"CustRgbSrcProfile", "3"}}),
         {{"CustRgbSrcProfile", "3"},
          {"RgbSrcProfile", "0"},
          {"CmykSrcProfile", "0"},
          {"DestinationProfile", "0"},
          {"RenderingIntent", "Default"},
          {"RedSealMode", "(absent)"}}},
        {"the device's custom profile",
         with(advanced, {{"CustRgbSrcProfile", "0"}}),
         {{"CustRgbSrcProfile", "0"}}},
        {"red seal on",
         {{"RedSealMode", "True"}},
         {{"RedSealMode", "True"}, {"CustRgbSrcProfile", "(absent)"}}},
        {"red seal off", {{"RedSealMode", "False"}}, {{"RedSealMode", "False"}}},
        {"auto trapping of a CvN model",
         {{"CvNModel", "True"}, {"AutoTrapping", "True"}, {"Color", "Color"}},
         {{"AutoTrapping", "True"}}},
    };
    createHost();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> names;
        for (const auto& [name, value] : c.read)
            names.push_back(name);
        EXPECT_EQ(QvTesting::textsOf(roundTrip(c.written), names), c.read);
    }
}

// A ticket of the print system's, with the red-seal option and the profile type, read and
// written again.
TEST_F(TicketRead, RedSealOptionsComeBackAsWritten) {
    // The type, the option of the ticket, and the setting it reads as.
    const struct {
        const char* type;
        const char* option;
        const char* setting;
        const char* value;
    } cases[] = {
        {"Advanced", "RedSealOff", "CustRgbSrcProfile", "-1"},
        {"Advanced", "RedSealDefault", "CustRgbSrcProfile", "0"},
        {"Advanced", "RedSeal3", "CustRgbSrcProfile", "3"},
        {"General", "RedSealOn", "RedSealMode", "True"},
        {"General", "RedSealOff", "RedSealMode", "False"},
    };
    createHost();
    PTtoProperty bridge(*host);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.option);
        const std::string ticket =
            std::string("<psf:PrintTicket xmlns:psf=\"") + narrow(kFrameworkNamespaceUri) +
            "\" xmlns:ns0000=\"" + narrow(kPrivateNamespaceUri) + "\" version=\"1\">" +
            "<psf:Feature name=\"ns0000:JobImageQualityType\"><psf:Option name=\"ns0000:" + c.type +
            "\"/></psf:Feature><psf:Feature name=\"ns0000:JobRedSeal\"><psf:Option name=\"ns0000:" +
            c.option + "\"/></psf:Feature></psf:PrintTicket>";
        Property settings;
        bridge.convertPTtoPM(QvTesting::ticketTree(ticket), settings);
        EXPECT_EQ(QvTesting::textsOf(settings, {c.setting}), (Values{{c.setting, c.value}}));
        const std::string again = QvTesting::ticketDocument(bridge.convertPMtoPT(settings, PTLevelDefault));
        EXPECT_EQ(optionOf(again, "JobRedSeal"), c.option);
    }
}

TEST_F(TicketRead, APackageWithoutItsFragmentWritesAndReadsNothing) {
    QvTesting::writeToPackage(kPackage, {{"schema_imgquality.xml", nullptr}});
    createHost();
    PTtoProperty bridge(*host);
    SmartPtr<Dom::INode> capabilities = bridge.getSchema();
    EXPECT_EQ(capabilities->getNumChildren(), 0u);

    Property settings = QvTesting::settingsOf({{"Contrast", "-1"},
                                               {"RedSealFeature", "01"},
                                               {"AutoTrappingFeature", "True"},
                                               {"RedSealMode", "True"}});
    SmartPtr<Dom::INode> own = plugin->convertPMtoPT(settings, PTLevelDefault);
    EXPECT_EQ(own->getName(), "PrintTicket");
    EXPECT_EQ(own->getNamespacePrefix(), "psk");
    EXPECT_EQ(own->getNumChildren(), 0u);
    EXPECT_FALSE(settings.exists("RedSealFeature") || settings.exists("AutoTrappingFeature"));
    EXPECT_EQ(bridge.convertPMtoPT(settings, PTLevelDefault)->getNumChildren(), 0u);

    // A ticket of image-quality features changes nothing.
    const Values before = QvTesting::textsOf(settings, {"Contrast", "RedSealMode", "CustRgbSrcProfile"});
    const std::string full =
        std::string("<psf:PrintTicket xmlns:psf=\"") + narrow(kFrameworkNamespaceUri) + "\" xmlns:ns0000=\"" +
        narrow(kPrivateNamespaceUri) +
        "\" version=\"1\"><psf:Feature name=\"ns0000:JobRedSeal\"><psf:Option name=\"ns0000:RedSealOff\"/>"
        "</psf:Feature><psf:Property name=\"ns0000:PageContrast\"><psf:Value>FC</psf:Value></psf:Property>"
        "</psf:PrintTicket>";
    bridge.convertPTtoPM(QvTesting::ticketTree(full), settings);
    EXPECT_EQ(QvTesting::textsOf(settings, {"Contrast", "RedSealMode", "CustRgbSrcProfile"}), before);
    EXPECT_EQ(settings.size(), 2u);
}

} // namespace
