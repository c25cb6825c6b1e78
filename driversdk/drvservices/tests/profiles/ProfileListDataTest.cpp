#include "core/Exceptions.h"
#include "core/TextConv.h"
#include "ui/components/lists/DefaultListItem.h"
#include "profiles/ProfileListData.h"
#include "testing/ChromeFiles.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <typeinfo>

using namespace Qvist;
using Lines = std::vector<std::string>;

namespace {

// Notes every event of both signals as "<sel|ins|rem|upd> <index>", in arrival order.
class Events : public SignalTarget {
public:
    explicit Events(XUL::ListData& data) {
        data.onContentChange.connect(this, &Events::note);
        data.onSelectionChange.connect(this, &Events::note);
    }
    Lines take() { return std::move(lines_); }

private:
    void note(XUL::ListDataEventArg arg) {
        static const char* const kinds[] = {"ins", "rem", "upd", "sel"};
        lines_.push_back(std::string(kinds[arg.type]) + " " + std::to_string(arg.index));
    }
    Lines lines_;
};

SmartPtr<XUL::Toolkit> headlessToolkit() {
    return SmartPtr<XUL::Toolkit>(new XUL::Toolkit(SmartPtr<Services::Logger>(), true));
}

// A list of entries labelled and identified by the same texts.
SmartPtr<ProfileListData> listOf(SmartPtr<XUL::Toolkit> toolkit, const std::vector<std::wstring>& labels) {
    std::vector<std::pair<std::wstring, std::wstring>> pairs;
    for (const std::wstring& label : labels)
        pairs.emplace_back(label, label);
    return SmartPtr<ProfileListData>(new ProfileListData(toolkit, pairs));
}

std::vector<std::wstring> idsOf(ProfileListData& list) {
    std::vector<std::wstring> ids;
    for (uint64_t i = 0; i < list.size(); ++i)
        ids.push_back(list.at(i).getId());
    return ids;
}

std::string readSourceFile(const std::string& relative) {
    std::ifstream in(QvTesting::sourceDir() + "/" + relative, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

TEST(ProfileListDataTest, OperationsSendTheirEventsInOrderAndMoveTheSelection) {
    struct Case {
        const char* what;
        std::vector<XUL::ListItemState> states; // of entries a, b, c, d
        uint64_t selected;
        std::function<void(ProfileListData&)> act;
        Lines events;
        uint64_t selectedAfter;
    };
    const auto N = XUL::StateNormal, H = XUL::StateHidden, D = XUL::StateDisabled;
    const std::vector<Case> cases = {
        {"removing the selected entry selects 0 first",
         {N, N, N, N},
         0,
         [](auto& l) { l.remove(0); },
         {"sel 0", "rem 0"},
         0},
        {"removing another selected entry also selects 0 first",
         {N, N, N, N},
         2,
         [](auto& l) { l.remove(2); },
         {"sel 0", "rem 2"},
         0},
        {"removing before the selection keeps its number",
         {N, N, N, N},
         3,
         [](auto& l) { l.remove(1); },
         {"rem 1"},
         3},
        {"hiding the selected entry moves to 0",
         {N, N, N, N},
         2,
         [](auto& l) { l.setState(2, XUL::StateHidden); },
         {"sel 0", "upd 2"},
         0},
        {"hiding it over hidden neighbours moves to the first shown",
         {H, H, N, N},
         2,
         [](auto& l) { l.setState(2, XUL::StateHidden); },
         {"sel 3", "upd 2"},
         3},
        {"a disabled neighbour can take the selection",
         {D, N, N, N},
         1,
         [](auto& l) { l.setState(1, XUL::StateDisabled); },
         {"sel 0", "upd 1"},
         0},
        {"with every other entry hidden the selection falls back to 0",
         {H, N, H, H},
         1,
         [](auto& l) { l.setState(1, XUL::StateHidden); },
         {"sel 0", "upd 1"},
         0},
        {"making an entry normal again keeps the selection",
         {N, H, N, N},
         2,
         [](auto& l) { l.setState(1, XUL::StateNormal); },
         {"upd 1"},
         2},
        {"a state past the end does nothing",
         {N, N, N, N},
         0,
         [](auto& l) { l.setState(4, XUL::StateHidden); },
         {},
         0},
        {"selecting the selected id sends nothing",
         {N, N, N, N},
         1,
         [](auto& l) { l.setSelected(L"b"); },
         {},
         1},
        {"selecting another id sends one event",
         {N, N, N, N},
         1,
         [](auto& l) { l.setSelected(L"d"); },
         {"sel 3"},
         3},
        {"setSelectedIndex of the current index still sends",
         {N, N, N, N},
         2,
         [](auto& l) { l.setSelectedIndex(2); },
         {"sel 2"},
         2},
        {"insert keeps the selection's number",
         {N, N, N, N},
         2,
         [](auto& l) { l.insert(ProfileListItem(nullptr, L"x", L"x"), 0); },
         {"ins 0"},
         2},
        {"push_back names the new last index",
         {N, N, N, N},
         0,
         [](auto& l) { l.push_back(ProfileListItem(nullptr, L"x", L"x")); },
         {"ins 4"},
         0},
    };
    for (const Case& c : cases) {
        SmartPtr<ProfileListData> list = listOf(nullptr, {L"a", L"b", L"c", L"d"});
        for (uint64_t i = 0; i < c.states.size(); ++i)
            list->setState(i, c.states[i]);
        list->setSelectedIndex(c.selected);
        Events events(*list);
        c.act(*list);
        EXPECT_EQ(events.take(), c.events) << c.what;
        EXPECT_EQ(list->selectedIndex(), c.selectedAfter) << c.what;
    }
}

TEST(ProfileListDataTest, AnInvalidSelectionCountsAsNone) {
    SmartPtr<ProfileListData> list = listOf(nullptr, {L"a", L"b", L"c", L"d"});
    list->setSelectedIndex(9);
    EXPECT_EQ(list->selectedIndex(), 9u);
    Events events(*list);
    list->setSelected(L"a");
    EXPECT_EQ(events.take(), Lines({"sel 0"}));
    list->setSelectedIndex(9);
    list->setState(3, XUL::StateHidden);
    list->remove(3);
    EXPECT_EQ(events.take(), Lines({"sel 9", "upd 3", "rem 3"}));
    EXPECT_THROW(list->selectedItem(), std::out_of_range);
}

TEST(ProfileListDataTest, LookupsReportWhatIsMissing) {
    SmartPtr<ProfileListData> list = listOf(nullptr, {L"a", L"b"});
    list->setSelectedIndex(1);
    EXPECT_THROW(list->at(L"z"), XUL::KeyError);
    EXPECT_THROW(list->at(2), std::out_of_range);
    EXPECT_THROW(list->setSelected(L"z"), XUL::KeyError);
    EXPECT_EQ(list->selectedIndex(), 1u);
    XUL::DefaultListItem other(L"a", L"a");
    EXPECT_THROW(list->setSelected(other), std::bad_cast);
    list->setSelected(ProfileListItem(nullptr, L"label", L"a"));
    EXPECT_EQ(list->selectedIndex(), 0u);
}

TEST(ProfileListDataTest, SortKeepsTheFirstEntryAndOrdersByLocalisedTextWithoutAsciiCase) {
    SmartPtr<XUL::Toolkit> toolkit = headlessToolkit();
    const std::string strings = "<!ENTITY IDS_ZEBRA \"apple\">\n<!ENTITY IDS_APPLE \"Zoo\">\n";
    SmartPtr<BackingStore> table(new BackingStore(0, nullptr));
    table->write(strings.data(), strings.size());
    table->seekStart(0);
    toolkit->getLocalise().load(table);
    SmartPtr<ProfileListData> list =
        listOf(toolkit, {L"zz None", L"$IDS_APPLE;", L"banana", L"$IDS_ZEBRA;", L"Cherry", L"BANANA2"});
    list->setSelectedIndex(2);
    Events events(*list);
    list->sort();
    EXPECT_EQ(idsOf(*list), std::vector<std::wstring>({L"zz None", L"$IDS_ZEBRA;", L"banana", L"BANANA2",
                                                       L"Cherry", L"$IDS_APPLE;"}));
    EXPECT_EQ(events.take(), Lines({"upd 1", "upd 2", "upd 3", "upd 4", "upd 5"}));
    EXPECT_EQ(list->selectedIndex(), 2u);

    // Lists of one or two entries: nothing moves, one event per index past the first.
    SmartPtr<ProfileListData> one = listOf(toolkit, {L"b"});
    Events oneEvents(*one);
    one->sort();
    EXPECT_TRUE(oneEvents.take().empty());
    SmartPtr<ProfileListData> two = listOf(toolkit, {L"b", L"a"});
    Events twoEvents(*two);
    two->sort();
    EXPECT_EQ(idsOf(*two), std::vector<std::wstring>({L"b", L"a"}));
    EXPECT_EQ(twoEvents.take(), Lines({"upd 1"}));
}

TEST(ProfileListDataTest, ACloneCopiesEntriesAndSelectionButNoHandlers) {
    SmartPtr<ProfileListData> list = listOf(nullptr, {L"a", L"b", L"c"});
    list->setState(1, XUL::StateDisabled);
    list->setSelectedIndex(2);
    Events sourceEvents(*list);
    SmartPtr<ProfileListData> copy(list->clone());
    EXPECT_EQ(copy->selectedIndex(), 2u);
    EXPECT_EQ(idsOf(*copy), idsOf(*list));
    EXPECT_EQ(copy->at(1).getState(), XUL::StateDisabled);
    copy->remove(0);
    copy->setSelectedIndex(0);
    copy->sort();
    EXPECT_TRUE(sourceEvents.take().empty());
    EXPECT_EQ(list->size(), 3u);
}

TEST(ProfileListDataTest, DownloadedEntriesAreMarkedByTheExactUserDataText) {
    SmartPtr<XUL::Toolkit> toolkit = headlessToolkit();
    QvTesting::serveChromeFiles(*toolkit, L"base",
                                {{"bitmaps/fennick_UD_tb.bmp",
                                  readSourceFile("plugins/stdpanels/package/bitmaps/fennick_UD_tb.bmp")}});
    struct Case {
        const wchar_t* id;
        bool downloaded;
    };
    const Case cases[] = {
        {L"local\\userdata\\p1\\F\\prof001", true},
        {L"x\\local\\userdata\\", true},
        {L"Local\\Userdata\\p1\\F\\prof001", false},
        {L"local/userdata/p1/F/prof001", false},
        {L"local\\userdata", false},
        {L"prof001", false},
    };
    for (const Case& c : cases) {
        ProfileListItem item(toolkit, L"label", c.id);
        EXPECT_EQ(item.hasMask(), c.downloaded) << Qvist::narrow(c.id);
        EXPECT_EQ(item.getMask().colour(), c.downloaded ? Colour(std::string("#FF0000")).colour() : 0ull)
            << Qvist::narrow(c.id);
        SmartPtr<Image> picture = item.getImage();
        ASSERT_EQ(picture != nullptr, c.downloaded) << Qvist::narrow(c.id);
        if (picture) {
            EXPECT_EQ(picture->getId(), "chrome://base/content/bitmaps/fennick_UD_tb.bmp");
            EXPECT_EQ(picture->getWidth(), 16);
            EXPECT_NE(item.getImage().get(), picture.get()) << "a new picture on every call";
        }
    }
    // Without a toolkit a downloaded entry keeps its mask but has no picture.
    ProfileListItem bare(nullptr, L"label", L"local\\userdata\\x");
    EXPECT_TRUE(bare.hasMask());
    EXPECT_EQ(bare.getImage(), nullptr);
}
