// The device settings tab's option retrieval against the fixture device on the real snmpd: Update
// now behind its progress dialog on the Win32 peers, Cancel while the device is slow, a silent
// device and the network search offer, a device that stops answering on the way, and the option
// handlers' decisions.
#include "tests/fixture/DeviceAgentFixture.h"

#include "DevCustomisation.h"
#include "DeviceOptionRetrieval.h"
#include "RetrieveSettings.h"
#include "SNMPException.h"

#include "ui/components/dialogs/SubDialog.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <list>
#include <map>
#include <string>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

// The address under which the GUI keeps the progress dialog's document. Tests look it up both to
// reach the dialog and to check that there is none.
const wchar_t kProgressDialog[] = L"chrome://devicesettings/content/dlg_retrieveSettings.xul";

// Drives the tab as a user would: runDevice() prepares the host and sheet, clickUpdateNow() runs
// the sheet's loop with a scripted user, and the model is then compared with the settings of the
// fixture device.
class Retrieval : public QvTesting::DeviceAgentFixture {
protected:
    // The features the fixture device gives, by feature.
    static std::map<std::string, std::string> deviceSettings() {
        // Keyed by feature, so if two rows name the same feature the later one wins. Rows without
        // a feature are objects that end up in no setting, and they are skipped.
        std::map<std::string, std::string> settings;
        for (const QvTesting::FixtureObject& row : QvTesting::fixtureDeviceObjects())
            if (row.feature)
                settings[row.feature] = row.setting;
        // Assigned after the loop, so these three values replace anything the object table gave
        // for the same features.
        settings["ModelSelection"] = "EX-KELVARN";
        settings["Harddisk"] = "True";
        return settings;
    }
    // Uses EXPECT and streams the feature's name, so one run lists each feature that differs
    // instead of stopping at the first.
    void expectDeviceSettings() {
        for (const auto& [feature, value] : deviceSettings())
            EXPECT_EQ(modelValue(feature), value) << feature;
    }
    // Null while the dialog is not up, because the lookup then finds no GUI and a null root is
    // wrapped. Callers run it at each loop turn and have to test the result before using it.
    SmartPtr<XUL::SubDialog> progressDialog() {
        SmartPtr<XUL::GUI> gui = host->getGUI()->findSubDialog(kProgressDialog);
        return SmartPtr<XUL::SubDialog>(gui ? gui->getRoot() : SmartPtr<XUL::Visible>());
    }
    // Clicks the tab's Update now button, then lets `during` look at each turn of the progress
    // dialog's loop until the sheet is back, and cancels the sheet.
    void clickUpdateNow(const std::function<void(const Win::LoopTurn&)>& during = {}) {
        // The window of the first turn is taken as the sheet's. Later turns are told apart by
        // comparing with it: another window means that a dialog or message box is running, the
        // same window means that the sheet is back.
        HWND sheetWindow = nullptr;
        bool clicked = false;
        Win::installScriptedUser([&](const Win::LoopTurn& turn) {
            if (!clicked) {
                // Set before the click, so that a turn arriving while the click is still being
                // handled goes on to the branches below and does not click a second time.
                clicked = true;
                sheetWindow = turn.window;
                Win::click(windowOf(*control(L"btn_UpdateNow")));
                return;
            }
            // Turns of message boxes come here as well as those of the progress dialog, so a test
            // that expects a box has to answer it in `during`. Without `during`, these windows are
            // left to end by themselves.
            if (turn.window != sheetWindow) {
                if (during)
                    during(turn);
                return;
            }
            // Reached once the sheet's own loop turns again after the click, which means that the
            // modal work is over. Cancelling ends sheet.run() below.
            Win::pressSheetButton(turn.window, IDCANCEL);
        });
        sheet.run();
    }
};

TEST_F(Retrieval, UpdateNowAppliesTheModelIdentificationFirstThenEveryOptionTheDeviceReports) {
    runDevice();
    Win::Spy spy;
    // The spy has to watch before the sheet runs, since the PSM_CHANGED checked at the end is sent
    // during the run.
    spy.watchAll();
    bool dialogSeen = false;
    bool identifiedBeforeOptions = false;
    clickUpdateNow([&](const Win::LoopTurn& turn) {
        // The dialog counts as seen when a turn belongs to its own window, which shows that its
        // loop really ran and not merely that its document was loaded.
        if (SmartPtr<XUL::SubDialog> dialog = progressDialog())
            dialogSeen = dialogSeen || turn.window == windowOf(*dialog);
        // Latches on a turn where the model number is already the device's while the hole punch is
        // not yet _2Holes. If both came in with one transition, no turn could show this state and
        // the flag would stay false.
        identifiedBeforeOptions =
            identifiedBeforeOptions ||
            (modelValue("ModelNumber") == "EX-KELVARN 7010" && modelValue("HolePunchUnit") != "_2Holes");
    });
    EXPECT_TRUE(dialogSeen);
    EXPECT_TRUE(identifiedBeforeOptions);
    expectDeviceSettings();
    // The flag tells of failure, so "False" is the mark of a retrieval that ran through.
    EXPECT_EQ(modelValue("SNMPRetrievalFailed"), "False");
    EXPECT_EQ(modelValue("PortConnection"), "TCPIP");
    EXPECT_EQ(modelValue("DrawersInitFlag"), "True");
    // PSM_CHANGED is how a property sheet page tells its sheet that something was edited, which
    // enables Apply. Its presence shows that the retrieved values count as a change of the page.
    EXPECT_FALSE(spy.records({PSM_CHANGED}).empty());
    // Both update controls are the user's again.
    EXPECT_TRUE(control(L"btn_UpdateNow")->isEnabled());
    EXPECT_TRUE(control(L"UpdateAutomatically")->isEnabled());
}

// The sheet's loop runs `act`, then cancels the sheet.
TEST_F(Retrieval, CancelWhileTheDeviceIsSlowKeepsTheDialogOpenUntilThatQueryEndsAndAppliesOnlyTheModel) {
    runDevice();
    // The slow answers leave the dialog loop turns between the model identification and the end of
    // the retrieval. The script needs those turns to see the new model number and press Cancel in
    // time.
    agent->setDelay(std::chrono::milliseconds(150));
    // A value the test does not expect, so that the 0 checked below can only come from execute()
    // having returned.
    int32_t result = 99;
    bool cancelled = false;
    bool stayedOpen = false;
    HWND sheetWindow = nullptr;
    Win::installScriptedUser([&](const Win::LoopTurn& turn) {
        // The first turn runs the whole retrieval inside this callback. The dialog's loop calls
        // the same callback again before execute() returns, so sheetWindow is set first and sends
        // those nested turns to the code below.
        if (!sheetWindow) {
            sheetWindow = turn.window;
            XUL::RetrieveSettings retrieval(*host, host->getGUI(), true);
            result = retrieval.execute();
            Win::pressSheetButton(sheetWindow, IDCANCEL);
            return;
        }
        SmartPtr<XUL::SubDialog> dialog = progressDialog();
        if (!dialog || turn.window != windowOf(*dialog))
            return;
        // Waiting for the model number puts the cancel after the first transition and before the
        // options. Pressing earlier would leave nothing applied, and the check that the
        // identification is kept would fail.
        if (!cancelled && modelValue("ModelNumber") == "EX-KELVARN 7010") {
            cancelled = true;
            Win::click(windowOf(*dialog->getCancelButton()));
            return;
        }
        // Turns after the cancel belong to the query still under way. stayedOpen is written anew
        // at each of them, so the last look decides. It also starts false, so at least one such
        // turn must come.
        if (cancelled) {
            // The close box does nothing now, and Cancel is greyed.
            stayedOpen = !dialog->isCloseable() && !IsWindowEnabled(windowOf(*dialog->getCancelButton()));
            Win::close(windowOf(*dialog));
        }
    });
    sheet.run();
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(modelValue("ModelNumber"), "EX-KELVARN 7010");
    // The values from before the retrieval: a completed run would have set the hole punch to
    // _2Holes.
    EXPECT_EQ(modelValue("HolePunchUnit"), "None");
    EXPECT_EQ(modelValue("Drawer3_PaperSize"), "A4");
    // Rules out a cancelled run being recorded as a success. Which other value the flag holds is
    // left open.
    EXPECT_NE(modelValue("SNMPRetrievalFailed"), "False");
}

TEST_F(Retrieval, ASilentDeviceMarksTheRetrievalFailedAndOffersTheNetworkSearch) {
    // Whether the user searches, and chooses the printer found.
    const struct {
        bool search;
        bool choose;
        // Each retrieval brings up its own progress dialog, so this is also the number of dialogs
        // counted below. Choosing a found printer starts a second retrieval, while declining
        // either question leaves it at one.
        int retrievals;
    } cases[] = {{false, false, 1}, {true, false, 1}, {true, true, 2}};
    agent->pause();
    // Scales the timeouts down, because each case has to wait until the silent device is given up,
    // and the last case waits twice.
    QvPlatform::setTimeoutScale(0.01);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.search) + std::to_string(c.choose));
        // The script object is shared by the cases, so the calls of the previous pass are dropped
        // before the new answers are set.
        dialogs.script.calls.clear();
        dialogs.script.acceptSearch = c.search;
        dialogs.script.acceptDiscovery = c.choose;
        runDevice();
        int dialogsShown = 0;
        HWND lastDialog = nullptr;
        clickUpdateNow([&](const Win::LoopTurn& turn) {
            // An entry turn counts when its window differs from the last one counted, so further
            // turns of the same dialog add nothing.
            if (turn.entry && turn.window != lastDialog) {
                lastDialog = turn.window;
                ++dialogsShown;
            }
        });
        EXPECT_EQ(dialogsShown, c.retrievals);
        EXPECT_EQ(modelValue("SNMPRetrievalFailed"), "True");
        EXPECT_EQ(modelValue("PortConnection"), "TCPIP");
        // No answer came, so the model number is still the one the model held before.
        EXPECT_EQ(modelValue("ModelNumber"), "EX-VQ 2030");
        std::vector<std::string> asked;
        for (const QvTesting::DeviceDialogCall& call : dialogs.script.calls)
            asked.push_back(call.dialog);
        // The search is offered once per click, not once per failure. In the case {true, true} two
        // retrievals fail, yet the calls are one DevLdpopup followed by one DevLocalDiscovery.
        std::vector<std::string> expected = {"DevLdpopup"};
        if (c.search)
            expected.push_back("DevLocalDiscovery");
        EXPECT_EQ(asked, expected);
        EXPECT_TRUE(control(L"btn_UpdateNow")->isEnabled());
        EXPECT_TRUE(control(L"UpdateAutomatically")->isEnabled());
    }
    agent->resume();
}

TEST_F(Retrieval, AFailedRetrievalOnANetworkPortTakesTheCapabilitiesACustomisationPromises) {
    // With the customisation on, EnableHSP "DefaultOn" gives HSPSupported "True" and
    // EnableDuplexAdjustment "DefaultOff" gives its support "False". With it off, both keep
    // "Initial", the value stored beforehand so that an untouched feature can be recognised.
    const struct {
        const char* customisation;
        const char* hsp;
        const char* duplexAdjustment;
    } cases[] = {{"true", "True", "False"}, {"false", "Initial", "Initial"}};
    agent->pause();
    QvPlatform::setTimeoutScale(0.01);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.customisation);
        runDevice([&](UIHost& h) {
            PropertyManager& values = h.model()->toPropManager();
            values["XMLCustomisation"] = c.customisation;
            values["EnableHSP"] = "DefaultOn";
            values["EnableDuplexAdjustment"] = "DefaultOff";
            values["HSPSupported"] = "Initial";
            values["EnableDuplexAdjustmentSupport"] = "Initial";
        });
        clickUpdateNow();
        EXPECT_EQ(modelValue("HSPSupported"), c.hsp);
        EXPECT_EQ(modelValue("EnableDuplexAdjustmentSupport"), c.duplexAdjustment);
    }
    agent->resume();
}

TEST_F(Retrieval, ADeviceThatStopsAnsweringKeepsOnlyTheModelIdentification) {
    // Before the model is read, then later on the way.
    for (int answered : {1, 20, 40}) {
        SCOPED_TRACE(answered);
        runDevice();
        // The answer limit is set between stop and start, and the port is read again after each
        // start, so that the queries reach the agent now running. The end of the pass repeats this
        // without the limit of the pass.
        agent->stop();
        agent->stopAfter(answered);
        agent->start();
        UdpAddress::setDefaultPort(agent->port());
        // Shortened around the click alone and put back to 1.0 right after, so the next pass
        // prepares its device with normal timeouts.
        QvPlatform::setTimeoutScale(0.2);
        clickUpdateNow();
        QvPlatform::setTimeoutScale(1.0);
        EXPECT_EQ(modelValue("SNMPRetrievalFailed"), "True");
        EXPECT_EQ(modelValue("HolePunchUnit"), "None");
        EXPECT_EQ(modelValue("Drawer3_PaperSize"), "A4");
        // With 1 answer the retrieval ends before the model is known and EX-VQ 2030 stays. With 20
        // or 40 the identification was applied, but the options above are still the old ones: they
        // are not applied piece by piece as the answers arrive.
        EXPECT_EQ(modelValue("ModelNumber"), answered >= 20 ? "EX-KELVARN 7010" : "EX-VQ 2030");
        agent->stop();
        agent->stopAfter(-1);
        agent->start();
        UdpAddress::setDefaultPort(agent->port());
    }
}

TEST_F(Retrieval, AnRqxModelAsksNothingAndLeavesBothUpdateControlsDisabled) {
    runDevice([](UIHost& h) { h.model()->toPropManager()["ModelNumber"] = "RQX"; });
    // Counted after runDevice(), so requests made while the tab was being prepared do not matter.
    const int before = agent->requests();
    clickUpdateNow();
    EXPECT_EQ(agent->requests(), before);
    // Unlike after a success or a failure, the controls are not handed back to the user for this
    // model.
    EXPECT_FALSE(control(L"btn_UpdateNow")->isEnabled());
    EXPECT_FALSE(control(L"UpdateAutomatically")->isEnabled());
}

TEST_F(Retrieval, APrinterWithoutDeviceAddressGetsTheFallbackWithoutADialog) {
    // The port has to change before runDevice(), which prepares the tab for the printer as it is
    // then.
    movePrinter(L"LPT1:");
    runDevice([](UIHost& h) {
        // Support starts as "True", so the "False" expected at the end shows that the fallback
        // wrote it and that it was not simply left alone.
        h.model()->toPropManager()["EnableAnywhereJob"] = "DefaultOn";
        h.model()->toPropManager()["EnableAnywhereJobSupport"] = "True";
    });
    int32_t result = 99;
    runSheet([&](HWND) {
        XUL::RetrieveSettings retrieval(*host, host->getGUI(), true);
        result = retrieval.execute();
        EXPECT_FALSE(host->getGUI()->findSubDialog(kProgressDialog));
    });
    // The same result as for a cancelled run, so the return value does not tell the two apart. The
    // failed flag in the model does.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(modelValue("SNMPRetrievalFailed"), "True");
    EXPECT_EQ(modelValue("EnableAnywhereJobSupport"), "False");
}

// ---- The handlers, on the test's thread ----

using DirectLink = QvTesting::DirectLink;

// Calls retrieveDeviceOptions() directly through a DirectLink, with no sheet, dialog or worker
// between. The link records the transitions applied on the way and the warnings, and the returned
// transition is kept for retrievedValue().
class RetrievalHandlers : public Retrieval {
protected:
    // The retrieval's message, or "" when it ran through.
    std::string failure(DirectLink& link) {
        try {
            // Assigned when the call returns. After an exception `retrieved` still holds the
            // result of an earlier call, or null, so a test reads it after an empty message.
            retrieved = retrieveDeviceOptions(link);
        } catch (const SNMPException& e) {
            EXPECT_EQ(e.name(), "SNMP Exception");
            return e.msg();
        }
        return "";
    }
    // Tells a feature the transition does not touch, "(absent)", from one it sets to an empty
    // text. Needs a completed retrieval, because `retrieved` is dereferenced unchecked.
    std::string retrievedValue(const std::string& feature) {
        const auto& values = retrieved->getValueTransitions();
        auto it = values.find(feature);
        return it == values.end() ? "(absent)" : settingText(it->second);
    }
    SmartPtr<State::Transition> retrieved;
};

TEST_F(RetrievalHandlers, EachRequiredQueryTheDeviceRefusesEndsTheRetrievalWithItsMessage) {
    const struct {
        const char* object;
        const char* message;
    } cases[] = {
        {"OID_VornFinisherHolePunchType", "Cannot retrieve holepunch type"},
        {"OID_vornGeneralDpFinisherPresent", "Cannot retrieve finisher"},
        {"OID_KVTCGeneralDpInserterPresent", "Cannot retrieve inserter unit"},
        {"OID_VornInputLocation_Drawer1", "Cannot retrieve drawer 1"},
        {"OID_kvtcGeneralDpHardcopySecurityPrintingLevel1", "Cannot retrieve HSP Enabled"},
        {"OID_kvtcUserAuthenticationEnabled", "Cannot retrieve Authentication Enabled"},
        {"OID_kvtcGeneralDpPrivatePrintOnlyMode", "Cannot retrieve Private Print Mode"},
        {"OID_kvtcUserAuthenticationProcess", "Cannot retrieve User Authentication Type"},
    };
    runDevice();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        agent->remove(c.object);
        // A new link for each case, so that its list of applied transitions starts empty and the
        // count below belongs to this retrieval.
        DirectLink link(*host);
        EXPECT_EQ(failure(link), c.message);
        // Only the model identification reached the settings.
        ASSERT_EQ(link.applied.size(), 1u);
        EXPECT_EQ(settingText(link.applied[0].at("ModelNumber")), "EX-KELVARN 7010");
        // Puts the removed object back, so that the next case lacks just its own object and the
        // message can be traced to it.
        QvTesting::serveFixtureDevice(*agent);
        agent->stop();
        agent->start();
        UdpAddress::setDefaultPort(agent->port());
    }
}

TEST_F(RetrievalHandlers, AModelOfADisabledFamilyIsRefusedOnlyUnderZenlore) {
    for (const char* product : {"Zenlore", "WQZ"}) {
        SCOPED_TRACE(product);
        runDevice([&](UIHost& h) {
            // Switches off the family the fixture device belongs to, so its identification finds a
            // model that the configuration does not serve.
            h.getConfig()[QvTesting::kFixtureModelSwitch] = false;
            h.model()->toPropManager()["Product"] = product;
        });
        DirectLink link(*host);
        const std::string message = failure(link);
        if (std::string(product) == "Zenlore") {
            EXPECT_EQ(message, "Model not supported");
        } else {
            // For the other product the retrieval goes on and counts as successful, but its result
            // sets no model number.
            EXPECT_EQ(message, "");
            EXPECT_EQ(retrievedValue("ModelNumber"), "(absent)");
            EXPECT_EQ(retrievedValue("SNMPRetrievalFailed"), "False");
        }
    }
}

TEST_F(RetrievalHandlers, OneDeviceLdapServerIsEnforcedUnlessTheSettingsNamedExactlyOne) {
    // Names in the stored list each end with "#", so "" holds none, "a#" one and "a#b#" two. The
    // device reports a single server: it replaces the stored list each time, but enforcement is
    // left out just for "a#".
    const struct {
        const char* stored;
        const char* enforced;
    } cases[] = {{"", "True"}, {"a#", "(absent)"}, {"a#b#", "True"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        runDevice([&](UIHost& h) { h.model()->toPropManager()["LDAPServerNames"] = c.stored; });
        DirectLink link(*host);
        EXPECT_EQ(failure(link), "");
        EXPECT_EQ(retrievedValue("LDAPServerNames"), "ldap.example.test#");
        EXPECT_EQ(retrievedValue("EnforceLDAPServer"), c.enforced);
    }
}

TEST_F(RetrievalHandlers, UserPaperTypesOfACvnDevice) {
    agent->setString("OID_kvtcUserPaperTypeNameUserType1", "Letterhead");
    agent->setInteger("OID_kvtcUserPaperTypeBaseTypeUserType1", 3);
    agent->setString("OID_kvtcUserPaperTypeNameUserType4", "no such name");
    runDevice([](UIHost& h) { h.model()->toPropManager()["CvNModel"] = "True"; });
    DirectLink link(*host);
    EXPECT_EQ(failure(link), "");
    EXPECT_EQ(retrievedValue("UserType1"), "Letterhead");
    // The base type 3 set on the agent comes out as Thick1.
    EXPECT_EQ(retrievedValue("UserType1_BasePaperType"), "Thick1");
    // A name that matches no known paper type is turned into an empty one with the base type
    // Plain, not passed on as it came.
    EXPECT_EQ(retrievedValue("UserType4"), "");
    EXPECT_EQ(retrievedValue("UserType4_BasePaperType"), "Plain");
    // Set to empty although the test gave it no name: on this model an unused type is written, not
    // left absent.
    EXPECT_EQ(retrievedValue("UserType10"), "");
    // Another model has none.
    runDevice();
    DirectLink other(*host);
    EXPECT_EQ(failure(other), "");
    EXPECT_EQ(retrievedValue("UserType1"), "(absent)");
}

TEST_F(RetrievalHandlers, TheCoinControllerAndThePasswordEncryptionFollowTheCustomisation) {
    // With the customisation on, PasswordEncrypt alone decides: "0" stays "False" although the
    // device reports 4. With it off, 4 gives "True" despite "0", while 1 leaves the decision to
    // the setting. The coin controller is left out in the one row that has both the customisation
    // and HideAutoColour.
    const struct {
        const char* customisation;
        const char* coin;
        const char* passwordEncrypt;
        int deviceEncryption;
        const char* coinValue;
        const char* encryption;
    } cases[] = {
        {"true", "HideAutoColour", "0", 4, "(absent)", "False"},
        {"false", "HideAutoColour", "0", 4, "False", "True"},
        {"false", "", "1", 1, "False", "True"},
        {"false", "", "0", 1, "False", "False"},
        {"true", "", "1", 1, "False", "True"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.customisation) + " " + c.coin + " " + c.passwordEncrypt);
        agent->setInteger("OID_kvtcGeneralDpPrivatePrintPasswordEncryption", c.deviceEncryption);
        runDevice([&](UIHost& h) {
            PropertyManager& values = h.model()->toPropManager();
            values["XMLCustomisation"] = c.customisation;
            values["EnableCoinController"] = c.coin;
            values["PasswordEncrypt"] = c.passwordEncrypt;
        });
        DirectLink link(*host);
        EXPECT_EQ(failure(link), "");
        EXPECT_EQ(retrievedValue("CoinController"), c.coinValue);
        EXPECT_EQ(retrievedValue("EncryptionEnabled"), c.encryption);
    }
}

TEST_F(RetrievalHandlers, AFilePortAsksNothingAndTakesTheEncryptionFromTheSetting) {
    movePrinter(L"FILE:");
    for (const char* encrypt : {"1", "0"}) {
        runDevice([&](UIHost& h) { h.model()->toPropManager()["PasswordEncrypt"] = encrypt; });
        const int before = agent->requests();
        DirectLink link(*host);
        EXPECT_EQ(failure(link), "");
        // The handler returns normally, hence the empty message, but still marks the retrieval as
        // failed because no device was asked.
        EXPECT_EQ(retrievedValue("SNMPRetrievalFailed"), "True");
        EXPECT_EQ(retrievedValue("PortConnection"), "FILE");
        EXPECT_EQ(retrievedValue("EncryptionEnabled"), std::string(encrypt) == "1" ? "True" : "False");
        EXPECT_EQ(agent->requests(), before);
    }
}

// The Basic tab's rules and the device settings tab's declare the drawers' paper sizes alike: with
// both loaded, each size a drawer may hold is one option.
TEST_F(Retrieval, EachDrawerPaperSizeIsOneOptionUnderBothTabsRules) {
    runDevice();
    for (const char* feature : {"Drawer1_PaperSize", "Drawer2_PaperSize", "Drawer3_PaperSize",
                                "Drawer4_PaperSize", "LCF_PaperSize", "ExternalLCF_PaperSize"}) {
        const std::list<std::string> options = host->engine()->getOptions(feature);
        // Sorting brings equal options together, which adjacent_find needs in order to notice a
        // repeat.
        std::vector<std::string> sorted(options.begin(), options.end());
        std::sort(sorted.begin(), sorted.end());
        const auto twice = std::adjacent_find(sorted.begin(), sorted.end());
        // The iterator is dereferenced only when a repeat was found, and the failure then prints
        // the option concerned.
        EXPECT_EQ(twice == sorted.end() ? "" : *twice, "") << feature << " lists it twice";
        for (const char* size : {"A4", "Letter", "A4Tab", "LetterTab", "Legal"})
            EXPECT_NE(std::find(sorted.begin(), sorted.end(), size), sorted.end()) << feature << " " << size;
    }
}

TEST_F(RetrievalHandlers, DrawerPapers) {
    // Drawer 2 and both feeders report a size the device cannot name, drawer 1 tab paper,
    // drawer 3 a custom size.
    agent->setInteger("OID_VornInputMediaPaperSize_Drawer2", 24);
    agent->setInteger("OID_VornInputMediaPaperSize_LCF", 24);
    agent->setInteger("OID_VornInputMediaPaperSize_ExternalLCF", 24);
    agent->setInteger("OID_kvtcInputMediaKind_Drawer1", 4);
    agent->setInteger("OID_VornInputMediaPaperSize_Drawer3", 1);
    // The culture decides what replaces an unnamed size: Letter for USA, A4 for International. The
    // marker asks for a custom size on drawer 3 unless one is already named: "Custom" with "Card"
    // leaves it out, while "Custom" with an empty name, or a drawer at A4, gets it.
    const struct {
        const char* culture;
        const char* drawer3;
        const char* custom3;
        const char* defaultSize;
        const char* marker;
    } cases[] = {
        {"USA", "A4", "", "Letter", kCustomPaperMarker},
        {"International", "Custom", "", "A4", kCustomPaperMarker},
        {"International", "Custom", "Card", "A4", "(absent)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.culture) + " " + c.drawer3 + " " + c.custom3);
        runDevice([&](UIHost& h) {
            PropertyManager& values = h.model()->toPropManager();
            values["ShipmentCulture"] = c.culture;
            values["Drawer3_PaperSize"] = c.drawer3;
            values["CustomDrawer3_PaperSize"] = c.custom3;
            // The drawers were set up before: the device picture leaves their sizes alone.
            values["DrawersInitFlag"] = "True";
        });
        DirectLink link(*host);
        EXPECT_EQ(failure(link), "");
        // One warning each for drawer 2 and the two feeders. The custom size of drawer 3 does not
        // warn.
        EXPECT_EQ(link.warnings, 3);
        EXPECT_EQ(retrievedValue("Drawer2_PaperSize"), c.defaultSize);
        EXPECT_EQ(retrievedValue("CustomDrawer2_PaperSize"), "");
        EXPECT_EQ(retrievedValue("LCF_PaperSize"), c.defaultSize);
        EXPECT_EQ(retrievedValue("ExternalLCF_PaperSize"), c.defaultSize);
        // Tab paper is folded into the size and the type, which leaves the attribute at None, as
        // the TabRule test shows for A4.
        EXPECT_EQ(retrievedValue("Drawer1_PaperSize"), "A4Tab");
        EXPECT_EQ(retrievedValue("Drawer1_PaperType"), "Tab");
        EXPECT_EQ(retrievedValue("Drawer1_Attribute"), "None");
        // A custom size is reported through CustomDrawer3_PaperSize alone, and the drawer's own
        // size is not part of the result.
        EXPECT_EQ(retrievedValue("Drawer3_PaperSize"), "(absent)");
        EXPECT_EQ(retrievedValue("CustomDrawer3_PaperSize"), c.marker);
        EXPECT_EQ(retrievedValue("DrawersInitFlag"), "True");
    }
}

TEST_F(Retrieval, RestoringTheSelectedDevicesRollsTheModelBackAndPutsBackTheDevicesTheConfigurationOffers) {
    const struct {
        bool alternative;
        bool eco;
        const char* alternativeAfter;
        const char* ecoAfter;
    } cases[] = {
        {true, true, "Annex", "Loft"}, {false, true, "Lobby", "Loft"}, {true, false, "Annex", "Hall"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.alternative) + std::to_string(c.eco));
        runDevice([&](UIHost& h) {
            h.getConfig()["orvelle.alternative.enable"] = c.alternative ? "true" : "false";
            h.getConfig()["orvelle.driver.ECOProposalSupport"] = c.eco ? "true" : "false";
        });
        // The savepoint comes before the hole punch change, so the rollback has exactly that
        // change to undo.
        host->modelSavepoint();
        host->doTransition(SmartPtr<State::Transition>(new State::Transition("HolePunchUnit", "_2Holes")),
                           false, false);
        PropertyManager& settings = plugin->getSettings();
        settings["altSelectedDevice"] = "Lobby";
        settings["ecoSelectedDevice"] = "Hall";
        // The last two arguments are the devices to go back to. Each is put back if its
        // configuration key is on: in the case {false, true} the alternative stays "Lobby", while
        // the eco device goes from "Hall" to "Loft".
        restoreSelectedDevices(*host, settings, L"Annex", L"Loft");
        EXPECT_EQ(modelValue("HolePunchUnit"), "None");
        EXPECT_EQ(settingText(settings["altSelectedDevice"]), c.alternativeAfter);
        EXPECT_EQ(settingText(settings["ecoSelectedDevice"]), c.ecoAfter);
    }
}

TEST(TabRule, TabPaperFoldsIntoSizeAndType) {
    // Legal has no tab size of its own here and becomes LetterTab. An attribute other than Tab
    // leaves all three values as they were.
    const struct {
        const char* size;
        const char* attribute;
        const char* newSize;
        const char* newType;
        const char* newAttribute;
    } cases[] = {{"A4", "Tab", "A4Tab", "Tab", "None"},
                 {"Legal", "Tab", "LetterTab", "Tab", "None"},
                 {"A4", "Cover", "A4", "Plain", "Cover"}};
    for (const auto& c : cases) {
        std::string size = c.size, type = "Plain", attribute = c.attribute;
        // The rule rewrites its three arguments in place, so they are local copies made anew for
        // each case.
        applyTabRule(size, type, attribute);
        EXPECT_EQ(size + " " + type + " " + attribute,
                  std::string(c.newSize) + " " + c.newType + " " + c.newAttribute);
    }
}

TEST_F(Retrieval, ACustomSizeTheDriverCannotNameAsksOnceAfterTheResultIsApplied) {
    agent->setInteger("OID_VornInputMediaPaperSize_Drawer2", 1);
    agent->setInteger("OID_VornInputMediaPaperSize_Drawer3", 1);
    runDevice();
    int confirmations = 0;
    bool appliedFirst = false;
    clickUpdateNow([&](const Win::LoopTurn& turn) {
        SmartPtr<XUL::GUI> confirm =
            host->getGUI()->findSubDialog(L"chrome://devicesettings/content/dlg_confirmcustompaper.xul");
        // The lookup comes first, since the dialog is missing for most of the run. Requiring an
        // entry turn in the dialog's own window counts each showing once, however many turns its
        // loop takes.
        if (!confirm || !turn.entry || turn.window != windowOf(*confirm->getRoot()))
            return;
        ++confirmations;
        // _2Holes comes from the device, so seeing it here means that the options were in the
        // model before the question was asked.
        appliedFirst = modelValue("HolePunchUnit") == "_2Holes";
        // Ends the dialog's loop so that the sheet can come back, without naming a size. The
        // marker is therefore still in the model afterwards.
        SmartPtr<XUL::SubDialog>(confirm->getRoot())->close();
    });
    EXPECT_EQ(confirmations, 1);
    EXPECT_TRUE(appliedFirst);
    EXPECT_EQ(modelValue("CustomDrawer2_PaperSize"), kCustomPaperMarker);
}

TEST_F(Retrieval, AnUndefinedSizeWarnsOverTheTabOncePerSource) {
    agent->setInteger("OID_VornInputMediaPaperSize_Drawer2", 24);
    agent->setInteger("OID_VornInputMediaPaperSize_LCF", 24);
    runDevice([](UIHost& h) { h.model()->toPropManager()["ShipmentCulture"] = "USA"; });
    HWND tabWindow = nullptr;
    clickUpdateNow([&](const Win::LoopTurn& turn) {
        // Taken while the windows exist, for comparison with the owners of the recorded boxes
        // after the run.
        tabWindow = windowOf(*host->getGUI()->getRoot());
        // The box runs its own modal loop and has to be answered from here, or the run would not
        // go on.
        if (turn.loop == "MessageBox")
            Win::answerMessageBox(IDOK);
    });
    const std::vector<Win::MessageBoxCall> boxes = Win::messageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    for (const Win::MessageBoxCall& box : boxes) {
        EXPECT_EQ(box.owner, tabWindow);
        // MB_ICONWARNING is made of two bits, which the error and question icons use singly. The
        // masked style is therefore compared with the whole value, since a test for non-zero would
        // accept those icons too.
        EXPECT_EQ(box.style & MB_ICONWARNING, static_cast<UINT>(MB_ICONWARNING));
    }
    EXPECT_EQ(modelValue("Drawer2_PaperSize"), "Letter");
    EXPECT_EQ(modelValue("LCF_PaperSize"), "Letter");
}

} // namespace
