/*
 * Runs a text part and a spinner as one control: the inherited Visible calls act on the text part,
 * and the overrides repeat the step on the spinner where spinnerHidden or spinnerOnly does not
 * rule it out. A press of the arrows goes through spinnerChanged to the subclass's inc or dec,
 * then out through both text signals. Size the box before placing it, because setPosition derives
 * the spinner's x from the current actualSize.
 */
#include "ui/components/text/SpinnerTextBox.h"

namespace Qvist::XUL {

SpinnerTextBox::SpinnerTextBox(SmartPtr<Toolkit> toolkit, const std::wstring& text)
    : TextBox(toolkit, text), spinner(new Spinner(toolkit)) {
    spinner->setOrientation(Orientation::Vertical);
    spinner->onChange.connect(this, &SpinnerTextBox::spinnerChanged);
}

SpinnerTextBox::~SpinnerTextBox() = default;

void SpinnerTextBox::hideSpinnerOnly(bool flag) {
    spinnerHidden = flag;
}

void SpinnerTextBox::show() {
    Visible::show();
    if (spinnerHidden)
        spinner->hide();
    else
        spinner->show();
}

void SpinnerTextBox::hide() {
    Visible::hide();
    spinner->hide();
}

void SpinnerTextBox::enable() {
    spinnerOnly = false;
    Visible::enable();
    spinner->enable();
}

void SpinnerTextBox::disable() {
    Visible::disable();
    // After enableSpinnerOnly(true) the spinner stays enabled through a disable; enable clears
    // that mode, so the next disable reaches both parts.
    if (!spinnerOnly)
        spinner->disable();
}

void SpinnerTextBox::enableSpinnerOnly(bool flag) {
    spinnerOnly = flag;
    if (flag)
        Visible::disable();
    else
        Visible::enable();
    spinner->enable();
}

void SpinnerTextBox::setPosition(const Position& at) {
    Visible::setPosition(at);
    if (!spinnerHidden) {
        const Position inside = movedBy(at, margins);
        spinner->setPosition(Position(inside.x + shrunkBy(actualSize, margins).width, inside.y));
    }
}

Dimension SpinnerTextBox::withSpinner(Dimension text, Dimension spinnerSize) const {
    if (!spinnerHidden) {
        text.width += spinnerSize.width;
        text.height += spinnerSize.height;
    }
    return grownBy(text, margins);
}

Dimension SpinnerTextBox::measuredMinimumSize() {
    return withSpinner(peer->getMinimumSize(), spinnerHidden ? Dimension() : spinner->getMinimumSize());
}

Dimension SpinnerTextBox::measuredPreferredSize() {
    return withSpinner(peer->getPreferredSize(), spinnerHidden ? Dimension() : spinner->getPreferredSize());
}

void SpinnerTextBox::setActualSize(const Dimension& size) {
    Dimension text = size;
    // A width of 100 leaves 80 for the text; one of 15 leaves 0, and the spinner still gets its
    // 20.
    if (!spinnerHidden)
        text.width = subtractOrZero(text.width, kSpinnerWidth);
    Visible::setActualSize(text);
    if (!spinnerHidden)
        spinner->setActualSize(Dimension(kSpinnerWidth, actualSize.height));
}

void SpinnerTextBox::realise() {
    TextBox::realise();
    spinner->setParent(parent);
    spinner->doRealise();
}

void SpinnerTextBox::spinnerChanged(SpinnerEventArg arg) {
    // A delta of 0 steps down like a negative one; 1 and above step up.
    if (arg.delta < 1)
        dec();
    else
        inc();
    // Listeners hear of the step as of a typed change; the value is already stored.
    SmartPtr<TextChangeEventArg> change(
        new TextChangeEventArg(SmartPtr<TextBox>(this), getValue(), caratPos));
    // Both signals share one argument: a slot that rewrites its value here changes what the
    // onChange slots see, not the stored text.
    onInput.emit(change);
    onChange.emit(change); // even after a cancel in onInput
}

} // namespace Qvist::XUL
