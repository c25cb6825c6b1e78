// The printer "Office" with the demo's two plug-in packages and in place of the driver's base
// package one with "tray" (paper source, paper type, the postcard paper type) and "device" (the
// device settings as free-text features) and the SNMP object-name map, a fake device, a recording
// credential helper, the driver UI entry loaded, and the window manager's census checked at the end.
#pragma once
#include "DocumentProperties.h"
#include "DocumentSheet.h"
#include "OemShellFixture.h"
#include "devmode/Devmode.h"
#include "model/QvistObj.h"
#include "testing/PlatformRoot.h"
#include "testing/RecordingPWdUtilHelper.h"
#include "tests/model/DeviceSettingsFixture.h"

#include <qvplatform/Windows.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace QvTesting {

// "tray": the source and the paper type, kept in the DEVMODE; the printed paper ("PrintPaperSize")
// is the demo "paper" package's. The postcard type "False" cannot stay while the paper type is
// "Thick": it turns to "Thick1".
inline const char* const kTrayRules =
    "insert into features values (20480, 'PaperSource', null, 'enum', 20481);"
    "insert into atoms values (20481, 20480, 'Auto', 1);"
    "insert into atoms values (20482, 20480, 'Bypass', 1);"
    "insert into atoms values (20483, 20480, 'Drawer1', 1);"
    "insert into features values (20992, 'PaperType', null, 'enum', 20993);"
    "insert into atoms values (20993, 20992, 'Plain', 1);"
    "insert into atoms values (20994, 20992, 'Heavy', 1);"
    "insert into atoms values (20995, 20992, 'Thick', 1);"
    "insert into atoms values (20996, 20992, 'Thick1', 1);"
    "insert into features values (21248, 'ThickPaperTypeForPostcard', null, 'enum', 21249);"
    "insert into atoms values (21249, 21248, 'False', 1);"
    "insert into atoms values (21250, 21248, 'Thick1', 1);"
    "insert into updates values (20992, 21249);"
    "insert into expressions values (21249, x'00005203');"
    "insert into fixers values (21248, 21250, 0, x'00000001');"
    "insert into annotations values (20480, 'devmode', 'tray');"
    "insert into annotations values (20992, 'devmode', 'tray');"
    "insert into annotations values (21248, 'devmode', 'tray');";

class DocumentSheetFixture : public OemShellFixture {
protected:
    void SetUp() override {
        OemShellFixture::SetUp();
        QvPlatform::Windows::reset();
        device = std::make_shared<FakeDevicePorts>();
        Qvist::setDevicePorts(device);
        for (const char* package : {"paper", "finishing"})
            std::filesystem::copy_file(
                binDir() + "/samples/" + package + ".zip",
                hostPath(std::wstring(L"C:\\drivers\\Qd6u") + Qvist::widen(package) + L".zip"));
        writeBase();
        writeHostFile(L"C:\\drivers\\Qd6udevSettings.xml",
                      defaultsFile({{"Drawer1_PaperSize", "A5"}, {"Drawer1_PaperType", "Heavy"}}));
    }
    void TearDown() override {
        QvPlatform::Windows::installScriptedUser({});
        OemShellFixture::TearDown();
        Qvist::setDevicePorts(nullptr);
        const std::string report = QvPlatform::Windows::censusReport();
        if (!report.empty())
            ADD_FAILURE() << "The window manager's census at the end of the test:\n" << report;
        QvPlatform::Windows::reset();
    }

    // The base package, with more plug-in entries and files when given.
    void writeBase(const std::string& extraEntries = "",
                   const std::vector<std::pair<std::string, std::string>>& extraFiles = {}) {
        ZipBuilder zip;
        zip.add("plugins.info",
                manifest("base", pluginEntry("tray", true, "tray.db") +
                                     pluginEntry("device", true, "device.db") + extraEntries));
        zip.add("tray.db", rulesBytes("tray", kTrayRules));
        zip.add("device.db", rulesBytes("device", freeTextRules(kDeviceFeatures, 24576)));
        zip.add("cvx_oids.ifo", "sysDescr=1.3.6.1.2.1.1.1.0\n");
        for (const auto& [name, bytes] : extraFiles)
            zip.add(name, bytes);
        writeHostFile(L"C:\\drivers\\Qd6ubase.zip", zip.build());
    }

    // The document sheets' host of this thread (made when there is none).
    static Qvist::SmartPtr<Qvist::QvistObj> sheetHost() {
        return Qvist::UIHost::acquire(Qvist::Printer(L"Office"), Qvist::DocumentSheet::hostKey());
    }
    // Destruction as the print system comes to it for a sheet it never ran: the pages first.
    static HRESULT destroy(QvPrintSys::PropertySheetDialog& dialog) {
        dialog.sheet().destroyPages();
        return dialog.call(PROPSHEETUI_REASON_DESTROY);
    }
    static long running(Qvist::UIHost& host) {
        const Qvist::PropertyManager& config = host.getConfig();
        return config.exists("running") ? std::stol(Qvist::settingText(config["running"])) : 0;
    }

    // The printer's default DEVMODE with the settings changed, written by the printer's shared host.
    QvPrintSys::WholeDevmode
    callerDevmode(std::initializer_list<std::pair<const char*, const char*>> values) {
        QvPrintSys::DriverUiEntry& e = entry ? *entry : load();
        QvPrintSys::WholeDevmode devmode = e.newDevmode(L"Office");
        e.defaultDevmode(devmode);
        Qvist::PropertyManager settings = read(devmode);
        for (const auto& [name, value] : values)
            settings[name] = value;
        Qvist::SmartPtr<Qvist::QvistObj> holder = Qvist::UIHost::acquire(Qvist::Printer(L"Office"), L"");
        holder->get()->devmode()->writeTo(settings, nullptr, devmode.publicPart(), block(devmode));
        return devmode;
    }
    // What the DEVMODE carries, as the printer's shared host reads it: the private block, then
    // (unless `blockOnly`) the public part, which names the printed paper "PaperSize".
    static Qvist::PropertyManager read(QvPrintSys::WholeDevmode& devmode, bool blockOnly = false) {
        Qvist::SmartPtr<Qvist::QvistObj> holder = Qvist::UIHost::acquire(Qvist::Printer(L"Office"), L"");
        Qvist::PropertyManager settings;
        holder->get()->devmode()->readFrom(blockOnly ? nullptr : devmode.publicPart(), block(devmode),
                                           nullptr, settings);
        return settings;
    }
    static Qvist::KestDevMode* block(QvPrintSys::WholeDevmode& devmode) {
        return reinterpret_cast<Qvist::KestDevMode*>(devmode.privateBlock());
    }

    std::shared_ptr<FakeDevicePorts> device;
    RecordingPWdUtilScope credentials;
};

} // namespace QvTesting
