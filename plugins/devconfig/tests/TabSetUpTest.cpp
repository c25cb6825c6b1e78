// The device settings tab as the device property sheet shows it on the Win32 peers: the controls
// a product leaves out, the LCF paper-size group, the user's rights, the download-service button,
// the retrieval controls, the first display of a new printer and the restore-defaults button.
#include "tests/fixture/DevConfigFixture.h"

#include "model/ModelEnableTable.h"
#include "qvplatform/Groups.h"
#include "qvplatform/Spooler.h"
#include "sdk/tests/support/StoreText.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/statics/Label.h"
#include "ui/components/statics/StaticImage.h"

#include <gtest/gtest.h>

#include <winspool.h>

#include <algorithm>
#include <map>
#include <optional>

using namespace Qvist;

namespace {

// Every model family switch of the configuration on.
void enableAllModels(UIHost& host) {
    for (const ModelEnableRow& row : modelEnableTable())
        host.getConfig()[row.key] = true;
}

class TabSetUp : public QvTesting::DevConfigFixture {
protected:
    bool shown(const wchar_t* id) { return control(id)->isVisible(); }
    bool enabled(const wchar_t* id) { return control(id)->isEnabled(); }
    // The printer moves to another port.
    static void movePrinter(const wchar_t* port) {
        QvPlatform::Spooler::removePrinter(L"Office");
        addPrinter(L"Office", port);
    }
    std::wstring selectedModel() {
        SmartPtr<XUL::DefaultListData> list(control<XUL::ComboBox>(L"ModelNumber")->getData());
        return list->at(list->selectedIndex()).getId();
    }
};

TEST_F(TabSetUp, APelProductHasNoExternalFeederInserterDuplexerOrHardDisk) {
    const wchar_t* const absent[] = {L"lbl_elcf",
                                     L"ExternalLCF",
                                     L"InserterUnit",
                                     L"AutoDuplexingUnit",
                                     L"Harddisk",
                                     L"spc_LCF_PaperSize_LomarisLCF1",
                                     L"spc_LCF_PaperSize_LomarisLCF2"};
    runHost("DevProp", [](UIHost& h) {
        h.model()->toPropManager()["Product"] = "PEL";
        // Whatever the model family says.
        h.model()->toPropManager()["ModelSelection"] = "Lomaris";
        h.model()->toPropManager()["Drawers"] = "Drawer1_LCF";
    });
    for (const wchar_t* id : absent) {
        SCOPED_TRACE(narrow(id));
        EXPECT_FALSE(shown(id));
        EXPECT_FALSE(plugin->m_widgets.count(narrow(id)));
    }
    EXPECT_TRUE(shown(L"spc_LCF_PaperSize"));
    EXPECT_EQ(modelValue("Product"), "PEL");
    // On the sheet the windows follow.
    runSheet([&](HWND) {
        EXPECT_FALSE(IsWindowVisible(windowOf(*control(L"Harddisk"))));
        EXPECT_TRUE(IsWindowVisible(windowOf(*control(L"spc_LCF_PaperSize"))));
    });
}

TEST_F(TabSetUp, OneLcfPaperSizeGroupIsShownByModelFamilyAndDrawers) {
    struct Case {
        const char* selection;
        const char* drawers;
        const wchar_t* group;
    };
    const Case cases[] = {
        {"Lomaris", "Drawer1_LCF", L"spc_LCF_PaperSize_LomarisLCF1"},
        {"Lomaris", "Drawer1_2_LCF", L"spc_LCF_PaperSize_LomarisLCF2"},
        {"Lomaris", "Drawer1_Drawer2", L"spc_LCF_PaperSize"},
        {"Mervale", "Drawer1_2_LCF", L"spc_LCF_PaperSize"},
        {"Universal", "Drawer1_LCF", L"spc_LCF_PaperSize"},
    };
    const wchar_t* const groups[] = {L"spc_LCF_PaperSize", L"spc_LCF_PaperSize_LomarisLCF1",
                                     L"spc_LCF_PaperSize_LomarisLCF2"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.selection) + " " + c.drawers);
        runHost("DevProp", [&](UIHost& h) {
            // A printer set up before, so that the first display's model choice does not run.
            h.model()->toPropManager()["ModelNumber"] = "EX-VQ 2030";
            h.model()->toPropManager()["ModelSelection"] = c.selection;
            h.model()->toPropManager()["Drawers"] = c.drawers;
        });
        for (const wchar_t* group : groups)
            EXPECT_EQ(shown(group), std::wstring(group) == c.group) << narrow(group);
        EXPECT_TRUE(plugin->m_widgets.count("ExternalLCF"));
    }
}

TEST_F(TabSetUp, AUserWithoutRightsOnThePrinterGetsEveryKeptControlDisabledButTheVersionButton) {
    // Whether the user may administer the printer (the sheet's "DevProp") or the machine ("PDC").
    struct Case {
        const char* mode;
        uint32_t printerRights;
        bool administrator;
        bool enabled;
    };
    const Case cases[] = {
        {"DevProp", PRINTER_ALL_ACCESS, false, true},
        {"DevProp", PRINTER_ACCESS_USE, true, false},
        {"PDC", PRINTER_ACCESS_USE, true, true},
        {"PDC", PRINTER_ALL_ACCESS, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.enabled ? " with rights" : " without rights"));
        QvPlatform::Spooler::setAccess(L"Office", c.printerRights);
        QvPlatform::Groups::setAdministrator(c.administrator ? QvPlatform::Groups::Administrator::Effective
                                                             : QvPlatform::Groups::Administrator::None);
        runHost(c.mode);
        EXPECT_EQ(plugin->m_userIsAdmin, c.enabled);
        ASSERT_EQ(plugin->m_widgets.size(), 14u);
        // On a network port with a device that answers every user the retrieval controls also
        // follow the rights alone.
        for (const auto& [key, widget] : plugin->m_widgets)
            EXPECT_EQ(widget->isEnabled(), c.enabled) << key;
        EXPECT_TRUE(enabled(L"btn_DevStVersion"));
    }
}

// The user paper type button, shown only where the configuration supports the types, follows the
// device's support of them whenever the model says so.
TEST_F(TabSetUp, TheUserPaperTypeButtonFollowsTheDevicesSupport) {
    runHost("DevProp");
    EXPECT_FALSE(shown(L"btn_DevStUserPaperTypeSettings"));
    EXPECT_FALSE(plugin->m_widgets.count("UserPaperTypeSettings"));
    runHost("DevProp", [](UIHost& h) { h.getConfig()["orvelle.usertypesetting.support"] = "true"; });
    EXPECT_TRUE(shown(L"btn_DevStUserPaperTypeSettings"));
    for (const char* support : {"True", "False", "True"}) {
        SmartPtr<State::Transition> change(new State::Transition("CvNModel", PropertyValue(support)));
        host->doTransition(change, false, false);
        EXPECT_EQ(enabled(L"btn_DevStUserPaperTypeSettings"), std::string(support) == "True") << support;
    }
}

TEST_F(TabSetUp, ADisabledControlIsADisabledWindowOnTheSheet) {
    QvPlatform::Spooler::setAccess(L"Office", PRINTER_ACCESS_USE);
    runHost("DevProp");
    runSheet([&](HWND) {
        for (const wchar_t* id : {L"ModelNumber", L"Harddisk", L"btn_DevStRestoreDefaults", L"btn_UpdateNow"})
            EXPECT_FALSE(IsWindowEnabled(windowOf(*control(id)))) << narrow(id);
        EXPECT_TRUE(IsWindowEnabled(windowOf(*control(L"btn_DevStVersion"))));
    });
}

TEST_F(TabSetUp, TheDownloadServiceButtonFollowsTheModeAndTheConfiguration) {
    struct Case {
        const char* mode;
        std::optional<const char*> download;
        bool visible, enabled, kept;
    };
    const Case cases[] = {
        {"DevProp", std::nullopt, false, true, false},
        {"DevProp", "0", false, true, false},
        {"DevProp", "1", true, true, true},
        {"DevProp", "2", true, true, true},
        // Disabled, not hidden, and outside the rights' reach.
        {"PDC", "1", true, false, false},
        {"PDC", std::nullopt, true, false, false},
    };
    QvPlatform::Groups::setAdministrator(QvPlatform::Groups::Administrator::Effective);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.download.value_or("(absent)"));
        runHost(c.mode, [&](UIHost& h) {
            if (c.download)
                h.getConfig()["orvelle.fennick.download"] = *c.download;
        });
        EXPECT_EQ(shown(L"btn_Fennick"), c.visible);
        EXPECT_EQ(enabled(L"btn_Fennick"), c.enabled);
        EXPECT_EQ(plugin->m_widgets.count("Fennick"), c.kept ? 1u : 0u);
    }
}

TEST_F(TabSetUp, TheDownloadServiceServerIsReadOnceFromThePrintersData) {
    runHost("DevProp", [](UIHost& h) {
        h.getConfig()["orvelle.fennick.download"] = "1";
        PrinterRegistry(L"Office", L"FennickUri").setValue(std::wstring(L"http://127.0.0.1:8080/svc"));
        PrinterRegistry(L"Office", L"FennickName").setValue(std::wstring(L"Local service"));
        h.model()->toPropManager()["orvelle.printer.name"] = "Office";
    });
    EXPECT_EQ(plugin->m_fennickName, L"Local service");
    EXPECT_EQ(modelValue("FennickName"), "Local service");
    // The first display's restore cleared the address again.
    EXPECT_EQ(plugin->m_fennickUri, L"");
    EXPECT_EQ(config("FennickUri"), "");
}

TEST_F(TabSetUp, TheRetrievalControlsFollowThePortTheRightsAndTheDevice) {
    struct Case {
        const wchar_t* port;
        uint32_t rights;
        const char* snmpForAll;
        const char* modelNumber;
        bool updateNow, updateAutomatically;
        const char* region;
    };
    const Case cases[] = {
        {L"IP_10.0.0.5", PRINTER_ALL_ACCESS, "True", "Universal", true, true, "europe"},
        {L"IP_10.0.0.5", PRINTER_ALL_ACCESS, "False", "Universal", false, false, "europe"},
        {L"IP_10.0.0.5", PRINTER_ALL_ACCESS, "True", "RQX", false, false, "europe"},
        {L"IP_10.0.0.5", PRINTER_ACCESS_USE, "True", "Universal", false, false, "europe"},
        // A local port has nothing to retrieve from and no region.
        {L"LPT1:", PRINTER_ALL_ACCESS, "True", "Universal", false, false, "invalid"},
        {L"FILE:", PRINTER_ALL_ACCESS, "True", "Universal", false, false, "invalid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(c.port) + " " + c.snmpForAll + " " + c.modelNumber +
                     (c.rights == PRINTER_ALL_ACCESS ? " admin" : " user"));
        runHost("DevProp");
        plugin->m_userIsAdmin = c.rights == PRINTER_ALL_ACCESS;
        plugin->applyAdminRights();
        movePrinter(c.port);
        modelValues()["SNMPForAll"] = c.snmpForAll;
        modelValues()["ModelNumber"] = c.modelNumber;
        modelValues()["MFPRegion"] = "europe";
        plugin->updateRetrievalControls();
        EXPECT_EQ(enabled(L"btn_UpdateNow"), c.updateNow);
        EXPECT_EQ(enabled(L"UpdateAutomatically"), c.updateAutomatically);
        EXPECT_EQ(modelValue("MFPRegion"), c.region);
        movePrinter(L"IP_10.0.0.5");
    }
}

TEST_F(TabSetUp, TheCustomisationLeavesTheRetrievalControlsAlone) {
    QvPlatform::Groups::setAdministrator(QvPlatform::Groups::Administrator::None);
    runHost("PDC");
    movePrinter(L"LPT1:");
    modelValues()["MFPRegion"] = "europe";
    plugin->updateRetrievalControls();
    EXPECT_EQ(modelValue("MFPRegion"), "europe");
    EXPECT_FALSE(enabled(L"btn_UpdateNow"));
}

TEST_F(TabSetUp, TheFirstDisplayOfANewPrinterStartsFromTheGenericModelAndTheShipmentsPaper) {
    // The shipment, and the paper size every drawer gets.
    const std::pair<const char*, const char*> cases[] = {
        {"USA", "Letter"}, {"Japan", "A4"}, {"International", "A4"}};
    const char* const drawers[] = {"Drawer1_PaperSize", "Drawer2_PaperSize", "Drawer3_PaperSize",
                                   "Drawer4_PaperSize", "LCF_PaperSize",     "ExternalLCF_PaperSize"};
    for (const auto& [culture, size] : cases) {
        SCOPED_TRACE(culture);
        runHost("DevProp", [&](UIHost& h) {
            enableAllModels(h);
            h.model()->toPropManager()["ModelNumber"] = "0";
            h.model()->toPropManager()["ShipmentCulture"] = culture;
            h.model()->toPropManager()["FennickAutoUpgrade"] = "True";
        });
        EXPECT_EQ(selectedModel(), L"Universal");
        for (const char* drawer : drawers)
            EXPECT_EQ(modelValue(drawer), size) << drawer;
        EXPECT_EQ(modelValue("DrawersInitFlag"), "True");
        // The restore ran before the tab's features were listed: only the download-service values.
        EXPECT_EQ(modelValue("FennickAutoUpgrade"), "False");
        EXPECT_EQ(modelValue("WaitForFennickDownload"), "False");
        EXPECT_EQ(plugin->m_tabFeatures.size(), 13u);
    }
}

TEST_F(TabSetUp, APrinterSetUpBeforeKeepsItsDrawersAndTheFeaturesAreListedOnce) {
    runHost("DevProp", [](UIHost& h) {
        enableAllModels(h);
        h.model()->toPropManager()["ModelNumber"] = "EX-VQ 2030";
        h.model()->toPropManager()["Drawer1_PaperSize"] = "Letter";
    });
    EXPECT_EQ(modelValue("Drawer1_PaperSize"), "Letter");
    EXPECT_NE(modelValue("DrawersInitFlag"), "True");
    const std::vector<std::string> features = plugin->m_tabFeatures;
    ASSERT_EQ(features.size(), 13u);
    EXPECT_EQ(features.front(), "ModelNumber");
    EXPECT_EQ(features.back(), "UserAuthenticationType");
    plugin->onTabPanelShown(EventArg<XUL::Visible>(host->getGUI()->getRoot()));
    EXPECT_EQ(plugin->m_tabFeatures, features);
}

TEST_F(TabSetUp, WithoutAGenericModelTheFirstDisplayChoosesNoModel) {
    runHost("DevProp", [](UIHost& h) { enableAllModels(h); });
    SmartPtr<XUL::DefaultListData> list(control<XUL::ComboBox>(L"ModelNumber")->getData());
    list->remove(0); // "Universal"
    list->setSelectedIndex(3);
    modelValues()["ModelNumber"] = "0";
    // As on the plug-in's first display, before the tab's features are listed.
    plugin->m_tabFeatures.clear();
    plugin->onTabPanelShown(EventArg<XUL::Visible>(host->getGUI()->getRoot()));
    EXPECT_EQ(list->selectedIndex(), 3u);
    EXPECT_EQ(modelValue("ModelNumber"), "0");
    EXPECT_EQ(log->count("no \"Universal\" model"), 1u) << log->text();
    EXPECT_EQ(modelValue("DrawersInitFlag"), "True");
}

// The device picture shows the printer as it is fitted: the body of the family, the drawers the
// fitting has, each labelled with the short name of its paper, and the empty layer for those it
// lacks; the picture on the sheet, once its deferred redraws ran, draws the fitted drawers.
TEST_F(TabSetUp, TheDevicePictureShowsTheFittedDrawers) {
    struct Drawer {
        const char* name;
        const char* size;
        const wchar_t* shortName;
    };
    // The colour in which the base package draws Mervale HIGH2's own drawers.
    constexpr uint32_t kHigh2Drawer = 0x9090C0;
    const Drawer drawers[] = {{"Drawer1", "A4", L"A4"},
                              {"Drawer2", "Letter", L"LTR"},
                              {"Drawer3", "A3", L"A3"},
                              {"Drawer4", "Legal", L"LGL"}};
    const std::pair<const char*, size_t> fittings[] = {{"Drawer1_2_3_4", 4}, {"Drawer1_2", 2}};
    std::vector<int> drawnDrawerPixels;
    for (const auto& [fitting, fitted] : fittings) {
        SCOPED_TRACE(fitting);
        runHost("DevProp", [&](UIHost& h) {
            PropertyManager& values = h.model()->toPropManager();
            values["ModelNumber"] = "EX-VQ 2030";
            values["ModelSelection"] = "Mervale";
            values["MervaleModel"] = "HIGH2";
            values["Drawers"] = fitting;
            values["DrawersInitFlag"] = "True";
            for (const Drawer& d : drawers)
                values[std::string(d.name) + "_PaperSize"] = d.size;
        });
        auto picture = [&](const std::string& file) {
            return host->getToolkit()->loadImage(widen("chrome://base/content/bitmaps/" + file));
        };
        auto shownOn = [&](const std::string& id) {
            return control<XUL::StaticImage>(widen(id).c_str())->getImage();
        };
        runSheet([&](HWND) {
            EXPECT_TRUE(IsWindowVisible(windowOf(*control(L"mfp_bitmap_stack"))));
            EXPECT_EQ(shownOn("img_MFP"), picture("mfp_body_Mervale_HIGH2.bmp"));
            for (size_t i = 0; i < std::size(drawers); ++i) {
                const Drawer& d = drawers[i];
                const bool isFitted = i < fitted;
                const std::string layer = "img_D" + std::to_string(i + 1);
                EXPECT_EQ(shownOn(layer),
                          picture(isFitted ? "mfp_drawer_" + std::string(d.name) + "_HIGH2.bmp" : "red.bmp"))
                    << layer;
                const std::wstring label = widen("lbl_" + std::string(d.name) + "_PaperSize");
                EXPECT_EQ(control<XUL::Label>(label.c_str())->getLabel(), isFitted ? d.shortName : L"")
                    << d.name;
            }
            // Every paper-size label lies on the picture, a drawer's on the drawer's band (12
            // pixels from 60 down for the first).
            RECT stack{};
            GetWindowRect(windowOf(*control(L"mfp_bitmap_stack")), &stack);
            for (const wchar_t* id :
                 {L"lbl_Drawer1_PaperSize", L"lbl_Drawer2_PaperSize", L"lbl_Drawer3_PaperSize",
                  L"lbl_Drawer4_PaperSize", L"lbl_LCF_PaperSize", L"lbl_ExternalLCF_PaperSize"}) {
                SCOPED_TRACE(narrow(id));
                RECT r{};
                GetWindowRect(windowOf(*control(id)), &r);
                EXPECT_TRUE(r.left >= stack.left && r.top >= stack.top && r.right <= stack.right &&
                            r.bottom <= stack.bottom && r.right > r.left && r.bottom > r.top);
            }
            for (size_t i = 0; i < std::size(drawers); ++i) {
                RECT r{};
                GetWindowRect(
                    windowOf(*control(widen("lbl_" + std::string(drawers[i].name) + "_PaperSize").c_str())),
                    &r);
                EXPECT_EQ(r.top - stack.top, 60 + 12 * static_cast<LONG>(i)) << drawers[i].name;
            }
            QvPlatform::Windows::pump();
            const QvPlatform::Gdi::Picture shot =
                QvPlatform::Gdi::renderWindow(windowOf(*control(L"mfp_bitmap_stack")));
            drawnDrawerPixels.push_back(
                static_cast<int>(std::count(shot.pixels.begin(), shot.pixels.end(), kHigh2Drawer)));
        });
    }
    ASSERT_EQ(drawnDrawerPixels.size(), 2u);
    EXPECT_GT(drawnDrawerPixels[0], drawnDrawerPixels[1]);
    EXPECT_GT(drawnDrawerPixels[1], 500);
}

class RestoreDefaults : public TabSetUp {
protected:
    // A printer set up before, its tab's features away from their defaults.
    void runChanged(const std::function<void(UIHost&)>& more = {}) {
        runHost("DevProp", [&](UIHost& h) {
            enableAllModels(h);
            PropertyManager& v = h.model()->toPropManager();
            v["ModelNumber"] = "EX-VQ 2030";
            v["Drawers"] = "Drawer1_2_Drawer3_4";
            v["AutoDuplexingUnit"] = "True";
            v["UpdateAutomatically"] = "False";
            v["FennickAutoUpgrade"] = "True";
            if (more)
                more(h);
        });
    }
    void restore() {
        plugin->onRestoreDefaults(EventArg<XUL::Button>(control<XUL::Button>(L"btn_DevStRestoreDefaults")));
    }
    // The package with its defaults document replaced, or taken out for a null text.
    void replaceDefaultsDocument(const char* text) {
        QvTesting::writeToPackage(kPackage, {{"devicesettings.xml", text}});
    }
};

TEST_F(RestoreDefaults, TheDocumentsDefaultsReturnTheModelFirstAndTheDownloadServiceOff) {
    runChanged();
    restore();
    EXPECT_EQ(modelValue("ModelNumber"), "Universal");
    EXPECT_EQ(modelValue("Drawers"), "Drawer1");
    EXPECT_EQ(modelValue("AutoDuplexingUnit"), "False");
    EXPECT_EQ(modelValue("UpdateAutomatically"), "True");
    EXPECT_EQ(modelValue("FennickAutoUpgrade"), "False");
    EXPECT_EQ(modelValue("WaitForFennickDownload"), "False");
    EXPECT_TRUE(plugin->m_fennickUri.empty());
    // The model's check boxes follow.
    EXPECT_TRUE(control<XUL::CheckBox>(L"UpdateAutomatically")->isChecked());
    EXPECT_FALSE(control<XUL::CheckBox>(L"AutoDuplexingUnit")->isChecked());
}

TEST_F(RestoreDefaults, ADeviceWithoutSnmpForAllKeepsAutomaticUpdateOff) {
    runChanged([](UIHost& h) { h.model()->toPropManager()["SNMPForAll"] = "False"; });
    restore();
    EXPECT_EQ(modelValue("UpdateAutomatically"), "False");
    EXPECT_EQ(modelValue("Drawers"), "Drawer1");
}

TEST_F(RestoreDefaults, ACustomisedDriverTakesItsDefaultsFromTheCustomisationNotTheDocument) {
    runChanged([](UIHost& h) { h.model()->toPropManager()["XMLCustomisation"] = "true"; });
    restore();
    EXPECT_EQ(modelValue("ModelNumber"), "EX-VQ 2030");
    EXPECT_EQ(modelValue("Drawers"), "Drawer1_2_Drawer3_4");
    EXPECT_EQ(modelValue("FennickAutoUpgrade"), "False");
}

TEST_F(RestoreDefaults, ADocumentThatCannotBeReadChangesNothingItWouldHaveSet) {
    // The document's text, or none for a package without it.
    const std::optional<const char*> cases[] = {"<QvPropertyManager><Item id=", "not a document", nullptr};
    for (const std::optional<const char*>& text : cases) {
        SCOPED_TRACE(text && *text ? *text : "(missing)");
        replaceDefaultsDocument(text.value_or(nullptr));
        runChanged();
        log->clear();
        restore();
        EXPECT_EQ(modelValue("ModelNumber"), "EX-VQ 2030");
        EXPECT_EQ(modelValue("Drawers"), "Drawer1_2_Drawer3_4");
        EXPECT_EQ(modelValue("FennickAutoUpgrade"), "False");
        EXPECT_EQ(log->count("Device settings tab"), 1u) << log->text();
    }
}

} // namespace

namespace {

// A picture of the tab as an administrator of a network printer sees it, for people to look at.
TEST_F(TabSetUp, APictureOfTheTab) {
    runHost("DevProp", [](UIHost& h) {
        enableAllModels(h);
        h.getConfig()["orvelle.fennick.download"] = "1";
        h.model()->toPropManager()["ModelNumber"] = "0";
    });
    runSheet([&](HWND sheetWindow) {
        EXPECT_TRUE(IsWindowVisible(windowOf(*control(L"ModelNumber"))));
        picture(sheetWindow, "DeviceSettingsTab", "devprop");
    });
}

} // namespace
