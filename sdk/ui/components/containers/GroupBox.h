// A container drawn inside a framed box with a caption. Its sizes cover both the children and
// what the peer needs for the frame and caption.
#pragma once
#include "ui/components/base/Container.h"

#include <string>

namespace Qvist::XUL {

class GroupBox : public Container {
public:
    // Lays its children out in a VBox without gap.
    explicit GroupBox(SmartPtr<Toolkit> toolkit);

    // The caption as given (localisation references included); the peer gets it localised.
    void setLabel(const std::wstring& value);
    const std::wstring& getLabel() const { return label; }

    void realise() override;
    Dimension getMinimumSize() override;
    Dimension getPreferredSize() override;
    // "caption" is the label; other keys are those of the widget base.
    std::wstring getAttribute(const std::wstring& key) override;
    void setAttribute(const std::wstring& key, const std::wstring& value) override;

protected:
    std::wstring label;
};

} // namespace Qvist::XUL
