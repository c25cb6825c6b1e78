/*
 * Decodes the DEVMODE a print ticket carries, keeps it with the offset of this driver's block, and
 * copies it over a caller's DEVMODE when both name the same device.
 */
#include "DevmodeSnapshot.h"

#include "Base64.h"
#include "TicketLookup.h"
#include "core/UnitArray.h"
#include "devmode/Devmode.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace Qvist {

bool DevmodeSnapshot::read(SmartPtr<Dom::INode> ticket) {
    // Emptied first, so every early return leaves an object that restoreInto() refuses.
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
    // Taken as an offset while `decoded` still owns the bytes.
    blockOffset_ = static_cast<size_t>(reinterpret_cast<uint8_t*>(block) - decoded.data());
    bytes_ = std::move(decoded);
    return true;
}

bool DevmodeSnapshot::restoreInto(DEVMODEW* devmode, size_t devmodeBytes, void* block,
                                  size_t blockBytes) const {
    // The name, versions and sizes before dmFields stay the caller's.
    constexpr size_t kFields = offsetof(DEVMODEW, dmFields);
    if (bytes_.empty() || !devmode || devmodeBytes < kFields)
        return false;
    const auto* own = reinterpret_cast<const DEVMODEW*>(bytes_.data());
    if (fromUnitArray(own->dmDeviceName, CCHDEVICENAME) !=
        fromUnitArray(devmode->dmDeviceName, CCHDEVICENAME))
        return false;
    // The smallest of three limits: sizes 220 and 188 with 200 bytes available give 188, so 188 -
    // 72 = 116 bytes are copied.
    const size_t publicEnd = std::min({size_t{own->dmSize}, size_t{devmode->dmSize}, devmodeBytes});
    if (publicEnd > kFields)
        std::memcpy(reinterpret_cast<uint8_t*>(devmode) + kFields, bytes_.data() + kFields,
                    publicEnd - kFields);
    if (block)
        std::memcpy(block, bytes_.data() + blockOffset_, std::min(KestBlock::kSize, blockBytes));
    return true;
}

} // namespace Qvist
