#include "ui/components/buttons/Toggle.h"

#include "core/TextConv.h"
#include "ui/components/peers/TogglePeer.h"

namespace Qvist::XUL {

Toggle::Toggle(SmartPtr<Toolkit> toolkit) : Visible(toolkit) {}

Toggle::Toggle(SmartPtr<Toolkit> toolkit, const std::wstring& value) : Visible(toolkit) {
    setLabel(value);
}

Toggle::~Toggle() = default;

void Toggle::setLabel(const std::wstring& value) {
    label = value;
    if (SmartPtr<TogglePeer> togglePeer = peer)
        togglePeer->setLabel(toolkit->getLocalise().localiseString(label));
}

void Toggle::setImage(SmartPtr<Image> value) {
    image = value;
    if (SmartPtr<TogglePeer> togglePeer = peer)
        togglePeer->setImage(image);
}

void Toggle::setChecked(bool value) {
    checked = value;
    if (SmartPtr<TogglePeer> togglePeer = peer)
        togglePeer->setChecked(checked);
}

void Toggle::realiseAs(const std::string& kind) {
    peer = constructPeer(kind);
    setLabel(label);
    setImage(image);
    setChecked(checked);
}

void Toggle::emitChangeAndClick() {
    onChange.emit(EventArg<Toggle>(SmartPtr<Toggle>(this)));
    onClick.emit(EventArg<Toggle>(SmartPtr<Toggle>(this)));
}

std::wstring Toggle::getAttribute(const std::wstring& key) {
    if (key == L"checked" || key == L"selected")
        return stringifyW(checked);
    if (key == L"label")
        return label;
    return Visible::getAttribute(key);
}

void Toggle::setAttribute(const std::wstring& key, const std::wstring& value) {
    if (key == L"checked" || key == L"selected")
        setChecked(destringify<bool>(value));
    else if (key == L"click")
        emitChangeAndClick();
    else
        Visible::setAttribute(key, value);
}

} // namespace Qvist::XUL
