// A printer whose driver folder holds the driver's "base" package and the "addprinter" package
// as the build makes them, its document sheet run on the Win32 peers, and printers on loopback
// for the search, which the package's settings point at.
#pragma once
#include "AddPrinterPlugin.h"
#include "SearchFixture.h"

#include "core/File.h"
#include "properties/Transition.h"
#include "qvplatform/Spooler.h"
#include "qvplatform/Windows.h"
#include "testing/PropSheetCallback.h"
#include "ui/components/peers/win32/Win32Peer.h"

#include <filesystem>
#include <functional>
#include <string>

namespace QvTesting {

class AddPrinterFixture : public SearchFixture {
protected:
    static constexpr const wchar_t* kPackage = L"C:\\drivers\\Qd6uaddprinter.zip";

    void SetUp() override {
        SearchFixture::SetUp();
        host.reset();
        std::filesystem::copy_file(binDir() + "/packages/base.zip", hostPath(L"C:\\drivers\\Qd6ubase.zip"),
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(binDir() + "/packages/addprinter.zip", hostPath(kPackage));
        writeHostFile(L"C:\\drivers\\Qd6udevSettings.xml", defaultsFile({{"ModelSelection", "Universal"}}));
        // The driver source: the configured printer, with priorities of its own.
        QvPlatform::Spooler::removePrinter(L"Office");
        QvPlatform::Spooler::PrinterSetup office;
        office.name = L"Office";
        office.port = L"IP_10.0.0.5";
        office.driver = kDriver;
        office.printProcessor = L"qvprint";
        office.datatype = L"NT EMF 1.008";
        office.priority = 5;
        office.defaultPriority = 2;
        QvPlatform::Spooler::addPrinter(office);
    }
    void TearDown() override {
        sheet.destroyPages();
        plugin = nullptr;
        SearchFixture::TearDown();
    }

    // The package's search settings, pointed at the loopback broadcast and the agents' port.
    void searchSettings(const std::string& community = "public") {
        const std::string settings =
            "<QvPropertyManager><Item id=\"BroadcastAddress\" value=\"127.255.255.255\"/>"
            "<Item id=\"BroadcastPort\" value=\"" +
            std::to_string(port()) + "\"/><Item id=\"BroadcastTimeout\" value=\"" + std::to_string(kTimeout) +
            "\"/><Item id=\"SNMPCommunity\" value=\"" + community + "\"/></QvPropertyManager>";
        writeToPackage(kPackage, {{"addprinter.xml", settings.c_str()}});
    }

    // The host in "DocProp" on the sheet, its model then set by `prepare`; `plugin` is its
    // add-printer plug-in.
    void runHost(const std::function<void()>& prepare = {}) {
        setUp();
        host->getConfig()["UIMode"] = "DocProp";
        host->setPropSheetHandle(sheet.handle());
        host->setPropSheetFuntionPtr(&PropSheetCallback::function);
        if (prepare)
            prepare();
        host->run();
        for (const Qvist::SmartPtr<Qvist::IPlugin>& p : host->getPluginList())
            if (auto* found = dynamic_cast<Qvist::AddPrinterPlugin*>(p.get()))
                plugin = Qvist::SmartPtr<Qvist::AddPrinterPlugin>(found);
    }

    // A transition as a user's handler runs it.
    void change(const char* feature, const char* value) {
        host->doTransition(
            Qvist::SmartPtr<Qvist::State::Transition>(new Qvist::State::Transition(feature, value)), false,
            true);
    }

    static HWND windowOf(const Qvist::SmartPtr<Qvist::XUL::Visible>& widget) {
        auto* peer = widget ? dynamic_cast<Qvist::XUL::Win32Peer*>(widget->getPeer().get()) : nullptr;
        return peer ? peer->getHWND() : nullptr;
    }
    // Whether the turn is one of the add-printer dialog's loop.
    bool inAddPrinterDialog(const QvPlatform::Windows::LoopTurn& turn) const {
        return plugin->dialogGui && turn.loop != "MessageBox" &&
               turn.window == windowOf(plugin->dialogGui->getRoot());
    }
    // Clicks "but_addPrinter" as the user would, the user's steps in the add-printer dialog then
    // run one a turn of its loop, and every message box answered with `answer`.
    void clickAddPrinter(std::vector<std::function<void()>> steps, int answer = IDOK) {
        size_t next = 0;
        QvPlatform::Windows::installScriptedUser([&, answer](const QvPlatform::Windows::LoopTurn& turn) {
            if (turn.loop == "MessageBox") {
                QvPlatform::Windows::answerMessageBox(answer);
                return;
            }
            if (!inAddPrinterDialog(turn))
                return;
            if (next < steps.size())
                steps[next++]();
            else
                QvPlatform::Windows::click(windowOf(plugin->okButton));
        });
        plugin->onShowAddPrinter(Qvist::EventArg<Qvist::XUL::Button>(plugin->showDialogButton));
        QvPlatform::Windows::installScriptedUser({});
    }

    PropSheetCallback sheet;
    Qvist::SmartPtr<Qvist::AddPrinterPlugin> plugin;
};

} // namespace QvTesting
