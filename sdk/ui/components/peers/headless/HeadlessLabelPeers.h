// The headless peers of labels, descriptions and group boxes.
#pragma once
#include "ui/components/peers/GroupBoxPeer.h"
#include "ui/components/peers/LabelPeer.h"
#include "ui/components/peers/headless/HeadlessPeer.h"

namespace Qvist::XUL {

class Label;
class Description;
class GroupBox;

class HeadlessLabel : public HeadlessPeer, public virtual LabelPeer {
public:
    HeadlessLabel(RawPtr<Label> owner, SmartPtr<HeadlessPeer> parent);
    ~HeadlessLabel() override;
    void setLabel(const std::wstring& label) override;
    void setHref(bool href) override;
};

class HeadlessDescription : public DescriptionPeer, public HeadlessLabel {
public:
    HeadlessDescription(RawPtr<Description> owner, SmartPtr<HeadlessPeer> parent);
    void setLabel(const std::wstring& label) override;
};

class HeadlessGroupBox : public HeadlessPeer, public GroupBoxPeer {
public:
    HeadlessGroupBox(RawPtr<GroupBox> owner, SmartPtr<HeadlessPeer> parent);
    ~HeadlessGroupBox() override;
    void setLabel(const std::wstring& label) override;
};

} // namespace Qvist::XUL
