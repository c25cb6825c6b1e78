// The printer "Office" with the demo's two sample packages ("paper" and "finishing", whose
// plug-ins are print-ticket plug-ins) in its driver folder, the driver UI entry loaded on it as the
// print system loads it, and DEVMODEs of given settings read and written on its shared host.
#pragma once
#include "OemShellFixture.h"
#include "TicketTexts.h"

#include "devmode/KestDevMode.h"
#include "model/QvistObj.h"
#include "properties/PropertyManager.h"
#include "testing/PlatformRoot.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace QvTesting {

using Setting = std::pair<std::string, Qvist::PropertyValue>;

class DemoPrinter : public OemShellFixture {
protected:
    void SetUp() override {
        UIHostFixture::SetUp();
        for (const char* package : {"paper", "finishing"})
            writeHostFile(std::wstring(kDriverFolder) + L"\\Qd6u" + Qvist::widen(package) + L".zip",
                          readFile(binDir() + "/samples/" + package + ".zip"));
        core = new QvPlatform::PrintCore(false);
    }
    void TearDown() override {
        holder = nullptr;
        OemShellFixture::TearDown();
    }

    // The entry, loaded on first use (packages a test adds go in before).
    QvPrintSys::DriverUiEntry& ui() { return entry ? *entry : load(); }

    // Adds a package of the feature-tab plug-in: its rules and, when given, its schema fragment and
    // more manifest properties.
    void addTicketPackage(const std::string& name, const std::string& sql, const std::string& fragment,
                          const std::string& properties = "") {
        const std::string dll = hostPath(L"C:\\drivers\\Qd6ufeaturetabs.dll");
        if (!std::filesystem::exists(dll))
            std::filesystem::copy_file(binDir() + "/featuretabs.dll", dll);
        ZipBuilder zip;
        std::string entry = "<Plugin name=\"" + name +
                            "\" version=\"1.0\" alwayson=\"true\"><Library name=\"featuretabs.dll\"/>"
                            "<Property name=\"rulefile\" value=\"rules.db\"/>" +
                            properties;
        if (!fragment.empty())
            entry += "<Property name=\"schema\" value=\"chrome://" + name + "/content/schema.xml\"/>";
        zip.add("plugins.info", manifest(name, entry + "</Plugin>"));
        zip.add("rules.db", rulesBytes(name, sql));
        if (!fragment.empty())
            zip.add("schema.xml", fragment);
        writeHostFile(std::wstring(kDriverFolder) + L"\\Qd6u" + Qvist::widen(name) + L".zip", zip.build());
    }

    Qvist::UIHost& demoHost() {
        if (!holder)
            holder = Qvist::UIHost::acquire(printer, L"");
        return *holder->get();
    }

    // The settings the host reads from the DEVMODE.
    Qvist::PropertyManager settingsOf(QvPrintSys::WholeDevmode& devmode) {
        Qvist::PropertyManager settings;
        demoHost().devmode()->readFrom(devmode.publicPart(), block(devmode), nullptr, settings,
                                       devmode.privateSize());
        return settings;
    }

    // The printer's default DEVMODE with the settings written over what it reads as.
    QvPrintSys::WholeDevmode devmodeWith(const std::vector<Setting>& changes) {
        QvPrintSys::WholeDevmode devmode = ui().newDevmode(L"Office");
        EXPECT_EQ(ui().defaultDevmode(devmode), S_OK);
        Qvist::PropertyManager settings = settingsOf(devmode);
        for (const auto& [name, value] : changes)
            settings[name] = value;
        demoHost().devmode()->writeTo(settings, nullptr, devmode.publicPart(), block(devmode),
                                      devmode.privateSize());
        return devmode;
    }

    Document toTicket(QvPrintSys::WholeDevmode& devmode) {
        Document ticket;
        EXPECT_EQ(ui().devmodeToTicket(devmode, ticket), S_OK);
        return ticket;
    }

    static Qvist::KestDevMode* block(QvPrintSys::WholeDevmode& devmode) {
        return reinterpret_cast<Qvist::KestDevMode*>(devmode.privateBlock());
    }

    Qvist::SmartPtr<Qvist::QvistObj> holder;
};

} // namespace QvTesting
