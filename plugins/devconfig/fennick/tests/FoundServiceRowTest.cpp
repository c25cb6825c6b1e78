// The row an "mDNS.Data" event gives the download-service list: which events name a download
// service, the address chosen, the label and the service's URI.
#include "DevFennick.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qvist;
using TesselCore::json;

namespace QvTesting {
namespace {

// "id | label | uri", or "-" for no row.
std::wstring rowOf(const std::string& payload) {
    const auto row = foundServiceRow(json::parse(payload));
    if (!row)
        return L"-";
    const std::vector<std::wstring> columns = row->getData();
    return row->getId() + L" | " + columns.at(0) + L" | " + columns.at(1);
}

std::string answers(const std::string& list) {
    return R"("Answers": [)" + list + "]";
}

std::string ptr(const std::string& instance, const std::string& type = "_http._tcp.local") {
    return R"({"Type": "PTR", "Name": ")" + type + R"(", "RDATA": ")" + instance + "." + type + R"("})";
}

TEST(FoundServiceRow, EventsAndTheirRows) {
    const std::string office = answers(ptr("Office FENNICK Server 2"));
    const struct {
        const char* name;
        std::string payload;
        std::wstring row;
    } cases[] = {
        {"IPv4", R"({"IPv4Address": "10.77.1.2", )" + office + "}",
         L"10.77.1.2 | office fennick server 2 | http://10.77.1.2"},
        {"IPv6 preferred, its zone escaped", R"({"IPv4Address": "10.77.1.2", "IPv6Address": "fe80::1%qvbr0", )" + office + "}",
         L"fe80::1%qvbr0 | office fennick server 2 | http://[fe80::1%25qvbr0]"},
        {"IPv6 without zone", R"({"IPv6Address": "2001:db8::5", )" + office + "}",
         L"2001:db8::5 | office fennick server 2 | http://[2001:db8::5]"},
        {"another service", R"({"IPv4Address": "10.77.1.3", )" + answers(ptr("Printer Web")) + "}", L"-"},
        {"a service first, a download service second",
         R"({"IPv4Address": "10.77.1.4", )" + answers(ptr("Printer Web") + "," + ptr("Lab Fennick Server")) + "}", L"-"},
        {"a record of another type first",
         R"({"IPv4Address": "10.77.1.5", )" + answers(R"({"Type": "A", "Name": "h.local", "RDATA": "10.77.1.5"},)" +
                                                     ptr("Lab Fennick Server")) + "}",
         L"10.77.1.5 | lab fennick server | http://10.77.1.5"},
        {"no address", "{" + office + "}", L"-"},
        {"an address of another kind", R"({"IPv4Address": 7, )" + office + "}", L"-"},
        {"no answers", R"({"IPv4Address": "10.77.1.2"})", L"-"},
        {"answers no list", R"({"IPv4Address": "10.77.1.2", "Answers": {}})", L"-"},
        {"no PTR answer", R"({"IPv4Address": "10.77.1.2", "Answers": [{"Type": "A"}, 3]})", L"-"},
        {"a PTR without its data", R"({"IPv4Address": "10.77.1.2", "Answers": [{"Type": "PTR", "Name": "x"}]})", L"-"},
        {"data that names no instance of the type",
         R"({"IPv4Address": "10.77.1.2", "Answers": [{"Type": "PTR", "Name": "_http._tcp.local", "RDATA": "Fennick Server"}]})",
         L"-"},
        {"a label shown as given", R"({"IPv4Address": "10.77.1.6", )" + answers(ptr("$IDS_FENNICK_TITLE; Fennick Server")) + "}",
         L"10.77.1.6 | $IDS_DOLLAR_SIGN;ids_fennick_title; fennick server | http://10.77.1.6"},
        {"no object", "[1]", L"-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rowOf(c.payload), c.row);
    }
}

} // namespace
} // namespace QvTesting
