#include "DiscoverSettings.h"

#include "DevLocalDiscovery.h"
#include "services/logger/Trace.h"
#include "ui/components/peers/Peer.h"
#include "synchapi.h"

#include <utility>

namespace Qvist {

namespace {
const wchar_t kLoading[] = L"chrome://addprinter/content/dlg_loading.xul";
} // namespace

DiscoverSettings::DiscoverSettings(UIHost*, SmartPtr<XUL::GUI> dialogGui, DevLocalDiscovery* owner)
    : Util::Thread(true), m_owner(owner), m_dialogGui(std::move(dialogGui)) {
    finished.connect(this, &DiscoverSettings::onDiscoveryFinished);
    m_loadingOpen.connect(this, &DiscoverSettings::onLoadingShown);
}

DiscoverSettings::~DiscoverSettings() = default;

int DiscoverSettings::execute() {
    m_loadingGui = m_dialogGui ? m_dialogGui->openSubDialog(kLoading) : SmartPtr<XUL::GUI>();
    SmartPtr<XUL::Dialog> loading(m_loadingGui ? m_loadingGui->getRoot() : SmartPtr<XUL::Visible>());
    SmartPtr<XUL::Visible> owner = m_dialogGui->getRoot();
    if (!loading || !owner || !owner->getPeer())
        return -1;
    loading->setClosable(false);
    m_owner->beginSearch();
    // Handled by the UI thread inside the loading dialog's modal loop, once its window exists.
    owner->getPeer()->postEvent(m_loadingOpen, EventArg<XUL::Dialog>(loading));
    m_loadingGui->show();
    join(INFINITE);
    m_owner->endSearch();
    m_owner->clearFound();
    m_owner->list(m_found);
    return m_result;
}

void DiscoverSettings::onLoadingShown(EventArg<XUL::Dialog>) {
    start();
}

// A search that fails is logged; the loading dialog is closed all the same.
void DiscoverSettings::search() {
    try {
        m_owner->discoverInto(m_found);
    }
    QV_CATCH_AND_LOG()
}

bool DiscoverSettings::run() {
    search();
    SmartPtr<XUL::Dialog> loading(m_loadingGui->getRoot());
    loading->getPeer()->postEvent(finished, EventArg<XUL::Dialog>(loading));
    return true;
}

void DiscoverSettings::onDiscoveryFinished(EventArg<XUL::Dialog> event) {
    XUL::Dialog& loading = event.getSender();
    loading.setClosable(true);
    loading.close();
}

} // namespace Qvist
