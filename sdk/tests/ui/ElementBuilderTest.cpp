/*
 * Builds widgets from small pieces of XUL and compares a text description of the result with the
 * expected text. The fixture's build() puts the XUL into a new GUI and builds it; root() gives the
 * root widget alone, while tests that look ids up keep the GUI. Three describers serve different
 * needs: NotedBox for setter calls, TreeDump for whole trees compared with a golden file,
 * describeControl for single controls. Warnings go to a capturing logger that warnings() reads and
 * empties, so table rows that check them start by calling it. Pictures and embedded documents come
 * from chrome packages served to the toolkit.
 */
#include "core/Exceptions.h"
#include "core/File.h"
#include "core/TextConv.h"
#include "qvplatform/Paths.h"
#include "sdk/tests/support/ChromePackage.h"
#include "sdk/tests/support/StoreText.h"
#include "sdk/tests/support/TestWidgets.h"
#include "services/Archive.h"
#include "testing/CaptureLogger.h"
#include "testing/Golden.h"
#include "testing/ZipBuilder.h"
#include "testing/Pictures.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/buttons/ColorPicker.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/ListBox.h"
#include "ui/components/lists/ListView.h"
#include "ui/components/lists/ListViewData.h"
#include "ui/components/lists/PopupMenu.h"
#include "ui/components/lists/PopupMenuData.h"
#include "ui/components/lists/RichList.h"
#include "ui/components/pickers/DateTimePicker.h"
#include "ui/components/range/ProgressBar.h"
#include "ui/components/range/ScrollBar.h"
#include "ui/components/range/Slider.h"
#include "ui/components/range/Spinner.h"
#include "ui/components/statics/Description.h"
#include "ui/components/statics/Separator.h"
#include "ui/components/statics/StaticImage.h"
#include "ui/components/text/FloatTextBox.h"
#include "ui/components/text/IntegerTextBox.h"
#include "ui/components/text/MultiLineEditBox.h"
#include "ui/components/text/TextBox.h"
#include "ui/builders/ContainerBuilders.h"
#include "ui/builders/ControlBuilders.h"
#include "ui/builders/GenericAttributes.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/RadioButton.h"
#include "ui/components/containers/GroupBox.h"
#include "ui/components/containers/ScrollPanel.h"
#include "ui/components/dialogs/DocumentRef.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/layout/BoxLayout.h"
#include "ui/components/layout/Grid.h"
#include "ui/components/layout/StackLayout.h"
#include "ui/components/statics/Label.h"
#include "ui/components/tabs/TabPage.h"
#include "ui/components/tabs/TabPanel.h"
#include "ui/xul/GUI.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

using namespace Qvist;
using namespace Qvist::XUL;
using Qvist::Services::XULDocLoader;

namespace {

// Prints red, green, blue, then alpha: eight digits and the terminator fill the nine characters. A
// six-digit colour such as "#102030" comes out as 10203000, and the eight-digit "#11223344" as
// 22334411, because its first pair is the alpha.
std::string hex(const Colour& c) {
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", c.red(), c.green(), c.blue(), c.alpha());
    return text;
}

std::string edges(const Margins& m) {
    return std::to_string(m.left) + "," + std::to_string(m.top) + "," + std::to_string(m.right) + "," +
           std::to_string(m.bottom);
}

std::string layoutText(const SmartPtr<Layout>& layout) {
    // Converting a SmartPtr to another class gives null when the object is not of that class, so
    // each condition is a type test. The tests below use the same conversion on widgets.
    if (SmartPtr<HBox> box = layout)
        return "HBox(" + std::to_string(box->getGap()) + ")";
    if (SmartPtr<VBox> box = layout)
        return "VBox(" + std::to_string(box->getGap()) + ")";
    if (SmartPtr<Grid> grid = layout)
        return "Grid(" + std::to_string(grid->getCol()) + "," + std::to_string(grid->getHGap()) + "," +
               std::to_string(grid->getVGap()) + ")";
    if (SmartPtr<StackLayout>(layout))
        return "Stack";
    return layout ? "other" : "none";
}

// A container that notes the virtual setters called on it and shows what the others changed.
class NotedBox : public Container {
public:
    explicit NotedBox(SmartPtr<Toolkit> toolkit) : Container(toolkit) {}
    void realise() override {
        peer = constructPeer("Panel");
        Container::realise();
    }
    // The setters note the call before passing it on, so a call that sets the default again still
    // shows: disabled="false" is seen as "enable", which a comparison of values would miss.
    void enable() override {
        calls.push_back("enable");
        Container::enable();
    }
    void disable() override {
        calls.push_back("disable");
        Container::disable();
    }
    void hide() override {
        calls.push_back("hide");
        Container::hide();
    }
    void setBackgroundColour(const Colour& colour, bool recursive) override {
        calls.push_back("background " + hex(colour) + (recursive ? " recursive" : ""));
        Container::setBackgroundColour(colour, recursive);
    }
    void setLayout(SmartPtr<Layout> value) override {
        calls.push_back("layout " + layoutText(value));
        Container::setLayout(value);
    }
    void setAlignment(Alignment value) override {
        // Enum values appear as numbers: align="end" is noted as 3, and pack="center" as 1 in the
        // next setter.
        calls.push_back("align " + std::to_string(static_cast<int>(value)));
        Container::setAlignment(value);
    }
    void setPacking(Packing value) override {
        calls.push_back("pack " + std::to_string(static_cast<int>(value)));
        Container::setPacking(value);
    }

    // The calls, then every value that differs from a fresh box's.
    std::string noted() const {
        // Measured against a new box and not against written-out defaults, so a changed default in
        // the widget does not disturb the rows.
        NotedBox fresh(toolkit);
        std::vector<std::string> all = calls;
        // std::to_string gives six decimals; the first four characters are kept, so 2.5 reads
        // "2.50".
        if (flex != fresh.flex)
            all.push_back("flex " + std::to_string(flex).substr(0, 4));
        if (!(margins == fresh.margins))
            all.push_back("margins " + edges(margins));
        if (!(padding == fresh.padding))
            all.push_back("padding " + edges(padding));
        // These flags are compared one by one. One that equals the fresh box's is left out:
        // dragTarget="yes" is not "true", stays off and leaves no text.
        for (auto [name, mine, theirs] : {std::tuple{"dragSource", isDragSource, fresh.isDragSource},
                                          std::tuple{"dragTarget", isDragTarget, fresh.isDragTarget},
                                          std::tuple{"scrollbar", scrollbar, fresh.scrollbar},
                                          std::tuple{"opaque", opaque, fresh.opaque}})
            if (mine != theirs)
                all.push_back(std::string(name) + (mine ? " on" : " off"));
        if (foregroundColour.colour() != fresh.foregroundColour.colour())
            all.push_back("foreground " + hex(foregroundColour));
        if (!(preferredSize == fresh.preferredSize))
            all.push_back("size " + std::to_string(preferredSize.width) + "x" +
                          std::to_string(preferredSize.height));
        std::string text;
        for (const std::string& item : all)
            text += (text.empty() ? "" : "; ") + item;
        return text;
    }

    std::vector<std::string> calls;
};

// A NotedBox for any element, given both attribute functions.
SmartPtr<Visible> buildProbe(SmartPtr<XULDocLoader> loader, SmartPtr<Dom::INode> node) {
    // Registered under the names hbox, vbox, grid and stack as well as probe, so the container
    // step sees the element name and picks the layout by it. The children come last, into a box
    // that has its attributes already.
    SmartPtr<NotedBox> box(new NotedBox(loader->getToolkit()));
    setGenericAttributes(loader, box, node);
    setContainerAttributes(loader, box, node);
    buildChildren(loader, node, *box);
    return box;
}

// Counts across the builds of one test; the fixture's constructor sets it back to 0. It is a
// global because the builder is a free function without an object to hold it.
int labelsBuilt = 0;
SmartPtr<Visible> buildCountedLabel(SmartPtr<XULDocLoader> loader, SmartPtr<Dom::INode> node) {
    ++labelsBuilt;
    return buildLabel(loader, node);
}

SmartPtr<Visible> buildNotAPage(SmartPtr<XULDocLoader> loader, SmartPtr<Dom::INode>) {
    return new Panel(loader->getToolkit());
}

std::string className(const Visible& widget) {
    int status = 0;
    // __cxa_demangle returns memory from malloc, so free is the deleter and not delete. With a
    // status other than 0 there is no name to read and the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(widget).name(), nullptr, nullptr, &status), std::free);
    std::string text = status == 0 ? name.get() : typeid(widget).name();
    const std::string prefix = "Qvist::XUL::";
    return text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : text;
}

// One line per widget, indented by depth: class, id and what the builders set.
class TreeDump {
public:
    // The text starts anew with each call, but the group numbers carry on within the same object,
    // so a fresh TreeDump is needed for numbers that start at 1.
    std::string operator()(const SmartPtr<Visible>& root) {
        text_.clear();
        visit(*root, 0);
        return text_;
    }

private:
    // Writes the widget's line and then goes down to its children, two spaces deeper per level.
    // Several values are left out at their default. The golden file fixes the order of the parts,
    // so a new part or a changed order means a new golden file.
    void visit(Visible& widget, int depth) {
        std::string line(2 * depth, ' ');
        line += className(widget);
        if (!widget.getId().empty())
            line += "#" + narrow(widget.getId());
        std::vector<SmartPtr<Visible>> children;
        if (auto* container = dynamic_cast<Container*>(&widget)) {
            line += " " + layoutText(container->getLayout());
            line += " align=" + std::to_string(static_cast<int>(container->getAlignment()));
            line += " pack=" + std::to_string(static_cast<int>(container->getPacking()));
            children = container->getChildren();
        }
        // A tab panel keeps its pages apart from ordinary children, so they are fetched on their
        // own; without this the dump would stop at the panel.
        if (auto* tabs = dynamic_cast<TabPanel*>(&widget))
            children.assign(tabs->getPages().begin(), tabs->getPages().end());
        const Dimension preferred = widget.getPreferredSize();
        line += " preferred=" + std::to_string(preferred.width) + "x" + std::to_string(preferred.height);
        const Dimension actual = widget.getActualSize();
        line += " actual=" + std::to_string(actual.width) + "x" + std::to_string(actual.height);
        if (widget.getFlex() != 0)
            line += " flex=" + std::to_string(widget.getFlex()).substr(0, 4);
        if (!(widget.getMargins() == Margins()))
            line += " margins=" + edges(widget.getMargins());
        if (!(widget.getPadding() == Margins()))
            line += " padding=" + edges(widget.getPadding());
        if (!widget.isEnabled())
            line += " disabled";
        if (!widget.isVisible())
            line += " hidden";
        if (widget.getOpaque())
            line += " opaque bg=" + hex(widget.getBackgroundColour());
        if (auto* dialog = dynamic_cast<Dialog*>(&widget))
            line += " title=\"" + narrow(dialog->getTitle()) + "\"";
        if (auto* page = dynamic_cast<TabPage*>(&widget))
            line += " label=\"" + narrow(page->getLabel()) + "\"";
        if (auto* box = dynamic_cast<GroupBox*>(&widget))
            line += " label=\"" + narrow(box->getLabel()) + "\"";
        if (auto* scroll = dynamic_cast<ScrollPanelV2*>(&widget))
            line += scroll->getBorderSetting() ? " border" : "";
        if (auto* radio = dynamic_cast<RadioButton*>(&widget))
            line += " group=" + groupName(radio->getGroup().get());
        if (auto* label = dynamic_cast<Label*>(&widget))
            line += " \"" + narrow(label->getLabel()) + "\"";
        text_ += line + "\n";
        for (const SmartPtr<Visible>& child : children)
            visit(*child, depth + 1);
    }

    std::string groupName(const void* group) {
        if (!group)
            return "none";
        // Addresses differ from run to run, so groups are numbered in the order met: g1, g2 and so
        // on. emplace leaves a known group as it is, and size() + 1 is worked out before the
        // insertion, which makes the first number 1.
        auto [at, added] = groups_.emplace(group, groups_.size() + 1);
        return "g" + std::to_string(at->second);
    }

    std::string text_;
    std::map<const void*, size_t> groups_;
};

std::string number(uint64_t value) {
    // Going through a signed type prints a negative value as such: a minimum of -2147483648
    // widened to 64 bits would otherwise read 18446744071562067968.
    return std::to_string(static_cast<int64_t>(value));
}

std::string picture(const SmartPtr<Image>& image) {
    return image ? "image" : "no image";
}

std::string sizeText(const Dimension& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

std::string itemsOf(ListData& data) {
    std::string text;
    // An item reads id:label plus marks for hidden, image and mask. An item without an id starts
    // with the colon, as in ":A5", and an empty list gives just " selected 0", which explains the
    // double space in the row for an empty listbox.
    for (uint64_t i = 0; i < data.size(); ++i) {
        ListItem& item = data.at(i);
        text += (i ? " " : "") + narrow(item.getId()) + ":" + narrow(item.getLabel());
        if (item.isHidden())
            text += ":hidden";
        if (item.getImage())
            text += ":image";
        if (item.hasMask())
            text += ":mask " + hex(item.getMask());
    }
    return text + " selected " + number(data.selectedIndex());
}

// Works by the names of the getters, so the spinner, scroll bar and slider need no common base
// class.
template <class Range> std::string rangeOf(const Range& range) {
    return " pos " + number(range.getPos()) + " inc " + number(range.getInc()) + " min " +
           number(range.getMin()) + " max " + number(range.getMax()) + " orient " +
           std::to_string(static_cast<int>(range.getOrientation()));
}

// The class of a control and the values its builder gave it.
std::string describeControl(Visible& widget) {
    // Apart from the text boxes, the conditions are independent and not a chain: a widget gets the
    // text of each class it belongs to, in this order. A color picker is also a button, so it
    // reads "ColorPicker colour 22334411" followed by the label and the picture. Moving a block
    // changes the expected texts.
    std::string text = className(widget);
    if (auto* link = dynamic_cast<ButtonHref*>(&widget))
        text += link->isHref() ? " href" : "";
    if (auto* picker = dynamic_cast<ColorPicker*>(&widget))
        text += " colour " + hex(picker->getColor());
    if (auto* button = dynamic_cast<Button*>(&widget))
        text += " \"" + narrow(button->getLabel()) + "\" " + picture(button->getImage());
    if (auto* toggle = dynamic_cast<Toggle*>(&widget))
        text += " \"" + narrow(toggle->getLabel()) + "\"" + (toggle->isChecked() ? " checked" : " unchecked");
    if (auto* radio = dynamic_cast<RadioButton*>(&widget))
        text += radio->getGroup() ? " grouped" : " no group";
    if (auto* label = dynamic_cast<LabelV2*>(&widget))
        text += " \"" + narrow(label->getLabel()) + "\"" + (label->getTruncate() ? " truncate" : "");
    if (auto* description = dynamic_cast<Description*>(&widget))
        text += " \"" + narrow(description->getLabel()) + "\"";
    if (auto* image = dynamic_cast<StaticImage*>(&widget))
        text += " " + picture(image->getImage()) + " mask " + hex(image->getMaskColour());
    if (auto* separator = dynamic_cast<Separator*>(&widget))
        text += " orient " + std::to_string(static_cast<int>(separator->getOrientation()));
    // Here the order decides: the number boxes are tried before TextBox, so that they show their
    // limits and not their text and length.
    if (auto* integer = dynamic_cast<IntegerTextBox*>(&widget))
        text += " " + std::to_string(integer->getIntValue()) + " inc " +
                std::to_string(integer->getIncrementation()) + " min " + std::to_string(integer->getMin()) +
                " max " + std::to_string(integer->getMax());
    else if (auto* decimal = dynamic_cast<FloatTextBox*>(&widget)) {
        char values[96];
        // %g keeps six significant digits, so the largest float reads 3.40282e+38. snprintf would
        // cut a text too long for the buffer.
        std::snprintf(values, sizeof values, " %g inc %g min %g max %g places %d", decimal->getFloatValue(),
                      decimal->getIncrement(), decimal->getMinimum(), decimal->getMaximum(),
                      decimal->getDecimalPlaces());
        text += values;
    } else if (auto* box = dynamic_cast<TextBox*>(&widget))
        text += " \"" + narrow(box->getValue()) + "\" max " + number(box->getMaxLen()) +
                (box->isPassword() ? " password" : "");
    // Outside the chain, so a number box that is read-only shows it too.
    if (auto* box = dynamic_cast<TextBox*>(&widget))
        text += box->isReadonly() ? " readonly" : "";
    if (auto* edit = dynamic_cast<MultiLineEditBox*>(&widget))
        text += " \"" + narrow(edit->getValue()) + "\" max " + number(edit->getMaxLen()) + " rows " +
                number(edit->rows);
    if (auto* spinner = dynamic_cast<Spinner*>(&widget))
        text += rangeOf(*spinner);
    if (auto* bar = dynamic_cast<ScrollBar*>(&widget))
        text += rangeOf(*bar);
    if (auto* slider = dynamic_cast<Slider*>(&widget))
        text += rangeOf(*slider);
    if (auto* progress = dynamic_cast<ProgressBar*>(&widget))
        text += " " + std::to_string(progress->getMin()) + ".." + std::to_string(progress->getMax());
    if (auto* date = dynamic_cast<DateTimePicker*>(&widget))
        text +=
            " kind " + std::to_string(date->getDTPKind()) + " format \"" + narrow(date->getFormat()) + "\"";
    if (auto* combo = dynamic_cast<ComboBox*>(&widget))
        text += " " + itemsOf(*combo->getData());
    if (auto* list = dynamic_cast<ListBoxV2*>(&widget))
        text += " " + itemsOf(*list->getData()) + " orient " +
                std::to_string(static_cast<int>(list->getOrientation())) +
                (list->getTooltip() ? " tooltip" : "");
    if (auto* rich = dynamic_cast<RichList*>(&widget))
        text += " " + itemsOf(*rich->getData());
    if (auto* view = dynamic_cast<ListView*>(&widget)) {
        SmartPtr<ListViewData> data = view->getData();
        text += " style " + std::to_string(static_cast<int>(view->getStyle())) + " columns";
        for (const std::wstring& column : data->getColumns())
            text += " " + narrow(column);
        for (uint64_t i = 0; i < data->size(); ++i) {
            ListViewItem& row = data->at(i);
            text += " row " + narrow(row.getId()) + (row.getImage() ? "+icon" : "") + "[";
            std::vector<std::wstring> cells = row.getData();
            for (size_t c = 0; c < cells.size(); ++c)
                text += (c ? "," : "") + narrow(cells[c]);
            text += "]";
        }
    }
    if (auto* menu = dynamic_cast<PopupMenu*>(&widget)) {
        SmartPtr<PopupMenuData> data = menu->getData();
        for (uint64_t i = 0; i < data->size(); ++i)
            text += " " + narrow(data->at(i).getValue()) + "=" + narrow(data->at(i).getLabel());
    }
    // Left out when it is 0x0. A spacer of width 8 reads "minimum 8x0", and a static image takes
    // the 2x2 of its picture.
    if (!(widget.getMinimumSize() == Dimension()))
        text += " minimum " + sizeText(widget.getMinimumSize());
    return text;
}

// The ids of the widgets of a tree that have a peer, in tree order.
void collectRealised(const SmartPtr<Visible>& widget, std::vector<std::string>& ids) {
    // Goes on below a widget that has no peer, so a realised child under an unrealised parent
    // would be found. A widget without an id adds an empty string and still counts.
    if (widget->isRealised())
        ids.push_back(narrow(widget->getId()));
    if (SmartPtr<Container> container = widget)
        for (const SmartPtr<Visible>& child : container->getChildren())
            collectRealised(child, ids);
    if (SmartPtr<TabPanel> tabs = widget)
        for (const SmartPtr<TabPage>& page : tabs->getPages())
            collectRealised(page, ids);
}

class ElementBuilders : public QvTesting::WidgetTest {
protected:
    ElementBuilders() {
        // Installed as the current logger; the destructor takes it out again so that later tests
        // do not write into this capture.
        log_ = QvTesting::CaptureLogger::install("warning");
        labelsBuilt = 0;
    }
    ~ElementBuilders() override { Services::Logger::setInstance(nullptr); }

    // Each call makes a new GUI, so ids of an earlier document are not found in a later one, while
    // element builders registered on the toolkit stay in force.
    SmartPtr<GUI> build(const std::string& xml, SmartPtr<Toolkit> with = nullptr) {
        SmartPtr<GUI> gui(new GUI(with ? with : toolkit, L"document", nullptr));
        gui->addDocumentPart(QvTesting::storeWithText(xml));
        gui->build();
        return gui;
    }

    // The element built on its own as a document's root.
    SmartPtr<Visible> root(const std::string& xml) { return build(xml)->getRoot(); }

    // Returns the messages since the last call and empties the log. The part up to the first "] "
    // is a tag in front of the message and is cut off; a line without one is kept whole. The
    // messages keep their final newline, which the expected texts therefore carry.
    std::vector<std::string> warnings() {
        std::vector<std::string> bodies;
        for (const std::string& line : log_->lines()) {
            const size_t tagEnd = line.find("] ");
            bodies.push_back(tagEnd == std::string::npos ? line : line.substr(tagEnd + 2));
        }
        log_->clear();
        return bodies;
    }

    void servePackage(const SmartPtr<Toolkit>& target, const std::map<std::string, std::string>& files,
                      const std::wstring& name = L"app") {
        QvTesting::serveChromePackage(*target, name, files);
    }

    SmartPtr<QvTesting::CaptureLogger> log_;
};

TEST_F(ElementBuilders, AttributesSetExactlyTheirSettersAndWarnOnBadValues) {
    // noted is the text of NotedBox::noted(): first the setter calls in the order made, then the
    // changed values. An empty text together with an empty warning list means the attribute was
    // passed over silently.
    struct Case {
        std::string element;
        std::string noted;
        std::vector<std::string> warnings;
    };
    // Margins and padding share this text and the same rules: empty parts are dropped, so
    // "1,,2,3,4" counts as four numbers; three numbers are ignored without a warning; a negative
    // or unreadable one is warned about and sets nothing. "8px" is read as 8.
    const std::string margin = "invalid margin in xul doc\n";
    // Width and height are taken together: one bad value discards the good one too, so width="100"
    // height="abc" leaves the size alone.
    const std::string size = "invalid width or height in xul doc\n";
    // A box whose gap is unreadable or negative still gets its layout, with gap 0. A grid needs
    // two numbers: "3" is ignored, "x,2" gives 0 and 2 without a warning, and "-1,2" gives the
    // same with one. Without orient a plain element gets no layout, so its gap has no effect.
    const std::string gap = "invalid gap in xul doc\n";
    // Unreadable, zero, negative and huge counts such as 100000 fall back to one column; the gap
    // is still read.
    const std::string columns = "invalid columns in xul doc\n";
    // Words are compared exactly. disabled="True" is not "true" and therefore enables, and
    // orient="Horizontal" gives a vertical box. opaque="false" with a background colour ends up
    // opaque, since the colour turns it on. An hbox ignores orient, as its name settles the
    // direction. align and pack leave the box untouched for a word they do not know.
    const Case cases[] = {
        {R"(<probe/>)", "", {}},
        {R"(<probe margins="1,2,3"/>)", "", {}},
        {R"(<probe margins="1,,2,3,4"/>)", "margins 1,2,3,4", {}},
        {R"(<probe margins=",1, 2, 3, 4,"/>)", "margins 1,2,3,4", {}},
        {R"(<probe margins="1,2,x,4"/>)", "", {margin}},
        {R"(<probe margins="1,-2,3,4"/>)", "", {margin}},
        {R"(<probe padding="5,6,7,8px"/>)", "padding 5,6,7,8", {}},
        {R"(<probe padding="5,6,7,x"/>)", "", {margin}},
        {R"(<probe width="100"/>)", "size 100x0", {}},
        {R"(<probe height="40"/>)", "size 0x40", {}},
        {R"(<probe width="100" height="abc"/>)", "", {size}},
        {R"(<probe width="-5" height="7"/>)", "", {size}},
        {R"(<probe opaque="false" bgcolour="#102030"/>)", "background 10203000; opaque on", {}},
        {R"(<probe opaque="true"/>)", "opaque on", {}},
        {R"(<probe fgcolour="#ABCDEF"/>)", "foreground ABCDEF00", {}},
        {R"(<probe disabled="false" hidden="false"/>)", "enable", {}},
        {R"(<probe disabled="True" hidden="true"/>)", "enable; hide", {}},
        {R"(<probe disabled="true"/>)", "disable", {}},
        {R"(<probe dragSource="true" dragTarget="yes" scrollbar="true"/>)",
         "dragSource on; scrollbar on",
         {}},
        {R"(<probe flex="2.5"/>)", "flex 2.50", {}},
        {R"(<probe flex="wide"/>)", "", {"invalid flex in xul doc\n"}},
        {R"(<hbox orient="vertical" gap="3"/>)", "layout HBox(3)", {}},
        {R"(<vbox gap="x"/>)", "layout VBox(0)", {gap}},
        {R"(<vbox gap="-2"/>)", "layout VBox(0)", {gap}},
        {R"(<probe orient="Horizontal"/>)", "layout VBox(0)", {}},
        {R"(<probe orient="horizontal" gap="4"/>)", "layout HBox(4)", {}},
        {R"(<probe gap="4"/>)", "", {}},
        {R"(<stack orient="horizontal" gap="x"/>)", "layout Stack", {}},
        {R"(<grid/>)", "layout Grid(1,0,0)", {}},
        {R"(<grid columns="3" gap="4,5"/>)", "layout Grid(3,4,5)", {}},
        {R"(<grid gap="3"/>)", "layout Grid(1,0,0)", {}},
        {R"(<grid columns="abc" gap="4,5"/>)", "layout Grid(1,4,5)", {columns}},
        {R"(<grid columns="0"/>)", "layout Grid(1,0,0)", {columns}},
        {R"(<grid columns="-3"/>)", "layout Grid(1,0,0)", {columns}},
        {R"(<grid columns="100000"/>)", "layout Grid(1,0,0)", {columns}},
        {R"(<grid gap="x,2"/>)", "layout Grid(1,0,2)", {}},
        {R"(<grid gap="-1,2"/>)", "layout Grid(1,0,2)", {gap}},
        {R"(<probe align="middle" pack="stretch"/>)", "", {}},
        {R"(<probe align="end" pack="center"/>)", "align 3; pack 1", {}},
        {R"(<probe align="stretch" pack="start"/>)", "align 0; pack 0", {}},
    };
    for (const char* name : {"probe", "hbox", "vbox", "grid", "stack"})
        toolkit->getElementBuilder().addElementType(name, new Services::FreeFuncBuilder(&buildProbe));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        // Empties the log, so messages left by an earlier row are not charged to this one.
        warnings();
        SmartPtr<NotedBox> box = root(c.element);
        ASSERT_TRUE(box);
        EXPECT_EQ(c.noted, box->noted());
        EXPECT_EQ(c.warnings, warnings());
    }
}

TEST_F(ElementBuilders, IdsContextsAndTabOrderReachTheLoader) {
    // The second label names "menu" before that element has been read, so the context can only be
    // linked once the element exists. An empty id is registered too and leads to the root.
    SmartPtr<GUI> gui = build(R"(<vbox id="">
  <label id="first"/>
  <label id="second" tabafter="first" context="menu"/>
  <vbox id="menu"/>
</vbox>)");
    EXPECT_EQ(gui->getRoot(), gui->findComponent(L""));
    SmartPtr<Visible> second = gui->findComponent(L"second");
    ASSERT_TRUE(second);
    EXPECT_EQ(gui->findComponent(L"menu").get(), second->getPopupMenu().get());
}

// One document is used twice: on the recording toolkit for its tree and the peers made by show(),
// then on a headless toolkit, where fewer widgets get a peer. The package has to be served to each
// toolkit separately.
TEST_F(ElementBuilders, APropertySheetFromAChromePackageBuildsToItsGoldenTreeAndRealises) {
    const std::map<std::string, std::string> package = {
        {"sheet.xul", R"(<dialog id="sheet" title="Printing preferences" padding="11,11,11,11">
  <tabpanel id="tabs" width="320" height="240" applybuttonhidden="True">
    <tabpage id="layout" label="Layout" margins="4,4,4,4">
      <grid id="paper" columns="2" gap="6,4" flex="1">
        <label id="sizeLabel" value="Size"/>
        <label id="size" value="A4"/>
        <label id="trayLabel" value="Tray"/>
        <label id="tray" value="Auto"/>
      </grid>
      <groupbox id="orientation" label="Orientation" orient="horizontal" gap="8">
        <radiogroup id="orient">
          <radio id="portrait" label="Portrait"/>
          <radio id="landscape" label="Landscape"/>
          <radiogroup id="rotated">
            <radio id="r90" label="90"/>
            <radio id="r270" label="270"/>
          </radiogroup>
          <radio id="mirror" label="Mirror"/>
        </radiogroup>
      </groupbox>
    </tabpage>
    <tabpage id="finishing" label="Finishing">
      <scrollpanel id="options" border="true" height="120" align="start" pack="center">
        <vbox id="list" gap="2">
          <label id="staple" value="Staple" disabled="true"/>
          <hbox id="holes" padding="1,2,3,4" bgcolour="#E0E0E0">
            <label id="punch" value="Punch" flex="2" hidden="true"/>
          </hbox>
        </vbox>
      </scrollpanel>
      <panelbutton id="more" label="ignored"><label id="inside" value="More"/></panelbutton>
    </tabpage>
  </tabpanel>
</dialog>
)"}};
    servePackage(toolkit, package);
    SmartPtr<GUI> gui(new GUI(toolkit, L"sheet", nullptr));
    gui->addDocumentPart(L"chrome://app/content/sheet.xul");
    gui->build();
    ASSERT_TRUE(gui->getRoot());
    EXPECT_GOLDEN("sdk/tests/ui/golden/PropertySheetTree.txt", TreeDump()(gui->getRoot()));
    EXPECT_TRUE(warnings().empty());

    gui->show();
    std::vector<std::string> recorded;
    collectRealised(gui->getRoot(), recorded);
    EXPECT_NE(0u, log().calls().size());

    SmartPtr<Toolkit> headless(new Toolkit(nullptr, true));
    servePackage(headless, package);
    SmartPtr<GUI> shown(new GUI(headless, L"sheet", nullptr));
    shown->addDocumentPart(L"chrome://app/content/sheet.xul");
    shown->build();
    shown->show();
    std::vector<std::string> realised;
    collectRealised(shown->getRoot(), realised);
    // The recording sheet makes the window of its first page, which realises the page's widgets;
    // headless peers make no window, so only the dialog, the sheet and its pages are realised.
    const std::vector<std::string> firstPage = {
        "sheet",     "",     "layout",      "paper",  "sizeLabel", "size",
        "trayLabel", "tray", "orientation", "orient", "portrait",  "landscape",
        "rotated",   "r90",  "r270",        "mirror", "finishing"};
    // The empty string in second place is the tab panel, which gets no id from its builder. The
    // second page appears by itself: it has a peer, but none of its widgets do.
    EXPECT_EQ(firstPage, recorded);
    EXPECT_EQ((std::vector<std::string>{"sheet", "", "layout", "finishing"}), realised);
}

TEST_F(ElementBuilders, TextBetweenElementsIsSkipped) {
    SmartPtr<Container> box = root("<vbox>\n  stray text\n  <label id=\"only\"/>\n  more\n</vbox>");
    ASSERT_TRUE(box);
    ASSERT_EQ(1, box->getNumChildren());
    EXPECT_EQ(L"only", box->getChildren()[0]->getId());
}

// Unlike stray text, an element without a registered builder is not skipped; the exception comes
// out of build().
TEST_F(ElementBuilders, AnUnknownChildElementEndsTheBuild) {
    EXPECT_THROW(root("<vbox><wobble/></vbox>"), Services::ElementTypeNotFoundException);
}

TEST_F(ElementBuilders, RadioGroupsNestAndAOneChildGroupIsItsChild) {
    SmartPtr<GUI> single = build(R"(<vbox><radiogroup id="rg"><radio id="alone"/></radiogroup></vbox>)");
    SmartPtr<Container> box = single->getRoot();
    // A group with a single child adds no panel: the radio button sits directly in the vbox and
    // the group's id is not registered. The button still belongs to a group.
    ASSERT_EQ(1, box->getNumChildren());
    SmartPtr<RadioButton> alone = box->getChildren()[0];
    ASSERT_TRUE(alone);
    EXPECT_TRUE(alone->getGroup());
    EXPECT_FALSE(single->findComponent(L"rg"));

    // a and d stand on either side of the inner group and must share the outer one, so the outer
    // group has to come back into force when the inner ends. c shows that a group reaches through
    // a plain container.
    SmartPtr<GUI> nested = build(R"(<radiogroup id="outer">
  <radio id="a"/>
  <radiogroup><radio id="b"/><vbox><radio id="c"/></vbox></radiogroup>
  <radio id="d"/>
</radiogroup>)");
    auto group = [&](const wchar_t* id) {
        return SmartPtr<RadioButton>(nested->findComponent(id))->getGroup();
    };
    EXPECT_TRUE(SmartPtr<Panel>(nested->getRoot()));
    EXPECT_TRUE(nested->findComponent(L"outer"));
    EXPECT_EQ(group(L"a"), group(L"d"));
    EXPECT_EQ(group(L"b"), group(L"c"));
    EXPECT_NE(group(L"a"), group(L"b"));

    // An empty group has to end as well, or the radio button after it would join it.
    SmartPtr<GUI> after = build(R"(<vbox><radiogroup/><radio id="free"/></vbox>)");
    EXPECT_FALSE(SmartPtr<RadioButton>(after->findComponent(L"free"))->getGroup());
}

TEST_F(ElementBuilders, ATabPanelTakesOnlyItsPagesAndSizesThem) {
    // Replaces the label builder by the counting one, to show that a label inside a tab panel is
    // not built at all, rather than built and dropped.
    toolkit->getElementBuilder().addElementType("label", new Services::FreeFuncBuilder(&buildCountedLabel));
    struct Case {
        std::string attributes;
        Dimension size;
        std::vector<std::string> warnings;
    };
    // Here width is taken before height is looked at: a bad height leaves 300x0, a bad width
    // leaves both at 0. The size ends up on each page.
    const Case cases[] = {
        {"", Dimension(0, 0), {}},
        {R"( width="300" height="200")", Dimension(300, 200), {}},
        {R"( width="300" height="bad")", Dimension(300, 0), {"invalid width or height in xul doc\n"}},
        {R"( width="bad" height="200")", Dimension(0, 0), {"invalid width or height in xul doc\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        warnings();
        SmartPtr<GUI> gui = build("<tabpanel id=\"tp\"" + c.attributes +
                                  "><tabpage id=\"one\"/><label/><tabpage id=\"two\"/></tabpanel>");
        SmartPtr<TabPanel> panel = gui->getRoot();
        ASSERT_TRUE(panel);
        ASSERT_EQ(2u, panel->getNumPages());
        for (const SmartPtr<TabPage>& page : panel->getPages())
            EXPECT_EQ(c.size, page->getActualSize());
        EXPECT_EQ(0, labelsBuilt);
        // The panel's own id is not registered, but the ids of its pages are.
        EXPECT_FALSE(gui->findComponent(L"tp"));
        EXPECT_TRUE(gui->findComponent(L"two"));
        EXPECT_EQ(c.warnings, warnings());
    }
}

TEST_F(ElementBuilders, ATabPageBuilderThatGivesAnotherClassIsSkippedWithAWarning) {
    // The build goes on without the page, so the panel comes out empty and one warning is logged.
    toolkit->getElementBuilder().addElementType("tabpage", new Services::FreeFuncBuilder(&buildNotAPage));
    SmartPtr<TabPanel> panel = root("<tabpanel><tabpage/></tabpanel>");
    ASSERT_TRUE(panel);
    EXPECT_EQ(0u, panel->getNumPages());
    EXPECT_EQ(std::vector<std::string>{"tabpage is not a tab page in xul doc\n"}, warnings());
}

TEST_F(ElementBuilders, SubDialogButtonsFollowTheButtonsText) {
    struct Case {
        std::string attributes;
        std::string ok, cancel, help;
    };
    // A button appears when the buttons text names it and its label attribute is there: in the
    // second row the accept label is dropped because only help is named, and without a buttons
    // text no button is made. "-" marks a missing one.
    const Case cases[] = {
        {R"( buttons="accept,cancel" buttonlabelaccept="OK" buttonlabelcancel="Abbrechen")", "OK",
         "Abbrechen", "-"},
        {R"( buttons="help" buttonlabelaccept="OK" buttonlabelhelp="Hilfe")", "-", "-", "Hilfe"},
        {R"( buttonlabelhelp="Hilfe")", "-", "-", "-"},
    };
    auto label = [](const SmartPtr<Button>& button) { return button ? narrow(button->getLabel()) : "-"; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        SmartPtr<SubDialog> dialog =
            root("<subdialog title=\"Extras\"" + c.attributes + "><label id=\"in\"/></subdialog>");
        ASSERT_TRUE(dialog);
        EXPECT_EQ(L"Extras", dialog->getTitle());
        EXPECT_EQ(1, dialog->getContentPanel()->getNumChildren());
        EXPECT_EQ(c.ok, label(dialog->getOKButton()));
        EXPECT_EQ(c.cancel, label(dialog->getCancelButton()));
        EXPECT_EQ(c.help, label(dialog->getHelpButton()));
    }
}

TEST_F(ElementBuilders, DialogKindsAndPanelButtons) {
    SmartPtr<Dialog> dialog = root(R"(<dialog title="T"><documentref/><label/></dialog>)");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(DialogCloseAction::Close, dialog->getCloseAction());
    // The documentref has no href and yields no widget, so the label is the one child.
    EXPECT_EQ(1, dialog->getNumChildren());
    EXPECT_TRUE(SmartPtr<ModalDialog>(root(R"(<modaldialog title="M"/>)")));
    // A panel button takes children and a layout as a container does; its label attribute is
    // ignored.
    SmartPtr<Button> button =
        root(R"(<panelbutton label="ignored" orient="horizontal"><label/><label/></panelbutton>)");
    ASSERT_TRUE(button);
    EXPECT_EQ(L"", button->getLabel());
    EXPECT_EQ(2, button->getNumChildren());
    EXPECT_EQ("HBox(0)", layoutText(button->getLayout()));
}

class ControlBuilders : public ElementBuilders {
protected:
    ControlBuilders() {
        servePackage(toolkit, {{"logo.png", QvTesting::encodePng(QvTesting::pattern(2, 2, 3))}});
    }
};

TEST_F(ControlBuilders, EachElementGivesItsWidgetAndValues) {
    struct Case {
        // A label element with href becomes a ButtonHref and one without it a LabelV2. Where both
        // are given, label wins over value.
        std::string element;
        // For list items src wins over image even when src is empty, so item b has no picture; a
        // richlistitem takes its mask from mask and not from colormask. In a listview row the
        // element's name does not matter, so x counts as a cell, and the row's id and icon come
        // from the cell that has them.
        std::string widget;
        std::vector<std::string> warnings;
    };
    // logo.png is served by the fixture; none.png is not, and a missing picture gives "no image"
    // without a warning.
    const std::string logo = "chrome://app/content/logo.png";
    // Values before a bad one stay and those after it are not applied: in the scrollbar row value
    // 3 is kept, the increment is unreadable and stays 1, and min="1" has no effect, so the
    // default limits remain.
    const std::string range = "invalid value in range\n";
    // Text boxes follow the same pattern: a bad min keeps value 5 but not max 9, and a bad
    // maxlength leaves rows at 2, although rows="5" follows it.
    const std::string textbox = "invalid value in textbox\n";
    // Spelling rules differ by attribute: checked needs a lower-case "true", while readonly
    // accepts "True". The date format "long" selects a kind of its own, whereas "dd.MM.yyyy" is
    // handed on as a pattern. With type="popup" the kind is 8, and 9 when format="short" is added.
    const Case cases[] = {
        {R"(<button label="OK" image=")" + logo + R"("/>)", "Button \"OK\" image", {}},
        {R"(<button label="Gone" image="chrome://app/content/none.png"/>)", "Button \"Gone\" no image", {}},
        {R"(<colorpicker label="Ink" color="#11223344"/>)",
         "ColorPicker colour 22334411 \"Ink\" no image",
         {}},
        {R"(<checkbox label="Duplex" checked="True"/>)", "CheckBox \"Duplex\" unchecked", {}},
        {R"(<checkbox label="Duplex" checked="true"/>)", "CheckBox \"Duplex\" checked", {}},
        {R"(<togglebutton label="Bold" selected="true"/>)", "RadioButton \"Bold\" checked no group", {}},
        {R"(<radio label="Portrait"/>)", "RadioButton \"Portrait\" unchecked no group", {}},
        {R"(<label href="x" truncate="true" label="Help"/>)", "ButtonHref href \"Help\" no image", {}},
        {R"(<label value="Copies"/>)", "LabelV2 \"Copies\"", {}},
        {R"(<label value="Copies" label="Pages" truncate="true"/>)", "LabelV2 \"Pages\" truncate", {}},
        {R"(<description value="Choose a tray" width="30" height="12"/>)",
         "Description \"Choose a tray\" minimum 30x12",
         {}},
        {R"(<image src=")" + logo + R"(" colormask="#FF0000"/>)",
         "StaticImage image mask FF000000 minimum 2x2",
         {}},
        {R"(<image src="chrome://app/content/none.png"/>)", "StaticImage no image mask FF000000", {}},
        {R"(<separator orient="vertical"/>)", "Separator orient 1", {}},
        {R"(<separator/>)", "Separator orient 0", {}},
        {R"(<spacer width="8"/>)", "Spacer minimum 8x0", {}},
        // The generic size step reads the same attributes first.
        {R"(<spacer width="8" height="x"/>)",
         "Spacer",
         {"invalid width or height in xul doc\n", "invalid width or height in spacer\n"}},
        {R"(<textbox value="Tray 2" maxlength="12" readonly="True"/>)",
         "TextBox \"Tray 2\" max 12 readonly",
         {}},
        {R"(<textbox type="password" value="s3cret"/>)", "TextBox \"s3cret\" max 0 password", {}},
        {R"(<textbox maxlength="many"/>)", "TextBox \"\" max 0", {textbox}},
        {R"(<textbox type="number" value="5" min="abc" max="9"/>)",
         "IntegerTextBox 5 inc 1 min -2147483648 max 2147483647",
         {textbox}},
        {R"(<textbox type="number" value="5" increment="2" min="1" max="9"/>)",
         "IntegerTextBox 5 inc 2 min 1 max 9",
         {}},
        {R"(<textbox type="decimal"/>)", "FloatTextBox 0 inc 1 min 0 max 3.40282e+38 places 0", {}},
        {R"(<textbox type="decimal" value="2.5" min="-1" decimalplaces="2"/>)",
         "FloatTextBox 2.5 inc 1 min -1 max 3.40282e+38 places 2",
         {}},
        {R"(<multilineeditbox value="Notes" maxlength="80" rows="5" width="50"/>)",
         "MultiLineEditBox \"Notes\" max 80 rows 5 minimum 50x0",
         {}},
        {R"(<multilineeditbox maxlength="x" rows="5"/>)", "MultiLineEditBox \"\" max 0 rows 2", {textbox}},
        {R"(<multilineeditbox rows="x"/>)", "MultiLineEditBox \"\" max 0 rows 2", {textbox}},
        {R"(<spinner/>)", "Spinner pos 0 inc 1 min -2147483648 max 2147483647 orient 1", {}},
        {R"(<scrollbar value="3" increment="x" min="1" orient="horizontal"/>)",
         "ScrollBar pos 3 inc 1 min -2147483648 max 2147483647 orient 0",
         {range}},
        {R"(<slider value="4" increment="2" min="0" max="10" orient="Horizontal"/>)",
         "Slider pos 4 inc 2 min 0 max 10 orient 1",
         {}},
        {R"(<progress style="marquee" min="5"/>)", "ProgressBar -1..-1", {}},
        {R"(<progress min="5" max="x"/>)", "ProgressBar 5..100", {"invalid min or max in progress\n"}},
        {R"(<datepicker format="long"/>)", "DateTimePicker kind 2 format \"\"", {}},
        {R"(<datepicker format="Long"/>)", "DateTimePicker kind 1 format \"\"", {}},
        {R"(<datepicker format="dd.MM.yyyy"/>)", "DateTimePicker kind 1 format \"dd.MM.yyyy\"", {}},
        {R"(<datepicker type="popup"/>)", "DateTimePicker kind 8 format \"\"", {}},
        {R"(<datepicker type="popup" format="short"/>)", "DateTimePicker kind 9 format \"\"", {}},
        {R"(<timepicker format="HH:mm"/>)", "DateTimePicker kind 4 format \"HH:mm\"", {}},
        {R"(<menulist selectedIndex="1"><menuitem label="A4" value="a4"/><menuitem label="A3" value="a3" hidden="true"/><menuitem label="A5"/></menulist>)",
         "ComboBox a4:A4 a3:A3:hidden :A5 selected 1",
         {}},
        {R"(<menulist selectedIndex="two"><menuitem label="A4" value="a4" image=")" + logo +
             R"(" colormask="#010203"/></menulist>)",
         "ComboBox a4:A4:image:mask 01020300 selected 0",
         {"invalid selectedIndex in xul doc\n"}},
        {R"(<listbox orient="Vertical" tooltip="false"><listitem id="a" src=")" + logo +
             R"(" image="chrome://app/content/none.png" label="A"/><listitem id="b" src="" image=")" + logo +
             R"("/><other id="c"/></listbox>)",
         "ListBoxV2 a:A:image b: selected 0 orient 0",
         {}},
        {R"(<listbox orient="vertical" tooltip="true"/>)", "ListBoxV2  selected 0 orient 1 tooltip", {}},
        {R"(<richlist><richlistitem id="r" label="Row" colormask="#FF0000"/><richlistitem id="s" mask="#00FF00"/></richlist>)",
         "RichList r:Row s::mask 00FF0000 selected 0",
         {}},
        {R"(<listview style="icon"><listhead><listheader label="Size"/><listheader label="Tray"/><listheader label="Note"/></listhead><rows><row><cell label="A4"/><x id="a4" icon=")" +
             logo + R"(" label="1"/></row><row/><other/></rows><extra/></listview>)",
         "ListView style 1 columns Size Tray Note row a4+icon[A4,1] row []",
         {}},
        {R"(<menupopup><menuitem label="Copy" value="copy"/><menuitem label="Paste"/><separator/></menupopup>)",
         "PopupMenu copy=Copy =Paste",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        warnings();
        SmartPtr<Visible> widget = root(c.element);
        ASSERT_TRUE(widget);
        EXPECT_EQ(c.widget, describeControl(*widget));
        EXPECT_EQ(c.warnings, warnings());
    }
}

TEST_F(ControlBuilders, ToggleButtonsInARadioGroupStayOutOfIt) {
    // Toggle buttons are made as RadioButton objects too, so the cast in the helper works for
    // them, but their builder must leave them out of the group that is open around them.
    SmartPtr<GUI> gui = build(
        R"(<radiogroup><radio id="r1"/><togglebutton id="t1"/><togglebutton id="t2"/><radio id="r2"/></radiogroup>)");
    auto group = [&](const wchar_t* id) { return SmartPtr<RadioButton>(gui->findComponent(id))->getGroup(); };
    EXPECT_TRUE(group(L"r1"));
    EXPECT_EQ(group(L"r1"), group(L"r2"));
    EXPECT_FALSE(group(L"t1"));
    EXPECT_FALSE(group(L"t2"));
}

TEST_F(ControlBuilders, AListHeaderWithoutLabelEndsTheBuild) {
    // label is required here: the missing attribute throws, and no column with an empty title is
    // made.
    EXPECT_THROW(root(R"(<listview><listhead><listheader/></listhead></listview>)"), Dom::AttributeException);
}

class DocumentRefs : public ElementBuilders {
protected:
    DocumentRefs() {
        // self.xul refers to itself, and a.xul and b.xul refer to each other, which gives a cycle
        // of one document and one of two.
        servePackage(toolkit,
                     {{"part.xul", R"(<vbox id="partRoot"><label id="inner" value="deep"/></vbox>)"},
                      {"self.xul", R"(<vbox><documentref href="chrome://app/content/self.xul"/></vbox>)"},
                      {"a.xul", R"(<vbox><documentref href="chrome://app/content/b.xul"/></vbox>)"},
                      {"b.xul", R"(<vbox><documentref href="chrome://app/content/a.xul"/></vbox>)"}});
    }
};

TEST_F(DocumentRefs, EmbeddedIdsAreFoundOnlyThroughTheReference) {
    SmartPtr<GUI> gui = build(
        R"(<vbox><documentref id="ref" href="chrome://app/content/part.xul" margins="1,1,1,1"/></vbox>)");
    SmartPtr<DocumentRef> reference = gui->findComponent(L"ref");
    ASSERT_TRUE(reference);
    // Ids of the embedded document stay out of the outer one's table and have to be asked for
    // through the reference.
    EXPECT_FALSE(gui->findComponent(L"inner"));
    SmartPtr<Label> inner = reference->findComponent(L"inner");
    ASSERT_TRUE(inner);
    EXPECT_EQ(L"deep", inner->getLabel());
    EXPECT_EQ(Margins(1, 1, 1, 1), reference->getMargins());
}

TEST_F(DocumentRefs, CyclesAreRefusedAndTheNextBuildStillWorks) {
    for (const char* start : {"self", "a"}) {
        SCOPED_TRACE(start);
        const std::string xml =
            std::string("<vbox><documentref href=\"chrome://app/content/") + start + ".xul\"/></vbox>";
        try {
            build(xml);
            // ADD_FAILURE lets the loop go on to the second start, where FAIL would leave the
            // test.
            ADD_FAILURE() << "no error";
        } catch (const Services::XULDocLoaderError& e) {
            // Other refusals raise the same exception class, so the text tells which rule was hit.
            EXPECT_NE(std::string::npos, e.msg().find("refers back to itself"));
        }
    }
    // Same toolkit as the refused builds: whatever was noted about documents in progress must be
    // gone once the exceptions have passed, or a later reference could be refused as well.
    SmartPtr<GUI> gui = build(R"(<vbox><documentref id="ref" href="chrome://app/content/part.xul"/></vbox>)");
    EXPECT_TRUE(SmartPtr<DocumentRef>(gui->findComponent(L"ref"))->findComponent(L"inner"));
}

TEST_F(DocumentRefs, OnlyChromeAddressesAreFollowed) {
    // A chrome document from a downloaded package must not make the toolkit read local files or
    // shares: each of these is refused before its address is read.
    const char* refused[] = {
        "file:///etc/passwd",
        "file://C:\\Windows\\win.ini",
        "C:\\Users\\Public\\part.xul",
        "/tmp/part.xul",
        "\\\\attacker\\share\\part.xul",
        "places://desktop/part.xul",
        "CHROME://app/content/part.xul",
    };
    // The last address differs from a valid one in case alone, so the scheme has to be written in
    // lower case.
    for (const char* href : refused) {
        SCOPED_TRACE(href);
        try {
            build(std::string("<vbox><documentref href=\"") + href + "\"/></vbox>");
            ADD_FAILURE() << "no error";
        } catch (const Services::XULDocLoaderError& e) {
            EXPECT_NE(std::string::npos, e.msg().find("not a chrome address")) << e.msg();
        }
    }
}

TEST_F(DocumentRefs, OneBuildEmbedsAtMostTheLimitHoweverTheReferencesFanOut) {
    // "f0" to "f7" each refer four times to the next: 21,845 documents from 1.7 KB. "wide" and
    // "over" refer to a leaf once per document the limit allows, and once more.
    std::map<std::string, std::string> docs;
    // Level 7 gets no references, which ends the fan: 1 + 4 + 16 and so on up to 16,384 make the
    // 21,845 documents.
    for (int level = 0; level < 8; ++level) {
        std::string body = "<vbox>";
        for (int i = 0; level < 7 && i < 4; ++i)
            body += "<documentref href=\"chrome://fan/content/f" + std::to_string(level + 1) + ".xul\"/>";
        docs["f" + std::to_string(level) + ".xul"] = body + "</vbox>";
    }
    docs["leaf.xul"] = "<vbox/>";
    auto refsToLeaf = [](size_t count) {
        std::string body = "<vbox>";
        for (size_t i = 0; i < count; ++i)
            body += R"(<documentref href="chrome://fan/content/leaf.xul"/>)";
        return body + "</vbox>";
    };
    // wide.xul counts as an embedded document itself, so limit minus one leaves fill the limit
    // exactly; over.xul goes past it by one. The text given to build() is not counted.
    docs["wide.xul"] = refsToLeaf(kMaxEmbeddedDocuments - 1);
    docs["over.xul"] = refsToLeaf(kMaxEmbeddedDocuments);
    servePackage(toolkit, docs, L"fan");

    struct Case {
        const char* top;
        bool built;
    } cases[] = {
        {R"(<vbox><documentref href="chrome://fan/content/f0.xul"/></vbox>)", false},
        {R"(<vbox><documentref href="chrome://fan/content/over.xul"/></vbox>)", false},
        {R"(<vbox><documentref href="chrome://fan/content/wide.xul"/></vbox>)", true},
        // The count is the whole build's, not each top-level reference's.
        {R"(<vbox><documentref href="chrome://fan/content/wide.xul"/>)"
         R"(<documentref href="chrome://fan/content/leaf.xul"/></vbox>)",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        try {
            build(c.top);
            EXPECT_TRUE(c.built);
        } catch (const Services::XULDocLoaderError& e) {
            EXPECT_FALSE(c.built);
            EXPECT_NE(std::string::npos, e.msg().find("Too many embedded documents")) << e.msg();
        }
    }
    // Each build counts afresh.
    EXPECT_NO_THROW(build(R"(<vbox><documentref href="chrome://fan/content/wide.xul"/></vbox>)"));
}

TEST_F(DocumentRefs, NestingDeeperThanTheLimitIsRefused) {
    // Two chains of references: "n" one document deeper than the limit, "m" exactly at it.
    std::map<std::string, std::string> chains;
    // Makes length documents, each referring to the next; the last one is a plain vbox. A length
    // of 3 for "m" gives m0, m1 and m2. length must be at least 1, since length - 1 would wrap
    // round for 0.
    auto chain = [&](const std::string& name, size_t length) {
        for (size_t i = 0; i + 1 < length; ++i)
            chains[name + std::to_string(i) + ".xul"] = "<vbox><documentref href=\"chrome://chain/content/" +
                                                        name + std::to_string(i + 1) + ".xul\"/></vbox>";
        chains[name + std::to_string(length - 1) + ".xul"] = "<vbox/>";
    };
    chain("n", kMaxDocumentDepth + 1);
    chain("m", kMaxDocumentDepth);
    servePackage(toolkit, chains, L"chain");
    EXPECT_THROW(build(R"(<vbox><documentref href="chrome://chain/content/n0.xul"/></vbox>)"),
                 Services::XULDocLoaderError);
    // The document that holds the first reference is not counted: a chain of exactly
    // kMaxDocumentDepth documents below it still builds.
    EXPECT_NO_THROW(build(R"(<vbox><documentref href="chrome://chain/content/m0.xul"/></vbox>)"));
}

} // namespace
