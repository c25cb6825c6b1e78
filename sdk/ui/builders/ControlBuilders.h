// The element builders of the simple controls: buttons, toggles and radio buttons, labels and
// descriptions, images, separators and spacers, text boxes, range controls, the progress bar and
// the date and time pickers.
#pragma once
#include "ui/builders/ContainerBuilders.h"

namespace Qvist::XUL {

class Button;

// Attributes, "label" and "image" on `button`, or on a new plain button when it is null.
SmartPtr<Visible> buildButtonElement(ElementLoader loader, Element node, SmartPtr<Button> button);

SmartPtr<Visible> buildButton(ElementLoader loader, Element node);
SmartPtr<Visible> buildColorPicker(ElementLoader loader, Element node);
SmartPtr<Visible> buildCheckBox(ElementLoader loader, Element node);
// A radio button in no group.
SmartPtr<Visible> buildToggleButton(ElementLoader loader, Element node);
// A radio button in the loader's current group, if any.
SmartPtr<Visible> buildRadio(ElementLoader loader, Element node);
// A hyperlink button with "href", a label without.
SmartPtr<Visible> buildLabel(ElementLoader loader, Element node);
SmartPtr<Visible> buildDescription(ElementLoader loader, Element node);
SmartPtr<Visible> buildImage(ElementLoader loader, Element node);
SmartPtr<Visible> buildSeparator(ElementLoader loader, Element node);
SmartPtr<Visible> buildSpacer(ElementLoader loader, Element node);
// A plain, integer or decimal text box by "type".
SmartPtr<Visible> buildTextBox(ElementLoader loader, Element node);
SmartPtr<Visible> buildMultiLineEditBox(ElementLoader loader, Element node);
SmartPtr<Visible> buildSpinner(ElementLoader loader, Element node);
SmartPtr<Visible> buildScrollBar(ElementLoader loader, Element node);
SmartPtr<Visible> buildSlider(ElementLoader loader, Element node);
SmartPtr<Visible> buildProgress(ElementLoader loader, Element node);
SmartPtr<Visible> buildDatePicker(ElementLoader loader, Element node);
SmartPtr<Visible> buildTimePicker(ElementLoader loader, Element node);

} // namespace Qvist::XUL
