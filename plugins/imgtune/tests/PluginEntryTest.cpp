// The library's export builds the image-quality plug-in by its exact name and nothing else; the
// host installs the package and creates the plug-in from it; a plug-in never shown holds no
// widget and goes without touching one; the package's fragment declares the driver's
// namespaces and maps every setting the ticket conversion writes or reads; and a fragment that
// changes is read at the next call.
#include "fixture/ImgTuneFixture.h"

#include "ImgTune.h"
#include "core/TextConv.h"
#include "services/Archive.h"
#include "ticket/PrintSchemaNamespaces.h"
#include "ticket/PrivateNamespace.h"
#include "ticket/TicketNode.h"

#include <gtest/gtest.h>

#include <set>

using namespace Qvist;

namespace {

class PluginEntry : public QvTesting::ImgTuneFixture {};

TEST_F(PluginEntry, OnlyTheExactNameBuildsThePlugin) {
    // The name, and whether it builds the plug-in.
    const std::pair<const char*, bool> cases[] = {
        {"imagequality", true},   {"ImageQuality", false}, {"IMAGEQUALITY", false},
        {"imagequality ", false}, {"imagequalit", false},  {"", false},
    };
    setUp();
    SmartPtr<Services::Library> library = package();
    for (const auto& [name, builds] : cases) {
        SCOPED_TRACE(std::string("\"") + name + "\"");
        PropertyManager settings;
        settings["rulefile"] = "rules/imagequality.db";
        const uint64_t before = library->getRefCount();
        IPlugin* made = createPlugin(*host, settings, name, "1.0", library);
        if (!builds) {
            EXPECT_EQ(made, nullptr);
            // The export's own copies of the settings and the package reference are gone.
            EXPECT_EQ(library->getRefCount(), before);
            continue;
        }
        ASSERT_NE(made, nullptr);
        SmartPtr<IPlugin> plugin(made);
        plugin->dropSelfReference();
        ASSERT_TRUE(dynamic_cast<ImageQualityPlugin*>(made));
        EXPECT_TRUE(dynamic_cast<PTPlugin*>(made));
        EXPECT_EQ(plugin->getName(), "imagequality");
        EXPECT_EQ(plugin->getConstraint().getName(), "imagequality");
        EXPECT_EQ(library->getRefCount(), before + 1);
        EXPECT_EQ(settingText(plugin->getSettings()["rulefile"]), "rules/imagequality.db");
        plugin = nullptr;
        EXPECT_EQ(library->getRefCount(), before);
    }
}

TEST_F(PluginEntry, TheHostInstallsThePackageAndCreatesThePlugin) {
    createHost();
    EXPECT_EQ(plugin->getName(), "imagequality");
    const std::list<std::string> enabled = host->getEnabledPlugins();
    EXPECT_NE(std::find(enabled.begin(), enabled.end(), "imagequality"), enabled.end());
    // The package's rules declare the image-quality features.
    EXPECT_EQ(modelValue("ImageQualityType"), "General");
    EXPECT_EQ(modelValue("PrinterDarkness"), "0");
}

TEST_F(PluginEntry, APluginNeverShownHoldsNoWidgetAndGoesWithoutTouchingOne) {
    createHost();
    const ImageQualityPlugin& p = *plugin;
    EXPECT_FALSE(p.profileList || p.monoSettingsButton || p.settingsButton || p.deleteButton ||
                 p.halftoneCombo || p.smoothingCheck || p.thinLinesCheck || p.blackTextCheck ||
                 p.resolutionCombo || p.darknessOnCheck || p.darknessText || p.darknessScroll ||
                 p.darknessImage || p.darknessSeparator || p.listData || p.gui);
    EXPECT_FALSE(p.listMarked || p.monochromeModel || p.adminContext || p.thinLinesByDefault ||
                 p.pdcModified);
    EXPECT_EQ(std::wstring(p.settingsFolder), L"");
    EXPECT_EQ(p.outputPdlSuffix, L"");
    EXPECT_FALSE(plugin->rootlessActivation());
    // The host's list and this test hold the plug-in; both go, and the host after them.
    plugin = nullptr;
    host.reset();
}

// Every mapped name of the fragment's elements, at any depth.
void collectMapped(const SmartPtr<Dom::INode>& node, std::set<std::string>& out) {
    const std::string mapped = Ticket::attributeText(*node, "mappedName");
    if (!mapped.empty() && node->getName() != "Option")
        out.insert(mapped);
    for (size_t i = 0; i < node->getNumChildren(); ++i)
        collectMapped(node->getChild(i), out);
}

TEST_F(PluginEntry, TheFragmentMapsEverySettingTheConversionWritesOrReads) {
    createHost();
    SmartPtr<Dom::INode> fragment = plugin->getSchema();
    ASSERT_GT(fragment->getNumChildren(), 0u);
    std::set<std::string> mapped;
    collectMapped(fragment, mapped);
    for (const char* name : {"CyanHigh",
                             "BlackHigh",
                             "YellowHigh",
                             "MagentaHigh",
                             "CyanMid",
                             "BlackMid",
                             "YellowMid",
                             "MagentaMid",
                             "CyanLow",
                             "BlackLow",
                             "YellowLow",
                             "MagentaLow",
                             "Contrast",
                             "Saturation",
                             "Brightness",
                             "BackgroundAdjustment",
                             "Sharpness",
                             "JobPureBlackGray",
                             "PageTextPureBlack",
                             "PageGraphicsPureBlack",
                             "PageImagePureBlack",
                             "BlackOverPrint",
                             "PostscriptOverPrint",
                             "AutoTrappingFeature",
                             "RedSealFeature",
                             "RenderingIntent",
                             "RgbSrcProfile",
                             "DestinationProfile",
                             "CmykSrcProfile",
                             "DeviceColourOnly",
                             "CustRgbSrcProfile",
                             "ImageQualityType",
                             "Smoothing",
                             "PrinterDarknessOn",
                             "PrinterDarkness",
                             "DistinguishThinLines"})
        EXPECT_TRUE(mapped.count(name)) << name;
    // Read anew on every call: a new tree each time.
    EXPECT_NE(plugin->getSchema().get(), fragment.get());

    // The package's document declares the namespaces the code declares.
    Services::Archive archive{File(kPackage)};
    archive.load();
    const std::string text = QvTesting::textOfStore(*archive.read("schema_imgquality.xml"));
    for (const wchar_t* uri : {kFrameworkNamespaceUri, kKeywordsNamespaceUri, kPrivateNamespaceUri})
        EXPECT_NE(text.find("\"" + narrow(uri) + "\""), std::string::npos) << narrow(uri);
    for (const char* file :
         {"plugins.info", "imagequality.xml", "monochrome_iq.xml", "rules/imagequality.db", "imgtune.dll"})
        EXPECT_TRUE(archive.read(file)) << file;
}

TEST_F(PluginEntry, AFragmentThatChangesIsReadAtTheNextCall) {
    createHost();
    SmartPtr<Dom::INode> shipped = plugin->getSchema();
    // The package's copy of the fragment as the host holds it, changed in place.
    SmartPtr<BackingStore> served =
        host->getToolkit()->getURLResolver().resolve(L"chrome://imagequality/content/schema_imgquality.xml");
    const std::string original = QvTesting::textOfStore(*served);
    auto serve = [&](const std::string& text) {
        served->clear();
        served->write(text.data(), text.size());
        served->seekStart(0);
    };
    const std::string contrastOnly =
        "<psf:PrintCapabilities xmlns:psf=\"" + narrow(kFrameworkNamespaceUri) + "\" xmlns:kvtc=\"" +
        narrow(kPrivateNamespaceUri) +
        "\"><psf:Property name=\"kvtc:PageContrast\" mappedName=\"Contrast\">"
        "<psf:Value xsi:type=\"xsd:string\">0</psf:Value></psf:Property></psf:PrintCapabilities>";
    Property settings = QvTesting::settingsOf({{"Contrast", "2"}, {"Sharpness", "1"}});

    serve(contrastOnly);
    SmartPtr<Dom::INode> changed = plugin->getSchema();
    EXPECT_NE(changed.get(), shipped.get());
    ASSERT_EQ(changed->getNumChildren(), 1u);
    SmartPtr<Dom::INode> ticket = plugin->convertPMtoPT(settings, PTLevelDefault);
    ASSERT_EQ(ticket->getNumChildren(), 1u);
    EXPECT_EQ(Ticket::attributeText(*ticket->getChild(0), "name"), "kvtc:PageContrast");
    EXPECT_EQ(Ticket::attributeText(*ticket->getChild(0)->getChild(0), "value"), "2");

    serve(original);
    EXPECT_EQ(plugin->getSchema()->getNumChildren(), shipped->getNumChildren());
    EXPECT_GT(plugin->convertPMtoPT(settings, PTLevelDefault)->getNumChildren(), 1u);
}

} // namespace
