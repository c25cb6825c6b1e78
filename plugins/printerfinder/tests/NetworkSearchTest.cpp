// The add-printer search against real agents on loopback: the devices answering the broadcast,
// each asked for its model and, when the model suits the driver, for the rest of its row. The
// agents listen on the very port the search asks, so a search client bound to that port could
// not exist: the search works only from a port of its own.
#include "support/SearchFixture.h"

namespace QvTesting {
namespace {

namespace Objects = Qvist::PrinterObjects;

using PrinterSearch = SearchFixture;

void fullDevice(SnmpAgent& agent, const std::string& product, const std::string& name) {
    agent.setString(Objects::kModel, product);
    agent.setString(Objects::kName, name);
    agent.sysLocation = "Floor 3, east";
    agent.setInteger(Objects::kStatus, 3);
    agent.setInteger(Objects::kDuplex, 3);
    agent.setInteger(Objects::kStaple, 4);
    // A4, unknown, Letter the other way, A4 the other way, the plain word, none, beyond the table.
    const int trays[Objects::kTrays] = {11, 24, 5, 10, 23, 0, 33};
    for (int n = 1; n <= Objects::kTrays; ++n)
        agent.setInteger(Objects::tray(n), trays[n - 1]);
}

TEST_F(PrinterSearch, ASuitableDeviceBecomesAFullRowAndAnUnknownModelIsLeftOut) {
    driver("PEL", "universal", "PS");
    addDevice("127.0.0.21", [](SnmpAgent& a) { fullDevice(a, "ACME Laser 9", "Elsewhere"); });
    addDevice("127.0.0.22", [](SnmpAgent& a) { fullDevice(a, "pelmora dunmere 1145c", "Office-3F"); });
    connect();
    auto list = search();
    ASSERT_EQ(list->size(), 1u);
    const Qvist::PrinterData& row = list->at(uint64_t(0));
    EXPECT_EQ(row.model, L"pelmora dunmere 1145c");
    EXPECT_EQ(row.name, L"Office-3F");
    EXPECT_EQ(row.getId(), L"Office-3F");
    EXPECT_EQ(row.address, L"127.0.0.22");
    EXPECT_EQ(row.location, L"Floor 3, east");
    EXPECT_EQ(row.status, L"Idle");
    EXPECT_EQ(row.duplex, L"$IDS_YES;");
    EXPECT_EQ(row.staple, L"$IDS_YES;");
    EXPECT_EQ(row.speed, L"45 ppm");
    EXPECT_EQ(row.resolution, L"1200 dpi");
    EXPECT_EQ(row.colour, L"$IDS_YES;");
    // The family feeds Letter and A4 the other way round: their plain texts.
    EXPECT_EQ(row.papers, (std::vector<std::wstring>{L"$IDS_CMBPS_A4;", L"$IDS_CMBPS_LT;", L"$IDS_CMBPS_A4;",
                                                     L"Banner"}));
    EXPECT_EQ(row.getData(),
              (std::vector<std::wstring>{L"Office-3F", L"Floor 3, east", L"pelmora dunmere 1145c", L"Idle"}));
    // After the broadcast's question (the printer's name), the unknown model was asked for its
    // model alone, the other for each object in turn (the location is the agent's own).
    EXPECT_EQ(searchRequests(0),
              (std::vector<std::string>{"get OID_VornGeneralDpModel", "get " + Objects::kModel}));
    std::vector<std::string> asked{"get OID_VornGeneralDpModel", "get " + Objects::kModel,
                                   "get OID_VornGeneralDpModel", "get " + Objects::kStatus,
                                   "get " + Objects::kDuplex,    "get " + Objects::kStaple};
    for (int n = 1; n <= Objects::kTrays; ++n)
        asked.push_back("get " + Objects::tray(n));
    EXPECT_EQ(searchRequests(1), asked);
}

TEST_F(PrinterSearch, AMissingNameLeavesTheRowNamelessAndAMissingModelDropsTheDevice) {
    driver("WQZ", "EX-VQ 2025");
    addDevice("127.0.0.31", [](SnmpAgent& a) { a.setString(Objects::kModel, "KESTROVA Corlis 2540"); });
    addDevice("127.0.0.32", [](SnmpAgent& a) { a.setString(Objects::kName, "No model"); });
    connect();
    auto list = search();
    ASSERT_EQ(list->size(), 1u);
    const Qvist::PrinterData& row = list->at(uint64_t(0));
    EXPECT_EQ(row.address, L"127.0.0.31");
    EXPECT_EQ(row.name, L"");
    EXPECT_EQ(row.getId(), L"");
    // What the device did not answer stays empty; the rules' texts of nothing are there.
    EXPECT_EQ(row.status, L"");
    EXPECT_EQ(row.duplex, L"");
    EXPECT_TRUE(row.papers.empty());
    EXPECT_EQ(row.speed, L" ppm");
    EXPECT_EQ(row.resolution, L"600 dpi");
    EXPECT_EQ(row.colour, L"$IDS_NO;");
}

TEST_F(PrinterSearch, NoAnswerToTheBroadcastGivesAnEmptyList) {
    driver("WQZ", "UNIVERSAL");
    auto list = search(0);
    EXPECT_EQ(list->size(), 0u);
    EXPECT_EQ(list->getColumns(),
              (std::vector<std::wstring>{L"$IDS_OTHER_DISCPRN_NAME;", L"$IDS_OTHER_DISCPRN_LOCATION;",
                                         L"$IDS_OTHER_DISCPRN_MODEL;", L"$IDS_OTHER_DISCPRN_STATUS;"}));
}

} // namespace
} // namespace QvTesting
