#include "ui/components/text/MultiLineEditBox.h"

#include "ui/components/text/TextChange.h"

namespace Qvist::XUL {

MultiLineEditBox::MultiLineEditBox(SmartPtr<Toolkit> toolkit) : Visible(toolkit) {}

MultiLineEditBox::MultiLineEditBox(SmartPtr<Toolkit> toolkit, const std::wstring& text)
    : Visible(toolkit), value(text) {}

void MultiLineEditBox::realise() {
    peer = constructPeer("MultiLineEditBox");
}

std::wstring MultiLineEditBox::getAttribute(const std::wstring& key) {
    if (key == L"value")
        return value;
    if (key == L"maxlength")
        return std::to_wstring(maxLen);
    if (key == L"rows")
        return std::to_wstring(rows);
    return Visible::getAttribute(key);
}

void MultiLineEditBox::setAttribute(const std::wstring& key, const std::wstring& text) {
    if (key == L"value")
        runAttributeChange<MultiLineEditTextChangeEventArg>(*this, text);
    else if (key == L"click")
        runAttributeChange<MultiLineEditTextChangeEventArg>(*this, getValue());
    else
        Visible::setAttribute(key, text);
}

const std::wstring& MultiLineEditBox::getValue() const {
    return validationArg ? validationArg->value : value;
}

void MultiLineEditBox::setValue(const std::wstring& text) {
    value = text;
    if (SmartPtr<MultiLineEditBoxPeer> p = editPeer())
        p->setValue(value);
}

void MultiLineEditBox::setMaxLen(uint64_t length) {
    maxLen = length;
    if (SmartPtr<MultiLineEditBoxPeer> p = editPeer())
        p->setMaxLen(maxLen);
}

void MultiLineEditBox::setCaratPos(uint64_t position) {
    caratPos = position;
    if (SmartPtr<MultiLineEditBoxPeer> p = editPeer())
        p->setCarat(caratPos);
}

void MultiLineEditBox::setSelection(int start, int end) {
    if (SmartPtr<MultiLineEditBoxPeer> p = editPeer())
        p->setSelection(start, end);
}

void MultiLineEditBox::startValidation(SmartPtr<MultiLineEditTextChangeEventArg> arg) {
    validationArg = arg;
}

void MultiLineEditBox::endValidation() {
    validationArg = nullptr;
}

} // namespace Qvist::XUL
