#include "host/ManifestReader.h"

#include "core/Exceptions.h"
#include "core/TextConv.h"
#include "sdk/tests/host/HostTestSupport.h"

#include <gtest/gtest.h>

using namespace Qvist;
using namespace QvHostTest;

namespace {

struct Read {
    bool accepted;
    std::string dump;
};

Read readText(const std::string& manifest) {
    PropertyManager config;
    config["orvelle.driver.prefix"] = "Qd6u";
    config["orvelle.platform.prefix"] = "x64_";
    PluginPackage package(L"Qd6u", File(L"C:\\work\\p.zip"), nullptr);
    bool accepted = readManifest(storeOf(manifest), package, config);
    return {accepted, dumpPackage(package)};
}

struct GoldenCase {
    const char* golden;
    const char* manifest;
};

class ManifestGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(ManifestGolden, RecordsMatch) {
    Read read = readText(GetParam().manifest);
    EXPECT_TRUE(read.accepted);
    EXPECT_GOLDEN(std::string("sdk/tests/host/golden/") + GetParam().golden + ".txt", read.dump);
}

INSTANTIATE_TEST_SUITE_P(
    Manifests, ManifestGolden,
    ::testing::Values(
        GoldenCase{"defaults", R"(<PluginGroup name="pkg"><Plugin name="a" version="1.0"/></PluginGroup>)"},
        GoldenCase{"libraries",
                   R"(<PluginGroup name="pkg"><Plugin name="a" version="1.0" order="5" alwayson="False"
                        minimumDrvSupport="3.0" maximumDrvSupport="4.0">
                        <Library name="first.dll" entrypoint="makeFirst"/><Library name="second.dll"/>
                      </Plugin><Plugin name="b" version="2,0" alwayson="1"/></PluginGroup>)"},
        GoldenCase{"properties",
                   R"(<PluginGroup name="pkg"><Plugin name="a" version="1">
                        <Property name="a" value="1"><Property name="b" value="2"/></Property>
                        <Property name="holder"><Anything name="inner" value="x"/></Property>
                        <Property name="nothing"/>
                        <Property name="enabledByDefault" value="true"/>
                      </Plugin></PluginGroup>)"},
        GoldenCase{"shared",
                   R"(<PluginGroup name="pkg"><Plugin name="a" version="1">
                        <Sharedlibraries cache_location="zip_dir">
                          <Library internal_name="in1.dll" external_name="one.dll" external_prefix="drv"/>
                          <Library internal_name="in2.dll" external_name="two.dll" external_prefix="platform"/>
                          <Other internal_name="ignored.dll" external_name="no.dll"/>
                        </Sharedlibraries>
                        <Sharedlibraries cache_location="user_dir">
                          <Library internal_name="in3.dll" external_name="three.dll" external_prefix="other"/>
                          <Library internal_name="in1.dll" external_name="again.dll"/>
                        </Sharedlibraries>
                      </Plugin></PluginGroup>)"},
        GoldenCase{"nested",
                   R"(<PluginGroup name="pkg"><Group><Plugin name="hidden" version="1"/></Group>
                      <Plugin name="shown" version="1"/></PluginGroup>)"}),
    [](const auto& info) { return std::string(info.param.golden); });

TEST(Manifest, OtherRootIsRefusedWithoutError) {
    EXPECT_FALSE(readText(R"(<Plugins name="pkg"><Plugin name="a" version="1"/></Plugins>)").accepted);
}

TEST(Manifest, MissingRequiredAttributeNamesIt) {
    struct Case {
        const char* manifest;
        const char* attribute;
    } cases[] = {
        {R"(<PluginGroup><Plugin name="a" version="1"/></PluginGroup>)", "name"},
        {R"(<PluginGroup name="p"><Plugin name="a"/></PluginGroup>)", "version"},
        {R"(<PluginGroup name="p"><Plugin version="1"/></PluginGroup>)", "name"},
        {R"(<PluginGroup name="p"><Plugin name="a" version="1"><Library/></Plugin></PluginGroup>)", "name"},
        {R"(<PluginGroup name="p"><Plugin name="a" version="1"><Sharedlibraries><Library external_name="x.dll"/>
            </Sharedlibraries></Plugin></PluginGroup>)",
         "internal_name"},
        {R"(<PluginGroup name="p"><Plugin name="a" version="1"><Sharedlibraries><Library internal_name="x.dll"/>
            </Sharedlibraries></Plugin></PluginGroup>)",
         "external_name"},
    };
    for (const Case& c : cases) {
        try {
            readText(c.manifest);
            ADD_FAILURE() << c.manifest;
        } catch (const Dom::AttributeException& e) {
            EXPECT_NE(e.msg().find(c.attribute), std::string::npos) << c.manifest << ": " << e.msg();
        }
    }
}

TEST(Manifest, NamesThatReachOutsideThePackageAreRefused) {
    const char* libraries[] = {"..\\x.dll", "../x.dll", "sub/x.dll", "sub\\x.dll", "C:x.dll",    "",
                               "..",        "...",      ".. ",       ". .",        "CON",        "con.dll",
                               "NUL.x.dll", "Aux .dll", "prn",       "COM1.dll",   "com9",       "LPT1.dll",
                               "lpt9.dll",  "a|b.dll",  "a?.dll",    "*.dll",      "tab&#9;.dll"};
    for (const char* name : libraries) {
        std::string plugin =
            std::string(R"(<PluginGroup name="p"><Plugin name="a" version="1"><Library name=")") + name +
            R"("/></Plugin></PluginGroup>)";
        EXPECT_THROW(readText(plugin), ManifestError) << name;
        std::string shared =
            std::string(R"(<PluginGroup name="p"><Plugin name="a" version="1"><Sharedlibraries>
            <Library internal_name="in.dll" external_name=")") +
            name + R"("/></Sharedlibraries></Plugin></PluginGroup>)";
        // An empty external name keeps the internal name.
        if (*name)
            EXPECT_THROW(readText(shared), ManifestError) << name;
        else
            EXPECT_NO_THROW(readText(shared));
    }
    const char* entryPoints[] = {"1create", "create-plugin", "a b", ""};
    for (const char* entry : entryPoints) {
        std::string text =
            std::string(R"(<PluginGroup name="p"><Plugin name="a" version="1"><Library name="a.dll"
            entrypoint=")") +
            entry + R"("/></Plugin></PluginGroup>)";
        EXPECT_THROW(readText(text), ManifestError) << entry;
    }
    EXPECT_TRUE(isBareFileName(L"plug.in.dll"));
    for (const wchar_t* name : {L"console.dll", L"com10.dll", L"lpt0.dll", L"nullify.dll", L"COM.dll"})
        EXPECT_TRUE(isBareFileName(name)) << Qvist::narrow(name);
    EXPECT_FALSE(isBareFileName(std::wstring(L"a\0b", 3)));
    EXPECT_TRUE(isPlainIdentifier(L"_create2"));
}

TEST(Manifest, MalformedXmlRaises) {
    EXPECT_THROW(readText("<PluginGroup name=\"p\"><Plugin"), ManifestError);
    EXPECT_THROW(readText(""), ManifestError);
}

} // namespace
