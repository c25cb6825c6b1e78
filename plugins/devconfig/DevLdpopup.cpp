#include "DevLdpopup.h"

#include "ui/components/dialogs/SubDialog.h"

#include <utility>

namespace Qvist {

namespace {
const wchar_t kDocument[] = L"chrome://devicesettings/content/dlg_ldpopup.xul";
const wchar_t kRetrievalFail[] = L"chrome://devicesettings/content/dlg_retrievalfail.xul";
} // namespace

void showDeviceMessage(SmartPtr<XUL::GUI> over, const wchar_t* document) {
    if (!over)
        return;
    if (SmartPtr<XUL::GUI> message = over->openSubDialog(document))
        message->show();
}

DevLdpopup::DevLdpopup(UIHost&, SmartPtr<XUL::GUI> owner, PropertyManager&) : m_ownerGui(std::move(owner)) {}

DevLdpopup::~DevLdpopup() = default;

bool DevLdpopup::show() {
    m_popupGui = m_ownerGui ? m_ownerGui->openSubDialog(kDocument) : SmartPtr<XUL::GUI>();
    SmartPtr<XUL::SubDialog> popup(m_popupGui ? m_popupGui->getRoot() : SmartPtr<XUL::Visible>());
    if (!popup)
        return false;
    popup->accepting.connect(this, &DevLdpopup::onOKClicked);
    popup->cancelling.connect(this, &DevLdpopup::onCancelClicked);
    m_popupGui->show();
    return m_accepted;
}

void DevLdpopup::onOKClicked(XUL::SubDialogEventArg&) {
    m_accepted = true;
}

void DevLdpopup::onCancelClicked(XUL::SubDialogEventArg&) {
    showDeviceMessage(m_popupGui, kRetrievalFail);
}

} // namespace Qvist
