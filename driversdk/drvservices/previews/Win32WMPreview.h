// The Win32 peer of the watermark preview: a child window that draws nothing yet.
#pragma once
#include "previews/WMPreview.h"
#include "ui/components/peers/win32/Win32Peer.h"

namespace Qvist::XUL {

class Win32WMPreview : public Win32Peer {
public:
    Win32WMPreview(RawPtr<WMPreview> preview, SmartPtr<Win32Peer> parent);

    RawPtr<Visible> getComponent() override;

private:
    RawPtr<WMPreview> owner;
};

} // namespace Qvist::XUL
