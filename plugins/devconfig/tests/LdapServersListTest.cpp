// The LDAP server list model: its one-text form, adding, removing and selecting rows with the
// events a list view hears, the saved copy, and look-ups of ids no row has.
#include "LdapServersListData.h"

#include "core/Exceptions.h"
#include "core/SignalTarget.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

// Notes every event of a list as "added 0", "removed 1", "changed 2" or "selection 3".
class EventLog : public SignalTarget {
public:
    explicit EventLog(XUL::ListData& list) {
        list.onContentChange.connect(this, &EventLog::note);
        list.onSelectionChange.connect(this, &EventLog::note);
    }
    void note(XUL::ListDataEventArg event) {
        static const char* const kinds[] = {"added", "removed", "changed", "selection"};
        events.push_back(std::string(kinds[event.type]) + " " + std::to_string(event.index));
    }
    std::vector<std::string> events;
};

std::vector<std::wstring> rows(LdapServersListData& list) {
    std::vector<std::wstring> names;
    for (uint64_t i = 0; i < list.size(); ++i)
        names.push_back(list.at(i).getId());
    return names;
}

TEST(LdapServersList, RowsEventsAndSelection) {
    struct Case {
        const char* name;
        const wchar_t* loaded;                            // loadNames before the action, which raises nothing
        std::function<void(LdapServersListData&)> before; // done before the log starts
        std::function<bool(LdapServersListData&)> act;
        std::vector<std::wstring> rows;
        std::vector<std::string> events;
        uint64_t selected;
        bool result;
    };
    const auto add = [](const wchar_t* name) {
        return [name](LdapServersListData& l) { return l.addServer(name); };
    };
    const auto none = [](LdapServersListData&) {};
    const Case cases[] = {
        {"an empty text gives no row", L"", none, [](LdapServersListData&) { return true; }, {}, {}, 0, true},
        {"empty pieces are skipped",
         L"#a##b",
         none,
         [](LdapServersListData&) { return true; },
         {L"a", L"b"},
         {},
         0,
         true},
        {"the loaded names go first",
         L"a#b#",
         [](LdapServersListData& l) { l.loadNames(L"c#"); },
         [](LdapServersListData&) { return true; },
         {L"a", L"b", L"c"},
         {},
         0,
         true},
        {"adding trims, adds and asks for the selection",
         L"a#",
         none,
         add(L" \t srv \r\n"),
         {L"a", L"srv"},
         {"added 1", "selection 1"},
         0,
         true},
        {"a listed name is only reported changed",
         L"a#srv#",
         none,
         add(L"  srv "),
         {L"a", L"srv"},
         {"changed 1"},
         0,
         false},
        {"names differ by case",
         L"srv#",
         none,
         add(L"SRV"),
         {L"srv", L"SRV"},
         {"added 1", "selection 1"},
         0,
         true},
        {"removing the selected row selects row 0",
         L"a#b#c#",
         [](LdapServersListData& l) { l.setSelectedIndex(2); },
         [](LdapServersListData& l) { return l.removeAt(2), true; },
         {L"a", L"b"},
         {"removed 2", "selection 0"},
         0,
         true},
        {"removing a row before the selected one keeps the index",
         L"a#b#c#",
         [](LdapServersListData& l) { l.setSelectedIndex(2); },
         [](LdapServersListData& l) { return l.removeAt(0), true; },
         {L"b", L"c"},
         {"removed 0"},
         2,
         true},
        {"removing the last row leaves index 0 on no row",
         L"a#",
         none,
         [](LdapServersListData& l) { return l.removeAt(0), true; },
         {},
         {"removed 0", "selection 0"},
         0,
         true},
        {"selecting the selected row by id raises nothing",
         L"a#b#",
         [](LdapServersListData& l) { l.setSelectedIndex(1); },
         [](LdapServersListData& l) { return l.setSelected(L"b"), true; },
         {L"a", L"b"},
         {},
         1,
         true},
        {"selecting another row by id",
         L"a#b#",
         none,
         [](LdapServersListData& l) { return l.setSelected(L"b"), true; },
         {L"a", L"b"},
         {"selection 1"},
         1,
         true},
        {"the same index again raises nothing",
         L"a#b#",
         none,
         [](LdapServersListData& l) { return l.setSelectedIndex(0), true; },
         {L"a", L"b"},
         {},
         0,
         true},
        {"a contained name is reported changed",
         L"a#b#",
         none,
         [](LdapServersListData& l) { return l.containsServer(L"b"); },
         {L"a", L"b"},
         {"changed 1"},
         0,
         true},
        {"containment is not trimmed",
         L"a#b#",
         none,
         [](LdapServersListData& l) { return l.containsServer(L" b"); },
         {L"a", L"b"},
         {},
         0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmartPtr<LdapServersListData> list(new LdapServersListData(nullptr));
        c.before(*list);
        list->loadNames(c.loaded);
        EventLog log(*list);
        EXPECT_EQ(c.act(*list), c.result);
        EXPECT_EQ(rows(*list), c.rows);
        EXPECT_EQ(log.events, c.events);
        EXPECT_EQ(list->selectedIndex(), c.selected);
    }
}

TEST(LdapServersList, OneTextFormEachNameFollowedByAHash) {
    const struct {
        const wchar_t* loaded;
        const wchar_t* written;
    } cases[] = {{L"", L""},          {L"srv", L"srv#"}, {L"a#b#", L"a#b#"},
                 {L"#a##b", L"a#b#"}, {L"###", L""},     {L" a #b", L" a #b#"}};
    for (const auto& c : cases) {
        SmartPtr<LdapServersListData> list(new LdapServersListData(nullptr));
        list->loadNames(c.loaded);
        EXPECT_EQ(list->serialiseNames(), c.written) << "loaded: " << testing::PrintToString(c.loaded);
    }
}

TEST(LdapServersList, TheSavedCopyComesBackOnceAndClearingKeepsTheIndex) {
    SmartPtr<LdapServersListData> list(new LdapServersListData(nullptr));
    list->loadNames(L"a#b#");
    list->saveSnapshot();
    list->addServer(L"c");
    list->removeAt(0);
    list->setSelectedIndex(1);
    EventLog log(*list);
    list->restoreSnapshot();
    EXPECT_EQ(rows(*list), (std::vector<std::wstring>{L"a", L"b"}));
    list->addServer(L"d");
    list->restoreSnapshot(); // the copy was used up
    EXPECT_EQ(rows(*list), std::vector<std::wstring>{});
    list->loadNames(L"x#");
    list->clearAll();
    EXPECT_EQ(list->size(), 0u);
    EXPECT_EQ(list->selectedIndex(), 1u);
    // Only the add raised events: added and selection.
    EXPECT_EQ(log.events, (std::vector<std::string>{"added 2", "selection 2"}));
    EXPECT_EQ(list->getColumns(), std::vector<std::wstring>{L"$IDS_STB_LISTNAME;"});
}

TEST(LdapServersList, IdsNoRowHasThrowKeyErrorWithTheId) {
    SmartPtr<LdapServersListData> list(new LdapServersListData(nullptr));
    for (const wchar_t* names : {L"", L"a#"}) {
        list->clearAll();
        list->loadNames(names);
        for (const auto& lookUp : std::vector<std::function<void()>>{
                 [&] { list->at(std::wstring(L"z\u00e9")); }, [&] { list->setSelected(L"z\u00e9"); },
                 [&] { list->setSelected(LdapServersData(L"z\u00e9")); }}) {
            try {
                lookUp();
                ADD_FAILURE() << "no KeyError";
            } catch (const XUL::KeyError& e) {
                EXPECT_EQ(e.msg(), "Unknown Key: z\xc3\xa9");
            }
        }
    }
    EXPECT_EQ(list->at(std::wstring(L"a")).getLabel(), L"a");
    EXPECT_EQ(list->at(uint64_t(0)).getData(), std::vector<std::wstring>{L"a"});
}

} // namespace
