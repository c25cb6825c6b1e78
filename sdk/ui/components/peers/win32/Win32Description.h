// The peer of a description: a label whose text wraps, and whose preferred size widens and
// deepens the model's minimum size, line by line, until the text fits.
#pragma once
#include "ui/components/peers/win32/Win32Label.h"

namespace Qvist::XUL {

class Description;

class Win32Description : public Win32Label, public DescriptionPeer {
public:
    Win32Description(RawPtr<Description> model, SmartPtr<Win32Peer> parent);

    void setLabel(const std::wstring& text) override;
    Dimension getMinimumSize() override;
    Dimension getPreferredSize() override;
};

} // namespace Qvist::XUL
