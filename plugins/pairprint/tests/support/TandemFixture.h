// A printer whose driver folder holds the driver's "base" package and the "tandemprint" package
// as the build makes them, partner printers of the family beside it, and a UI host on the Win32
// peers set up on it; the window manager's census is checked at the end.
#pragma once
#include "PairPrint.h"
#include "TandemPrintPlugin.h"

#include "testing/Command.h"
#include "testing/PlatformRoot.h"
#include "testing/PropSheetCallback.h"
#include "tests/model/UIHostFixture.h"

#include "core/File.h"
#include "core/TextConv.h"
#include "model/UniversalDrivers.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Security.h"
#include "qvplatform/Spooler.h"
#include "qvplatform/Windows.h"
#include "services/Archive.h"
#include "ui/components/peers/win32/Win32Peer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace QvTesting {

class TandemFixture : public UIHostFixture {
protected:
    static constexpr const wchar_t* kPackage = L"C:\\drivers\\Qd6utandemprint.zip";
    static constexpr const wchar_t* kFamilyDriver = L"Kestrova Universal Printer Driver";

    void SetUp() override {
        UIHostFixture::SetUp();
        QvPlatform::Windows::reset();
        QvPlatform::Security::clear();
        std::filesystem::copy_file(binDir() + "/packages/base.zip", hostPath(L"C:\\drivers\\Qd6ubase.zip"),
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(binDir() + "/packages/tandemprint.zip", hostPath(kPackage),
                                   std::filesystem::copy_options::overwrite_existing);
        writeHostFile(L"C:\\drivers\\Qd6udevSettings.xml", defaultsFile({{"ModelSelection", "Universal"}}));
        QvPlatform::Spooler::DriverSetup driver;
        driver.name = kFamilyDriver;
        driver.driverPath = L"C:\\drivers\\kvdrv.dll";
        driver.dataFile = L"C:\\drivers\\KVPFX.xml";
        QvPlatform::Spooler::addDriver(driver);
        addPartner(L"Partner A", L"IP_10.0.0.6");
        addPartner(L"Partner B", L"IP_10.0.0.7");
    }
    void TearDown() override {
        sheet.destroyPages();
        plugin = nullptr;
        host.reset();
        QvPlatform::Windows::installScriptedUser({});
        UIHostFixture::TearDown();
        const std::string report = QvPlatform::Windows::censusReport();
        if (!report.empty())
            ADD_FAILURE() << "The window manager's census at the end of the test:\n" << report;
        QvPlatform::Windows::reset();
    }

    // A family printer on `port`.
    static void addPartner(const std::wstring& name, const std::wstring& port) {
        QvPlatform::Spooler::PrinterSetup p;
        p.name = name;
        p.port = port;
        p.driver = kFamilyDriver;
        QvPlatform::Spooler::addPrinter(p);
    }

    // A new host in `mode`, its configuration and model first changed by `prepare`, wired to the
    // recording sheet and run until its GUI is built; `plugin` is its tandem plug-in.
    void runHost(const std::string& mode = "DocProp", const std::function<void(Qvist::UIHost&)>& prepare = {}) {
        sheet.destroyPages();
        plugin = nullptr;
        setUp();
        host->getConfig()["UIMode"] = mode;
        if (prepare)
            prepare(*host);
        host->setPropSheetHandle(sheet.handle());
        host->setPropSheetFuntionPtr(&PropSheetCallback::function);
        host->run();
        for (const Qvist::SmartPtr<Qvist::IPlugin>& p : host->getPluginList())
            if (auto* found = dynamic_cast<Qvist::TandemPrintPlugin*>(p.get()))
                plugin = Qvist::SmartPtr<Qvist::TandemPrintPlugin>(found);
        ASSERT_TRUE(plugin);
    }

    // A tandem plug-in of this test's own, made through the library's export.
    Qvist::SmartPtr<Qvist::TandemPrintPlugin> makePlugin() {
        Qvist::SmartPtr<Qvist::IPlugin> made(
            createPlugin(*host, Qvist::PropertyManager(), "tandemprint", "1.0", package()));
        made->dropSelfReference();
        return Qvist::SmartPtr<Qvist::TandemPrintPlugin>(dynamic_cast<Qvist::TandemPrintPlugin*>(made.get()));
    }
    Qvist::SmartPtr<Qvist::Services::Library> package() {
        return Qvist::SmartPtr<Qvist::Services::Library>(new Qvist::Services::Archive(Qvist::File(kPackage)));
    }

    Qvist::PropertyManager& modelValues() { return host->model()->toPropManager(); }
    // Sets the model's values directly, without rules.
    void setModel(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [feature, value] : values)
            modelValues()[feature] = value;
    }

    static std::wstring userFolder() { return configured("orvelle.user.path"); }
    static std::wstring perUserFile() { return userFolder() + L"\\tandem.xml"; }
    // The per-job files in the user's folder.
    static std::vector<std::string> perJobFiles() {
        std::vector<std::string> found;
        const std::filesystem::path folder = hostPath(userFolder());
        if (std::filesystem::exists(folder))
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                const std::string name = entry.path().filename().string();
                if (name.starts_with("tcp") && name.ends_with(".tmp"))
                    found.push_back(name);
            }
        return found;
    }
    // A tandem settings file read back: "0/name" and so on, "(absent)" for a missing node.
    static std::string nodeIn(const std::wstring& file, const std::string& path) {
        Qvist::PropertyManager read;
        read.load(Qvist::File(file));
        const Qvist::Property* node = &std::as_const(read)["TandemPrint"];
        size_t start = 0;
        while (start <= path.size()) {
            const size_t end = std::min(path.find('/', start), path.size());
            const std::string part = path.substr(start, end - start);
            if (!node->exists(part))
                return "(absent)";
            node = &(*node)[part];
            start = end + 1;
        }
        return std::string(*node);
    }

    static HWND windowOf(const Qvist::SmartPtr<Qvist::XUL::Visible>& widget) {
        auto* peer = widget ? dynamic_cast<Qvist::XUL::Win32Peer*>(widget->getPeer().get()) : nullptr;
        return peer ? peer->getHWND() : nullptr;
    }

    // A one-page job printed on "Office" by the rendering stand-in (bin/qvrender) through the
    // driver's subfilters, the recording writer the job's writer, with the job properties given.
    CommandResult renderJob(const std::vector<std::pair<std::string, std::string>>& properties) {
        std::filesystem::copy_file(binDir() + "/Qd6usf_stock.dll", hostPath(L"C:\\drivers\\KVPFXsf_stock.dll"),
                                   std::filesystem::copy_options::overwrite_existing);
        writeHostFile(L"C:\\jobs\\job.xml", "<Job><Document><FixedPage Name=\"[STRING]one\"/></Document></Job>\n");
        auto quoted = [](const std::string& word) { return "'" + word + "'"; };
        std::string line = quoted(binDir() + "/qvrender") + " Office " + quoted(hostPath(L"C:\\jobs\\job.xml"));
        std::vector<std::pair<std::string, std::string>> all = {
            {"orvelle.user.path", Qvist::narrow(userFolder())},
            {"orvelle.printer.name", "Office"},
            {"orvelle.pdlwriter.path", Qvist::narrow(QvPlatform::Paths::toWindows(binDir()))},
            {"orvelle.pdlwriter.dll", "pdlrecwriter.dll"}};
        all.insert(all.end(), properties.begin(), properties.end());
        for (const auto& [name, value] : all)
            line += " " + quoted(name + "=" + value);
        return run(line + " 2>&1");
    }
    // The copies each spooler job of the printer was written with ("" for a job without).
    static std::vector<std::string> copiesOn(const std::wstring& printer) {
        std::vector<std::string> out;
        for (const QvPlatform::Spooler::Job& job : QvPlatform::Spooler::jobs(printer)) {
            const std::vector<uint8_t> data = QvPlatform::Spooler::jobData(job.id);
            const std::string bytes(data.begin(), data.end());
            const size_t at = bytes.find("NumberOfCopies ");
            out.push_back(at == std::string::npos ? "" : bytes.substr(at + 15, bytes.find('\n', at) - at - 15));
        }
        return out;
    }

    // The folder under build/test/pictures for the pictures a person looks at.
    static std::filesystem::path pictureFolder() {
        const std::filesystem::path dir = std::filesystem::path(binDir()).parent_path() / "pictures" / "pairprint";
        std::filesystem::create_directories(dir);
        return dir;
    }

    PropSheetCallback sheet;
    Qvist::SmartPtr<Qvist::TandemPrintPlugin> plugin;
};

} // namespace QvTesting
