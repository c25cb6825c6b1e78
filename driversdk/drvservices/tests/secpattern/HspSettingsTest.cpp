/*
 * Pins the preset list HspSettings: its edits, selection, signals and errors, the getters of the
 * selected preset, and the presets file. Most tests build a list from a Property tree with listOf,
 * attach a ListEvents recorder, act on the list, then compare the ids, the selection and the
 * recorded lines. take() hands over the lines since the previous take, so each check covers only
 * the steps just before it and the order of the steps matters. The file tests save through the
 * list, load the result with a PropertyManager and build a second list from it. The last test
 * covers the free functions of HspFunctions.h.
 */
#include "secpattern/HspSettings.h"

#include "core/Exceptions.h"
#include "properties/PropertyManager.h"
#include "sdk/tests/support/ListWidgets.h"
#include "secpattern/HspFunctions.h"
#include "testing/FixedSessionTexts.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

using namespace Qvist;
using QvTesting::idsOf;
using QvTesting::ListEvents;
using Lines = std::vector<std::string>;

namespace {

// The label stays empty unless one is given, so a test can tell an untouched preset from a
// replaced one by its label.
HspItem preset(const std::wstring& id, const std::wstring& label = L"") {
    HspItem item;
    item.setId(id);
    item.setLabel(label);
    return item;
}

// A list of the presets with those ids, in order, with the selection 0.
SmartPtr<HspSettings> listOf(const std::vector<std::wstring>& ids) {
    Property presets;
    // The key carries the position: index 0 is stored as "00" and 11 as "11", and the constructor
    // orders the presets by that number.
    for (size_t i = 0; i < ids.size(); ++i)
        presets[HspSettings::presetName(i)] = preset(ids[i]).toProperty();
    return SmartPtr<HspSettings>(new HspSettings(presets));
}

// The ids of the list built from a presets property.
std::vector<std::wstring> idsRead(const Property& presets) {
    SmartPtr<HspSettings> list(new HspSettings(presets));
    return idsOf(*list);
}

TEST(HspSettings, ListOperationsChangeThePresetsAndSignalAfterwards) {
    // Built without an argument, the list already holds the kNoPatternId preset at index 0, so the
    // first id pushed lands at 1. A list built from an empty Property holds nothing.
    SmartPtr<HspSettings> list(new HspSettings);
    const std::wstring builtIn = HspItem::kNoPatternId;
    ListEvents events(*list);

    // A new id is appended; a present one is replaced in place.
    EXPECT_EQ(list->push_back(preset(L"A", L"first")), 1u);
    EXPECT_EQ(list->push_back(preset(L"A", L"second")), 1u);
    EXPECT_EQ(list->size(), 2u);
    EXPECT_EQ(list->at(1).getLabel(), L"second");
    // Each line is an event and its index. There is no "sel" line here because push_back leaves
    // the selection alone, unlike add.
    EXPECT_EQ(events.take(), (Lines{"ins 1", "upd 1"}));

    // add selects the preset, whether it was new or not.
    list->add(preset(L"B"));
    list->add(preset(L"A", L"third"));
    EXPECT_EQ(list->selectedIndex(), 1u);
    EXPECT_EQ(list->selectedHspItem().getLabel(), L"third");
    // B goes in at 2 and is selected, then A is replaced at 1 and selected. The content line comes
    // before the selection line, so the preset is in place when its selection is signalled.
    EXPECT_EQ(events.take(), (Lines{"ins 2", "sel 2", "upd 1", "sel 1"}));

    // edit replaces the preset of the new item's id and selects it; the old item plays no part.
    list->edit(preset(L"unrelated"), preset(L"B", L"edited"));
    EXPECT_EQ(list->at(L"B").getLabel(), L"edited");
    EXPECT_EQ(list->selectedIndex(), 2u);
    EXPECT_EQ(events.take(), (Lines{"upd 2", "sel 2"}));

    // Selecting by id or item; the preset selected already raises nothing.
    list->setSelected(builtIn);
    // The same id as in the call before, so of these three calls only the first and the last leave
    // a line.
    list->setSelected(preset(builtIn));
    list->setSelected(list->at(1));
    EXPECT_EQ(events.take(), (Lines{"sel 0", "sel 1"}));

    // An unknown id raises KeyError and keeps the selection.
    EXPECT_THROW(list->setSelected(L"missing"), XUL::KeyError);
    // Ids are matched with case: "a" does not find the preset "A".
    EXPECT_THROW(list->setSelected(preset(L"a")), XUL::KeyError);
    EXPECT_EQ(list->selectedIndex(), 1u);

    // remove always asks for the first preset.
    list->remove(2);
    EXPECT_EQ(idsOf(*list), (std::vector<std::wstring>{builtIn, L"A"}));
    EXPECT_EQ(list->selectedIndex(), 0u);
    // The selection was 1, so asking for 0 is a change and is signalled after the removal. With 0
    // already selected, only the "rem" line would appear.
    EXPECT_EQ(events.take(), (Lines{"rem 2", "sel 0"}));
}

TEST(HspSettings, RemovingTheFirstOfThreeKeepsTheSelectionSilently) {
    SmartPtr<HspSettings> list = listOf({L"A", L"B", L"C"});
    ListEvents events(*list);
    list->remove(0);
    EXPECT_EQ(idsOf(*list), (std::vector<std::wstring>{L"B", L"C"}));
    EXPECT_EQ(list->selectedIndex(), 0u);
    // The index stays 0 while the preset behind it changes from A to B. A slot that shows the
    // selected preset must therefore react to content changes too, as no "sel" line follows.
    EXPECT_EQ(events.take(), (Lines{"rem 0"}));
}

// The slots of a change see the list as it is after the change.
TEST(HspSettings, SlotsSeeTheChangedList) {
    struct Watcher : SignalTarget {
        explicit Watcher(HspSettings& l) : list(l) { l.onContentChange.connect(this, &Watcher::note); }
        // Reads the list during delivery and ignores the event's data, so seen holds the state the
        // slot met, not the state after the call returned.
        void note(XUL::ListDataEventArg) { seen = idsOf(list); }
        // Not owned: the list has to outlive the watcher, which holds below because locals are
        // destroyed in reverse order of declaration.
        HspSettings& list;
        std::vector<std::wstring> seen;
    };
    SmartPtr<HspSettings> list = listOf({L"A", L"B"});
    Watcher watcher(*list);
    list->remove(0);
    EXPECT_EQ(watcher.seen, (std::vector<std::wstring>{L"B"}));
    list->push_back(preset(L"C"));
    EXPECT_EQ(watcher.seen, (std::vector<std::wstring>{L"B", L"C"}));
}

TEST(HspSettings, WhatFindsNothingChangesNothing) {
    // Each action gets a fresh list of three with index 1 selected, so 3 is the first index past
    // the end.
    struct Case {
        const char* name;
        std::function<void(HspSettings&)> act;
    } cases[] = {
        {"edit of an unknown id", [](HspSettings& l) { l.edit(preset(L"A"), preset(L"Z", L"new")); }},
        {"remove beyond the end", [](HspSettings& l) { l.remove(3); }},
        {"selecting beyond the end", [](HspSettings& l) { l.setSelectedIndex(3); }},
        {"selecting the selection", [](HspSettings& l) { l.setSelectedIndex(1); }},
    };
    for (const Case& c : cases) {
        SmartPtr<HspSettings> list = listOf({L"A", L"B", L"C"});
        // Not the initial 0, so an action that wrongly falls back to the first preset shows up.
        list->setSelectedIndex(1);
        // Attached after the selection is made, or its "sel 1" would be counted against the case.
        ListEvents events(*list);
        c.act(*list);
        EXPECT_EQ(idsOf(*list), (std::vector<std::wstring>{L"A", L"B", L"C"})) << c.name;
        EXPECT_EQ(list->at(0).getLabel(), L"") << c.name;
        EXPECT_EQ(list->selectedIndex(), 1u) << c.name;
        EXPECT_EQ(events.take(), Lines{}) << c.name;
    }
}

TEST(HspSettings, MissingPresetsRaiseTheirErrors) {
    SmartPtr<HspSettings> list = listOf({L"A"});
    EXPECT_THROW(list->at(L"a"), XUL::KeyError);
    try {
        // A list of one has only index 0. A bad index raises std::out_of_range, while an unknown
        // id raises KeyError.
        list->at(1);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        // The text is pinned as well as the type, so rewording the error breaks this test.
        EXPECT_STREQ(e.what(), "invalid vector<T> subscript");
    }

    // An empty list: the selected preset and its getters are out of range, selecting finds
    // nothing, and the list stays empty.
    SmartPtr<HspSettings> empty(new HspSettings(Property()));
    ListEvents events(*empty);
    EXPECT_EQ(empty->size(), 0u);
    EXPECT_THROW(empty->selectedHspItem(), std::out_of_range);
    EXPECT_THROW(empty->getFont(), std::out_of_range);
    EXPECT_THROW(empty->setSelected(L"A"), XUL::KeyError);
    empty->remove(0);
    EXPECT_EQ(empty->size(), 0u);
    EXPECT_EQ(events.take(), Lines{});
}

TEST(HspSettings, GettersAnswerForTheSelectedPreset) {
    // Must be in place before the getters run: the settings "UserName" and "Domain" are answered
    // with the session's texts, which are fixed here.
    QvTesting::FixedSessionTexts session;
    Property presets;
    // "value" holds the id. This preset has no other setting, so its getters answer with defaults.
    presets["00"]["value"] = "plain";
    Property& marked = presets["01"];
    marked["value"] = "marked";
    for (const auto& [key, value] :
         std::vector<std::pair<const char*, const char*>>{{"String1", "Text"},
                                                          {"String1Edit", "Copy"},
                                                          {"String2", "UserName"},
                                                          {"String3", "Domain"},
                                                          {"FontName", "Courier New"},
                                                          {"FontSize", "80"},
                                                          {"Position", "Top"},
                                                          {"Repeat", "True"},
                                                          {"PatternName", "3"},
                                                          {"Angle", "45"},
                                                          {"StringOnly", "True"},
                                                          {"Effect", "1"},
                                                          {"Density", "2"},
                                                          {"VisibleDotDensity", "4"},
                                                          {"InvisibleDotDensity", "5"}})
        marked[key] = value;
    HspSettings list(presets);
    list.setSelected(L"marked");
    // Compared by position, so the getters and the expected values have to stay in the same order.
    // String1 is "Text", and getText1 answers with String1Edit, "Copy".
    const std::vector<std::wstring> got = {
        list.getText1(),          list.getText2(),           list.getText3(),
        list.getFont(),           list.getFontSize(),        list.getPos(),
        list.getRepeat(),         list.getPattern(),         list.getAngle(),
        list.getTxtOnly(),        list.getEffect(),          list.getDensity(),
        list.getVisibleDensity(), list.getInvisibleDensity()};
    EXPECT_EQ(got,
              (std::vector<std::wstring>{L"Copy", L"mfrost", L"office.example", L"Courier New", L"80", L"Top",
                                         L"True", L"3", L"45", L"True", L"1", L"2", L"4", L"5"}));
    // The getters follow the selection: nothing of the marked preset may remain once the plain one
    // is selected.
    list.setSelectedIndex(0);
    EXPECT_EQ(list.getFont(), L"Arial");
    EXPECT_EQ(list.getText1(), L"");
}

// The presets file: the list written and read back.
class HspSettingsFile : public testing::Test {
protected:
    const File file{std::wstring(L"C:\\presets.xml")};

    PropertyManager read() const {
        PropertyManager manager;
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed load is
        // reported and the test runs on.
        EXPECT_TRUE(manager.load(file));
        return manager;
    }

    // Gives id0, id1 and so on. Each id tells its index, so comparing with ids(n) checks the order
    // as well as the content.
    static std::vector<std::wstring> ids(size_t count) {
        std::vector<std::wstring> ids;
        for (size_t i = 0; i < count; ++i)
            ids.push_back(L"id" + std::to_wstring(i));
        return ids;
    }
};

TEST_F(HspSettingsFile, TwelvePresetsAreNamedByIndexAndReadBackInOrder) {
    SmartPtr<HspSettings> list = listOf(ids(12));
    list->at(3).setLabel(L"Staff only");
    list->save(file);

    PropertyManager saved = read();
    std::vector<std::string> names;
    for (const auto& [name, child] : saved)
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"00", "01", "02", "03", "04", "05", "06", "07", "08", "09",
                                               "10", "11"}));
    EXPECT_EQ(saved["03"]["label"], PropertyValue("Staff only"));
    // The preset was never given a font size, so this 100 is a default that save writes out.
    EXPECT_EQ(saved["03"]["FontSize"], PropertyValue("100"));

    HspSettings back(saved);
    EXPECT_EQ(idsOf(back), ids(12));
    EXPECT_EQ(back.at(3).getLabel(), L"Staff only");
    EXPECT_EQ(back.selectedIndex(), 0u);
}

TEST_F(HspSettingsFile, MoreThanAHundredPresetsReadBackInOrder) {
    listOf(ids(150))->save(file);
    PropertyManager saved = read();
    // Two digits are a minimum, not a limit: index 99 is named "99" and index 100 is "100".
    EXPECT_TRUE(saved.exists("99"));
    EXPECT_TRUE(saved.exists("100"));
    EXPECT_TRUE(saved.exists("149"));
    // Sorted as text, "100" would come between "10" and "11", so this holds only if reading goes
    // by number.
    EXPECT_EQ(idsRead(saved), ids(150));
}

TEST(HspSettings, ReadingOrdersPresetsByTheNumberOfTheirNames) {
    Property presets;
    // Out of order on purpose: "02" and "2" tie at 2, then come 11, 100 and 1000, and "zz" has no
    // number.
    const std::pair<const char*, const wchar_t*> named[] = {{"100", L"c"}, {"11", L"b"}, {"02", L"a"},
                                                            {"zz", L"z"},  {"2", L"a2"}, {"1000", L"d"}};
    for (const auto& [name, id] : named)
        presets[name] = preset(id).toProperty();
    // Equal numbers keep the tree's order; names that are not numbers come last.
    EXPECT_EQ(idsRead(presets), (std::vector<std::wstring>{L"a", L"a2", L"b", L"c", L"d", L"z"}));
}

TEST_F(HspSettingsFile, ErrorsOfTheFileStoreReachTheCaller) {
    // A folder where the file should be.
    std::filesystem::create_directories(QvTesting::currentRoot() + "/drive_c/blocked");
    // The path C:\blocked names the folder just made under the root's drive_c, so save cannot
    // write a file there.
    EXPECT_THROW(listOf({L"A"})->save(File(std::wstring(L"C:\\blocked"))), Exception);
}

TEST(HspFunctions, DoNothingAndAnswerEmpty) {
    Property settings;
    settings["String1"] = "Text";
    updateHSPSettings(settings, nullptr);
    EXPECT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings["String1"], PropertyValue("Text"));

    PropertyManager manager;
    manager["a"] = "1";
    Property& blank = getHSPSettingProperty(L"a", L"1", manager, nullptr);
    EXPECT_EQ(blank.propertyType(), PropertyValue::Empty);
    EXPECT_EQ(blank.size(), 0u);
    // The result is a reference the caller can write to. What is left in it must not show up in
    // the answer to the next call.
    blank["left"] = "behind";
    EXPECT_EQ(getHSPSettingProperty(L"b", L"2", manager, nullptr).size(), 0u);
    // Looking up "b", which the manager does not have, must not create it.
    EXPECT_EQ(manager.size(), 1u);

    EXPECT_EQ(generateOPSFile(nullptr, settings, true, L"C:\\out.ops", "name"), L"");
    EXPECT_EQ(localiseHSPString(L"Confidential", nullptr), L"");
}

} // namespace
