/*
 * Builds a whole settings dialog from documents held in memory and checks it from two sides. The
 * fixture's open serves both packages to a toolkit and registers the parts; build then merges them
 * and raises built, and show realises the widgets. The first test does this on a headless toolkit
 * and compares what show logs with a golden file. The second uses recording peers, plays user
 * actions and checks that models and signals follow. SettingsWatcher notes signals as text in the
 * order they arrive.
 */
#include "core/TextConv.h"
#include "sdk/tests/support/ChromePackage.h"
#include "sdk/tests/support/TestWidgets.h"
#include "testing/CaptureLogger.h"
#include "testing/Golden.h"
#include "testing/RecordingButtonPeers.h"
#include "testing/RecordingListPeers.h"
#include "testing/RecordingTextPeers.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/ListData.h"
#include "ui/components/pickers/DateTimePicker.h"
#include "ui/components/text/IntegerTextBox.h"
#include "ui/components/text/TextChangeEventArg.h"
#include "ui/xul/GUI.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Qvist;
using namespace Qvist::XUL;

namespace {

// A settings document as a driver ships it: a main part and its strings in one package, three
// overlays in two packages, together holding every element kind a dialog holds.
const std::map<std::string, std::string> kSettingsPackage = {
    {"settings.dtd", "<!ENTITY title \"Printing preferences\">\n<!ENTITY paper \"Paper\">\n"
                     "<!ENTITY ok \"OK\">\n<!ENTITY cancel \"Cancel\">\n"},
    {"main.xul", R"(<?xul-localise src="chrome://settings/content/settings.dtd"?>
<dialog id="settings" title="$title;" padding="8,8,8,8">
  <vbox id="body" gap="4" flex="1">
    <groupbox id="paper" label="$paper;" orient="vertical" gap="2">
      <menulist id="PaperSize" selectedIndex="0">
        <menuitem label="A4" value="A4"/><menuitem label="Letter" value="Letter"/><menuitem label="A5" value="A5"/>
      </menulist>
      <textbox id="Copies" type="number" value="1" min="1" max="999"/>
    </groupbox>
    <hbox id="buttons" pack="end" gap="6">
      <button id="ok" label="$ok;"/>
      <button id="cancel" label="$cancel;"/>
    </hbox>
  </vbox>
</dialog>)"},
    {"paper.xul", R"(<overlay id="paper">
  <checkbox id="Duplex" label="Two-sided" checked="true"/>
  <radiogroup id="Orientation" orient="horizontal">
    <radio id="Portrait" label="Portrait" selected="true"/><radio id="Landscape" label="Landscape"/>
  </radiogroup>
  <togglebutton id="Mirror" label="Mirror"/>
</overlay>)"}};

// Both overlays carry the id "body" and so extend the vbox of that name in main.xul, across the
// package border. The logo refers to a picture that this package does not hold, so building and
// showing must cope with a missing image.
const std::map<std::string, std::string> kExtrasPackage = {
    {"finishing.xul", R"(<overlay id="body">
  <groupbox id="finishing" label="Finishing">
    <grid id="finishingGrid" columns="2" gap="4,2">
      <label id="stapleLabel" value="Staple"/>
      <listbox id="Staple"><listitem id="None" label="None"/><listitem id="Top" label="Top left"/></listbox>
      <label id="binLabel" href="help" label="Output bin"/>
      <richlist id="OutputBin"><richlistitem id="Upper" label="Upper"/></richlist>
    </grid>
    <scrollpanel id="extrasScroll" height="60" border="true">
      <listview id="Jobs" style="report">
        <listhead><listheader label="Name"/><listheader label="Pages"/></listhead>
        <rows><row><cell id="job1" label="Report"/><cell label="12"/></row></rows>
      </listview>
    </scrollpanel>
    <stack><description id="note" value="Finishing needs the unit."/></stack>
  </groupbox>
</overlay>)"},
    {"quality.xul", R"(<overlay id="body">
  <groupbox id="quality" label="Quality">
    <hbox>
      <image id="logo" src="chrome://extras/content/none.png"/><separator orient="vertical"/><spacer width="4"/>
      <colorpicker id="Tint" label="Tint" color="#FF804000"/>
      <panelbutton id="more"><label value="More"/></panelbutton>
    </hbox>
    <textbox id="JobName" value="Report" maxlength="32"/>
    <textbox id="Pin" type="password" value="4321"/>
    <textbox id="Darkness" type="decimal" value="0.5" max="1" decimalplaces="1"/>
    <spinner id="Layers" value="2" min="1" max="4"/><scrollbar id="Offset" orient="horizontal"/>
    <slider id="Contrast" value="5" min="0" max="10"/><progress id="Toner" min="0" max="100"/>
    <datepicker id="Until" format="long"/><timepicker id="At" format="HH:mm"/>
    <menupopup id="jobMenu"><menuitem label="Delete" value="delete"/></menupopup>
    <documentref id="about" href="chrome://extras/content/about.xul"/>
  </groupbox>
</overlay>)"},
    {"about.xul", R"(<vbox id="aboutRoot"><label id="version" value="1.0"/></vbox>)"}};

// The main part comes first, followed by overlays whose ids it defines. The about document is not
// listed, because quality.xul brings it in through its documentref.
const std::vector<std::wstring> kParts = {
    L"chrome://settings/content/main.xul", L"chrome://settings/content/paper.xul",
    L"chrome://extras/content/finishing.xul", L"chrome://extras/content/quality.xul"};

// Notes, in order, what the document's slots see.
class SettingsWatcher : public SignalTarget {
public:
    // Must be filled before build, since onBuilt is what goes through it.
    std::vector<std::wstring> ids;
    std::vector<std::string> events;

    // Missing ids are noted ahead of "built", so a list holding just "built" proves that each id
    // was found, and a failure names the absent ones.
    void onBuilt(SmartPtr<GUI> gui) {
        for (const std::wstring& id : ids)
            if (!gui->findComponent(id))
                events.push_back("missing " + narrow(id));
        events.push_back("built");
    }
    // Asks the sender's model for the selected item instead of using the event's own data, so the
    // line is right only if the model was updated before the signal.
    void onSelect(EventArg<ComboBox> arg) {
        events.push_back("paper " + narrow(arg.getSender().getData()->selectedItem().getId()));
    }
    void onCopies(SmartPtr<TextChangeEventArg> arg) { events.push_back("copies " + narrow(arg->value)); }
    void onOk(EventArg<Button>) { events.push_back("ok"); }
};

class SettingsDocument : public QvTesting::WidgetTest {
protected:
    // Takes the toolkit as a parameter because one test needs a headless one. The document comes
    // back unbuilt, so the caller can connect to built first. The packages are served before the
    // parts that refer to them are added.
    SmartPtr<GUI> open(SmartPtr<Toolkit> with) {
        QvTesting::serveChromePackage(*with, L"settings", kSettingsPackage);
        QvTesting::serveChromePackage(*with, L"extras", kExtrasPackage);
        SmartPtr<GUI> gui(new GUI(with, L"settings", nullptr));
        for (const std::wstring& part : kParts)
            gui->addDocumentPart(part);
        return gui;
    }
};

TEST_F(SettingsDocument, BuildsWithEveryIdAndRealisesHeadlessToTheGoldenTrace) {
    // Installed ahead of the toolkit and the document. With no recording peers in this test, the
    // log is the only record of what the widgets do.
    SmartPtr<QvTesting::CaptureLogger> log = QvTesting::CaptureLogger::install("trace|info");
    SmartPtr<Toolkit> headless(new Toolkit(nullptr, true));
    SmartPtr<GUI> gui = open(headless);
    SettingsWatcher watcher;
    watcher.ids = {L"settings", L"PaperSize", L"Copies", L"ok",        L"cancel", L"Duplex",  L"Orientation",
                   L"Portrait", L"Mirror",    L"Staple", L"OutputBin", L"Jobs",   L"note",    L"logo",
                   L"Tint",     L"JobName",   L"Pin",    L"Darkness",  L"Layers", L"Offset",  L"Contrast",
                   L"Toner",    L"Until",     L"At",     L"jobMenu",   L"about",  L"binLabel"};
    // Connected before build, because the signal is raised during that call.
    gui->built.connect(&watcher, &SettingsWatcher::onBuilt);
    gui->build();
    EXPECT_EQ(std::vector<std::string>{"built"}, watcher.events);
    // The label sits in about.xul, which is embedded by a documentref instead of being merged like
    // the overlays.
    EXPECT_FALSE(gui->findComponent(L"version")) << "embedded ids stay in their own document";

    // The pickers would show the current time; the trace is pinned with fixed dates.
    for (const wchar_t* id : {L"Until", L"At"}) {
        SmartPtr<DateTimePicker> picker = gui->findComponent(id);
        // Guards the calls below: a null pointer here means that the id is gone or that its
        // element no longer builds a date and time picker.
        ASSERT_TRUE(picker);
        picker->setMinDisplayDate(DateTime());
        // Given as UTC, so the moment itself does not depend on the time zone of the machine that
        // runs the test. It is set before show, whose output is compared.
        picker->setValue(DateTime(1735689600, DateTimeKind::Utc), false);
    }
    // Forgets what building and the picker setup logged, so the golden file covers show alone.
    log->clear();
    gui->show();
    std::string trace;
    // Only the part that messageOf returns is compared, which keeps the rest of each log line out
    // of the golden file.
    for (const std::string& line : log->lines())
        trace += QvTesting::messageOf(line);
    EXPECT_GOLDEN("sdk/tests/ui/golden/SettingsTrace.txt", trace);
    // Looks for the value given to the Pin box in quality.xul. The check is separate from the
    // golden comparison, so regenerating the golden file cannot quietly accept a leaked password.
    EXPECT_EQ(std::string::npos, trace.find("4321")) << "a password never reaches the log";
    // The logger is a shared instance, so the capturing one is taken out again before other tests
    // run.
    Services::Logger::setInstance(nullptr);
}

TEST_F(SettingsDocument, UserActionsReachTheModelsAndSignalsInOrder) {
    SmartPtr<GUI> gui = open(toolkit);
    gui->build();
    gui->show();
    SmartPtr<ComboBox> paper = gui->findComponent(L"PaperSize");
    SmartPtr<IntegerTextBox> copies = gui->findComponent(L"Copies");
    SmartPtr<Button> ok = gui->findComponent(L"ok");
    // The typed pointers are null if an id is missing or names another kind of widget, and all
    // that follows dereferences them.
    ASSERT_TRUE(paper && copies && ok);
    // The actions below go through the peers, which exist only once show has realised the widgets.
    ASSERT_TRUE(paper->isRealised() && copies->isRealised() && ok->isRealised());
    // Connected after build and show, so the list holds nothing raised while the document was set
    // up.
    SettingsWatcher watcher;
    paper->onSelect.connect(&watcher, &SettingsWatcher::onSelect);
    copies->onChange.connect(&watcher, &SettingsWatcher::onCopies);
    ok->onClick.connect(&watcher, &SettingsWatcher::onOk);

    // Index 1 is Letter, in the order in which main.xul lists the sizes; A4 at 0 was the initial
    // selection.
    QvTesting::peerOf<QvTesting::RecordingComboBoxPeer>(*paper).pick(1);
    // The text is typed and committed; 3 lies inside the box's range of 1 to 999, so it is kept as
    // it is.
    QvTesting::peerOf<QvTesting::RecordingTextBoxPeer>(*copies).type(L"3", 1, QvTesting::Typed::Commit);
    QvTesting::peerOf<QvTesting::RecordingButtonPeer>(*ok).userClick();

    // One line for each action and in the same order, so no action raised a second signal or a
    // late one.
    EXPECT_EQ((std::vector<std::string>{"paper Letter", "copies 3", "ok"}), watcher.events);
    EXPECT_EQ(1u, paper->getData()->selectedIndex());
    // The text "3" reported by the signal must also have become the box's number, replacing the
    // initial 1.
    EXPECT_EQ(3, copies->getIntValue());
}

} // namespace
