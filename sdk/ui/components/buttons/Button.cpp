#include "ui/components/buttons/Button.h"

#include "core/TextConv.h"
#include "ui/components/layout/BoxLayout.h"
#include "ui/components/peers/ButtonPeer.h"

namespace Qvist::XUL {

Button::Button(SmartPtr<Toolkit> toolkit) : Container(toolkit) {
    layout = new HBox(0);
}

Button::Button(SmartPtr<Toolkit> toolkit, const std::wstring& value) : Button(toolkit) {
    setLabel(value);
}

Button::Button(SmartPtr<Toolkit> toolkit, const std::wstring& value, ButtonType buttonType)
    : Container(toolkit), type(buttonType) {
    setLabel(value);
}

Button::~Button() = default;

Dimension Button::getMinimumSize() {
    return children.empty() ? Visible::getMinimumSize() : Container::getMinimumSize();
}

Dimension Button::getPreferredSize() {
    return children.empty() ? Visible::getPreferredSize() : Container::getPreferredSize();
}

void Button::setLabel(const std::wstring& value) {
    label = value;
    if (SmartPtr<ButtonPeer> buttonPeer = peer)
        buttonPeer->setLabel(toolkit->getLocalise().localiseString(label));
}

void Button::setImage(SmartPtr<Image> value) {
    image = value;
    if (SmartPtr<ButtonPeer> buttonPeer = peer)
        buttonPeer->setImage(image);
}

void Button::DisabledButtonImageColor(bool colour) {
    disabledButtonImageColor = colour;
    if (SmartPtr<ButtonPeer> buttonPeer = peer)
        buttonPeer->DisabledButtonImageColor(colour);
}

void Button::realise() {
    peer = constructPeer("Button");
    setLabel(label);
    setImage(image);
    DisabledButtonImageColor(disabledButtonImageColor);
    Container::realise();
}

std::wstring Button::getAttribute(const std::wstring& key) {
    if (key == L"label")
        return label;
    if (key == L"image")
        return image ? widen(image->getId()) : std::wstring();
    return Visible::getAttribute(key);
}

void Button::setAttribute(const std::wstring& key, const std::wstring& value) {
    if (key == L"label")
        setLabel(value);
    else if (key == L"image")
        setImage(toolkit->loadImage(value));
    else if (key == L"click")
        clickSequence();
    else
        Visible::setAttribute(key, value);
}

void Button::clickSequence() {
    mouseClick.emit(MouseEventArg(SmartPtr<Visible>(this)));
    onClick.emit(EventArg<Button>(SmartPtr<Button>(this)));
}

ButtonHref::ButtonHref(SmartPtr<Toolkit> toolkit, bool value) : Button(toolkit), href(value) {}

} // namespace Qvist::XUL
