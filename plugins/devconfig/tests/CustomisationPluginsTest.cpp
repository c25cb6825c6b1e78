// The customisation dialog's plug-in page over a package of fixture plug-ins on the Win32 peers:
// which plug-ins get a box and where, the list OK writes, Cancel, a plug-in whose rules are no
// database, and the PDF output a PDF-capable plug-in brings.
#include "tests/fixture/DevConfigFixture.h"

#include "DevCustomisation.h"

#include "services/Archive.h"
#include "ui/components/base/Container.h"
#include "ui/components/lists/DefaultListData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

// Finds the open dialog among the host GUI's sub-dialogs, here for its panels and the PDL list.
const wchar_t kDocument[] = L"chrome://devicesettings/content/dlg_customisation.xul";

// A plug-in feature "True"/"False" starting at `initial`.
std::string pluginRules(const std::string& name, int id, bool initial) {
    // A feature takes three ids in a row: with 70000 the feature is 70000, "False" is 70001 and
    // "True" is 70002. The last column of the feature row names the starting atom, 70002 when
    // `initial` is true. Callers must leave room between ids, and those in this suite step by 16.
    const std::string f = std::to_string(id);
    return "insert into features values (" + f + ", '" + name + "', null, 'enum', " +
           std::to_string(id + (initial ? 2 : 1)) + ");insert into atoms values (" + std::to_string(id + 1) +
           ", " + f + ", 'False', 1);insert into atoms values (" + std::to_string(id + 2) + ", " + f +
           ", 'True', 1);";
}

// Builds one manifest element. The rules path must match the name under which the zip stores the
// database. No zip here holds "absent.dll", so these plug-ins consist of an entry and rules,
// without code.
std::string entry(const std::string& name, bool alwayson, int order, const std::string& properties) {
    return "<Plugin name=\"" + name + "\" version=\"1.0\" alwayson=\"" + (alwayson ? "true" : "false") +
           "\" order=\"" + std::to_string(order) + "\"><Library name=\"absent.dll\"/>" +
           "<Property name=\"pluginrules\" value=\"rules/" + name + ".db\"/>" + properties + "</Plugin>";
}
// A rule expression's word: an atom id in eight hex digits.
std::string hexWord(int atom) {
    // Eight digits and the terminating zero. Atom 70002 gives "00011172".
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(atom));
    return text;
}
// The value goes into the XML as it is, so it must hold no quote or markup character.
std::string property(const char* name, const char* value) {
    return std::string("<Property name=\"") + name + "\" value=\"" + value + "\"/>";
}

// Puts a package of plug-ins in the driver's folder before each test. The tests then start a host,
// set the enabled list, and open the dialog, in that order, because the dialog receives the list
// when it is constructed.
class CustomisationPlugins : public QvTesting::DevConfigFixture {
protected:
    void SetUp() override {
        // The override replaces the fixture's own set-up, so that has to be called here, before
        // files are written to the host.
        DevConfigFixture::SetUp();
        QvTesting::ZipBuilder zip;
        // The entries are deliberately not in page order: "firstplug" has order 1 but stands after
        // plug-ins of order 2 and 5. "pdfplug" and "laterplug" share order 2, and "baseplug" and
        // "needsbase" share order 3, to show how ties are settled.
        zip.add(
            "plugins.info",
            QvTesting::manifest(
                "extras", entry("alwaysplug", true, 1, "") +
                              entry("hiddenplug", false, 1, property("hideInCustomizationUI", "true")) +
                              entry("pdfplug", false, 2,
                                    property("pdfsupport", "1") + property("localisedname", "PDF output")) +
                              entry("laterplug", false, 2, property("enabledByDefault", "true")) +
                              entry("stdplug", false, 5, property("standardplugin", "true")) +
                              entry("firstplug", false, 1, "") + entry("brokenplug", false, 0, "") +
                              entry("baseplug", false, 3, "") + entry("needsbase", false, 3, "")));
        // Ids run from 70000 in steps of 16, which puts "baseplug", the last in the list, at 70096
        // and leaves 70112 for "needsbase". The base id below is taken as one step back, so
        // "baseplug" must stay last.
        int id = 70000;
        for (const auto& [name, initial] : std::vector<std::pair<std::string, bool>>{{"alwaysplug", true},
                                                                                     {"hiddenplug", true},
                                                                                     {"pdfplug", false},
                                                                                     {"laterplug", false},
                                                                                     {"stdplug", false},
                                                                                     {"firstplug", false},
                                                                                     {"baseplug", false}}) {
            zip.add("rules/" + name + ".db", QvTesting::rulesBytes(name, pluginRules(name, id, initial)));
            id += 16;
        }
        // The manifest entry is in order and the rules are not, so this plug-in alone should drop
        // out while the others are still offered.
        zip.add("rules/brokenplug.db", "not a database");
        // "needsbase" switched on switches "baseplug" on (a setter on baseplug's "True").
        const int needs = id, base = id - 16;
        // The update row ties feature 70112 to atom 70098, the "True" of "baseplug". The setter on
        // that atom has the expression x'000111E2', a blob literal holding atom 70114, the "True"
        // of "needsbase".
        zip.add("rules/needsbase.db",
                QvTesting::rulesBytes(
                    "needsbase", pluginRules("needsbase", needs, false) + "insert into updates values (" +
                                     std::to_string(needs) + ", " + std::to_string(base + 2) +
                                     ");insert into setters values (" + std::to_string(base + 2) + ", x'" +
                                     hexWord(needs + 2) + "', 'True');"));
        // Written during set-up, so the package is in place before a test starts its host.
        QvTesting::writeHostFile(L"C:\\drivers\\Qd6uextras.zip", zip.build());
    }

    // Opens the dialog from the tab; `inside` runs once in its loop, then `button` ends it.
    void runDialog(const std::function<void(DevCustomisation&)>& inside, int button) {
        // `opened` lets the sheet's first turn open the dialog once, and `acted` limits the action
        // in the dialog to one turn.
        bool opened = false, acted = false;
        SmartPtr<DevCustomisation> dialog;
        HWND sheetWindow = nullptr;
        // show() runs a nested loop, so this function is called again for the dialog while the
        // sheet's turn is still waiting. The shared state lives in the enclosing function for that
        // reason.
        Win::installScriptedUser([&](const Win::LoopTurn& turn) {
            if (!opened) {
                // Must be set before show(), or the dialog's own turns would open a further
                // dialog.
                opened = true;
                sheetWindow = turn.window;
                dialog = new DevCustomisation(*host, host->getGUI(), plugin->getSettings(),
                                              plugin->m_enabledPlugins);
                dialog->show();
                Win::pressSheetButton(sheetWindow, IDCANCEL);
                return;
            }
            if (turn.window == sheetWindow || acted)
                return;
            // Set before `inside` runs, so that turns brought on by the action itself are ignored.
            acted = true;
            if (inside)
                inside(*dialog);
            Win::pressSheetButton(turn.window, button);
        });
        sheet.run();
        // Fails the test when the dialog was not reached, since the expectations inside it would
        // then not have run.
        EXPECT_TRUE(acted);
    }
    SmartPtr<XUL::GUI> dialogGui() { return host->getGUI()->findSubDialog(kDocument); }
    // The package's customisation document with one "plugins" panel in place of the two groups.
    void useSinglePluginsPanel() {
        // Edits the document in the package itself, so it has to be called before the host is
        // started.
        Services::Archive package{File(kPackage)};
        package.load();
        std::string document = QvTesting::textOfStore(*package.read("dlg_customisation.xul"));
        // Everything from the start of the first group up to the restore button is replaced by the
        // one panel. The button stays and follows the new panel directly.
        const size_t from = document.find("<groupbox id=\"stdplugins\"");
        const size_t to = document.find("<button id=\"btn_RestoreDefPlugin\"");
        // Leaves the helper before replace() could be given npos as a position or a length.
        ASSERT_TRUE(from != std::string::npos && to != std::string::npos);
        document.replace(from, to - from, "<groupbox id=\"plugins\" orient=\"vertical\" gap=\"4\"/>\n    ");
        QvTesting::writeToPackage(kPackage, {{"dlg_customisation.xul", document.c_str()}});
    }
    // A package "extras2" with the plug-ins the driver customisation labels "effect" and
    // "imagequality", and always-on "extras2base" so that it loads.
    void writeLabelledPlugins() {
        // Must run before the host starts. Its ids begin at 72000, clear of the ones used in the
        // set-up.
        QvTesting::ZipBuilder zip;
        zip.add("plugins.info", QvTesting::manifest("extras2", entry("extras2base", true, 1, "") +
                                                                   entry("effect", false, 7, "") +
                                                                   entry("imagequality", false, 8, "")));
        int id = 72000;
        for (const char* name : {"effect", "imagequality"}) {
            zip.add(std::string("rules/") + name + ".db",
                    QvTesting::rulesBytes(name, pluginRules(name, id, false)));
            id += 16;
        }
        QvTesting::writeHostFile(L"C:\\drivers\\Qd6uextras2.zip", zip.build());
    }
    // A package "callbacks" whose plug-in "callbackplug" is a library of its own that records what
    // it is told (testing/plugins/callbackplug.cpp).
    void writeCallbackPlugin() {
        // Unlike the other entries this one names a real library. Its order 9 and its ids from
        // 73000 keep it apart from the other plug-ins.
        QvTesting::ZipBuilder zip;
        zip.add("plugins.info",
                QvTesting::manifest("callbacks",
                                    "<Plugin name=\"callbackplug\" version=\"1.0\" alwayson=\"false\" "
                                    "order=\"9\"><Library name=\"callbackplug.dll\"/>" +
                                        property("pluginrules", "rules/callbackplug.db") + "</Plugin>"));
        zip.add("rules/callbackplug.db",
                QvTesting::rulesBytes("callbackplug", pluginRules("callbackplug", 73000, false)));
        QvTesting::writeHostFile(L"C:\\drivers\\Qd6ucallbacks.zip", zip.build());
        // The library gets the same "Qd6u" prefix on disk as the packages, while the manifest
        // names it without. copy_file without options throws when the target exists, so the test
        // calls this helper once, ahead of its loop.
        std::filesystem::copy_file(QvTesting::binDir() + "/callbackplug.dll",
                                   QvTesting::hostPath(L"C:\\drivers\\Qd6ucallbackplug.dll"));
    }
    // What the host's plug-in of that name was told, "" without such a plug-in.
    std::string notified(const std::string& name) {
        // Null entries in the list are passed over. A plug-in that was told nothing gives an empty
        // text and a missing one gives a text with its name, so the two cannot be confused.
        for (const SmartPtr<IPlugin>& p : host->getPluginList())
            if (p && p->getName() == name)
                return p->getSettings().exists("notified") ? settingText(p->getSettings()["notified"]) : "";
        return "(no plug-in " + name + ")";
    }
    // The ids of a panel's boxes in order.
    std::vector<std::wstring> boxesIn(const wchar_t* panel) {
        // Children of the panel that are not check boxes are skipped, and the order is that of the
        // panel's children.
        std::vector<std::wstring> ids;
        SmartPtr<XUL::Container> container(dialogGui()->findComponent(panel));
        for (const SmartPtr<XUL::Visible>& child : container->getChildren())
            if (dynamic_cast<XUL::CheckBox*>(child.get()))
                ids.push_back(child->getId());
        return ids;
    }
};

// Opens with "laterplug" enabled, ticks "firstplug" and presses OK. Both groups are read before
// the tick, so they show the page as it was laid out.
TEST_F(CustomisationPlugins, OptionalPluginsGetABoxInTheirGroupByOrderAndOkWritesTheSortedList) {
    runHost("DevProp");
    plugin->m_enabledPlugins = {"laterplug"};
    std::vector<std::wstring> standard, other;
    runDialog(
        [&](DevCustomisation& dialog) {
            standard = boxesIn(L"stdplugins");
            // By order number "firstplug" (1) comes first, then "pdfplug" and "laterplug" (2),
            // then "baseplug" and "needsbase" (3). "stdplug" is in the other group.
            other = boxesIn(L"custplugins");
            EXPECT_TRUE(dialog.pluginBoxes.at(L"laterplug")->isChecked());
            EXPECT_FALSE(dialog.pluginBoxes.at(L"firstplug")->isChecked());
            EXPECT_EQ(dialog.pluginBoxes.at(L"pdfplug")->getLabel(), L"PDF output");
            // The tick alone does not tell the dialog anything in this script, so the handler is
            // called after it, as for a click.
            dialog.pluginBoxes.at(L"firstplug")->setChecked(true);
            dialog.onPluginToggled(
                EventArg<XUL::Toggle>(SmartPtr<XUL::Toggle>(dialog.pluginBoxes.at(L"firstplug"))));
        },
        IDOK);
    EXPECT_EQ(standard, std::vector<std::wstring>{L"stdplug"});
    // Equal order numbers in discovery order; no always-on, hidden or unreadable plug-in.
    EXPECT_EQ(other,
              (std::vector<std::wstring>{L"firstplug", L"pdfplug", L"laterplug", L"baseplug", L"needsbase"}));
    // "hiddenplug" is written although it has no box, because its rules start it at "True".
    // "alwaysplug" starts the same way and is left out. The names are in alphabetical order.
    EXPECT_EQ(plugin->m_enabledPlugins, (std::list<std::string>{"firstplug", "hiddenplug", "laterplug"}));
    // The skipped plug-in has to leave a trace in the log, and the whole log is printed when it
    // does not.
    EXPECT_NE(log->text().find("\"brokenplug\" not offered"), std::string::npos) << log->text();
}

TEST_F(CustomisationPlugins, TickingAPluginTicksTheOneItNeedsThroughTheRules) {
    runHost("DevProp");
    // Nothing is enabled beforehand, so a tick on "baseplug" can come only from the rule that
    // "needsbase" sets off.
    plugin->m_enabledPlugins.clear();
    bool baseTicked = false;
    runDialog(
        [&](DevCustomisation& dialog) {
            SmartPtr<XUL::CheckBox> needs = dialog.pluginBoxes.at(L"needsbase");
            needs->setChecked(true);
            dialog.onPluginToggled(EventArg<XUL::Toggle>(SmartPtr<XUL::Toggle>(needs)));
            // Read while the dialog is open, to show that the box itself follows the rules and not
            // just the list written by OK.
            baseTicked = dialog.pluginBoxes.at(L"baseplug")->isChecked();
        },
        IDOK);
    EXPECT_TRUE(baseTicked);
    EXPECT_EQ(plugin->m_enabledPlugins, (std::list<std::string>{"baseplug", "hiddenplug", "needsbase"}));
}

// Starts from two plug-ins that are not defaults, so restoring has to untick both as well as tick
// "laterplug", the one entry with enabledByDefault.
TEST_F(CustomisationPlugins, RestoringPluginDefaultsTicksExactlyTheManifestsDefaults) {
    runHost("DevProp");
    plugin->m_enabledPlugins = {"firstplug", "stdplug"};
    std::vector<std::wstring> ticked;
    runDialog(
        [&](DevCustomisation& dialog) {
            // Called without a click, so the event carries an empty button pointer.
            dialog.onRestorePlugins(EventArg<XUL::Button>(SmartPtr<XUL::Button>()));
            // Only plug-ins with a box are seen here, and so "hiddenplug" does not appear in the
            // result.
            for (const auto& [name, box] : dialog.pluginBoxes)
                if (box->isChecked())
                    ticked.push_back(name);
        },
        IDCANCEL);
    EXPECT_EQ(ticked, std::vector<std::wstring>{L"laterplug"});
}

// The list stays exactly as it was: "laterplug" is still there although it was unticked, and
// "hiddenplug", which OK would have added, is not.
TEST_F(CustomisationPlugins, CancelLeavesTheList) {
    runHost("DevProp");
    plugin->m_enabledPlugins = {"laterplug"};
    runDialog(
        [&](DevCustomisation& dialog) {
            dialog.pluginBoxes.at(L"laterplug")->setChecked(false);
            dialog.onPluginToggled(
                EventArg<XUL::Toggle>(SmartPtr<XUL::Toggle>(dialog.pluginBoxes.at(L"laterplug"))));
        },
        IDCANCEL);
    EXPECT_EQ(plugin->m_enabledPlugins, std::list<std::string>{"laterplug"});
}

// The PDF item depends on the plug-in's box throughout: shown at first, hidden when the box is
// cleared, shown again when it is ticked. Clearing it while PDF is the chosen PDL also moves the
// model to "PCLXL".
TEST_F(CustomisationPlugins, SwitchingOffTheLastPdfPluginWhilePdfIsChosenFallsBackToPclxl) {
    runHost("DevProp", [](UIHost& h) {
        // With "2" the driver does not offer PDF by itself, which leaves "pdfplug" as the one
        // source of it.
        h.getConfig()["orvelle.driver.PDFSupport"] = "2";
        h.model()->toPropManager()["OutputPDL"] = "PDF";
    });
    plugin->m_enabledPlugins = {"pdfplug"};
    // Each flag starts at the opposite of what is expected, so a step that did not run would fail.
    bool offeredAtFirst = true, offeredAfterOff = true, offeredAgain = false;
    std::string pdlAfterOff;
    runDialog(
        [&](DevCustomisation& dialog) {
            SmartPtr<XUL::DefaultListData> items(
                SmartPtr<XUL::ComboBox>(dialogGui()->findComponent(L"OutputPDL"))->getData());
            // Looks the item up again on each call, so it reports the list as it stands after each
            // toggle.
            const auto pdfOffered = [&] { return !items->at(items->getIndex(L"PDF")).isHidden(); };
            offeredAtFirst = pdfOffered();
            SmartPtr<XUL::CheckBox> box = dialog.pluginBoxes.at(L"pdfplug");
            box->setChecked(false);
            dialog.onPluginToggled(EventArg<XUL::Toggle>(SmartPtr<XUL::Toggle>(box)));
            offeredAfterOff = pdfOffered();
            // Read at once, because Cancel will put the model's PDL back.
            pdlAfterOff = modelValue("OutputPDL");
            box->setChecked(true);
            dialog.onPluginToggled(EventArg<XUL::Toggle>(SmartPtr<XUL::Toggle>(box)));
            offeredAgain = pdfOffered();
        },
        IDCANCEL);
    EXPECT_TRUE(offeredAtFirst);
    EXPECT_FALSE(offeredAfterOff);
    EXPECT_EQ(pdlAfterOff, "PCLXL");
    EXPECT_TRUE(offeredAgain);
}

// A document with one "plugins" panel: outside "PDC" no box is placed, yet OK still writes
// what the plug-in model holds "True"; in "PDC" the boxes go there with the driver
// customisation's labels, and "imagequality" is unticked and disabled for the generic model.
TEST_F(CustomisationPlugins, ASinglePluginsPanelShowsBoxesOnlyInPdc) {
    // Both files must be in place before the first runHost, and they serve every host started in
    // this test.
    useSinglePluginsPanel();
    writeLabelledPlugins();
    runHost("DevProp");
    plugin->m_enabledPlugins = {"laterplug"};
    // The placeholder makes the check for an empty panel fail if the dialog did not run.
    std::vector<std::wstring> placed{L"(not run)"};
    runDialog([&](DevCustomisation&) { placed = boxesIn(L"plugins"); }, IDOK);
    EXPECT_TRUE(placed.empty());
    // The list comes from the plug-in model and not from boxes: "laterplug" was enabled beforehand
    // and "hiddenplug" starts at "True", and both are written without a box being placed.
    EXPECT_EQ(plugin->m_enabledPlugins, (std::list<std::string>{"hiddenplug", "laterplug"}));

    // The generic model unticks and disables "imagequality"; another model leaves it enabled.
    const struct {
        const char* model;
        bool imageQualityEnabled;
    } cases[] = {{"Universal", false}, {"KESTROVA VELORA6520C", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        runHost("PDC", [&](UIHost& h) { h.model()->toPropManager()["ModelSelection"] = c.model; });
        std::map<std::wstring, std::wstring> labels;
        // Both start at the opposite of what a row expects, so values left untouched are noticed.
        bool imageQualityTicked = true, imageQualityEnabled = !c.imageQualityEnabled;
        runDialog(
            [&](DevCustomisation& dialog) {
                // at() throws for a box that stands in the panel but is missing from the dialog's
                // map, so the two have to agree.
                for (const std::wstring& id : boxesIn(L"plugins"))
                    labels[id] = dialog.pluginBoxes.at(id)->getLabel();
                SmartPtr<XUL::CheckBox> quality = dialog.pluginBoxes.at(L"imagequality");
                imageQualityTicked = quality->isChecked();
                imageQualityEnabled = quality->isEnabled();
            },
            IDCANCEL);
        // A missing box would read as an empty label here and fail. "firstplug" has no localised
        // name and no label from the driver customisation, so its own name is shown.
        EXPECT_EQ(labels[L"effect"], L"$IDS_DLG_EFFECT;");
        EXPECT_EQ(labels[L"imagequality"], L"$IDS_DLG_IMAGEQUALITY;");
        EXPECT_EQ(labels[L"firstplug"], L"firstplug");
        // count() is used because indexing would add the missing id to the map.
        EXPECT_EQ(labels.count(L"stdplug"), 0u) << "a standard plug-in has no place in the one panel";
        EXPECT_EQ(imageQualityEnabled, c.imageQualityEnabled);
        if (!c.imageQualityEnabled) {
            EXPECT_FALSE(imageQualityTicked);
        }
    }
}

// A real plug-in library that hears the switch: OK leaves it told "Plugin.Disabled"; Cancel
// tells it "Plugin.Enabled" again, so that its own state agrees with the kept list.
TEST_F(CustomisationPlugins, APluginToldOfASwitchHearsItsKeptStateOnCancel) {
    // Written once for both rows, ahead of the loop that starts the hosts.
    writeCallbackPlugin();
    const struct {
        int button;
        const char* heard;
        std::list<std::string> enabled;
    } cases[] = {{IDOK, "Plugin.Disabled", {"hiddenplug"}},
                 {IDCANCEL, "Plugin.Disabled Plugin.Enabled", {"callbackplug"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        runHost("DevProp");
        plugin->m_enabledPlugins = {"callbackplug"};
        // Shows that starting the host tells the plug-in nothing, so what is heard later comes
        // from the dialog.
        ASSERT_EQ(notified("callbackplug"), "");
        runDialog(
            [&](DevCustomisation& dialog) {
                SmartPtr<XUL::CheckBox> box = dialog.pluginBoxes.at(L"callbackplug");
                ASSERT_TRUE(box->isChecked());
                // Sends the first message. What follows depends on the button: OK adds nothing to
                // "Plugin.Disabled", and Cancel adds "Plugin.Enabled" after it.
                box->setChecked(false);
                dialog.onPluginToggled(EventArg<XUL::Toggle>(SmartPtr<XUL::Toggle>(box)));
            },
            c.button);
        // The messages are collected in order with a blank between them, so the comparison checks
        // their sequence and that none was repeated.
        EXPECT_EQ(notified("callbackplug"), c.heard);
        // OK drops "callbackplug" and writes "hiddenplug", which starts at "True". Cancel keeps
        // the list given before the dialog opened.
        EXPECT_EQ(plugin->m_enabledPlugins, c.enabled);
    }
}

} // namespace
