// A container whose content may be taller than the panel: the content is laid out at its full
// preferred height beside a vertical scroll bar that moves it.
#pragma once
#include "ui/components/Orientation.h"
#include "ui/components/base/Container.h"

namespace Qvist::XUL {

class ScrollPanel : public Container {
public:
    // Lays its children out in a VBox without gap.
    explicit ScrollPanel(SmartPtr<Toolkit> toolkit);

    Orientation getOrientation() const { return orientation; }
    // The owner's size of the visible area; a realised peer takes it at once.
    const Dimension& getPanelSize() const { return panelSize; }
    void setPanelSize(const Dimension& size);
    void setPanelSize(int width, int height);

    void realise() override;
    // The content's minimum width and the scroll bar's width; the scroll bar's height.
    Dimension getMinimumSize() override;
    Dimension getPreferredSize() override;
    // The width less the scroll bar's 20 pixels, and the content's full preferred height.
    Dimension getAvailableSize() override;

    static constexpr uint32_t kScrollBarRoom = 20;

protected:
    Orientation orientation = Orientation::Vertical;
    Dimension panelSize;
};

// A scroll panel that may draw a one-pixel border round its visible area (the peer reads it once,
// when it is made).
class ScrollPanelV2 : public ScrollPanel {
public:
    explicit ScrollPanelV2(SmartPtr<Toolkit> toolkit) : ScrollPanel(toolkit) {}
    bool getBorderSetting() const { return borderSetting; }
    void setBorderSetting(bool value) { borderSetting = value; }

protected:
    bool borderSetting = false;
};

} // namespace Qvist::XUL
