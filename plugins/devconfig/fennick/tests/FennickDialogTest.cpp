// The download-service dialog worked by a scripted user: the starting address, what typing
// enables, the two toggles and the details button, OK's check of the address against a web
// service on loopback (with its confirmation and question), Cancel, and failing bus calls.
#include "FennickDialogFixture.h"

#include "model/Model.h"
#include "properties/Transition.h"
#include "testing/HttpServer.h"
#include "testing/MdnsResponder.h"

#include <chrono>
#include <thread>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace QvTesting {
namespace {

const wchar_t kConfirmed[] = L"The download service address has been set.";
const wchar_t kInvalid[] =
    L"The address must be a web address starting with http:// or https://, followed by the service's host.";
const char kPackages[] = R"({"Qv3Packages": []})";

class FennickDialog : public FennickDialogFixture {
protected:
    void serve(const std::string& body) { server.script("/plugins/packages.json", {200, body}); }
    std::wstring serverUri() { return widen(server.url("/")); }
    // The whole text of the URI box is selected.
    bool wholeTextSelected() {
        DWORD start = 0, end = 0;
        SendMessageW(window(L"FennickUri"), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return start == 0 && end == boxText().size() && end > 0;
    }
    void transition(const char* feature, const char* value) {
        host->doTransition(SmartPtr<State::Transition>(new State::Transition(feature, PropertyValue(value))), false,
                           true);
    }
    void enableOption(const char* feature, const char* option, bool enabled) {
        SmartPtr<State::Transition> t(new State::Transition());
        t->addEnabledTransition(feature, option, enabled);
        host->model()->apply(t);
    }

    HttpServer server;
};

TEST_F(FennickDialog, DiscoveryOffHidesTheListAndCallsNoBus) {
    const Result result = run(L"Service", L"http://svc.example", {look([&] {
                                                                        EXPECT_FALSE(visible(L"FennickLocations"));
                                                                        EXPECT_EQ(boxText(), L"http://svc.example");
                                                                        EXPECT_TRUE(okEnabled());
                                                                    }),
                                                                    pressCancel()});
    EXPECT_EQ(result, Result(L"Service", L"http://svc.example"));
    EXPECT_TRUE(TesselControl::calls(DevFennick::kBrowseSession).empty());
}

TEST_F(FennickDialog, AStartingUriIsOneSelectedRowOfTheCallersService) {
    config()["orvelle.fennick.discovery"] = "true";
    run(L"Office $IDS_FENNICK_TITLE; server", L"http://svc.example/",
        {look([&] {
             EXPECT_TRUE(visible(L"FennickLocations"));
             ASSERT_EQ(locations()->size(), 1u);
             EXPECT_EQ(locations()->selectedIndex(), 0u);
             EXPECT_EQ(locations()->at(0).getId(), L"http://svc.example/");
             // The service's name is shown as given.
             EXPECT_EQ(shownRows(), std::vector<std::wstring>{L"Office $IDS_FENNICK_TITLE; server | http://svc.example/"});
             EXPECT_EQ(boxText(), L"http://svc.example/");
         }),
         pressCancel()});
    EXPECT_EQ(busCalls(), (std::vector<std::string>{
                              R"(TESSEL.addInterface ["mDNS",{"SessionId":"FENNICK browse","alias":"mDNS"}])",
                              R"(mDNS.start ["_http._tcp.local"])", "mDNS.stop []", "TESSEL.shutdown []"}));
}

TEST_F(FennickDialog, WithoutAStartingUriTheAddressWidgetsWaitForText) {
    config()["orvelle.fennick.serverdetails"] = "1";
    const auto addressWidgets = [&] {
        return std::vector<bool>{okEnabled(), enabled(L"FennickAutoUpgrade"), enabled(L"FennickDetails")};
    };
    const std::vector<bool> off{false, false, false}, on{true, true, true};
    for (const std::wstring& start : {std::wstring(), DevFennick::kNoUri}) {
        SCOPED_TRACE(start.size());
        run(L"Name", start,
            {look([&] {
                 EXPECT_EQ(boxText(), L"");
                 EXPECT_EQ(addressWidgets(), off);
             }),
             typeUri(L"   "), look([&] {
                 EXPECT_EQ(value("FennickUri"), "");
                 EXPECT_EQ(addressWidgets(), off);
             }),
             typeUri(L"h"), look([&] {
                 EXPECT_EQ(value("FennickUri"), "h");
                 EXPECT_EQ(addressWidgets(), on);
             }),
             pressCancel()});
        EXPECT_EQ(value("FennickUri"), "");
    }
}

TEST_F(FennickDialog, OKChecksTheAddressWithTheService) {
    struct Case {
        const char* name;
        const char* list;
        std::vector<int> answers; // the buttons pressed in the messages, in order
        bool stays;                 // the dialog stays open after OK
    };
    const Case cases[] = {
        {"a package list", kPackages, {IDOK}, false},
        {"no package list, kept anyway", R"({"Other": []})", {IDYES, IDOK}, false},
        {"no package list, not kept", R"({"Other": []})", {IDNO}, true},
        {"no JSON, not kept", "<html/>", {IDNO}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serve(c.list);
        const size_t asked = server.requestCount("/plugins/packages.json");
        std::vector<std::wstring> shown;
        std::vector<Step> steps{typeUri(L"  " + serverUri() + L" "), pressOK()};
        for (int button : c.answers)
            steps.push_back(answer(button, &shown));
        if (c.stays)
            steps.push_back(look([&] {
                EXPECT_TRUE(IsWindowVisible(window(L"FennickUri")));
                EXPECT_TRUE(wholeTextSelected());
            }));
        if (c.stays)
            steps.push_back(pressCancel());
        const Result result = run(L"", L"", steps);
        EXPECT_EQ(server.requestCount("/plugins/packages.json"), asked + 1);
        EXPECT_EQ(shown.size(), c.answers.size());
        if (c.stays) {
            EXPECT_EQ(result.second, DevFennick::kNoUri);
            EXPECT_EQ(value("FennickUri"), "");
            continue;
        }
        EXPECT_EQ(shown.back(), kConfirmed);
        EXPECT_EQ(result, Result(L"", serverUri()));
        EXPECT_EQ(value("FennickUri"), narrow(serverUri()));
        EXPECT_EQ(value("FennickName"), "");
        transition("FennickUri", "");
    }
}

TEST_F(FennickDialog, OnlyWebAddressesAreCheckedOrStored) {
    serve(kPackages);
    for (const wchar_t* typed : {L"ftp://host", L"host", L"http://"}) {
        SCOPED_TRACE(narrow(typed));
        std::vector<std::wstring> shown;
        const Result result = run(L"Name", L"", {typeUri(typed), pressOK(), answer(IDOK, &shown), pressCancel()});
        EXPECT_EQ(shown, std::vector<std::wstring>{kInvalid});
        EXPECT_EQ(result, Result(L"Name", L""));
        EXPECT_EQ(value("FennickUri"), "");
    }
    EXPECT_EQ(server.requestCount(), 0u);
    // The scheme in capitals is a web address.
    const std::wstring upper = L"HTTP://" + serverUri().substr(7);
    run(L"", L"", {typeUri(upper), pressOK(), answer(IDOK)});
    EXPECT_EQ(value("FennickUri"), narrow(upper));
}

TEST_F(FennickDialog, TogglesFollowTheModelAndWriteIt) {
    struct Case {
        const char* name;
        std::function<void()> change;
        bool checked, enabled;
    };
    for (const char* feature : {"FennickAutoUpgrade", "WaitForFennickDownload"}) {
        SCOPED_TRACE(feature);
        const std::wstring id = widen(feature);
        const Case cases[] = {
            {"the value True", [&] { transition(feature, "True"); }, true, true},
            {"the value False", [&] { transition(feature, "False"); }, false, true},
            {"the option True disabled", [&] { enableOption(feature, "True", false); }, false, false},
            {"the option True enabled again", [&] { enableOption(feature, "True", true); }, false, true},
            {"the option False disabled", [&] { enableOption(feature, "False", false); }, false, true},
        };
        // What the dialog opened with, its own rules applied: what Cancel goes back to.
        std::string before;
        std::vector<Step> steps{look([&] { before = value(feature); }), typeUri(L"http://x")};
        for (const Case& c : cases) {
            steps.push_back(look(c.change));
            steps.push_back(look([&, id] {
                SCOPED_TRACE(c.name);
                EXPECT_EQ(SubDialogUser::checked(kDialog, id.c_str()), c.checked);
                EXPECT_EQ(enabled(id.c_str()), c.enabled);
            }));
        }
        steps.push_back(look([&] { enableOption(feature, "False", true); }));
        steps.push_back(clickOn(kDialog, id.c_str()));
        steps.push_back(look([&] { EXPECT_EQ(value(feature), "True"); }));
        steps.push_back(clickOn(kDialog, id.c_str()));
        steps.push_back(look([&] { EXPECT_EQ(value(feature), "False"); }));
        steps.push_back(clickOn(kDialog, id.c_str()));
        steps.push_back(pressCancel());
        run(L"", L"", steps);
        // Cancel takes every change back.
        EXPECT_EQ(value(feature), before);
        EXPECT_EQ(value("FennickUri"), "");
    }
}

TEST_F(FennickDialog, TheDetailsButtonIsShownOnlyForServerDetailsOne) {
    const struct {
        const char* setting; // null: absent
        bool shown;
    } cases[] = {{nullptr, false}, {"1", true}, {"2", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "absent");
        if (c.setting)
            config()["orvelle.fennick.serverdetails"] = c.setting;
        else
            config().remove(std::string("orvelle.fennick.serverdetails"));
        run(L"", L"http://x", {look([&] { EXPECT_EQ(visible(L"FennickDetails"), c.shown); }), pressCancel()});
    }
}

// Pumps the dialog's messages until the list holds `rows` rows (or a long while has passed).
void awaitRows(FennickDialogFixture& test, const std::function<size_t()>& count, size_t rows) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (count() < rows && std::chrono::steady_clock::now() < until) {
        Win::pump();
        std::this_thread::yield();
    }
}

TEST_F(FennickDialog, AChosenServiceIsWhatOKKeeps) {
    config()["orvelle.fennick.discovery"] = "true";
    serve(kPackages);
    // A service announced on loopback, at the web service's address.
    MdnsResponder responder(MdnsResponder::Listen::Loopback, {{"Office Fennick Server 2"}});
    TesselControl::setMdnsTargets({{"127.0.0.1"}, responder.port()});
    const Result result = run(L"Old", L"http://old.example/",
                              {look([&] { awaitRows(*this, [&] { return locations()->size(); }, 2); }),
                               look([&] {
                                   EXPECT_EQ(shownRows(), (std::vector<std::wstring>{
                                                              L"Old | http://old.example/",
                                                              L"office fennick server 2 | http://127.0.0.1"}));
                               }),
                               clickRow(1), look([&] { EXPECT_EQ(boxText(), L"http://127.0.0.1"); }), clickRow(0),
                               look([&] { EXPECT_EQ(boxText(), L"http://old.example/"); }), clickRow(1),
                               pressOK(), answer(IDYES), answer(IDOK)});
    EXPECT_EQ(result, Result(L"office fennick server 2", L"http://127.0.0.1"));
    EXPECT_EQ(value("FennickName"), "office fennick server 2");
    EXPECT_EQ(value("FennickUri"), "http://127.0.0.1");
    EXPECT_TRUE(Win::faults().empty());
}

TEST_F(FennickDialog, FailingBusCallsLeaveTheDialogUsable) {
    config()["orvelle.fennick.discovery"] = "true";
    serve(kPackages);
    struct Case {
        const char* method;
        bool listShown;
    };
    for (const Case& c : {Case{"TESSEL.addInterface", false}, Case{"mDNS.start", false}, Case{"mDNS.stop", true},
                          Case{"TESSEL.shutdown", true}}) {
        SCOPED_TRACE(c.method);
        TesselControl::failCall(c.method, "the bus is gone");
        std::vector<std::wstring> shown;
        const Result result = run(L"", L"", {look([&] { EXPECT_EQ(visible(L"FennickLocations"), c.listShown); }),
                                             typeUri(serverUri()), pressOK(), answer(IDOK, &shown)});
        EXPECT_EQ(shown, std::vector<std::wstring>{kConfirmed});
        EXPECT_EQ(result.second, serverUri());
        EXPECT_EQ(value("FennickUri"), narrow(serverUri()));
        transition("FennickUri", "");
        TesselControl::reset();
    }
}

} // namespace
} // namespace QvTesting
