// "Restore defaults" on a set-up UI host: restore groups, where the default values come from
// (default model, the printer's default DEVMODEs, the defaults files in their order), that they
// are worked out once, and what the set-defaults signal's slots see and change.
#include "tests/model/UIHostFixture.h"

#include "core/SignalTarget.h"
#include "qvplatform/Spooler.h"
#include "testing/DevmodeBuffers.h"
#include "tests/support/ModelListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace Qvist;
using QvTesting::defaultsFile;
using QvTesting::writeHostFile;
namespace Sp = QvPlatform::Spooler;

namespace {

// "restore": Booklet (kept in the DEVMODE) in the group "booklet", TopMargin in
// "custom_margins", Toner in "others", Quiet in no group.
const char* const kRestoreRules = "insert into features values (8192, 'Booklet', null, 'enum', 8193);"
                                  "insert into atoms values (8193, 8192, 'Off', 1);"
                                  "insert into atoms values (8194, 8192, 'On', 1);"
                                  "insert into annotations values (8192, 'devmode', 'restore');"
                                  "insert into annotations values (8192, 'restore', 'booklet');"
                                  "insert into features values (8448, 'TopMargin', null, 'enum', 8449);"
                                  "insert into atoms values (8449, 8448, '0', 1);"
                                  "insert into atoms values (8450, 8448, '5', 1);"
                                  "insert into annotations values (8448, 'restore', 'custom_margins');"
                                  "insert into features values (8704, 'Toner', null, 'enum', 8705);"
                                  "insert into atoms values (8705, 8704, 'Normal', 1);"
                                  "insert into atoms values (8706, 8704, 'Save', 1);"
                                  "insert into annotations values (8704, 'restore', 'others');"
                                  "insert into features values (8960, 'Quiet', null, 'enum', 8961);"
                                  "insert into atoms values (8961, 8960, 'Off', 1);"
                                  "insert into atoms values (8962, 8960, 'On', 1);";

// A whole DEVMODE of the public part only, with the given paper.
QvTesting::Bytes paperDevmode(short paper) {
    DEVMODEW dm = QvTesting::publicDevmode();
    dm.dmPaperSize = paper;
    return QvTesting::wholeDevmode(dm, QvTesting::CoreLayout::Unidrv, 0, {});
}

// A slot owner of the set-defaults signal running the test's action on its own copy.
class DefaultsSlot : public SignalTarget {
public:
    // The argument is taken by value and handed on by reference, so an action can reassign its
    // members without another slot seeing it.
    void onDefaults(SetDefaultsEventArg arg) { action(arg); }
    // Has to be set before the signal fires: calling an empty std::function throws
    // std::bad_function_call.
    std::function<void(SetDefaultsEventArg&)> action;
};

// Writes the package but sets up no host, because several tests need a new host for each case or
// must place files before the set-up reads them.
class UIHostDefaults : public QvTesting::UIHostFixture {
protected:
    void SetUp() override {
        UIHostFixture::SetUp();
        writeBasePackage(QvTesting::pluginEntry("restore", true, "rules/restore.db"),
                         {{"rules/restore.db", QvTesting::rulesBytes("restore", kRestoreRules)}});
    }

    // Default values are kept by the host once worked out, so a case that needs other sources
    // needs a new host. The log is cleared to leave out what the set-up wrote, which lets the
    // tests count lines from zero.
    UIHost& freshHost() {
        setUp();
        log->clear();
        return *host;
    }
    void giveDefaultModel(std::initializer_list<std::pair<const char*, const char*>> values) {
        PropertyManager defaults;
        for (const auto& [name, value] : values)
            defaults[name] = value;
        host->setDefaultModel(defaults);
    }
    void setModel(std::vector<std::pair<std::string, PropertyValue>> values) {
        host->doTransition(QvTesting::transition(std::move(values)), false, false);
    }
    // The value changes of the restore transition of `features`.
    std::map<std::string, std::string> restoreOf(std::vector<std::string> features,
                                                 bool fromDefaultModel = true) {
        // Uses the overload that takes feature names and returns the transition. A feature without
        // a default is simply missing from the map, so comparing whole maps also catches values
        // that should not be there.
        std::map<std::string, std::string> out;
        const SmartPtr<State::Transition> restore = host->setDefaultsV2(features, fromDefaultModel);
        for (const auto& [name, value] : restore->getValueTransitions())
            out[name] = settingText(value);
        return out;
    }
    // Reads the folder from the host's configuration, so it can be called only after freshHost().
    std::wstring localDefaultsFile() {
        return settingTextW(host->getConfig()["orvelle.user.localcust.path"]) + L"\\Qd6udefpr.xml";
    }
};

TEST_F(UIHostDefaults, AGroupRestoresTheFeaturesAnnotatedWithIt) {
    struct Case {
        const char* group;
        std::map<std::string, std::string> after; // Quiet is in no group and stays "On"
    };
    // The table follows from defaults that differ from the starting value of every feature.
    // "custom_margins" moves only TopMargin, from 0 to 5; "*" moves the three features that have a
    // group; an unknown group changes nothing. Quiet has the default "Off" and stays "On" even for
    // "*".
    const Case cases[] = {
        {"*", {{"Booklet", "On"}, {"TopMargin", "5"}, {"Toner", "Save"}, {"Quiet", "On"}}},
        {"booklet", {{"Booklet", "On"}, {"TopMargin", "0"}, {"Toner", "Normal"}, {"Quiet", "On"}}},
        {"custom_margins", {{"Booklet", "Off"}, {"TopMargin", "5"}, {"Toner", "Normal"}, {"Quiet", "On"}}},
        {"no such group", {{"Booklet", "Off"}, {"TopMargin", "0"}, {"Toner", "Normal"}, {"Quiet", "On"}}},
    };
    freshHost();
    giveDefaultModel({{"Booklet", "On"}, {"TopMargin", "5"}, {"Toner", "Save"}, {"Quiet", "Off"}});
    for (const Case& c : cases) {
        // Put back before each case, otherwise features restored by an earlier group would already
        // hold their defaults and the check would prove nothing.
        setModel({{"Booklet", "Off"}, {"TopMargin", "0"}, {"Toner", "Normal"}, {"Quiet", "On"}});
        host->setDefaultsV2(std::string(c.group), true);
        for (const auto& [feature, value] : c.after)
            EXPECT_EQ(modelValue(feature), value) << c.group << ": " << feature;
    }
}

TEST_F(UIHostDefaults, TheFirstDefaultsFileFoundOverridesTheDefaultModel) {
    enum class ProfilePath { None, Existing, Missing, NotAString };
    // The Toner value names the source it came from, so the expected text tells which file was
    // used.
    struct Case {
        const char* name;
        bool local;
        ProfilePath profile;
        bool driver;
        const char* toner;
    };
    // The order is the local customisation folder, the file named by Profile_Path, the driver
    // folder, and last the default model. A Profile_Path that leads nowhere or has the wrong type
    // does not end the search: the driver's file is used next.
    const Case cases[] = {
        {"the local customisation folder first", true, ProfilePath::Existing, true, "local"},
        {"no Profile_Path", false, ProfilePath::None, true, "driver"},
        {"then the file Profile_Path names", false, ProfilePath::Existing, true, "profile"},
        {"a Profile_Path naming no file", false, ProfilePath::Missing, true, "driver"},
        {"a Profile_Path that cannot be read", false, ProfilePath::NotAString, true, "driver"},
        {"no file anywhere", false, ProfilePath::Missing, false, "model"},
    };
    for (const Case& c : cases) {
        freshHost();
        giveDefaultModel({{"Toner", "model"}, {"Quiet", "model"}});
        // Files of the previous case are cleared after the set-up, which supplies the local path,
        // and before restoreOf, which reads them. std::filesystem::remove just returns false if
        // there is nothing to delete.
        std::filesystem::remove(QvTesting::hostPath(localDefaultsFile()));
        std::filesystem::remove(QvTesting::hostPath(L"C:\\drivers\\Qd6udefpr.xml"));
        if (c.local)
            writeHostFile(localDefaultsFile(), defaultsFile({{"Toner", "local"}}));
        if (c.driver)
            writeHostFile(L"C:\\drivers\\Qd6udefpr.xml", defaultsFile({{"Toner", "driver"}}));
        // Written in every case, even where Profile_Path does not name it, so it is found only
        // through the registry value.
        writeHostFile(L"C:\\profiles\\defaults.xml", defaultsFile({{"Toner", "profile"}}));
        PrinterRegistry profilePath(L"Office", L"Profile_Path");
        // The registry value outlives the host of a case, so each branch sets or removes it
        // explicitly and does not rely on what the case before left.
        switch (c.profile) {
        case ProfilePath::None:
            profilePath.remove();
            break;
        case ProfilePath::Existing:
            profilePath.setValue(std::wstring(L"C:\\profiles\\defaults.xml"));
            break;
        case ProfilePath::Missing:
            profilePath.setValue(std::wstring(L"C:\\profiles\\gone.xml"));
            break;
        case ProfilePath::NotAString:
            // A number where a text is expected makes the read fail with the data type error
            // counted below.
            profilePath.setValue(DWORD(1));
            break;
        }

        // Quiet stands in no file and keeps the value "model": a file overrides feature by feature
        // and does not replace the default model as a whole.
        EXPECT_EQ(restoreOf({"Toner", "Quiet"}),
                  (std::map<std::string, std::string>{{"Toner", c.toner}, {"Quiet", "model"}}))
            << c.name;
        // The failed read is logged once and not passed on to the caller. A path naming a missing
        // file is an ordinary case and leaves no such line.
        EXPECT_EQ(log->count("UIHost::setDefaultsV2: RegistryError: Wrong Data Type"),
                  c.profile == ProfilePath::NotAString ? 1u : 0u)
            << c.name << "\n"
            << log->text();
    }
}

TEST_F(UIHostDefaults, TheDefaultValuesAreWorkedOutOnceAndKept) {
    freshHost();
    giveDefaultModel({{"Toner", "Save"}});
    writeHostFile(L"C:\\drivers\\Qd6udefpr.xml", defaultsFile({{"TopMargin", "5"}}));
    // This first restore fixes the values, Toner from the model and TopMargin from the file.
    EXPECT_EQ(restoreOf({"Toner", "TopMargin"}),
              (std::map<std::string, std::string>{{"Toner", "Save"}, {"TopMargin", "5"}}));

    // Changes both sources at once. If either were consulted again, TopMargin would turn to "0",
    // Toner to "Normal", or Quiet would appear.
    writeHostFile(L"C:\\drivers\\Qd6udefpr.xml", defaultsFile({{"TopMargin", "0"}, {"Quiet", "On"}}));
    PropertyManager later;
    later["Toner"] = "Normal";
    host->setDefaultModel(later);
    // Asking with the other flag makes no difference either: once worked out, the values serve
    // both kinds of call.
    EXPECT_EQ(restoreOf({"Toner", "TopMargin", "Quiet"}, false),
              (std::map<std::string, std::string>{{"Toner", "Save"}, {"TopMargin", "5"}}));
}

// The default model is taken once: a later one is ignored, unless the first held nothing, and the
// host keeps its own copy of what it was given.
TEST_F(UIHostDefaults, TheFirstDefaultModelHandedInIsKept) {
    using Values = std::map<std::string, std::string>;
    // "restore" is the expected result for Toner and Quiet after both models have been handed in.
    struct Case {
        const char* name;
        Values first, second;
        Values restore;
    };
    // In the first case Quiet occurs only in the second model, so its absence shows that the
    // models are not merged. In the second case an empty model does not count as given, and the
    // next one is taken.
    const Case cases[] = {
        {"a second model", {{"Toner", "Save"}}, {{"Toner", "Normal"}, {"Quiet", "On"}}, {{"Toner", "Save"}}},
        {"after an empty one", {}, {{"Toner", "Normal"}}, {{"Toner", "Normal"}}},
    };
    for (const Case& c : cases) {
        freshHost();
        PropertyManager first, second;
        for (const auto& [feature, value] : c.first)
            first[feature] = value;
        for (const auto& [feature, value] : c.second)
            second[feature] = value;
        host->setDefaultModel(first);
        host->setDefaultModel(second);
        // Changed after being handed in but before the restore. "changed" must not come out, which
        // it would if the host referred to the caller's object.
        first["Toner"] = "changed";
        second["Toner"] = "changed";
        EXPECT_EQ(restoreOf({"Toner", "Quiet"}), c.restore) << c.name;
    }
}

// With no default model handed in, the printer's default DEVMODE (the per-user one first
// unless the default model was asked for) read over the driver's default block fills the
// defaults; a default model given replaces both.
TEST_F(UIHostDefaults, TheDevmodeDefaultsStandInForAMissingDefaultModel) {
    // defaultModel says whether a model is handed in, fromDefaultModel is the flag passed to the
    // restore, and userDevmode adds a per-user DEVMODE beside the global one.
    struct Case {
        const char* name;
        bool defaultModel;
        bool fromDefaultModel;
        bool userDevmode;
        std::map<std::string, std::string> restore;
    };
    // The paper size tells the sources apart: Letter is the global DEVMODE, A4 the user's and B5
    // the given model. The last case has no Booklet, because a given model replaces the DEVMODE
    // values and is not laid over them.
    const Case cases[] = {
        // The user's DEVMODE, once given, stays for the later cases.
        {"the global DEVMODE without a user's one",
         false,
         false,
         false,
         {{"PaperSize", "Letter"}, {"Booklet", "On"}}},
        {"the user's DEVMODE first otherwise", false, false, true, {{"PaperSize", "A4"}, {"Booklet", "On"}}},
        {"the global DEVMODE for the default model",
         false,
         true,
         true,
         {{"PaperSize", "Letter"}, {"Booklet", "On"}}},
        {"the default model given", true, true, true, {{"PaperSize", "B5"}}},
    };
    // The set-up takes the driver's defaults file into the default private block.
    writeHostFile(L"C:\\drivers\\Qd6udefpr.xml", defaultsFile({{"Booklet", "On"}}));
    Sp::setGlobalDevmode(L"Office", paperDevmode(DMPAPER_LETTER));
    for (const Case& c : cases) {
        if (c.userDevmode)
            Sp::setUserDevmode(L"Office", Sp::currentUser(), paperDevmode(DMPAPER_A4));
        freshHost();
        // The file was needed only during set-up. With it gone, Booklet "On" can come only from
        // the default private block, since paperDevmode fills just the public part.
        std::filesystem::remove(QvTesting::hostPath(L"C:\\drivers\\Qd6udefpr.xml"));
        if (c.defaultModel)
            giveDefaultModel({{"PaperSize", "B5"}});
        EXPECT_EQ(restoreOf({"PaperSize", "Booklet"}, c.fromDefaultModel), c.restore) << c.name;
        // Put back for the set-up of the next case, which reads it again.
        writeHostFile(L"C:\\drivers\\Qd6udefpr.xml", defaultsFile({{"Booklet", "On"}}));
    }
}

TEST_F(UIHostDefaults, SlotsGetTheirOwnCopyAndTheLaterChangeOfAFeatureWins) {
    freshHost();
    giveDefaultModel({{"Booklet", "On"}, {"Quiet", "On"}});
    DefaultsSlot first, second;
    std::vector<std::string> seen;
    // Records the features the group was resolved to, followed by the Booklet default. The const
    // cast matters: reading through a non-const PropertyManager creates the entry if it is
    // missing.
    first.action = [&](SetDefaultsEventArg& arg) {
        seen = arg.features;
        seen.push_back(settingText(static_cast<const PropertyManager&>(arg.defaults)["Booklet"]));
        // Added through the shared transition, so it reaches the host. The next line swaps only
        // this copy's pointer, so the second slot still receives the host's transition.
        arg.transition->addValueTransition("Toner", "Normal");
        arg.transition = SmartPtr<State::Transition>(new State::Transition()); // this copy only
    };
    // Runs after the first slot, in the order of connection, and changes the same feature, so
    // "Save" must replace "Normal".
    second.action = [&](SetDefaultsEventArg& arg) { arg.transition->addValueTransition("Toner", "Save"); };
    host->setDefaultsSignal.connect(&first, &DefaultsSlot::onDefaults);
    host->setDefaultsSignal.connect(&second, &DefaultsSlot::onDefaults);

    host->setDefaultsV2(std::string("booklet"), true);
    EXPECT_EQ(seen, (std::vector<std::string>{"Booklet", "On"}));
    EXPECT_EQ(modelValue("Booklet"), "On");
    // Toner is not in the group "booklet": a slot may change features beyond those being restored.
    // Quiet has a default but neither group nor slot, so it stays as it was.
    EXPECT_EQ(modelValue("Toner"), "Save");
    EXPECT_EQ(modelValue("Quiet"), "Off");
}

TEST_F(UIHostDefaults, FeaturesWithoutADefaultAreLeftToTheSlots) {
    freshHost();
    giveDefaultModel({{"Booklet", "On"}});
    DefaultsSlot reader;
    reader.action = [](SetDefaultsEventArg& arg) { arg.defaults["TopMargin"]; }; // a creating read
    host->setDefaultsSignal.connect(&reader, &DefaultsSlot::onDefaults);
    // TopMargin was asked for but has no default, and the entry created by the slot's read must
    // not turn it into a change.
    EXPECT_EQ(restoreOf({"TopMargin", "Booklet"}), (std::map<std::string, std::string>{{"Booklet", "On"}}));
    // Repeated because the defaults are kept between calls. An entry that had slipped into the
    // kept values would show up only now.
    EXPECT_EQ(restoreOf({"TopMargin", "Booklet"}), (std::map<std::string, std::string>{{"Booklet", "On"}}));
}

TEST_F(UIHostDefaults, WithNoDefaultValuesNoSlotIsCalled) {
    // Only the service plug-in: no feature kept in the DEVMODE, no DEVMODE, no defaults file.
    QvTesting::ZipBuilder zip;
    // Takes the place of the package written in SetUp, and so has to be in place before
    // freshHost() reads it.
    zip.add("plugins.info",
            QvTesting::manifest("base", QvTesting::pluginEntry("service", true, "service.db")));
    zip.add("service.db", QvTesting::rulesBytes("service", QvTesting::kServiceRules));
    writeHostFile(L"C:\\drivers\\Qd6ubase.zip", zip.build());
    freshHost();
    DefaultsSlot slot;
    int calls = 0;
    slot.action = [&](SetDefaultsEventArg&) { ++calls; };
    host->setDefaultsSignal.connect(&slot, &DefaultsSlot::onDefaults);
    std::vector<std::string> features{"FennickAutoUpgrade"};
    // A transition object comes back even when there is nothing to restore, so the caller can ask
    // it directly whether it is empty.
    EXPECT_TRUE(host->setDefaultsV2(features, true)->empty());
    // Slots are left out entirely when there are no default values at all. This differs from a
    // single feature lacking one, where they still run.
    EXPECT_EQ(calls, 0);
}

} // namespace
