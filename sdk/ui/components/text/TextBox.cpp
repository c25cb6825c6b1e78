/*
 * Keeps the text and settings of a one-line entry in the model and copies them to the peer when
 * there is one, so the setters work before realise too. Text is stored through updateValue, which
 * strips it; setAttribute sends it through the change protocol first, which may end in setValue.
 * Between startValidation and endValidation, getValue answers from the pending argument.
 */
#include "ui/components/text/TextBox.h"

#include "core/TextConv.h"
#include "ui/components/text/TextChange.h"

#include <algorithm>

namespace Qvist::XUL {

std::wstring stripNonCharacters(std::wstring text) {
    std::erase_if(text, [](wchar_t c) { return c == 0xFFFE || c == 0xFFFF; });
    return text;
}

TextBox::TextBox(SmartPtr<Toolkit> toolkit) : Visible(toolkit) {}

TextBox::TextBox(SmartPtr<Toolkit> toolkit, const std::wstring& text) : Visible(toolkit) {
    // No peer exists yet, so storing the text is enough.
    updateValue(text);
}

void TextBox::realise() {
    peer = constructPeer("TextBox");
}

std::wstring TextBox::getAttribute(const std::wstring& key) {
    // Gives the stored text even during validation, when getValue would answer the proposed one.
    if (key == L"value")
        return value;
    if (key == L"maxlength")
        return std::to_wstring(maxLen);
    if (key == L"type")
        return password ? L"password" : L"";
    if (key == L"readonly")
        return stringifyW(readonly);
    return Visible::getAttribute(key);
}

void TextBox::setAttribute(const std::wstring& key, const std::wstring& text) {
    if (key == L"value")
        runAttributeChange<TextChangeEventArg>(*this, text);
    else if (key == L"click")
        runAttributeChange<TextChangeEventArg>(*this, getValue());
    else
        Visible::setAttribute(key, text);
}

void TextBox::setValue(const std::wstring& text) {
    updateValue(text);
    // The peer gets the stripped value rather than the argument, so that control and model agree.
    if (SmartPtr<TextBoxPeer> p = textPeer())
        p->setValue(value);
}

void TextBox::setMaxLen(uint64_t length) {
    maxLen = length;
    if (SmartPtr<TextBoxPeer> p = textPeer())
        p->setMaxLen(maxLen);
}

// During validation the reference points into the pending argument; copy the text to keep it past
// endValidation.
const std::wstring& TextBox::getValue() const {
    return validationArg ? validationArg->value : value;
}

void TextBox::updateValue(const std::wstring& text) {
    value = stripNonCharacters(text);
}

void TextBox::setPassword(bool flag) {
    password = flag;
    if (SmartPtr<TextBoxPeer> p = textPeer())
        p->setPassword(password);
}

void TextBox::setReadonly(bool flag) {
    readonly = flag;
    if (SmartPtr<TextBoxPeer> p = textPeer())
        p->setReadonly(readonly);
}

void TextBox::setCaratPos(uint64_t position) {
    caratPos = position;
    if (SmartPtr<TextBoxPeer> p = textPeer())
        p->setCarat(caratPos);
}

void TextBox::setSelection(int start, int end) {
    if (SmartPtr<TextBoxPeer> p = textPeer())
        p->setSelection(start, end);
}

// Holds one argument at a time: a second call replaces the first.
void TextBox::startValidation(SmartPtr<TextChangeEventArg> arg) {
    validationArg = arg;
}

void TextBox::endValidation() {
    validationArg = nullptr;
}

} // namespace Qvist::XUL
