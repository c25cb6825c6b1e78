// The library's export builds the three tab plug-ins by their exact names and nothing else, and
// the driver's base package gives a host those three with the Basic tab's page; the package holds
// its library stored, which installs whole or, damaged, not at all.
#include "tests/fixture/StdPanelsFixture.h"

#include "finishing/FinishingPlugin.h"
#include "host/DOMPlugin.h"
#include "host/PluginFactory.h"
#include "others/OthersPlugin.h"
#include "testing/Golden.h"
#include "ui/components/tabs/TabPanel.h"

#include <gtest/gtest.h>
#include <minizip/unzip.h>
#include <zlib.h>

#include <filesystem>
#include <functional>
#include <map>
#include <typeinfo>

using namespace Qvist;
using QvTesting::binDir;
using QvTesting::hostPath;

namespace {

class PluginEntry : public QvTesting::StdPanelsFixture {};

TEST_F(PluginEntry, EachExactNameBuildsItsPluginAndEveryOtherNameNothing) {
    struct Case {
        const char* name;
        // What the result must be; null for none.
        std::function<bool(IPlugin*)> isExpected;
        const char* pluginName;
    };
    const Case cases[] = {
        {"basic", [](IPlugin* p) { return dynamic_cast<BasicPlugin*>(p) != nullptr; }, "basic"},
        {"finishing", [](IPlugin* p) { return dynamic_cast<XUL::FinishingPlugin*>(p) != nullptr; },
         "finishing"},
        {"others", [](IPlugin* p) { return dynamic_cast<OthersPlugin*>(p) != nullptr; }, "others"},
        {"Basic", nullptr, nullptr},
        {"basi", nullptr, nullptr},
        {"basics", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    setUp();
    SmartPtr<Services::Library> library = basePackage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropertyManager settings;
        settings["helpid"] = "7";
        const uint64_t before = library->getRefCount();
        IPlugin* made = createPlugin(*host, settings, c.name, "1.0", library);
        if (!c.isExpected) {
            EXPECT_EQ(made, nullptr);
            // The export's own reference to the library is gone.
            EXPECT_EQ(library->getRefCount(), before);
            continue;
        }
        ASSERT_NE(made, nullptr);
        SmartPtr<IPlugin> plugin(made);
        plugin->dropSelfReference();
        EXPECT_TRUE(c.isExpected(made));
        EXPECT_EQ(plugin->getName(), c.pluginName);
        EXPECT_EQ(plugin->getConstraint().getName(), c.pluginName);
        // The plug-in keeps one reference and its own copy of the settings.
        EXPECT_EQ(library->getRefCount(), before + 1);
        EXPECT_EQ(settingText(plugin->getSettings()["helpid"]), "7");
        plugin = nullptr;
        EXPECT_EQ(library->getRefCount(), before);
    }
}

TEST_F(PluginEntry, TheBasicPluginAnswersForItselfNotForItsUnnamedBase) {
    setUp();
    SmartPtr<BasicPlugin> basic = makeBasic();
    EXPECT_EQ(basic->getName(), "basic");
    EXPECT_EQ(basic->UIPlugin::getName(), "NoName");
    EXPECT_EQ(basic->getConstraint().getName(), "basic");
    EXPECT_EQ(basic->UIPlugin::getConstraint().getName(), "NoName");
}

TEST_F(PluginEntry, TheBasePackageGivesTheHostItsThreePluginsFromTheLibrary) {
    runHost("DocProp");
    EXPECT_EQ(host->getPlugins(), (std::list<std::wstring>{L"basic", L"finishing", L"others"}));
    for (const SmartPtr<IPlugin>& plugin : host->getPluginList()) {
        SCOPED_TRACE(plugin->getName());
        EXPECT_FALSE(dynamic_cast<DOMPlugin*>(plugin.get()));
        EXPECT_TRUE(plugin->sharedLibrary());
    }
    EXPECT_EQ(log->count("plugin"), 0u) << log->text();
    EXPECT_EQ(log->count("Plugin"), 0u) << log->text();
}

// The build stores the library as it is (installing it is a copy) and deflates everything else;
// a host installs the stored library byte for byte.
TEST_F(PluginEntry, TheBasePackageHoldsItsLibraryStoredAndTheHostInstallsItWhole) {
    const std::string module = QvTesting::readFile(binDir() + "/stdpanels.dll");
    ASSERT_FALSE(module.empty());
    unzFile zip = unzOpen64(hostPath(kPackage).c_str());
    ASSERT_NE(zip, nullptr);
    std::map<std::string, int> methods; // of the entries that hold bytes
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        char name[512];
        ASSERT_EQ(unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0), UNZ_OK);
        if (info.uncompressed_size > 0)
            methods[name] = static_cast<int>(info.compression_method);
    }
    unzClose(zip);
    EXPECT_EQ(methods.count("stdpanels.dll"), 1u);
    EXPECT_GT(methods.size(), 100u);
    for (const auto& [name, method] : methods)
        EXPECT_EQ(method, name == "stdpanels.dll" ? 0 : Z_DEFLATED) << name;

    runHost("DocProp");
    EXPECT_EQ(host->getPlugins(), (std::list<std::wstring>{L"basic", L"finishing", L"others"}));
    size_t libraries = 0;
    for (const SmartPtr<PluginPackage>& package : host->getPluginFactory().plugins())
        for (const SmartPtr<PluginInfo>& entry : *package) {
            SCOPED_TRACE(narrow(entry->name()));
            ++libraries;
            EXPECT_TRUE(QvTesting::readFile(hostPath(std::wstring(entry->sharedLibrary()))) == module);
        }
    EXPECT_EQ(libraries, 3u);
}

// A package whose stored library lost a byte is refused whole: no library is installed and no
// plug-in of it is made, as for a deflated one.
TEST_F(PluginEntry, ABasePackageWhoseStoredLibraryIsDamagedIsRefusedWhole) {
    const std::string module = QvTesting::readFile(binDir() + "/stdpanels.dll");
    std::string package = QvTesting::readFile(hostPath(kPackage));
    const size_t at = package.find(module.substr(0, 4096));
    ASSERT_NE(at, std::string::npos) << "the library is stored as it is";
    package[at + module.size() / 2] ^= 0x20;
    QvTesting::writeFile(hostPath(kPackage), package);

    runHost("DocProp");
    EXPECT_TRUE(host->getPlugins().empty());
    EXPECT_EQ(log->count("Qd6ubase.zip skipped: ArchiveError: CRC error reading archive"), 1u) << log->text();
    EXPECT_TRUE(host->getPluginFactory().plugins().empty());
    const File folder = host->getPluginFactory().installationFolder();
    if (!std::wstring(folder).empty()) {
        for (const auto& item : std::filesystem::recursive_directory_iterator(hostPath(std::wstring(folder))))
            EXPECT_FALSE(item.is_regular_file()) << item.path();
    }
}

// The Basic tab's document has every widget the set-up looks up, of its class.
TEST_F(PluginEntry, TheBasicPageHoldsEveryWidgetOfTheSetUp) {
    struct Widget {
        const wchar_t* id;
        std::function<bool(XUL::Visible*)> isOfClass;
    };
    auto of = [](auto* sample) {
        using T = std::remove_pointer_t<decltype(sample)>;
        return [](XUL::Visible* v) { return dynamic_cast<T*>(v) != nullptr; };
    };
    const Widget widgets[] = {
        {L"OriginalPaperSize", of((XUL::ComboBox*)nullptr)},
        {L"PrintPaperSize", of((XUL::ComboBox*)nullptr)},
        {L"PaperSource", of((XUL::ComboBox*)nullptr)},
        {L"PaperType", of((XUL::ComboBox*)nullptr)},
        {L"Destination", of((XUL::ComboBox*)nullptr)},
        {L"Color", of((XUL::ComboBox*)nullptr)},
        {L"TonerMode", of((XUL::ComboBox*)nullptr)},
        {L"img_toner", of((XUL::StaticImage*)nullptr)},
        {L"lbl_toner", of((XUL::Label*)nullptr)},
        {L"NumberOfCopies", of((XUL::TextBox*)nullptr)},
        {L"Portrait", of((XUL::RadioButton*)nullptr)},
        {L"Landscape", of((XUL::RadioButton*)nullptr)},
        {L"ManualScale", of((XUL::CheckBox*)nullptr)},
        {L"ManualScalingValue", of((XUL::TextBox*)nullptr)},
        {L"ColourDetails", of((XUL::Button*)nullptr)},
        {L"lblColorMenu", of((XUL::Label*)nullptr)},
        {L"basic_common_leftbox", of((XUL::Visible*)nullptr)},
        {L"basic_spc_LCF_PaperSize", of((XUL::Visible*)nullptr)},
        {L"basic_spc_LCF_PaperSize_LomarisLCF1", of((XUL::Visible*)nullptr)},
        {L"basic_spc_LCF_PaperSize_LomarisLCF2", of((XUL::Visible*)nullptr)},
        {L"ColourDetailsBox", of((XUL::Visible*)nullptr)},
        {L"tab_basic", of((XUL::TabPage*)nullptr)},
    };
    runHost("DocProp");
    for (const Widget& w : widgets) {
        SCOPED_TRACE(narrow(w.id));
        SmartPtr<XUL::Visible> found = host->getGUI()->findComponent(w.id);
        ASSERT_TRUE(found);
        EXPECT_TRUE(w.isOfClass(found.get()));
    }
    auto* panel = dynamic_cast<XUL::TabPanel*>(host->getGUI()->getRoot().get());
    ASSERT_TRUE(panel);
    ASSERT_FALSE(panel->getPages().empty());
    EXPECT_EQ(panel->getPages()[0]->getId(), L"tab_basic");
    EXPECT_EQ(host->getToolkit()->getLocalise().localiseString(panel->getPages()[0]->getLabel()), L"Basic");
}

} // namespace
