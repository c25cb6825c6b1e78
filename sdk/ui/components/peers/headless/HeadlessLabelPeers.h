// The headless peers of labels, descriptions and group boxes.
#pragma once
#include "ui/components/peers/GroupBoxPeer.h"
#include "ui/components/peers/LabelPeer.h"
#include "ui/components/peers/headless/HeadlessKind.h"

namespace Qvist::XUL {

// Declares logging peers for widgets that show a caption. Label and group box each instantiate
// HeadlessKind with their own names, while a description reuses the label's implementation and
// changes only the name its text is logged under. None of them keeps the caption.
class Label;
class Description;
class GroupBox;

namespace HeadlessNames {
// The built name is written after the HeadlessPeer pair, the destroyed name before it.
inline constexpr HeadlessPeer::LifeNames kLabel{"Qvist::XUL::HeadlessLabel::HeadlessLabel",
                                                "Qvist::XUL::HeadlessLabel::~HeadlessLabel"};
inline constexpr HeadlessPeer::LifeNames kGroupBox{"Qvist::XUL::HeadlessGroupBox::HeadlessGroupBox",
                                                   "Qvist::XUL::HeadlessGroupBox::~HeadlessGroupBox"};
} // namespace HeadlessNames

class HeadlessLabel : public HeadlessKind<LabelPeer, Label, HeadlessNames::kLabel> {
public:
    using HeadlessKind::HeadlessKind;
    void setLabel(const std::wstring& label) override;
    void setHref(bool href) override;
};

// Announced and destroyed by the label's pairs alone.
class HeadlessDescription final : public DescriptionPeer, public HeadlessLabel {
public:
    // Takes the concrete widget type, then passes the owner on as a Label.
    HeadlessDescription(RawPtr<Description> owner, SmartPtr<HeadlessPeer> parent);
    void setLabel(const std::wstring& label) override;
};

class HeadlessGroupBox final : public HeadlessKind<GroupBoxPeer, GroupBox, HeadlessNames::kGroupBox> {
public:
    using HeadlessKind::HeadlessKind;
    void setLabel(const std::wstring& label) override;
};

} // namespace Qvist::XUL
