/*
 * Turns the leaf elements of a XUL document, such as buttons, labels, text boxes, ranges and
 * pickers, into widgets. A builder creates its widget with the loader's toolkit, applies the
 * generic attributes and sets what is specific to the element, with shared helpers for toggles,
 * ranges and text boxes. Numbers are parsed into locals that already hold the defaults, so a bad
 * value leads to a warning and a usable widget, not a failed build. Radios also depend on the
 * loader's current radio group, which the enclosing element must have set before they are built.
 */
#include "ui/builders/ControlBuilders.h"

#include "ui/builders/GenericAttributes.h"
#include "ui/components/Toolkit.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/buttons/ColorPicker.h"
#include "ui/components/buttons/RadioButton.h"
#include "ui/components/pickers/DateTimePicker.h"
#include "ui/components/range/ProgressBar.h"
#include "ui/components/range/ScrollBar.h"
#include "ui/components/range/Slider.h"
#include "ui/components/range/Spinner.h"
#include "ui/components/statics/Description.h"
#include "ui/components/statics/Label.h"
#include "ui/components/statics/Separator.h"
#include "ui/components/statics/Spacer.h"
#include "ui/components/statics/StaticImage.h"
#include "ui/components/text/FloatTextBox.h"
#include "ui/components/text/IntegerTextBox.h"
#include "ui/components/text/MultiLineEditBox.h"
#include "ui/components/text/TextBox.h"

#include <cfloat>
#include <climits>

namespace Qvist::XUL {

using namespace ElementAttributes;

namespace {

constexpr const char* kTextBoxWarning = "invalid value in textbox\n";

// A 32-bit value as the 64-bit range setters take it.
uint64_t signExtended(int32_t value) {
    // Keeps the sign across the wider type: -10 becomes 0xFFFFFFFFFFFFFFF6, which reads as -10
    // again when taken as a signed 64-bit value.
    return static_cast<uint64_t>(static_cast<int64_t>(value));
}

// "horizontal" exactly, or vertical for any other value.
Orientation orientationOf(const Dom::INode& node) {
    // The comparison is case-sensitive, so "Horizontal" gives vertical. Callers test that "orient"
    // is present first, which lets each keep its own default.
    return node.getAttr("orient").toString() == "horizontal" ? Orientation::Horizontal
                                                             : Orientation::Vertical;
}

// The picture at the element's "image" address, null when it cannot be loaded.
SmartPtr<Image> imageAt(const ElementLoader& loader, const Dom::INode& node, const std::string& name) {
    // The attribute is chosen by `name`: buttons and links pass "image", while buildImage passes
    // "src".
    return loader->getToolkit()->loadImage(wideText(node, name));
}

// "label", then "image" when present, on a button.
void labelAndImage(const ElementLoader& loader, const Dom::INode& node, Button& button) {
    if (node.containsAttr("label"))
        button.setLabel(wideText(node, "label"));
    if (node.containsAttr("image"))
        button.setImage(imageAt(loader, node, "image"));
}

// A toggle's attributes, its "label" and its state from `stateName` when present.
template <class T>
SmartPtr<T> fillToggle(const ElementLoader& loader, const Element& node, SmartPtr<T> toggle,
                       const char* stateName) {
    // The toggle comes back with its own type, not as a Visible, so that buildRadio can still
    // attach it to a group. An absent label or state leaves what the constructor set.
    setGenericAttributes(loader, toggle, node);
    if (node->containsAttr("label"))
        toggle->setLabel(wideText(*node, "label"));
    if (node->containsAttr(stateName))
        toggle->setChecked(isTrue(*node, stateName));
    return toggle;
}

// The position, step, bounds and orientation of a spinner, scroll bar or slider: every setter runs,
// with the defaults for what is absent or past the first value that is no number.
template <class Range>
SmartPtr<Visible> fillRange(const ElementLoader& loader, const Element& node, SmartPtr<Range> range) {
    setGenericAttributes(loader, range, node);
    // These defaults matter because the result of readNumbers is ignored. With value="5",
    // increment="abc" and max="10", reading stops at the increment: the position is 5, the step
    // stays 1 and the maximum stays INT32_MAX. The order of the list therefore decides which
    // values survive a bad one.
    int32_t pos = 0, increment = 1, min = INT32_MIN, max = INT32_MAX;
    readNumbers(*node,
                {{"value", wholeInto(pos)},
                 {"increment", wholeInto(increment)},
                 {"min", wholeInto(min)},
                 {"max", wholeInto(max)}},
                "invalid value in range\n");
    range->setPos(signExtended(pos));
    range->setInc(signExtended(increment));
    range->setMin(signExtended(min));
    range->setMax(signExtended(max));
    range->setOrientation(node->containsAttr("orient") ? orientationOf(*node) : Orientation::Vertical);
    return range;
}

SmartPtr<TextBox> numberBox(const ElementLoader& loader, const Dom::INode& node) {
    // Without bounds the box accepts the whole 32-bit range, negative numbers included, unlike
    // decimalBox, whose minimum defaults to 0. After a bad value the box is still built from what
    // was read so far.
    int32_t value = 0, increment = 1, min = INT32_MIN, max = INT32_MAX;
    readNumbers(node,
                {{"value", wholeInto(value)},
                 {"increment", wholeInto(increment)},
                 {"min", wholeInto(min)},
                 {"max", wholeInto(max)}},
                kTextBoxWarning);
    return new IntegerTextBox(loader->getToolkit(), value, increment, min, max);
}

// Without "min" the box takes 0, its own default value, as the least it accepts.
SmartPtr<TextBox> decimalBox(const ElementLoader& loader, const Dom::INode& node) {
    // For example, value="2.5" min="-1" decimalplaces="2" gives a box at 2.5 with step 1, bounds
    // -1 to FLT_MAX and two places. "decimalplaces" is last in the list, so a bad number before it
    // also leaves the places at 0.
    float value = 0.0f, increment = 1.0f, min = 0.0f, max = FLT_MAX;
    int32_t places = 0;
    readNumbers(node,
                {{"value", realInto(value)},
                 {"increment", realInto(increment)},
                 {"min", realInto(min)},
                 {"max", realInto(max)},
                 {"decimalplaces", wholeInto(places)}},
                kTextBoxWarning);
    return new FloatTextBox(loader->getToolkit(), value, increment, min, max, places);
}

SmartPtr<TextBox> plainBox(const ElementLoader& loader, const Dom::INode& node) {
    SmartPtr<TextBox> box(new TextBox(loader->getToolkit()));
    if (node.containsAttr("value"))
        box->setValue(wideText(node, "value"));
    if (node.containsAttr("type") && node.getAttr("type").toString() == "password")
        box->setPassword(true);
    int32_t length = 0;
    // Presence is tested apart from parsing, because `length` stays 0 for an absent attribute and
    // would otherwise be set as a limit of 0. A value that is no number leaves the box's own limit
    // in place.
    if (node.containsAttr("maxlength") &&
        readNumbers(node, {{"maxlength", wholeInto(length)}}, kTextBoxWarning))
        box->setMaxLen(signExtended(length));
    return box;
}

} // namespace

SmartPtr<Visible> buildButtonElement(ElementLoader loader, Element node, SmartPtr<Button> button) {
    // A null button asks for a plain one. Otherwise the caller's object is filled in place, which
    // is how buildColorPicker reuses these steps for a derived type.
    if (!button)
        button = new Button(loader->getToolkit());
    setGenericAttributes(loader, button, node);
    labelAndImage(loader, *node, *button);
    return button;
}

SmartPtr<Visible> buildButton(ElementLoader loader, Element node) {
    return buildButtonElement(loader, node, new Button(loader->getToolkit()));
}

SmartPtr<Visible> buildColorPicker(ElementLoader loader, Element node) {
    SmartPtr<ColorPicker> picker(new ColorPicker(loader->getToolkit()));
    // Fills the picker through its button base; the returned pointer is the same object and is not
    // needed.
    buildButtonElement(loader, node, picker);
    if (node->containsAttr("color"))
        picker->setColor(node->getAttr("color").toColour());
    return picker;
}

SmartPtr<Visible> buildCheckBox(ElementLoader loader, Element node) {
    return fillToggle(loader, node, SmartPtr<CheckBox>(new CheckBox(loader->getToolkit())), "checked");
}

SmartPtr<Visible> buildToggleButton(ElementLoader loader, Element node) {
    // Uses the same widget and state attribute as buildRadio but never joins a group, even inside
    // a "radiogroup".
    return fillToggle(loader, node, SmartPtr<RadioButton>(new RadioButton(loader->getToolkit())), "selected");
}

SmartPtr<Visible> buildRadio(ElementLoader loader, Element node) {
    SmartPtr<RadioButton> radio =
        fillToggle(loader, node, SmartPtr<RadioButton>(new RadioButton(loader->getToolkit())), "selected");
    // The group is the one that buildRadioGroup put on the loader. When there is none, the radio
    // stays unattached. Its "selected" state is already set by the time it joins.
    if (SmartPtr<RadioGroup> group = loader->getRadioGroup())
        radio->attachGroup(group);
    return radio;
}

SmartPtr<Visible> buildLabel(ElementLoader loader, Element node) {
    // With "href" the element becomes a link button that can show an image. This branch returns
    // early, so "value" and "truncate" are not read for links.
    if (node->containsAttr("href")) {
        SmartPtr<ButtonHref> link(new ButtonHref(loader->getToolkit(), false));
        setGenericAttributes(loader, link, node);
        link->setHref(true);
        labelAndImage(loader, *node, *link);
        return link;
    }
    SmartPtr<LabelV2> label(new LabelV2(loader->getToolkit(), false));
    setGenericAttributes(loader, label, node);
    // "label" wins when both are present; "value" is the fallback.
    if (node->containsAttr("label") || node->containsAttr("value"))
        label->setLabel(wideText(*node, node->containsAttr("label") ? "label" : "value"));
    if (node->containsAttr("truncate"))
        label->setTruncate(isTrue(*node, "truncate"));
    return label;
}

SmartPtr<Visible> buildDescription(ElementLoader loader, Element node) {
    SmartPtr<Description> description(new Description(loader->getToolkit(), wideText(*node, "value")));
    setGenericAttributes(loader, description, node);
    // The preferred size is read before the next line overwrites it. A text that prefers 120 by 16
    // ends with a minimum of 120 by 16 and a preferred size of 0 by 0. Both calls follow the
    // generic attributes, so they have the last word on these two sizes.
    description->setMinimumSize(description->getPreferredSize());
    description->setPreferredSize(0, 0);
    return description;
}

SmartPtr<Visible> buildImage(ElementLoader loader, Element node) {
    // A missing "src" and a picture that cannot be loaded end the same way: a widget without a
    // picture, which still receives its attributes and its place in the parent.
    SmartPtr<Image> picture = node->containsAttr("src") ? imageAt(loader, *node, "src") : nullptr;
    SmartPtr<StaticImage> image(picture ? new StaticImage(loader->getToolkit(), picture)
                                        : new StaticImage(loader->getToolkit()));
    setGenericAttributes(loader, image, node);
    if (node->containsAttr("colormask"))
        image->setMaskColour(node->getAttr("colormask").toColour());
    return image;
}

SmartPtr<Visible> buildSeparator(ElementLoader loader, Element node) {
    SmartPtr<Separator> separator(new Separator(loader->getToolkit()));
    setGenericAttributes(loader, separator, node);
    if (node->containsAttr("orient"))
        separator->setOrientation(orientationOf(*node));
    return separator;
}

SmartPtr<Visible> buildSpacer(ElementLoader loader, Element node) {
    SmartPtr<Spacer> spacer(new Spacer(loader->getToolkit()));
    setGenericAttributes(loader, spacer, node);
    Dimension size;
    // The minimum size is set only when readSize succeeds; after a failure the spacer keeps the
    // minimum it already had.
    if (readSize(*node, size, "invalid width or height in spacer\n"))
        spacer->setMinimumSize(size);
    return spacer;
}

SmartPtr<Visible> buildTextBox(ElementLoader loader, Element node) {
    const std::string type = node->containsAttr("type") ? node->getAttr("type").toString() : "";
    // The type is fixed at creation because number and decimal boxes are classes of their own. Any
    // other text, "password" included, goes to plainBox, which checks for "password" itself.
    SmartPtr<TextBox> box = type == "number"    ? numberBox(loader, *node)
                            : type == "decimal" ? decimalBox(loader, *node)
                                                : plainBox(loader, *node);
    if (node->containsAttr("readonly"))
        box->setReadonly(node->getAttr("readonly").toBool());
    setGenericAttributes(loader, box, node);
    return box;
}

SmartPtr<Visible> buildMultiLineEditBox(ElementLoader loader, Element node) {
    SmartPtr<MultiLineEditBox> box(new MultiLineEditBox(loader->getToolkit()));
    setGenericAttributes(loader, box, node);
    Dimension size;
    if (readSize(*node, size, kTextBoxWarning))
        box->setMinimumSize(size);
    if (node->containsAttr("value"))
        box->setValue(wideText(*node, "value"));
    int32_t length = 0;
    // A "maxlength" that is no number ends the build here, so "rows" is not read either. The box
    // is still returned with its size and value. An absent "maxlength" is no failure, hence the
    // separate presence test below.
    if (!readNumbers(*node, {{"maxlength", wholeInto(length)}}, kTextBoxWarning))
        return box;
    if (node->containsAttr("maxlength"))
        box->setMaxLen(signExtended(length));
    // Without a "rows" attribute the box is given 2 rows.
    int32_t rows = 2;
    if (readNumbers(*node, {{"rows", wholeInto(rows)}}, kTextBoxWarning)) {
        // The sign must be checked before the cast to unsigned, where -1 would become
        // 18446744073709551615 rows. A negative count gives a warning and leaves the box's own row
        // count.
        if (rows < 0)
            warn(kTextBoxWarning);
        else
            box->rows = static_cast<uint64_t>(rows);
    }
    return box;
}

SmartPtr<Visible> buildSpinner(ElementLoader loader, Element node) {
    return fillRange(loader, node, SmartPtr<Spinner>(new Spinner(loader->getToolkit())));
}

SmartPtr<Visible> buildScrollBar(ElementLoader loader, Element node) {
    return fillRange(loader, node, SmartPtr<ScrollBar>(new ScrollBar(loader->getToolkit())));
}

SmartPtr<Visible> buildSlider(ElementLoader loader, Element node) {
    return fillRange(loader, node, SmartPtr<Slider>(new Slider(loader->getToolkit())));
}

SmartPtr<Visible> buildProgress(ElementLoader loader, Element node) {
    int32_t min = 0, max = 100;
    // Read before the style is looked at, so a bad number warns for a marquee too. A bad "max"
    // keeps the 100 but does not undo a "min" already read.
    readNumbers(*node, {{"min", wholeInto(min)}, {"max", wholeInto(max)}},
                "invalid min or max in progress\n");
    const bool marquee = node->containsAttr("style") && node->getAttr("style").toString() == "marquee";
    // A marquee is marked by -1 for both bounds, whatever "min" and "max" say.
    SmartPtr<ProgressBar> bar(marquee ? new ProgressBar(loader->getToolkit(), -1, -1)
                                      : new ProgressBar(loader->getToolkit(), min, max));
    setGenericAttributes(loader, bar, node);
    return bar;
}

SmartPtr<Visible> buildDatePicker(ElementLoader loader, Element node) {
    // Collects style flags: type="popup" with format="long" gives DropDown and LongDate together,
    // while "popup" alone gives just DropDown.
    uint32_t kind = 0;
    if (node->containsAttr("type") && node->getAttr("type").toString() == "popup")
        kind = DateTimePicker::DropDown;
    const std::wstring format = wideText(*node, "format");
    if (format == L"long")
        kind |= DateTimePicker::LongDate;
    else if (format == L"short")
        kind |= DateTimePicker::ShortDate;
    SmartPtr<DateTimePicker> picker(
        new DateTimePicker(loader->getToolkit(), kind ? kind : DateTimePicker::ShortDate));
    // The format attribute carries either a keyword or a pattern. Keywords, also when capitalised,
    // must not reach setFormat, which would take them as a pattern; any other non-empty text is
    // passed on.
    const bool keyword = format == L"long" || format == L"short" || format == L"Long" || format == L"Short";
    if (!format.empty() && !keyword)
        picker->setFormat(format);
    setGenericAttributes(loader, picker, node);
    return picker;
}

SmartPtr<Visible> buildTimePicker(ElementLoader loader, Element node) {
    const std::wstring format = wideText(*node, "format");
    SmartPtr<DateTimePicker> picker(new DateTimePicker(loader->getToolkit(), DateTimePicker::TimeOnly));
    // No keywords here, unlike the date picker: any non-empty text is used as the pattern, and the
    // style is TimeOnly in every case.
    if (!format.empty())
        picker->setFormat(format);
    setGenericAttributes(loader, picker, node);
    return picker;
}

} // namespace Qvist::XUL
