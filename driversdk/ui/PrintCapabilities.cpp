// Print capabilities completed for the print system: the plug-ins' fragments merged in, their
// page input bin advertised as the job input bin, the imageable area of the ticket's custom
// margins, the driver's localised media names, and the current media size first.
#include "PTProvider.h"

#include "CapabilityDisplayNames.h"
#include "ComFrame.h"
#include "TicketConversion.h"
#include "TicketDocument.h"
#include "TicketLookup.h"
#include "TicketNumbers.h"

#include "services/Localise.h"
#include "ticket/PTtoProperty.h"
#include "ticket/TicketNode.h"
#include "ui/components/Toolkit.h"

#include <algorithm>

namespace Qvist {

namespace {

constexpr const char* kFile = __FILE_NAME__;

// The whole-number value of the named element (its first child's "value"); 0 when it is missing
// or does not begin with a number.
int valueOf(SmartPtr<Dom::INode> tree, const std::string& name, const std::string& element = "") {
    SmartPtr<Dom::INode> found = findNestedElementByName(tree, name, element);
    SmartPtr<Dom::INode> value = found ? found->getFirstChild() : nullptr;
    return value ? stringToInt(Ticket::attributeText(*value, "value")) : 0;
}

void setValueOf(SmartPtr<Dom::INode> tree, const std::string& name, int number) {
    SmartPtr<Dom::INode> found = findNestedElementByName(tree, name);
    if (SmartPtr<Dom::INode> value = found ? found->getFirstChild() : nullptr)
        value->setAttr("value", Dom::Attribute(intToString(number)));
}

// The imageable area of the ticket's custom margins, kept within the imageable size: an extent
// is never negative and an origin never beyond the size.
void applyCustomMargins(SmartPtr<Dom::INode> capabilities, SmartPtr<Dom::INode> ticket) {
    if (!ticket || !findNestedElementByName(ticket, "ns0000:PageCustomMargin"))
        return;
    const int width = std::max(0, valueOf(capabilities, "psk:ImageableSizeWidth"));
    const int height = std::max(0, valueOf(capabilities, "psk:ImageableSizeHeight"));
    auto margin = [&](const char* name) { return valueOf(ticket, name, "ParameterInit"); };
    const int top = std::clamp(margin("ns0000:PageCustomMarginTop"), 0, height);
    const int left = std::clamp(margin("ns0000:PageCustomMarginLeft"), 0, width);
    const int right = std::clamp(margin("ns0000:PageCustomMarginRight"), 0, width);
    const int bottom = std::clamp(margin("ns0000:PageCustomMarginBottom"), 0, height);
    setValueOf(capabilities, "psk:OriginWidth", left);
    setValueOf(capabilities, "psk:OriginHeight", top);
    setValueOf(capabilities, "psk:ExtentWidth", std::max(0, width - left - right));
    setValueOf(capabilities, "psk:ExtentHeight", std::max(0, height - bottom - top));
}

} // namespace

HRESULT PTProvider::CompletePrintCapabilities(IXMLDOMDocument2* ticket, IXMLDOMDocument2* capabilities) {
    return ComFrame::run(kFile, QV_PTPROVIDER_NAME(CompletePrintCapabilities), [&]() -> HRESULT {
        if (!capabilities)
            return E_POINTER;
        QvPlatform::ComRef<IXMLDOMElement> root = documentElementOf(capabilities);
        SmartPtr<Dom::INode> tree = importTicketNode(root.get());
        SmartPtr<Dom::INode> ticketTree;
        if (ticket)
            ticketTree = importTicketNode(documentElementOf(ticket).get());
        completeCapabilities(tree, ticketTree);

        // Written into the document only once the whole new content is made.
        QvPlatform::ComRef<IXMLDOMElement> exported = exportTicketNode(tree, capabilities);
        replaceRootChildren(root.get(), exported.get());
        logConversion(Conversion::Capabilities, capabilities);
        return S_OK;
    });
}

void PTProvider::completeCapabilities(SmartPtr<Dom::INode> capabilities, SmartPtr<Dom::INode> ticket) {
    // The host's localiser and device settings are shared with other threads: held for the whole
    // completion.
    LockedHost host(printer);
    host->createPlugins();
    SmartPtr<Dom::INode> schema = PTtoProperty(*host).getSchema();
    if (SmartPtr<Dom::INode> bin = findNodeByName(schema, "psk:PageInputBin"))
        bin->setAttr("name", Dom::Attribute(std::string("psk:JobInputBin")));
    const int64_t snapshot = indexOfChildByName(schema, "kvtc:PageDevmodeSnapshot");
    if (snapshot >= 0)
        schema->removeChild(static_cast<size_t>(snapshot));
    mergeChildrenByName(capabilities, schema);
    applyCustomMargins(capabilities, ticket);

    Services::Localise& localise = host->getToolkit()->getLocalise();
    localise.load(host->getToolkit()->getURLResolver().resolve(L"chrome://base/locale/strings.dtd"));
    SmartPtr<Dom::INode> sizes = findNodeByName(capabilities, "psk:PageMediaSize");
    SmartPtr<Dom::INode> types = findNodeByName(capabilities, "psk:PageMediaType");
    if (sizes)
        applyDisplayNames(sizes, mediaSizeDisplayNames(*host));
    moveCurrentMediaSizeFirst(ticket, schema, sizes);
    if (types)
        applyDisplayNames(types, mediaTypeDisplayNames(*host));
}

} // namespace Qvist
