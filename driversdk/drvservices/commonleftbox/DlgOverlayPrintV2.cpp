/*
 * Gates OK on a list of reserved names that is searched at every text change and filled by preShow
 * at the latest.
 */
#include "commonleftbox/DlgOverlayPrintV2.h"

#include "commonleftbox/LocalisedNames.h"
#include "model/UIHost.h"
#include "ui/components/Toolkit.h"

#include <algorithm>

namespace Qvist {

void DlgOverlayPrintV2::preShow() {
    OverlayNameDialog::preShow();
    // Names added beforehand replace the default, and a second preShow does not add it twice.
    if (reserved_.empty())
        addLocalisedNames(L"$IDS_NONE;");
}

void DlgOverlayPrintV2::onTextChange(SmartPtr<XUL::TextChangeEventArg> event) {
    setOkDlgButtonEnable(!event->value.empty() && !isReservedName(event->value));
}

bool DlgOverlayPrintV2::isReservedName(const std::wstring& name) const {
    return std::find(reserved_.begin(), reserved_.end(), name) != reserved_.end();
}

void DlgOverlayPrintV2::addLocalisedNames(const std::wstring& references) {
    const std::vector<std::wstring> texts = localisedInEveryLocale(*getHost().getToolkit(), references);
    // Equal texts from two locales are both kept, which the search tolerates.
    reserved_.insert(reserved_.end(), texts.begin(), texts.end());
}

} // namespace Qvist
