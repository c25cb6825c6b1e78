#include "commonleftbox/DlgOverlayPrintV2.h"

#include "core/TextConv.h"
#include "model/UIHost.h"
#include "services/Localise.h"
#include "services/URLResolver.h"
#include "ui/components/Toolkit.h"

#include <algorithm>

namespace Qvist {

void DlgOverlayPrintV2::preShow() {
    OverlayNameDialog::preShow();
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
    const std::vector<std::wstring> tokens = tokenize(references, L"\n");
    Services::Localise localise;
    Services::URLResolver& resolver = getHost().getToolkit()->getURLResolver();
    for (const std::wstring& locale : resolver.getLocales(L"base")) {
        localise.load(resolver.resolve(L"chrome://base/content/" + locale + L"/strings.dtd"));
        for (const std::wstring& token : tokens)
            reserved_.push_back(localise.localiseString(token));
    }
}

} // namespace Qvist
