#include "DevmodeSnapshot.h"

#include "Base64.h"
#include "TicketLookup.h"
#include "devmode/Devmode.h"

namespace Qvist {

bool DevmodeSnapshot::read(SmartPtr<Dom::INode> ticket) {
    bytes_.clear();
    blockOffset_ = 0;
    SmartPtr<Dom::INode> parameter = findChildElement(ticket, "ParameterInit", "ns0000:PageDevmodeSnapshot");
    SmartPtr<Dom::INode> value = parameter ? parameter->getFirstChild() : nullptr;
    if (!value || !value->containsAttr("value"))
        return false;
    std::vector<uint8_t> decoded;
    if (!decodeBase64(value->getAttr("value").toString(), decoded))
        return false;
    // The one block finder checks the sizes against the decoded bytes before it reads past them.
    auto* devmode = reinterpret_cast<DEVMODEW*>(decoded.data());
    KestDevMode* block = findKestBlock(devmode, decoded.size(), false);
    if (!block)
        return false;
    blockOffset_ = static_cast<size_t>(reinterpret_cast<uint8_t*>(block) - decoded.data());
    bytes_ = std::move(decoded);
    return true;
}

} // namespace Qvist
