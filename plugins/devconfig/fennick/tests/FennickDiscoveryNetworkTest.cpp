// The download-service dialog's search on a network of the test's own: services in namespaces
// of their own on a bridge answer the real queries to 224.0.0.251 and ff02::fb.
#include "FennickDialogFixture.h"

#include "testing/Command.h"
#include "testing/MdnsResponder.h"
#include "testing/NetworkNamespace.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace QvTesting {
namespace {

struct Announcer {
    const char* address;
    std::vector<MdnsResponder::Packet> packets;
};

const Announcer kAnnouncers[] = {
    // A second packet from the same address, with another label.
    {"10.77.1.2", {{"Office Fennick Server 2"}, {"Office Fennick Server 3"}}},
    {"10.77.1.3", {{"Printer Web"}}},
    // The download service is only the second PTR answer.
    {"10.77.1.4", {{"Printer Web", "Lab Fennick Server"}}},
};

// Counts the events of the browse session as they arrive.
class EventCount : public EventClientCB {
public:
    explicit EventCount(JsonRpcEventClient& client) : EventClientCB(client, "mDNS.Data") {}
    bool onEvent(const std::string&, const TesselCore::json&) override {
        std::lock_guard<std::mutex> guard(lock_);
        ++count_;
        arrived_.notify_all();
        return true;
    }
    // Waits until `count` have come (a broken search fails the test after a long while).
    void await(size_t count) {
        std::unique_lock<std::mutex> hold(lock_);
        arrived_.wait_for(hold, std::chrono::seconds(30), [&] { return count_ >= count; });
    }

private:
    std::mutex lock_;
    std::condition_variable arrived_;
    size_t count_ = 0;
};

class FennickDiscoveryNetwork : public FennickDialogFixture {
protected:
    void SetUp() override {
        std::string why;
        if (!NetworkNamespace::available(why))
            GTEST_SKIP() << why;
        FennickDialogFixture::SetUp();
        TesselControl::setMdnsTargets({});
        network = std::make_unique<NetworkNamespace>();
        // Multicast reaches every port of the bridge.
        ASSERT_EQ(QvTesting::run("ip link set " + NetworkNamespace::bridge() + " type bridge mcast_snooping 0").status, 0);
        for (const Announcer& announcer : kAnnouncers) {
            const int index = network->addDevice(announcer.address);
            network->inDevice(index, [&] {
                responders.push_back(
                    std::make_unique<MdnsResponder>(MdnsResponder::Listen::Multicast, announcer.packets));
            });
        }
        firstLinkLocal = network->linkLocal(0);
    }
    void TearDown() override {
        responders.clear();
        network.reset();
        FennickDialogFixture::TearDown();
    }

    std::unique_ptr<NetworkNamespace> network;
    std::vector<std::unique_ptr<MdnsResponder>> responders;
    std::string firstLinkLocal;
};

TEST_F(FennickDiscoveryNetwork, DownloadServicesAreListedOncePerAddress) {
    config()["orvelle.fennick.discovery"] = "true";
    JsonRpcEventClient client(DevFennick::kBrowseSession);
    EventCount events(client);
    client.Listen("mDNS.Data", &events);
    // Every announcer answers over IPv4 and IPv6, each packet it has.
    size_t expected = 0;
    for (const Announcer& announcer : kAnnouncers)
        expected += 2 * announcer.packets.size();
    std::vector<std::wstring> rows;
    run(L"", L"", {look([&] {
                       events.await(expected);
                       // The rows posted by the bus thread arrive.
                       Win::pump();
                       rows = shownRows();
                   }),
                   pressCancel()});
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::wstring>{
                        L"office fennick server 2 | http://10.77.1.2",
                        L"office fennick server 2 | http://[" + widen(firstLinkLocal) + L"%25" +
                            widen(NetworkNamespace::bridge()) + L"]",
                    }));
    EXPECT_TRUE(Win::faults().empty());
}

} // namespace
} // namespace QvTesting
