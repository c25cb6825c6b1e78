#include "LookupPrinters.h"

#include "DriverSources.h"
#include "InstalledPrinters.h"

#include "model/UIHost.h"
#include "services/logger/Logger.h"
#include "ui/components/peers/Peer.h"

#include <exception>

namespace Qvist {

LookupPrinters::LookupPrinters(UIHost& host, SmartPtr<XUL::SubDialog> loadingDialog,
                               SmartPtr<XUL::Toolkit> toolkit, std::wstring printerName,
                               std::string broadcastAddress, int port, int timeout, std::string community)
    : Util::Thread(true), toolkit(std::move(toolkit)), loadingDialog(std::move(loadingDialog)),
      printerName(std::move(printerName)), broadcastAddress(std::move(broadcastAddress)), broadcastPort(port),
      broadcastTimeout(timeout), host(&host), community_(std::move(community)),
      inputs_(RecognitionInputs::take(host)) {
    searchEnded_.connect(this, &LookupPrinters::onSearchEnded);
}

LookupPrinters::~LookupPrinters() {
    finish();
}

void LookupPrinters::start() {
    if (loadingDialog && !loadingDialog->isRealised())
        loadingDialog->realise();
    Util::Thread::start();
}

bool LookupPrinters::run() {
    bool ended = true;
    try {
        lookUp();
    } catch (const Exception& e) {
        host->log().print(Services::Logger::kError, "Printer search failed: " + e.repr() + "\n");
        ended = false;
    } catch (const std::exception& e) {
        host->log().print(Services::Logger::kError, std::string("Printer search failed: ") + e.what() + "\n");
        ended = false;
    } catch (...) {
        host->log().print(Services::Logger::kError, "Printer search failed\n");
        ended = false;
    }
    if (loadingDialog && loadingDialog->getPeer())
        loadingDialog->getPeer()->postEvent(searchEnded_,
                                            EventArg<XUL::Dialog>(SmartPtr<XUL::Dialog>(loadingDialog)));
    return ended;
}

void LookupPrinters::lookUp() {
    const SearchTargets targets{broadcastAddress, broadcastPort, broadcastTimeout, community_};
    result.printers = SmartPtr<PrintersListData>(new PrintersListData(host, toolkit, targets, inputs_));
    if (result.stopped)
        return;
    result.drivers = SmartPtr<XUL::DefaultListData>(new XUL::DefaultListData());
    listDriverSources();
}

void LookupPrinters::listDriverSources() {
    std::vector<std::wstring> kept;
    for (const InstalledPrinter& printer : installedPrinters()) {
        if (result.stopped)
            return;
        if (isFamilyDriverOf(inputs_.brand, printer.driver) && !isSessionPort(printer.port))
            kept.push_back(printer.name);
    }
    if (kept.empty())
        kept.push_back(printerName);
    for (const std::wstring& name : kept) {
        if (result.stopped)
            return;
        result.drivers->push_back(XUL::DefaultListItem(name, name));
    }
}

void LookupPrinters::onSearchEnded(EventArg<XUL::Dialog> event) {
    XUL::Dialog& dialog = event.getSender();
    dialog.setClosable(true);
    dialog.close();
}

} // namespace Qvist
