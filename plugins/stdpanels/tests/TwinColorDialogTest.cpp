// The twin colour details dialog opened from the Basic page's details button by a scripted user:
// each choice a transition of its own, the modes the rules disable hidden, Cancel back to the
// mode from before the dialog, OK keeping the last choice, and the Basic page remembering the
// mode either way.
#include "tests/fixture/BasicTabFixture.h"

#include "qvplatform/Controls.h"
#include "ui/components/dialogs/SubDialog.h"

#include <gtest/gtest.h>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

const wchar_t* const kDialog = L"chrome://base/content/dlg_twincolourdetail.xul";

class ModeRecorder : public SignalTarget {
public:
    void onChange(ModelSelectionChange& change) { modes.push_back(settingText(change.newValue)); }
    std::vector<std::string> modes;
};

class TwinColorDialog : public QvTesting::BasicTabFixture {
protected:
    SmartPtr<XUL::GUI> dialog() { return host->getGUI()->findSubDialog(kDialog); }
    SmartPtr<XUL::ComboBox> modeList() { return dialog()->findComponent(L"cmb_TwnColourList"); }
    HWND modeWindow() { return windowOf(*modeList()); }
    XUL::ListItemState stateOf(const wchar_t* mode) {
        SmartPtr<XUL::DefaultListData> items = modeList()->getData();
        XUL::ListItemState state = XUL::StateNormal;
        items->getState(items->getIndex(mode), state);
        return state;
    }
    std::wstring selectedMode() { return std::wstring(modeList()->getData()->selectedItem().getId()); }
    void press(bool ok) {
        SmartPtr<XUL::SubDialog> root = dialog()->getRoot();
        Win::click(windowOf(ok ? *root->getOKButton() : *root->getCancelButton()));
    }
    // The page's first steps: twin colour chosen, which brings the details button alive, and
    // the button clicked; the dialog's steps follow, the last one closing it.
    void openDialog(std::vector<Step> dialogSteps) {
        std::vector<Step> steps = {[&](const Win::LoopTurn&) {
            change("Color", "TwinColor");
            host->model()->onSelectionChange("ColorRenderMode").connect(&recorder, &ModeRecorder::onChange);
            Win::click(windowOf(*widget(L"ColourDetails")));
        }};
        steps.insert(steps.end(), dialogSteps.begin(), dialogSteps.end());
        runSheet(steps);
    }
    ModeRecorder recorder;
};

TEST_F(TwinColorDialog, EachChoiceIsOneTransitionAndOkKeepsTheLast) {
    openDialog({[&](const Win::LoopTurn& turn) {
                    EXPECT_EQ(turn.loop, "DialogBox");
                    // Opening the dialog replayed the current mode into the list.
                    EXPECT_EQ(recorder.modes, (std::vector<std::string>{"RedAndBlack"}));
                    EXPECT_EQ(selectedMode(), L"RedAndBlack");
                    recorder.modes.clear();
                    Win::chooseComboRow(modeWindow(), 1);
                },
                [&](const Win::LoopTurn&) { Win::chooseComboRow(modeWindow(), 1); },
                [&](const Win::LoopTurn&) { Win::chooseComboRow(modeWindow(), 2); },
                [&](const Win::LoopTurn&) {
                    EXPECT_EQ(recorder.modes, (std::vector<std::string>{"BlueAndBlack", "GreenAndBlack"}));
                    press(true);
                },
                [&](const Win::LoopTurn&) {
                    EXPECT_FALSE(dialog());
                    EXPECT_EQ(modelValue("ColorRenderMode"), "GreenAndBlack");
                    EXPECT_EQ(basic().twinColorRenderMode, "GreenAndBlack");
                }});
}

TEST_F(TwinColorDialog, CancelAfterSeveralChoicesRestoresTheModeAndThePageRemembersIt) {
    modelValues()["ColorRenderMode"] = "BlueAndBlack";
    openDialog({[&](const Win::LoopTurn&) {
                    EXPECT_EQ(selectedMode(), L"BlueAndBlack");
                    Win::chooseComboRow(modeWindow(), 0);
                },
                [&](const Win::LoopTurn&) { Win::chooseComboRow(modeWindow(), 2); },
                [&](const Win::LoopTurn&) { press(false); },
                [&](const Win::LoopTurn&) {
                    EXPECT_EQ(modelValue("ColorRenderMode"), "BlueAndBlack");
                    EXPECT_EQ(basic().twinColorRenderMode, "BlueAndBlack");
                }});
}

// Toner save takes green and black away: the mode disappears from the list rather than staying
// greyed, and comes back with normal toner; the selection moves off it as the rules say.
TEST_F(TwinColorDialog, AModeTheRulesDisableIsHiddenAndComesBack) {
    openDialog({[&](const Win::LoopTurn&) { Win::chooseComboRow(modeWindow(), 2); },
                [&](const Win::LoopTurn&) {
                    change("TonerMode", "Save");
                    EXPECT_EQ(stateOf(L"GreenAndBlack"), XUL::StateHidden);
                    EXPECT_EQ(stateOf(L"RedAndBlack"), XUL::StateNormal);
                    EXPECT_EQ(modelValue("ColorRenderMode"), "RedAndBlack");
                    EXPECT_EQ(selectedMode(), L"RedAndBlack");
                    change("TonerMode", "Normal");
                    EXPECT_EQ(stateOf(L"GreenAndBlack"), XUL::StateNormal);
                    press(true);
                }});
}

// A mode the list does not hold leaves the selection where it was.
TEST_F(TwinColorDialog, AModeTheListLacksKeepsTheSelection) {
    openDialog({[&](const Win::LoopTurn&) { Win::chooseComboRow(modeWindow(), 1); },
                [&](const Win::LoopTurn&) {
                    ModelSelectionChange change(*host->model(), "ColorRenderMode",
                                                PropertyValue("BlueAndBlack"),
                                                PropertyValue("PurpleAndBlack"));
                    host->model()->onSelectionChange("ColorRenderMode").emit(change);
                    EXPECT_EQ(selectedMode(), L"BlueAndBlack");
                    press(false);
                }});
}

} // namespace
