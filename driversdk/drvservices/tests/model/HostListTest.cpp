// The process's host list: sharing by printer and key, eviction, relinquishing with open
// sheets, and set-ups on several threads.
#include "tests/model/UIHostFixture.h"

#include "model/QvistObj.h"
#include "properties/SettingText.h"
#include "qvplatform/Spooler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace Qvist;

namespace {

class HostList : public QvTesting::UIHostFixture {
protected:
    void SetUp() override {
        UIHostFixture::SetUp();
        writeBasePackage();
    }
    void TearDown() override {
        UIHost::relinquishAll();
        QvPlatform::Spooler::setCallDelay("GetPrinterDriverW", std::chrono::microseconds(0));
        UIHostFixture::TearDown();
    }

    static SmartPtr<QvistObj> acquire(const std::wstring& key, const wchar_t* printer = L"Office") {
        return UIHost::acquire(Printer(printer), key);
    }
    static void setRunning(const SmartPtr<QvistObj>& holder, int sheets) {
        holder->get()->getConfig()["running"] = std::to_string(sheets);
    }
};

TEST_F(HostList, OnePrinterAndKeyShareOneHolder) {
    addPrinter(L"Annex", L"IP_10.0.0.6");
    SmartPtr<QvistObj> first = acquire(L"");
    EXPECT_EQ(acquire(L"").get(), first.get());
    EXPECT_EQ(settingText(first->get()->getConfig()["orvelle.printer.name"]), "Office");
    SmartPtr<QvistObj> device = acquire(L"_DEV");
    EXPECT_NE(device.get(), first.get());
    // Keys compare with case: the printer's name followed by the caller's key.
    EXPECT_NE(acquire(L"_dev").get(), device.get());
    EXPECT_EQ(acquire(L"_DEV").get(), device.get());
    SmartPtr<QvistObj> annex = acquire(L"", L"Annex");
    EXPECT_NE(annex.get(), first.get());
    EXPECT_EQ(settingText(annex->get()->getConfig()["orvelle.printer.name"]), "Annex");
}

TEST_F(HostList, AnEighthKeyEvictsTheOldestIdleHostWhichStaysUsable) {
    std::vector<SmartPtr<QvistObj>> held;
    for (int i = 0; i < 7; ++i)
        held.push_back(acquire(L"_" + std::to_wstring(i)));
    // With six held the seventh was added: the first is still listed.
    EXPECT_EQ(acquire(L"_0").get(), held[0].get());

    setRunning(held[0], 1);
    SmartPtr<QvistObj> eighth = acquire(L"_7");
    // The oldest host has a sheet open, so the next oldest left.
    EXPECT_EQ(acquire(L"_0").get(), held[0].get());
    EXPECT_NE(acquire(L"_1").get(), held[1].get());
    EXPECT_FALSE(UIHost::relinquish(held[1]));
    EXPECT_EQ(settingText(held[1]->get()->model()->getValue("PaperSize")), "A4");
}

TEST_F(HostList, OpenSheetsKeepTheEntry) {
    SmartPtr<QvistObj> holder = acquire(L"_UI");
    for (const char* running : {"1", "3"}) {
        holder->get()->getConfig()["running"] = running;
        EXPECT_FALSE(UIHost::relinquish(holder)) << running;
        EXPECT_EQ(acquire(L"_UI").get(), holder.get()) << running;
    }
    holder->get()->getConfig()["running"] = "0";
    EXPECT_TRUE(UIHost::relinquish(holder));
    EXPECT_FALSE(UIHost::relinquish(holder));
    EXPECT_NE(acquire(L"_UI").get(), holder.get());
}

TEST_F(HostList, RelinquishReadsRunningWithoutCreatingIt) {
    SmartPtr<QvistObj> holder = acquire(L"_UI");
    EXPECT_TRUE(UIHost::relinquish(holder));
    const PropertyManager& config = holder->get()->getConfig();
    EXPECT_FALSE(config.exists("running"));
}

TEST_F(HostList, RelinquishAllOnAnEmptyListIsTrue) {
    EXPECT_TRUE(UIHost::relinquishAll());
    SmartPtr<QvistObj> holder = acquire(L"");
    EXPECT_TRUE(UIHost::relinquishAll());
    EXPECT_NE(acquire(L"").get(), holder.get());
}

TEST_F(HostList, TwoThreadsAcquiringOneNewKeyGetOneHostBuiltOnce) {
    acquire(L"_warm");
    QvPlatform::Spooler::clearCalls();
    acquire(L"_alone");
    // The driver's information is asked for by a set-up only.
    const size_t oneSetUp = QvPlatform::Spooler::callsOf("GetPrinterDriverW").size();

    QvPlatform::Spooler::clearCalls();
    QvPlatform::Spooler::setCallDelay("GetPrinterDriverW", std::chrono::milliseconds(50));
    SmartPtr<QvistObj> a;
    SmartPtr<QvistObj> b;
    std::thread first([&] { a = acquire(L"_both"); });
    std::thread second([&] { b = acquire(L"_both"); });
    first.join();
    second.join();
    ASSERT_TRUE(a);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(QvPlatform::Spooler::callsOf("GetPrinterDriverW").size(), oneSetUp);
}

TEST_F(HostList, OtherHostsAreServedWhileASetUpWaitsOnTheSpooler) {
    addPrinter(L"Slow", L"IP_10.0.0.8");
    addPrinter(L"Other", L"IP_10.0.0.9");
    SmartPtr<QvistObj> existing = acquire(L"");
    QvPlatform::Spooler::clearCalls();
    QvPlatform::Spooler::setCallDelay("GetPrinterDriverW", std::chrono::seconds(3), L"Slow");

    std::atomic<bool> slowDone{false};
    std::thread slow([&] {
        acquire(L"", L"Slow");
        slowDone = true;
    });
    // Wait until the slow set-up is inside its delayed spooler call.
    for (bool inside = false; !inside;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        for (const auto& call : QvPlatform::Spooler::callsOf("GetPrinterDriverW"))
            inside = inside || (call.printer == L"Slow" && call.exit == 0);
    }
    EXPECT_EQ(acquire(L"").get(), existing.get());
    EXPECT_TRUE(acquire(L"", L"Other"));
    EXPECT_FALSE(slowDone);
    slow.join();
    EXPECT_TRUE(slowDone);
}

} // namespace
