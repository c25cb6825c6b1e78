// Drawers set to a custom paper whose form was deleted: which drawers go back to A4, what their
// custom size is cleared to, and when nothing can need a reset.
#include "model/UIHost.h"

#include "properties/SettingText.h"
#include "qvplatform/Identity.h"
#include "qvplatform/Spooler.h"
#include "testing/CaptureLogger.h"
#include "testing/FakeDevicePorts.h"
#include "testing/SpoolerFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Qvist;
namespace Sp = QvPlatform::Spooler;

namespace {

// What a cleared custom size holds unless the automatic update is off. It is compared as a whole,
// so all six repetitions matter.
const std::string kNotSet = "NotSetNotSetNotSetNotSetNotSetNotSet";

using Changes = std::map<std::string, std::string>;

// One drawer's "DrawerN_PaperSize" and "CustomDrawerN_PaperSize".
struct Drawer {
    // A null pointer in either field means that the setting is left out, which is not the same as
    // an empty one.
    const char* size;
    const char* custom;
};

// Calls resetCustomSizesinDrawers() directly on a host that has had no set-up. Its outcome has two
// parts, the returned bool and the value changes collected in the transition, and the managers
// passed in are only read.
class DrawerCustomSizes : public QvTesting::SpoolerFixture {
protected:
    void SetUp() override {
        SpoolerFixture::SetUp();
        log = QvTesting::CaptureLogger::install("error|warning");
        ports = std::make_shared<QvTesting::FakeDevicePorts>();
        setDevicePorts(ports);
        host = std::make_unique<UIHost>(log, false);
        // Must be the name under which onPort() registers the port, since the host finds its
        // printer by it.
        host->getConfig()["orvelle.printer.name"] = L"Office";
        // The only two custom forms that exist. Any other name in a drawer, such as "Gone", stands
        // for a deleted form.
        for (const wchar_t* name : {L"Poster", L"Square100"}) {
            Sp::FormSetup form;
            form.name = name;
            form.cx = form.cy = 100000;
            Sp::addForm(form);
        }
    }
    void TearDown() override {
        // The host goes first, while the ports and the logger it was given are still installed.
        host.reset();
        setDevicePorts(nullptr);
        QvPlatform::Locale::reset();
        Services::Logger::setInstance(nullptr);
        SpoolerFixture::TearDown();
    }

    void onPort(const wchar_t* port) { ports->printers[L"Office"] = {port, L"10.0.0.5"}; }

    // Runs the reset over the four drawers with `current` holding the automatic-update settings.
    bool reset(const std::array<Drawer, 4>& drawers, const Changes& currentValues = {}) {
        // Managers and transition are made anew on each call, so no drawer or change of one case
        // is left over in the next.
        devSettings = PropertyManager();
        for (int i = 0; i < 4; ++i) {
            // The array counts from 0 and the drawers from 1: drawers[2] fills "Drawer3_PaperSize"
            // and "CustomDrawer3_PaperSize".
            const std::string n = std::to_string(i + 1);
            if (drawers[i].size)
                devSettings["Drawer" + n + "_PaperSize"] = drawers[i].size;
            if (drawers[i].custom)
                devSettings["CustomDrawer" + n + "_PaperSize"] = drawers[i].custom;
        }
        current = PropertyManager();
        for (const auto& [name, value] : currentValues)
            current[name] = value;
        transition = SmartPtr<State::Transition>(new State::Transition());
        return host->resetCustomSizesinDrawers(current, devSettings, transition);
    }

    // Reads the transition of the latest reset(), so that call has to come first.
    Changes changes() const {
        Changes out;
        for (const auto& [feature, value] : transition->getValueTransitions())
            out[feature] = settingText(value);
        return out;
    }

    SmartPtr<QvTesting::CaptureLogger> log;
    std::shared_ptr<QvTesting::FakeDevicePorts> ports;
    std::unique_ptr<UIHost> host;
    PropertyManager current;
    PropertyManager devSettings;
    SmartPtr<State::Transition> transition;
};

// The result does not say whether something changed. It is false when all four drawers are custom
// with existing forms, and true both when a drawer is reset and when no drawer is custom, where
// the list of changes is empty. Names are matched exactly, including case and trailing blanks.
TEST_F(DrawerCustomSizes, DrawersWithAMissingCustomFormReturnToA4) {
    struct Case {
        const char* name;
        std::array<Drawer, 4> drawers;
        bool result;
        Changes changes;
    };
    const Drawer poster{"Custom", "Poster"};
    const Drawer square{"Custom", "Square100"};
    const Case cases[] = {
        {"no drawer is custom",
         {{{"A4", "Poster"}, {"Letter", nullptr}, {nullptr, nullptr}, {"A5", "Gone"}}},
         true,
         {}},
        {"every drawer holds an existing form", {{poster, square, poster, square}}, false, {}},
        {"drawer 3 names a deleted form",
         {{poster, square, {"Custom", "Gone"}, poster}},
         true,
         {{"Drawer3_PaperSize", "A4"}, {"CustomDrawer3_PaperSize", kNotSet}}},
        {"a name differing in case is missing",
         {{{"Custom", "poster"}, square, poster, square}},
         true,
         {{"Drawer1_PaperSize", "A4"}, {"CustomDrawer1_PaperSize", kNotSet}}},
        {"a name differing by a trailing blank is missing",
         {{poster, {"Custom", "Square100 "}, poster, square}},
         true,
         {{"Drawer2_PaperSize", "A4"}, {"CustomDrawer2_PaperSize", kNotSet}}},
        {"a custom drawer without a custom size",
         {{poster, square, poster, {"Custom", nullptr}}},
         true,
         {{"Drawer4_PaperSize", "A4"}, {"CustomDrawer4_PaperSize", kNotSet}}},
        {"only custom drawers are reset",
         {{{"Custom", "Gone"}, {"A4", "Gone"}, square, {"Custom", "Also gone"}}},
         true,
         {{"Drawer1_PaperSize", "A4"},
          {"CustomDrawer1_PaperSize", kNotSet},
          {"Drawer4_PaperSize", "A4"},
          {"CustomDrawer4_PaperSize", kNotSet}}},
    };
    // On a local port with no update settings at all, a cleared size gets the placeholder, which
    // is what each case here expects.
    onPort(L"LPT1:");
    for (const Case& c : cases) {
        EXPECT_EQ(reset(c.drawers), c.result) << c.name;
        EXPECT_EQ(changes(), c.changes) << c.name;
    }
}

// The port decides which setting counts: UpdateAutomatically on a network port,
// UpdateAutomaticallyCheckBox on a local or disconnected one. "False" in the first therefore
// empties the size on the network port but leaves the placeholder on LPT1:, and the check box
// behaves the other way round.
TEST_F(DrawerCustomSizes, TheClearedSizeIsEmptyWhenTheAutomaticUpdateSaysSo) {
    struct Case {
        const char* name;
        const wchar_t* port;
        Changes current;
        std::string placeholder;
    };
    const Case cases[] = {
        {"network port, no automatic update", L"IP_10.0.0.5", {{"UpdateAutomatically", "False"}}, ""},
        {"network port, automatic update", L"IP_10.0.0.5", {{"UpdateAutomatically", "True"}}, kNotSet},
        {"network port, only the check box off",
         L"IP_10.0.0.5",
         {{"UpdateAutomaticallyCheckBox", "None"}},
         kNotSet},
        {"local port, check box off", L"LPT1:", {{"UpdateAutomaticallyCheckBox", "None"}}, ""},
        {"local port, check box on", L"LPT1:", {{"UpdateAutomaticallyCheckBox", "Checked"}}, kNotSet},
        {"local port, only the update off", L"LPT1:", {{"UpdateAutomatically", "False"}}, kNotSet},
        {"a disconnected port", L"NulPort", {{"UpdateAutomaticallyCheckBox", "None"}}, ""},
    };
    const Drawer square{"Custom", "Square100"};
    for (const Case& c : cases) {
        onPort(c.port);
        // Three drawers hold an existing form, so the changes compared below can come from drawer
        // 3 alone.
        EXPECT_TRUE(reset({{square, square, {"Custom", "Gone"}, square}}, c.current)) << c.name;
        EXPECT_EQ(changes(),
                  (Changes{{"Drawer3_PaperSize", "A4"}, {"CustomDrawer3_PaperSize", c.placeholder}}))
            << c.name;
    }
}

// The reset size is fixed and not the paper of the system's language: 0x0409, which gives Letter
// for a custom drawer in a first set-up, gives A4 here as well.
TEST_F(DrawerCustomSizes, TheResetSizeIsA4InEveryShipment) {
    onPort(L"LPT1:");
    for (const uint16_t language : {0x0409, 0x0C0C, 0x0411, 0x0407}) {
        QvPlatform::Locale::setSystemLangId(language);
        reset({{{"Custom", "Gone"}, {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}}});
        // at() throws when the drawer was not reset, so a missing change fails the test and is not
        // taken for an empty text.
        EXPECT_EQ(changes().at("Drawer1_PaperSize"), "A4") << language;
    }
}

// The method only proposes its changes in the transition; applying them is left to the caller.
// Writing to either manager would change settings before the transition has run.
TEST_F(DrawerCustomSizes, NeitherManagerIsWritten) {
    onPort(L"IP_10.0.0.5");
    reset({{{"Custom", "Gone"}, {"Custom", "Poster"}, {nullptr, nullptr}, {nullptr, nullptr}}},
          {{"UpdateAutomatically", "False"}});
    EXPECT_EQ(settingText(devSettings["Drawer1_PaperSize"]), "Custom");
    EXPECT_EQ(settingText(devSettings["CustomDrawer1_PaperSize"]), "Gone");
    EXPECT_EQ(settingText(current["UpdateAutomatically"]), "False");
    EXPECT_FALSE(current.exists("Drawer1_PaperSize"));
}

TEST_F(DrawerCustomSizes, WithoutCustomFormsEveryCustomDrawerIsReset) {
    // Takes away the forms added in SetUp, so even "Poster", which is valid in the other tests,
    // now counts as deleted.
    Sp::removeForms();
    onPort(L"LPT1:");
    const Drawer poster{"Custom", "Poster"};
    EXPECT_TRUE(reset({{poster, poster, poster, poster}}));
    // Four drawers with two settings each, the paper size and the custom size.
    EXPECT_EQ(changes().size(), 8u);
}

} // namespace
