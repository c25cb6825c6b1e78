// The overlay name dialog with reserved names: OK is enabled while the name is not empty and is
// none of the reserved names (compared whole and with case). Without reserved names at
// `preShow` it reserves the text of "$IDS_NONE;" in every locale of the package "base".
#pragma once
#include "commonleftbox/OverlayNameDialog.h"

#include <string>
#include <vector>

namespace Qvist {

class DlgOverlayPrintV2 : public OverlayNameDialog {
public:
    DlgOverlayPrintV2(UIHost& host, SmartPtr<XUL::GUI> owner) : OverlayNameDialog(host, owner) {}

    void preShow() override;
    void onTextChange(SmartPtr<XUL::TextChangeEventArg> event) override;

    bool isReservedName(const std::wstring& name) const;
    // Reserves the localised text of each entity reference of `references` (separated by line
    // feeds) in each locale, in locale order.
    void addLocalisedNames(const std::wstring& references);
    const std::vector<std::wstring>& reservedNames() const { return reserved_; }

private:
    std::vector<std::wstring> reserved_;
};

} // namespace Qvist
