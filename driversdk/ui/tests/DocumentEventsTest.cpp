// Documents as the print system tells the driver UI entry about them: the event filter, the GDI
// road (the job's DEVMODE into the shared host, the pre-print step, the job-time settings in the
// job), the XPS road (the job's print ticket through the plug-ins) and the focus repair.
#include "DocumentEvents.h"
#include "support/DemoPrinter.h"
#include "support/JobParameters.h"
#include "testing/SpooledJob.h"

#include "core/Exception.h"
#include "core/File.h"
#include "core/TextConv.h"
#include "pwdutils/PWdUtilHelper.h"
#include "model/QvistObj.h"
#include "properties/SettingText.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Spooler.h"
#include "qvplatform/Windows.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

namespace {

using namespace Qvist;
using namespace QvPrintSys;
namespace Sp = QvPlatform::Spooler;
namespace Win = QvPlatform::Windows;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// "jobtime": settings the driver hands to the rendering side, all kept in the DEVMODE.
const char* const kJobTimeRules =
    "insert into features values (20480, 'HolePunch', null, 'enum', 20481);"
    "insert into atoms values (20481, 20480, 'Off', 1);"
    "insert into atoms values (20482, 20480, 'Left', 1);"
    "insert into features values (20736, 'Destination', null, 'enum', 20737);"
    "insert into atoms values (20737, 20736, 'Tray2', 1);"
    "insert into atoms values (20738, 20736, 'UpperExit', 1);"
    "insert into atoms values (20739, 20736, 'Inner', 1);"
    "insert into features values (20992, 'ModelSelection', null, 'enum', 20993);"
    "insert into atoms values (20993, 20992, 'Other', 1);"
    "insert into atoms values (20994, 20992, 'Universal', 1);"
    "insert into features values (21248, 'NumberOfCopies', null, 'int', 1);"
    "insert into atoms values (21249, 21248, '#value', 1);"
    "insert into features values (21504, 'CopyHandling', null, 'enum', 21505);"
    "insert into atoms values (21505, 21504, 'Device', 1);"
    "insert into atoms values (21506, 21504, 'Driver', 1);"
    "insert into features values (21760, 'DepartmentCode', null, 'string', '');"
    "insert into atoms values (21761, 21760, '#value', 1);"
    "insert into features values (22016, 'CancelJob', null, 'enum', 22017);"
    "insert into atoms values (22017, 22016, 'False', 1);"
    "insert into atoms values (22018, 22016, 'True', 1);"
    "insert into annotations values (20480, 'devmode', 'jobtime');"
    "insert into annotations values (20736, 'devmode', 'jobtime');"
    "insert into annotations values (20992, 'devmode', 'jobtime');"
    "insert into annotations values (21248, 'devmode', 'jobtime');"
    "insert into annotations values (21504, 'devmode', 'jobtime');"
    "insert into annotations values (21760, 'devmode', 'jobtime');";

class DocumentEvents : public QvTesting::DemoPrinter {
protected:
    void SetUp() override {
        DemoPrinter::SetUp();
        addTicketPackage("jobtime", kJobTimeRules, "");
    }

    // The settings the job took to the rendering side.
    static PropertyManager handedOver(uint32_t job) {
        const std::optional<Sp::Job> record = Sp::job(job);
        EXPECT_TRUE(record);
        return record ? QvTesting::settingsOfParameters(record->parameters) : PropertyManager();
    }
    static std::string text(const PropertyManager& settings, const char* name) {
        return settings.exists(name) ? settingText(settings[name]) : "(absent)";
    }
    GdiDocumentRun print(const std::vector<QvTesting::Setting>& changes, const std::wstring& output = L"") {
        WholeDevmode devmode = devmodeWith(changes);
        GdiDocument document;
        document.output = output;
        document.devmode = &devmode;
        return printGdiDocument(ui(), document);
    }
    // A job started on the spooler without a document event, for the XPS road.
    static uint32_t spooledJob() { return QvTesting::startJob(L"Office", L"Xps"); }
};

TEST_F(DocumentEvents, TheFilterQueryNamesSixEventsWhenThereIsRoomForThem) {
    EXPECT_EQ(documentEvent(ui(), nullptr, DOCUMENTEVENT_QUERYFILTER, nullptr, 0).eventResult, 0)
        << "no filter record";
    struct {
        DOCEVENT_FILTER head;
        DWORD more[7];
    } filter{};
    filter.head.cElementsAllocated = 5;
    EventAnswer small =
        documentEvent(ui(), nullptr, DOCUMENTEVENT_QUERYFILTER, nullptr, 0, &filter, sizeof filter);
    EXPECT_EQ(small.eventResult, 1);
    EXPECT_EQ(filter.head.cElementsNeeded, 6u);
    EXPECT_EQ(filter.head.cElementsReturned, 0u);
    EXPECT_EQ(filter.head.aDocEventCall[0], 0u);

    filter.head.cElementsAllocated = 8;
    EventAnswer room =
        documentEvent(ui(), nullptr, DOCUMENTEVENT_QUERYFILTER, nullptr, 0, &filter, sizeof filter);
    EXPECT_EQ(room.result, S_OK);
    EXPECT_EQ(room.eventResult, 1);
    EXPECT_EQ(filter.head.cElementsReturned, 6u);
    const DWORD* codes = filter.head.aDocEventCall;
    EXPECT_THAT(std::vector<DWORD>(codes, codes + 6), ElementsAre(1u, 8u, 13u, 7u, 12u, 5u));
}

TEST_F(DocumentEvents, EventsWithoutWorkAnswerAtOnce) {
    const HDC gdi = reinterpret_cast<HDC>(static_cast<intptr_t>(0x4D0C));
    struct Case {
        const char* what;
        HDC dc;
        INT code;
        int result;
    };
    const Case cases[] = {
        {"GDI end of page", gdi, DOCUMENTEVENT_ENDPAGE, 0},
        {"a spooled start of document", gdi, DOCUMENTEVENT_STARTDOCPOST | DOCUMENTEVENT_SPOOLED, 0},
        {"a device context made", gdi, DOCUMENTEVENT_CREATEDCPRE, 1},
        {"the end of a document", gdi, DOCUMENTEVENT_ENDDOCPRE, 1},
        {"start of document without its record", gdi, DOCUMENTEVENT_STARTDOCPRE, 1},
        {"another XPS event", xpsContext(), DOCUMENTEVENT_XPS_ADDFIXEDPAGEPOST, 1},
        {"the XPS sequence", xpsContext(), DOCUMENTEVENT_XPS_ADDFIXEDDOCUMENTSEQUENCEPRE, 1},
    };
    for (const Case& c : cases) {
        EventAnswer answer = documentEvent(ui(), c.dc, c.code, nullptr, 0);
        EXPECT_EQ(answer.result, S_OK) << c.what;
        EXPECT_EQ(answer.eventResult, c.result) << c.what;
    }
    EXPECT_TRUE(Sp::jobs().empty());
}

TEST_F(DocumentEvents, AGdiDocumentHandsItsSettingsAndOutputNameToTheJob) {
    GdiDocumentRun run = print({{"HolePunch", "Left"}, {"Staple", "TopLeft"}}, L"C:\\out\\report.prn");
    ASSERT_NE(run.job, 0u);
    for (const EventAnswer& answer : run.events) {
        EXPECT_EQ(answer.result, S_OK) << answer.code;
        EXPECT_EQ(answer.eventResult, 1) << answer.code;
    }
    PropertyManager settings = handedOver(run.job);
    EXPECT_EQ(text(settings, "HolePunch"), "Left");
    EXPECT_EQ(text(settings, "JobOutputFile"), "C:\\out\\report.prn");
    EXPECT_EQ(text(settings, "CancelJob"), "False");
    EXPECT_EQ(text(settings, "PrintJob"), "Normal") << "an empty job type becomes Normal";
    // The shared host has the job's settings and is free for other threads afterwards.
    UIHost& host = demoHost();
    EXPECT_EQ(settingText(host.model()->getValue("Staple")), "TopLeft");
    EXPECT_EQ(settingText(host.getConfig()["ShipmentCultureInited"]), "True");
    EXPECT_EQ(settingText(host.getConfig()["UIMode"]), "");
    auto other = std::async(std::launch::async, [&] {
        host.lock();
        host.unlock();
        return true;
    });
    EXPECT_EQ(other.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

TEST_F(DocumentEvents, TheFixedJobSettingsFollowTheirRules) {
    struct Case {
        const char* what;
        std::vector<QvTesting::Setting> changes;
        std::wstring output;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"the upper exit of the universal model",
         {{"Destination", "UpperExit"}, {"ModelSelection", "Universal"}},
         L"",
         "Destination",
         "Inner"},
        {"the upper exit of another model",
         {{"Destination", "UpperExit"}, {"ModelSelection", "Other"}},
         L"",
         "Destination",
         "UpperExit"},
        {"no department code", {{"DepartmentCode", "-1"}}, L"", "DepartmentCode", "(absent)"},
        {"an empty department code", {{"DepartmentCode", ""}}, L"", "DepartmentCode", "(absent)"},
        {"no output name", {}, L"", "JobOutputFile", "IP_10.0.0.5"},
        {"a printer port as the output name", {}, L"ne01:", "JobOutputFile", "IP_10.0.0.5"},
        {"an output file", {}, L"C:\\out\\a.prn", "JobOutputFile", "C:\\out\\a.prn"},
    };
    for (const Case& c : cases) {
        GdiDocumentRun run = print(c.changes, c.output);
        EXPECT_EQ(text(handedOver(run.job), c.name), c.expected) << c.what;
    }
}

TEST_F(DocumentEvents, WhatThePopupChangesTravelsWithTheJob) {
    // A plug-in asking for a print-time pop-up, whose answers cancel the job and choose the
    // driver's copy handling.
    addTicketPackage("prompt", "", "",
                     "<Property name=\"popup\" value=\"CopyHandling=Driver CancelJob=True\"/>");
    Qvist::SmartPtr<QvTesting::CaptureLogger> all = QvTesting::CaptureLogger::install(
        "error|warning|info|verbose|trace|performance|engine|ptprovider|datain|dataout|spool");
    struct Case {
        int copies;
        const char* copyHandling;
    };
    for (const Case c : {Case{3, "Driver"}, Case{1, "(absent)"}}) {
        GdiDocumentRun run = print({{"NumberOfCopies", c.copies}, {"DepartmentCode", "8642"}});
        EXPECT_EQ(run.events[2].eventResult, 1);
        PropertyManager settings = handedOver(run.job);
        EXPECT_EQ(text(settings, "CancelJob"), "True") << c.copies;
        EXPECT_EQ(text(settings, "CopyHandling"), c.copyHandling) << c.copies;
        EXPECT_EQ(text(settings, "DepartmentCode"), "8642") << c.copies;
    }
    EXPECT_EQ(settingText(demoHost().getConfig()["UIMode"]), "");
    EXPECT_THAT(all->text(), HasSubstr("LOGGING Print Job Settings"));
    EXPECT_THAT(all->text(), ::testing::Not(HasSubstr("8642"))) << "no secret in any log line";
}

TEST_F(DocumentEvents, AFailureInThePrePrintStepIsLoggedAndTheDocumentPrints) {
    PWdUtilHelper::setMaker([](const Printer&, const File&) -> std::unique_ptr<PWdUtilHelper> {
        throw Qvist::Exception("CredentialError", "the credential file is damaged");
    });
    demoHost().getConfig()["UIMode"] = "DocProp";
    GdiDocumentRun run = print({});
    PWdUtilHelper::setMaker({});
    EXPECT_EQ(run.events[2].result, S_OK);
    EXPECT_EQ(run.events[2].eventResult, 1);
    EXPECT_THAT(log->text(), HasSubstr("Qvist::PrinterUI::dialogPopups: the credential file is damaged"));
    EXPECT_EQ(settingText(demoHost().getConfig()["UIMode"]), "DocProp");
}

TEST_F(DocumentEvents, AJobThatCannotTakeTheSettingsGetsTheOwnersFallbackFile) {
    const std::wstring userFolder = settingTextW(demoHost().getConfig()["orvelle.user.path"]);
    std::filesystem::create_directories(QvPlatform::Paths::toHost(userFolder));
    Sp::failCall("SetJobW", ERROR_ACCESS_DENIED);
    GdiDocumentRun run = print({{"HolePunch", "Left"}});
    Sp::clearFailures();
    EXPECT_EQ(run.events[2].eventResult, 1);
    EXPECT_EQ(Sp::job(run.job)->parameters, L"");
    const std::string file =
        QvPlatform::Paths::toHost(userFolder + L"\\VeloraXjob_tmp" + std::to_wstring(run.job) + L".xml");
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(text(QvTesting::settingsOfDocument(QvTesting::readFile(file)), "HolePunch"), "Left");
}

TEST_F(DocumentEvents, DevmodesTheHostCannotReadLeaveTheModelsValues) {
    Qvist::SmartPtr<QvTesting::CaptureLogger> info = QvTesting::CaptureLogger::install("error|warning|info");
    demoHost().model()->toPropManager()["HolePunch"] = "Left";
    // A private area smaller than the driver's block: nothing of it is read.
    WholeDevmode shortOne = devmodeWith({{"HolePunch", "Off"}});
    std::vector<uint8_t>& bytes = shortOne.bytes();
    reinterpret_cast<DEVMODEW*>(bytes.data())->dmDriverExtra = 2000;
    bytes.resize(sizeof(DEVMODEW) + 2000);
    GdiDocument document;
    document.devmode = &shortOne;
    GdiDocumentRun run = printGdiDocument(ui(), document);
    EXPECT_EQ(run.events[2].eventResult, 1);
    EXPECT_EQ(text(handedOver(run.job), "HolePunch"), "Left");

    // A job without a DEVMODE.
    Sp::setGlobalDevmode(L"Office", {});
    const uint32_t job = spooledJob();
    ASSERT_TRUE(Sp::setJobDevmode(job, std::nullopt));
    uint32_t id = job;
    EventAnswer answer = documentEvent(ui(), reinterpret_cast<HDC>(static_cast<intptr_t>(0x4D0C)),
                                       DOCUMENTEVENT_STARTDOCPOST, &id, sizeof id);
    EXPECT_EQ(answer.eventResult, 1);
    EXPECT_EQ(text(handedOver(job), "HolePunch"), "Left");
    EXPECT_THAT(info->text(), HasSubstr("fail get job devmode"));
}

TEST_F(DocumentEvents, AnXpsTicketReachesTheJobThroughThePlugins) {
    UIHost& host = demoHost();
    host.model()->toPropManager()["JobSNMPCommunication"] = "private-ring";
    host.model()->toPropManager()["HolePunch"] = "Left";
    const std::string ticket = QvTesting::ticketFixture("xps-ticket.xml");
    struct Case {
        const char* what;
        bool emptyTicketFirst;
        bool withTicket;
    };
    for (const Case c : {Case{"a ticket", false, true}, Case{"an empty ticket first", true, true},
                         Case{"no ticket", false, false}}) {
        const uint32_t job = spooledJob();
        XpsProperties properties;
        if (c.emptyTicketFirst)
            properties.emptyTicket();
        if (c.withTicket)
            properties.ticket(ticket);
        properties.other(L"SomethingElse", 9).jobIdentifier(static_cast<int32_t>(job));
        EventAnswer answer = xpsSequenceTicket(ui(), properties);
        EXPECT_EQ(answer.result, S_OK) << c.what;
        EXPECT_EQ(answer.eventResult, 1) << c.what;
        PropertyManager settings = handedOver(job);
        EXPECT_EQ(text(settings, "HolePunch"), "Left") << c.what;
        EXPECT_EQ(settingText(host.model()->getValue("JobSNMPCommunication")), "private-ring") << c.what;
    }
    // The ticket's staple reached the model through the finishing plug-in.
    EXPECT_EQ(settingText(host.model()->getValue("Staple")), "TopLeft");
}

TEST_F(DocumentEvents, TheFocusRepairWorksOnThisProcesssForegroundWindowOnly) {
    Win::reset();
    std::promise<HWND> made;
    std::atomic<bool> done{false};
    std::thread owner([&] {
        HWND top = CreateWindowExW(0, L"STATIC", L"top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                   nullptr, nullptr, nullptr, nullptr);
        HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, top, nullptr,
                                    nullptr, nullptr);
        SetForegroundWindow(top);
        SetFocus(edit);
        made.set_value(top);
        MSG msg;
        while (!done) {
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&msg);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        DestroyWindow(top);
    });
    HWND top = made.get_future().get();
    HWND edit = GetWindow(top, GW_CHILD);
    Win::Spy spy(edit);
    const HDC gdi = reinterpret_cast<HDC>(static_cast<intptr_t>(0x4D0C));
    EXPECT_EQ(documentEvent(ui(), gdi, DOCUMENTEVENT_ENDDOCPOST, nullptr, 0).eventResult, 1);
    const DWORD me = GetCurrentThreadId();
    const DWORD ownerId = GetWindowThreadProcessId(top, nullptr);
    const std::vector<Win::AttachCall> calls = Win::attachCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].attach, me);
    EXPECT_EQ(calls[0].attachTo, ownerId);
    EXPECT_TRUE(calls[0].doAttach && calls[0].succeeded);
    EXPECT_FALSE(calls[1].doAttach);
    EXPECT_EQ(spy.records({WM_KILLFOCUS, WM_SETFOCUS}).size(), 2u) << "the focus went and came back";

    // The same window as another process's: left alone.
    Win::setWindowOwner(top, GetCurrentProcessId() + 1, 0);
    EXPECT_EQ(documentEvent(ui(), gdi, DOCUMENTEVENT_ENDDOCPOST, nullptr, 0).eventResult, 1);
    EXPECT_EQ(Win::attachCalls().size(), 2u);
    done = true;
    owner.join();
    Win::reset();
}

} // namespace
