// The print-ticket provider: the second COM object of the driver UI entry. The core driver binds
// it to a printer, hands it its helper interface, and calls it to turn print tickets into the
// driver's DEVMODE and back and to complete print capabilities.
#pragma once
#include "core/Base.h"
#include "core/Printer.h"
#include "core/SmartPtr.h"
#include "dom/INode.h"

#include <prcomoem.h>
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Qvist {

class PTProvider : public IPrintOemPrintTicketProvider, public Base {
public:
    // (plug-in option name, ticket option name) of the media sizes whose names differ, in the
    // order they are tried.
    using MediaNameMap = std::vector<std::pair<std::string, std::string>>;

    // Reference count 1, unbound.
    PTProvider();

    HRESULT QueryInterface(const IID& iid, void** object) override;
    ULONG AddRef() override;
    // Deletes the object at the last reference.
    ULONG Release() override;

    HRESULT GetSupportedVersions(HANDLE printer, DWORD** versions, DWORD* count) override;
    HRESULT BindPrinter(HANDLE printer, INT version, POEMPTOPTS options, INT* namespaceCount,
                        BSTR** namespaces) override;
    HRESULT PublishPrintTicketHelperInterface(IUnknown* helper) override;
    HRESULT QueryDeviceDefaultNamespace(BSTR* namespaceUri) override;
    HRESULT ConvertPrintTicketToDevMode(IXMLDOMDocument2* ticket, ULONG devmodeSize, PDEVMODEW devmode,
                                        ULONG privateSize, PVOID privateDevmode) override;
    HRESULT ConvertDevModeToPrintTicket(ULONG devmodeSize, PDEVMODEW devmode, ULONG privateSize,
                                        PVOID privateDevmode, IXMLDOMDocument2* ticket) override;
    HRESULT CompletePrintCapabilities(IXMLDOMDocument2* ticket, IXMLDOMDocument2* capabilities) override;
    // Leaves the ticket as it is.
    HRESULT ExpandIntentOptions(IXMLDOMDocument2* ticket) override;
    // Leaves the ticket as it is and reports no conflict, whatever the ticket holds: the
    // provider validates nothing.
    HRESULT ValidatePrintTicket(IXMLDOMDocument2* baseTicket) override;

    // Releases the core helper; the bound printer's handle stays the core driver's.
    virtual ~PTProvider();

    // Option names of the five private media sizes whose names differ: the tickets' to the
    // plug-ins' and back, below the tree's ticket root and features (a private option's
    // "kvtc" prefix read as "ns0000"); nothing below a parameter or property is touched.
    void toPluginOptionNames(SmartPtr<Dom::INode> tree) const;
    void toTicketOptionNames(SmartPtr<Dom::INode> tree) const;
    // Puts the page-size option that is current first among the capabilities' page-size
    // options (`sizeFeature`), the others keeping their order. Current is the ticket's
    // "psk:PageMediaSize" option, or else the paper of the ticket's DEVMODE snapshot: the
    // option of the merged schema mapped to it, or for a custom paper the option whose display
    // name is the snapshot's "CustomPrintPaperSize". Nothing for a null ticket.
    void moveCurrentMediaSizeFirst(SmartPtr<Dom::INode> ticket, SmartPtr<Dom::INode> schema,
                                   SmartPtr<Dom::INode> sizeFeature);

    // The capabilities completed in place: the plug-ins' fragments, the custom margins' imageable
    // area, the driver's display names and the current media size first.
    void completeCapabilities(SmartPtr<Dom::INode> capabilities, SmartPtr<Dom::INode> ticket);

    const MediaNameMap& getMediaNameMap() const { return mediaNameMap; }
    const Printer& getPrinter() const { return printer; }
    IPrintCoreHelper* getCoreHelper() const { return coreHelper; }

private:
    void rewriteOptionNames(Dom::INode& node, bool toPlugin) const;

    IPrintCoreHelper* coreHelper = nullptr;
    std::atomic<int32_t> refCount{1};
    Printer printer;
    // The single namespace entry BindPrinter hands out; nothing sets it, so it stays null.
    BSTR boundNamespace = nullptr;
    MediaNameMap mediaNameMap;
};

} // namespace Qvist
