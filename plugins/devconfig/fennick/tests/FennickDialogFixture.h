// The download-service dialog on a printer's host, run by a scripted user on the Win32 peers,
// with the bus's calls recorded and its mDNS queries sent nowhere unless a test aims them.
#pragma once
#include "fixture/SubDialogUser.h"

#include "DevFennick.h"
#include "properties/SettingText.h"
#include "qvplatform/Controls.h"
#include "tessel/MdnsTargets.h"
#include "tessel/TesselControl.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace QvTesting {

class FennickDialogFixture : public SubDialogUser {
protected:
    using Result = std::pair<std::wstring, std::wstring>;
    static inline const std::vector<std::wstring> kDialog{L"dlg_fennick"};

    void SetUp() override {
        SubDialogUser::SetUp();
        TesselControl::reset();
        savedTargets = TesselControl::mdnsTargets();
        TesselControl::setMdnsTargets({{}, 5353});
        TesselControl::recordCalls(true);
        config()["orvelle.fennick.download"] = 1;
        config()["orvelle.fennick.discovery"] = "false";
    }
    void TearDown() override {
        TesselControl::reset();
        TesselControl::setMdnsTargets(savedTargets);
        SubDialogUser::TearDown();
    }

    Qvist::PropertyManager& config() { return host->getConfig(); }
    // Runs the dialog opened with the name and URI while the user takes the steps.
    Result run(const std::wstring& name, const std::wstring& uri, const std::vector<Step>& steps) {
        return withUser(steps, [&] {
            Qvist::SmartPtr<Qvist::DevFennick> dialog(new Qvist::DevFennick(*host, owner, name, uri));
            return dialog->show();
        });
    }

    std::string value(const char* feature) { return Qvist::settingText(host->model()->getValue(feature)); }
    HWND window(const wchar_t* id) { return SubDialogUser::window(kDialog, id); }
    bool enabled(const wchar_t* id) { return SubDialogUser::enabled(kDialog, id); }
    bool visible(const wchar_t* id) { return IsWindowVisible(window(id)) != FALSE; }
    bool okEnabled() { return IsWindowEnabled(okButton(kDialog)) != FALSE; }
    std::wstring boxText() { return textOf(window(L"FennickUri")); }
    Qvist::SmartPtr<Qvist::XUL::DefaultListViewData> locations() {
        Qvist::SmartPtr<Qvist::XUL::ListView> list(gui(kDialog)->findComponent(L"FennickLocations"));
        return Qvist::SmartPtr<Qvist::XUL::DefaultListViewData>(list->getData());
    }
    // The rows the list shows, as "label | uri".
    std::vector<std::wstring> shownRows() {
        std::vector<std::wstring> out;
        for (const QvPlatform::Windows::ListViewRow& row : QvPlatform::Windows::listViewRows(window(L"FennickLocations")))
            out.push_back(row.texts.at(0) + L" | " + row.texts.at(1));
        return out;
    }
    std::vector<std::string> busCalls() {
        std::vector<std::string> out;
        for (const TesselControl::Call& call : TesselControl::calls(Qvist::DevFennick::kBrowseSession))
            if (call.method != "EVENT.Emit")
                out.push_back(call.method + " " + call.arguments);
        return out;
    }

    Step pressOK() { return press(kDialog, true); }
    Step pressCancel() { return press(kDialog, false); }
    Step typeUri(const std::wstring& text) { return type(kDialog, L"FennickUri", text); }
    Step clickRow(int row) {
        return [this, row](const QvPlatform::Windows::LoopTurn&) {
            QvPlatform::Windows::clickListViewRow(window(L"FennickLocations"), row);
        };
    }
    // In a message box's loop: notes its text, then presses the button.
    Step answer(int button, std::vector<std::wstring>* shown = nullptr) {
        return [button, shown](const QvPlatform::Windows::LoopTurn& turn) {
            EXPECT_EQ(turn.loop, "MessageBox");
            if (shown)
                shown->push_back(QvPlatform::Windows::messageBoxes().back().text);
            QvPlatform::Windows::answerMessageBox(button);
        };
    }

    TesselControl::MdnsTargets savedTargets;
};

} // namespace QvTesting
