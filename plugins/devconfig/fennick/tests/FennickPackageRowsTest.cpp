// The rows of the package details from the package manager's answers: which entries become
// rows and their ids, and the texts of each column.
#include "FennickPackageRows.h"

#include "core/TextConv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qvist;
using TesselCore::json;

namespace QvTesting {
namespace {

// The rows an answer gives.
std::vector<XUL::DefaultListViewItem> packageRows(const json& answer) {
    XUL::DefaultListViewData list;
    appendPackageRows(answer, list);
    std::vector<XUL::DefaultListViewItem> out;
    for (uint64_t i = 0; i < list.size(); ++i)
        out.push_back(dynamic_cast<XUL::DefaultListViewItem&>(list.at(i)));
    return out;
}

std::vector<std::wstring> ids(const std::vector<XUL::DefaultListViewItem>& rows) {
    std::vector<std::wstring> out;
    for (const XUL::DefaultListViewItem& row : rows)
        out.push_back(row.getId());
    return out;
}

// The columns of the one row an entry (valid, with a namespace and a type unless it says
// otherwise) gives.
std::vector<std::wstring> columnsOf(const std::string& members) {
    json entry = json::parse("{" + members + "}");
    for (const char* key : {"valid", "Namespace", "Type"})
        if (!entry.containsKey(key))
            entry[key] = std::string(key) == "valid" ? json(true) : json(key == std::string("Type") ? "plugin" : "ns");
    json answer = json::array();
    answer.push_back(entry);
    const std::vector<XUL::DefaultListViewItem> rows = packageRows(answer);
    return rows.size() == 1 ? rows[0].getData() : std::vector<std::wstring>();
}

TEST(PackageRows, EveryEntryCountsForTheIdsAndOnlyUsableOnesBecomeRows) {
    const json answer = json::parse(R"([
        {"valid": true, "Namespace": "a", "Type": "plugin"},
        {"valid": false, "Namespace": "b", "Type": "plugin"},
        {"valid": true, "Namespace": "c", "Type": "plugin"},
        {"Namespace": "no valid", "Type": "plugin"},
        {"valid": "true", "Namespace": "valid as text", "Type": "plugin"},
        {"valid": true, "Type": "plugin"},
        {"valid": true, "Namespace": 7, "Type": "plugin"},
        {"valid": true, "Namespace": "no type"},
        {"valid": true, "Namespace": "type as number", "Type": 1},
        "no object",
        {"valid": true, "Namespace": "eleventh", "Type": "plugin"}])");
    EXPECT_EQ(ids(packageRows(answer)), (std::vector<std::wstring>{L"Plugin_0000", L"Plugin_0002", L"Plugin_00010"}));
    EXPECT_TRUE(packageRows(json::parse(R"({"Qv3Packages": []})")).empty());
    EXPECT_TRUE(packageRows(json()).empty());
}

TEST(PackageRows, ColumnsOfAnEntry) {
    const std::vector<std::wstring> all = columnsOf(
        R"("Namespace": "ns.a", "Type": "plugin", "Metadata": {"Description": "Finisher", "DeployVersion": "2.0"},)"
        R"("Version": "1.0", "size": 1536)");
    EXPECT_EQ(all, (std::vector<std::wstring>{L"Plugin_000", L"Finisher", L"$IDS_FENNICK_PLUGIN; ($IDS_FENNICK_NO_ACL;)",
                                              L"$IDS_FENNICK_V3;", L"2.0", L"1.50 KB"}));
    struct Case {
        const char* entry;
        size_t column;
        const wchar_t* text;
    };
    const Case cases[] = {
        // Kind and generation by type.
        {R"("Type": "customisation")", 2, L"$IDS_FENNICK_CUSTOMISATION; ($IDS_FENNICK_NO_ACL;)"},
        {R"("Type": "customisation")", 3, L"$IDS_FENNICK_V3;"},
        {R"("Type": "userdata")", 2, L"$IDS_FENNICK_UDATA; ($IDS_FENNICK_NO_ACL;)"},
        {R"("Type": "RAFPlugin")", 2, L"$IDS_FENNICK_RAFPLUGIN; ($IDS_FENNICK_NO_ACL;)"},
        {R"("Type": "RAFPlugin")", 3, L"$IDS_FENNICK_V4;"},
        {R"("Type": "RenderPlugin")", 2, L"$IDS_FENNICK_RENDERPLUGIN; ($IDS_FENNICK_NO_ACL;)"},
        {R"("Type": "RenderPlugin")", 3, L"$IDS_FENNICK_V4;"},
        {R"("Type": "Plugin")", 2, L"$IDS_FENNICK_UNKNOWN_TYPE; ($IDS_FENNICK_NO_ACL;)"},
        {R"("Type": "Plugin")", 3, L"$IDS_FENNICK_UNKNOWN_VERSION;"},
        // A user-data archive's PDL.
        {R"("Type": "userdata", "Archive": "x.cfp")", 3, L"$IDS_FENNICK_V3; (PSCRIPT)"},
        {R"("Type": "userdata", "Archive": "x.cfu")", 3, L"$IDS_FENNICK_V3; (UNIDRV)"},
        {R"("Type": "userdata", "Archive": "x.cfv")", 3, L"$IDS_FENNICK_V3; (XPS)"},
        {R"("Type": "userdata", "Archive": "x.CFP")", 3, L"$IDS_FENNICK_V3;"},
        {R"("Type": "userdata", "Archive": ".cfp")", 3, L"$IDS_FENNICK_V3;"},
        {R"("Type": "userdata")", 3, L"$IDS_FENNICK_V3;"},
        {R"("Type": "plugin", "Archive": "x.cfp")", 3, L"$IDS_FENNICK_V3;"},
        // Access.
        {R"("enable": {"cond": "licensed"})", 2, L"$IDS_FENNICK_PLUGIN; ($IDS_FENNICK_LICENSED;)"},
        {R"("enable": [{"cond": "true"}, {"cond": "licensed"}])", 2, L"$IDS_FENNICK_PLUGIN; ($IDS_FENNICK_LICENSED;)"},
        {R"("enable": [{"cond": "true"}])", 2, L"$IDS_FENNICK_PLUGIN; ($IDS_FENNICK_ACL;)"},
        {R"("enable": "licensed")", 2, L"$IDS_FENNICK_PLUGIN; ($IDS_FENNICK_ACL;)"},
        {R"("enable": 1)", 2, L"$IDS_FENNICK_PLUGIN; ($IDS_FENNICK_ACL;)"},
        // Title and version.
        {R"("Namespace": "ns.only")", 1, L"ns.only"},
        {R"("Metadata": {"Description": 3})", 1, L"ns"},
        {R"("Version": "1.1")", 4, L"1.1"},
        {R"("Metadata": {"DeployVersion": "3"}, "Version": "1.1")", 4, L"3"},
        {R"("Metadata": "none", "Version": "1.1")", 4, L"1.1"},
        {R"("Version": 2)", 4, L""},
        // Size.
        {R"("size": 0)", 5, L"0.00 KB"},
        {R"("size": 1048576.5)", 5, L"1024.00 KB"},
        {R"("size": "12")", 5, L""},
        {"\"x\": 0", 5, L""},
        // Texts of the service shown as given: their "$" never starts a reference.
        {R"("Metadata": {"Description": "$IDS_FENNICK_V3;"})", 1, L"$IDS_DOLLAR_SIGN;IDS_FENNICK_V3;"},
        {R"("Namespace": "a$b", "Version": "$v")", 1, L"a$IDS_DOLLAR_SIGN;b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const std::vector<std::wstring> columns = columnsOf(c.entry);
        ASSERT_EQ(columns.size(), 6u);
        EXPECT_EQ(columns[c.column], c.text);
    }
}

TEST(PackageRows, TheListAddressOfAServiceUri) {
    EXPECT_EQ(packageListUrl(L"http://svc/fennick"), "http://svc/fennick/plugins/packages.json");
    EXPECT_EQ(packageListUrl(L"http://svc/fennick/"), "http://svc/fennick/plugins/packages.json");
    EXPECT_EQ(packageListUrl(L"http://svc/fennick\\"), "http://svc/fennick\\plugins/packages.json");
}

} // namespace
} // namespace QvTesting
