// The job-type sub-dialogs of the common left box under a scripted user: the chain that asks
// again at print time only for a missing or stale answer (and always in the document settings),
// the job settings button, and the "SubDialogOpened" lifecycle with both copies read back.
#include "tests/fixture/LeftBoxFixture.h"

#include "kvtc/snmp/DevicePorts.h"
#include "qvplatform/Controls.h"
#include "testing/FakeDevicePorts.h"
#include "ui/components/pickers/DateTime.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

// In seconds: chooseTomorrow() adds 24 of these to a time_t, that is 86400.
const int64_t kHour = 3600;
// 2^33 seconds: after 2106, beyond any unsigned 32-bit count.
const int64_t kAfter2106 = int64_t(1) << 33;

// Counts the replays of one feature's selection signal.
struct ReplaySpy : SignalTarget {
    // The argument is ignored: the count says how often the signal fired, not what was selected.
    void onChange(ModelSelectionChange&) { ++count; }
    int count = 0;
};

// A test prepares the model, runs a call through asUser() with a list of steps, then compares the
// returned value and `shown`. Steps are built before any dialog exists, so they look up windows
// when they run, not when they are made.
class PrintTimeChain : public QvTesting::LeftBoxFixture {
protected:
    void SetUp() override {
        LeftBoxFixture::SetUp();
        // The fake ports are filled and installed before buildPage(), so anything the page reads
        // from the device while it is being built already comes from them.
        ports = std::make_shared<QvTesting::FakeDevicePorts>();
        ports->boxes = QvTesting::publicAndLegalBoxes();
        setDevicePorts(ports);
        buildPage(true);
        host->setMFPStatus(SmartPtr<MFPStatus>(new MFPStatus("127.0.0.1", "", host->getConfig(), nullptr)));
    }
    void TearDown() override {
        // The fake is taken out before the base fixture is dismantled, the reverse of the order in
        // SetUp().
        setDevicePorts(nullptr);
        LeftBoxFixture::TearDown();
    }

    // The tests write "SchedulePrintDateTime" as a decimal count on this clock, so now() - 60 is
    // in the past and now() + kHour is ahead.
    static int64_t now() { return XUL::DateTime::Now().getTicks(); }

    // Runs `what` with the user taking `steps`, one at each turn of the modal loops; records
    // each dialog document the user saw.
    template <class Call> auto asUser(const std::vector<Step>& steps, Call what) {
        // The steps run in list order, one per turn, so their order must match the order in which
        // dialogs open.
        Win::Script script;
        for (const Step& step : steps)
            script.then(step);
        Win::installScriptedUser(script);
        // The result is kept in a variable, so `what` has to return a value; callers that press a
        // button with a void handler return 0 for this reason.
        auto result = what();
        // The empty script stops leftover steps from running in a later call. An exception from
        // what() skips this line, so a test that expects one has to install the empty script
        // itself.
        Win::installScriptedUser({});
        return result;
    }
    // The dialog `name` is on screen: it is recorded, then the user presses OK or Cancel.
    Step answer(std::wstring name, bool ok) {
        // `name` and `ok` are captured by value because the step runs long after answer() has
        // returned.
        return [this, name, ok](const Win::LoopTurn&) {
            // A failed ASSERT leaves this lambda and not the test: the dialog is then neither
            // recorded nor answered in this turn.
            ASSERT_TRUE(dialogRoot(name) && dialogRoot(name)->isRealised()) << narrow(name);
            // Recorded before the button is pressed, while the dialog is known to be open.
            shown.push_back(narrow(name));
            (ok ? pressOK(name) : pressCancel(name))(Win::LoopTurn{});
        };
    }
    // In the schedule dialog, the user picks tomorrow's date at noon.
    Step chooseTomorrow() {
        return [this](const Win::LoopTurn&) {
            // Noon tomorrow lies roughly 12 to 36 hours ahead whatever the time of the run, so the
            // chosen schedule cannot slip into the past while the test is going.
            const std::time_t later = std::time(nullptr) + 24 * kHour;
            std::tm t{};
            localtime_r(&later, &t);
            SYSTEMTIME date{};
            // std::tm counts years from 1900 and months from 0, SYSTEMTIME counts from year 0 and
            // month 1: a tm_mon of 2 becomes wMonth 3, March.
            date.wYear = static_cast<WORD>(t.tm_year + 1900);
            date.wMonth = static_cast<WORD>(t.tm_mon + 1);
            date.wDay = static_cast<WORD>(t.tm_mday);
            Win::chooseDate(window(L"dlg_scheduleprint", L"datetime_date"), date);
            // The date here is a filler, since a SYSTEMTIME needs a valid day even for a time
            // picker. The OK test expects a schedule later than now(), which a day in 2000 could
            // not give.
            SYSTEMTIME noon{};
            noon.wYear = 2000;
            noon.wMonth = 1;
            noon.wDay = 1;
            noon.wHour = 12;
            Win::chooseDate(window(L"dlg_scheduleprint", L"datetime_time"), noon);
        };
    }

    std::shared_ptr<QvTesting::FakeDevicePorts> ports;
    // Dialog names in the order the user met them. answer() appends to it, so a test that runs
    // several calls clears it in between.
    std::vector<std::string> shown;
};

// showCommonLeftBxSubDlgs() returns true when the user cancelled, and false when nothing had to be
// asked or the answer was OK. In this table the user cancels wherever a dialog appears, so a true
// result goes with the rows that name a dialog; the OK path has its own test below.
TEST_F(PrintTimeChain, AsksAgainOnlyForAMissingOrStaleAnswer) {
    struct Case {
        const char* name;
        const char* mode;
        const char* jobType;
        // "SchedulePrintDateTime" relative to now, or absolute when `absolute`.
        int64_t schedule;
        // Chooses how `schedule` is read: -60 with false becomes now() - 60, while kAfter2106 with
        // true is written as it stands.
        bool absolute;
        const char* subDialogOpened;
        const char* multiKind;
        const char* password;
        // The dialog the user sees (none: nullptr), whether they press OK, the chain's result.
        const wchar_t* dialog;
        bool ok;
        bool result;
    };
    // The 2106 row guards the width of the comparison: 2^33 cut down to 32 bits is 0, which would
    // count as past and open the dialog. The "DocProp" rows repeat answers that pass silently
    // under "PrePrint" and expect the dialog all the same.
    const Case cases[] = {
        {"scheduled ahead", "PrePrint", "Scheduled", kHour, false, "true", "", "", nullptr, false, false},
        {"scheduled past, cancelled", "PrePrint", "Scheduled", -60, false, "true", "", "",
         L"dlg_scheduleprint", false, true},
        {"scheduled beyond 2106", "PrePrint", "Scheduled", kAfter2106, true, "true", "", "", nullptr, false,
         false},
        {"scheduled unreadable", "PrePrint", "Scheduled", 0, true, "true", "", "", L"dlg_scheduleprint",
         false, true},
        {"stowage confirmed", "PrePrint", "Stowage", 0, false, "true", "", "", nullptr, false, false},
        {"stowage picked again", "PrePrint", "Stowage", 0, false, "false", "", "", L"dlg_stowageprint", false,
         true},
        {"multiple private with password", "PrePrint", "Multiple", 0, false, "true", "PrivatePrint", "x1",
         nullptr, false, false},
        {"multiple proof private with password", "PrePrint", "Multiple", 0, false, "true",
         "ProofPrivatePrint", "x1", nullptr, false, false},
        {"multiple hold", "PrePrint", "Multiple", 0, false, "true", "HoldPrint", "", nullptr, false, false},
        {"multiple schedule ahead", "PrePrint", "Multiple", kHour, false, "true", "SchedulePrint", "",
         nullptr, false, false},
        {"multiple schedule past", "PrePrint", "Multiple", -60, false, "true", "SchedulePrint", "",
         L"dlg_multijobtype", false, true},
        {"multiple unconfirmed", "PrePrint", "Multiple", kHour, false, "false", "SchedulePrint", "",
         L"dlg_multijobtype", false, true},
        {"private", "PrePrint", "Private", 0, false, "false", "", "", nullptr, false, false},
        {"normal", "PrePrint", "Normal", 0, false, "false", "", "", nullptr, false, false},
        {"document settings: scheduled ahead", "DocProp", "Scheduled", kHour, false, "true", "", "",
         L"dlg_scheduleprint", false, true},
        {"document settings: stowage confirmed", "DocProp", "Stowage", 0, false, "true", "", "",
         L"dlg_stowageprint", false, true},
        {"document settings: multiple", "DocProp", "Multiple", kHour, false, "true", "SchedulePrint", "",
         L"dlg_multijobtype", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The values are written straight into the configuration and the model, not through
        // transit(), so a row can hold a combination as it is given. Every field is set for every
        // row, so nothing carries over from the row before.
        host->getConfig()["UIMode"] = c.mode;
        modelValues()["PrintJob"] = c.jobType;
        // An absolute 0 stands for text that is no number and is stored as "x". Other rows get a
        // count, worked out just before the call so that "ahead" and "past" hold at that moment.
        modelValues()["SchedulePrintDateTime"] =
            c.schedule == 0 && c.absolute ? std::string("x")
                                          : std::to_string(c.absolute ? c.schedule : now() + c.schedule);
        modelValues()["SubDialogOpened"] = c.subDialogOpened;
        modelValues()["MultiPrintJobType"] = c.multiKind;
        modelValues()["PrivatePrintPassword"] = c.password;
        shown.clear();
        // A row without a dialog runs with an empty script, and the check on `shown` below then
        // expects an empty record.
        std::vector<Step> steps;
        if (c.dialog)
            steps.push_back(answer(c.dialog, c.ok));
        EXPECT_EQ(asUser(steps, [&] { return boxes[0]->showCommonLeftBxSubDlgs(); }), c.result);
        // The whole vector is compared, so a second dialog or a wrong one fails as well as a
        // missing one.
        EXPECT_EQ(shown, c.dialog ? std::vector<std::string>{narrow(c.dialog)} : std::vector<std::string>{});
    }
}

// The order matters here: the count is taken inside the dialog's own loop, so a replay that came
// after the dialog opened would not be in it.
TEST_F(PrintTimeChain, AMultipleJobShownAtPrintTimeReplaysTheFeaturesFirst) {
    host->getConfig()["UIMode"] = "PrePrint";
    modelValues()["PrintJob"] = "Multiple";
    modelValues()["SubDialogOpened"] = "true";
    modelValues()["MultiPrintJobType"] = "PrivatePrint";
    // The empty password makes the answer incomplete and brings the dialog up. With "x1" the same
    // job passes silently, as the table above shows.
    modelValues()["PrivatePrintPassword"] = "";
    ReplaySpy spy;
    host->model()->onSelectionChange("ShowAdvancedProfile").connect(&spy, &ReplaySpy::onChange);
    // -1 tells a step that never ran apart from one that ran and saw no replay.
    int replaysBeforeDialog = -1;
    // The counting step takes the first turn and Cancel the second, so nothing the cancellation
    // does can influence the number.
    const bool cancelled =
        asUser({check([&] { replaysBeforeDialog = spy.count; }), answer(L"dlg_multijobtype", false)},
               [&] { return boxes[0]->showCommonLeftBxSubDlgs(); });
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(replaysBeforeDialog, 1);
}

// The nested call comes from a step, so it runs while the outer call is still waiting in the
// dialog's modal loop. It has to return at once without opening a dialog of its own.
TEST_F(PrintTimeChain, OKGivesFalseAndACallFromInsideTheOpenDialogGetsFalseAtOnce) {
    host->getConfig()["UIMode"] = "PrePrint";
    modelValues()["PrintJob"] = "Scheduled";
    modelValues()["SchedulePrintDateTime"] = std::to_string(now() - 60);
    // Stays empty if the nested call never happened, which the comparison with an engaged false
    // then reports.
    std::optional<bool> inner;
    // The nested call goes first, while the schedule is still 60 seconds in the past. Its false
    // therefore comes from the open dialog and not from a schedule that has become valid.
    const bool cancelled = asUser({check([&] { inner = boxes[0]->showCommonLeftBxSubDlgs(); }),
                                   chooseTomorrow(), answer(L"dlg_scheduleprint", true)},
                                  [&] { return boxes[0]->showCommonLeftBxSubDlgs(); });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(inner, std::optional<bool>(false));
    EXPECT_EQ(shown, std::vector<std::string>{"dlg_scheduleprint"}) << "no second dialog";
    // The stale count was replaced by the date picked in the dialog: OK writes the answer back
    // into the model.
    EXPECT_GT(std::stoll(modelValue("SchedulePrintDateTime")), now());

    // The flag is down again: the next call shows the dialog.
    modelValues()["SchedulePrintDateTime"] = std::to_string(now() - 60);
    // Without this the record would still hold the dialog from the first call.
    shown.clear();
    EXPECT_TRUE(
        asUser({answer(L"dlg_scheduleprint", false)}, [&] { return boxes[0]->showCommonLeftBxSubDlgs(); }));
}

// The exception starts in a step, passes through the modal loop and showCommonLeftBxSubDlgs(), and
// leaves asUser(). The mark that makes nested calls return false must be lifted on that way too,
// or the second call would return false with no dialog.
TEST_F(PrintTimeChain, ADialogThatThrowsLeavesTheBoxFreeForTheNextCall) {
    // In the document settings the dialog comes up whatever the stored schedule is, so the test
    // needs no "SchedulePrintDateTime".
    host->getConfig()["UIMode"] = "DocProp";
    modelValues()["PrintJob"] = "Scheduled";
    EXPECT_ANY_THROW(asUser({check([] { throw std::runtime_error("the user's session ended"); })},
                            [&] { return boxes[0]->showCommonLeftBxSubDlgs(); }));
    // asUser() was left by the exception before it could do this.
    Win::installScriptedUser({});
    shown.clear();
    EXPECT_TRUE(
        asUser({answer(L"dlg_scheduleprint", false)}, [&] { return boxes[0]->showCommonLeftBxSubDlgs(); }));
    EXPECT_EQ(shown, std::vector<std::string>{"dlg_scheduleprint"});
}

TEST_F(PrintTimeChain, TheJobSettingsButton) {
    using Copies = std::pair<std::string, std::string>;
    struct Case {
        const char* jobType;
        const wchar_t* dialog;
        bool ok;
        // The configuration's copy first, then the model's, in the order subDialogOpened() returns
        // them.
        Copies after;
    };
    // A type without a dialog counts as confirmed by the click itself and sets both copies; a
    // cancelled dialog clears both.
    const Case cases[] = {
        {"Normal", nullptr, false, {"true", "true"}},
        {"Hold", nullptr, false, {"true", "true"}},
        {"Scheduled", L"dlg_scheduleprint", false, {"false", "false"}},
        {"Private", L"dlg_privateprint", false, {"false", "false"}},
        {"Stowage", L"dlg_stowageprint", false, {"false", "false"}},
        {"Multiple", L"dlg_multijobtype", false, {"false", "false"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jobType);
        transit("PrintJob", c.jobType);
        // Both copies start as the opposite of what is expected, so the check passes only if the
        // handler wrote each of them. For "Normal" they start as "false" and must end as "true".
        host->getConfig()["SubDialogOpened"] = c.after.first == "true" ? "false" : "true";
        modelValues()["SubDialogOpened"] = c.after.first == "true" ? "false" : "true";
        shown.clear();
        std::vector<Step> steps;
        if (c.dialog)
            steps.push_back(answer(c.dialog, c.ok));
        // The press goes to the second box, and the 0 is there because asUser() stores a result.
        asUser(steps, [&] {
            boxes[1]->onUserClickedPrintJobSettings(EventArg<XUL::Button>(nullptr));
            return 0;
        });
        EXPECT_EQ(shown, c.dialog ? std::vector<std::string>{narrow(c.dialog)} : std::vector<std::string>{});
        EXPECT_EQ(subDialogOpened(), c.after);
    }

    // Confirmed with OK.
    transit("PrintJob", "Scheduled");
    // A date is picked before OK, so the dialog is confirmed with a time that lies ahead.
    asUser({chooseTomorrow(), answer(L"dlg_scheduleprint", true)}, [&] {
        boxes[1]->onUserClickedPrintJobSettings(EventArg<XUL::Button>(nullptr));
        return 0;
    });
    EXPECT_EQ(subDialogOpened(), Copies("true", "true"));
}

// Two routes to the same value are compared: the button writes it past the rules, transit() sends
// it through them. The enabled state of "Stowage" shows which route was taken.
TEST_F(PrintTimeChain, TheOverlayRequestGoesStraightIntoTheModelWithNoRuleRun) {
    transit("PrintJob", "Overlay");
    // Starts at "Off", so the "On" read below must come from the button.
    transit("OverlayImageCreate", "Off");
    boxes[0]->onUserClickedPrintJobSettings(EventArg<XUL::Button>(nullptr));
    EXPECT_EQ(modelValue("OverlayImageCreate"), "On");
    // The rule that disables "Stowage" for an overlay request stayed silent.
    EXPECT_TRUE(host->model()->getEnabled("PrintJob", "Stowage"));
    EXPECT_FALSE(hidden(0, L"Stowage"));
    // An overlay job opens no dialog here, so the click confirms it and sets both copies.
    EXPECT_EQ(subDialogOpened(), std::make_pair(std::string("true"), std::string("true")));
    // Through the rules the same request does disable it.
    transit("OverlayImageCreate", "Off");
    // The value went back to "Off" first because the button had already left "On"; this way the
    // request is a real change for the rules.
    transit("OverlayImageCreate", "On");
    EXPECT_FALSE(host->model()->getEnabled("PrintJob", "Stowage"));
}

// The script closes the summary with Cancel; the job type is then read back to show that it was
// left alone.
TEST_F(PrintTimeChain, TheSummaryButtonShowsTheSummaryAndChangesNothing) {
    transit("PrintJob", "Stowage");
    asUser({answer(L"dlg_settings", false)}, [&] {
        boxes[0]->onUserClickedGuiSettings(EventArg<XUL::Button>(nullptr));
        return 0;
    });
    EXPECT_EQ(shown, std::vector<std::string>{"dlg_settings"});
    EXPECT_EQ(modelValue("PrintJob"), "Stowage");
}

TEST_F(PrintTimeChain, SubDialogOpenedLifecycle) {
    using Copies = std::pair<std::string, std::string>;
    // Picking a job type clears both copies.
    host->getConfig()["SubDialogOpened"] = "true";
    modelValues()["SubDialogOpened"] = "true";
    // pick() goes through the box's own list as a user would, unlike transit(), since the clearing
    // under test belongs to the user's choice.
    pick(0, L"Stowage");
    EXPECT_EQ(subDialogOpened(), Copies("false", "false"));
    // Confirming with the button for a type without a dialog sets both.
    pick(0, L"Proof");
    boxes[0]->onUserClickedPrintJobSettings(EventArg<XUL::Button>(nullptr));
    EXPECT_EQ(subDialogOpened(), Copies("true", "true"));
    // Cancelling the type's dialog clears both.
    pick(0, L"Scheduled");
    // The copies were "true" after the step before, so "false" here is the work of the choice and
    // the cancelled dialog together.
    asUser({answer(L"dlg_scheduleprint", false)}, [&] {
        boxes[0]->onUserClickedPrintJobSettings(EventArg<XUL::Button>(nullptr));
        return 0;
    });
    EXPECT_EQ(subDialogOpened(), Copies("false", "false"));
    // Showing the page with a scheduled job clears the configuration's copy only; so does a
    // multiple job of the schedule kind; other jobs leave both.
    struct Case {
        const char* jobType;
        const char* multiKind;
        Copies after;
    };
    // The kind of a multiple job counts only while the job type is "Multiple": "Stowage" with
    // "SchedulePrint" keeps both copies, and "Scheduled" clears the configuration's even with
    // "HoldPrint".
    const Case cases[] = {
        {"Scheduled", "HoldPrint", {"false", "true"}},
        {"Multiple", "SchedulePrint", {"false", "true"}},
        {"Multiple", "HoldPrint", {"true", "true"}},
        {"Stowage", "SchedulePrint", {"true", "true"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.jobType) + " " + c.multiKind);
        transit("PrintJob", c.jobType);
        modelValues()["MultiPrintJobType"] = c.multiKind;
        // Both are raised again after the transition, so a "false" afterwards can only come from
        // showing the page.
        host->getConfig()["SubDialogOpened"] = "true";
        modelValues()["SubDialogOpened"] = "true";
        showPage();
        EXPECT_EQ(subDialogOpened(), c.after);
    }
}

} // namespace
