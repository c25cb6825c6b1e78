// A UI host whose model names the configured driver (the window manager's census checked at the end), and
// printers on loopback for the add-printer search: an snmpd per device on 127.0.0.x, all at one port, reached
// by the loopback broadcast through a relay that answers from each device's own address.
#pragma once
#include "PrinterObjects.h"
#include "PrintersListData.h"

#include "model/Model.h"
#include "snmp/DiscoveryWait.h"
#include "snmp/Snmp.h"
#include "snmp/SnmpDefaults.h"
#include "testing/BroadcastRelay.h"
#include "testing/SnmpAgent.h"
#include "tests/model/UIHostFixture.h"

#include "qvplatform/Threads.h"
#include "qvplatform/Windows.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace QvTesting {

class SearchFixture : public UIHostFixture {
protected:
    // The broadcast waits this many seconds (unscaled) at most, as it ends once every device has
    // answered; each device request as many hundredths (300 ms: room for a loaded machine, where
    // 80 ms lost answers).
    static constexpr int kTimeout = 30;

    void SetUp() override {
        UIHostFixture::SetUp();
        QvPlatform::Windows::reset();
        // A modal loop may wait for the search with nothing for the user to do.
        idleTurns.emplace(3000);
        QvPlatform::setTimeoutScale(1.0);
        writeBasePackage();
        setUp();
    }
    void TearDown() override {
        SnmpLayer::setAnswersAwaited(0);
        relay.reset();
        agents.clear();
        host.reset();
        QvPlatform::Windows::installScriptedUser({});
        idleTurns.reset();
        UIHostFixture::TearDown();
        const std::string report = QvPlatform::Windows::censusReport();
        if (!report.empty())
            ADD_FAILURE() << "The window manager's census at the end of the test:\n" << report;
        QvPlatform::Windows::reset();
    }

    void model(const std::string& feature, const std::string& value) {
        host->model()->toPropManager()[feature] = value;
    }
    // The configured driver: its brand, model number and output language.
    void driver(const std::string& brand, const std::string& modelNumber,
                const std::string& outputPdl = "PCL") {
        model("Product", brand);
        model("ModelNumber", modelNumber);
        model("OutputPDL", outputPdl);
    }

    // A device at `address` (127.0.0.x); `configure` writes its objects.
    SnmpAgent& addDevice(const std::string& address, const std::function<void(SnmpAgent&)>& configure) {
        auto agent = std::make_unique<SnmpAgent>();
        agent->listenIPv4 = address;
        agent->listenIPv6 = agents.empty() ? "::1" : "";
        agent->fixedPort = agents.empty() ? 0 : agents.front()->port();
        configure(*agent);
        agent->start();
        addresses.push_back(address);
        agents.push_back(std::move(agent));
        return *agents.back();
    }
    // Starts the relay of the loopback broadcast to the devices added so far, once each agent has
    // started the helpers that serve its objects (the first request of each subtree starts one,
    // which takes longer than a device request may); `asked` counts the requests until then.
    // Every device answers the broadcast, so a search's broadcast ends once they all have.
    void connect() {
        Snmp::socket_startup();
        for (size_t i = 0; i < agents.size(); ++i) {
            int status = 0;
            Snmp snmp(status, 0);
            const std::string community = agents[i]->readCommunity;
            CTarget target(GenAddress(addresses[i] + "/" + std::to_string(port())), community, community);
            target.set_timeout(300);
            for (const std::string& oid : {Qvist::PrinterObjects::kModel, Qvist::PrinterObjects::kName,
                                           Qvist::PrinterObjects::kStatus}) {
                Pdu pdu{Vb(Oid(oid))};
                snmp.get(pdu, target);
            }
        }
        Snmp::socket_cleanup();
        for (const auto& agent : agents)
            asked.push_back(agent->requests());
        relay = std::make_unique<BroadcastRelay>("127.255.255.255", port(), addresses);
        SnmpLayer::setAnswersAwaited(agents.size());
    }
    // The requests agent `n` had from the search.
    std::vector<std::string> searchRequests(size_t n) const { return agents[n]->requestLog(asked[n]); }
    uint16_t port() const { return agents.empty() ? 16161 : agents.front()->port(); }

    // A search as the add-printer dialog runs it, with the layer's read community.
    Qvist::SmartPtr<Qvist::PrintersListData> search(int timeout = kTimeout) {
        return Qvist::SmartPtr<Qvist::PrintersListData>(
            new Qvist::PrintersListData(host.get(), host->getToolkit(), "127.255.255.255", port(), timeout,
                                        SnmpDefaults::readCommunity()));
    }

    std::optional<QvPlatform::Windows::ScopedIdleTurnLimit> idleTurns;
    std::vector<std::unique_ptr<SnmpAgent>> agents;
    std::vector<std::string> addresses;
    std::vector<int> asked;
    std::unique_ptr<BroadcastRelay> relay;
};

} // namespace QvTesting
