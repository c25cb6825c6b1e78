// Dialogs and sheets shown again: a modal dialog, a sub-dialog and a tab panel, each shown three
// times with its model changed between the runs. Every run's windows hold every control, in the
// model's state of that run, answering the user; nothing of an earlier run is left behind.
#include "core/SignalTarget.h"
#include "core/TextConv.h"
#include "qvplatform/Gdi.h"
#include "sdk/tests/support/PeerPictures.h"
#include "sdk/tests/support/Win32Peers.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/dialogs/Dialog.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/layout/BoxLayout.h"
#include "ui/components/statics/StaticImage.h"
#include "ui/components/tabs/TabPanel.h"
#include "ui/components/text/TextBox.h"

#include <gmock/gmock.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

using namespace Qvist;
using namespace Qvist::XUL;
namespace Win = QvPlatform::Windows;

namespace {

// What the model holds during one run.
struct FormState {
    std::wstring label; // the button's
    bool checked;       // the check box's
    std::wstring text;  // the text box's
    bool enabled;       // the text box's
};

// The third run repeats the first, so its pictures must be the first run's.
const FormState kRuns[] = {
    {L"Press", false, L"alpha", true},
    {L"Press again", true, L"beta", false},
    {L"Press", false, L"alpha", true},
};

// The window of a widget's Win32 peer; null without one.
HWND windowOf(Visible& widget) {
    auto* peer = dynamic_cast<Win32Peer*>(widget.getPeer().get());
    return peer ? peer->getHWND() : nullptr;
}

// The window manager's faults so far, as "kind: detail" lines, forgetting them.
std::vector<std::string> faultLines() {
    std::vector<std::string> lines;
    for (const Win::Fault& fault : Win::takeFaults())
        lines.push_back(fault.kind + ": " + fault.detail);
    return lines;
}

std::string windowText(HWND window) {
    wchar_t text[64] = {};
    GetWindowTextW(window, text, 64);
    return narrow(std::wstring(text));
}

// A button, a check box, a text box and a picture that takes drops, counting the button's clicks.
class Form : public SignalTarget {
public:
    explicit Form(SmartPtr<Toolkit> toolkit)
        : button(new Button(toolkit, L"")), check(new CheckBox(toolkit, L"Staple")),
          text(new TextBox(toolkit)),
          picture(new StaticImage(toolkit, QvTesting::solidPicture(8, 8, 1, 2, 3))) {
        button->onClick.connect(this, &Form::onClick);
        picture->setIsDragTarget(true);
    }
    void addTo(Container& container) {
        container.addChild(button);
        container.addChild(check);
        container.addChild(text);
        container.addChild(picture);
    }
    void apply(const FormState& state) {
        button->setLabel(state.label);
        check->setChecked(state.checked);
        text->setValue(state.text);
        text->setEnabled(state.enabled);
    }
    static std::string describe(const FormState& state) {
        return "button \"" + narrow(state.label) + "\", check " + (state.checked ? "on" : "off") +
               ", text \"" + narrow(state.text) + "\" " + (state.enabled ? "enabled" : "disabled");
    }
    // What the windows under `root` show, in the words of describe; a control whose window is
    // not there is named as missing.
    std::string shown(HWND root) {
        for (auto [name, widget] : {std::pair<const char*, Visible*>{"button", button.get()},
                                    {"check box", check.get()},
                                    {"text box", text.get()},
                                    {"picture", picture.get()}}) {
            HWND window = windowOf(*widget);
            if (!IsWindow(window) || !IsChild(root, window) || !IsWindowVisible(window))
                return std::string(name) + " missing";
        }
        const bool on = SendMessageW(windowOf(*check), BM_GETCHECK, 0, 0) == BST_CHECKED;
        return "button \"" + windowText(windowOf(*button)) + "\", check " + (on ? "on" : "off") +
               ", text \"" + windowText(windowOf(*text)) + "\" " +
               (IsWindowEnabled(windowOf(*text)) ? "enabled" : "disabled");
    }
    // The user clicks the button and the check box.
    void click() {
        Win::click(windowOf(*button));
        Win::click(windowOf(*check));
        Win::pump();
    }

    SmartPtr<Button> button;
    SmartPtr<CheckBox> check;
    SmartPtr<TextBox> text;
    SmartPtr<StaticImage> picture;
    int clicks = 0;

private:
    void onClick(EventArg<Button>) { ++clicks; }
};

// Counts a widget's closing signal (accepted, accepting) per run.
class Closings : public SignalTarget {
public:
    int count = 0;
    void onAccepted(EventArg<TabPanel>) { ++count; }
    void onAccepting(SubDialogEventArg&) { ++count; }
};

// One kind of container shown again: how it is built around its forms, where a form lies while
// it runs, and how the user ends a run: through the widget's own OK, which `closings` counts, or
// through the close box.
struct Kind {
    const char* name;
    int forms;
    bool endsThroughOk;
    std::function<SmartPtr<Visible>(SmartPtr<Toolkit>, std::deque<Form>&, Closings&)> make;
    // The window a form lies in during a run (its page selected first); null when `run` does not
    // visit it.
    std::function<HWND(const Win::LoopTurn&, int form, int run)> place;
    std::function<void(const Win::LoopTurn&, Visible&)> end;
};

SmartPtr<ModalDialog> modalDialog(SmartPtr<Toolkit> toolkit, std::deque<Form>& forms) {
    SmartPtr<ModalDialog> d(new ModalDialog(toolkit, nullptr, L"Box"));
    d->setLayout(new VBox(0));
    forms[0].addTo(*d);
    d->setVisible(false);
    return d;
}

SmartPtr<SubDialog> subDialog(SmartPtr<Toolkit> toolkit, std::deque<Form>& forms, Closings& closings) {
    SmartPtr<SubDialog> d(new SubDialog(toolkit, nullptr, L"Sub"));
    d->setButton("accept", "buttonlabelaccept", L"OK");
    d->accepting.connect(&closings, &Closings::onAccepting);
    forms[0].addTo(*d);
    d->setVisible(false);
    return d;
}

SmartPtr<TabPanel> tabPanel(SmartPtr<Toolkit> toolkit, std::deque<Form>& forms, Closings& closings) {
    SmartPtr<TabPanel> panel(new TabPanel(toolkit));
    panel->setTitle(L"Sheet");
    for (size_t i = 0; i < forms.size(); ++i) {
        SmartPtr<TabPage> page(new TabPage(toolkit));
        page->setId(L"p" + std::to_wstring(i));
        page->setLabel(L"Page " + std::to_wstring(i));
        page->setActualSize(Dimension(200, 120));
        forms[i].addTo(*page);
        panel->addPage(page);
    }
    panel->accepted.connect(&closings, &Closings::onAccepted);
    return panel;
}

const Kind kKinds[] = {
    {"modal dialog", 1, false,
     [](SmartPtr<Toolkit> t, std::deque<Form>& f, Closings&) { return modalDialog(t, f); },
     [](const Win::LoopTurn& turn, int, int) { return turn.window; },
     [](const Win::LoopTurn& turn, Visible&) { Win::close(turn.window); }},
    {"sub-dialog", 1, true,
     [](SmartPtr<Toolkit> t, std::deque<Form>& f, Closings& c) { return subDialog(t, f, c); },
     [](const Win::LoopTurn& turn, int, int) { return turn.window; },
     [](const Win::LoopTurn&, Visible& d) {
         Win::click(windowOf(*dynamic_cast<SubDialog&>(d).getOKButton()));
     }},
    // The second page is not visited in the first run.
    {"tab panel", 2, true,
     [](SmartPtr<Toolkit> t, std::deque<Form>& f, Closings& c) { return tabPanel(t, f, c); },
     [](const Win::LoopTurn& turn, int form, int run) -> HWND {
         if (form == 1 && run == 0)
             return nullptr;
         Win::selectSheetTab(turn.window, form);
         Win::pump();
         return Win::sheetPages(turn.window)[static_cast<size_t>(form)];
     },
     [](const Win::LoopTurn& turn, Visible&) { Win::pressSheetButton(turn.window, IDOK); }},
};

using ShownAgain = QvTesting::Win32PeerTest;

TEST_F(ShownAgain, EveryRunShowsEveryControlInTheModelsStateAndLeavesNothingBehind) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        std::deque<Form> forms;
        for (int i = 0; i < kind.forms; ++i)
            forms.emplace_back(toolkit);
        Closings closings;
        SmartPtr<Visible> widget = kind.make(toolkit, forms, closings);
        // pictures[run][form], empty for a form not visited
        std::vector<std::vector<QvPlatform::Gdi::Picture>> pictures;
        for (int run = 0; run < 3; ++run) {
            SCOPED_TRACE("run " + std::to_string(run + 1));
            for (Form& form : forms)
                form.apply(kRuns[run]);
            std::vector<std::string> seen(forms.size());
            std::vector<int> clicksBefore, clicksAfter;
            std::vector<bool> checkedAfter;
            pictures.emplace_back(forms.size());
            installUser(Win::Script().then([&](const Win::LoopTurn& turn) {
                for (size_t i = 0; i < forms.size(); ++i) {
                    HWND place = kind.place(turn, static_cast<int>(i), run);
                    if (!place)
                        continue;
                    seen[i] = forms[i].shown(place);
                    pictures[run][i] = QvPlatform::Gdi::renderWindow(place);
                    clicksBefore.push_back(forms[i].clicks);
                    forms[i].click();
                    clicksAfter.push_back(forms[i].clicks);
                    checkedAfter.push_back(forms[i].check->isChecked());
                }
                kind.end(turn, *widget);
            }));
            widget->show();

            for (size_t i = 0; i < forms.size(); ++i) {
                const bool visited = !(i == 1 && run == 0);
                EXPECT_EQ(seen[i], visited ? Form::describe(kRuns[run]) : "") << "form " << i;
            }
            for (size_t i = 0; i < clicksBefore.size(); ++i) {
                EXPECT_EQ(clicksAfter[i], clicksBefore[i] + 1) << "the button took the click";
                EXPECT_EQ(checkedAfter[i], !kRuns[run].checked) << "the check box took the click";
            }
            EXPECT_EQ(closings.count, kind.endsThroughOk ? run + 1 : 0)
                << "the way the run ended reached the model";
            EXPECT_THAT(faultLines(), testing::IsEmpty());
            EXPECT_EQ(QvTesting::liveCount("window"), 0u) << Win::dumpTree();
            // The pictures' drop targets went with their windows.
            EXPECT_EQ(QvTesting::liveCount("drop target"), 0u);
            EXPECT_EQ(QvTesting::liveCount("com object"), 0u);
        }
        // What the third run showed of the first run's state looks as it did then.
        for (size_t i = 0; i < forms.size(); ++i)
            if (!pictures[0][i].pixels.empty()) {
                EXPECT_EQ(pictures[2][i].width, pictures[0][i].width);
                EXPECT_EQ(pictures[2][i].height, pictures[0][i].height);
                EXPECT_TRUE(pictures[2][i].pixels == pictures[0][i].pixels) << "form " << i;
            }
    }
}

// A button whose click closes its own top-level dialog: the window goes while the button's
// handler runs, which returns safely, and the button counts as unrealised afterwards.
class Closer : public SignalTarget {
public:
    explicit Closer(Dialog& dialog) : dialog_(dialog) {}
    void onClick(EventArg<Button>) { dialog_.close(); }

private:
    Dialog& dialog_;
};

TEST_F(ShownAgain, AButtonThatClosesItsOwnDialogReturnsSafelyAndCountsAsUnrealised) {
    SmartPtr<Dialog> d(new Dialog(toolkit, DialogCloseAction::Close));
    d->setLayout(new VBox(0));
    SmartPtr<Button> button(new Button(toolkit, L"Close"));
    Closer closer(*d);
    button->onClick.connect(&closer, &Closer::onClick);
    d->addChild(button);
    installUser(Win::Script().then([&](const Win::LoopTurn&) { Win::click(windowOf(*button)); }));
    d->show();
    EXPECT_FALSE(button->isRealised());
    EXPECT_EQ(windowOf(*d), nullptr);
    EXPECT_THAT(faultLines(), testing::IsEmpty());
    EXPECT_EQ(QvTesting::liveCount("window"), 0u) << Win::dumpTree();
}

} // namespace
