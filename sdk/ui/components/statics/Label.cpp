#include "ui/components/statics/Label.h"

#include "ui/components/peers/LabelPeer.h"

namespace Qvist::XUL {

Label::Label(SmartPtr<Toolkit> toolkit) : Visible(toolkit) {}

Label::Label(SmartPtr<Toolkit> toolkit, const std::wstring& text) : Visible(toolkit) {
    setLabel(text);
}

Label::~Label() = default;

void Label::setLabel(const std::wstring& value) {
    label = value;
    if (SmartPtr<LabelPeer> labelPeer = peer)
        labelPeer->setLabel(toolkit->getLocalise().localiseString(label));
}

void Label::setHref(const std::wstring&) {
    href = true;
    if (SmartPtr<LabelPeer> labelPeer = peer)
        labelPeer->setHref(true);
}

void Label::realise() {
    realiseAs("Label");
}

void Label::realiseAs(const std::string& kind) {
    peer = constructPeer(kind);
    setLabel(label);
}

std::wstring Label::getAttribute(const std::wstring& key) {
    if (key == L"value")
        return label;
    if (key == L"href" && href)
        return std::wstring();
    return Visible::getAttribute(key);
}

void Label::setAttribute(const std::wstring& key, const std::wstring& value) {
    if (key == L"value") {
        setLabel(value);
    } else if (key == L"href") {
        setHref(value);
    } else if (key == L"click") {
        mouseClick.emit(MouseEventArg(SmartPtr<Visible>(this)));
        onClick.emit(EventArg<Label>(SmartPtr<Label>(this)));
    } else {
        Visible::setAttribute(key, value);
    }
}

LabelV2::LabelV2(SmartPtr<Toolkit> toolkit, bool value) : Label(toolkit), truncate(value) {}

} // namespace Qvist::XUL
