// The headless peer of a single-line text box. The text of a password box never reaches the
// log: a fixed mask stands in for it.
#pragma once
#include "ui/components/peers/TextBoxPeer.h"
#include "ui/components/peers/headless/HeadlessKind.h"

namespace Qvist::XUL {

class TextBox;

namespace HeadlessNames {
inline constexpr HeadlessPeer::LifeNames kTextBox{"Qvist::XUL::HeadlessTextBox::HeadlessTextBox",
                                                  "Qvist::XUL::HeadlessTextBox::~HeadlessTextBox"};
} // namespace HeadlessNames

class HeadlessTextBox final : public HeadlessKind<TextBoxPeer, TextBox, HeadlessNames::kTextBox> {
public:
    static constexpr const char* kPasswordMask = "********";

    HeadlessTextBox(RawPtr<TextBox> owner, SmartPtr<HeadlessPeer> parent);
    void setValue(const std::wstring& value) override;
    void setMaxLen(uint64_t length) override;
    void setPassword(bool password) override;
    void setReadonly(bool readonly) override;
    void setCarat(uint64_t position) override;
    void setSelection(int start, int end) override;

private:
    RawPtr<TextBox> textBox_;
};

} // namespace Qvist::XUL
