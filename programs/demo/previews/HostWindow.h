// A top-level window for the preview rows whose peer hands owner-drawn children's WM_DRAWITEM on
// to their peers, as a page of the sheet does.
#pragma once
#include "ui/components/peers/win32/Win32Peer.h"

namespace PreviewRows {

class HostWindow : public Qvist::XUL::Win32Peer {
public:
    // The window goes with the peer.
    HostWindow(int width, int height);
    Qvist::RawPtr<Qvist::XUL::Visible> getComponent() override { return nullptr; }
};

} // namespace PreviewRows
